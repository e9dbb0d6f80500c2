#include "platform/RegistryFile.h"

#include "platform/TextEncoding.h"

#include <cctype>
#include <cstdio>

namespace platform {

namespace {

constexpr std::string_view kHeader = "Windows Registry Editor Version 5.00";
// Hex data lines are wrapped like the export tool does, so the file stays readable.
constexpr std::size_t kHexLineWidth = 77;

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

void AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (char c : text) {
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    out += '"';
}

// A text written as "..." must read back as the same bytes: valid UTF-8 ending in its one zero
// byte. Anything else (no terminator, a zero inside) is kept exactly as hex(1):.
bool IsPlainText(const RegValue& value) {
    const std::string& d = value.data;
    if (value.type != kRegSz || d.empty() || d.back() != '\0') return false;
    const std::string_view body(d.data(), d.size() - 1);
    return body.find('\0') == std::string_view::npos && IsValidUtf8(body);
}

void AppendHexData(std::string& out, std::string line, std::string_view bytes) {
    char digits[4];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned char>(bytes[i]));
        std::string piece = digits;
        if (i + 1 < bytes.size()) piece += ',';
        if (line.size() + piece.size() > kHexLineWidth) {
            out += line;
            out += "\\\n";
            line = "  ";
        }
        line += piece;
    }
    out += line;
}

void AppendValue(std::string& out, const RegNamedValue& named) {
    std::string head;
    if (named.name.empty()) {
        head = "@";
    } else {
        AppendQuoted(head, named.name);
    }
    head += '=';
    const RegValue& v = named.value;
    if (IsPlainText(v)) {
        out += head;
        AppendQuoted(out, std::string_view(v.data.data(), v.data.size() - 1));
    } else if (v.type == kRegDword && v.data.size() == 4) {
        std::uint32_t n = 0;
        for (int i = 3; i >= 0; --i) n = (n << 8) | static_cast<unsigned char>(v.data[i]);
        char digits[16];
        std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(n));
        out += head + "dword:" + digits;
    } else {
        if (v.type == kRegBinary) {
            head += "hex:";
        } else {
            char type[24];
            std::snprintf(type, sizeof type, "hex(%x):", static_cast<unsigned>(v.type));
            head += type;
        }
        AppendHexData(out, std::move(head), v.data);
    }
    out += '\n';
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads the file one value line or section at a time, counting lines for the error message.
class Parser {
  public:
    explicit Parser(std::string_view text) : text_(text) {}

    std::vector<RegFileKey> Run() {
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
        if (text_.find_first_not_of(" \t\r\n", pos_) == std::string_view::npos) return {};
        if (RestOfLine() != kHeader) Fail("the first line is not \"" + std::string(kHeader) + "\"");
        NextLine();
        std::vector<RegFileKey> keys;
        while (pos_ < text_.size()) {
            SkipBlanks();
            const char c = Peek();
            if (AtLineEnd() || c == ';') {
                RestOfLine();
            } else if (c == '[') {
                keys.push_back(RegFileKey{Section(), {}});
            } else if (c == '"' || c == '@') {
                if (keys.empty()) Fail("a value before the first [key] line");
                keys.back().values.push_back(Value());
            } else {
                Fail("a line that is neither a [key] nor a \"name\"=value");
            }
            NextLine();
        }
        return keys;
    }

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;

    [[noreturn]] void Fail(const std::string& what) const {
        throw RegistryFileSyntaxError(line_, what);
    }

    char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
    bool AtLineEnd() const {
        return pos_ >= text_.size() || text_[pos_] == '\n' ||
               (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n');
    }
    void SkipBlanks() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
    }
    // What is left of the line without its line end and trailing blanks; the position stays at
    // the line end.
    std::string_view RestOfLine() {
        const std::size_t start = pos_;
        while (!AtLineEnd()) ++pos_;
        std::string_view rest = text_.substr(start, pos_ - start);
        while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.remove_suffix(1);
        return rest;
    }
    void ExpectLineEnd() {
        SkipBlanks();
        if (!AtLineEnd()) Fail("unexpected text after the value");
    }
    void NextLine() {
        if (pos_ >= text_.size()) return;
        if (text_[pos_] == '\r') ++pos_;
        ++pos_;
        ++line_;
    }

    std::string Section() {
        std::string_view rest = RestOfLine();
        if (rest.size() < 2 || rest.back() != ']') Fail("a [key] line without its closing ]");
        const std::string path(rest.substr(1, rest.size() - 2));
        const auto names = SplitKeyPath(path);
        if (!names) Fail("a key path with an empty key name");
        if (!HiveIndex(names->front())) Fail("a key outside the known hives: " + names->front());
        return path;
    }

