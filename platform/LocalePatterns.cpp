#include "platform/LocalePatterns.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace {

// One piece of a strftime format: a conversion ("%-d") or a run of plain text.
struct Token {
    bool field = false;
    char conversion = 0;  // the letter of a conversion
    char padding = 0;     // '-' or '_' (no zero padding), '0' (zero padding), 0 (the default)
    std::string source;   // the piece as written in the format
    std::string text;     // for plain text: the characters it stands for
};

// The shorthands that stand for a fixed sequence of conversions.
std::string_view Expansion(char conversion) {
    switch (conversion) {
        case 'D':
            return "%m/%d/%y";
        case 'F':
            return "%Y-%m-%d";
        case 'T':
            return "%H:%M:%S";
        case 'R':
            return "%H:%M";
        case 'r':
            return "%I:%M:%S %p";
        default:
            return {};
    }
}

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

void AddText(std::vector<Token>& tokens, std::string_view source, std::string_view text) {
    if (tokens.empty() || tokens.back().field) tokens.push_back(Token{});
    tokens.back().source += source;
    tokens.back().text += text;
}

void Tokenize(std::string_view format, std::vector<Token>& tokens) {
    std::size_t i = 0;
    while (i < format.size()) {
        if (format[i] != '%') {
            AddText(tokens, format.substr(i, 1), format.substr(i, 1));
            ++i;
            continue;
        }
        const std::size_t start = i++;
        char padding = 0;
        // glibc's flags, a field width and the E and O modifiers change nothing the pattern
        // letters can show, except for the padding.
        while (i < format.size() &&
               std::string_view("_-0^#").find(format[i]) != std::string_view::npos) {
            if (format[i] != '^' && format[i] != '#') padding = format[i];
            ++i;
        }
        while (i < format.size() && format[i] >= '0' && format[i] <= '9') ++i;
        if (i < format.size() && (format[i] == 'E' || format[i] == 'O')) ++i;
        if (i >= format.size()) {
            AddText(tokens, format.substr(start), format.substr(start));
            return;
        }
        const char conversion = format[i++];
        if (conversion == '%') {
            AddText(tokens, "%%", "%");
        } else if (const std::string_view expansion = Expansion(conversion); !expansion.empty()) {
            Tokenize(expansion, tokens);
        } else {
            tokens.push_back(Token{true,
                                   conversion == 'h' ? 'b' : conversion,
                                   padding,
                                   std::string(format.substr(start, i - start)),
                                   {}});
        }
    }
}

std::vector<Token> Tokens(std::string_view format) {
    std::vector<Token> tokens;
    Tokenize(format, tokens);
    return tokens;
}

// The day, month and year fields; the separator of a date is taken between these.
bool IsDayMonthYear(char c) {
    return std::string_view("demYyGgbB").find(c) != std::string_view::npos;
}
bool IsWeekday(char c) {
    return c == 'a' || c == 'A';
}
bool IsHourMinuteSecond(char c) {
    return std::string_view("HIklMS").find(c) != std::string_view::npos;
}

bool IsFieldOf(const Token& token, PatternKind kind) {
    return token.field && (kind == PatternKind::Date ? IsDayMonthYear(token.conversion)
                                                     : IsHourMinuteSecond(token.conversion));
}

bool HasFieldOf(std::string_view format, PatternKind kind) {
    for (const Token& token : Tokens(format)) {
        if (IsFieldOf(token, kind)) return true;
    }
    return false;
}

std::string Letters(const Token& token) {
    const bool unpadded = token.padding == '-' || token.padding == '_';
    switch (token.conversion) {
        case 'd':
            return unpadded ? "d" : "dd";
        case 'e':
            return token.padding == '0' ? "dd" : "d";
        case 'm':
            return unpadded ? "m" : "mm";
        case 'Y':
        case 'G':
            return "yyyy";
        case 'y':
        case 'g':
            return "yy";
        case 'b':
            return "mmm";
        case 'B':
            return "mmmm";
        case 'a':
            return "ddd";
        case 'A':
            return "dddd";
        case 'H':
        case 'I':
            return unpadded ? "h" : "hh";
        case 'k':
        case 'l':
            return token.padding == '0' ? "hh" : "h";
        case 'M':
            return unpadded ? "n" : "nn";
        case 'S':
            return unpadded ? "s" : "ss";
        case 'p':
        case 'P':
            return "AMPM";
        default:
            return {};
    }
}

// The length of the UTF-8 character that starts at text[i] (1 for a stray byte).
std::size_t CharLength(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 1;
    if (lead >= 0xF0) {
        length = 4;
    } else if (lead >= 0xE0) {
        length = 3;
    } else if (lead >= 0xC0) {
        length = 2;
    }
    return std::min(length, text.size() - i);
}

