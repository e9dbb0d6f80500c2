#include "model/ReminderService.h"

#include <cctype>
#include <utility>

#include "model/DateTime.h"
#include "model/TextBlock.h"
#include "platform/Collation.h"
#include "store/QDB.h"

namespace {

bool PrintableAscii(std::string_view text) {
    for (const unsigned char c : text)
        if (c < 0x20 || c > 0x7E) return false;
    return true;
}

// Equal as keys compare: without regard to case in the user's locale. Printable ASCII texts,
// which most date texts are, are compared without the collator: for them the locale's order
// differs only in letter case.
bool SameText(std::string_view a, std::string_view b, bool bIsPrintableAscii) {
    if (bIsPrintableAscii && PrintableAscii(a)) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(a[i])) !=
                std::tolower(static_cast<unsigned char>(b[i])))
                return false;
        return true;
    }
    return platform::collation().Compare(a, b) == 0;
}

// The current item's bytes.
std::string CurrentBlock(store::TQDB& store) {
    std::string block(static_cast<std::size_t>(store.ItemSize()), '\0');
    if (!block.empty()) store.GetItem(block.data());
    return block;
}

}  // namespace

TReminderService::TReminderService(store::TQDB& store, const std::string& theDateFormat)
    : store_(store), theDateFormat_(theDateFormat) {}

void TReminderService::Listen(std::function<void(const TReminderChange&)> listener) {
    listeners_.push_back(std::move(listener));
}

void TReminderService::Tell(const TReminderChange& change) {
    if (OnChange) OnChange(change);
    for (const auto& listener : listeners_) listener(change);
}

model::TAcceptDecision TReminderService::Accept(const model::TReminderFields& fields,
                                                const std::string& selectedKey, bool addingMode) {
    const bool unique = !addingMode || IsDateTextUnique(fields.DateText);
    model::TAcceptDecision decision =
        model::DecideAccept(fields, selectedKey, addingMode, unique, model::Now(), theDateFormat_);
    if (decision.What != model::TAcceptDecision::Store) return decision;

    bool keysChanged = Store(decision.Key, decision.Block, decision.Replace);
    std::vector<std::string> keys{decision.Key};
    if (!decision.DeleteKey.empty() && store_.FindKey(decision.DeleteKey)) {
        store_.DeleteItem();
        keysChanged = true;
        keys.push_back(decision.DeleteKey);
    }
    FileSave();
    KeepLive(decision.Key);
    Changed(keysChanged, std::move(keys));
    return decision;
}

TMoveResult TReminderService::AdvanceReminder(const std::string& key, std::int32_t days) {
    const std::optional<model::TReminderFields> stored = Load(key);
    if (!stored) return {};
    return Carry(key, model::AdvanceReminder(key, *stored, days, model::Now(), theDateFormat_));
}

TMoveResult TReminderService::MissedReminder(const std::string& key) {
    const std::optional<model::TReminderFields> stored = Load(key);
    if (!stored) return {};
    return Carry(key, model::MissedReminder(key, *stored, model::Now(), theDateFormat_));
}

TMoveResult TReminderService::DisableReminder(const std::string& key) {
    const std::optional<model::TReminderFields> stored = Load(key);
    if (!stored) return {};
    return Carry(key, model::DisableReminder(key, *stored));
}

TMoveResult TReminderService::Carry(const std::string& key, const model::TReminderMove& move) {
    TMoveResult result;
    result.Key = move.Key;
    switch (move.What) {
        case model::TReminderMove::Remove:
            result.What = TMoveResult::Removed;
            staleKeys_.push_back(key);
            return result;
        case model::TReminderMove::Replace: {
            result.What = TMoveResult::Replaced;
            const bool added = Store(key, model::BuildReminderBlock(move.Fields), true);
            FileSave();
            Changed(added, {key}, TReminderChange::Move);
            return result;
        }
        case model::TReminderMove::MoveTo:
            break;
    }
    if (store_.FindKey(move.Key)) {
        // Typically the same reminder, moved there by a run that ended before the old item was
        // purged: it already is the reminder's next occurrence.
        bool same = false;
        try {
            same =
                model::SameReminder(move.Fields, model::ParseReminderFields(CurrentBlock(store_)));
        } catch (const platform::EConvertError&) {
        }
        if (same) {
            result.What = TMoveResult::Merged;
            staleKeys_.push_back(key);
        } else {
            result.What = TMoveResult::Skipped;
            result.Key = key;
            result.Message = "The reminder \"" + key + "\" was not moved on to \"" + move.Key +
                             "\": another reminder is stored under that key";
        }
        return result;
    }
    result.What = TMoveResult::Moved;
    Store(move.Key, model::BuildReminderBlock(move.Fields), false);
    staleKeys_.push_back(key);
    FileSave();
    Changed(true, {move.Key}, TReminderChange::Move);
    return result;
}

