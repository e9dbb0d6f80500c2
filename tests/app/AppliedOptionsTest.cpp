// What the options dialog changes reaches the other windows only through "Save Options": each
// option changed through the dialog's own controls, in the program's windows as the program makes
// them, is seen by no other window while unsaved or after the dialog was closed, and by them once
// saved; the dialog shown again starts from what is applied.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <ostream>
#include <string>

#include "app/ApplicationForms.h"
#include "calendar/DrawCalendar.h"
#include "calendar/calendar.h"
#include "calendar/pikdate.h"
#include "controller/Dragblot.h"
#include "controller/RemList.h"
#include "controller/ReminderScan.h"
#include "controller/TrayIcon.h"
#include "controller/fInvisible.h"
#include "editors/DataInput.h"
#include "model/DateText.h"
#include "model/DateTime.h"
#include "model/ReminderBlock.h"
#include "platform/gui/Dialogs.h"
#include "settings/RegFiles.h"
#include "settings/ui/options.h"
#include "tests/app/ApplicationFormsFixture.h"
#include "tests/support/QtAnsweringDialogs.h"
#include "tests/support/QtScriptedDialogs.h"

namespace {

using app_tests::ApplicationFormsTest;
using testing_support::ScriptedDialogs;

void Click(QWidget* control) {
    QTest::mouseClick(control, Qt::LeftButton);
}

// A check box ticked or unticked from the keyboard, as its caption's letter or Tab reaches it.
void Tick(QCheckBox* box) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Space);
}

// The tray icon clicked once with nothing waiting: which window came up. The calendar is hidden
// again, so that the next click shows what it decides anew.
std::string TrayClickShows(TApplicationForms& app) {
    app.Controller().TrayIcon1->Activated(QSystemTrayIcon::Trigger);
    if (app.Forms().AddressBook) return "address book";
    if (!app.Forms().Calendar->isVisible()) return "nothing";
    app.Forms().Calendar->hide();
    return "calendar";
}

std::string TrayMenuOffersTheAddressBook(TApplicationForms& app) {
    emit app.Controller().PopupMenu1->aboutToShow();
    return app.Controller().AddressBook1->isVisible() ? "offered" : "not offered";
}

// What comes up while it lives is recorded and closed at once; then the test's own dialogs again.
class ModalRecorder final : public testing_support::AnsweringDialogs {
  public:
    explicit ModalRecorder(platform::Dialogs& restored) : restored_(restored) {
        platform::setDialogs(this);
    }
    ~ModalRecorder() override { platform::setDialogs(&restored_); }

  private:
    platform::Dialogs& restored_;
};

// A reminder due today, new for each call, found by the run's scan: whether its pop-up came up.
std::string ScanOfADueReminderShows(TApplicationForms& app) {
    static int made = 0;
    TController& controller = app.Controller();
    const std::string today = model::FormatDateText(controller.State.TheDateFormat, model::Today());
    model::TReminderFields fields;
    fields.DateText = "Due " + std::to_string(++made);
    fields.EventDate = today;
    fields.NextReminderDate = today;
    fields.EventType = "Birthday";
    fields.EventFrequency = model::efAnnually;
    const std::string block = model::BuildReminderBlock(fields);
    controller.QDB1.AddItem(block.data(), static_cast<std::int32_t>(block.size()),
                            model::ReminderKey(fields.EventDate, fields.DateText));
    ModalRecorder shown(platform::dialogs());
    controller.Scan->ScanReminders();
    for (const QString& name : shown.Shown)
        if (name == "DetailForm") return "pop-up";
    return "no pop-up";
}

// The run's scan over a store with nothing to bring up, the program started without arguments.
std::string ScanThatFindsNothing(TApplicationForms& app) {
    TController& controller = app.Controller();
    QSignalSpy closed(&controller, &TController::Closed);
    controller.Scan->NoArguments = true;
    controller.Scan->ScanReminders();
    QCoreApplication::processEvents();
    return closed.isEmpty() ? "goes on" : "ends the program";
}

