// Date texts: writing a date by a pattern (TheDateFormat, the month titles, the long date),
// writing the system's short date, and reading a date text back by the rule of the chosen date
// format. Owned by the reminder model; the regional values come from
// platform::regionalSettings(), the current year from the program's clock.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "model/DateTime.h"

namespace model {

// The format used when the settings hold none.
inline constexpr const char* kDefaultDateFormat = "dd/mm/yyyy";

// Writes the value by the pattern. Letters count in either case and a run of one letter forms one
// specifier (d..dddddd, m..mmmm, y..yyyy, h, n, s, t, c, AM/PM, A/P, AMPM); "/" and ":" become the
// system's separators; quoted text is copied without its quotes; any other character is copied.
// The empty pattern writes the short date and, when the time is not midnight, a blank and the
// long time. Never fails.
std::string FormatDateText(const std::string& pattern, TDateTime value);

// The value in the system's short date format, whatever TheDateFormat is.
std::string ShortDateText(TDateTime value);

// The formats the options offer, in the order of their list. Every date the program writes with
// one of them is read back as the same date (see TDateReading).
inline constexpr std::array<const char*, 6> kOfferedDateFormats{
    "dd/mm/yyyy", "mm/dd/yyyy", "yyyy-mm-dd", "dd-mm-yyyy", "mm-dd-yyyy", "yyyy/mm/dd"};

// The offered format that `format` is, its letters compared in either case; nullptr when it is
// none of them.
const char* OfferedDateFormat(std::string_view format);

enum class TDateOrder { DayMonthYear, MonthDayYear, YearMonthDay };

// The order a format gives: the first of the letters d, m and y in it decides, in either case; a
// format without any of them reads month first.
TDateOrder DateOrderOf(std::string_view format);
// The order of the system's short date format.
TDateOrder SystemDateOrder();

// The event date at the head of a reminder key, and the length of its text in the key.
struct TKeyDate {
    TDateTime Date = 0;
    std::size_t Length = 0;
};

// The rule a date text is read by. A date text is two or three numbers of at most four digits
// with a separator between them, an optional trailing separator and blanks; a year from 0 to 99
// lies in the current century, and the current year stands in when only two numbers are given.
//
// Reading by a chosen format takes its order of day, month and year, and the separator that
// format writes: the system's date separator for a format with "/", a hyphen for one with "-".
// So a date written with an offered format always reads back as the same date, whatever the
// locale. Only a text the chosen format cannot read is then read by the system's rule (the order
// of the system's short date format, the system's date separator): dates written under another
// format or by another program are still read where they can be, and never in place of a
// reading by the chosen format.
class TDateReading {
  public:
    // The system's rule alone.
    TDateReading() = default;
    // The rule of an offered format, then the system's; any other format (the empty one
    // included) reads by the system's rule alone.
    explicit TDateReading(std::string_view theDateFormat);
    // The offered format's rule alone, without the system's after it; nothing is read by a
    // format that is not offered.
    static TDateReading Only(std::string_view theDateFormat);

    // Raises platform::EConvertError "'<text>' is not a valid date" when neither rule reads the
    // text. Reads the view in place: nothing is allocated unless it fails.
    TDateTime Read(std::string_view text) const;
    // Read, telling whether the year came from the clock (no year given, or one below 100).
    std::optional<TDateTime> TryRead(std::string_view text, bool& yearFromClock) const;
    // The date a reminder key starts with: the date, then a blank or the key's end.
    std::optional<TKeyDate> ReadKeyDate(std::string_view key) const;

  private:
    enum class Kind { Nothing, System, Format, FormatOnly };
    // The reading by this rule's order and separator, then by the system's where it goes on.
    template <class ReadByRule>
    std::optional<TDateTime> ReadEither(ReadByRule&& read) const;

    Kind kind_ = Kind::System;
    TDateOrder order_ = TDateOrder::MonthDayYear;
    bool hyphen_ = false;  // the format writes "-" where others write the system's separator
};

// The reading ParseDateText and TDateTextMemo use: TheDateFormat's, installed by whoever chooses
// the format (the program's start-up and each save of the options, pellmark-qdb's start). Until
// one is installed, dates are read by the system's rule alone.
void SetReadingDateFormat(std::string_view theDateFormat);
const TDateReading& ReadingDateFormat();

// Reads a date text by ReadingDateFormat(); raises platform::EConvertError
// "'<text>' is not a valid date" when it cannot.
TDateTime ParseDateText(std::string_view text);

// ParseDateText for one walk over many records, remembering the last text read and its value:
// in key order neighbouring records mostly share their dates. Gives what ParseDateText gives,
// raising the same errors; a text whose year comes from the clock (no year, or one below 100) is
// read afresh every time. Neither the regional settings nor the installed reading may change
// while one memo is in use.
class TDateTextMemo {
  public:
    TDateTime Read(std::string_view text);

  private:
    std::string text_;
    TDateTime value_ = 0;
    bool holds_ = false;
};

}  // namespace model
