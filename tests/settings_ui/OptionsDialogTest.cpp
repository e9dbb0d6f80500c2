// What the user does in the options dialog: the colour and font buttons, the changes that enable
// "Save Options", and what "Save Options" does in its order.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/ApplyDisplaySettings.h"
#include "app/WindowBuilder.h"
#include "controller/fInvisible.h"
#include "editors/DataInput.h"
#include "editors/Events.h"
#include "model/DateText.h"
#include "platform/gui/Colors.h"
#include "store/QDB.h"
#include "store/StoreSnapshot.h"
#include "tests/model/PinnedRegion.h"
#include "tests/settings_ui/OptionsFixture.h"

namespace settings_ui_tests {
namespace {

using namespace std::string_literals;

using settings::TColor;
using settings::TVariant;
using testing_support::ScriptedDialogs;

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct ColorButtonCase {
    const char* button;
    // What shows the chosen colour.
    TColor (*shown)(const TfrmOptions&);
};

class ColorButtonTest : public OptionsTest,
                        public ::testing::WithParamInterface<ColorButtonCase> {};

TEST_P(ColorButtonTest, ChosenColourGoesToTheSampleAndEnablesSave) {
    auto* button = options_->findChild<QToolButton*>(GetParam().button);
    ASSERT_NE(button, nullptr);
    dialogs_.ExpectColor(QColor(0x12, 0x34, 0x56));

    button->click();

    EXPECT_EQ(GetParam().shown(*options_), 0x00563412u);
    EXPECT_TRUE(options_->btnSaveChanges->isEnabled());
}

TEST_P(ColorButtonTest, CancelledDialogChangesNothing) {
    auto* button = options_->findChild<QToolButton*>(GetParam().button);
    ASSERT_NE(button, nullptr);
    const TColor before = GetParam().shown(*options_);
    dialogs_.ExpectColor(std::nullopt);

    button->click();

    EXPECT_EQ(GetParam().shown(*options_), before);
    EXPECT_FALSE(options_->btnSaveChanges->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, ColorButtonTest,
    ::testing::Values(ColorButtonCase{"sbCalendarColor",
                                      [](const TfrmOptions& o) { return o.Shape2->BrushColor(); }},
                      ColorButtonCase{"sbReminderColor",
                                      [](const TfrmOptions& o) { return o.Shape6->BrushColor(); }},
                      ColorButtonCase{"sbEditBoxColor",
                                      [](const TfrmOptions& o) { return o.Shape3->BrushColor(); }},
                      ColorButtonCase{"SpeedButton2",
                                      [](const TfrmOptions& o) { return o.Shape4->BrushColor(); }},
                      ColorButtonCase{"SpeedButton3",
                                      [](const TfrmOptions& o) { return o.Shape5->BrushColor(); }},
                      ColorButtonCase{
                          "SpeedButton4",
                          [](const TfrmOptions& o) { return o.Label14->Font().Color; }}),
    [](const auto& info) { return std::string(info.param.button); });

TEST_F(OptionsTest, CalendarColourAlsoBacksTheSamplesOnIt) {
    dialogs_.ExpectColor(QColor(Qt::yellow));

    options_->sbCalendarColor->click();

    for (settings::TFontSample* sample :
         {options_->lblDayName, options_->lblDayNumber, options_->lblText}) {
        EXPECT_EQ(sample->palette().color(QPalette::Window), QColor(Qt::yellow))
            << sample->objectName().toStdString();
        EXPECT_TRUE(sample->autoFillBackground());
    }
}

struct FontButtonCase {
    const char* button;
    const char* sample;
};

class FontButtonTest : public OptionsTest, public ::testing::WithParamInterface<FontButtonCase> {};

TEST_P(FontButtonTest, ChosenFontGoesToTheSampleWithItsColourKept) {
    auto* button = options_->findChild<QToolButton*>(GetParam().button);
    auto* sample = options_->findChild<settings::TFontSample*>(GetParam().sample);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(sample, nullptr);
    const TColor colour = sample->Font().Color;
    QFont chosen("DejaVu Sans");
    chosen.setPointSize(15);
    chosen.setItalic(true);
    dialogs_.ExpectFont(chosen);

    button->click();

    EXPECT_EQ(sample->Font().Name, "DejaVu Sans");
    EXPECT_EQ(sample->Font().Size(), 15);
    EXPECT_EQ(sample->Font().Style, settings::fsItalic);
    EXPECT_EQ(sample->Font().Color, colour);
    EXPECT_TRUE(options_->btnSaveChanges->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Buttons, FontButtonTest,
                         ::testing::Values(FontButtonCase{"SpeedButton11", "lblHeader"},
                                           FontButtonCase{"sbNameFont", "lblDayName"},
                                           FontButtonCase{"sbNumberFont", "lblDayNumber"},
                                           FontButtonCase{"sbTextFont", "lblText"}),
                         [](const auto& info) { return std::string(info.param.button); });

TEST_F(OptionsTest, FontDialogKeepsItsStyleWhenTheSampleHasOneTheFlagsCannotCarry) {
    options_->FontDialog1.Style = settings::fsItalic;
    settings::TFontValue underlined = options_->lblHeader->Font();
    underlined.Style = settings::fsBold | settings::fsUnderline;
    underlined.Name = "DejaVu Serif";
    options_->lblHeader->setFontValue(underlined);
    dialogs_.ExpectFont(std::nullopt);

    options_->SpeedButton11->click();

    EXPECT_EQ(options_->FontDialog1.Style, settings::fsItalic);
    EXPECT_EQ(options_->FontDialog1.Name, "DejaVu Serif") << "the rest is copied";
}

TEST_F(OptionsTest, FontDialogTakesAStyleTheFlagsCarry) {
    options_->FontDialog1.Style = settings::fsItalic;
    settings::TFontValue bold = options_->lblHeader->Font();
    bold.Style = settings::fsBold;
    options_->lblHeader->setFontValue(bold);
    dialogs_.ExpectFont(std::nullopt);

    options_->SpeedButton11->click();

    EXPECT_EQ(options_->FontDialog1.Style, settings::fsBold);
}

TEST_F(OptionsTest, CancelledFontDialogChangesNothing) {
    const settings::TFontValue before = options_->lblText->Font();
    dialogs_.ExpectFont(std::nullopt);

    options_->sbTextFont->click();

    EXPECT_EQ(options_->lblText->Font(), before);
    EXPECT_FALSE(options_->btnSaveChanges->isEnabled());
}

void PressMouse(QWidget& widget) {
    const QPointF inside(widget.rect().center());
    QMouseEvent press(QEvent::MouseButtonPress, inside, widget.mapToGlobal(inside), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
}

void TypeKey(QWidget& widget, Qt::Key key, const QString& text) {
    QKeyEvent typed(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&widget, &typed);
}

TEST_F(OptionsTest, CheckBoxPressEnablesSave) {
    for (QCheckBox* box : {options_->cbxCalendar, options_->cbxAddress, options_->cbxShowRem,
                           options_->cbxNotify, options_->cbxNoReminder}) {
        options_->btnSaveChanges->setEnabled(false);
        box->resize(box->sizeHint());
        PressMouse(*box);
        EXPECT_TRUE(options_->btnSaveChanges->isEnabled()) << box->objectName().toStdString();
    }
}

TEST_F(OptionsTest, ChoosingADateFormatEnablesSave) {
    TypeKey(*options_->cboDateType, Qt::Key_Down, {});

    EXPECT_EQ(options_->cboDateType->currentText(), "mm/dd/yyyy");
    EXPECT_EQ(options_->Values.TheDateFormat, "mm/dd/yyyy");
    EXPECT_TRUE(options_->btnSaveChanges->isEnabled());
}

TEST_F(OptionsTest, HelpOpensTheOptionsPage) {
    options_->SpeedButton10->click();

    EXPECT_EQ(help_.contexts, std::vector<int>{5});
}

// "Save Options" with the windows there to receive its results: made as the program makes them
// up to the reminder editor, around the fixture's dialog.
class SaveOptionsTest : public OptionsTest {
  protected:
    SaveOptionsTest() {
        controller_ = &windows_.MakeThrough<TController>(TWindowBuilder::StartUp::Leave);
        controller_->State.TheDateFormat = "dd/mm/yyyy";
        database_ = &windows_.MakeThrough<TfrmDatabase>(TWindowBuilder::StartUp::Leave);
        events_ = forms_.EventEditor;
        ConnectOptions(forms_, applied_);
        options_->LoadSettings();
    }

    // The button is enabled by a change in the dialog; the tests make their changes directly.
    void PressSave() {
        options_->btnSaveChanges->setEnabled(true);
        options_->btnSaveChanges->click();
    }

    TWindowBuilder windows_{forms_, applied_};
    TController* controller_ = nullptr;
    TfrmEventEditor* events_ = nullptr;
    TfrmDatabase* database_ = nullptr;
};

struct DateFormatCase {
    const char* name;
    const char* text;
    const char* programFormat;
};

class SaveDateFormatTest : public SaveOptionsTest,
                           public ::testing::WithParamInterface<DateFormatCase> {};

TEST_P(SaveDateFormatTest, StoresTheTextWritesFormatFileAndTakesTheFormat) {
    options_->cboDateType->setCurrentText(GetParam().text);
    options_->btnSaveChanges->setEnabled(true);

    PressSave();

    EXPECT_EQ(Stored("TheDateFormat"), TVariant(std::string(GetParam().text)));
    EXPECT_EQ(FileText(dir_.File("Format.TXT")), std::string(GetParam().text) + "\n");
    EXPECT_EQ(controller_->State.TheDateFormat, GetParam().programFormat);
    EXPECT_FALSE(options_->btnSaveChanges->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Formats, SaveDateFormatTest,
                         ::testing::Values(DateFormatCase{"Chosen", "yyyy-mm-dd", "yyyy-mm-dd"},
                                           DateFormatCase{"Unchanged", "dd/mm/yyyy", "dd/mm/yyyy"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveOptionsTest, ReplacesAnEarlierFormatFile) {
    std::ofstream(dir_.File("Format.TXT")) << "mm/dd/yyyy\nsomething else\n";
    options_->cboDateType->setCurrentText("dd-mm-yyyy");

    PressSave();

    EXPECT_EQ(FileText(dir_.File("Format.TXT")), "dd-mm-yyyy\n");
}

// A new format chosen from the list and saved: the stored reminders are rewritten into it in one
// save, the windows are told once, and a reminder whose key holds no date is named and kept.
TEST_F(SaveOptionsTest, ANewDateFormatRewritesTheStoredReminders) {
    model_tests::PinnedRegion region("/", "dd/mm/yy");
    store::TQDB& store = controller_->QDB1;
    store.setFileName(dir_.File("reminder.qdb"));
    const std::string block =
        "14/05/1996\0\0"
        "17/05/1996\0Mum\0"s;
    store.AddItem(block.data(), std::int32_t(block.size()), "17/05/1996 Mum");
    store.AddItem(block.data(), std::int32_t(block.size()), "Mum's list");
    int told = 0;
    QObject::connect(controller_, &TController::StoreChanged, [&told] { ++told; });
    dialogs_.ExpectMessage();

    for (int i = 0; i < 4; ++i) TypeKey(*options_->cboDateType, Qt::Key_Down, {});
    ASSERT_EQ(options_->cboDateType->currentText(), "mm-dd-yyyy");
    options_->btnSaveChanges->click();

    EXPECT_EQ(controller_->State.TheDateFormat, "mm-dd-yyyy");
    EXPECT_EQ(told, 1);
    EXPECT_EQ(controller_->MonthKeyList.Copy(),
              (std::vector<std::string>{"05-17-1996 Mum", "Mum's list"}));
    ASSERT_EQ(dialogs_.Prompts().size(), 1u);
    EXPECT_TRUE(dialogs_.Prompts()[0].text.contains("Mum's list: 'Mum's' is not a valid date"))
        << dialogs_.Prompts()[0].text.toStdString();
    // Dates are read by the new format's rule from now on.
    EXPECT_EQ(model::ParseDateText("05-06-1996"), model::EncodeDate(1996, 5, 6));
    store.Discard();
    const store::StoreSnapshot onDisk(dir_.File("reminder.qdb"));
    ASSERT_EQ(onDisk.Count(), 2);
    EXPECT_EQ(onDisk.Key(0), "05-17-1996 Mum");
    EXPECT_EQ(onDisk.Item(0),
              "05-14-1996\0\0"
              "05-17-1996\0Mum\0"s);
    EXPECT_EQ(onDisk.Key(1), "Mum's list");
    EXPECT_EQ(onDisk.Item(1), block);
}

TEST_F(SaveOptionsTest, FormatFileThatCannotBeWrittenFailsAfterTheRegistryWasWritten) {
    std::filesystem::create_directory(dir_.File("Format.TXT"));
    options_->cbxNoReminder->setChecked(true);

    EXPECT_THROW(options_->btnSaveChangesClick(), platform::EInOutError);

    EXPECT_EQ(Stored("CloseOnNoReminder"), TVariant(-1));
}

TEST_F(SaveOptionsTest, AppliesFormAndEditBoxColoursToTheEventEditor) {
    options_->Shape4->setBrushColor(0x00204060);
    options_->Shape3->setBrushColor(platform::clYellow);

    PressSave();

    EXPECT_EQ(events_->palette().color(QPalette::Window), QColor(0x60, 0x40, 0x20));
    EXPECT_EQ(options_->palette().color(QPalette::Window), QColor(0x60, 0x40, 0x20));
    events_->BuildWindow();
    for (QWidget* edit : std::initializer_list<QWidget*>{events_->eName, events_->eEventSound,
                                                         events_->eBitmap, database_->cboType})
        EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(Qt::yellow))
            << edit->objectName().toStdString();
    EXPECT_EQ(database_->palette().color(QPalette::Window), QColor(0x60, 0x40, 0x20));
}

TEST_F(SaveOptionsTest, ChangedColourReachesNoWindowUntilSaved) {
    const QColor before = events_->palette().color(QPalette::Window);
    dialogs_.ExpectColor(QColor(0x10, 0x20, 0x30));

    options_->SpeedButton2->click();
    options_->SpeedButton7->click();

    EXPECT_EQ(events_->palette().color(QPalette::Window), before);
    options_->btnSaveChanges->click();
    EXPECT_EQ(events_->palette().color(QPalette::Window), QColor(0x10, 0x20, 0x30));
}

}  // namespace
}  // namespace settings_ui_tests
