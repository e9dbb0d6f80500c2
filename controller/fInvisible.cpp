#include "controller/fInvisible.h"

#include <QAction>
#include <QApplication>
#include <QFileSystemWatcher>
#include <QMenu>
#include <QScopedValueRollback>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "calendar/DrawCalendar.h"
#include "controller/AlarmCheck.h"
#include "controller/CloseQuestion.h"
#include "controller/FallbackWindow.h"
#include "controller/KeptChangesOffer.h"
#include "controller/NoteFile.h"
#include "controller/TodayFile.h"
#include "controller/TodayListing.h"
#include "controller/TrayHost.h"
#include "controller/TrayIcon.h"
#include "editors/PopupShowing.h"
#include "model/DateText.h"
#include "model/ReminderMerge.h"
#include "platform/FileTrust.h"
#include "platform/Files.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/HandlerTable.h"
#include "platform/gui/HelpViewer.h"
#include "platform/gui/Icons.h"
#include "settings/DateFormatSetting.h"

namespace {

QAction* AddItem(QMenu* menu, const char* name, const QString& caption) {
    QAction* action = caption.isEmpty() ? menu->addSeparator() : menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

}  // namespace

TController::TController(const settings::TAppliedOptions& options, QWidget* parent)
    : QWidget(parent), options_(options), dataDir_(std::filesystem::current_path()) {
    setObjectName("Controller");
    setWindowTitle("Pellmark");
    RegFile1.RootKey = settings::TRootKey::hkCurrentUser;
    RegFile1.Key = kSettingsKey;
    QDB1.setCacheSize(16384);
    QDB1.setCacheFrequency(0);
    QDB1.WarnCannotCache = [this](store::TQDB& sender) { QDB1WarnCannotCache(sender); };
    QDB1.BeforeOverWrite = [this](store::TQDB& sender, bool& ok) {
        QDB1BeforeOverWrite(sender, ok);
    };
    QDB1.setMergeRules(&model::ReminderMergeRules());
    TellMerges(QDB1, [this] { emit StoreChanged(); });

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(kAnimationInterval);
    connect(Timer1, &QTimer::timeout, this, &TController::Timer1Timer);
    watcher_ = new QFileSystemWatcher(this);
    watchDelay_ = new QTimer(this);
    watchDelay_->setSingleShot(true);
    watchDelay_->setInterval(kWatchDelay);
    connect(watchDelay_, &QTimer::timeout, this, &TController::ReminderFileChanged);
    settleDelay_ = new QTimer(this);
    settleDelay_->setSingleShot(true);
    settleDelay_->setInterval(kSettleDelay);
    connect(settleDelay_, &QTimer::timeout, this, [this] {
        const std::set<store::TQDB*> damaged = std::move(damaged_);
        damaged_.clear();
        for (store::TQDB* store : damaged)
            if (opened_.count(store)) LookAtStore(*store, true);
    });
    for (auto signal : {&QFileSystemWatcher::directoryChanged, &QFileSystemWatcher::fileChanged})
        connect(watcher_, signal, this, [this] {
            watchDelay_->start();
            // A damaged file is read again only once it has stayed as it is for a while.
            if (!damaged_.empty()) settleDelay_->start();
        });

    Timer2 = new QTimer(this);
    Timer2->setObjectName("Timer2");
    Timer2->setInterval(kAlarmInterval);
    connect(Timer2, &QTimer::timeout, this, &TController::Timer2Timer);
    connect(this, &TController::StoreChanged, this, [this] {
        if (service_) controller::FollowStoreChange(*this);
    });

    DrawCalendar1 = new TDrawCalendar(this);
    DrawCalendar1->setObjectName("DrawCalendar1");
    DrawCalendar1->hide();

    BuildMenu();
    TrayIcon1 = new TTrayIcon(this);
    TrayIcon1->setObjectName("TrayIcon1");
    ShowApplicationIcon();
    UpdateToolTip();
    TrayIcon1->SetPopupMenu(PopupMenu1);
    TrayIcon1->OnClick = [this] { TrayIcon1Click(); };
    TrayIcon1->SetActive(true);
    TrayHost1 = new TTrayHost(this);
    TrayHost1->setObjectName("TrayHost1");
    TrayHost1->Available = [this] { return TrayIcon1->CanBeSeen(); };
    // An icon registered before the watcher came is unknown to it.
    connect(TrayHost1, &TTrayHost::WatcherAppeared, this, [this] { TrayIcon1->Reregister(); });
    connect(TrayHost1, &TTrayHost::Changed, this, &TController::TrayAvailabilityChanged);
}

TController::~TController() {
    // The icon leaves the notification area before the menu it refers to goes.
    delete TrayIcon1;
    // The date reading of the chosen format goes with the controller that chose it.
    model::SetReadingDateFormat({});
}

void TController::BuildMenu() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    Help1 = AddItem(PopupMenu1, "Help1", "&Help");
    About1 = AddItem(PopupMenu1, "About1", "&About");
    N1 = AddItem(PopupMenu1, "N1", {});
    StopAnimation1 = AddItem(PopupMenu1, "StopAnimation1", "&Stop Animatied Cursor");
    StopAnimation1->setVisible(false);
    EventEditor1 = AddItem(PopupMenu1, "EventEditor1", "&Event Editor");
    Options1 = AddItem(PopupMenu1, "Options1", "SetUp &Options");
    AddReminders1 = AddItem(PopupMenu1, "AddReminders1", "Add/Edit &Reminders");
    Animate1 = AddItem(PopupMenu1, "Animate1", "A&nimate");
    Animate1->setCheckable(true);
    Animate1->setVisible(false);
    N3 = AddItem(PopupMenu1, "N3", {});
    SetAnAlarm1 = AddItem(PopupMenu1, "SetAnAlarm1", "Set An A&larm");
    AddressBook1 = AddItem(PopupMenu1, "AddressBook1", "Address &Book");
    ViewCalendar1 = AddItem(PopupMenu1, "ViewCalendar1", "&View Calendar");
    N2 = AddItem(PopupMenu1, "N2", {});
    Close1 = AddItem(PopupMenu1, "Close1", "&Close");