std::string ColourName(const QColor& colour) {
    return colour.name().toStdString();
}

std::string FontText(const settings::TFontValue& font) {
    return font.Name + " " + std::to_string(font.Size());
}

TDrawCalendar& Grid(TApplicationForms& app) {
    return *app.Forms().Calendar->DrawCalendar1;
}

// The reminder editor's list, made as the user opens the editor.
QListWidget& EditorList(TApplicationForms& app) {
    app.Forms().Database->BuildWindow();
    return *app.Forms().Database->KeyList;
}

void ChooseColour(ScriptedDialogs& dialogs, QToolButton* button) {
    dialogs.ExpectColor(QColor(0x12, 0x34, 0x56));
    Click(button);
}

void ChooseFont(ScriptedDialogs& dialogs, QToolButton* button) {
    QFont chosen("DejaVu Sans");
    chosen.setPointSize(17);
    dialogs.ExpectFont(chosen);
    Click(button);
}

struct OptionCase {
    const char* name;
    // Changes the option as the user does, through the dialog's controls.
    void (*change)(TfrmOptions&, ScriptedDialogs&);
    // What another window shows or does by the option.
    std::string (*seen)(TApplicationForms&);
};

const OptionCase kOptionCases[] = {
    {"ShowCalendar", [](TfrmOptions& o, ScriptedDialogs&) { Tick(o.cbxCalendar); }, TrayClickShows},
    {"ShowAddress", [](TfrmOptions& o, ScriptedDialogs&) { Tick(o.cbxAddress); },
     TrayMenuOffersTheAddressBook},
    {"ShowReminder", [](TfrmOptions& o, ScriptedDialogs&) { Tick(o.cbxShowRem); },
     ScanOfADueReminderShows},
    // The desktop notifier reads the applied options it was made with when a reminder comes up
    // (its own tests show what it sends); here no notification server runs to hear it.
    {"DesktopNotifications", [](TfrmOptions& o, ScriptedDialogs&) { Tick(o.cbxNotify); },
     [](TApplicationForms& app) {
         return std::string(app.AppliedOptions().Values().DesktopNotifications ? "on" : "off");
     }},
    {"CloseOnNoReminder", [](TfrmOptions& o, ScriptedDialogs&) { Tick(o.cbxNoReminder); },
     ScanThatFindsNothing},
    {"TheDateFormat",
     [](TfrmOptions& o, ScriptedDialogs&) {
         o.cboDateType->setFocus();
         QTest::keyClick(o.cboDateType, Qt::Key_Down);
     },
     [](TApplicationForms& app) { return app.Controller().State.TheDateFormat; }},
    {"CalendarColor",
     [](TfrmOptions& o, ScriptedDialogs& d) { ChooseColour(d, o.sbCalendarColor); },
     [](TApplicationForms& app) {
         return std::to_string(Grid(app).Color()) + " " + std::to_string(Grid(app).ColumnColor(3));
     }},
    {"PopupRemColor",
     [](TfrmOptions& o, ScriptedDialogs& d) { ChooseColour(d, o.sbReminderColor); },
     [](TApplicationForms& app) { return ColourName(app.Forms().ListOfRems->blot1->Color()); }},
    {"EditBoxColor", [](TfrmOptions& o, ScriptedDialogs& d) { ChooseColour(d, o.sbEditBoxColor); },
     [](TApplicationForms& app) {
         return ColourName(app.Forms().Database->cboType->palette().color(QPalette::Base));
     }},
    {"FormColor", [](TfrmOptions& o, ScriptedDialogs& d) { ChooseColour(d, o.SpeedButton2); },
     [](TApplicationForms& app) {
         return ColourName(app.Forms().PickADate->palette().color(QPalette::Window));
     }},
    {"KeyListColor", [](TfrmOptions& o, ScriptedDialogs& d) { ChooseColour(d, o.SpeedButton3); },
     [](TApplicationForms& app) {
         return ColourName(EditorList(app).palette().color(QPalette::Base));
     }},
    {"ListFont", [](TfrmOptions& o, ScriptedDialogs& d) { ChooseColour(d, o.SpeedButton4); },
     [](TApplicationForms& app) {
         return ColourName(EditorList(app).palette().color(QPalette::Text));
     }},
    {"NameFont", [](TfrmOptions& o, ScriptedDialogs& d) { ChooseFont(d, o.sbNameFont); },
     [](TApplicationForms& app) { return FontText(Grid(app).HeaderFont()); }},
    {"NumberFont", [](TfrmOptions& o, ScriptedDialogs& d) { ChooseFont(d, o.sbNumberFont); },
     [](TApplicationForms& app) { return FontText(Grid(app).DateFont()); }},
    {"TextFont", [](TfrmOptions& o, ScriptedDialogs& d) { ChooseFont(d, o.sbTextFont); },
     [](TApplicationForms& app) { return FontText(Grid(app).TextFont()); }},
    {"HeaderFont", [](TfrmOptions& o, ScriptedDialogs& d) { ChooseFont(d, o.SpeedButton11); },
     [](TApplicationForms& app) {
         return app.Forms().Calendar->Panel1->font().family().toStdString();
     }},
};

