// A year of use, simulated: a store of a few hundred random reminders of every kind, the program
// started and ended at random, left running across midnights, suspended for minutes to days,
// and the clock moved by the change to and from summer time. While it runs, reminders are added,
// edited and deleted in the editor's way and the store is replaced from outside at random
// moments, with alarms set minutes ahead. The real scan, alarm check, pop-up (answered with OK)
// and reminder service run at the simulated clock. An independent checker, built only from the
// date rules of the model, says which reminder must come up on which day; every one must, on its
// day, at the first start after it or as soon as it is stored, none twice, and none may be lost.
#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <set>

#include "app/WindowWiring.h"
#include "calendar/calendar.h"
#include "calendar/pikdate.h"
#include "controller/AlarmCheck.h"
#include "controller/AlarmTable.h"
#include "controller/DayWatch.h"
#include "controller/RemList.h"
#include "controller/ReminderScan.h"
#include "controller/SetAlarm.h"
#include "controller/TodayFile.h"
#include "controller/fInvisible.h"
#include "controller/frmQueue.h"
#include "editors/DataInput.h"
#include "editors/Details.h"
#include "editors/Events.h"
#include "model/ClockText.h"
#include "model/DateRules.h"
#include "model/DateText.h"
#include "model/EventTypeBlock.h"
#include "model/ReminderBlock.h"
#include "model/ReminderService.h"
#include "settings/ui/options.h"
#include "store/QDB.h"
#include "tests/controller/ControllerFixture.h"
#include "tests/controller/FileStamp.h"
#include "tests/support/QtAnsweringDialogs.h"

namespace controller_tests {
namespace {

using model::TDateTime;
constexpr TDateTime kMinute = 1.0 / 1440;

// What the checker knows of one reminder: its stored fields as the date rules move them.
struct Expected {
    std::string DateText;
    TDateTime Event = 0, Next = 0;
    std::int32_t Frequency = 0, FirstIndex = 0, FirstDays = 0, EveryDays = 0, EveryIndex = 0;
    int AlarmMinute = -1;  // of the day; -1 for none
    bool Program = false;
    bool Gone = false;
    TDateTime AlarmDue = 0;  // an alarm queued for its event day, 0 when none
};

// Answers every pop-up with OK and every question with Yes, and records the messages shown.
class SimDialogs final : public testing_support::AnsweringDialogs {
  public:
    std::function<void(TDetailForm&)> OnPopup;
    using testing_support::AnsweringDialogs::Confirm;
    platform::DialogAnswer Confirm(const QString&, platform::DialogAnswer) override {
        return platform::DialogAnswer::Yes;
    }
    int ExecModal(QDialog& dialog) override {
        if (auto* popup = qobject_cast<TDetailForm*>(&dialog)) {
            popup->show();
            if (OnPopup) OnPopup(*popup);
            popup->ColorButton1Click();
            popup->hide();
        }
        return QDialog::Accepted;
    }
};

class SimulatedYearTest : public ControllerTest {
  protected:
    SimulatedYearTest() {
        ::setenv("TZ", "Europe/Berlin", 1);
        ::tzset();
        platform::setDialogs(&sim_);
    }
    ~SimulatedYearTest() override {
        Stop();
        platform::setDialogs(&dialogs_);
        if (fastPath_.string().rfind("/dev/shm/", 0) == 0) std::filesystem::remove_all(fastPath_);
        ::unsetenv("TZ");
        ::tzset();
    }

    void Start() {
        // Started as at program start up to the list; the scan is started below, once the list
        // is watched, as the calendar's start-up would.
        windows_.MakeThrough<TfrmListOfRems>(TWindowBuilder::StartUp::Run);
        windows_.MakeThrough<TfrmCalendar>(TWindowBuilder::StartUp::Leave);
        controller_ = forms_.Controller;
        // What the list gains from here on: a reminder brought up without a sound is seen there.
        QAbstractItemModel* list = forms_.ListOfRems->RemList->model();
        QObject::connect(list, &QAbstractItemModel::rowsInserted, list,
                         [this, list](const QModelIndex&, int first, int last) {
                             for (int row = first; row <= last; ++row)
                                 listed_.push_back(list->index(row, 0).data().toString());
                         });
        controller_->StartReminderScan();
        Heard();
        watch_ = controller_->findChild<controller::TDayWatch*>();
    }
    void Stop() {
        windows_.DestroyAll();
        controller_ = nullptr;
    }
    bool Running() const { return controller_ != nullptr; }