    connect(PopupMenu1, &QMenu::aboutToShow, this, &TController::PopupMenu1Popup);
    const std::pair<QAction*, void (TController::*)()> handlers[] = {
        {Help1, &TController::Help1Click},
        {About1, &TController::About1Click},
        {StopAnimation1, &TController::StopAnimation1Click},
        {EventEditor1, &TController::EventEditor1Click},
        {Options1, &TController::Options1Click},
        {AddReminders1, &TController::AddReminders1Click},
        {Animate1, &TController::Animate1Click},
        {SetAnAlarm1, &TController::SetAnAlarm1Click},
        {AddressBook1, &TController::AddressBook1Click},
        {ViewCalendar1, &TController::ViewCalendar1Click},
        {Close1, &TController::Close1Click},
    };
    platform::ConnectHandlers(*this, handlers);
}

void TController::FormCreate() {
    State.CurrentAlarmRow = 0;
    State.DontShowAgain = false;
    State.DueCount = 0;
    State.TodayFileLoaded = false;

    move(-5000, y());
    hide();

    const std::filesystem::path here = std::filesystem::current_path();
    OpenStore(QDB1, (here / kReminderStoreName).string());
    // Chosen once the store is open: a first start takes the format that reads the keys it holds.
    State.TheDateFormat = settings::LoadDateFormat(RegFile1, MonthKeyList.Copy());
    model::SetReadingDateFormat(State.TheDateFormat);
    // Before anything is brought up, so that the start-up scan decides on the merged reminders
    // and nothing a kept change moved on comes up again.
    OfferKeptChanges();

    const std::filesystem::path today = here / controller::kTodayFileName;
    controller::DeleteStaleTodayFile(today, model::Today());
    if (std::filesystem::exists(today)) {
        Timer1->start();
        StopAnimation1->setVisible(true);
        try {
            TodayTextList = controller::ReadTodayFile(today);
            State.TodayFileLoaded = true;
            ShowTodayLines();
        } catch (const platform::EUntrustedFile& error) {
            // The scan writes the day's list in its place.
            Timer1->stop();
            StopAnimation1->setVisible(false);
            platform::dialogs().Message(QString::fromStdString(error.what()) +
                                        ".\n\nToday's list is made afresh.");
        }
    }
}

