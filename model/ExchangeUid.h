// The UID an exported item carries in calendar and contact files: made from the text that names
// the item here (a reminder's date text, an address-book entry's name), so that every export
// gives the item the same UID and a program that read an earlier export updates the item
// instead of adding another. Owned by the reminder model; no Qt.
#pragma once

#include <string>
#include <string_view>

namespace model {

// The stored text as UTF-8 (platform/TextEncoding.h), every byte but letters, digits and "-._"
// written as %XX, then "@" kind ".pellmark": ExchangeUid("Ada Lovelace", "address") is
// "Ada%20Lovelace@address.pellmark".
std::string ExchangeUid(std::string_view stored, std::string_view kind);

}  // namespace model
