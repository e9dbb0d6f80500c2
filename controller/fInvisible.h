// TController: the program's main form, never shown. It owns the reminder store QDB1, the settings
// component RegFile1, the hidden key lists, the alarm table, the animation and alarm timers and
// the tray icon with its menu; its start-up share (FormCreate) runs first of all the windows, and
// its closing ends the program. Created by the application object (app/), which owns it, and
// knows none of the other windows: it asks the pop-up, the list of today's reminders and the
// queued-alarms question through the interfaces they offer, which the application hands it as
// they are made, and asks for the other windows by signals the application connects.
#pragma once

#include <QIcon>
#include <QWidget>
#include <array>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "controller/AlarmTable.h"
#include "controller/ControllerState.h"
#include "controller/PopupQueue.h"
#include "controller/StoreKeeping.h"
#include "model/PopupContent.h"
#include "model/Reminder.h"
#include "platform/gui/Icons.h"
#include "settings/AppliedOptions.h"
#include "settings/RegFiles.h"
#include "store/QDB.h"
#include "store/StoreKeys.h"

class QAction;
class QFileSystemWatcher;
class QMenu;
class QTimer;
class TCloseQuestion;
class TDrawCalendar;
class TEventTypeLookup;
class TFallbackWindow;
class TPopupShowing;
class TReminderService;
class TTodayListing;
class TTrayHost;
class TTrayIcon;
namespace controller {
class TReminderScan;
}

class TController : public QWidget, public TStoreKeeping {
    Q_OBJECT
  public:
    // The settings key of the program under the current user.
    static constexpr const char* kSettingsKey = "Software\\Pellmark";
    static constexpr const char* kReminderStoreName = "reminder.qdb";
    static constexpr int kAnimationInterval = 100;  // ms per animation frame
    static constexpr int kAlarmInterval = 1000;     // ms between alarm checks
    static constexpr int kWatchDelay = 300;  // ms from a change of the store's file to a look
    // ms a file found damaged must stay as it is before it is read again.
    static constexpr int kSettleDelay = 3000;

    // options: the applied options, which the tray click, the tray menu and the scan read.
    explicit TController(const settings::TAppliedOptions& options, QWidget* parent = nullptr);
    ~TController() override;

    // Loads the date format, opens reminder.qdb in the current directory and reads a today.txt
    // of today (deleting one of an earlier day).
    void FormCreate();
    // What the scan it keeps reads.
    const settings::TAppliedOptions& AppliedOptions() const { return options_; }

    TControllerState State;

    // What the controller asks of others, handed over by the application as each is made: the
    // reminder editor's service (the moves of the scan and the alarms), the pop-up, the list of
    // today's reminders, the question on closing with alarms queued and the event types. Until then
    // each is null, and what needs it does not run.
    void UseReminderService(TReminderService& service) { service_ = &service; }
    void UsePopup(TPopupShowing& popup) { popup_ = &popup; }
    // The list is shown what today.txt held at start-up, now and whenever it is read.
    void UseTodayList(TTodayListing& list);
    void UseCloseQuestion(TCloseQuestion& question) { closeQuestion_ = &question; }
    // The event types, whose sounds play as their reminders come up.
    void UseEventTypes(TEventTypeLookup& types) { eventTypes_ = &types; }
    TReminderService* ReminderService() const { return service_; }
    TPopupShowing* Popup() const { return popup_; }
    TTodayListing* TodayList() const { return todayList_; }

    store::TQDB QDB1;
    settings::TRegFile RegFile1;
    // Every key of QDB1 in key order, whatever its Filter shows, read from the store's own key
    // index: it follows every change of the store by itself and costs no memory per key.
    store::TStoreKeys MonthKeyList{QDB1};
    std::vector<std::string> TodayTextList;  // the lines of today.txt read at start-up
    TAlarmTable StringGrid1;                 // the queued alarms
    // One pop-up at a time: every scan, alarm check and change that may bring one up runs here.
    controller::TPopupQueue Popups;
    // The scan of the run, which follows every change of the reminders; made by StartReminderScan
    // as the calendar's start-up share ends, null before.
    controller::TReminderScan* Scan = nullptr;
    // Takes a new date format chosen in the options (controller/DateFormatChange.h).
    void ChangeDateFormat(const std::string& format);
    // Makes the scan and runs it for the first time, then queues the alarms the last run kept
    // (controller/ReminderScan.h); the scan object and the day watch that runs it again for
    // each new day stay with the controller, which then follows every change of the reminders
    // through it. Once only, and only when the pop-up and the reminder service have been handed
    // over. The application runs it as the calendar's start-up share ends.
    void StartReminderScan();
    QTimer* Timer1;  // animation
    QTimer* Timer2;  // alarm check
    TTrayIcon* TrayIcon1;
    TTrayHost* TrayHost1;  // whether the desktop has a notification area, and when one comes
    TDrawCalendar* DrawCalendar1;  // never shown: a day, month and year calculator