    // The checker's verdict for the program looking at the reminders at `now` (a start or a new
    // day): what must come up now, and the moves the date rules then make.
    void Looks(TDateTime now) {
        for (Expected& e : expected_) LooksAt(e, now);
    }
    // The same for one reminder: also when it was just stored, while the program runs.
    void LooksAt(Expected& e, TDateTime now) {
        const TDateTime today = model::DateOf(now);
        if (e.Gone) return;
        const bool alarmReached = e.AlarmMinute >= 0 && now >= today + e.AlarmMinute * kMinute;
        if (e.Next < today || (e.Next == today && alarmReached)) {
            Must(e, today);
            e.AlarmDue = 0;
            if (today < e.Event) {
                while (e.Next <= today && e.Next < e.Event)
                    e.Next = model::AdvanceNextReminderDate(e.Next, e.Event, e.EveryDays);
                if (e.Next <= today) e.Next = e.Event;
            } else if (e.Frequency == model::efOneOff) {
                e.Gone = true;
            } else {
                e.Event = model::RollEventDateForward(e.Event, e.Frequency, now);
                Fresh(e, today);
            }
        } else if (e.Next == today) {
            if (today == e.Event && e.AlarmMinute >= 0) {
                if (e.AlarmDue == 0) e.AlarmDue = today + e.AlarmMinute * kMinute;
                return;
            }
            Must(e, today);
            Advance(e, today);
        }
    }
    void Advance(Expected& e, TDateTime today) {
        e.Next = model::AdvanceNextReminderDate(e.Next, e.Event, e.EveryDays);
        if (today != e.Event) return;
        const std::optional<TDateTime> next = model::NextOccurrence(e.Event, e.Frequency);
        if (!next) {
            e.Gone = true;
            return;
        }
        e.Event = *next;
        Fresh(e, today);
    }
    static void Fresh(Expected& e, TDateTime today) {
        e.Next = model::ComputeNextReminderDate(e.Event, e.FirstIndex, today);
        if (e.Next == today) e.Next = model::AdvanceNextReminderDate(e.Next, e.Event, e.EveryDays);
    }
    void Must(const Expected& e, TDateTime today) { due_.insert({e.DateText, today}); }

    // Queued alarms whose moment has come, as the checker sees them.
    void AlarmsAt(TDateTime now) {
        for (Expected& e : expected_) {
            if (e.Gone || e.AlarmDue == 0 || e.AlarmDue > now) continue;
            Must(e, model::DateOf(e.AlarmDue));
            alarmDue_[e.DateText] = e.AlarmDue;
            const TDateTime day = model::DateOf(e.AlarmDue);
            e.AlarmDue = 0;
            Advance(e, day);
        }
    }
    // A stop loses the queued alarms of reminders: the next start's scan finds them missed.
    void DropAlarms() {
        for (Expected& e : expected_) e.AlarmDue = 0;
    }

