// How the reminder store merges (store/StoreMerge.h): a reminder is known by its date text,
// letter case aside, so that a move to a new event date or a new date style is a change of one
// reminder and not a delete and an add. Where both sides only moved it on (event date, next
// reminder date, the cancelled flag; every other text alike) the one further on is kept; the
// other program's version of a conflict is kept under its date text and " (2)" (or the next free
// number), cut to the record's 20 characters, its description beginning with a line "Changed
// elsewhere". Dates are read in the date format installed for reading (model/DateText.h).
// Owned by the reminder model.
#pragma once

#include <string>
#include <string_view>

#include "store/StoreMerge.h"

namespace model {

// The first line of the description of a reminder kept apart.
inline constexpr const char* kChangedElsewhere = "Changed elsewhere";

class TReminderMergeRules : public store::TMergeRules {
  public:
    std::string Identity(const store::TStoreItem& item) const override;
    std::optional<store::TMergeSide> Settle(const store::TStoreItem& theirs,
                                            const store::TStoreItem& ours) const override;
    store::TStoreItem Apart(const store::TStoreItem& theirs, int number) const override;
    std::string Distinct(const store::TStoreItem& item) const override;
};

// The date text a stored reminder is known by: its block's, or for an item that holds no
// whole block, what its key holds after the first blank (the whole key without one).
std::string StoredDateText(std::string_view key, std::string_view block);

const TReminderMergeRules& ReminderMergeRules();

// The three versions of reminder.qdb merged by the rules above.
store::TMergeResult MergeReminders(const store::TStoreItems& base, const store::TStoreItems& theirs,
                                   const store::TStoreItems& ours);

}  // namespace model
