#include "model/DateText.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <string_view>

#include "platform/Exception.h"
#include "platform/RegionalSettings.h"

namespace model {

namespace {

// The regional formats may name one another ("ddddd" inside a long date, "c" inside a short
// date); two levels are all a sane format needs, and the cap keeps a looping one finite.
constexpr int kMaxNesting = 2;

char Upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (Upper(text[i]) != Upper(prefix[i])) return false;
    return true;
}

void AppendNumber(std::string& out, int value, int digits) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%.*d", digits, value);
    out += buffer;
}

// The short time format is not among the regional values; it is the long time format without
// its seconds, which is what the locales offer.
std::string ShortTimeFormat(const std::string& longTime) {
    std::string result;
    for (std::size_t i = 0; i < longTime.size(); ++i) {
        if (longTime[i] == ':' && i + 1 < longTime.size() && Upper(longTime[i + 1]) == 'S') {
            i += 1;
            while (i + 1 < longTime.size() && Upper(longTime[i + 1]) == 'S') ++i;
            continue;
        }
        result += longTime[i];
    }
    return result;
}

// Whether an AM/PM mark follows an hour specifier before the next hour specifier, outside quotes:
// it makes the hour a 12-hour clock value.
bool UsesTwelveHourClock(std::string_view rest) {
    char quote = 0;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const char c = rest[i];
        if (quote) {
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
        } else if (Upper(c) == 'H') {
            return false;
        } else if (Upper(c) == 'A') {
            const std::string_view tail = rest.substr(i);
            if (StartsWithNoCase(tail, "AM/PM") || StartsWithNoCase(tail, "A/P") ||
                StartsWithNoCase(tail, "AMPM"))
                return true;
        }
    }
    return false;
}

// The name at a 1-based position; a value outside the representable years has no name.
template <std::size_t N>
const std::string& Name(const std::array<std::string, N>& names, int position) {
    static const std::string kNone;
    return position >= 1 && position <= int(N) ? names[position - 1] : kNone;
}

class DateWriter {
  public:
    explicit DateWriter(TDateTime value)
        : settings_(platform::regionalSettings()),
          date_(DecodeDate(value)),
          time_(DecodeTime(value)),
          dayOfWeek_(DayOfWeek(value)),
          hasTime_(value != DateOf(value)) {}

    std::string Write(std::string_view pattern) {
        Append(pattern, 0);
        return std::move(out_);
    }

  private:
    void AppendDateAndTime(int depth) {
        Append(settings_.ShortDateFormat, depth + 1);
        if (hasTime_) {
            out_ += ' ';
            Append(settings_.LongTimeFormat, depth + 1);
        }
    }

    void Append(std::string_view pattern, int depth) {
        if (depth > kMaxNesting) return;
        if (pattern.empty()) {
            AppendDateAndTime(depth);
            return;
        }
        char lastToken = 0;
        std::size_t i = 0;
        while (i < pattern.size()) {
            const char start = pattern[i];
            char token = Upper(start);
            std::size_t count = 1;
            while (i + count < pattern.size() && Upper(pattern[i + count]) == token &&
                   std::isalpha(static_cast<unsigned char>(start)))
                ++count;
            if (std::isalpha(static_cast<unsigned char>(start))) {
                if (token == 'M' && lastToken == 'H') token = 'N';
                lastToken = token;
            }
            switch (token) {
                case 'D':
                    AppendDay(count, depth);
                    break;
                case 'M':
                    AppendMonth(count);
                    break;
                case 'Y':
                    AppendNumber(out_, count <= 2 ? date_.year % 100 : date_.year,
                                 count <= 2 ? 2 : 4);
                    break;
                case 'H':
                    AppendHour(count, pattern.substr(i + count));
                    break;
                case 'N':
                    AppendNumber(out_, time_.minute, count >= 2 ? 2 : 1);
                    break;
                case 'S':
                    AppendNumber(out_, time_.second, count >= 2 ? 2 : 1);
                    break;
                case 'T':
                    Append(count == 1 ? ShortTimeFormat(settings_.LongTimeFormat)
                                      : settings_.LongTimeFormat,
                           depth + 1);
                    break;
                case 'C':
                    AppendDateAndTime(depth);
                    break;
                case 'A':
                    i += AppendAmPm(pattern.substr(i));
                    continue;
                case '/':
                    out_ += settings_.DateSeparator;
                    break;
                case ':':
                    out_ += settings_.TimeSeparator;
                    break;
                case '"':
                case '\'': {
                    const std::size_t close = pattern.find(start, i + 1);
                    const std::size_t end =
                        close == std::string_view::npos ? pattern.size() : close;
                    out_.append(pattern.substr(i + 1, end - i - 1));
                    i = close == std::string_view::npos ? pattern.size() : close + 1;
                    continue;
                }
                default:
                    out_.append(pattern.substr(i, count));
                    break;
            }
            i += count;
        }
    }

