#include "controller/ReminderScan.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <algorithm>
#include <filesystem>

#include "controller/AlarmCheck.h"
#include "controller/AlarmTable.h"
#include "controller/DayWatch.h"
#include "controller/PopupQueue.h"
#include "controller/TodayFile.h"
#include "controller/TodayListing.h"
#include "controller/fInvisible.h"
#include "editors/PopupShowing.h"
#include "model/DateText.h"
#include "model/DueRules.h"
#include "model/ReminderBlock.h"
#include "model/ReminderService.h"
#include "model/StoredReminders.h"
#include "platform/FreedMemory.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/StoredText.h"
#include "store/QDB.h"

namespace controller {
namespace {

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
        std::string(model::kTodaysDateCaption) + model::FormatDateText(theDateFormat, today) + " " +
        Utf8(record.EventType) + " Reminder for: " + model::ShortDateText(record.EventDate) + " " +
        Utf8(record.DateText) + ":"};
    for (const std::string& line : LinesOf(record.Description)) lines.push_back("  " + Utf8(line));
    lines.emplace_back();
    return lines;
}

}  // namespace controller

void TController::StartReminderScan() {
    if (Scan || !service_ || !popup_) return;
    auto* scan = new controller::TReminderScan(*this, this);
    Scan = scan;
    auto* days = new controller::TDayWatch(this);
    QObject::connect(days, &controller::TDayWatch::DayChanged, scan,
                     [this, scan] { Popups.Run([scan] { scan->NewDay(); }); });
    service_->Listen([scan](const TReminderChange& change) { scan->ReminderChanged(change); });
    QObject::connect(this, &TController::StoreChanged, scan,
                     &controller::TReminderScan::StoreChanged);
    Popups.Run([scan] { scan->ScanReminders(); });
    controller::RestoreKeptAlarms(*this);
}