void PrintTo(const OptionCase& c, std::ostream* os) {
    *os << c.name;
}

class OptionTest : public ApplicationFormsTest, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(OptionTest, ReachesTheOtherWindowsOnlyWhenSaved) {
    const OptionCase& c = GetParam();
    TApplicationForms app;
    TfrmOptions& options = *app.Forms().Options;
    const std::string before = c.seen(app);

    app.Controller().Options1->trigger();
    ASSERT_TRUE(options.isVisible());
    c.change(options, dialogs_);
    ASSERT_TRUE(options.btnSaveChanges->isEnabled()) << "the user's change";
    EXPECT_EQ(c.seen(app), before) << "changed in the dialog, not saved";
    Click(options.SpeedButton7);
    EXPECT_EQ(c.seen(app), before) << "the dialog closed without saving";

    app.Controller().Options1->trigger();
    EXPECT_TRUE(options.Values == app.AppliedOptions().Values()) << "shown again as applied";
    EXPECT_FALSE(options.btnSaveChanges->isEnabled());
    c.change(options, dialogs_);
    Click(options.btnSaveChanges);
    EXPECT_NE(c.seen(app), before) << "saved";
    app.CloseStores();
}

INSTANTIATE_TEST_SUITE_P(EveryOption, OptionTest, ::testing::ValuesIn(kOptionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The tray click reads "Single Click Opens Calendar" as saved, not as ticked in the open dialog.
TEST_F(ApplicationFormsTest, AnUnsavedTickLeavesTheTrayClickAsItWas) {
    TApplicationForms app;
    TfrmOptions& options = *app.Forms().Options;
    app.Controller().Options1->trigger();
    Tick(options.cbxCalendar);
    ASSERT_FALSE(options.cbxCalendar->isChecked());

    app.Controller().TrayIcon1->Activated(QSystemTrayIcon::Trigger);

    EXPECT_TRUE(app.Forms().Calendar->isVisible());
    EXPECT_EQ(app.Forms().AddressBook, nullptr);
    app.CloseStores();
}

// Start-up reads the stored options into what every window works by, before any window needs
// them.
TEST_F(ApplicationFormsTest, StartUpAppliesTheStoredOptions) {
    settings::TRegFile reg(registry_);
    reg.Key = "Software\\Pellmark";
    reg.WriteValue("ShowAddress", 0);
    reg.WriteValue("KeyListColor", static_cast<std::int32_t>(0x00ABCDEF));

    TApplicationForms app;

    EXPECT_FALSE(app.AppliedOptions().Values().ShowAddress);
    EXPECT_EQ(TrayMenuOffersTheAddressBook(app), "not offered");
    EXPECT_EQ(ColourName(EditorList(app).palette().color(QPalette::Base)), "#efcdab");
    app.CloseStores();
}

}  // namespace
