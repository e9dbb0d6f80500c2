// Date texts: writing a date by a pattern (TheDateFormat, the month titles, the long date),
// writing the system's short date, reading a date text back by the system's regional order and
// separator, and choosing TheDateFormat at start-up. Owned by the reminder model; the regional
// values come from platform::regionalSettings(), the current year from the program's clock.
#pragma once

#include <string>
#include <string_view>

#include "model/DateTime.h"

namespace settings {
class TRegFile;
}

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

// Reads a date by the system's short-date order (the first of d, m, y in it) and date separator:
// two or three numbers of at most four digits, a year from 0 to 99 in the current century, the
// current year when only two numbers are given, an optional trailing separator and blanks.
// Raises platform::EConvertError "'<text>' is not a valid date" on anything else. Reads the view
// in place: nothing is allocated unless it fails.
TDateTime ParseDateText(std::string_view text);

// ParseDateText for one walk over many records, remembering the last text read and its value:
// in key order neighbouring records mostly share their dates. Gives what ParseDateText gives,
// raising the same errors; a text whose year comes from the clock (no year, or one below 100) is
// read afresh every time. The regional settings must not change while one memo is in use.
class TDateTextMemo {
  public:
    TDateTime Read(std::string_view text);

  private:
    std::string text_;
    TDateTime value_ = 0;
    bool holds_ = false;
};

// TheDateFormat at start-up. The TRegFile's Key must be the program's settings key. When the key
// exists its value "TheDateFormat" is read (default kDefaultDateFormat); on a first start the
// format is derived from the system's short date format (an 8-character format gets "yy" in
// front of its first "yy", any other gives the empty format) and written to "TheDateFormat".
std::string LoadDateFormat(settings::TRegFile& registry);

}  // namespace model
