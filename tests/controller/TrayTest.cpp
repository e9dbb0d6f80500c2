// The tray icon and its menu: what a left click brings up, which menu items show, the animation's
// frames, and the tip's length.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>

#include "calendar/calendar.h"
#include "controller/RemList.h"
#include "controller/SetAlarm.h"
#include "controller/TrayIcon.h"
#include "controller/fInvisible.h"
#include "editors/DataInput.h"
#include "editors/Details.h"
#include "editors/Events.h"
#include "editors/frmAddress.h"
#include "peripheral/aboutbox.h"
#include "platform/gui/Icons.h"
#include "settings/ui/options.h"
#include "tests/controller/ControllerFixture.h"

namespace controller_tests {
namespace {

QImage Picture(const QIcon& icon) {
    return icon.pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32);
}

enum class Shown { PopUp, ListOfReminders, Calendar, AddressBook };

struct ClickCase {
    const char* name;
    int dueCount;
    bool dontShowAgain;
    bool todayFileLoaded;
    bool todayFileExists;
    bool showCalendar;
    Shown shown;
};

class TrayClickTest : public ControllerTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(TrayClickTest, BringsUpWhatIsMostRelevant) {
    const ClickCase& c = GetParam();
    StartController();
    controller_->State.DueCount = c.dueCount;
    controller_->State.DontShowAgain = c.dontShowAgain;
    controller_->State.TodayFileLoaded = c.todayFileLoaded;
    if (c.todayFileExists) WriteFile(dir_.File("today.txt"), "Today is: x\r\n");
    Apply([&c](settings::TOptionValues& v) {
        v.ShowCalendar = c.showCalendar;
        // "ShowAddress" only hides the menu item; it never keeps the click from the address book.
        v.ShowAddress = false;
    });
    forms_.Details->resize(434, 292);

    controller_->TrayIcon1->Activated(QSystemTrayIcon::Trigger);

    EXPECT_EQ(c.shown == Shown::PopUp, forms_.Details->isVisible());
    EXPECT_EQ(c.shown == Shown::ListOfReminders, forms_.ListOfRems->isVisible());
    EXPECT_EQ(c.shown == Shown::Calendar, forms_.Calendar->isVisible());
    EXPECT_EQ(c.shown == Shown::AddressBook, forms_.AddressBook != nullptr);
    EXPECT_EQ(c.shown == Shown::AddressBook, controller_->State.AddressBookOpen);
    EXPECT_EQ(TDetailForm::kShownHeight, forms_.Details->height());
}

const ClickCase kClickCases[] = {
    {"OneReminderShowsThePopUp", 1, false, false, false, true, Shown::PopUp},
    {"OneReminderBeatsTheList", 1, false, true, true, true, Shown::PopUp},
    {"DontShowAgainFallsToTheCalendar", 1, true, false, false, true, Shown::Calendar},
    {"DontShowAgainFallsToTheAddressBook", 1, true, false, false, false, Shown::AddressBook},
    {"ListReadAtStartUp", 0, false, true, true, true, Shown::ListOfReminders},
    {"SeveralBroughtUp", 2, false, false, true, false, Shown::ListOfReminders},
    {"SeveralButListCancelled", 2, false, false, false, true, Shown::Calendar},
    {"ListReadButFileGone", 0, false, true, false, false, Shown::AddressBook},
    {"NothingWaitingOpensTheCalendar", 0, false, false, false, true, Shown::Calendar},
    {"NothingWaitingOpensTheAddressBook", 0, false, false, false, false, Shown::AddressBook},
    {"FileLeftButNothingLoaded", 0, false, false, true, true, Shown::Calendar},
};

INSTANTIATE_TEST_SUITE_P(Cases, TrayClickTest, ::testing::ValuesIn(kClickCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControllerTest, ShowingTheListStopsTheAnimationAndRestoresTheIcon) {
    WriteFile(dir_.File("today.txt"), "Today is: x\r\n");
    ASSERT_TRUE(SetLastWrite(dir_.File("today.txt"), model::EncodeDate(2026, 12, 24) + 0.2));
    StartController();
    ASSERT_TRUE(controller_->Timer1->isActive());
    controller_->Timer1Timer();
    ASSERT_NE(Picture(platform::pellmarkTrayIcon()), Picture(controller_->TrayIcon1->Icon()));

    controller_->TrayIcon1Click();

    EXPECT_TRUE(forms_.ListOfRems->isVisible());
    EXPECT_FALSE(controller_->Timer1->isActive());
    EXPECT_EQ(Picture(platform::pellmarkTrayIcon()), Picture(controller_->TrayIcon1->Icon()));
    // The menu item stays: only the list's own menu or the item itself hides it.
    EXPECT_TRUE(controller_->StopAnimation1->isVisible());
}

TEST_F(ControllerTest, AClickWhileTheAddressBookIsOpenMakesNoSecondOne) {
    StartController();
    Apply([](settings::TOptionValues& v) { v.ShowCalendar = false; });
    controller_->TrayIcon1Click();
    TAddress* first = forms_.AddressBook;
    ASSERT_NE(nullptr, first);
    controller_->TrayIcon1Click();
    EXPECT_EQ(first, forms_.AddressBook);
    const auto windows = QApplication::topLevelWidgets();
    EXPECT_EQ(1, std::count_if(windows.begin(), windows.end(),
                               [](QWidget* w) { return qobject_cast<TAddress*>(w) != nullptr; }));
}

struct MenuItem {
    const char* name;
    const char* caption;  // empty: a separator
    bool visibleAtStart;
};

class MenuTest : public ControllerTest, public ::testing::WithParamInterface<int> {};

const MenuItem kMenu[] = {
    {"Help1", "&Help", true},
    {"About1", "&About", true},
    {"N1", "", true},
    {"StopAnimation1", "&Stop Animatied Cursor", false},
    {"EventEditor1", "&Event Editor", true},
    {"Options1", "SetUp &Options", true},
    {"AddReminders1", "Add/Edit &Reminders", true},
    {"Animate1", "A&nimate", false},
    {"N3", "", true},
    {"SetAnAlarm1", "Set An A&larm", true},
    {"AddressBook1", "Address &Book", true},
    {"ViewCalendar1", "&View Calendar", true},
    {"N2", "", true},
    {"Close1", "&Close", true},
};

TEST_F(ControllerTest, MenuHoldsItsItemsInOrder) {
    StartController();
    const QList<QAction*> actions = controller_->PopupMenu1->actions();
    ASSERT_EQ(static_cast<qsizetype>(std::size(kMenu)), actions.size());
    for (std::size_t i = 0; i < std::size(kMenu); ++i) {
        SCOPED_TRACE(kMenu[i].name);
        const QAction* a = actions[static_cast<qsizetype>(i)];
        EXPECT_EQ(kMenu[i].name, a->objectName());
        EXPECT_EQ(*kMenu[i].caption == '\0', a->isSeparator());
        if (!a->isSeparator()) {
            EXPECT_EQ(kMenu[i].caption, a->text());
        }
        EXPECT_EQ(kMenu[i].visibleAtStart, a->isVisible());
    }
}

TEST_P(MenuTest, AddressBookItemFollowsTheOption) {
    StartController();
    const bool showAddress = GetParam() != 0;
    Apply([showAddress](settings::TOptionValues& v) { v.ShowAddress = showAddress; });
    emit controller_->PopupMenu1->aboutToShow();
    EXPECT_EQ(showAddress, controller_->AddressBook1->isVisible());
    EXPECT_FALSE(controller_->Animate1->isVisible());
}

INSTANTIATE_TEST_SUITE_P(ShowAddress, MenuTest, ::testing::Values(0, 1));

// In the open menu, an item's underlined letter chooses it.
TEST_F(ControllerTest, MenuLetterChoosesItsItem) {
    StartController();
    QMenu& menu = *controller_->PopupMenu1;
    menu.popup(QPoint(100, 100));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));

