// The stored address-book entry (address.qdb): its key is the name, its block 21 texts in the
// order of the address book's fields Edit1 to Edit20 and Memo1. Owned by the reminder model;
// the address book builds and reads entries through these functions.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace model {

inline constexpr std::size_t kAddressTextCount = 21;

// Position n - 1 holds text n: 0 the name (Edit1), 1-5 the home address lines, 6 home telephone,
// 7 home fax, 8 title, 9 home e-mail, 10 home web page, 11-15 the business address lines,
// 16 business telephone, 17 business fax, 18 business e-mail, 19 business web page, 20 notes.
using TAddressTexts = std::array<std::string, kAddressTextCount>;

enum AddressText : std::size_t {
    atName = 0,
    atHomeAddress1 = 1,
    atHomeTelephone = 6,
    atHomeFax = 7,
    atTitle = 8,
    atHomeEmail = 9,
    atHomeWebPage = 10,
    atBusinessAddress1 = 11,
    atBusinessTelephone = 16,
    atBusinessFax = 17,
    atBusinessEmail = 18,
    atBusinessWebPage = 19,
    atNotes = 20,
};

// The key of an entry: its name cut to the store's key length.
std::string AddressKey(const std::string& name);

// Raises EBlockTooLong (model/TextBlock.h) when the texts do not fit into one item.
std::string BuildAddressBlock(const TAddressTexts& texts);
// Bytes after the 21st text are ignored.
TAddressTexts ParseAddressBlock(std::string_view block);

// The five address lines that begin at `firstLine` (atHomeAddress1 or atBusinessAddress1) as
// they go onto the clipboard: the lines that are not empty, one per line, without a line break
// after the last.
std::string AddressLinesText(const TAddressTexts& texts, std::size_t firstLine);

}  // namespace model
