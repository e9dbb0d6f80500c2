#include "model/AddressCards.h"

#include <array>
#include <cstring>
#include <set>

#include "model/CardNames.h"
#include "model/ExchangeUid.h"
#include "model/TextBlock.h"
#include "platform/ReplaceFile.h"
#include "platform/TextEncoding.h"

namespace model {

namespace {

constexpr std::size_t kAddressLines = 5;

// The fields a card's telephone, fax, e-mail and web page go into, by place.
struct PlaceFields {
    const char* type;  // "HOME" or "WORK"
    std::size_t firstLine, telephone, fax, email, webPage;
};
constexpr std::array<PlaceFields, 2> kPlaces{{
    {"HOME", atHomeAddress1, atHomeTelephone, atHomeFax, atHomeEmail, atHomeWebPage},
    {"WORK", atBusinessAddress1, atBusinessTelephone, atBusinessFax, atBusinessEmail,
     atBusinessWebPage},
}};

// The address lines as one text, empty lines kept but none after the last that holds text.
std::string JoinedLines(const TAddressTexts& texts, std::size_t firstLine) {
    std::size_t count = kAddressLines;
    while (count > 0 && texts[firstLine + count - 1].empty()) --count;
    std::string joined;
    for (std::size_t i = 0; i < count; ++i) {
        if (i) joined += '\n';
        joined += texts[firstLine + i];
    }
    return joined;
}

// Lines of a text into the five address fields; lines beyond the fifth join the fifth.
void SplitLines(const std::string& text, TAddressTexts& texts, std::size_t firstLine) {
    std::size_t line = 0;
    std::size_t from = 0;
    while (from <= text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        std::string part = text.substr(from, end - from);
        if (!part.empty() && part.back() == '\r') part.pop_back();
        std::string& field = texts[firstLine + std::min(line, kAddressLines - 1)];
        if (line >= kAddressLines && !part.empty()) field += (field.empty() ? "" : ", ") + part;
        if (line < kAddressLines) field = part;
        ++line;
        from = end + 1;
    }
}

// An ADR's lines: a street of several lines (as written here) gives them as they are; otherwise
// post box and extended address, street, "locality region code", country, the empty ones left
// out.
std::string LinesFromAdr(const std::vector<std::string>& adr) {
    const auto part = [&adr](std::size_t i) { return i < adr.size() ? adr[i] : std::string(); };
    std::vector<std::string> lines;
    for (std::size_t i : {std::size_t{0}, std::size_t{1}, std::size_t{2}})
        if (!part(i).empty()) lines.push_back(part(i));
    std::string town;
    for (std::size_t i : {std::size_t{3}, std::size_t{4}, std::size_t{5}}) {
        if (part(i).empty()) continue;
        if (!town.empty()) town += ' ';
        town += part(i);
    }
    if (!town.empty()) lines.push_back(town);
    if (!part(6).empty()) lines.push_back(part(6));
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) joined += (i ? "\n" : "") + lines[i];
    return joined;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// The places a property asks for, in the order it asks: HOME, WORK, both (a value typed
// "home,work") or none.
std::vector<std::size_t> PlacesOf(const TVCardProperty& property) {
    std::vector<std::size_t> places;
    if (property.HasType("HOME")) places.push_back(0);
    if (property.HasType("WORK")) places.push_back(1);
    return places;
}

// A telephone value as a number: a "tel:" URI gives its number (and its extension), a text
// value stays as it is.
std::string TelephoneNumber(const std::string& value) {
    if (value.size() < 4 || Lower(value.substr(0, 4)) != "tel:") return value;
    std::string_view rest = std::string_view(value).substr(4);
    std::size_t semicolon = rest.find(';');
    std::string number(rest.substr(0, semicolon));
    while (semicolon != std::string_view::npos) {
        rest.remove_prefix(semicolon + 1);
        semicolon = rest.find(';');
        const std::string_view parameter = rest.substr(0, semicolon);
        if (parameter.size() > 4 && Lower(parameter.substr(0, 4)) == "ext=")
            number += " ext. " + std::string(parameter.substr(4));
    }
    return number;
}

// A value that wants one of the two places' fields (telephone, fax, e-mail, web page) or their
// addresses.
struct PlacedValue {
    std::string property;                       // TEL, EMAIL, URL, ADR
    std::size_t PlaceFields::*field = nullptr;  // nullptr for an address
    std::vector<std::size_t> places;            // asked for; empty: whichever is left
    std::string value;                          // for an address, its lines
};

}  // namespace

std::string WriteAddressCard(const TAddressTexts& stored, std::string_view version) {
    const bool four = version == "4.0";
    // 4.0 writes its types in lower case; 3.0 readers expect them in upper case.
    const auto type = [four](std::string_view t) { return four ? Lower(t) : std::string(t); };
    TAddressTexts t;
    for (std::size_t i = 0; i < kAddressTextCount; ++i) t[i] = platform::Utf8OfStored(stored[i]);
    std::string card = "BEGIN:VCARD\r\n";
    card += ContentLine("VERSION", version);
    // The same on every export: a contact program that read an earlier one updates the card.
    // 4.0 takes a UID for a URI unless told it is text.
    card += ContentLine(four ? "UID;VALUE=text" : "UID",
                        EscapeText(ExchangeUid(stored[atName], "address")));
    card += ContentLine("FN", EscapeText(t[atName]));
    const TNameParts name = SplitName(t[atName]);
    card += ContentLine("N", EscapeText(name.Family) + ';' + EscapeText(name.Given) + ';' +
                                 EscapeText(name.Additional) + ';' + EscapeText(t[atTitle]) + ';' +
                                 EscapeText(name.Suffix));
    for (const PlaceFields& place : kPlaces) {
        const std::string lines = JoinedLines(t, place.firstLine);
        const std::string kind = "TYPE=" + type(place.type);
        if (!lines.empty()) {
            card += ContentLine("ADR;" + kind, ";;" + EscapeText(lines) + ";;;;");
            if (!four) card += ContentLine("LABEL;" + kind, EscapeText(lines));
        }
        const std::pair<std::size_t, std::string> tels[] = {
            {place.telephone, kind + "," + type("VOICE")}, {place.fax, kind + "," + type("FAX")}};
        for (const auto& [field, parameters] : tels)
            if (!t[field].empty()) card += ContentLine("TEL;" + parameters, EscapeText(t[field]));
        if (!t[place.email].empty())
            card += ContentLine("EMAIL;" + kind + (four ? "" : ",INTERNET"),
                                EscapeText(t[place.email]));
        if (!t[place.webPage].empty())
            card += ContentLine("URL;" + kind, EscapeText(t[place.webPage]));
    }
    if (!t[atNotes].empty()) card += ContentLine("NOTE", EscapeText(t[atNotes]));
    card += "END:VCARD\r\n";
    return card;
}

std::string WriteAddressCards(const std::vector<TAddressTexts>& entries, std::string_view version) {
    std::string file;
    for (const TAddressTexts& entry : entries) file += WriteAddressCard(entry, version);
    return file;
}

void SaveAddressCards(const std::string& path, const std::vector<TAddressTexts>& entries,
                      std::string_view version) {
    platform::ReplaceFile file(path);
    for (const TAddressTexts& entry : entries) file.Write(WriteAddressCard(entry, version));
    file.Commit();
}

namespace {

// What one card's properties make of an entry; the name and title are read before.
class CardReader {
  public:
    CardReader(TAddressTexts& texts, std::vector<std::string>& skipped)
        : t_(texts), skipped_(skipped) {}