    QTest::keyClick(&menu, Qt::Key_E);

    EXPECT_TRUE(forms_.EventEditor->isVisible());
    EXPECT_FALSE(menu.isVisible());
    forms_.EventEditor->hide();
}

TEST_F(ControllerTest, MenuItemsOpenTheirWindows) {
    StartController();
    const std::pair<QAction*, QWidget*> items[] = {
        {controller_->EventEditor1, forms_.EventEditor}, {controller_->Options1, forms_.Options},
        {controller_->AddReminders1, forms_.Database},   {controller_->SetAnAlarm1, forms_.Alarm},
        {controller_->ViewCalendar1, forms_.Calendar},
    };
    for (const auto& [action, window] : items) {
        SCOPED_TRACE(action->objectName().toStdString());
        ASSERT_FALSE(window->isVisible());
        action->trigger();
        EXPECT_TRUE(window->isVisible());
    }
    controller_->Help1->trigger();
    EXPECT_EQ(std::vector<int>{0}, help_.contexts);
    controller_->AddressBook1->trigger();
    ASSERT_NE(nullptr, forms_.AddressBook);
    EXPECT_TRUE(forms_.AddressBook->isVisible());
}

TEST_F(ControllerTest, EveryAboutClickMakesANewAboutBox) {
    StartController();
    auto count = [] {
        const auto windows = QApplication::topLevelWidgets();
        return std::count_if(windows.begin(), windows.end(),
                             [](QWidget* w) { return qobject_cast<TAboutBox*>(w) != nullptr; });
    };
    const auto before = count();
    controller_->About1->trigger();
    controller_->About1->trigger();
    EXPECT_EQ(before + 2, count());
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TAboutBox*>(w)) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(ControllerTest, ClosingTheAddressBookDestroysItAndAllowsANewOne) {
    StartController();
    controller_->AddressBook1Click();
    ASSERT_TRUE(controller_->State.AddressBookOpen);
    forms_.AddressBook->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(nullptr, forms_.AddressBook);
    EXPECT_FALSE(controller_->State.AddressBookOpen);
    controller_->AddressBook1Click();
    EXPECT_NE(nullptr, forms_.AddressBook);
}

