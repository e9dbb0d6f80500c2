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

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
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
// locale (see above); nothing when the collator has to decide. Exposed for its tests, and
// defined here, as key lists call it for nearly every comparison of plain keys.
std::optional<int> PlainAsciiOrder(std::string_view a, std::string_view b);

namespace plain_ascii {
// The place of each ASCII character in the root order, letter case aside, as far as it is
// certain: 0 for control characters (ignorable there, or for tab and line ends weighed apart),
// one rank for all of the space, punctuation and symbols (they sort before the digits, in an
// order of their own that is the collator's to tell), then the digits and the letters, each by
// its value.
inline constexpr unsigned char kNoRank = 0;
inline constexpr unsigned char kPunctuationRank = 1;
inline constexpr unsigned char kDigitRank = 2;
inline constexpr unsigned char kLetterRank = kDigitRank + 10;

inline constexpr std::array<unsigned char, 128> kAsciiRank = [] {
    std::array<unsigned char, 128> rank{};
    for (int c = 0x20; c < 0x7F; ++c) rank[c] = kPunctuationRank;
    for (int c = '0'; c <= '9'; ++c) rank[c] = static_cast<unsigned char>(kDigitRank + c - '0');
    for (int c = 'a'; c <= 'z'; ++c) {
        rank[c] = static_cast<unsigned char>(kLetterRank + c - 'a');
        rank[c - 'a' + 'A'] = rank[c];
    }
    return rank;
}();

}  // namespace plain_ascii

inline std::optional<int> PlainAsciiOrder(std::string_view a, std::string_view b) {
    using namespace plain_ascii;
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t i = 0;
    // Keys share long beginnings (a date, a word): equal ASCII bytes are skipped a word at a time.
    for (std::uint64_t x, y; i + 8 <= n; i += 8) {
        std::memcpy(&x, a.data() + i, 8);
        std::memcpy(&y, b.data() + i, 8);
        if (x != y || ((x | y) & 0x8080808080808080u) != 0) break;
    }
    for (; i < n; ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (x >= 0x80 || y >= 0x80) return std::nullopt;
        if (x == y) continue;
        const unsigned char rx = kAsciiRank[x], ry = kAsciiRank[y];
        if (rx == ry) {
            if (rx >= kLetterRank) continue;  // the same letter in the other case
            return std::nullopt;              // two control or two punctuation characters
        }
        if (rx == kNoRank || ry == kNoRank) return std::nullopt;
        return rx < ry ? -1 : 1;
    }
    // Everything compared is ASCII and equal but for letter case, which this order ignores.
    if (a.size() == b.size()) return 0;
    // A proper beginning sorts before the text it begins once the longer one goes on with a
    // character of weight; a control character there may be ignorable, anything else may join
    // what comes before it.
    const auto next = static_cast<unsigned char>((a.size() > b.size() ? a : b)[n]);
    if (next >= 0x80 || kAsciiRank[next] == kNoRank) return std::nullopt;
    return a.size() < b.size() ? -1 : 1;
}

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