bool TController::OpenStore(store::TQDB& store, const std::string& path) {
    try {
        // What the store cannot write back is kept for the next start rather than lost.
        store.setKeepFolder(dataDir_.string());
        store.OpenFile(path);
        opened_[&store] = path;
        if (&store == &QDB1) WatchFile(path);
        TellOpened(store, path);
        return true;
    } catch (const std::exception& error) {
        const std::string name = std::filesystem::path(path).filename().string();
        if (std::find(unavailable_.begin(), unavailable_.end(), name) == unavailable_.end())
            unavailable_.push_back(name);
        UpdateToolTip();
        platform::dialogs().Error(
            QApplication::applicationDisplayName(),
            QString("Pellmark could not open the file %1:\n%2.\n\nIt goes on without this file "
                    "until it is started again, and writes nothing to it.")
                .arg(QString::fromStdString(path), QString::fromStdString(error.what())));
        return false;
    }
}

void TController::TellOpened(const store::TQDB& store, const std::string& path) {
    const store::TLoadLosses& losses = store.LoadLosses();
    if (losses.Any())
        platform::dialogs().Message(
            QString("The file %1 is damaged and did not load in full. %2\n\nIts original bytes are "
                    "kept in %3. Pellmark goes on with what could be read and writes that back "
                    "to %1 at the end.")
                .arg(QString::fromStdString(path), QString::fromStdString(losses.Describe()),
                     QString::fromStdString(losses.DamagedCopyPath.empty()
                                                ? std::string("no copy")
                                                : losses.DamagedCopyPath)));
    if (store.FileReadOnly())
        platform::dialogs().Message(
            QString("The file %1 cannot be written. Pellmark shows what it holds, but no change "
                    "to it can be saved until the file may be written again.")
                .arg(QString::fromStdString(path)));
}

void TController::WatchFile(const std::string& path) {
    // A replacement by rename is a new file: the folder's change tells of it, and the new file is
    // watched from then on.
    const QString file = QString::fromStdString(path);
    const QString dir = QString::fromStdString(std::filesystem::path(path).parent_path().string());
    if (!watcher_->directories().contains(dir)) watcher_->addPath(dir);
    if (!watcher_->files().contains(file)) watcher_->addPath(file);
}

void TController::ReminderFileChanged() {
    for (store::TQDB* store : {&QDB1, watchedEvents_, watchedAddresses_}) {
        if (!store) continue;
        const auto opened = opened_.find(store);
        if (opened == opened_.end()) continue;
        WatchFile(opened->second);
        // A file already found damaged waits until it has stayed as it is.
        if (!damaged_.count(store)) LookAtStore(*store, false);
    }
}

void TController::LookAtStore(store::TQDB& store, bool settled) {
    if (store.FileName().empty()) return;
    const std::string path = opened_.count(&store) ? opened_[&store] : store.FileName();
    store::TQDB::TFileChange change;
    try {
        // A merge is told, and followed, through TellMerges.
        change = store.FileChange();
    } catch (const std::exception& error) {
        platform::dialogs().Error(
            QApplication::applicationDisplayName(),
            QString("Another program changed the file %1, and Pellmark could not merge it with "
                    "what it holds:\n%2.\n\nNothing is lost: Pellmark goes on with what it "
                    "holds and merges again at the next change of the file or its next save.")
                .arg(QString::fromStdString(path), QString::fromStdString(error.what())));
        return;
    }
    if (change.Kind != store::TQDB::TFileChange::Damaged || change.Known) return;
    if (!settled) {
        // Perhaps still being written: looked at again once it has stayed as it is.
        damaged_.insert(&store);
        settleDelay_->start();
        return;
    }
    // It stays damaged: nothing can be merged. Ours goes beside it, the file is left as it is.
    try {
        store.WriteBeside();
    } catch (const std::exception& error) {
        platform::dialogs().Error(
            QApplication::applicationDisplayName(),
            QString("Another program changed the file %1, which cannot be read now (%2), and "
                    "Pellmark could not write its own version beside it:\n%3.\n\nPellmark goes "
                    "on with what it holds and leaves %1 as it is.")
                .arg(QString::fromStdString(path), QString::fromStdString(change.Problem),
                     QString::fromStdString(error.what())));
        return;
    }
    toldBeside_.insert(store.WrittenBeside());
    platform::dialogs().Message(
        QString("Another program changed the file %1, and it cannot be read as it stands: %2. "
                "Pellmark left it as it is and goes on with what it held, which was written to "
                "%3.%4")
            .arg(QString::fromStdString(path), QString::fromStdString(change.Problem),
                 QString::fromStdString(store.WrittenBeside()), EarlierBesideText(store)));
}

