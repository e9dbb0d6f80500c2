// The key order of every key list: the user's locale's text comparison, without regard to letter
// case (ICU collator, strength secondary, so accents still count). Created once on first use and
// shared by the whole program; owned by the platform layer.
//
// ICU itself (platform/IcuLibrary.h) is loaded only when a comparison needs it. In every locale
// whose collation orders ASCII as the root order does, two texts that agree, letter case aside,
// on an ASCII beginning are ordered without it when what follows tells: printable space,
// punctuation and symbols before digits, digits before letters, digits and letters among
// themselves by their value, and a text before any text it begins that goes on with a printable
// character. Stores of plain keys therefore load, and are checked for order, without ICU.
//
// Texts are UTF-8; bytes that are not valid UTF-8 are read as Windows-1252, the encoding of files
// from older installations, so every byte string has a place in the order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

struct UCollator;

namespace platform {

struct IcuLibrary;

class Collation {
  public:
    // locale: an ICU locale name; empty means the user's locale (LANG, LC_ALL ...).
    explicit Collation(const std::string& locale = std::string());
    ~Collation();
    Collation(const Collation&) = delete;
    Collation& operator=(const Collation&) = delete;

    // Negative, zero or positive as a sorts before, with or after b. Raises std::runtime_error
    // when ICU is needed and cannot be loaded.
    int Compare(std::string_view a, std::string_view b) const;

    // Writes the first n bytes of the text's sort key into out, zero-filled after a key that is
    // shorter, and returns how many key bytes were written (n when the key may go on). Two
    // prefixes compared with memcmp order as their texts do whenever they differ; equal prefixes
    // shorter than n mean equal texts.
    std::size_t SortKeyPrefix(std::string_view text, std::uint8_t* out, std::size_t n) const;

    // The order of a and b when plain ASCII tells it in this locale (PlainAsciiOrder below), found
    // without ICU; nothing when the collator has to decide. Key lists try it before they make
    // sort keys, so that stores of plain keys never open the collator.
    std::optional<int> QuickOrder(std::string_view a, std::string_view b) const;

    // The ICU locale the collator was opened for ("" for the root order).
    const std::string& Locale() const;

    // Whether the collator has been opened: tests show with it what needs ICU and what does not.
    bool Opened() const { return collator_ != nullptr; }

  private:
    // Opens the collator the first time it is needed.
    UCollator* Collator() const;

    std::string wanted_;
    bool plainAscii_;  // the locale orders ASCII letters and digits as the root order does
    mutable std::once_flag opened_;
    mutable const IcuLibrary* icu_ = nullptr;
    mutable UCollator* collator_ = nullptr;
    mutable std::string locale_;
};

// The order of two texts when their ASCII beginning and what follows it tell it in a plain-ASCII
// locale (see above); nothing when the collator has to decide. Exposed for its tests.
std::optional<int> PlainAsciiOrder(std::string_view a, std::string_view b);

inline std::optional<int> Collation::QuickOrder(std::string_view a, std::string_view b) const {
    if (!plainAscii_) return std::nullopt;
    return PlainAsciiOrder(a, b);
}

const Collation& collation();
// Replaces the shared collation by one for locale (tests pin their locale); the empty name goes
// back to the user's locale. Key lists compare through collation() at each comparison, so only
// call this while no sorted list is alive.
void setCollationLocaleForTesting(const std::string& locale);

}  // namespace platform