    void AppendDay(std::size_t count, int depth) {
        switch (count) {
            case 1:
                AppendNumber(out_, date_.day, 1);
                break;
            case 2:
                AppendNumber(out_, date_.day, 2);
                break;
            case 3:
                out_ += Name(settings_.ShortDayNames, dayOfWeek_);
                break;
            case 4:
                out_ += Name(settings_.LongDayNames, dayOfWeek_);
                break;
            case 5:
                Append(settings_.ShortDateFormat, depth + 1);
                break;
            default:
                Append(settings_.LongDateFormat, depth + 1);
                break;
        }
    }

    void AppendMonth(std::size_t count) {
        switch (count) {
            case 1:
                AppendNumber(out_, date_.month, 1);
                break;
            case 2:
                AppendNumber(out_, date_.month, 2);
                break;
            case 3:
                out_ += Name(settings_.ShortMonthNames, date_.month);
                break;
            default:
                out_ += Name(settings_.LongMonthNames, date_.month);
                break;
        }
    }

    void AppendHour(std::size_t count, std::string_view rest) {
        int hour = time_.hour;
        if (UsesTwelveHourClock(rest)) {
            hour %= 12;
            if (hour == 0) hour = 12;
        }
        AppendNumber(out_, hour, count >= 2 ? 2 : 1);
    }

    // Writes a morning/afternoon mark or the plain letter; returns the pattern characters used.
    std::size_t AppendAmPm(std::string_view rest) {
        const bool afternoon = time_.hour >= 12;
        if (StartsWithNoCase(rest, "AM/PM")) {
            out_.append(rest.substr(afternoon ? 3 : 0, 2));  // the case as written in the pattern
            return 5;
        }
        if (StartsWithNoCase(rest, "A/P")) {
            out_ += rest[afternoon ? 2 : 0];
            return 3;
        }
        if (StartsWithNoCase(rest, "AMPM")) {
            out_ += afternoon ? settings_.TimePMString : settings_.TimeAMString;
            return 4;
        }
        out_ += rest[0];
        return 1;
    }

    const platform::RegionalSettings& settings_;
    DateParts date_;
    TimeParts time_;
    int dayOfWeek_;
    bool hasTime_;
    std::string out_;
};

TDateOrder OrderOf(std::string_view format) {
    // d, m and y in either case, compared directly: the locale's toupper call gives the same for
    // these letters at a price.
    for (char c : format) {
        switch (c) {
            case 'D':
            case 'd':
                return TDateOrder::DayMonthYear;
            case 'M':
            case 'm':
                return TDateOrder::MonthDayYear;
            case 'Y':
            case 'y':
                return TDateOrder::YearMonthDay;
            default:
                break;
        }
    }
    return TDateOrder::MonthDayYear;
}

class DateReader {
  public:
    DateReader(std::string_view text, std::string_view separator)
        : text_(text), separator_(separator) {}

    void SkipBlanks() {
        while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
    }