void TController::TellMerges(store::TQDB& store, std::function<void()> merged) {
    store.OnFileMerged = [this, merged = std::move(merged)](
                             store::TQDB& sender, const store::TQDB::TFileChange& change) {
        const auto opened = opened_.find(&sender);
        const std::string path = opened == opened_.end() ? sender.FileName() : opened->second;
        const QString text = QString::fromStdString(store::DescribeMerge(path, change.Notices));
        if (closing_ && attended_) {
            if (!text.isEmpty()) platform::dialogs().Message(text);
            return;
        }
        // Nobody to ask: noted for the next start, and the program goes on with what came in.
        if (!attended_ && !text.isEmpty()) LeaveNote(text);
        // Told, and followed, once the write that merged is over: it may have come from inside
        // a window's own save.
        QTimer::singleShot(0, this,
                           [this, store = &sender, text = attended_ ? text : QString(), merged] {
                               if (!text.isEmpty()) platform::dialogs().Message(text);
                               // The address book's store may have been closed and destroyed
                               // meanwhile.
                               if (merged && opened_.count(store)) merged();
                           });
    };
}

void TController::WatchWrites(store::TQDB& store, std::function<void()> merged) {
    store.BeforeOverWrite = [this](store::TQDB& sender, bool& ok) {
        ok = false;
        // Told once the write that asked is over and WrittenBeside names the file.
        QTimer::singleShot(0, this, [this, store = &sender] {
            // The address book's store may have been closed and destroyed meanwhile.
            if (opened_.count(store)) WrittenBeside(*store);
        });
    };
    TellMerges(store, std::move(merged));
    const auto opened = opened_.find(&store);
    if (opened == opened_.end()) return;
    const bool addresses = std::filesystem::path(opened->second).filename() == "address.qdb";
    (addresses ? watchedAddresses_ : watchedEvents_) = &store;
    WatchFile(opened->second);
}

QString TController::EarlierBesideText(const store::TQDB& store) {
    if (store.EarlierBeside().empty()) return {};
    return QString(" The file of that name that was there before was kept as %1.")
        .arg(QString::fromStdString(store.EarlierBeside()));
}

void TController::WrittenBeside(store::TQDB& store, bool attended) {
    const std::string& beside = store.WrittenBeside();
    if (beside.empty() || !toldBeside_.insert(beside).second) return;
    const auto opened = opened_.find(&store);
    const QString own =
        QString::fromStdString(opened == opened_.end() ? store.FileName() : opened->second);
    const QString text =
        QString(
            "Another program changed the file %1 while Pellmark had it open, and the two could "
            "not be merged. So that neither is lost, %1 was left as the other program wrote it, "
            "and Pellmark's version was written to %2.%3 Compare the two and keep the one you "
            "want.")
            .arg(own, QString::fromStdString(beside), EarlierBesideText(store));
    if (attended)
        platform::dialogs().Message(text);
    else
        LeaveNote(text);
}

void TController::LeaveNote(const QString& text) {
    try {
        controller::AddNotes(dataDir_, {text.toStdString()});
    } catch (const std::exception& error) {
        // Nobody to tell now: standard error is all there is.
        std::fprintf(stderr, "pellmark: %s\n(%s)\n", text.toLocal8Bit().constData(), error.what());
    }
}