namespace controller {

TReminderScan::TReminderScan(TController& controller, QObject* parent)
    : QObject(parent),
      NoArguments(QCoreApplication::arguments().size() <= 1),
      controller_(controller) {
    setObjectName("ReminderScan");
    broughtUp_.Begin(model::Today());
    broughtUp_.Read(controller.TodayTextList);
}

int TReminderScan::ScanReminders() {
    TController& controller = controller_;
    const int found = Pass(controller.MonthKeyList.Copy(), true, TBringUp::Scan);
    // The pass held every key and the store's items for a while: an idle program keeps only
    // what it goes on using.
    platform::ReturnFreedMemory();
    if (found == 0 && NoArguments && controller_.AppliedOptions().Values().CloseOnNoReminder)
        // Queued: the program ends as soon as its main loop runs, the stores written as at any end.
        QTimer::singleShot(0, &controller, [&controller] { controller.Close1Click(); });
    return found;
}

int TReminderScan::Follow(const std::vector<std::string>& keys, TBringUp how) {
    std::vector<std::string> once;
    for (const std::string& key : keys)
        if (std::find(once.begin(), once.end(), key) == once.end()) once.push_back(key);
    return Pass(once, false, how);
}

int TReminderScan::FollowStore() {
    FollowStoreChange(controller_);
    return Pass(controller_.MonthKeyList.Copy(), true, TBringUp::Outside);
}

void TReminderScan::ReminderChanged(const TReminderChange& change) {
    // The moves after a bring-up are the scan's own: they bring nothing up.
    if (change.Why != TReminderChange::Edit) return;
    changedKeys_.insert(changedKeys_.end(), change.Keys.begin(), change.Keys.end());
    PostFlush();
}

void TReminderScan::StoreChanged() {
    storeChanged_ = true;
    PostFlush();
}

void TReminderScan::PostFlush() {
    if (flushPosted_) return;
    flushPosted_ = true;
    QTimer::singleShot(0, this, [this] {
        flushPosted_ = false;
        controller_.Popups.Run([this] { Flush(); });
    });
}

void TReminderScan::Flush() {
    const std::vector<std::string> keys = std::exchange(changedKeys_, {});
    const bool whole = std::exchange(storeChanged_, false);
    if (!keys.empty()) Follow(keys, TBringUp::Quiet);
    if (whole) FollowStore();
}

int TReminderScan::Pass(const std::vector<std::string>& keys, bool wholeStore, TBringUp how) {
    TController& controller = controller_;
    now_ = model::Now();
    today_ = model::DateOf(now_);
    how_ = how;
    todayLines_.clear();
    // Changes that reach the program after midnight, before the day watch tells of it.
    if (broughtUp_.Day() != today_) BeginDay();
    const bool live = how != TBringUp::Scan;

    store::TQDB& store = controller.QDB1;
    // Keys whose alarm waits in the table: a change may have to move or take it away.
    std::set<std::string> queuedKeys;
    if (live) {
        const TAlarmTable& table = controller.StringGrid1;
        for (std::size_t row = 0; row < table.RowCount(); ++row)
            if (!table.Cell(row, acTime).empty() && !table.State(row).Moved &&
                !table.State(row).Key.empty())
                queuedKeys.insert(table.State(row).Key);
    }
    // Time-critical (bench/scan.cpp, figures in docs/performance.md): most reminders are not
    // due, and their dates, numbers and flags decide it. One walk over the working data file
    // (read once, front to back) rules those out; only the positions left are looked at below,
    // one by one, as before. A position whose key is not the copy's is left to that loop too.
    std::vector<bool> lookAt(keys.size(), true);
    if (wholeStore) {
        try {
            model::VisitStoredReminders(
                store, model::ReminderTexts::ScanTexts,
                [&](std::int32_t i, const std::string& key, const model::TDatabaseData& record) {
                    if (std::size_t(i) < keys.size() && keys[std::size_t(i)] == key &&
                        model::ScanFindings(record, today_, now_).empty() && !queuedKeys.count(key))
                        lookAt[std::size_t(i)] = false;
                },
                [](std::int32_t, const std::string&, const std::string&) {});
        } catch (const std::exception&) {
            std::fill(lookAt.begin(), lookAt.end(), true);  // each is read, and told of, alone
        }
    }
    int found = 0;
    model::TDatabaseData record;
    model::TReminderDatesMemo dates;
    std::string block;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // A pop-up stayed open past midnight: the rest is the new day's, whose scan follows.
        if (model::DateOf(model::Now()) != today_) break;
        if (!lookAt[i]) continue;
        const std::string& key = keys[i];
        // While nothing has moved, the copy's position is the store's, and no lookup is needed.
        // A key that an earlier reminder's pop-up or move took away is no reminder any more.
        const auto at = static_cast<std::int32_t>(i);
        if (at < store.Count() && store.KeyAt(at) == key) {
            store.setItemIndex(at);
        } else if (!store.FindKey(key)) {
            if (live) DropReminderAlarms(controller, key);
            continue;
        }
        std::vector<model::TScanFinding> findings;
        try {
            block.assign(std::size_t(store.ItemSize()), '\0');
            if (!block.empty()) store.GetItem(block.data());
            // Most reminders are not due: their dates, numbers and flags decide it, and only a
            // reminder that comes up is read whole.
            model::ParseReminderBlock(block, record, {model::ReminderTexts::ScanTexts, &dates});
            findings = model::ScanFindings(record, today_, now_);
            if (!findings.empty()) model::ParseReminderBlock(block, record);
        } catch (const std::exception& error) {
            if (toldUnreadable_.insert(key).second)
                platform::dialogs().Message(
                    QString("The reminder stored under \"%1\" cannot be read (%2). It was not "
                            "brought up; open it in the reminder editor to mend it.")
                        .arg(platform::TextOfStored(key), QString::fromStdString(error.what())));
            continue;
        }
        if (live && (findings.empty() || findings.front().What != model::TScanFinding::Alarm))
            DropReminderAlarms(controller, key);
        if (findings.empty()) continue;
        controller.State.CurrentReminderKey = key;
        const bool missed = findings.front().What == model::TScanFinding::Missed;
        if (findings.front().What != model::TScanFinding::Alarm &&
            broughtUp_.Has(Utf8(record.DateText))) {
            MoveOnUnseen(record, key, missed);
        } else if (CheckMissedReminder(record, key)) {
            AddEntry(record);
            ++found;
            PurgeStaleReminders();
        } else if (CheckDueReminder(record, key) &&
                   (record.AlarmTime == model::kNoAlarm ||
                    (how == TBringUp::Quiet &&
                     findings.front().What == model::TScanFinding::Due))) {
            // One that was brought up as missed is not brought up again as due. One with an
            // alarm time on a day before its event has its pop-up, or, quietly, its entry.
            AddEntry(record);
            ++found;
        }
    }
    PurgeStaleReminders();
    // The day's list grows: what came up earlier today stays in it.
    if (!todayLines_.empty()) AppendTodayFile(kTodayFileName, todayLines_);
    return found;
}

