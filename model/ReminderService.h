// TReminderService: the one way stored reminders change. The reminder editor (TfrmDatabase) owns
// it and hands it its field values on accept; the start-up scan, the alarm check, the pop-up and
// the calendar call its moves while the editor is hidden or while the user types in it. Every
// operation works on the reminder store (the controller's QDB1) by key: it never goes through the
// editor's list, never sets or reads the store's Filter and never touches a window's fields. Each
// change ends in one save of the store (SaveIndex, then Pack), so the file on disk holds it.
// Errors of the store and of the date reader are raised as they come (EQDBError,
// platform::EConvertError); nothing is stored when one comes before the store is written.
// No Qt: the decisions are model/ReminderAccept.h and model/AdvanceReminder.h.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/AdvanceReminder.h"
#include "model/ReminderAccept.h"
#include "model/ReminderBlock.h"

namespace store {
class TQDB;
}

// What a change did to the store, for the windows that show stored reminders and for the
// schedule that brings reminders up.
struct TReminderChange {
    enum Cause {
        Edit,  // an accept, a copy, a delete or an import: what the user stored
        Move,  // a reminder moved on (or disabled) after it was brought up, a stale key purged
    };
    Cause Why = Edit;
    // Keys added or deleted: lists of keys are to be refilled.
    bool KeysChanged = false;
    // The keys whose items were added, replaced or deleted.
    std::vector<std::string> Keys;
};

// What a move after a reminder was brought up did.
struct TMoveResult {
    enum Kind {
        Gone,      // the store holds no item under the key: nothing done
        Replaced,  // stored again under the same key
        Moved,     // stored under Key; the old key waits in StaleKeys()
        Removed,   // over (a one-off after its day): the key waits in StaleKeys()
        Merged,    // the new key already held the same reminder: that one stays, the old key
                   // waits in StaleKeys()
        Skipped,   // the new key already held a different reminder: nothing changed, Message
                   // says so (report it once; the next start meets the reminder again)
    };
    Kind What = Gone;
    std::string Key;  // where the reminder lives now; the old key for Removed and Skipped
    std::string Message;
};

class TReminderService {
  public:
    // store: the reminder store, open or not; theDateFormat: the program's date format, read at
    // each call (it changes when the options are saved).
    TReminderService(store::TQDB& store, const std::string& theDateFormat);
    TReminderService(const TReminderService&) = delete;
    TReminderService& operator=(const TReminderService&) = delete;

    // Called after every change that reached the store, once it is saved.
    std::function<void(const TReminderChange&)> OnChange;
    // Adds a listener called after OnChange for every change.
    void Listen(std::function<void(const TReminderChange&)> listener);

    // The editor's accept of its field values. selectedKey: the key selected in the editor's list
    // ("" for none); addingMode: a new reminder is being entered. A refusal (What is not Store)
    // stores nothing and saves nothing: show Message and send the user to Focus. Stored: the
    // item under Key holds Fields (the window shows them: the rolled date, the computed next
    // reminder date, the fitted frequency); Rolled asks for model::kDateGoneByMessage. When the
    // roll of an edited reminder gives it a new key, the item under selectedKey is deleted in
    // the same save. Store errors (a key already held, "Duplicate keys are not allowed") are
    // raised; nothing is written then.
    model::TAcceptDecision Accept(const model::TReminderFields& fields,
                                  const std::string& selectedKey, bool addingMode);

    // After the reminder under key was brought up on its reminder day (the scan's due check, an
    // alarm): its next reminder date moves by `days` (its ReminderFrequencyDays), and on its
    // event day it moves to its next occurrence (a one-off goes). The window that asked has no
    // say in it: the list of keys to delete is this service's own.
    TMoveResult AdvanceReminder(const std::string& key, std::int32_t days);
    // After the reminder under key was brought up as missed (model::MissedReminder).
    TMoveResult MissedReminder(const std::string& key);
    // The pop-up's "Disable" for the reminder under key.
    TMoveResult DisableReminder(const std::string& key);

    // Keys that moves left behind, deleted by PurgeStaleReminders (the scan and the alarm check
    // run it). A key the user accepts or deletes in the meantime leaves the list: what the user
    // stored under it is never purged.
    const std::vector<std::string>& StaleKeys() const { return staleKeys_; }
    // Deletes every listed key the store still holds (keys already gone are skipped), in one
    // save, and empties the list.
    void PurgeStaleReminders();

    // True when no stored reminder has this date text, compared without regard to case as keys
    // are, whole (not cut to the record's 20 characters). Looks at the keys only; a record is read
    // only where its key was cut at the store's key length, and one that cannot be read is
    // skipped.
    bool IsDateTextUnique(const std::string& dateText);
    // The key of a stored reminder with this date text, compared as IsDateTextUnique compares;
    // nothing when none has it.
    std::optional<std::string> KeyOfDateText(const std::string& dateText);
    // visit(key, date text) for every stored reminder in key order, the date text read as
    // KeyOfDateText reads it, until visit returns false: an import looks its events' date texts
    // up in what one walk gave instead of walking the store for each.
    void ForEachDateText(
        const std::function<bool(std::string_view key, std::string_view dateText)>& visit);

    // The fields stored under key, or nothing when the store does not hold it. Raises
    // platform::EConvertError for a record whose numbers cannot be read.
    std::optional<model::TReminderFields> Load(const std::string& key);

    // Deletes the item under key and saves; false (and no save) when the store does not hold it.
    bool Delete(const std::string& key);

    // SaveIndex, then Pack: the store file on disk holds the store's current state.
    void FileSave();

    // Runs changes (accepts, deletes) with their saves held back, then saves once when any of
    // them changed the store, and reports them in one OnChange after that save: an import
    // writes the file once, not once per reminder. An error raised by changes propagates after
    // what they stored before it has been saved and reported.
    void InOneSave(const std::function<void()>& changes);

  private:
    TMoveResult Carry(const std::string& key, const model::TReminderMove& move);
    // Replaces the item under key (replace, when held) or adds it; true when it added.
    bool Store(const std::string& key, const std::string& block, bool replace);
    // The key holds what the user stored: it is no longer to be purged.
    void KeepLive(const std::string& key);
    void Changed(bool keysChanged, std::vector<std::string> keys,
                 TReminderChange::Cause why = TReminderChange::Edit);
    void Tell(const TReminderChange& change);

    store::TQDB& store_;
    const std::string& theDateFormat_;
    std::vector<std::function<void(const TReminderChange&)>> listeners_;
    std::vector<std::string> staleKeys_;
    // Inside InOneSave: the saves and the changes held back.
    bool holdSaves_ = false;
    bool saveHeld_ = false;
    TReminderChange heldChange_;
};
