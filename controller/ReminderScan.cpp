#include "controller/ReminderScan.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <algorithm>
#include <filesystem>

#include "calendar/calendar.h"
#include "controller/AlarmCheck.h"
#include "controller/AlarmTable.h"
#include "controller/DayWatch.h"
#include "controller/RemList.h"
#include "controller/TodayFile.h"
#include "controller/fInvisible.h"
#include "editors/DataInput.h"
#include "editors/Details.h"
#include "editors/ReminderService.h"
#include "model/DateText.h"
#include "model/DueRules.h"
#include "model/ReminderBlock.h"
#include "model/StoredReminders.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/StoredText.h"
#include "settings/ui/options.h"
#include "store/QDB.h"

namespace controller {
namespace {

const char* const kTodaysDate = "Today\u2019s Date: ";

// The lines of a stored text, whatever line breaks it holds.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            lines.emplace_back();
        } else {
            lines.back() += text[i];
        }
    }
    return lines;
}

// A stored text as UTF-8, the form every file the program writes holds.
std::string Utf8(const std::string& stored) {
    return platform::TextOfStored(stored).toUtf8().toStdString();
}

}  // namespace

std::vector<std::string> TodayFileEntry(const model::TDatabaseData& record,
                                        const std::string& theDateFormat, model::TDateTime today) {
    std::vector<std::string> lines = {
        "Today is: " + model::FormatDateText(theDateFormat, today) + "   Reminder set for : " +
        model::FormatDateText(theDateFormat, record.EventDate) + " " + Utf8(record.DateText)};
    for (const std::string& line : LinesOf(record.Description)) lines.push_back(Utf8(line));
    return lines;
}

std::vector<std::string> ListEntry(const model::TDatabaseData& record,
                                   const std::string& theDateFormat, model::TDateTime today) {
    std::vector<std::string> lines = {
        std::string(kTodaysDate) + model::FormatDateText(theDateFormat, today) + " " +
        Utf8(record.EventType) + " Reminder for: " + model::ShortDateText(record.EventDate) + ":"};
    for (const std::string& line : LinesOf(record.Description)) lines.push_back("  " + Utf8(line));
    lines.emplace_back();
    return lines;
}

void StartReminderScan(TForms& forms) {
    auto* scan = new TReminderScan(forms, forms.Controller);
    auto* days = new TDayWatch(forms.Controller);
    QObject::connect(days, &TDayWatch::DayChanged, scan, &TReminderScan::NewDay);
    scan->ScanReminders();
    RestoreKeptAlarms(forms);
}

TReminderScan::TReminderScan(TForms& forms, QObject* parent)
    : QObject(parent), NoArguments(QCoreApplication::arguments().size() <= 1), forms_(forms) {
    setObjectName("ReminderScan");
}

int TReminderScan::ScanReminders() {
    TController& controller = *forms_.Controller;
    now_ = model::Now();
    today_ = model::DateOf(now_);
    writeToday_ = !controller.State.TodayFileLoaded;
    todayLines_.clear();

    store::TQDB& store = controller.QDB1;
    // The scan's own copy of the key list: the pop-ups it brings up may move or delete reminders
    // meanwhile. It goes with the scan, so an idle program holds no second list of every key.
    const std::vector<std::string> keys = controller.MonthKeyList.Copy();
    // Time-critical (bench/scan.cpp, figures in docs/performance.md): most reminders are not
    // due, and their dates, numbers and flags decide it. One walk over the working data file
    // (read once, front to back) rules those out; only the positions left are looked at below,
    // one by one, as before. A position whose key is not the copy's is left to that loop too.
    std::vector<bool> lookAt(keys.size(), true);
    try {
        model::VisitStoredReminders(
            store, model::ReminderTexts::ScanTexts,
            [&](std::int32_t i, const std::string& key, const model::TDatabaseData& record) {
                if (std::size_t(i) < keys.size() && keys[std::size_t(i)] == key &&
                    model::ScanFindings(record, today_, now_).empty())
                    lookAt[std::size_t(i)] = false;
            },
            [](std::int32_t, const std::string&, const std::string&) {});
    } catch (const std::exception&) {
        std::fill(lookAt.begin(), lookAt.end(), true);  // each is read, and told of, on its own
    }
    int found = 0;
    model::TDatabaseData record;
    model::TReminderDatesMemo dates;
    std::string block;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (!lookAt[i]) continue;
        const std::string& key = keys[i];
        // While nothing has moved, the copy's position is the store's, and no lookup is needed.
        // A key that an earlier reminder's pop-up or move took away is no reminder any more.
        const auto at = static_cast<std::int32_t>(i);
        if (at < store.Count() && store.KeyAt(at) == key)
            store.setItemIndex(at);
        else if (!store.FindKey(key))
            continue;
        try {
            block.assign(std::size_t(store.ItemSize()), '\0');
            if (!block.empty()) store.GetItem(block.data());
            // Most reminders are not due: their dates, numbers and flags decide it, and only a
            // reminder that comes up is read whole.
            model::ParseReminderBlock(block, record, {model::ReminderTexts::ScanTexts, &dates});
            if (model::ScanFindings(record, today_, now_).empty()) continue;
            model::ParseReminderBlock(block, record);
        } catch (const std::exception& error) {
            if (toldUnreadable_.insert(key).second)
                platform::dialogs().Message(
                    QString("The reminder stored under \"%1\" cannot be read (%2). It was not "
                            "brought up; open it in the reminder editor to mend it.")
                        .arg(platform::TextOfStored(key), QString::fromStdString(error.what())));
            continue;
        }
        controller.State.CurrentReminderKey = key;
        if (CheckMissedReminder(record, key)) {
            AddEntry(record);
            ++found;
            PurgeStaleReminders();
        } else if (CheckDueReminder(record, key) && record.AlarmTime == model::kNoAlarm) {
            // One that was brought up as missed is not brought up again as due.
            AddEntry(record);
            ++found;
        }
    }
    PurgeStaleReminders();

    const std::filesystem::path todayFile = kTodayFileName;
    if (writeToday_) {
        if (controller.State.DueCount == 0) {
            std::error_code ignored;
            std::filesystem::remove(todayFile, ignored);
        } else {
            WriteTodayFile(todayFile, todayLines_);
        }
    }
    if (found == 0 && NoArguments && forms_.Options->Values.CloseOnNoReminder)
        // Queued: the program ends as soon as its main loop runs, the stores written as at any end.
        QTimer::singleShot(0, &controller, [&controller] { controller.Close1Click(); });
    return found;
}