    void Read(const TVCard& card) {
        std::vector<PlacedValue> values;
        std::vector<const TVCardProperty*> labels;
        for (const TVCardProperty& p : card.Properties) {
            if (p.Name == "FN" || p.Name == "N" || p.Name == "PRODID" || p.Name == "UID" ||
                p.Name == "REV" || p.Name == "KIND") {
                // The name is read before; the others are the writer's bookkeeping.
            } else if (p.Name == "ADR") {
                values.push_back({"ADR", nullptr, PlacesOf(p),
                                  LinesFromAdr(StructuredValue(Clean(p.Value, p.Name)))});
            } else if (p.Name == "LABEL") {
                labels.push_back(&p);
            } else if (p.Name == "TEL") {
                values.push_back({"TEL",
                                  p.HasType("FAX") ? &PlaceFields::fax : &PlaceFields::telephone,
                                  PlacesOf(p), TelephoneNumber(TextOf(p))});
            } else if (p.Name == "EMAIL") {
                values.push_back({"EMAIL", &PlaceFields::email, PlacesOf(p), TextOf(p)});
            } else if (p.Name == "URL") {
                values.push_back({"URL", &PlaceFields::webPage, PlacesOf(p), TextOf(p)});
            } else if (p.Name == "NOTE") {
                t_[atNotes] += (t_[atNotes].empty() ? "" : "\n") + TextOf(p);
            } else {
                notKept_.insert(p.Name);
            }
        }
        // A value typed HOME or WORK goes to its own place first; the others, and those whose
        // place was taken, then fill what is left, in the order of the file.
        std::vector<const PlacedValue*> left;
        for (const PlacedValue& value : values)
            if (value.places.empty() || !Put(value, value.places)) left.push_back(&value);
        for (const PlacedValue* value : left)
            if (!Put(*value, {0, 1}))
                skipped_.push_back(t_[atName] + ": " + value->property + " " +
                                   OneLine(value->value) + " not kept (no field left for it)");
        // A label is the same lines as the address of its place; taken only where there is none.
        for (const TVCardProperty* label : labels) {
            const std::vector<std::size_t> places = PlacesOf(*label);
            const std::size_t place = places.empty() ? 0 : places.front();
            if (!addressTaken_[place]) {
                addressTaken_[place] = true;
                SplitLines(TextOf(*label), t_, kPlaces[place].firstLine);
            }
        }
        for (const std::string& name : notKept_)
            skipped_.push_back(t_[atName] + ": " + name + " not kept");
        for (const std::string& name : withNul_)
            skipped_.push_back(t_[atName] + ": the NUL characters in " + name +
                               " were left out, the rest of it kept");
    }