void TReminderService::PurgeStaleReminders() {
    std::vector<std::string> deleted;
    while (!staleKeys_.empty()) {
        const std::string key = staleKeys_.front();
        if (store_.FindKey(key)) {
            store_.DeleteItem();
            deleted.push_back(key);
        }
        staleKeys_.erase(staleKeys_.begin());
    }
    if (deleted.empty()) return;
    FileSave();
    Changed(true, std::move(deleted), TReminderChange::Move);
}

bool TReminderService::IsDateTextUnique(const std::string& dateText) {
    return !KeyOfDateText(dateText);
}

std::optional<std::string> TReminderService::KeyOfDateText(const std::string& dateText) {
    const bool asciiText = PrintableAscii(dateText);
    std::optional<std::string> found;
    ForEachDateText([&](std::string_view key, std::string_view text) {
        if (SameText(text, dateText, asciiText)) found = std::string(key);
        return !found;
    });
    return found;
}

void TReminderService::ForEachDateText(
    const std::function<bool(std::string_view key, std::string_view dateText)>& visit) {
    // A key longer than this may have been cut, and with it the date text it ends in.
    constexpr std::size_t kWholeKeyBytes = store::kMaxKeyBytes - 4;
    for (std::int32_t i = 0; i < store_.Count(); ++i) {
        const std::string_view key = store_.KeyAt(i);
        if (key.size() <= kWholeKeyBytes) {
            const std::size_t blank = key.find(' ');
            if (blank != std::string_view::npos && !visit(key, key.substr(blank + 1))) return;
            continue;
        }
        std::string block;
        try {
            store_.setItemIndex(i);
            block = CurrentBlock(store_);
        } catch (const store::EQDBError&) {
            // An item that cannot be read holds no date text to compare; it is reported where
            // reminders are read.
            continue;
        }
        const std::vector<std::string_view> texts =
            model::SplitTextBlock(block, model::kReminderTextCount);
        if (!visit(std::string(key), texts[3])) return;
    }
}

std::optional<model::TReminderFields> TReminderService::Load(const std::string& key) {
    if (key.empty() || !store_.FindKey(key)) return std::nullopt;
    return model::ParseReminderFields(CurrentBlock(store_));
}

bool TReminderService::Delete(const std::string& key) {
    if (key.empty() || !store_.FindKey(key)) return false;
    store_.DeleteItem();
    FileSave();
    // A reminder stored later under the same key is not the one left behind.
    KeepLive(key);
    Changed(true, {key});
    return true;
}

void TReminderService::FileSave() {
    if (holdSaves_) {
        saveHeld_ = true;
        return;
    }
    store_.SaveIndex();
    store_.Pack();
}

void TReminderService::InOneSave(const std::function<void()>& changes) {
    holdSaves_ = true;
    saveHeld_ = false;
    heldChange_ = {};
    try {
        changes();
    } catch (...) {
        holdSaves_ = false;
        // What was stored before the error is written and told, as each change on its own
        // would have been; the error still reaches the caller (a failing save instead, which
        // says more: then nothing is on disk).
        if (saveHeld_) {
            FileSave();
            Tell(std::exchange(heldChange_, {}));
        }
        throw;
    }
    holdSaves_ = false;
    if (!saveHeld_) return;
    FileSave();
    Tell(std::exchange(heldChange_, {}));
}

bool TReminderService::Store(const std::string& key, const std::string& block, bool replace) {
    const auto size = static_cast<std::int32_t>(block.size());
    if (replace && store_.FindKey(key)) {
        store_.ChangeItem(block.data(), size);
        return false;
    }
    // Gone meanwhile, or a new key: what the user accepted is stored either way.
    store_.AddItem(block.data(), size, key);
    return true;
}

void TReminderService::KeepLive(const std::string& key) {
    std::erase_if(staleKeys_, [&](const std::string& stale) {
        return SameText(stale, key, PrintableAscii(key));
    });
}

void TReminderService::Changed(bool keysChanged, std::vector<std::string> keys,
                               TReminderChange::Cause why) {
    if (holdSaves_) {
        heldChange_.KeysChanged = heldChange_.KeysChanged || keysChanged;
        heldChange_.Keys.insert(heldChange_.Keys.end(), keys.begin(), keys.end());
        return;
    }
    Tell(TReminderChange{why, keysChanged, std::move(keys)});
}