    void Record(const std::string& dateText, TDateTime when) {
        const auto key = std::make_pair(dateText, model::DateOf(when));
        if (!broughtAt_.insert(key).second) ++twice_;
        const auto alarm = alarmDue_.find(dateText);
        if (alarm != alarmDue_.end()) {
            if (when - alarm->second > 61.0 / 86400) {
                ++late_;
                if (lastJump_ < alarm->second) {
                    ++lateWithoutCause_;
                    ADD_FAILURE() << dateText << " late without cause: due "
                                  << model::FormatDateText("yyyy-mm-dd", alarm->second) << " "
                                  << model::ClockTextAt(alarm->second) << ", at "
                                  << model::FormatDateText("yyyy-mm-dd", when) << " "
                                  << model::ClockTextAt(when);
                }
            }
            alarmDue_.erase(alarm);
        }
    }
    // Whatever brings a reminder up plays its event type's sound, and each reminder has a type
    // of its own whose sound is named after it.
    // The sound also plays when a reminder's alarm is queued for later; that is no bring-up yet.
    void Heard() {
        std::set<std::string> loud;
        for (; heard_ < sound_.played.size(); ++heard_) {
            if (Queued(sound_.played[heard_])) continue;
            Record(sound_.played[heard_], model::Now());
            loud.insert(sound_.played[heard_]);
        }
        // One just stored in the editor comes up without a sound: its entry in the list shows it.
        for (const QString& line : std::exchange(listed_, {})) {
            if (!line.startsWith(QString::fromUtf8("Today\u2019s Date: "))) continue;
            const std::string text = line.section(' ', -1).chopped(1).toStdString();
            if (!loud.count(text)) Record(text, model::Now());
        }
    }
    bool Queued(const std::string& dateText) const {
        const TAlarmTable& table = controller_->StringGrid1;
        for (std::size_t row = 0; row < table.RowCount(); ++row) {
            const std::string& key = table.State(row).Key;
            if (!table.Cell(row, acTime).empty() && table.State(row).Due > model::Now() &&
                key.size() > dateText.size() &&
                key.compare(key.size() - dateText.size(), dateText.size(), dateText) == 0)
                return true;
        }
        return false;
    }
    // What the editor is given for a reminder the checker knows; the next reminder date is left
    // to the editor's accept unless `next` says it.
    model::TReminderFields FieldsOf(const Expected& e, bool next) const {
        const std::string& format = controller_->State.TheDateFormat;
        model::TReminderFields fields;
        fields.DateText = e.DateText;
        fields.EventDate = model::FormatDateText(format, e.Event);
        if (next) fields.NextReminderDate = model::FormatDateText(format, e.Next);
        fields.EventType = "T" + e.DateText;
        fields.Description = e.DateText;
        fields.EventFrequency = e.Frequency;
        fields.FirstReminder = e.FirstIndex;
        fields.ReminderFrequency = e.EveryIndex;
        if (e.AlarmMinute >= 0) {
            char alarm[32];
            std::snprintf(alarm, sizeof alarm, "%02d:%02d", e.AlarmMinute / 60, e.AlarmMinute % 60);
            fields.AlarmTime = alarm;
        }
        if (e.Program) fields.RunProgram = "/usr/bin/true " + e.DateText;
        return fields;
    }
    std::string KeyOf(const Expected& e) const {
        return model::ReminderKey(model::FormatDateText(controller_->State.TheDateFormat, e.Event),
                                  e.DateText);
    }
    // The dates as the editor's accept stored them.
    static void TakeStored(Expected& e, const model::TAcceptDecision& decision) {
        EXPECT_EQ(model::TAcceptDecision::Store, decision.What) << decision.Message;
        e.Event = model::ParseDateText(decision.Fields.EventDate);
        e.Next = model::ParseDateText(decision.Fields.NextReminderDate);
    }
    bool BroughtUpToday(const Expected& e) const {
        return due_.count({e.DateText, model::Today()}) > 0;
    }
    // What the program does with a change once its event loop runs: what the change posted
    // may post more (a merge tells of itself, which is then followed).
    void Settle() {
        for (int round = 0; round < 4; ++round) QCoreApplication::processEvents();
        Heard();
    }

    void AfterScans() {
        Heard();
        // Today's list is dated by the simulated clock, as a real start would find it.
        SetLastWrite(controller::kTodayFileName, model::Now());
    }

    // Store saves and today's list are synced at each write: a folder in memory keeps a year of
    // them quick.
    static std::filesystem::path FastDir() {
        std::string pattern = "/dev/shm/pellmark-year.XXXXXX";
        if (!std::filesystem::is_directory("/dev/shm") || !::mkdtemp(pattern.data()))
            return std::filesystem::current_path();
        return pattern;
    }
    std::filesystem::path fastPath_ = FastDir();
    testing_support::ScopedCurrentDir fast_{fastPath_};
    SimDialogs sim_;
    controller::TDayWatch* watch_ = nullptr;
    std::vector<Expected> expected_;
    std::set<std::pair<std::string, TDateTime>> due_, broughtAt_;
    std::map<std::string, TDateTime> alarmDue_;
    TDateTime lastJump_ = 0;
    std::size_t heard_ = 0;
    std::vector<QString> listed_;  // lines the list gained, not looked at yet
    int twice_ = 0, late_ = 0, lateWithoutCause_ = 0;
};

TEST_F(SimulatedYearTest, EveryReminderComesUpOnceAndNoneIsLost) {
    std::mt19937 random(20261224);
    auto chance = [&](double p) { return std::uniform_real_distribution<>(0, 1)(random) < p; };
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<>(lo, hi)(random); };