    QMenu* PopupMenu1;
    QAction* Help1;
    QAction* About1;
    QAction* N1;
    QAction* StopAnimation1;
    QAction* EventEditor1;
    QAction* Options1;
    QAction* AddReminders1;
    QAction* Animate1;
    QAction* N3;
    QAction* SetAnAlarm1;
    QAction* AddressBook1;
    QAction* ViewCalendar1;
    QAction* N2;
    QAction* Close1;

    // The application's error box for an exception that reached the event loop or a start-up
    // step: its message and ".", titled with the application title. The program goes on.
    static void AppException(QObject* sender, const std::exception& error);

    // Writes the record's alarm into the given row (columns time, event type, description,
    // program, date text, reminder frequency in decimal), switches the alarm check on and counts
    // it in DueCount; the table then has DueCount rows. Callers pass DueCount as the row.
    void QueueAlarm(const model::TDatabaseData& record, int row);
    bool AlarmsPending() const { return StringGrid1.AlarmsPending(); }

    // Lets the program close at once unless alarms are queued; then the queued-alarms window
    // decides.
    void FormCloseQuery(QObject* sender, bool& CanClose);

    void QDB1WarnCannotCache(store::TQDB& sender);
    // Never grants the overwrite: a store file changed by someone else into something no merge
    // can read is kept, and ours is written beside it.
    void QDB1BeforeOverWrite(store::TQDB& sender, bool& OK);

    // Tray icon and menu. A click brings up what waits: the pop-up when one reminder came up
    // and is not put off by a snooze or waiting for its alarm, the list when more did, else the
    // calendar or the address book.
    void TrayIcon1Click();
    void PopupMenu1Popup();
    void StopAnimation1Click();
    void Animate1Click();
    void Help1Click();
    void About1Click();
    void EventEditor1Click();
    void Options1Click();
    void AddReminders1Click();
    void SetAnAlarm1Click();
    void AddressBook1Click();
    void ViewCalendar1Click();
    void Close1Click();
    // What "Close" does: ends the program unless the queued alarms keep it. True when it ends.
    bool EndProgram();
    // Without a notification area, window stands in as the program's own (shown, and closing it
    // asks whether to end the program) until one comes. Called once the windows exist.
    void UseFallbackWindow(QWidget& window);
    // The pop-up's answers, connected by the application. While a pop-up is up the alarm check
    // waits, so that no alarm fires inside it; once it is hidden the check runs on while alarms
    // are queued.
    void PauseAlarmCheck();
    void ResumeAlarmCheck();
    void PopupAcknowledged();
    // The pop-up's snooze: its alarm goes off again at due (controller/AlarmCheck.h).
    void Snooze(const model::TPopupSubject& subject, model::TDateTime due);
    // "Dont show this reminder again": the tray's click no longer brings the pop-up up.
    void PopupDropped();
    // The list of today's reminders was closed from its menu: the animation's item goes.
    void TodayListClosed();
    // The set-an-alarm window's OK: a hand-set alarm ("hh:nn" in record.AlarmTime).
    void QueueHandSetAlarm(const model::TDatabaseData& record);
    // The program ends: the stand-in window may go without asking.
    void ReleaseFallbackWindow();
    TFallbackWindow* FallbackWindow() const { return fallback_; }
    // One animation step: show frame AnimationFrame, then move on, 13 wrapping to 1.
    void Timer1Timer();
    // The alarm check (controller/AlarmCheck.h) once the pop-up and the reminder service were
    // handed over; then the timer runs on exactly while alarms are queued.
    void Timer2Timer();

    // Plays the event type's sound and starts the animation; silent for an unknown type.
    void PlayEventSound(const std::string& eventType);
    // Starts the reminder's program without a shell; an error box when it cannot start.
    void RunReminderProgram(const std::string& commandLine);

    // Puts the program's own picture back into the tray.
    void ShowApplicationIcon();
    // A later start of the program in the same directory asked for this one: the calendar comes
    // up, or the reminder editor where the calendar is not offered.
    void ShowOnRequest();

