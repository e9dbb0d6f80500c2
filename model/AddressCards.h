// Address-book entries as vCards and back, and the rules by which read cards join a stored book.
// An entry's name is the card's FN, its title the honorific prefix of N; each five-line address
// is one ADR (the lines, empty ones kept, in its street component, so that a card written here
// reads back line for line) with its LABEL; telephone, fax, e-mail and web page are TEL, TEL with
// FAX, EMAIL and URL of type HOME or WORK; the notes are the NOTE. Reading, a value typed HOME
// goes to the home field and one typed WORK to the business field; values of neither type (a
// mobile number) then fill the fields left, in the order of the file. Owned by the reminder
// model.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/AddressBlock.h"
#include "model/VCard.h"
#include "store/QDB.h"

namespace model {

// One entry as a vCard of the given version ("3.0" or "4.0"), CRLF line ends: its UID made from
// the name (model/ExchangeUid.h), the same on every export, and its name also split into N's
// parts (model/CardNames.h).
std::string WriteAddressCard(const TAddressTexts& entry, std::string_view version = "3.0");

// The entries as one vCard file.
std::string WriteAddressCards(const std::vector<TAddressTexts>& entries,
                              std::string_view version = "3.0");

// Writes the entries as vCards to the file at path, whole or not at all, as every export is
// written (platform/ReplaceFile.h: a link or a file of another user's is not written through).
// Raises platform::FileError naming the file and the cause.
void SaveAddressCards(const std::string& path, const std::vector<TAddressTexts>& entries,
                      std::string_view version = "3.0");

struct TCardReading {
    std::vector<TAddressTexts> Entries;
    // One line for each card that gives no entry ("card 3: no name (FN or N)"), for each
    // property of a card that has no field here ("Ada Lovelace: BDAY not kept"), for each value
    // that found its fields taken ("Ada Lovelace: TEL 905-555-1234 not kept (no field left for
    // it)") and for each property whose NUL characters were taken out.
    std::vector<std::string> Skipped;
};

// The cards of a vCard file as entries. Raises EVCardError for a file that is no vCard file.
TCardReading ReadAddressCards(std::string_view text);

// What joining entries to a book did, by name.
struct TAddressImport {
    std::vector<std::string> Added;
    std::vector<std::string> Replaced;
    std::vector<std::string> Kept;     // a stored entry of that name (letter case ignored) stays
    std::vector<std::string> Refused;  // "name: reason" (too long to store, a name twice)
};

// Adds each entry under its name as the address book's accept does (the key cut to the store's
// length, the block built from the fields); an entry whose name is stored already replaces it
// only when `replace` is set. Nothing is saved: the caller saves the store once.
TAddressImport ImportAddresses(store::TQDB& addresses, const std::vector<TAddressTexts>& entries,
                               bool replace);

// Every stored entry in key order.
std::vector<TAddressTexts> StoredAddresses(store::TQDB& addresses);

}  // namespace model