    RegNamedValue Value() {
        RegNamedValue named;
        if (Peek() == '@') {
            ++pos_;
        } else {
            named.name = Quoted();
        }
        SkipBlanks();
        if (Peek() != '=') Fail("a value name without =");
        ++pos_;
        SkipBlanks();
        named.value = Data();
        ExpectLineEnd();
        return named;
    }

    // A quoted text may run over line ends; only \\ and \" are escapes.
    std::string Quoted() {
        const int startLine = line_;
        ++pos_;
        std::string text;
        while (true) {
            if (pos_ >= text_.size()) {
                line_ = startLine;
                Fail("a quoted text without its closing quote");
            }
            const char c = text_[pos_++];
            if (c == '"') return text;
            if (c == '\n') ++line_;
            if (c == '\\') {
                const char escaped = Peek();
                if (escaped != '\\' && escaped != '"') Fail("an unknown escape in a quoted text");
                ++pos_;
                text += escaped;
            } else {
                text += c;
            }
        }
    }

    bool Consume(std::string_view word) {
        if (!EqualsIgnoringAsciiCase(text_.substr(pos_, word.size()), word)) return false;
        pos_ += word.size();
        return true;
    }

    RegValue Data() {
        if (Peek() == '"') {
            std::string text = Quoted();
            text += '\0';
            return RegValue{kRegSz, std::move(text)};
        }
        if (Consume("dword:")) return Dword();
        if (Consume("hex:")) return RegValue{kRegBinary, HexBytes()};
        if (Consume("hex(")) {
            const std::uint32_t type = HexNumber(8);
            if (!Consume("):")) Fail("a hex(type): without its closing ):");
            return RegValue{type, HexBytes()};
        }
        Fail("value data that is neither \"text\", dword: nor hex:");
    }

    std::uint32_t HexNumber(std::size_t maxDigits) {
        std::uint32_t n = 0;
        std::size_t digits = 0;
        while (digits < maxDigits && HexDigit(Peek()) >= 0) {
            n = (n << 4) | static_cast<std::uint32_t>(HexDigit(text_[pos_++]));
            ++digits;
        }
        if (digits == 0) Fail("a hexadecimal number was expected");
        return n;
    }

    RegValue Dword() {
        const std::uint32_t n = HexNumber(8);
        if (HexDigit(Peek()) >= 0) Fail("a dword of more than eight hexadecimal digits");
        std::string bytes(4, '\0');
        for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((n >> (8 * i)) & 0xFF);
        return RegValue{kRegDword, std::move(bytes)};
    }

    // Comma-separated bytes; a backslash at the end of a line continues them on the next.
    std::string HexBytes() {
        std::string bytes;
        while (true) {
            SkipBlanks();
            if (Peek() == '\\') {
                ++pos_;
                SkipBlanks();
                if (pos_ >= text_.size() || !AtLineEnd()) Fail("text after a line-continuing \\");
                NextLine();
                continue;
            }
            if (AtLineEnd()) return bytes;
            bytes += static_cast<char>(HexNumber(2));
            SkipBlanks();
            if (Peek() == ',') {
                ++pos_;
            } else if (!AtLineEnd() && Peek() != '\\') {
                Fail("hex bytes must be separated by commas");
            }
        }
    }
};

}  // namespace

std::optional<std::size_t> HiveIndex(std::string_view name) {
    for (std::size_t i = 0; i < kHiveNames.size(); ++i) {
        if (EqualsIgnoringAsciiCase(name, kHiveNames[i])) return i;
    }
    return std::nullopt;
}

std::optional<std::vector<std::string>> SplitKeyPath(std::string_view path) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = path.find('\\', start);
        const std::string_view name = path.substr(start, end - start);
        if (name.empty()) return std::nullopt;
        names.emplace_back(name);
        if (end == std::string_view::npos) return names;
        start = end + 1;
    }
}

std::string FormatRegistryFile(const std::vector<const RegFileKey*>& keys) {
    std::string out(kHeader);
    out += "\n\n";
    for (const RegFileKey* key : keys) {
        out += '[' + key->path + "]\n";
        for (const RegNamedValue& value : key->values) AppendValue(out, value);
        out += '\n';
    }
    return out;
}

std::vector<RegFileKey> ParseRegistryFile(std::string_view text) {
    return Parser(text).Run();
}

}  // namespace platform