    // Digits are taken while the value so far is below 1000, so at most four of them count.
    bool Number(int& value) {
        SkipBlanks();
        const std::size_t start = pos_;
        value = 0;
        while (pos_ < text_.size() && value < 1000 &&
               std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
            value = value * 10 + (text_[pos_] - '0');
            ++pos_;
        }
        digits_ = pos_ - start;
        return digits_ > 0;
    }
    // How many digits the last number had.
    std::size_t Digits() const { return digits_; }

    // Blanks, then the separator. A separator that starts with a blank is also taken where the
    // blanks begin, or blanks could never be a separator.
    bool Separator() {
        const std::size_t before = pos_;
        SkipBlanks();
        if (separator_.size() == 1) {  // the usual separator, without a comparison call
            if (pos_ < text_.size() && text_[pos_] == separator_[0]) {
                ++pos_;
                return true;
            }
        } else if (!separator_.empty() && text_.substr(pos_, separator_.size()) == separator_) {
            pos_ += separator_.size();
            return true;
        }
        if (!separator_.empty() && separator_[0] == ' ' &&
            text_.substr(before, separator_.size()) == separator_) {
            pos_ = before + separator_.size();
            return true;
        }
        return false;
    }

    bool AtEnd() const { return pos_ == text_.size(); }
    std::size_t Position() const { return pos_; }
    void SetPosition(std::size_t pos) { pos_ = pos; }

  private:
    std::string_view text_;
    std::string_view separator_;
    std::size_t pos_ = 0;
    std::size_t digits_ = 0;
};

enum class Extent { WholeText, KeyHead };

// Reads the date at the start of text by one order and separator. WholeText: after the date only
// a separator and blanks may follow. KeyHead: the date ends at a blank or at the end of the text,
// and *length gets where.
std::optional<TDateTime> ReadBy(std::string_view text, TDateOrder order, std::string_view separator,
                                Extent extent, bool& yearFromClock, std::size_t* length) {
    yearFromClock = false;
    DateReader reader(text, separator);
    int first = 0, second = 0, third = 0;
    if (!reader.Number(first)) return std::nullopt;
    const std::size_t firstDigits = reader.Digits();
    if (!reader.Separator() || !reader.Number(second)) return std::nullopt;

    std::size_t end = reader.Position();
    int year = 0, month = 0, day = 0;
    if (reader.Separator()) {
        if (!reader.Number(third)) return std::nullopt;
        std::size_t yearDigits = reader.Digits();
        end = reader.Position();
        switch (order) {
            case TDateOrder::DayMonthYear:
                day = first, month = second, year = third;
                break;
            case TDateOrder::MonthDayYear:
                month = first, day = second, year = third;
                break;
            case TDateOrder::YearMonthDay:
                year = first, month = second, day = third;
                yearDigits = firstDigits;
                break;
        }
        // A year written with four digits is the year as written (the program writes the years
        // 1 to 99 as 0001 to 0099); a shorter one below 100 lies in the current century.
        if (year <= 99 && yearDigits < 4) {
            year += DecodeDate(Now()).year / 100 * 100;
            yearFromClock = true;
        }
    } else {
        year = DecodeDate(Now()).year;
        yearFromClock = true;
        if (order == TDateOrder::DayMonthYear) {
            day = first, month = second;
        } else {
            month = first, day = second;
        }
    }
    if (extent == Extent::KeyHead) {
        if (end < text.size() && text[end] != ' ') return std::nullopt;
        *length = end;
    } else {
        reader.SetPosition(end);
        reader.Separator();
        reader.SkipBlanks();
        if (!reader.AtEnd()) return std::nullopt;
    }
    // A month or day out of every range is refused here without the exception's cost (a first
    // start tries every format on every key); EncodeDate refuses the rest of the dates that do
    // not exist, so that a stored date is not checked twice in full.
    if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1) return std::nullopt;
    try {
        return EncodeDate(year, month, day);
    } catch (const platform::EConvertError&) {
        return std::nullopt;
    }
}