void TReminderScan::MoveOnUnseen(const model::TDatabaseData& record, const std::string& key,
                                 bool missed) {
    TController& controller = controller_;
    if (missed) {
        for (const std::size_t row : controller.StringGrid1.RowsOfKey(key))
            controller.StringGrid1.Finish(row);
        TellMove(Service().MissedReminder(key));
    } else {
        TellMove(Service().AdvanceReminder(key, record.ReminderFrequencyDays));
    }
}

void TReminderScan::HoldPopup(const model::TDatabaseData& record, const std::string& key,
                              model::TPopupOccasion::Kind what) {
    Popup().Hold(model::PopupContent(record, key, controller_.State.TheDateFormat, {what, now_}));
}

TPopupShowing& TReminderScan::Popup() {
    return *controller_.Popup();
}

TReminderService& TReminderScan::Service() {
    return *controller_.ReminderService();
}

void TReminderScan::TellMove(const TMoveResult& result) {
    if (result.What == TMoveResult::Skipped)
        platform::dialogs().Message(QString::fromStdString(result.Message));
}

void TReminderScan::Sound(const std::string& eventType) {
    if (how_ != TBringUp::Quiet) controller_.PlayEventSound(eventType);
}

void TReminderScan::ShowPopup(const model::TDatabaseData&) {
    TController& controller = controller_;
    if (how_ == TBringUp::Quiet) {
        // Listed and waiting behind the tray icon, which shows the pop-up on a click.
        controller.Timer1->start();
        controller.StopAnimation1->setVisible(true);
        Popup().CameUpQuietly();
        return;
    }
    Popup().ShowModal();
}

void TReminderScan::RunProgram(const model::TDatabaseData& record) {
    if (record.RunProgram.empty()) return;
    if (how_ == TBringUp::Outside && !MayRunProgram(Utf8(record.DateText), record.RunProgram))
        return;
    controller_.RunReminderProgram(record.RunProgram);
}

bool TReminderScan::MayRunProgram(const std::string& dateText, const std::string& program) {
    const std::string agreed = dateText + '\0' + program;
    if (agreedPrograms_.count(agreed)) return true;
    const platform::DialogAnswer answer = platform::dialogs().Confirm(
        QString("The reminder \"%1\" came with a file that another program changed, and it "
                "would now run this program:\n\n%2\n\nRun it? Until you answer Yes, Pellmark "
                "asks each time before it runs this reminder's program.")
            .arg(QString::fromStdString(dateText), platform::TextOfStored(program)));
    if (answer != platform::DialogAnswer::Yes) return false;
    agreedPrograms_.insert(agreed);
    return true;
}