    // Opens a store of the program from path; changes it cannot write back are kept for the next
    // start (store::TQDB::setKeepFolder), in the data folder when the state folder takes nothing.
    // A failure is told to the user in an error box
    // naming the file and the reason; the program then goes on without that store, which stays
    // closed (so nothing is ever written to its file) and is named in the tray icon's tip until
    // the program is started again. Returns false on failure.
    bool OpenStore(store::TQDB& store, const std::string& path) override;
    // Writes an open store back and closes it; a failure is told in an error box naming the file
    // and the reason, and the store stays open with everything in it. Returns false on failure.
    // A file written beside the store's own is told as after any write (WrittenBeside).
    bool CloseStore(store::TQDB& store) override;
    // The same where nobody may be there to answer (a signal, the end of the desktop session):
    // what would have been told is kept in the note file for the next start instead. A failed
    // write-back is tried a second time before it is noted.
    void CloseStoreUnattended(store::TQDB& store);
    // After a write-back: when the store wrote its file beside its own ("1." + the name, because
    // another program changed the file meanwhile and the two could not be merged), tells the
    // user once per such file which file holds what; unattended, leaves that in the note file.
    void WrittenBeside(store::TQDB& store, bool attended = true);
    // A watched store's file, or its folder, changed (the watcher saw it). Each watched store
    // looks at its file: another program's version is merged into what the store holds (a
    // reminder, type or address that only one side changed is taken from that side; where both
    // changed it, both are kept) and the result written to the file once; the user is told of
    // what both changed, and StoreChanged raised for the reminder store. A file that reads as
    // damaged is left as it is and read again once it has stayed unchanged for kSettleDelay;
    // should it still be damaged then, the store's version is written beside it ("1." + the
    // name) and the user told. The stores go on with what they hold meanwhile. Our own writes,
    // and a file touched without a change of its bytes, change nothing.
    void ReminderFileChanged();
    // Shows, and forgets, what the last run left in the note file because it could not ask.
    void ShowNotes();
    // Makes a store of another window (the event types', the address book's) watched as the
    // reminder store is (ReminderFileChanged), tell what WrittenBeside tells after each of its
    // writes, and run merged after another program's version was merged into it; the reminder
    // store tells through QDB1BeforeOverWrite. Call it after OpenStore.
    void WatchWrites(store::TQDB& store, std::function<void()> merged = {}) override;
    // Whether someone is there to be told: while not, what a merge into a store kept twice goes
    // to the note file instead of a message (the desktop session ending, say).
    void SetAttended(bool attended) { attended_ = attended; }

  signals:
    // The controller closed (FormCloseQuery agreed): the program ends.
    void Closed();
    // The tray menu's and the tray click's requests for the other windows, which the application
    // brings up (the address book it makes first).
    void EventEditorWanted();
    void OptionsWanted();
    void ReminderEditorWanted();
    void SetAlarmWanted();
    void CalendarWanted();
    void AddressBookWanted();
    void TodayListWanted();
    void AboutWanted();
    // The keys of QDB1 changed under the program's windows rather than through one of them: the
    // store was reloaded from a file replaced by someone else, or its keys were rewritten as a
    // whole (a new date format, say). Raised once per such change, after QDB1 and MonthKeyList
    // hold the new state. Every part that keeps keys or positions of the store (the reminder
    // editor's list, the calendar's decorations, the alarm table) connects to it and refills
    // what it holds; a current position in QDB1 may have moved.
    void StoreChanged();

  private:
    void BuildMenu();
    void UpdateToolTip();
    // What a store that just opened needs the user to know: what a damaged file lost, a file
    // that cannot be written.
    void TellOpened(const store::TQDB& store, const std::string& path);
    void LeaveNote(const QString& text);
    // The list of today's reminders shows TodayTextList.
    void ShowTodayLines();
    // Offers the changes earlier runs could not write to a store of the data folder and kept
    // (controller/KeptChangesOffer.h); run by FormCreate once the reminder store is open.
    void OfferKeptChanges();
    void WatchFile(const std::string& path);
    // Looks at a store's file (see ReminderFileChanged); settled: it has stayed as it is since
    // it was found damaged.
    void LookAtStore(store::TQDB& store, bool settled);
    // Tells the user of what a merge into store kept twice, and runs merged after it.
    void TellMerges(store::TQDB& store, std::function<void()> merged);
    static QString EarlierBesideText(const store::TQDB& store);

    // A notification area came or went.
    void TrayAvailabilityChanged(bool available);

    const settings::TAppliedOptions& options_;
    TReminderService* service_ = nullptr;
    TPopupShowing* popup_ = nullptr;
    TTodayListing* todayList_ = nullptr;
    TCloseQuestion* closeQuestion_ = nullptr;
    TEventTypeLookup* eventTypes_ = nullptr;
    TFallbackWindow* fallback_ = nullptr;
    std::vector<std::string> unavailable_;
    std::filesystem::path dataDir_;  // the current directory at start-up: the stores, the notes
    std::map<const store::TQDB*, std::string> opened_;  // the file each store was opened from
    std::set<std::string> toldBeside_;                  // files written beside, told already
    QFileSystemWatcher* watcher_;     // the watched stores' files and their folder
    QTimer* watchDelay_;              // lets a writer finish before the file is looked at
    QTimer* settleDelay_;             // a damaged file's time to stay as it is
    std::set<store::TQDB*> damaged_;  // stores whose file read as damaged, waiting to settle
    store::TQDB* watchedEvents_ = nullptr;
    store::TQDB* watchedAddresses_ = nullptr;
    bool attended_ = true;  // someone is there to be told (not while ending on a signal)
    bool closing_ = false;  // a store is being closed: what it merged is told at once
    std::array<QIcon, platform::kAnimationFrames> frames_;  // each loaded when first shown
};
