// The start-up offer of changes an earlier run could not write to a store and kept instead
// (store/KeptChanges.h). Each keep for a store of the data folder is named to the user with the
// store, what it adds, changes or deletes, and every program to run its reminders hold, and the
// user is asked whether to merge it now: Yes merges the three versions (the file as the earlier
// run last read or wrote it, the file as it is now and the kept one) by the store's own rules
// and writes the result, after which the keep is removed; No or Cancel keep it aside, to be
// offered again at the next start. Owned by the controller.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "store/StoreMerge.h"

namespace store {
class TQDB;
}

namespace controller {

// The rules a store merges by, chosen by its file's name (reminder.qdb, Events.qdb,
// address.qdb; any other by its keys alone).
const store::TMergeRules& MergeRulesFor(const std::string& storePath);

// Offers the keeps of dataFolder's stores one by one. openStore gives the open store of a path
// (nullptr when that store is not open: it is then opened for the merge and closed again);
// merged is told of an open store that a merge changed.
void OfferKeptChanges(const std::filesystem::path& dataFolder,
                      const std::function<store::TQDB*(const std::string& path)>& openStore,
                      const std::function<void(store::TQDB& store)>& merged);

}  // namespace controller