void TController::ShowNotes() {
    for (const std::string& note : controller::TakeNotes(dataDir_))
        platform::dialogs().Message(QString::fromStdString(note));
}

void TController::OfferKeptChanges() {
    controller::OfferKeptChanges(
        dataDir_,
        [this](const std::string& path) -> store::TQDB* {
            // Only the reminder store is open so early; the others are opened for the merge.
            const auto opened = opened_.find(&QDB1);
            if (opened != opened_.end() && !QDB1.FileName().empty() &&
                platform::FullPath(opened->second) == platform::FullPath(path))
                return &QDB1;
            return nullptr;
        },
        [this](store::TQDB& store) {
            if (&store == &QDB1) emit StoreChanged();
        });
}

void TController::CloseStoreUnattended(store::TQDB& store) {
    const std::string path = store.FileName();
    const QScopedValueRollback<bool> unattended(attended_, false);
    // Nobody can be asked to free room or put a drive back: a second try is all there is.
    for (int attempt = 1;; ++attempt) {
        try {
            store.Close();
            WrittenBeside(store, false);
            opened_.erase(&store);
            return;
        } catch (const std::exception& error) {
            if (attempt < 2) continue;
            LeaveNote(QString("Pellmark could not write back the file %1 when it last ended:\n%2."
                              "\n\nThe file holds what it held before; the changes of that run "
                              "since it was last saved are not in it.")
                          .arg(QString::fromStdString(path), QString::fromStdString(error.what())));
            opened_.erase(&store);
            return;
        }
    }
}

bool TController::CloseStore(store::TQDB& store) {
    const std::string path = store.FileName();
    const QScopedValueRollback<bool> closing(closing_, true);
    try {
        store.Close();
        WrittenBeside(store);
        opened_.erase(&store);
        return true;
    } catch (const std::exception& error) {
        opened_.erase(&store);
        platform::dialogs().Error(
            QApplication::applicationDisplayName(),
            QString("Pellmark could not write back the file %1:\n%2.\n\nIt tries once more as it "
                    "ends. Should that fail too, the file keeps what it held before, without the "
                    "changes since it was last saved.")
                .arg(QString::fromStdString(path), QString::fromStdString(error.what())));
        return false;
    }
}

void TController::UpdateToolTip() {
    QString tip = QApplication::applicationDisplayName();
    for (std::size_t i = 0; i < unavailable_.size(); ++i)
        tip += (i == 0 ? " - without " : ", ") + QString::fromStdString(unavailable_[i]);
    TrayIcon1->SetToolTip(tip);
}

void TController::AppException(QObject*, const std::exception& error) {
    platform::dialogs().Error(QApplication::applicationDisplayName(),
                              QString::fromStdString(error.what()) + ".");
}

void TController::QueueAlarm(const model::TDatabaseData& record, int row) {
    StringGrid1.Put(static_cast<std::size_t>(row),
                    {record.AlarmTime, record.EventType, record.Description, record.RunProgram,
                     record.DateText, std::to_string(record.ReminderFrequencyDays)});
    Timer2->start();
    State.DueCount += 1;
    StringGrid1.SetRowCount(static_cast<std::size_t>(State.DueCount));
}

void TController::FormCloseQuery(QObject*, bool& CanClose) {
    if (!AlarmsPending() || !closeQuestion_) return;
    CanClose = closeQuestion_->ConfirmClose(StringGrid1.QueuedAlarmLines());
}

void TController::QDB1WarnCannotCache(store::TQDB&) {
    platform::dialogs().Message("Reminder was unable to cache");
}

void TController::QDB1BeforeOverWrite(store::TQDB& sender, bool& OK) {
    platform::dialogs().Message("WARNING:  About to overwrite");
    OK = false;
    QTimer::singleShot(0, this, [this, &sender] { WrittenBeside(sender); });
}

