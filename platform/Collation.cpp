#include "platform/Collation.h"

#include "platform/IcuLibrary.h"
#include "platform/TextEncoding.h"

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

namespace platform {

namespace {

// The text as UTF-16 in a buffer that keys of store size never leave the stack for.
class Utf16 {
  public:
    explicit Utf16(std::string_view s) {
        if (s.size() > sizeof(small_) / sizeof(small_[0])) {
            big_.resize(s.size());
            data_ = big_.data();
        }
        if (IsValidUtf8(s)) {
            UErrorCode status = U_ZERO_ERROR;
            icu().u_strFromUTF8(data_, static_cast<int32_t>(s.size()), &length_, s.data(),
                                static_cast<int32_t>(s.size()), &status);
            if (U_FAILURE(status)) length_ = 0;
        } else {
            for (char ch : s) {
                auto b = static_cast<uint8_t>(ch);
                data_[length_++] = Windows1252ToUtf16(b);
            }
        }
    }
    const UChar* data() const { return data_; }
    int32_t length() const { return length_; }

  private:
    UChar small_[512];
    std::vector<UChar> big_;
    UChar* data_ = small_;
    int32_t length_ = 0;
};

std::string ChooseLocale(const std::string& wanted, const IcuLibrary& icu) {
    if (!wanted.empty()) return wanted;
    std::string def = icu.uloc_getDefault();
    // The C locale arrives as en_US_POSIX, whose collation orders capitals apart from small
    // letters; the root order keeps the comparison case-insensitive there too.
    if (def.rfind("en_US_POSIX", 0) == 0 || def == "c" || def == "posix") return "";
    return def;
}

// Languages whose collation leaves ASCII letters and digits in the root order: no contraction
// of ASCII letters (Czech "ch", Welsh "ll", Danish "aa"), no letter moved (Lithuanian "y",
// Estonian "z"), no dotless i (Turkish). The tests check each against ICU.
bool IsPlainAsciiLanguage(std::string_view locale) {
    if (locale.find('@') != std::string_view::npos) return false;  // a collation keyword
    const std::string_view language = locale.substr(0, locale.find_first_of("_.-"));
    for (const char* plain : {"", "c", "C", "posix", "POSIX", "en", "de", "fr", "it", "pt", "nl",
                              "ja", "zh", "ru", "pl", "el"})
        if (language == plain) return true;
    return false;
}

// The user's locale is plain when every name ICU may take it from is: the locale set for
// messages, else LC_ALL, LC_MESSAGES, LANG.
bool UserLocaleIsPlainAscii() {
    const char* set = std::setlocale(LC_MESSAGES, nullptr);
    if (set && !IsPlainAsciiLanguage(set)) return false;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && !IsPlainAsciiLanguage(value)) return false;
    }
    return true;
}

}  // namespace

Collation::Collation(const std::string& locale)
    : wanted_(locale),
      plainAscii_(locale.empty() ? UserLocaleIsPlainAscii() : IsPlainAsciiLanguage(locale)) {}

Collation::~Collation() {
    if (collator_) icu_->ucol_close(collator_);
}

UCollator* Collation::Collator() const {
    std::call_once(opened_, [this] {
        icu_ = &icu();
        locale_ = ChooseLocale(wanted_, *icu_);
        UErrorCode status = U_ZERO_ERROR;
        UCollator* opened = icu_->ucol_open(locale_.c_str(), &status);
        if (U_FAILURE(status)) {
            status = U_ZERO_ERROR;
            opened = icu_->ucol_open("", &status);
        }
        if (U_FAILURE(status) || !opened) throw std::runtime_error("cannot open the ICU collator");
        icu_->ucol_setStrength(opened, UCOL_SECONDARY);
        collator_ = opened;
    });
    return collator_;
}

const std::string& Collation::Locale() const {
    Collator();
    return locale_;
}

int Collation::Compare(std::string_view a, std::string_view b) const {
    if (const std::optional<int> plain = QuickOrder(a, b)) return *plain;
    UCollator* const collator = Collator();
    if (IsValidUtf8(a) && IsValidUtf8(b)) {
        // The UTF-8 comparison skips a shared beginning without converting it, and keys that
        // share their date and most of their text are the common case.
        UErrorCode status = U_ZERO_ERROR;
        UCollationResult r =
            icu_->ucol_strcollUTF8(collator, a.data(), static_cast<int32_t>(a.size()), b.data(),
                                   static_cast<int32_t>(b.size()), &status);
        if (U_SUCCESS(status)) return static_cast<int>(r);
    }
    Utf16 ua(a), ub(b);
    return static_cast<int>(
        icu_->ucol_strcoll(collator, ua.data(), ua.length(), ub.data(), ub.length()));
}

std::size_t Collation::SortKeyPrefix(std::string_view text, std::uint8_t* out,
                                     std::size_t n) const {
    UCollator* const collator = Collator();
    UCharIterator it;
    uint32_t state[2] = {0, 0};
    UErrorCode status = U_ZERO_ERROR;
    int32_t got = 0;
    if (IsValidUtf8(text)) {
        icu_->uiter_setUTF8(&it, text.data(), static_cast<int32_t>(text.size()));
        got =
            icu_->ucol_nextSortKeyPart(collator, &it, state, out, static_cast<int32_t>(n), &status);
    } else {
        Utf16 u(text);
        icu_->uiter_setString(&it, u.data(), u.length());
        got =
            icu_->ucol_nextSortKeyPart(collator, &it, state, out, static_cast<int32_t>(n), &status);
    }
    if (U_FAILURE(status) || got < 0) got = 0;
    std::memset(out + got, 0, n - static_cast<std::size_t>(got));
    return static_cast<std::size_t>(got);
}

namespace {
std::unique_ptr<Collation>& shared() {
    static std::unique_ptr<Collation> instance;
    return instance;
}
}  // namespace

const Collation& collation() {
    auto& instance = shared();
    if (!instance) instance = std::make_unique<Collation>();
    return *instance;
}

void setCollationLocaleForTesting(const std::string& locale) {
    shared() = std::make_unique<Collation>(locale);
}

}  // namespace platform
