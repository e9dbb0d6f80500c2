#include "model/VCard.h"

#include <algorithm>
#include <cctype>

#include "platform/TextEncoding.h"

namespace model {

namespace {

constexpr std::size_t kFoldBytes = 75;

std::string Upper(std::string_view text) {
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper;
}

bool SameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && Upper(a) == Upper(b);
}

// Whether the line is a quoted-printable value that ends in a soft line break ("=").
bool SoftLineBreak(const std::string& line) {
    if (line.empty() || line.back() != '=') return false;
    const std::size_t colon = line.find(':');
    return colon != std::string::npos && colon + 1 < line.size() &&
           Upper(std::string_view(line).substr(0, colon)).find("QUOTED-PRINTABLE") !=
               std::string::npos;
}

// "=C3=A9" as the bytes it stands for; an "=" not followed by two hex digits stays as it is.
std::string QuotedPrintable(std::string_view value) {
    const auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::string bytes;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '=' && i + 2 < value.size() && hex(value[i + 1]) >= 0 &&
            hex(value[i + 2]) >= 0) {
            bytes += static_cast<char>(hex(value[i + 1]) * 16 + hex(value[i + 2]));
            i += 2;
        } else {
            bytes += value[i];
        }
    }
    return bytes;
}

// The logical lines of the text: folds joined, line ends removed, blank lines dropped.
std::vector<std::string> UnfoldedLines(std::string_view text) {
    std::vector<std::string> lines;
    std::string current;
    bool haveLine = false;
    std::size_t i = 0;
    while (i <= text.size()) {
        const std::size_t end = std::min(text.find('\n', i), text.size());
        std::string_view line = text.substr(i, end - i);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (haveLine && SoftLineBreak(current)) {
            // A quoted-printable value of the older cards goes on after a closing "=".
            current.pop_back();
            current.append(line);
        } else if (!line.empty() && (line.front() == ' ' || line.front() == '\t') && haveLine) {
            current.append(line.substr(1));
        } else {
            if (haveLine && !current.empty()) lines.push_back(current);
            current.assign(line);
            haveLine = true;
        }
        i = end + 1;
    }
    if (haveLine && !current.empty()) lines.push_back(current);
    return lines;
}

// The position of the first `wanted` outside double quotes, or npos.
std::size_t FindUnquoted(std::string_view text, char wanted, std::size_t from = 0) {
    bool quoted = false;
    for (std::size_t i = from; i < text.size(); ++i) {
        if (text[i] == '"') quoted = !quoted;
        if (!quoted && text[i] == wanted) return i;
    }
    return std::string_view::npos;
}

std::string Unquoted(std::string_view text) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return std::string(text.substr(1, text.size() - 2));
    return std::string(text);
}

TVCardParameter ReadParameter(std::string_view text) {
    TVCardParameter parameter;
    const std::size_t equals = FindUnquoted(text, '=');
    if (equals == std::string_view::npos) {
        // A bare 2.1 parameter ("HOME") is a type.
        parameter.Name = "TYPE";
        parameter.Values.push_back(std::string(text));
        return parameter;
    }
    parameter.Name = Upper(text.substr(0, equals));
    std::string_view values = text.substr(equals + 1);
    while (true) {
        const std::size_t comma = FindUnquoted(values, ',');
        parameter.Values.push_back(Unquoted(values.substr(0, comma)));
        if (comma == std::string_view::npos) break;
        values.remove_prefix(comma + 1);
    }
    return parameter;
}

// Reads "group.NAME;PARAM=VALUE:value"; a line without a colon gives an empty name.
TVCardProperty ReadProperty(std::string_view line) {
    TVCardProperty property;
    const std::size_t colon = FindUnquoted(line, ':');
    if (colon == std::string_view::npos) return property;
    property.Value = std::string(line.substr(colon + 1));
    std::string_view head = line.substr(0, colon);
    std::size_t semicolon = FindUnquoted(head, ';');
    std::string_view name = head.substr(0, semicolon);
    if (const std::size_t dot = name.find('.'); dot != std::string_view::npos) {
        property.Group = std::string(name.substr(0, dot));
        name.remove_prefix(dot + 1);
    }
    property.Name = Upper(name);
    while (semicolon != std::string_view::npos) {
        head.remove_prefix(semicolon + 1);
        semicolon = FindUnquoted(head, ';');
        const std::string_view parameter = head.substr(0, semicolon);
        if (!parameter.empty()) property.Parameters.push_back(ReadParameter(parameter));
    }
    return property;
}

// Undoes the escapes of one text; `separator` (0 for none) ends it where it stands unescaped,
// and `at` is moved past the separator.
std::string Unescape(std::string_view raw, std::size_t& at, char separator) {
    std::string text;
    for (; at < raw.size(); ++at) {
        const char c = raw[at];
        if (c == separator) {
            ++at;
            return text;
        }
        if (c != '\\' || at + 1 == raw.size()) {
            text += c;
            continue;
        }
        const char next = raw[++at];
        text += next == 'n' || next == 'N' ? '\n' : next;
    }
    at = raw.size() + 1;  // nothing follows: no further component
    return text;
}

// Whether the byte begins a UTF-8 character (is no continuation byte).
bool BeginsCharacter(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

// Whether the text begins as UTF-16 does: a byte-order mark, or the zero bytes between the
// letters of "BEGIN".
bool LooksLikeUtf16(std::string_view text) {
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) return true;
    if (text.size() < 4) return false;
    const auto zero = [&text](std::size_t i) { return text[i] == '\0'; };
    return (!zero(0) && zero(1) && !zero(2) && zero(3)) ||
           (zero(0) && !zero(1) && zero(2) && !zero(3));
}