    const TDateTime first = model::EncodeDate(2027, 1, 1);
    const TDateTime last = model::EncodeDate(2027, 12, 31);
    clock_.Set(first + 8 * 60 * kMinute);
    {
        store::TQDB events;
        events.setFileName((std::filesystem::current_path() / "Events.qdb").string());
        // A type for each reminder there is at the start, is added in the editor (L) or comes
        // with a file from outside (X).
        for (int i = 0; i < 4000; ++i) {
            char name[16];
            std::snprintf(name, sizeof name,
                          i < 300    ? "R%03d"
                          : i < 3000 ? "L%04d"
                                     : "X%04d",
                          i < 300    ? i
                          : i < 3000 ? i - 300
                                     : i - 3000);
            const std::string block = model::BuildEventBlock({name, std::string("T") + name, ""});
            events.AddItem(block.data(), static_cast<std::int32_t>(block.size()),
                           model::EventTypeKey(std::string("T") + name));
        }
        events.Close();
    }
    Start();
    // A random reminder of every kind, named by prefix and number.
    auto randomReminder = [&](const char* prefix, int number) {
        Expected e;
        char text[16];
        std::snprintf(text, sizeof text, "%s%0*d", prefix, *prefix == 'R' ? 3 : 4, number);
        e.DateText = text;
        e.Frequency = pick(0, 5);
        e.FirstIndex = pick(0, 7);
        e.FirstDays = model::FirstReminderDaysOfIndex(e.FirstIndex);
        // As the editor stores it: reminders never further apart than the first is early.
        e.EveryIndex = model::FitReminderFrequency(e.FirstIndex, pick(0, 3));
        e.EveryDays = model::ReminderFrequencyDaysOfIndex(e.EveryIndex);
        e.Event = model::Today() + pick(1, 360);
        e.AlarmMinute = chance(0.3) ? pick(0, 1439) : -1;
        e.Program = chance(0.15);
        return e;
    };
    auto put = [](store::TQDB& store, const std::string& key,
                  const model::TReminderFields& fields) {
        const std::string block = model::BuildReminderBlock(fields);
        store.AddItem(block.data(), static_cast<std::int32_t>(block.size()), key);
    };
    for (int i = 0; i < 300; ++i) {
        Expected e = randomReminder("R", i);
        Fresh(e, model::Today());
        put(controller_->QDB1, KeyOf(e), FieldsOf(e, true));
        expected_.push_back(e);
    }
    forms_.Database->Service().FileSave();

    // Changes while the program runs. An alarm is often set a few minutes ahead; the editor is
    // never used on a reminder that came up today already, which would bring it up a second time.
    int added = 0, edited = 0, deleted = 0, replaced = 0;
    auto alarmSoon = [&](Expected& e, TDateTime now) {
        const int minute = static_cast<int>((now - model::DateOf(now)) * 1440 + 0.5);
        if (minute > 1400 || !chance(0.5)) return false;
        e.AlarmMinute = minute + pick(1, 20);
        return true;
    };
    auto someReminder = [&]() -> Expected* {
        Expected& e = expected_[static_cast<std::size_t>(pick(0, int(expected_.size()) - 1))];
        if (e.Gone || BroughtUpToday(e) || (e.AlarmDue != 0 && e.AlarmDue <= model::Now()))
            return nullptr;
        return &e;
    };
    auto replaceFromOutside = [&](TDateTime now) {
        // Another program writes its own version and renames it over the store, as a file-sync
        // program does: new reminders due now or ringing soon, one reminder gone.
        std::filesystem::copy_file("reminder.qdb", "incoming.qdb",
                                   std::filesystem::copy_options::overwrite_existing);
        store::TQDB theirs;
        theirs.OpenFile(std::filesystem::absolute("incoming.qdb").string());
        std::vector<Expected> coming;
        for (int n = pick(1, 2); n > 0; --n) {
            Expected e = randomReminder("X", replaced * 2 + n);
            e.Event = model::DateOf(now) + (alarmSoon(e, now) ? 0 : pick(0, 10));
            e.Next = model::DateOf(now);
            put(theirs, KeyOf(e), FieldsOf(e, true));
            coming.push_back(e);
        }
        if (Expected* gone = chance(0.5) ? someReminder() : nullptr) {
            if (theirs.FindKey(KeyOf(*gone))) {
                theirs.DeleteItem();
                gone->Gone = true;
                gone->AlarmDue = 0;
            }
        }
        theirs.Close();
        std::filesystem::rename("incoming.qdb", "reminder.qdb");
        controller_->ReminderFileChanged();
        for (Expected& e : coming) {
            expected_.push_back(e);
            LooksAt(expected_.back(), now);
        }
        ++replaced;
    };
    auto change = [&](TDateTime now) {
        TReminderService& service = forms_.Database->Service();
        const int what = pick(0, 19);
        if (what < 8) {
            Expected e = randomReminder("L", added++);
            e.Event = model::DateOf(now) + (alarmSoon(e, now) ? 0 : pick(0, 40));
            TakeStored(e, service.Accept(FieldsOf(e, false), "", true));
            expected_.push_back(e);
            LooksAt(expected_.back(), now);
        } else if (what < 14) {
            Expected* e = someReminder();
            if (!e) return;
            // The editor keeps the event date of a stored reminder: its first reminder, its
            // frequency of reminders and its alarm time change, the next reminder date follows.
            const std::string key = KeyOf(*e);
            if (!alarmSoon(*e, now)) e->AlarmMinute = chance(0.3) ? pick(0, 1439) : -1;
            e->FirstIndex = pick(0, 7);
            e->FirstDays = model::FirstReminderDaysOfIndex(e->FirstIndex);
            e->EveryIndex = model::FitReminderFrequency(e->FirstIndex, pick(0, 3));
            e->EveryDays = model::ReminderFrequencyDaysOfIndex(e->EveryIndex);
            TakeStored(*e, service.Accept(FieldsOf(*e, false), key, false));
            e->AlarmDue = 0;  // the old time goes; the new one is queued if it is today's
            LooksAt(*e, now);
            ++edited;
        } else if (what < 19) {
            Expected* e = someReminder();
            if (!e || !service.Delete(KeyOf(*e))) return;
            e->Gone = true;
            e->AlarmDue = 0;
            ++deleted;
        } else {
            replaceFromOutside(now);
        }
        Settle();
    };