    // The raw value with the NUL characters taken out, which a stored text cannot hold; that
    // they were is told.
    std::string Clean(const std::string& raw, const std::string& property) {
        if (raw.find('\0') == std::string::npos) return raw;
        std::string clean = raw;
        std::erase(clean, '\0');
        withNul_.insert(property);
        return clean;
    }

  private:
    std::string TextOf(const TVCardProperty& p) { return TextValue(Clean(p.Value, p.Name)); }

    static std::string OneLine(const std::string& text) {
        std::string line = text;
        for (char& c : line)
            if (c == '\n') c = ',';
        return line;
    }

    // Puts the value into the first free place of those given; false when all are taken.
    bool Put(const PlacedValue& value, const std::vector<std::size_t>& places) {
        for (const std::size_t place : places) {
            if (!value.field) {
                if (addressTaken_[place]) continue;
                addressTaken_[place] = true;
                SplitLines(value.value, t_, kPlaces[place].firstLine);
                return true;
            }
            std::string& target = t_[kPlaces[place].*value.field];
            if (target.empty()) {
                target = value.value;
                return true;
            }
        }
        return false;
    }

    TAddressTexts& t_;
    std::vector<std::string>& skipped_;
    std::set<std::string> notKept_;
    std::set<std::string> withNul_;  // properties whose values held NUL characters
    std::array<bool, 2> addressTaken_{};
};

}  // namespace

TCardReading ReadAddressCards(std::string_view text) {
    TCardReading reading;
    std::size_t number = 0;
    for (const TVCard& card : ReadVCards(text)) {
        ++number;
        TAddressTexts t;
        CardReader reader(t, reading.Skipped);
        const TVCardProperty* fn = card.Find("FN");
        const TVCardProperty* n = card.Find("N");
        const std::vector<std::string> nParts =
            n ? StructuredValue(reader.Clean(n->Value, "N")) : std::vector<std::string>{};
        t[atName] = fn ? TextValue(reader.Clean(fn->Value, "FN")) : NameFromN(nParts);
        if (t[atName].empty()) {
            reading.Skipped.push_back("card " + std::to_string(number) + ": no name (FN or N)");
            continue;
        }
        if (nParts.size() > 3) t[atTitle] = nParts[3];
        reader.Read(card);
        reading.Entries.push_back(std::move(t));
    }
    return reading;
}

TAddressImport ImportAddresses(store::TQDB& addresses, const std::vector<TAddressTexts>& entries,
                               bool replace) {
    TAddressImport result;
    std::vector<std::string> joined;  // keys added or replaced by this import
    for (const TAddressTexts& entry : entries) {
        const std::string key = AddressKey(entry[atName]);
        std::string block;
        try {
            block = BuildAddressBlock(entry);
        } catch (const EBlockTooLong& tooLong) {
            result.Refused.push_back(entry[atName] + ": " + tooLong.Message());
            continue;
        }
        const auto size = static_cast<std::int32_t>(block.size());
        if (!addresses.FindKey(key)) {
            addresses.AddItem(block.data(), size, key);
            result.Added.push_back(entry[atName]);
            joined.push_back(addresses.CurrentKey());
            continue;
        }
        const bool fromThisFile =
            std::find(joined.begin(), joined.end(), addresses.CurrentKey()) != joined.end();
        if (fromThisFile) {
            result.Refused.push_back(entry[atName] + ": the file has this name twice");
        } else if (replace) {
            addresses.ChangeItem(block.data(), size);
            result.Replaced.push_back(entry[atName]);
            joined.push_back(addresses.CurrentKey());
        } else {
            result.Kept.push_back(entry[atName]);
        }
    }
    return result;
}

std::vector<TAddressTexts> StoredAddresses(store::TQDB& addresses) {
    std::vector<std::string> keys;
    addresses.ListKeys(keys);
    std::vector<TAddressTexts> entries;
    entries.reserve(keys.size());
    for (const std::string& key : keys) {
        if (!addresses.FindKey(key)) continue;
        std::string block(static_cast<std::size_t>(addresses.ItemSize()), '\0');
        addresses.GetItem(block.data());
        entries.push_back(ParseAddressBlock(block));
    }
    return entries;
}

}  // namespace model