void TController::ShowApplicationIcon() {
    TrayIcon1->SetIcon(platform::pellmarkTrayIcon(), QStringLiteral("pellmark"));
}

void TController::ShowOnRequest() {
    if (options_.Values().ShowCalendar)
        ViewCalendar1Click();
    else
        AddReminders1Click();
}

void TController::TrayIcon1Click() {
    // DueCount counts the alarms queued too: those still waiting (a snoozed one among them) have
    // not come up, and the pop-up may hold one of them.
    const int waiting = static_cast<int>(StringGrid1.PendingCount());
    const int count = State.DueCount - waiting;
    if (count == 1 && !State.DontShowAgain && popup_ && !popup_->Snoozed()) {
        popup_->ShowAgain();
    } else if ((State.TodayFileLoaded || count > 1) &&
               std::filesystem::exists(controller::kTodayFileName)) {
        emit TodayListWanted();
        Timer1->stop();
        ShowApplicationIcon();
    } else if (options_.Values().ShowCalendar) {
        ViewCalendar1Click();
    } else {
        AddressBook1Click();
    }
}

void TController::PopupMenu1Popup() {
    AddressBook1->setVisible(options_.Values().ShowAddress);
}

void TController::StopAnimation1Click() {
    Timer1->stop();
    StopAnimation1->setVisible(false);
    ShowApplicationIcon();
}

void TController::Animate1Click() {
    if (Timer1->isActive()) {
        Timer1->stop();
        ShowApplicationIcon();
    } else {
        Timer1->start();
    }
    Animate1->setChecked(Timer1->isActive());
}

void TController::Help1Click() {
    platform::helpViewer().ShowContents();
}

void TController::About1Click() {
    emit AboutWanted();
}

void TController::EventEditor1Click() {
    emit EventEditorWanted();
}
void TController::Options1Click() {
    emit OptionsWanted();
}
void TController::AddReminders1Click() {
    emit ReminderEditorWanted();
}
void TController::SetAnAlarm1Click() {
    emit SetAlarmWanted();
}
void TController::ViewCalendar1Click() {
    emit CalendarWanted();
}

void TController::AddressBook1Click() {
    if (!State.AddressBookOpen) emit AddressBookWanted();
}

void TController::Close1Click() {
    // Chosen from the tray while a pop-up is open: the question about queued alarms waits for
    // the pop-up's answer rather than opening inside it.
    Popups.Run([this] { EndProgram(); });
}

bool TController::EndProgram() {
    bool canClose = true;
    FormCloseQuery(this, canClose);
    if (canClose) emit Closed();
    return canClose;
}

void TController::UseFallbackWindow(QWidget& window) {
    delete fallback_;
    fallback_ = new TFallbackWindow(
        window, [this] { return EndProgram(); }, this);
    TrayAvailabilityChanged(TrayHost1->Available());
}

void TController::ReleaseFallbackWindow() {
    if (fallback_) fallback_->Release();
    TrayHost1->SetLooking(false);
}

void TController::TrayAvailabilityChanged(bool available) {
    if (!fallback_) return;
    fallback_->SetTrayAvailable(available);
    // While the window stands in, look out now and then for a notification area that comes
    // later; one that shows the icon tells of its going by itself.
    TrayHost1->SetLooking(fallback_->Looking());
}

void TController::Timer1Timer() {
    QIcon& frame = frames_.at(static_cast<std::size_t>(State.AnimationFrame - 1));
    if (frame.isNull()) frame = platform::animationFrame(State.AnimationFrame);
    TrayIcon1->SetIcon(frame);
    State.AnimationFrame =
        State.AnimationFrame + 1 > platform::kAnimationFrames ? 1 : State.AnimationFrame + 1;
}

void TController::UseTodayList(TTodayListing& list) {
    todayList_ = &list;
    ShowTodayLines();
}

void TController::ShowTodayLines() {
    if (!todayList_) return;
    todayList_->ClearEntries();
    todayList_->AddEntry(TodayTextList);
}

void TController::PopupDropped() {
    State.DontShowAgain = true;
}

void TController::TodayListClosed() {
    StopAnimation1->setVisible(false);
}
