// The chosen date format in the settings: the value "TheDateFormat" under the program's key,
// read without creating anything (pellmark-qdb reads it so), and chosen and stored at start-up
// when the settings hold none of the offered formats. The choice itself is the reminder
// model's (model/DateFormatChoice.h).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace settings {

class TRegFile;

// The program's settings key under the current user's hive, and the format's value in it.
inline constexpr const char* kProgramSettingsKey = "Software\\Pellmark";
inline constexpr const char* kDateFormatValue = "TheDateFormat";

// The stored text; nothing when the key or the value is missing or the value is no text. Creates
// no key and writes nothing. The TRegFile's Key must be the program's settings key.
std::optional<std::string> StoredDateFormat(TRegFile& registry);

// TheDateFormat at start-up: the offered format the settings hold (letters in either case), or
// else (a first start, a missing, empty or unknown stored value) the first-start choice for the
// reminder store's keys, which is stored under "TheDateFormat". A stored format whose letters
// differ only in case is stored again as offered, so the options show it.
std::string LoadDateFormat(TRegFile& registry, const std::vector<std::string>& keys);

}  // namespace settings
