// pellmark-qdb reads dates as the program would: by the date format chosen in the user's
// settings, read without creating or changing anything there (a key the tool created would make
// the program's next start no first start), or, where the settings hold no offered format, by
// the one a first start would choose for the store's keys. Owned by the tool.
#pragma once

#include <functional>
#include <string_view>

namespace store {
class StoreSnapshot;
class StoreWalk;
class TQDB;
}  // namespace store

namespace tools {

// Installs that reading for the rest of the run.
void ReadDatesAsTheProgram(const store::StoreSnapshot& snapshot);
void ReadDatesAsTheProgram(const store::StoreWalk& walk);
// The same for an open store, giving the format the program writes dates with
// (tools/StoreDateReading.cpp, linked by the programs that write).
const char* ReadDatesAsTheProgram(store::TQDB& store);

// Hands a store's keys to visit until it returns false.
using ForEachStoredKey = std::function<void(const std::function<bool(std::string_view)>& visit)>;
// The reading over any store's keys, giving the format the program writes dates with: the keys
// are read only for a first start's choice and only until no further key can change it.
const char* ReadDatesAsTheProgram(const ForEachStoredKey& forEachKey);

}  // namespace tools