TEST_F(ControllerTest, StopAnimationStopsAndHidesItself) {
    WriteFile(dir_.File("today.txt"), "Today is: x\r\n");
    ASSERT_TRUE(SetLastWrite(dir_.File("today.txt"), model::EncodeDate(2026, 12, 24) + 0.2));
    StartController();
    controller_->Timer1Timer();
    controller_->StopAnimation1->trigger();
    EXPECT_FALSE(controller_->Timer1->isActive());
    EXPECT_FALSE(controller_->StopAnimation1->isVisible());
    EXPECT_EQ(Picture(platform::pellmarkTrayIcon()), Picture(controller_->TrayIcon1->Icon()));
}

TEST_F(ControllerTest, AnimateSwitchesTheAnimationOverAndTicksWhileItRuns) {
    StartController();
    controller_->Animate1Click();
    EXPECT_TRUE(controller_->Timer1->isActive());
    EXPECT_TRUE(controller_->Animate1->isChecked());
    controller_->Timer1Timer();
    controller_->Animate1Click();
    EXPECT_FALSE(controller_->Timer1->isActive());
    EXPECT_FALSE(controller_->Animate1->isChecked());
    EXPECT_EQ(Picture(platform::pellmarkTrayIcon()), Picture(controller_->TrayIcon1->Icon()));
}

TEST_F(ControllerTest, AnimationShowsTheFramesInTurnAndWraps) {
    StartController();
    EXPECT_EQ(TController::kAnimationInterval, controller_->Timer1->interval());
    controller_->State.AnimationFrame = 12;
    const int expected[] = {12, 13, 1, 2};
    for (const int frame : expected) {
        SCOPED_TRACE(frame);
        controller_->Timer1Timer();
        EXPECT_EQ(Picture(platform::animationFrame(frame)),
                  Picture(controller_->TrayIcon1->Icon()));
    }
    EXPECT_EQ(3, controller_->State.AnimationFrame);
}

TEST_F(ControllerTest, TrayIconStartsWithTheProgramsIconAndTitle) {
    StartController();
    EXPECT_TRUE(controller_->TrayIcon1->Active());
    EXPECT_EQ(controller_->PopupMenu1, controller_->TrayIcon1->PopupMenu());
    EXPECT_EQ(QApplication::applicationDisplayName().left(TTrayIcon::kMaxToolTip),
              controller_->TrayIcon1->ToolTip());
    EXPECT_EQ(Picture(platform::pellmarkTrayIcon()), Picture(controller_->TrayIcon1->Icon()));
}

struct TipCase {
    const char* name;
    int length;
    int shown;
};

class TrayTipTest : public ::testing::TestWithParam<TipCase> {};

TEST_P(TrayTipTest, LongTipsAreCutTo62Characters) {
    TTrayIcon icon;
    QString tip;
    for (int i = 0; i < GetParam().length; ++i) tip += QChar(u'a' + i % 26);
    icon.SetToolTip(tip);
    EXPECT_EQ(tip.left(GetParam().shown), icon.ToolTip());
}

INSTANTIATE_TEST_SUITE_P(Lengths, TrayTipTest,
                         ::testing::Values(TipCase{"Empty", 0, 0}, TipCase{"Short", 23, 23},
                                           TipCase{"Exactly62", 62, 62}, TipCase{"Of63", 63, 62},
                                           TipCase{"Of70", 70, 62}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TrayIcon, ReportsEachMouseActionToItsOwnEvent) {
    TTrayIcon icon;
    std::vector<std::string> fired;
    icon.OnClick = [&] { fired.push_back("click"); };
    icon.OnDblClick = [&] { fired.push_back("double"); };
    icon.OnRightClick = [&](Qt::MouseButton button, QPoint) {
        fired.push_back(button == Qt::RightButton ? "right" : "wrong button");
    };
    icon.Activated(QSystemTrayIcon::Trigger);
    icon.Activated(QSystemTrayIcon::DoubleClick);
    icon.Activated(QSystemTrayIcon::Context);
    icon.Activated(QSystemTrayIcon::MiddleClick);
    EXPECT_EQ((std::vector<std::string>{"click", "double", "right"}), fired);
}

// Off X11 and with no notification area (Wayland before a StatusNotifierItem host, or the
// offscreen platform here), showing the icon must not drop into Qt's X11 tray code, which only
// warns that the X11 platform's signal is missing.
std::vector<std::string>* g_warnings = nullptr;

TEST(TrayIcon, ComesUpOffX11WithoutAWarning) {
    if (QSystemTrayIcon::isSystemTrayAvailable()) GTEST_SKIP() << "a notification area is there";
    std::vector<std::string> warnings;
    g_warnings = &warnings;
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type != QtDebugMsg && type != QtInfoMsg) g_warnings->push_back(text.toStdString());
        });
    {
        TTrayIcon icon;
        icon.SetIcon(platform::pellmarkTrayIcon());
        icon.SetActive(true);
        icon.Reregister();
        QCoreApplication::processEvents();
        EXPECT_TRUE(icon.Active());
    }
    qInstallMessageHandler(previous);
    g_warnings = nullptr;
    EXPECT_EQ(std::vector<std::string>{}, warnings);
}

}  // namespace
}  // namespace controller_tests