bool TReminderScan::QueueAlarm(const model::TDatabaseData& record, const std::string& key) {
    TController& controller = controller_;
    const bool ask = how_ == TBringUp::Outside && !record.RunProgram.empty();
    if (const std::optional<std::size_t> row = MoveReminderAlarm(controller, record, key)) {
        TAlarmState& state = controller.StringGrid1.State(*row);
        state.AskProgram = state.AskProgram || ask;
        return false;
    }
    const std::size_t row = QueueReminderAlarm(controller, record, key);
    controller.StringGrid1.State(row).AskProgram = ask;
    return true;
}

bool TReminderScan::CheckMissedReminder(const model::TDatabaseData& record,
                                        const std::string& key) {
    if (!model::IsMissedReminder(record, today_, now_)) return false;
    TController& controller = controller_;
    HoldPopup(record, key, model::TPopupOccasion::Missed);
    if (!controller.QDB1.FindKey(key)) return false;
    // Brought up now: an alarm of an earlier day still queued for it (the program ran past that
    // midnight) would bring it up a second time.
    for (const std::size_t row : controller.StringGrid1.RowsOfKey(key))
        controller.StringGrid1.Finish(row);
    TellMove(Service().MissedReminder(key));
    broughtUp_.Note(Utf8(record.DateText));
    Sound(record.EventType);
    if (!record.RunProgram.empty())
        RunProgram(record);
    else
        ShowPopup(record);
    controller.State.DueCount += 1;
    return true;
}

bool TReminderScan::CheckDueReminder(const model::TDatabaseData& record, const std::string& key) {
    if (!model::IsDueReminder(record, today_)) return false;
    TController& controller = controller_;
    HoldPopup(record, key, model::TPopupOccasion::Due);
    const bool noAlarm = record.AlarmTime == model::kNoAlarm;
    const bool alarmAhead = noAlarm || !model::AlarmReached(record.AlarmTime, now_);
    // On its event day it waits in the alarm table for its alarm time, or its program runs now.
    const bool queued = model::QueuesAlarm(record, today_, now_);
    bool newRow = false;
    if (queued)
        newRow = QueueAlarm(record, key);
    else if (record.EventDate == today_)
        RunProgram(record);
    // An alarm queued already and only moved to its new time is no news.
    if (queued && !newRow) return true;
    if (!queued) {
        broughtUp_.Note(Utf8(record.DateText));
        // Moved on as it comes up, at the moment it comes up: the pop-up may stay open past
        // midnight, and the move of the day after would be another.
        TellMove(Service().AdvanceReminder(key, record.ReminderFrequencyDays));
    }
    Sound(record.EventType);
    const bool comesUp = record.RunProgram.empty() && alarmAhead && !queued;
    if (controller_.AppliedOptions().Values().ShowReminder) {
        if (comesUp) ShowPopup(record);
    } else {
        controller.Timer1->start();
        if (comesUp) Popup().CameUpQuietly();
    }
    if (noAlarm) controller.State.DueCount += 1;
    return true;
}

void TReminderScan::PurgeStaleReminders() {
    TReminderService& service = Service();
    if (!service.StaleKeys().empty()) service.PurgeStaleReminders();
}

void TReminderScan::NewDay() {
    BeginDay();
    ScanReminders();
}

void TReminderScan::BeginDay() {
    TController& controller = controller_;
    const model::TDateTime today = model::Today();
    if (broughtUp_.Day() == today) return;
    // The list and today.txt of the day before: a new start would find the file stale.
    std::error_code ignored;
    std::filesystem::remove(kTodayFileName, ignored);
    controller.State.TodayFileLoaded = false;
    controller.TodayTextList.clear();
    if (TTodayListing* list = controller.TodayList()) list->ClearEntries();
    broughtUp_.Begin(today);
}

void TReminderScan::AddEntry(const model::TDatabaseData& record) {
    const std::string& format = controller_.State.TheDateFormat;
    for (std::string& line : TodayFileEntry(record, format, today_))
        todayLines_.push_back(std::move(line));
    if (TTodayListing* list = controller_.TodayList())
        list->AddEntry(ListEntry(record, format, today_));
}

}  // namespace controller