[[noreturn]] void NotADate(std::string_view text) {
    throw platform::EConvertError("'" + std::string(text) + "' is not a valid date");
}

char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

TDateReading g_reading;

}  // namespace

std::string FormatDateText(const std::string& pattern, TDateTime value) {
    return DateWriter(value).Write(pattern);
}

std::string ShortDateText(TDateTime value) {
    return FormatDateText(platform::regionalSettings().ShortDateFormat, value);
}

const char* OfferedDateFormat(std::string_view format) {
    for (const char* offered : kOfferedDateFormats) {
        const std::string_view candidate(offered);
        if (candidate.size() != format.size()) continue;
        bool same = true;
        for (std::size_t i = 0; same && i < format.size(); ++i)
            same = Lower(format[i]) == candidate[i];
        if (same) return offered;
    }
    return nullptr;
}

TDateOrder DateOrderOf(std::string_view format) {
    return OrderOf(format);
}

TDateOrder SystemDateOrder() {
    return OrderOf(platform::regionalSettings().ShortDateFormat);
}

TDateReading::TDateReading(std::string_view theDateFormat) {
    if (const char* offered = OfferedDateFormat(theDateFormat)) {
        kind_ = Kind::Format;
        order_ = OrderOf(offered);
        hyphen_ = std::string_view(offered).find('-') != std::string_view::npos;
    }
}

TDateReading TDateReading::Only(std::string_view theDateFormat) {
    TDateReading reading(theDateFormat);
    reading.kind_ = reading.kind_ == Kind::Format ? Kind::FormatOnly : Kind::Nothing;
    return reading;
}

template <class ReadByRule>
std::optional<TDateTime> TDateReading::ReadEither(ReadByRule&& read) const {
    const platform::RegionalSettings& settings = platform::regionalSettings();
    const std::string_view systemSeparator = settings.DateSeparator;
    switch (kind_) {
        case Kind::Nothing:
            return std::nullopt;
        case Kind::System:
            break;
        case Kind::Format:
        case Kind::FormatOnly:
            if (auto value = read(order_, hyphen_ ? std::string_view("-") : systemSeparator))
                return value;
            if (kind_ == Kind::FormatOnly) return std::nullopt;
            break;
    }
    return read(OrderOf(settings.ShortDateFormat), systemSeparator);
}

std::optional<TDateTime> TDateReading::TryRead(std::string_view text, bool& yearFromClock) const {
    return ReadEither([&](TDateOrder order, std::string_view separator) {
        return ReadBy(text, order, separator, Extent::WholeText, yearFromClock, nullptr);
    });
}

TDateTime TDateReading::Read(std::string_view text) const {
    bool yearFromClock = false;
    if (const std::optional<TDateTime> value = TryRead(text, yearFromClock)) return *value;
    NotADate(text);
}

std::optional<TKeyDate> TDateReading::ReadKeyDate(std::string_view key) const {
    TKeyDate found;
    bool yearFromClock = false;
    const std::optional<TDateTime> date =
        ReadEither([&](TDateOrder order, std::string_view separator) {
            return ReadBy(key, order, separator, Extent::KeyHead, yearFromClock, &found.Length);
        });
    if (!date) return std::nullopt;
    found.Date = *date;
    return found;
}

void SetReadingDateFormat(std::string_view theDateFormat) {
    g_reading = TDateReading(theDateFormat);
}

const TDateReading& ReadingDateFormat() {
    return g_reading;
}

TDateTime ParseDateText(std::string_view text) {
    return g_reading.Read(text);
}

TDateTime TDateTextMemo::Read(std::string_view text) {
    if (holds_ && text == text_) return value_;
    bool yearFromClock = false;
    const std::optional<TDateTime> value = g_reading.TryRead(text, yearFromClock);
    if (!value) NotADate(text);
    holds_ = !yearFromClock;
    if (holds_) {
        text_.assign(text);
        value_ = *value;
    }
    return *value;
}

}  // namespace model
