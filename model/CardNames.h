// An address-book name, one text here, as the parts of a vCard's structured name (N: family;
// given; additional; prefix; suffix) and back, so that contact programs show the person's name
// as it is written rather than all of it as a family name. Owned by the reminder model; no Qt.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace model {

struct TNameParts {
    std::string Family, Given, Additional, Suffix;
};

// "Ada Lovelace" gives given Ada, family Lovelace; "Ada King Lovelace" the middle word as an
// additional name; "Lovelace, Ada" the part before the comma as the family name; a name of one
// word is a given name; a last word such as "Jr." or "III" after two others is the suffix.
TNameParts SplitName(std::string_view name);

// "Given Additional Family Suffix" from N's components (family; given; additional; prefix;
// suffix), the empty ones left out.
std::string NameFromN(const std::vector<std::string>& n);

}  // namespace model