// Plain text in pattern form: the separators as their pattern characters, and the characters
// a pattern would take for something else in quotes. A quoted run ends with the text, so that it
// never runs into the next field's letters.
void AppendText(std::string& out, std::string_view text, std::string_view first,
                std::string_view firstLetter, std::string_view second,
                std::string_view secondLetter) {
    std::string quoted;
    auto flush = [&] {
        if (quoted.empty()) return;
        out += '"' + quoted + '"';
        quoted.clear();
    };
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = CharLength(text, i);
        const std::string_view ch = text.substr(i, length);
        i += length;
        if (ch == first) {
            flush();
            out += firstLetter;
        } else if (ch == second) {
            flush();
            out += secondLetter;
        } else if (IsAsciiLetter(ch[0]) || ch == "/" || ch == ":" || ch == "'") {
            quoted += ch;
        } else if (ch == "\"") {
            flush();
            out += "'\"'";
        } else {
            flush();
            out += ch;
        }
    }
    flush();
}

}  // namespace

std::string FieldSeparator(std::string_view strftimeFormat, PatternKind kind) {
    bool afterField = false;
    std::string between;
    std::string separator;
    for (const Token& token : Tokens(strftimeFormat)) {
        if (IsFieldOf(token, kind)) {
            for (std::size_t i = 0; afterField && i < between.size(); i += CharLength(between, i)) {
                if (IsAsciiLetter(between[i])) continue;
                const std::string here = between.substr(i, CharLength(between, i));
                if (!separator.empty() && here != separator) return {};
                separator = here;
                break;
            }
            afterField = true;
            between.clear();
        } else if (!token.field) {
            between += token.text;
        }
    }
    return separator;
}

std::string PatternFromStrftime(std::string_view strftimeFormat, std::string_view dateSeparator,
                                std::string_view timeSeparator, PatternKind kind) {
    const bool date = kind == PatternKind::Date;
    std::string out;
    for (const Token& token : Tokens(strftimeFormat)) {
        if (token.field) {
            out += Letters(token);
        } else if (date) {
            AppendText(out, token.text, dateSeparator, "/", timeSeparator, ":");
        } else {
            AppendText(out, token.text, timeSeparator, ":", dateSeparator, "/");
        }
    }
    return out;
}

std::string DatePartOf(std::string_view dateTimeFormat) {
    const std::vector<Token> tokens = Tokens(dateTimeFormat);
    auto isDate = [](const Token& t) {
        return t.field && (IsDayMonthYear(t.conversion) || IsWeekday(t.conversion));
    };
    std::size_t first = tokens.size();
    std::size_t last = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (!isDate(tokens[i])) continue;
        first = std::min(first, i);
        last = i;
    }
    if (first == tokens.size()) return {};
    std::string out;
    bool skipping = false;
    for (std::size_t i = first; i < tokens.size() && i <= last; ++i) {
        const Token& token = tokens[i];
        if (token.field) skipping = !isDate(token);
        if (!skipping) out += token.source;
    }
    // Text closing the last field belongs to the date ("%d日"), the blank before a time does not.
    if (last + 1 < tokens.size() && !tokens[last + 1].field) {
        std::string tail = tokens[last + 1].source;
        tail.erase(tail.find_last_not_of(" \t") + 1);
        out += tail;
    }
    return out;
}

RegionalSettings RegionalSettingsFromLocale(const LocaleTimeTexts& texts) {
    RegionalSettings s;
    if (auto separator = FieldSeparator(texts.DateFormat, PatternKind::Date); !separator.empty())
        s.DateSeparator = separator;
    if (auto separator = FieldSeparator(texts.TimeFormat, PatternKind::Time); !separator.empty())
        s.TimeSeparator = separator;
    if (HasFieldOf(texts.DateFormat, PatternKind::Date)) {
        s.ShortDateFormat = PatternFromStrftime(texts.DateFormat, s.DateSeparator, s.TimeSeparator,
                                                PatternKind::Date);
    }
    if (const std::string datePart = DatePartOf(texts.DateTimeFormat); !datePart.empty()) {
        s.LongDateFormat =
            PatternFromStrftime(datePart, s.DateSeparator, s.TimeSeparator, PatternKind::Date);
    }
    if (HasFieldOf(texts.TimeFormat, PatternKind::Time)) {
        s.LongTimeFormat = PatternFromStrftime(texts.TimeFormat, s.DateSeparator, s.TimeSeparator,
                                               PatternKind::Time);
    }
    auto take = [](std::string& setting, const std::string& offered) {
        if (!offered.empty()) setting = offered;
    };
    take(s.TimeAMString, texts.AMString);
    take(s.TimePMString, texts.PMString);
    for (std::size_t i = 0; i < 12; ++i) {
        take(s.LongMonthNames[i], texts.LongMonthNames[i]);
        take(s.ShortMonthNames[i], texts.ShortMonthNames[i]);
    }
    for (std::size_t i = 0; i < 7; ++i) {
        take(s.LongDayNames[i], texts.LongDayNames[i]);
        take(s.ShortDayNames[i], texts.ShortDayNames[i]);
    }
    return s;
}

}  // namespace platform
