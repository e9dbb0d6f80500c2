// TReminderScan: the scan that brings reminders up. At start-up it walks every stored reminder
// once, brings up those whose reminder day is today or was missed (the event type's sound, the
// reminder's program or the pop-up), queues today's alarms, moves the reminders on through the
// reminder service, and records what it brought up in today.txt and in the list of reminders. It
// runs again for a new day, and for every change of the reminders while the program runs: the
// changed ones are decided as a start-up scan would decide them now. Each reminder comes up at
// most once a day (today.txt tells a later start of the day what came up); a key gone meanwhile
// is skipped; a record that cannot be read is told once, by its key, and the scan goes on. One
// object per run, owned by the controller; every pass runs through the controller's pop-up queue.
#pragma once

#include <QObject>
#include <set>
#include <string>
#include <vector>

#include "controller/TodayFile.h"
#include "model/PopupContent.h"
#include "model/Reminder.h"

class TController;
class TPopupShowing;
class TReminderService;
struct TMoveResult;
struct TReminderChange;

namespace controller {

// How a pass brings a reminder up.
enum class TBringUp {
    Scan,     // as at start-up: sound, program, pop-up
    Quiet,    // just stored by the user in the editor: listed, moved on and the icon animated,
              // its program run, without pop-up or sound
    Outside,  // came with a file another program changed: as Scan, but a program runs only once
              // the user agreed to it
};

// The two lines a reminder brought up gives in today.txt (the description may add lines).
std::vector<std::string> TodayFileEntry(const model::TDatabaseData& record,
                                        const std::string& theDateFormat, model::TDateTime today);
// The three lines of its entry in the list of reminders; the first names it by its date text.
std::vector<std::string> ListEntry(const model::TDatabaseData& record,
                                   const std::string& theDateFormat, model::TDateTime today);

class TReminderScan : public QObject {
    Q_OBJECT
  public:
    // Works on the controller's store, alarm table and state, and on the pop-up, the list of
    // today's reminders and the reminder service the controller was handed.
    explicit TReminderScan(TController& controller, QObject* parent = nullptr);

    // The program was started without command-line arguments: only then may "CloseOnNoReminder"
    // end it after a scan that found nothing.
    bool NoArguments;

    // The whole scan at the clock's now. Returns how many reminders it brought up (entries made).
    int ScanReminders();
    // True when the reminder was missed and has been brought up.
    bool CheckMissedReminder(const model::TDatabaseData& record, const std::string& key);
    // True when today is the reminder's next reminder date (it has then been handled).
    bool CheckDueReminder(const model::TDatabaseData& record, const std::string& key);
    // Deletes the keys the moves left behind.
    void PurgeStaleReminders();
    // A new day began while the program runs: as a new start would, yesterday's today.txt and
    // list are dropped and the scan runs for the new day.
    void NewDay();

    // The reminders under keys changed while the program runs: each is brought up, queued or left
    // as the scan decides now, brought up the way `how` says. The alarm a key had queued follows
    // it: moved to its new time, or taken away when the reminder is gone or has no alarm today
    // any more. Returns how many reminders it brought up.
    int Follow(const std::vector<std::string>& keys, TBringUp how);
    // The store was replaced or rewritten as a whole: every reminder is followed, as from outside.
    int FollowStore();

    // The reminder service changed the store: the user's changes are followed once the event
    // loop runs again (the editor's accept is over by then) and no pop-up is open.
    void ReminderChanged(const TReminderChange& change);
    // The controller's StoreChanged: the whole store is followed in the same way.
    void StoreChanged();

    // What came up today, by date text.
    TBroughtUpToday& BroughtUp() { return broughtUp_; }
    // Whether a program that came with a file changed elsewhere may run: the user is asked,
    // naming the reminder and the program, until they agree once for that reminder and program.
    bool MayRunProgram(const std::string& dateText, const std::string& program);

  private:
    int Pass(const std::vector<std::string>& keys, bool wholeStore, TBringUp how);
    // A reminder that already came up today and is found due again (moved back by another
    // program, say) is moved on as if it came up now, unseen.
    void MoveOnUnseen(const model::TDatabaseData& record, const std::string& key, bool missed);
    // The pop-up takes what to show for the record as brought up now.
    void HoldPopup(const model::TDatabaseData& record, const std::string& key,
                   model::TPopupOccasion::Kind what);
    TPopupShowing& Popup();
    TReminderService& Service();
    void AddEntry(const model::TDatabaseData& record);
    void TellMove(const TMoveResult& result);
    // The ways a pass brings a reminder up, as how_ says.
    void Sound(const std::string& eventType);
    void ShowPopup(const model::TDatabaseData& record);
    void RunProgram(const model::TDatabaseData& record);
    // Queues the reminder's alarm, or moves the row it has; true when it made a new row.
    bool QueueAlarm(const model::TDatabaseData& record, const std::string& key);
    void Flush();
    void PostFlush();
    // The first pass of a new day drops the day before's list and today.txt.
    void BeginDay();

    TController& controller_;
    model::TDateTime today_ = 0;
    model::TDateTime now_ = 0;
    TBringUp how_ = TBringUp::Scan;
    std::vector<std::string> todayLines_;
    std::set<std::string> toldUnreadable_;  // keys told once in this run
    TBroughtUpToday broughtUp_;
    std::set<std::string> agreedPrograms_;  // date text and program the user let run
    std::vector<std::string> changedKeys_;  // the user's changes, not followed yet
    bool storeChanged_ = false;             // a change of the whole store, not followed yet
    bool flushPosted_ = false;
};

}  // namespace controller
