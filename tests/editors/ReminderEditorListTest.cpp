// The reminder editor's list: deleting at its ends, the keyboard moves and commands, the month
// filters, and coming back to the remembered reminder (Cancel, activation) without losing what
// the user typed.
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "calendar/calendar.h"
#include "calendar/pikdate.h"
#include "controller/fInvisible.h"
#include "editors/Events.h"
#include "model/ReminderService.h"
#include "settings/ui/Shape.h"
#include "settings/ui/options.h"
#include "store/QDB.h"
#include "store/StoreKeys.h"
#include "tests/editors/ReminderEditorFixture.h"

namespace editors_tests {
namespace {

// The delete question for the reminder stored under key: the words, then its key on a line.
QString DeleteQuestion(const char* key) {
    return QStringLiteral("Are you sure you want to delete this item?\n") + QString::fromUtf8(key);
}

class ReminderListTest : public ReminderEditorTest {
  protected:
    void StartWith(std::initializer_list<const char*> texts) {
        int day = 1;
        for (const char* text : texts) {
            StoreReminder(Weekly((day < 10 ? "0" : "") + std::to_string(day) + "/01/2027", text));
            ++day;
        }
        Start();
    }
    static void Send(QWidget* window, QEvent::Type type) {
        QEvent event(type);
        QApplication::sendEvent(window, &event);
    }
};

// ---- delete -------------------------------------------------------------------------------------

TEST_F(ReminderListTest, DeletingTheLastEntrySelectsTheNewLast) {
    StartWith({"A", "B", "C"});
    ClickEntry(2);

    dialogs_.ExpectConfirm(DeleteQuestion("03/01/2027 C"), platform::DialogAnswer::Yes);
    Click(editor_->btnDelete);
    EXPECT_EQ(dialogs_.Prompts().back().defaultAnswer, platform::DialogAnswer::No)
        << "Return keeps the reminder";

    EXPECT_EQ(StoredKeys(), (std::vector<std::string>{"01/01/2027 A", "02/01/2027 B"}));
    EXPECT_EQ(editor_->SelectedKey(), "02/01/2027 B");
    EXPECT_EQ(editor_->eDateText->text(), "B");
    EXPECT_EQ(forms_.Controller->MonthKeyList.Copy(),
              (std::vector<std::string>{"01/01/2027 A", "02/01/2027 B"}));
}

TEST_F(ReminderListTest, DeletingTheOnlyEntryEmptiesListAndFields) {
    StartWith({"A"});
    ClickEntry(0);

    dialogs_.ExpectConfirm(DeleteQuestion("01/01/2027 A"), platform::DialogAnswer::Yes);
    Click(editor_->btnDelete);

    EXPECT_TRUE(StoredKeys().empty());
    EXPECT_EQ(editor_->KeyList->count(), 0);
    EXPECT_EQ(editor_->SelectedKey(), "");
    EXPECT_TRUE(editor_->eDateText->text().isEmpty());
    EXPECT_TRUE(editor_->mDescription->toPlainText().isEmpty());
    EXPECT_EQ(editor_->EventFrequencyItems->checkedId(), -1);
}

TEST_F(ReminderListTest, AnsweringNoKeepsTheReminderAndItsAlarm) {
    model::TReminderFields alarm = Weekly("01/01/2027", "A");
    alarm.AlarmTime = "07:30";
    StoreReminder(alarm);
    Start();
    ClickEntry(0);

    dialogs_.ExpectConfirm(DeleteQuestion("01/01/2027 A"), platform::DialogAnswer::No);
    Click(editor_->btnDelete);
    Click(editor_->btnAccept);

    EXPECT_EQ(Stored("01/01/2027 A")->AlarmTime, "07:30");
}

TEST_F(ReminderListTest, CtrlKeypadPointAsksAndDeletes) {
    StartWith({"A", "B"});
    ClickEntry(0);
    editor_->btnCopy->setFocus();

    dialogs_.ExpectConfirm(DeleteQuestion("01/01/2027 A"), platform::DialogAnswer::Cancel);
    QTest::keyClick(editor_->btnCopy, Qt::Key_Period, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(StoredKeys().size(), 2u);

    dialogs_.ExpectConfirm(DeleteQuestion("01/01/2027 A"), platform::DialogAnswer::Yes);
    QTest::keyClick(editor_->btnCopy, Qt::Key_Period, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(StoredKeys(), std::vector<std::string>{"02/01/2027 B"});
}

TEST_F(ReminderListTest, CtrlKeypadZeroStartsANewReminder) {
    StartWith({"A"});
    ClickEntry(0);
    editor_->btnCopy->setFocus();

    QTest::keyClick(editor_->btnCopy, Qt::Key_0, Qt::ControlModifier | Qt::KeypadModifier);

    EXPECT_TRUE(editor_->AddingMode);
    EXPECT_TRUE(editor_->eDateText->isEnabled());
    EXPECT_FALSE(editor_->btnAdd->isEnabled());
    EXPECT_FALSE(editor_->btnDelete->isEnabled());
    EXPECT_TRUE(editor_->Blinking());
    EXPECT_TRUE(editor_->mDescription->toPlainText().isEmpty());
}

// ---- keyboard moves -----------------------------------------------------------------------------

struct ReminderMoveCase {
    const char* name;
    int from;
    Qt::Key key;
    const char* to;
};

class ReminderKeyboardMoveTest : public ReminderListTest,
                                 public ::testing::WithParamInterface<ReminderMoveCase> {};

TEST_P(ReminderKeyboardMoveTest, KeyOnAButtonMovesTheSelectionAndShowsIt) {
    StartWith({"A", "B", "C"});
    ClickEntry(GetParam().from);
    editor_->btnCopy->setFocus();

    QTest::keyClick(editor_->btnCopy, GetParam().key);

    EXPECT_EQ(editor_->eDateText->text(), GetParam().to);
    EXPECT_EQ(editor_->KeyList->currentItem()->text().toStdString().substr(11), GetParam().to);
}

INSTANTIATE_TEST_SUITE_P(Keys, ReminderKeyboardMoveTest,
                         ::testing::Values(ReminderMoveCase{"DownOnLastStays", 2, Qt::Key_Down,
                                                            "C"},
                                           ReminderMoveCase{"UpOnFirstStays", 0, Qt::Key_Up, "A"},
                                           ReminderMoveCase{"Down", 0, Qt::Key_Down, "B"},
                                           ReminderMoveCase{"Up", 2, Qt::Key_Up, "B"},
                                           ReminderMoveCase{"PageUp", 2, Qt::Key_PageUp, "A"},
                                           ReminderMoveCase{"PageDown", 0, Qt::Key_PageDown, "C"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReminderListTest, EveryMoveOnAnEmptyListClearsTheFields) {
    StartWith({});
    editor_->SetFields(Weekly("01/01/2027", "left over"));
    editor_->btnCopy->setFocus();

    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageUp, Qt::Key_PageDown}) {
        editor_->SetFields(Weekly("01/01/2027", "left over"));
        editor_->btnCopy->setFocus();
        QTest::keyClick(editor_->btnCopy, key);
        EXPECT_TRUE(editor_->eDateText->text().isEmpty()) << key;
        EXPECT_EQ(editor_->SelectedKey(), "") << key;
    }
}

TEST_F(ReminderListTest, ArrowsInTheDescriptionKeepTheTyping) {
    StartWith({"A", "B", "C"});
    ClickEntry(1);
    Type(editor_->mDescription, " more");

    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageUp, Qt::Key_PageDown})
        QTest::keyClick(editor_->mDescription, key);

    EXPECT_EQ(editor_->SelectedKey(), "02/01/2027 B");
    EXPECT_TRUE(editor_->mDescription->toPlainText().contains("more"));
    EXPECT_TRUE(editor_->Blinking());
    Click(editor_->btnAccept);
    EXPECT_TRUE(QString::fromStdString(Stored("02/01/2027 B")->Description).contains("more"));
}

TEST_F(ReminderListTest, ArrowsInARadioGroupStayWithTheGroup) {
    StartWith({"A", "B"});
    ClickEntry(0);
    ClickRadio(editor_->EventFrequencyItems, model::efWeekly);

    QTest::keyClick(editor_->EventFrequencyItems->button(model::efWeekly), Qt::Key_Down);

    EXPECT_EQ(editor_->SelectedKey(), "01/01/2027 A");
    EXPECT_EQ(editor_->Fields().EventFrequency, editor_->EventFrequencyItems->checkedId());
    EXPECT_EQ(editor_->eDateText->text(), "A");
}

TEST_F(ReminderListTest, UnsavedEditsStopKeyboardMovesOutsideTheTextToo) {
    StartWith({"A", "B"});
    ClickEntry(0);
    Click(editor_->cbxShow);  // an edit
    editor_->btnCopy->setFocus();

    QTest::keyClick(editor_->btnCopy, Qt::Key_Down);

    EXPECT_EQ(editor_->SelectedKey(), "01/01/2027 A");
    EXPECT_TRUE(editor_->cbxShow->isChecked() != Weekly("", "").ShowBitmap);
}

// ---- activation and Cancel ----------------------------------------------------------------------

TEST_F(ReminderListTest, ActivationReloadsOnlyWhenNothingIsUnsaved) {
    StartWith({"A", "B"});
    ClickEntry(1);
    Type(editor_->mDescription, " typed");

    Send(editor_, QEvent::WindowDeactivate);
    Send(editor_, QEvent::WindowActivate);
    EXPECT_TRUE(editor_->mDescription->toPlainText().contains(" typed"));

    Click(editor_->SpeedButton5);  // Cancel
    EXPECT_EQ(editor_->mDescription->toPlainText(), "about B");
    Send(editor_, QEvent::WindowActivate);
    EXPECT_EQ(editor_->SelectedKey(), "02/01/2027 B");
}

TEST_F(ReminderListTest, CancelAfterAFilterChangeComesBackToTheSameReminder) {
    StoreReminder(Weekly("10/11/2026", "November"));
    StoreReminder(Weekly("24/12/2026", "Eve"));
    StoreReminder(Weekly("31/12/2026", "Year end"));
    Start();
    Click(editor_->sbMonth);  // December
    ClickEntry(1);            // "31/12/2026 Year end", the second of the month
    Click(editor_->btnAdd);

    Send(editor_, QEvent::WindowDeactivate);  // the list shows every key again
    Click(editor_->SpeedButton5);

    EXPECT_EQ(editor_->SelectedKey(), "31/12/2026 Year end");
    EXPECT_EQ(editor_->eDateText->text(), "Year end");
    EXPECT_FALSE(editor_->AddingMode);
    EXPECT_FALSE(editor_->eDateText->isEnabled());
}

TEST_F(ReminderListTest, ChangesMadeElsewhereLeaveTheTypingAlone) {
    StartWith({"A", "B"});
    ClickEntry(1);
    Type(editor_->mDescription, "typed ");

    editor_->Service().DisableReminder("02/01/2027 B");  // the pop-up's Disable
    EXPECT_TRUE(editor_->mDescription->toPlainText().contains("typed"));
    EXPECT_FALSE(editor_->cbxCancel->isChecked());

    Click(editor_->SpeedButton5);  // Cancel: the stored reminder comes back
    EXPECT_TRUE(editor_->cbxCancel->isChecked());

    ClickEntry(0);  // nothing typed: a change shows at once
    editor_->Service().DisableReminder("01/01/2027 A");
    EXPECT_TRUE(editor_->cbxCancel->isChecked());
}

TEST_F(ReminderListTest, SelectionStaysWithItsReminderWhenAnotherIsAddedBeforeIt) {
    StartWith({"A", "B"});
    ClickEntry(1);

    editor_->Service().Accept(Weekly("01/01/2027", "AA"), "", true);  // the scan or the calendar

    EXPECT_EQ(editor_->KeyList->count(), 3);
    EXPECT_EQ(editor_->SelectedKey(), "02/01/2027 B");
    EXPECT_EQ(editor_->KeyList->currentRow(), 2);
    EXPECT_EQ(editor_->eDateText->text(), "B");
}

TEST_F(ReminderListTest, ListFollowsAStoreChangedUnderIt) {
    StartWith({"A"});
    ClickEntry(0);
    const std::string block = model::BuildReminderBlock(Weekly("03/01/2027", "C"));
    forms_.Controller->QDB1.AddItem(block.data(), static_cast<std::int32_t>(block.size()),
                                    "03/01/2027 C");

    emit forms_.Controller->StoreChanged();

    EXPECT_EQ(editor_->ListedKeys(), (std::vector<std::string>{"01/01/2027 A", "03/01/2027 C"}));
    EXPECT_EQ(editor_->SelectedKey(), "01/01/2027 A");
}

TEST_F(ReminderListTest, EnterInATextFieldAccepts) {
    StartWith({});
    EnterNewReminder(2027, 1, 20, "Dentist", model::efWeekly);
    editor_->eDateText->setFocus();

    QTest::keyClick(editor_->eDateText, Qt::Key_Return);

    EXPECT_EQ(StoredKeys(), std::vector<std::string>{"20/01/2027 Dentist"});
}

TEST_F(ReminderListTest, EscapeCancelsTheEntryAndThenClosesTheWindow) {
    StartWith({"A"});
    editor_->show();
    Click(editor_->btnAdd);
    Type(editor_->eDateText, "half typed");

    QTest::keyClick(editor_->eDateText, Qt::Key_Escape);
    EXPECT_FALSE(editor_->AddingMode);
    EXPECT_EQ(editor_->eDateText->text(), "A");
    EXPECT_TRUE(editor_->isVisible());

    editor_->KeyList->setFocus();
    QTest::keyClick(editor_->KeyList, Qt::Key_Escape);
    EXPECT_FALSE(editor_->isVisible());
    EXPECT_TRUE(StoredKeys().size() == 1u);
}

// ---- filters ------------------------------------------------------------------------------------

struct FilterCase {
    const char* format;
    std::vector<std::string> december;  // keys of December and of another month, as stored
    std::vector<std::string> other;
};

class ReminderMonthFilterTest : public ReminderListTest,
                                public ::testing::WithParamInterface<FilterCase> {};

TEST_P(ReminderMonthFilterTest, ThisMonthListsOnlyDecember) {
    for (const std::string& key : GetParam().december) {
        model::TReminderFields fields = Weekly(key.substr(0, 10), key.substr(11));
        StoreReminder(fields);
    }
    for (const std::string& key : GetParam().other)
        StoreReminder(Weekly(key.substr(0, 10), key.substr(11)));
    Start(GetParam().format);

    Click(editor_->sbMonth);

    EXPECT_EQ(editor_->ListedKeys(), GetParam().december);
    EXPECT_TRUE(editor_->sbMonth->isChecked());
    EXPECT_FALSE(editor_->sbAll->isChecked());
    Click(editor_->sbAll);
    EXPECT_EQ(editor_->ListedKeys().size(), GetParam().december.size() + GetParam().other.size());
    EXPECT_TRUE(editor_->sbAll->isChecked());
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ReminderMonthFilterTest,
    ::testing::Values(
        FilterCase{
            "dd/mm/yyyy", {"12/12/2026 a", "24/12/2026 b"}, {"12/11/2026 c", "24/01/2027 d"}},
        FilterCase{
            "mm/dd/yyyy", {"12/11/2026 a", "12/24/2026 b"}, {"11/12/2026 c", "01/12/2027 d"}},
        FilterCase{
            "yyyy/mm/dd", {"2026/12/11 a", "2027/12/01 b"}, {"2026/11/12 c", "2027/01/12 d"}},
        FilterCase{
            "dd-mm-yyyy", {"12-12-2026 a", "24-12-2026 b"}, {"12-11-2026 c", "24-01-2027 d"}},
        FilterCase{
            "mm-dd-yyyy", {"12-11-2026 a", "12-24-2026 b"}, {"11-12-2026 c", "01-12-2027 d"}},
        FilterCase{
            "yyyy-mm-dd", {"2026-12-11 a", "2027-12-01 b"}, {"2026-11-12 c", "2027-01-12 d"}}),
    [](const auto& info) {
        std::string name;
        for (const char* c = info.param.format; *c; ++c)
            name += *c == '/'   ? std::string("Slash")
                    : *c == '-' ? std::string("Dash")
                                : std::string(1, *c);
        return name;
    });

TEST_F(ReminderListTest, FormatOutsideTheSixLeavesTheListAsItIs) {
    StoreReminder(Weekly("24.12.2026", "a"));
    StoreReminder(Weekly("24.01.2027", "b"));
    Start("dd.mm.yyyy");

    Click(editor_->sbMonth);

    EXPECT_EQ(editor_->ListedKeys().size(), 2u);
    EXPECT_EQ(forms_.Controller->QDB1.Filter(), "");
}

TEST_F(ReminderListTest, KeysWrittenWithAPointSeparatorAreFilteredByIt) {
    region_.DateSeparator = ".";
    region_.ShortDateFormat = "dd.MM.yyyy";
    StoreReminder(Weekly("24.12.2026", "a"));
    StoreReminder(Weekly("24.01.2027", "b"));
    Start("dd/mm/yyyy");

    Click(editor_->sbMonth);

    EXPECT_EQ(editor_->ListedKeys(), std::vector<std::string>{"24.12.2026 a"});
}

struct TypedMonthCase {
    const char* name;
    std::optional<QString> answer;
    bool invalid;
    std::vector<std::string> listed;
    QString caption;
};

class ReminderTypedMonthTest : public ReminderListTest,
                               public ::testing::WithParamInterface<TypedMonthCase> {};

TEST_P(ReminderTypedMonthTest, AnswerFiltersOrIsRefused) {
    StoreReminder(Weekly("07/07/2027", "July"));
    StoreReminder(Weekly("24/12/2026", "Eve"));
    Start();

    dialogs_.ExpectInput(GetParam().answer);
    if (GetParam().invalid) dialogs_.ExpectMessage("Not a Valid Month!!");
    Click(editor_->sbDate);

    EXPECT_EQ(editor_->ListedKeys(), GetParam().listed);
    EXPECT_EQ(editor_->sbDate->text(), GetParam().caption);
}

const std::vector<std::string> kBoth{"07/07/2027 July", "24/12/2026 Eve"};

INSTANTIATE_TEST_SUITE_P(
    Answers, ReminderTypedMonthTest,
    ::testing::Values(
        TypedMonthCase{"Seven", QStringLiteral("7"), false, {"07/07/2027 July"}, "07"},
        TypedMonthCase{"Twelve", QStringLiteral("12"), false, {"24/12/2026 Eve"}, "12"},
        TypedMonthCase{"Thirteen", QStringLiteral("13"), true, kBoth, "06"},
        TypedMonthCase{"Zero", QStringLiteral("0"), true, kBoth, "06"},
        TypedMonthCase{"Letter", QStringLiteral("x"), true, kBoth, "06"},
        TypedMonthCase{"PresetLeftAsItIs", QStringLiteral("month"), false, kBoth, "06"},
        TypedMonthCase{"Cancelled", std::nullopt, false, kBoth, "06"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReminderListTest, TypedMonthLeavesBothButtonsUpAndDeactivationShowsAll) {
    StoreReminder(Weekly("07/07/2027", "July"));
    StoreReminder(Weekly("24/12/2026", "Eve"));
    Start();

    dialogs_.ExpectInput(QStringLiteral("7"));
    Click(editor_->sbDate);
    EXPECT_FALSE(editor_->sbAll->isChecked());
    EXPECT_FALSE(editor_->sbMonth->isChecked());

    Send(editor_, QEvent::WindowDeactivate);
    EXPECT_EQ(editor_->ListedKeys(), kBoth);
    EXPECT_EQ(forms_.Controller->QDB1.Filter(), "");
}

TEST_F(ReminderListTest, TabGoesThroughTheFieldsInTheirOrderAndEndsInTheList) {
    StartWith({"A"});
    std::vector<std::string> order;
    QWidget* widget = editor_->SpeedButton1;
    do {
        if (widget->focusPolicy() & Qt::TabFocus)
            order.push_back(widget->objectName().toStdString());
        widget = widget->nextInFocusChain();
    } while (widget != editor_->SpeedButton1);
    const auto at = [&](const char* name) {
        return std::find(order.begin(), order.end(), name) - order.begin();
    };
    const char* fields[] = {"SpeedButton1",
                            "eDateText",
                            "Button1",
                            "SpinEdit1",
                            "cboType",
                            "cbxShow",
                            "mDescription",
                            "eRunProgram",
                            "RadioEventFrequency0",
                            "RadioFirstReminder0",
                            "btnAdd",
                            "btnAccept",
                            "sbMonth",
                            "KeyList"};
    for (std::size_t i = 1; i < std::size(fields); ++i)
        EXPECT_LT(at(fields[i - 1]), at(fields[i])) << fields[i - 1] << " before " << fields[i];
    EXPECT_EQ(std::count(order.begin(), order.end(), "cbxCancel"), 0) << "no tab stop";
}

TEST_F(ReminderListTest, DisplayColoursSetBeforeTheControlsExistReachThem) {
    store::TQDB store;  // the editor alone, without the other windows
    const store::TStoreKeys keys{store};
    const std::string format = "dd/mm/yyyy";
    TfrmDatabase editor({store, keys, format}, nullptr);
    editor.SetColors(platform::clAqua, platform::clRed, platform::clYellow);

    editor.BuildWindow();

    EXPECT_EQ(editor.KeyList->palette().color(QPalette::Base), QColor(0, 255, 255));
    EXPECT_EQ(editor.KeyList->palette().color(QPalette::Text), QColor(255, 0, 0));
    for (QWidget* edit :
         {static_cast<QWidget*>(editor.eDateText), static_cast<QWidget*>(editor.mDescription),
          static_cast<QWidget*>(editor.eNextReminderDate), static_cast<QWidget*>(editor.cboType)})
        EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(255, 255, 0))
            << edit->objectName().toStdString();
}

// ---- the other buttons --------------------------------------------------------------------------

TEST_F(ReminderListTest, HelpOpensAtTheEditorsContext) {
    StartWith({});
    Click(editor_->SpeedButton4);
    EXPECT_EQ(help_.contexts, std::vector<int>{3});
}

TEST_F(ReminderListTest, ToolButtonsShowTheirWindowsAndCloseHidesTheEditor) {
    StartWith({"A"});
    editor_->show();
    const std::pair<QToolButton*, QWidget*> buttons[] = {
        {editor_->sbEventEditor, forms_.EventEditor},
        {editor_->SpeedButton6, forms_.Options},
        {editor_->SpeedButton7, forms_.Calendar},
    };
    for (const auto& [button, window] : buttons) {
        Click(button);
        EXPECT_TRUE(window->isVisible()) << button->objectName().toStdString();
    }

    Click(editor_->SpeedButton2);
    EXPECT_FALSE(editor_->isVisible());
}

TEST_F(ReminderListTest, SquareBlinksYellowAndRedUntilAccepted) {
    StartWith({"A"});
    ClickEntry(0);
    Click(editor_->cbxShowText);
    ASSERT_TRUE(editor_->Blinking());

    editor_->Timer1Timer();
    EXPECT_FALSE(editor_->Shape1->isHidden());
    const platform::TColor first = editor_->Shape1->BrushColor();
    editor_->Timer1Timer();
    EXPECT_NE(editor_->Shape1->BrushColor(), first);
    EXPECT_TRUE(first == platform::clYellow || first == platform::clRed);

    Click(editor_->btnAccept);
    EXPECT_FALSE(editor_->Blinking());
    EXPECT_TRUE(editor_->Shape1->isHidden());
}

TEST_F(ReminderListTest, DateButtonShowsThePickerOnlyForANewReminder) {
    StartWith({"A"});
    ClickEntry(0);
    EXPECT_FALSE(editor_->SpeedButton1->isEnabled());

    Click(editor_->btnAdd);
    forms_.PickADate->hide();
    Click(editor_->SpeedButton1);
    EXPECT_TRUE(forms_.PickADate->isVisible());
}

TEST_F(ReminderListTest, ProgramIsChosenFromTheHomeDirectory) {
    StartWith({"A"});
    ClickEntry(0);

    dialogs_.ExpectOpenFile(QStringLiteral("/usr/bin/xclock"));
    Click(editor_->SpeedButton3);

    const platform::OpenFileRequest& request = dialogs_.LastOpenFileRequest();
    EXPECT_EQ(request.title, "Open Application you want to Run");
    EXPECT_EQ(request.initialDirectory, QDir::homePath());
    ASSERT_EQ(request.nameFilters.size(), 2);
    EXPECT_TRUE(request.nameFilters[0].startsWith("Programs"));
    EXPECT_TRUE(request.nameFilters[1].startsWith("All files"));
    EXPECT_EQ(editor_->eRunProgram->text(), "/usr/bin/xclock");
    EXPECT_TRUE(editor_->Blinking());
}

}  // namespace
}  // namespace editors_tests