void TReminderScan::FillPopup(const model::TDatabaseData& record, const std::string& key) {
    TDetailForm& popup = *forms_.Details;
    const std::string& format = forms_.Controller->State.TheDateFormat;
    popup.Label2->setText(QString::fromUtf8(kTodaysDate) +
                          QString::fromStdString(model::FormatDateText(format, today_)));
    const QString type = platform::TextOfStored(record.EventType) + " Reminder for: ";
    popup.Label4->setText(type.left(40) +
                          QString::fromStdString(model::FormatDateText(format, record.EventDate)));
    popup.Label3->setText(platform::TextOfStored(record.Description));
    popup.Subject = {key, record, -1};
}

void TReminderScan::TellMove(const TMoveResult& result) {
    if (result.What == TMoveResult::Skipped)
        platform::dialogs().Message(QString::fromStdString(result.Message));
}

bool TReminderScan::CheckMissedReminder(const model::TDatabaseData& record,
                                        const std::string& key) {
    if (!model::IsMissedReminder(record, today_, now_)) return false;
    TController& controller = *forms_.Controller;
    TDetailForm& popup = *forms_.Details;
    FillPopup(record, key);
    popup.Label1->setText("PLEASE NOTE : You have missed this reminder!");
    popup.SetStatusAlert();
    popup.Timer1->start();
    popup.cbxDisable->hide();
    if (!controller.QDB1.FindKey(key)) return false;
    // Brought up now: an alarm of an earlier day still queued for it (the program ran past that
    // midnight) would bring it up a second time.
    for (const std::size_t row : controller.StringGrid1.RowsOfKey(key))
        controller.StringGrid1.Finish(row);
    TellMove(forms_.Database->Service().MissedReminder(key));
    controller.PlayEventSound(record.EventType);
    if (!record.RunProgram.empty()) {
        controller.RunReminderProgram(record.RunProgram);
    } else {
        popup.cbxDisable->setChecked(false);
        platform::dialogs().ExecModal(popup);
    }
    controller.State.DueCount += 1;
    return true;
}

bool TReminderScan::CheckDueReminder(const model::TDatabaseData& record, const std::string& key) {
    if (!model::IsDueReminder(record, today_)) return false;
    TController& controller = *forms_.Controller;
    TDetailForm& popup = *forms_.Details;
    FillPopup(record, key);
    popup.Label1->clear();
    const bool eventDay = record.EventDate == today_;
    const bool noAlarm = record.AlarmTime == model::kNoAlarm;
    const bool alarmAhead = noAlarm || !model::AlarmReached(record.AlarmTime, now_);
    bool queued = false;
    if (eventDay) {
        if (noAlarm || !alarmAhead) {
            controller.RunReminderProgram(record.RunProgram);
        } else {
            QueueReminderAlarm(controller, record, key);
            queued = true;
        }
    }
    if (record.ReminderFrequencyDays >= 1 && !eventDay) {
        popup.Label1->setText(QString("Next Reminder in %1 %2")
                                  .arg(record.ReminderFrequencyDays)
                                  .arg(record.ReminderFrequencyDays > 1 ? "days" : "day"));
        popup.cbxDisable->show();
    } else {
        popup.cbxDisable->hide();
    }
    controller.PlayEventSound(record.EventType);
    if (forms_.Options->Values.ShowReminder) {
        if (record.RunProgram.empty() && alarmAhead && !queued) {
            popup.cbxDisable->setChecked(false);
            platform::dialogs().ExecModal(popup);
        }
    } else {
        controller.Timer1->start();
    }
    if (noAlarm) controller.State.DueCount += 1;
    if (!queued)
        TellMove(forms_.Database->Service().AdvanceReminder(key, record.ReminderFrequencyDays));
    return true;
}

void TReminderScan::PurgeStaleReminders() {
    TReminderService& service = forms_.Database->Service();
    if (!service.StaleKeys().empty()) service.PurgeStaleReminders();
}

void TReminderScan::NewDay() {
    TController& controller = *forms_.Controller;
    const std::filesystem::path todayFile = kTodayFileName;
    DeleteStaleTodayFile(todayFile, model::Today());
    if (!std::filesystem::exists(todayFile)) {
        controller.State.TodayFileLoaded = false;
        controller.TodayTextList.clear();
        forms_.ListOfRems->RemList->clear();
    }
    ScanReminders();
}

void TReminderScan::AddEntry(const model::TDatabaseData& record) {
    const std::string& format = forms_.Controller->State.TheDateFormat;
    if (writeToday_)
        for (std::string& line : TodayFileEntry(record, format, today_))
            todayLines_.push_back(std::move(line));
    forms_.ListOfRems->AddEntry(ListEntry(record, format, today_));
}

}  // namespace controller