    TDateTime now = model::Now();
    Stop();
    const TDateTime springForward = model::EncodeDate(2027, 3, 28) + 2.0 / 24;
    const TDateTime fallBack = model::EncodeDate(2027, 10, 31) + 3.0 / 24;
    bool sprung = false, fell = false;
    int restarts = 0, suspends = 0;
    while (now < last + 1) {
        if (!Running()) {
            // Off for a few hours to a few days, then started.
            now += chance(0.8) ? pick(1, 16) / 24.0 : pick(1, 5);
            clock_.Set(now);
            DropAlarms();
            Looks(now);
            Start();
            ++restarts;
            continue;
        }
        // Running: a minute at a time, with the odd suspend, summer time and an ending.
        TDateTime next = now + kMinute;
        if (chance(0.0005)) {
            next = now + (chance(0.7) ? pick(5, 600) * kMinute : pick(1, 3));
            lastJump_ = next;
            ++suspends;
        }
        if (!sprung && next >= springForward) {
            next += 1.0 / 24;  // 02:00 is 03:00
            lastJump_ = next;
            sprung = true;
        }
        if (!fell && next >= fallBack) {
            next -= 1.0 / 24;  // 03:00 is 02:00 once more
            fell = true;
        }
        const bool newDay = model::DateOf(next) != model::DateOf(now);
        now = next;
        clock_.Set(now);
        if (newDay) Looks(now);
        watch_->Check();
        AfterScans();
        AlarmsAt(now);
        controller::CheckAlarms(*controller_);
        Heard();
        if (chance(0.004)) change(now);
        if (chance(0.002)) Stop();
    }

    // Nothing the checker keeps is missing from the store.
    if (!Running()) Start();
    std::set<std::string> stored;
    for (const std::string& key : controller_->MonthKeyList.Copy())
        stored.insert(key.substr(key.find(' ') + 1));
    int lost = 0;
    for (const Expected& e : expected_)
        if (!e.Gone && !stored.count(e.DateText)) ++lost;
    int brought = 0;
    for (const auto& d : due_) brought += broughtAt_.count(d) ? 1 : 0;
    const int extra = static_cast<int>(broughtAt_.size()) - brought;
    for (const auto& b : broughtAt_)
        if (!due_.count(b))
            ADD_FAILURE() << "not due: " << b.first << " on "
                          << model::FormatDateText("yyyy-mm-dd", b.second);
    for (const auto& d : due_)
        if (!broughtAt_.count(d))
            ADD_FAILURE() << "not brought up: " << d.first << " on "
                          << model::FormatDateText("yyyy-mm-dd", d.second);
    const int missed = static_cast<int>(due_.size()) - brought;
    std::printf(
        "simulated year: %d restarts, %d suspends; while running %d added, %d edited, %d deleted, "
        "%d replaced from outside; reminders due %zu, brought up %d, missed %d, late %d, twice "
        "%d, unexpected %d, lost %d\n",
        restarts, suspends, added, edited, deleted, replaced, due_.size(), brought, missed, late_,
        twice_, extra, lost);
    EXPECT_EQ(static_cast<int>(due_.size()), brought);
    EXPECT_EQ(0, twice_);
    EXPECT_EQ(0, extra);
    EXPECT_EQ(0, lost);
    EXPECT_EQ(0, lateWithoutCause_);
    EXPECT_TRUE(sim_.Shown.empty()) << sim_.Shown.front().toStdString();
}

}  // namespace
}  // namespace controller_tests
