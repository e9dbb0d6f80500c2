// Turns a locale's LC_TIME texts (strftime formats such as "%d.%m.%Y", month and day names) into
// the program's regional settings, whose formats use the program's pattern letters ("dd/mm/yyyy",
// "/" standing for the date separator and ":" for the time separator). Pure functions, so the
// conversions can be checked without the locales installed; the locale reader of
// RegionalSettings.cpp is their one user.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/RegionalSettings.h"

namespace platform {

// A locale's LC_TIME texts, already in UTF-8; an empty text is one the locale does not offer.
struct LocaleTimeTexts {
    std::string DateFormat;      // D_FMT
    std::string DateTimeFormat;  // D_T_FMT
    std::string TimeFormat;      // T_FMT
    std::string AMString;
    std::string PMString;
    std::array<std::string, 12> LongMonthNames;  // index 0 = January
    std::array<std::string, 12> ShortMonthNames;
    std::array<std::string, 7> LongDayNames;  // index 0 = Sunday
    std::array<std::string, 7> ShortDayNames;
};

enum class PatternKind { Date, Time };

// The separator a format puts between its fields: the first character that is not a letter
// between two day, month or year fields (Date) or two hour, minute or second fields (Time).
// Empty when the format has none, and when it puts different ones between different fields
// ("%Y年%m月%d日"): one separator stands between every pair of fields wherever the program
// writes it, so such a format has no separator to offer.
std::string FieldSeparator(std::string_view strftimeFormat, PatternKind kind);

// The format in pattern letters. Characters equal to the separators become "/" and ":" (the one
// of kind first, for locales where both separators are the same character); letters and other
// characters that would mean something in a pattern are quoted; specifiers that have no pattern
// letter (%j, %Z, ...) are left out.
std::string PatternFromStrftime(std::string_view strftimeFormat, std::string_view dateSeparator,
                                std::string_view timeSeparator, PatternKind kind);

// The date part of a date-and-time format: the span from its first to its last date field, with
// the time fields inside it and the text that follows each of them taken out
// ("%a %b %e %H:%M:%S %Y" gives "%a %b %e %Y"). Empty when the format has no date field.
std::string DatePartOf(std::string_view dateTimeFormat);

// The regional settings for the locale's texts; what the locale does not offer keeps the
// program's default.
RegionalSettings RegionalSettingsFromLocale(const LocaleTimeTexts& texts);

}  // namespace platform
