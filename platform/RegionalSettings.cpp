#include "platform/RegionalSettings.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <cstring>

#include "platform/LocalePatterns.h"

namespace platform {

namespace {

const RegionalSettings* g_override = nullptr;

// The locale LC_TIME follows, by the usual precedence of the environment.
std::string TimeLocaleName() {
    for (const char* name : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return "C";
}

// Locale texts come in the locale's own character set; the program works in UTF-8. A text that
// does not convert is dropped, so the default takes its place rather than garbled bytes.
class ToUtf8 {
  public:
    explicit ToUtf8(const char* codeset)
        : identity_(std::strcmp(codeset, "UTF-8") == 0 ||
                    std::strcmp(codeset, "ANSI_X3.4-1968") == 0),
          cd_(identity_ ? reinterpret_cast<iconv_t>(-1) : iconv_open("UTF-8", codeset)) {}
    ~ToUtf8() {
        if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
    }
    ToUtf8(const ToUtf8&) = delete;
    ToUtf8& operator=(const ToUtf8&) = delete;

    std::string operator()(const char* text) const {
        if (!text) return {};
        if (identity_) return text;
        if (cd_ == reinterpret_cast<iconv_t>(-1)) return {};
        std::string in(text);
        std::string out(in.size() * 4 + 4, '\0');
        char* inPtr = in.data();
        std::size_t inLeft = in.size();
        char* outPtr = out.data();
        std::size_t outLeft = out.size();
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1))
            return {};
        out.resize(out.size() - outLeft);
        return out;
    }

  private:
    bool identity_;
    iconv_t cd_;
};

constexpr nl_item kLongMonths[12] = {MON_1, MON_2, MON_3, MON_4,  MON_5,  MON_6,
                                     MON_7, MON_8, MON_9, MON_10, MON_11, MON_12};
constexpr nl_item kShortMonths[12] = {ABMON_1, ABMON_2, ABMON_3, ABMON_4,  ABMON_5,  ABMON_6,
                                      ABMON_7, ABMON_8, ABMON_9, ABMON_10, ABMON_11, ABMON_12};
constexpr nl_item kLongDays[7] = {DAY_1, DAY_2, DAY_3, DAY_4, DAY_5, DAY_6, DAY_7};
constexpr nl_item kShortDays[7] = {ABDAY_1, ABDAY_2, ABDAY_3, ABDAY_4, ABDAY_5, ABDAY_6, ABDAY_7};

LocaleTimeTexts ReadTimeTexts(locale_t locale) {
    const ToUtf8 convert(nl_langinfo_l(CODESET, locale));
    auto item = [&](nl_item which) { return convert(nl_langinfo_l(which, locale)); };
    LocaleTimeTexts texts;
    texts.DateFormat = item(D_FMT);
    texts.DateTimeFormat = item(D_T_FMT);
    texts.TimeFormat = item(T_FMT);
    texts.AMString = item(AM_STR);
    texts.PMString = item(PM_STR);
    for (std::size_t i = 0; i < 12; ++i) {
        texts.LongMonthNames[i] = item(kLongMonths[i]);
        texts.ShortMonthNames[i] = item(kShortMonths[i]);
    }
    for (std::size_t i = 0; i < 7; ++i) {
        texts.LongDayNames[i] = item(kLongDays[i]);
        texts.ShortDayNames[i] = item(kShortDays[i]);
    }
    return texts;
}

}  // namespace

const RegionalSettings& regionalSettings() {
    if (g_override) return *g_override;
    static const RegionalSettings fromLocale = ReadLocaleRegionalSettings();
    return fromLocale;
}

void setRegionalSettingsForTesting(const RegionalSettings* settings) {
    g_override = settings;
}

RegionalSettings ReadLocaleRegionalSettings() {
    // The character set belongs to LC_CTYPE, so the time locale's own character set comes with it.
    const std::string name = TimeLocaleName();
    locale_t locale =
        newlocale(LC_TIME_MASK | LC_CTYPE_MASK, name.c_str(), static_cast<locale_t>(0));
    if (!locale) return RegionalSettings{};
    const LocaleTimeTexts texts = ReadTimeTexts(locale);
    freelocale(locale);
    return RegionalSettingsFromLocale(texts);
}

}  // namespace platform
