// vCard files (versions 3.0 and 4.0, and the 2.1 of older phones as far as it shares their form)
// as the address book exchanges them with contact programs: reading a file into cards of
// properties and writing cards back, with the format's escaping of text values and its folding
// of long lines. No mapping onto address-book entries here (model/AddressCards.h does that).
// Owned by the reminder model; no Qt.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Exception.h"

namespace model {

// A file that is no vCard file at all (no BEGIN:VCARD, a card never ended); the message says
// where.
class EVCardError : public platform::Exception {
    using platform::Exception::Exception;
};

struct TVCardParameter {
    std::string Name;                 // upper case ("TYPE")
    std::vector<std::string> Values;  // as written, quotes removed
};

struct TVCardProperty {
    std::string Group;  // the "item1." before the name, without its dot; usually empty
    std::string Name;   // upper case ("TEL")
    std::vector<TVCardParameter> Parameters;
    std::string Value;  // raw: escapes are left for the reader of the value (TextValue, ...)

    // Whether a TYPE parameter (or a bare 2.1 parameter) names this type, letter case ignored.
    bool HasType(std::string_view type) const;
    // Whether the parameter (upper-case name) has the value, letter case ignored.
    bool HasParameter(std::string_view name, std::string_view value) const;
};

struct TVCard {
    std::string Version;  // "3.0", "4.0", "2.1"; empty when the card has no VERSION line
    std::vector<TVCardProperty> Properties;
    // The first property of that name, or nullptr.
    const TVCardProperty* Find(std::string_view name) const;
};

// Every card in the text. Folded lines are unfolded first (a line break followed by one blank or
// tab continues the line); CRLF and LF line ends are both read, blank lines skipped, a UTF-8
// byte-order mark ignored. Values of the older cards in quoted-printable (soft line breaks too)
// are decoded to UTF-8. Lines outside a card are ignored. Raises EVCardError, saying what the
// text is instead, for a text that holds no card (empty, binary, a calendar), for UTF-16 text,
// for lines that end in CR CR LF and for a card that is never ended. NUL characters inside a
// value are kept in it.
std::vector<TVCard> ReadVCards(std::string_view text);

// A text value with its escapes undone: \n and \N a line break, \\ \, \; the character itself.
std::string TextValue(std::string_view raw);
// A structured value (N, ADR) split at each unescaped ';', each component with its escapes
// undone.
std::vector<std::string> StructuredValue(std::string_view raw);

// A text with a text value's escapes applied (backslash, comma, semicolon, line break).
std::string EscapeText(std::string_view text);

// One content line, folded so that no line is longer than 75 bytes (not counting its CRLF) and
// no UTF-8 character is split across lines. `nameAndParameters` is what goes before the colon.
std::string ContentLine(std::string_view nameAndParameters, std::string_view escapedValue);

}  // namespace model
