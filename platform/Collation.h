// The key order of every key list: the user's locale's text comparison, without regard to letter
// case (ICU collator, strength secondary, so accents still count). Created once on first use and
// shared by the whole program; owned by the platform layer.
//
// Texts are UTF-8; bytes that are not valid UTF-8 are read as Windows-1252, the encoding of files
// from older installations, so every byte string has a place in the order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct UCollator;

namespace platform {

class Collation {
  public:
    // locale: an ICU locale name; empty means the user's locale (LANG, LC_ALL ...).
    explicit Collation(const std::string& locale = std::string());
    ~Collation();
    Collation(const Collation&) = delete;
    Collation& operator=(const Collation&) = delete;

    // Negative, zero or positive as a sorts before, with or after b.
    int Compare(std::string_view a, std::string_view b) const;

    // Writes the first n bytes of the text's sort key into out, zero-filled after a key that is
    // shorter, and returns how many key bytes were written (n when the key may go on). Two
    // prefixes compared with memcmp order as their texts do whenever they differ; equal prefixes
    // shorter than n mean equal texts.
    std::size_t SortKeyPrefix(std::string_view text, std::uint8_t* out, std::size_t n) const;

    const std::string& Locale() const { return locale_; }

  private:
    UCollator* collator_ = nullptr;
    std::string locale_;
};

const Collation& collation();
// Replaces the shared collation by one for locale (tests pin their locale); the empty name goes
// back to the user's locale. Key lists compare through collation() at each comparison, so only
// call this while no sorted list is alive.
void setCollationLocaleForTesting(const std::string& locale);

}  // namespace platform
