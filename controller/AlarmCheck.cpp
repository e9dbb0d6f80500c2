#include "controller/AlarmCheck.h"

#include <QTimer>
#include <optional>
#include <string>

#include "controller/AlarmTable.h"
#include "controller/KeptAlarms.h"
#include "controller/PopupQueue.h"
#include "controller/ReminderScan.h"
#include "controller/fInvisible.h"
#include "editors/PopupShowing.h"
#include "model/ClockText.h"
#include "model/DateText.h"
#include "model/ReminderService.h"
#include "platform/FileTrust.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/StoredText.h"

namespace controller {
namespace {

std::size_t QueueWithState(TController& controller, const model::TDatabaseData& record,
                           const TAlarmState& state) {
    const int row = controller.State.DueCount;
    controller.QueueAlarm(record, row);
    controller.StringGrid1.State(static_cast<std::size_t>(row)) = state;
    if (state.Kept) KeepAlarms(controller.StringGrid1);
    return static_cast<std::size_t>(row);
}

model::TDatabaseData RecordOfRow(const TAlarmRow& row) {
    model::TDatabaseData record;
    record.AlarmTime = row[acTime];
    record.EventType = row[acEventType];
    record.Description = row[acDescription];
    record.RunProgram = row[acRunProgram];
    record.DateText = row[acDateText];
    record.ReminderFrequencyDays =
        static_cast<std::int32_t>(std::atoi(row[acFrequencyDays].c_str()));
    return record;
}

// The program of the stored reminder a kept alarm belongs to, found by its key or, when the
// reminder moved on since, by its date text; none for a hand-set alarm or one whose reminder is
// gone. What a kept alarm runs never comes from the alarms file, which names no program.
std::string StoredProgram(TReminderService& service, const TAlarmRow& row,
                          const TAlarmState& state) {
    if (state.Key.empty()) return {};
    try {
        std::optional<model::TReminderFields> stored = service.Load(state.Key);
        if (!stored && !row[acDateText].empty())
            if (const std::optional<std::string> key = service.KeyOfDateText(row[acDateText]))
                stored = service.Load(*key);
        return stored ? stored->RunProgram : std::string();
    } catch (const platform::EConvertError&) {
        return {};  // a reminder that cannot be read runs nothing
    }
}

// The pop-up takes the alarm of the row as it fires at `now`.
void HoldAlarmPopup(TController& controller, std::size_t row, model::TDateTime now) {
    const TAlarmTable& table = controller.StringGrid1;
    const TAlarmState& state = table.State(row);
    const model::TPopupOccasion occasion{model::TPopupOccasion::Alarm, now, state.Due,
                                         static_cast<int>(row)};
    controller.Popup()->Hold(model::PopupContent(RecordOfRow(table.Row(row)), state.Key,
                                                 controller.State.TheDateFormat, occasion));
}

}  // namespace

std::size_t QueueReminderAlarm(TController& controller, const model::TDatabaseData& record,
                               const std::string& key) {
    TAlarmState state;
    state.Due = AlarmDueToday(record.AlarmTime, model::Today());
    state.Key = key;
    return QueueWithState(controller, record, state);
}

std::optional<std::size_t> MoveReminderAlarm(TController& controller,
                                             const model::TDatabaseData& record,
                                             const std::string& key) {
    TAlarmTable& table = controller.StringGrid1;
    for (const std::size_t row : table.RowsOfKey(key)) {
        TAlarmState state = table.State(row);
        if (state.Moved) continue;
        state.Due = AlarmDueToday(record.AlarmTime, model::Today());
        table.Put(row,
                  {record.AlarmTime, record.EventType, record.Description, record.RunProgram,
                   record.DateText, std::to_string(record.ReminderFrequencyDays)},
                  state);
        return row;
    }
    return std::nullopt;
}

void DropReminderAlarms(TController& controller, const std::string& key) {
    TAlarmTable& table = controller.StringGrid1;
    for (const std::size_t row : table.RowsOfKey(key))
        if (!table.State(row).Moved) table.Finish(row);
}

std::size_t QueueHandSetAlarm(TController& controller, const model::TDatabaseData& record) {
    TAlarmState state;
    state.Due = HandSetAlarmDue(record.AlarmTime, model::Now());
    state.Kept = true;
    return QueueWithState(controller, record, state);
}

void SnoozeAlarm(TController& controller, const model::TPopupSubject& subject,
                 model::TDateTime due) {
    TAlarmTable& table = controller.StringGrid1;
    if (subject.AlarmRow >= 0 && static_cast<std::size_t>(subject.AlarmRow) < table.RowCount()) {
        const auto row = static_cast<std::size_t>(subject.AlarmRow);
        table.Retime(row, due);
        table.State(row).Kept = true;
        KeepAlarms(table);
        return;
    }
    model::TDatabaseData record = subject.Record;
    record.AlarmTime = model::ClockTextAt(due);
    TAlarmState state;
    state.Due = due;
    state.Key = subject.Key;
    state.Moved = true;  // the scan moved it on when it brought it up
    state.Kept = true;
    QueueWithState(controller, record, state);
}

void RestoreKeptAlarms(TController& controller) {
    std::vector<TKeptAlarm> alarms;
    try {
        alarms = ReadKeptAlarms();
    } catch (const platform::EUntrustedFile& error) {
        platform::dialogs().Message(
            QString("The alarms kept from the last run are not set again: %1.")
                .arg(QString::fromStdString(error.what())));
        return;
    }
    for (TKeptAlarm& kept : alarms) {
        kept.Row[acRunProgram] = StoredProgram(*controller.ReminderService(), kept.Row, kept.State);
        QueueWithState(controller, RecordOfRow(kept.Row), kept.State);
    }
}

namespace {

void CheckDueAlarms(TController& controller) {
    TReminderService& service = *controller.ReminderService();
    TPopupShowing& popup = *controller.Popup();
    TAlarmTable& table = controller.StringGrid1;
    const model::TDateTime now = model::Now();
    bool keptChanged = false;
    for (const std::size_t row : table.DueRows(now)) {
        // A pop-up before this one may have stayed up a while: lateness is told as it is now.
        const model::TDateTime at = model::Now();
        // An earlier alarm's pop-up may have snoozed or finished this one meanwhile.
        if (table.Cell(row, acTime).empty() || table.State(row).Due > at) continue;
        controller.State.CurrentAlarmRow = static_cast<int>(row);
        HoldAlarmPopup(controller, row, at);
        controller.PlayEventSound(table.Cell(row, acEventType));
        // Taken before the move: a kept alarm's program is its reminder's, looked up by key.
        const std::string program = table.State(row).Kept
                                        ? StoredProgram(service, table.Row(row), table.State(row))
                                        : table.Cell(row, acRunProgram);
        const std::string dateText =
            platform::TextOfStored(table.Cell(row, acDateText)).toUtf8().toStdString();
        // Moved on as it comes up, at the moment it comes up: a pop-up may stay open past
        // midnight, and the move of the day after would be another.
        if (!table.State(row).Moved && !table.State(row).Key.empty()) {
            if (controller.Scan) controller.Scan->BroughtUp().Note(dateText);
            table.State(row).Moved = true;
            const TMoveResult moved = service.AdvanceReminder(
                table.State(row).Key,
                static_cast<std::int32_t>(std::atoi(table.Cell(row, acFrequencyDays).c_str())));
            if (moved.What == TMoveResult::Skipped)
                platform::dialogs().Message(QString::fromStdString(moved.Message));
            if (!service.StaleKeys().empty()) service.PurgeStaleReminders();
        }
        bool snoozed = false;
        if (!program.empty()) {
            if (!table.State(row).AskProgram ||
                (controller.Scan && controller.Scan->MayRunProgram(dateText, program)))
                controller.RunReminderProgram(program);
        } else {
            popup.ShowModal();
            snoozed = popup.Snoozed();
        }
        keptChanged = keptChanged || table.State(row).Kept;
        if (!snoozed) table.Finish(row);
    }
    if (keptChanged) KeepAlarms(table);
    if (table.AlarmsPending())
        controller.Timer2->start();
    else
        controller.Timer2->stop();
}

}  // namespace

void CheckAlarms(TController& controller) {
    if (controller.Popups.Busy()) return;
    controller.Popups.Run([&controller] { CheckDueAlarms(controller); });
}

void FollowStoreChange(TController& controller) {
    TAlarmTable& table = controller.StringGrid1;
    bool keptChanged = false;
    for (std::size_t row = 0; row < table.RowCount(); ++row) {
        TAlarmState& state = table.State(row);
        if (table.Cell(row, acTime).empty() || state.Key.empty()) continue;
        if (controller.QDB1.FindKey(state.Key)) continue;
        // A key is the event date, a blank and the date text, which no two reminders share.
        const std::size_t blank = state.Key.find(' ');
        const std::optional<std::string> now =
            blank == std::string::npos
                ? std::nullopt
                : controller.ReminderService()->KeyOfDateText(state.Key.substr(blank + 1));
        if (now) {
            state.Key = *now;
        } else if (!state.Moved) {
            table.Finish(row);
        } else {
            state.Key.clear();
        }
        keptChanged = keptChanged || state.Kept;
    }
    if (keptChanged) KeepAlarms(table);
}

}  // namespace controller

// The controller's share of the alarms: its timer, and the answers of the pop-up and of the
// set-an-alarm window that the application connects to it.

void TController::Timer2Timer() {
    if (popup_ && service_) controller::CheckAlarms(*this);
    if (!AlarmsPending()) Timer2->stop();
}

void TController::PauseAlarmCheck() {
    Timer2->stop();
}

void TController::ResumeAlarmCheck() {
    if (AlarmsPending()) Timer2->start();
}

void TController::PopupAcknowledged() {
    State.AlarmAcknowledged = true;
}

void TController::Snooze(const model::TPopupSubject& subject, model::TDateTime due) {
    State.AlarmAcknowledged = false;
    controller::SnoozeAlarm(*this, subject, due);
    Timer2->start();
}

void TController::QueueHandSetAlarm(const model::TDatabaseData& record) {
    controller::QueueHandSetAlarm(*this, record);
}
