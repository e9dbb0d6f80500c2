#include "model/AddressCards.h"

#include <array>
#include <cstring>
#include <set>

#include "model/TextBlock.h"
#include "platform/ReplaceFile.h"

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

// "Given Family" from N's components (family; given; additional; prefix; suffix).
std::string NameFromN(const std::vector<std::string>& n) {
    std::string name;
    for (std::size_t i : {std::size_t{1}, std::size_t{2}, std::size_t{0}, std::size_t{4}}) {
        if (i >= n.size() || n[i].empty()) continue;
        if (!name.empty()) name += ' ';
        name += n[i];
    }
    return name;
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

// The place a property belongs to: 1 for WORK, 0 for HOME and for none given.
std::size_t PlaceOf(const TVCardProperty& property) {
    return property.HasType("WORK") ? 1 : 0;
}

// Puts the value into the field of the place, or into the other place's when the first is
// taken; false when both are.
bool PutInPlace(TAddressTexts& texts, std::size_t place, std::size_t PlaceFields::*field,
                const std::string& value) {
    for (std::size_t p : {place, 1 - place}) {
        std::string& target = texts[kPlaces[p].*field];
        if (target.empty()) {
            target = value;
            return true;
        }
    }
    return false;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

}  // namespace

std::string WriteAddressCards(const std::vector<TAddressTexts>& entries, std::string_view version) {
    const bool four = version == "4.0";
    // 4.0 writes its types in lower case; 3.0 readers expect them in upper case.
    const auto type = [four](std::string_view t) { return four ? Lower(t) : std::string(t); };
    std::string file;
    for (const TAddressTexts& stored : entries) {
        TAddressTexts t;
        for (std::size_t i = 0; i < kAddressTextCount; ++i) t[i] = Utf8OfText(stored[i]);
        file += "BEGIN:VCARD\r\n";
        file += ContentLine("VERSION", version);
        file += ContentLine("FN", EscapeText(t[atName]));
        // The name is one text here; N takes it whole as the family name, the title as prefix.
        file += ContentLine("N", EscapeText(t[atName]) + ";;;" + EscapeText(t[atTitle]) + ";");
        for (const PlaceFields& place : kPlaces) {
            const std::string lines = JoinedLines(t, place.firstLine);
            const std::string kind = "TYPE=" + type(place.type);
            if (!lines.empty()) {
                file += ContentLine("ADR;" + kind, ";;" + EscapeText(lines) + ";;;;");
                if (!four) file += ContentLine("LABEL;" + kind, EscapeText(lines));
            }
            const std::pair<std::size_t, std::string> tels[] = {
                {place.telephone, kind + "," + type("VOICE")},
                {place.fax, kind + "," + type("FAX")}};
            for (const auto& [field, parameters] : tels)
                if (!t[field].empty())
                    file += ContentLine("TEL;" + parameters, EscapeText(t[field]));
            if (!t[place.email].empty())
                file += ContentLine("EMAIL;" + kind + (four ? "" : ",INTERNET"),
                                    EscapeText(t[place.email]));
            if (!t[place.webPage].empty())
                file += ContentLine("URL;" + kind, EscapeText(t[place.webPage]));
        }
        if (!t[atNotes].empty()) file += ContentLine("NOTE", EscapeText(t[atNotes]));
        file += "END:VCARD\r\n";
    }
    return file;
}

void SaveAddressCards(const std::string& path, const std::vector<TAddressTexts>& entries,
                      std::string_view version) {
    platform::ReplaceFileWith(path, WriteAddressCards(entries, version));
}

TCardReading ReadAddressCards(std::string_view text) {
    TCardReading reading;
    std::size_t number = 0;
    for (const TVCard& card : ReadVCards(text)) {
        ++number;
        TAddressTexts t;
        const TVCardProperty* fn = card.Find("FN");
        const TVCardProperty* n = card.Find("N");
        const std::vector<std::string> nParts =
            n ? StructuredValue(n->Value) : std::vector<std::string>{};
        t[atName] = fn ? TextValue(fn->Value) : NameFromN(nParts);
        if (t[atName].empty()) {
            reading.Skipped.push_back("card " + std::to_string(number) + ": no name (FN or N)");
            continue;
        }
        if (nParts.size() > 3) t[atTitle] = nParts[3];
        std::set<std::string> notKept;
        std::array<bool, 2> addressTaken{};
        for (const TVCardProperty& p : card.Properties) {
            const std::size_t place = PlaceOf(p);
            bool kept = true;
            if (p.Name == "FN" || p.Name == "N" || p.Name == "PRODID" || p.Name == "UID" ||
                p.Name == "REV" || p.Name == "KIND") {
                // The name is read above; the others are the writer's bookkeeping.
            } else if (p.Name == "ADR") {
                std::size_t at = place;
                if (addressTaken[at]) at = 1 - at;
                kept = !addressTaken[at];
                if (kept) {
                    addressTaken[at] = true;
                    SplitLines(LinesFromAdr(StructuredValue(p.Value)), t, kPlaces[at].firstLine);
                }
            } else if (p.Name == "LABEL") {
                // The same lines as the ADR that goes with it; taken only where there is none.
                if (!addressTaken[place]) {
                    addressTaken[place] = true;
                    SplitLines(TextValue(p.Value), t, kPlaces[place].firstLine);
                }
            } else if (p.Name == "TEL") {
                kept = PutInPlace(t, place,
                                  p.HasType("FAX") ? &PlaceFields::fax : &PlaceFields::telephone,
                                  TextValue(p.Value));
            } else if (p.Name == "EMAIL") {
                kept = PutInPlace(t, place, &PlaceFields::email, TextValue(p.Value));
            } else if (p.Name == "URL") {
                kept = PutInPlace(t, place, &PlaceFields::webPage, TextValue(p.Value));
            } else if (p.Name == "NOTE") {
                const std::string note = TextValue(p.Value);
                t[atNotes] += (t[atNotes].empty() ? "" : "\n") + note;
            } else {
                kept = false;
            }
            if (!kept) notKept.insert(p.Name);
        }
        for (const std::string& name : notKept)
            reading.Skipped.push_back(t[atName] + ": " + name + " not kept");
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
