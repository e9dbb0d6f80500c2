#include "platform/Collation.h"

#include "platform/TextEncoding.h"

#include <unicode/ucol.h>
#include <unicode/uiter.h>
#include <unicode/uloc.h>
#include <unicode/ustring.h>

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
            u_strFromUTF8(data_, static_cast<int32_t>(s.size()), &length_, s.data(),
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

std::string ChooseLocale(const std::string& wanted) {
    if (!wanted.empty()) return wanted;
    std::string def = uloc_getDefault();
    // The C locale arrives as en_US_POSIX, whose collation orders capitals apart from small
    // letters; the root order keeps the comparison case-insensitive there too.
    if (def.rfind("en_US_POSIX", 0) == 0 || def == "c" || def == "posix") return "";
    return def;
}

}  // namespace

Collation::Collation(const std::string& locale) : locale_(ChooseLocale(locale)) {
    UErrorCode status = U_ZERO_ERROR;
    collator_ = ucol_open(locale_.c_str(), &status);
    if (U_FAILURE(status)) {
        status = U_ZERO_ERROR;
        collator_ = ucol_open("", &status);
    }
    if (U_FAILURE(status) || !collator_) throw std::runtime_error("cannot open the ICU collator");
    ucol_setStrength(collator_, UCOL_SECONDARY);
}

Collation::~Collation() {
    ucol_close(collator_);
}

int Collation::Compare(std::string_view a, std::string_view b) const {
    if (IsValidUtf8(a) && IsValidUtf8(b)) {
        // The UTF-8 comparison skips a shared beginning without converting it, and keys that
        // share their date and most of their text are the common case.
        UErrorCode status = U_ZERO_ERROR;
        UCollationResult r = ucol_strcollUTF8(collator_, a.data(), static_cast<int32_t>(a.size()),
                                              b.data(), static_cast<int32_t>(b.size()), &status);
        if (U_SUCCESS(status)) return static_cast<int>(r);
    }
    Utf16 ua(a), ub(b);
    return static_cast<int>(
        ucol_strcoll(collator_, ua.data(), ua.length(), ub.data(), ub.length()));
}

std::size_t Collation::SortKeyPrefix(std::string_view text, std::uint8_t* out,
                                     std::size_t n) const {
    UCharIterator it;
    uint32_t state[2] = {0, 0};
    UErrorCode status = U_ZERO_ERROR;
    int32_t got = 0;
    if (IsValidUtf8(text)) {
        uiter_setUTF8(&it, text.data(), static_cast<int32_t>(text.size()));
        got = ucol_nextSortKeyPart(collator_, &it, state, out, static_cast<int32_t>(n), &status);
    } else {
        Utf16 u(text);
        uiter_setString(&it, u.data(), u.length());
        got = ucol_nextSortKeyPart(collator_, &it, state, out, static_cast<int32_t>(n), &status);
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