// Whether the text holds bytes no text file has: NUL, or control characters other than the
// line ends, tab and form feed.
bool LooksBinary(std::string_view text) {
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != 0x1B) return true;
    }
    return false;
}

// Refuses, saying why, a text that is not vCards before anything of it is read.
void RequireCardText(std::string_view text) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
        throw EVCardError("the file is empty");
    if (LooksLikeUtf16(text))
        throw EVCardError("it is UTF-16 text; saved as UTF-8 it can be imported");
    if (text.find("\r\r\n") != std::string_view::npos)
        throw EVCardError(
            "its lines end in CR CR LF, as when line ends are converted twice; with CR LF or LF "
            "line ends it can be imported");
}

// Why a text that holds no card is none.
std::string WhyNoCard(std::string_view text) {
    if (LooksBinary(text)) return "it holds binary data, not text";
    if (Upper(text).find("BEGIN:VCALENDAR") != std::string::npos)
        return "it is a calendar (iCalendar) file, not an address book";
    return "it holds no card (no BEGIN:VCARD line)";
}

}  // namespace

bool TVCardProperty::HasType(std::string_view type) const {
    for (const TVCardParameter& parameter : Parameters) {
        if (parameter.Name != "TYPE") continue;
        for (const std::string& value : parameter.Values) {
            // 3.0 writes TYPE=HOME,VOICE; some writers put the list in one quoted value.
            std::string_view rest = value;
            while (!rest.empty()) {
                const std::size_t comma = rest.find(',');
                if (SameLetters(rest.substr(0, comma), type)) return true;
                if (comma == std::string_view::npos) break;
                rest.remove_prefix(comma + 1);
            }
        }
    }
    return false;
}

bool TVCardProperty::HasParameter(std::string_view name, std::string_view value) const {
    for (const TVCardParameter& parameter : Parameters)
        if (parameter.Name == name)
            for (const std::string& v : parameter.Values)
                if (SameLetters(v, value)) return true;
    return false;
}

const TVCardProperty* TVCard::Find(std::string_view name) const {
    for (const TVCardProperty& property : Properties)
        if (property.Name == name) return &property;
    return nullptr;
}

std::vector<TVCard> ReadVCards(std::string_view text) {
    RequireCardText(text);
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a UTF-8 byte-order mark
    std::vector<TVCard> cards;
    bool inCard = false;
    std::size_t lineNumber = 0;
    std::size_t cardStart = 0;
    for (const std::string& line : UnfoldedLines(text)) {
        ++lineNumber;
        TVCardProperty property = ReadProperty(line);
        const bool isBegin = property.Name == "BEGIN" && SameLetters(property.Value, "VCARD");
        const bool isEnd = property.Name == "END" && SameLetters(property.Value, "VCARD");
        if (!inCard) {
            if (isBegin) {
                inCard = true;
                cardStart = lineNumber;
                cards.emplace_back();
            }
            continue;
        }
        if (isBegin)
            throw EVCardError("the card begun on line " + std::to_string(cardStart) +
                              " is not ended before another begins");
        if (isEnd) {
            inCard = false;
            continue;
        }
        if (property.Name.empty()) continue;
        if (property.HasParameter("ENCODING", "QUOTED-PRINTABLE") ||
            property.HasType("QUOTED-PRINTABLE"))
            property.Value = platform::Utf8OfStored(QuotedPrintable(property.Value));
        if (property.Name == "VERSION") {
            cards.back().Version = property.Value;
            continue;
        }
        cards.back().Properties.push_back(std::move(property));
    }
    if (inCard)
        throw EVCardError("the card begun on line " + std::to_string(cardStart) +
                          " is never ended (no END:VCARD)");
    if (cards.empty()) throw EVCardError(WhyNoCard(text));
    return cards;
}

std::string TextValue(std::string_view raw) {
    std::size_t at = 0;
    return Unescape(raw, at, 0);
}

std::vector<std::string> StructuredValue(std::string_view raw) {
    std::vector<std::string> components;
    std::size_t at = 0;
    while (at <= raw.size()) components.push_back(Unescape(raw, at, ';'));
    return components;
}

std::string EscapeText(std::string_view text) {
    std::string escaped;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
            case '\\':
            case ',':
            case ';':
                escaped += '\\';
                escaped += c;
                break;
            case '\r':
                // A CRLF inside a text is one line break.
                if (i + 1 < text.size() && text[i + 1] == '\n') break;
                escaped += "\\n";
                break;
            case '\n':
                escaped += "\\n";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

std::string ContentLine(std::string_view nameAndParameters, std::string_view escapedValue) {
    const std::string whole = std::string(nameAndParameters) + ':' + std::string(escapedValue);
    std::string folded;
    std::size_t lineBytes = 0;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (BeginsCharacter(whole[i])) {
            // A character goes whole onto the next line when its bytes would run past the
            // limit; a continuation line's leading blank counts towards its 75 bytes.
            std::size_t length = 1;
            while (i + length < whole.size() && !BeginsCharacter(whole[i + length])) ++length;
            if (lineBytes + length > kFoldBytes) {
                folded += "\r\n ";
                lineBytes = 1;
            }
        }
        folded += whole[i];
        ++lineBytes;
    }
    folded += "\r\n";
    return folded;
}

}  // namespace model
