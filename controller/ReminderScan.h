// TReminderScan: the start-up scan. It walks every stored reminder once, brings up those whose
// reminder day is today or was missed (the event type's sound, the reminder's program or the
// pop-up), queues today's alarms, moves the reminders on through the reminder service, and
// records what it brought up in today.txt and in the list of reminders. Each reminder comes up at
// most once per scan; a key gone meanwhile is skipped; a record that cannot be read is told once,
// by its key, and the scan goes on. Runs at the calendar's creation during start-up and again for
// a new day while the program runs. One object per run, owned by the controller.
#pragma once

#include <QObject>
#include <set>
#include <string>
#include <vector>

#include "controller/Forms.h"
#include "model/Reminder.h"

struct TMoveResult;

namespace controller {

// The two lines a reminder brought up gives in today.txt (the description may add lines).
std::vector<std::string> TodayFileEntry(const model::TDatabaseData& record,
                                        const std::string& theDateFormat, model::TDateTime today);
// The three lines of its entry in the list of reminders.
std::vector<std::string> ListEntry(const model::TDatabaseData& record,
                                   const std::string& theDateFormat, model::TDateTime today);

// The calendar's creation calls this once: the scan of the start (its object and the day watch
// that runs it again for each new day stay with the controller), then the alarms the last run
// kept are queued again.
void StartReminderScan(TForms& forms);

class TReminderScan : public QObject {
    Q_OBJECT
  public:
    explicit TReminderScan(TForms& forms, QObject* parent = nullptr);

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

  private:
    void FillPopup(const model::TDatabaseData& record, const std::string& key);
    void AddEntry(const model::TDatabaseData& record);
    void TellMove(const TMoveResult& result);

    TForms& forms_;
    model::TDateTime today_ = 0;
    model::TDateTime now_ = 0;
    bool writeToday_ = false;
    std::vector<std::string> todayLines_;
    std::set<std::string> toldUnreadable_;  // keys told once in this run
};

}  // namespace controller
