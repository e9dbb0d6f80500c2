#include "model/ReminderMerge.h"

#include <tuple>

#include "model/BlockTexts.h"
#include "model/Reminder.h"
#include "model/ReminderBlock.h"
#include "platform/Exception.h"
#include "platform/TextEncoding.h"
#include "store/QDB.h"

namespace model {

namespace {

// The texts a move on changes: next reminder date, event date, cancelled.
constexpr std::size_t kNextReminderText = 0;
constexpr std::size_t kEventDateText = 2;
constexpr std::size_t kDateText = 3;
constexpr std::size_t kDescriptionText = 5;
constexpr std::size_t kCancelledText = 10;

bool MovedText(std::size_t i) {
    return i == kNextReminderText || i == kEventDateText || i == kCancelledText;
}

// Equal but for what a move on changes.
bool AlikeButMoved(const TBlockTexts& a, const TBlockTexts& b) {
    if (a.Rest != b.Rest) return false;
    for (std::size_t i = 0; i < kReminderTextCount; ++i)
        if (!MovedText(i) && a.Texts[i] != b.Texts[i]) return false;
    return true;
}

std::tuple<TDateTime, TDateTime, bool> HowFarOn(std::string_view block) {
    TDatabaseData record;
    ParseReminderBlock(block, record);
    return {record.EventDate, record.NextReminderDate, record.Cancelled};
}

}  // namespace

std::string StoredDateText(std::string_view key, std::string_view block) {
    if (const std::optional<TBlockTexts> split = SplitBlockTexts(block, kReminderTextCount))
        return split->Texts[kDateText];
    const std::size_t blank = key.find(' ');
    return std::string(blank == std::string_view::npos ? key : key.substr(blank + 1));
}

std::string TReminderMergeRules::Identity(const store::TStoreItem& item) const {
    return StoredDateText(item.Key, item.Bytes);
}

std::string TReminderMergeRules::Distinct(const store::TStoreItem& item) const {
    return platform::CutUtf8(Identity(item), kDateTextBytes);
}

std::optional<store::TMergeSide> TReminderMergeRules::Settle(const store::TStoreItem& theirs,
                                                             const store::TStoreItem& ours) const {
    const std::optional<TBlockTexts> t = SplitBlockTexts(theirs.Bytes, kReminderTextCount);
    const std::optional<TBlockTexts> o = SplitBlockTexts(ours.Bytes, kReminderTextCount);
    if (!t || !o || !AlikeButMoved(*t, *o)) return std::nullopt;
    try {
        return HowFarOn(theirs.Bytes) > HowFarOn(ours.Bytes) ? store::TMergeSide::Theirs
                                                             : store::TMergeSide::Ours;
    } catch (const platform::Exception&) {
        // A date that cannot be read tells nothing of how far on either is.
        return std::nullopt;
    }
}

store::TStoreItem TReminderMergeRules::Apart(const store::TStoreItem& theirs, int number) const {
    const std::string dateText = Identity(theirs);
    const std::string renamed = store::NumberedName(dateText, number, kDateTextBytes);
    std::optional<TBlockTexts> split = SplitBlockTexts(theirs.Bytes, kReminderTextCount);
    // The key keeps its event date: the date text it ends in is replaced.
    std::string prefix;
    if (theirs.Key.size() > dateText.size() && theirs.Key.ends_with(" " + dateText))
        prefix = theirs.Key.substr(0, theirs.Key.size() - dateText.size());
    else if (split)
        prefix = split->Texts[kEventDateText] + " ";
    else
        prefix = theirs.Key + " ";
    prefix = platform::CutUtf8(prefix, store::kMaxKeyBytes - renamed.size());
    store::TStoreItem copy{prefix + renamed, theirs.Bytes};
    if (split) {
        split->Texts[kDateText] = renamed;
        std::string& description = split->Texts[kDescriptionText];
        description = description.empty() ? std::string(kChangedElsewhere)
                                          : std::string(kChangedElsewhere) + "\r\n" + description;
        copy.Bytes = split->Join();
    }
    return copy;
}

const TReminderMergeRules& ReminderMergeRules() {
    static const TReminderMergeRules rules;
    return rules;
}

store::TMergeResult MergeReminders(const store::TStoreItems& base, const store::TStoreItems& theirs,
                                   const store::TStoreItems& ours) {
    return store::MergeStoreItems(base, theirs, ours, ReminderMergeRules());
}

}  // namespace model
