// The options held as values: the start-up loads, saves and applies them without building the
// dialog's pages; the pages, once built, show what was loaded; and every change made on the
// pages reaches the dialog's values, which "Save Options" hands to the other windows.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <functional>

#include "app/ApplyDisplaySettings.h"
#include "platform/gui/Colors.h"
#include "settings/LoadSettings.h"
#include "settings/SaveSettings.h"
#include "tests/settings_ui/OptionsFixture.h"

namespace settings_ui_tests {
namespace {

using settings::TColor;
using settings::TOptionValues;
using settings::TVariant;

struct UnshownCase {
    const char* name;
    std::function<void(TfrmOptions&, TForms&, const settings::TAppliedOptions&)> run;
};

class UnshownDialogTest : public OptionsTest, public ::testing::WithParamInterface<UnshownCase> {};

TEST_P(UnshownDialogTest, LeavesThePagesUnbuilt) {
    settings::TAppliedOptions applied;
    TForms forms;
    TfrmOptions options(applied);
    forms.Options = &options;

    GetParam().run(options, forms, applied);

    EXPECT_FALSE(options.PagesBuilt());
    EXPECT_EQ(options.findChild<QWidget*>(), nullptr) << "no control made";
}

INSTANTIATE_TEST_SUITE_P(
    Operations, UnshownDialogTest,
    ::testing::Values(UnshownCase{"Load", [](TfrmOptions& o, TForms&, auto&) { o.LoadSettings(); }},
                      UnshownCase{"Save", [](TfrmOptions& o, TForms&,
                                             auto&) { settings::SaveSettings(o.Reg, o.Values); }},
                      UnshownCase{"Apply",
                                  [](TfrmOptions&, TForms& f, const settings::TAppliedOptions& a) {
                                      ApplyDisplaySettings(f, a);
                                  }},
                      UnshownCase{"SaveOptions",
                                  [](TfrmOptions& o, TForms&, auto&) { o.btnSaveChangesClick(); }},
                      UnshownCase{"Hide", [](TfrmOptions& o, TForms&, auto&) { o.hide(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OptionsTest, ShowingTheDialogBuildsItsPagesOnce) {
    auto next = NextStartUnshown();
    ASSERT_FALSE(next->PagesBuilt());

    next->show();
    QTabWidget* pages = next->PageControl1;
    next->hide();
    next->show();

    ASSERT_TRUE(next->PagesBuilt());
    EXPECT_EQ(next->PageControl1, pages);
    EXPECT_EQ(next->findChildren<QTabWidget*>().size(), 1);
    EXPECT_EQ(pages->count(), 3);
}

struct ShownValueCase {
    const char* name;
    const char* stored;
    TVariant value;
    // Whether the built page shows the stored value.
    bool (*shows)(const TfrmOptions&);
};

class LoadedValueShownTest : public OptionsTest,
                             public ::testing::WithParamInterface<ShownValueCase> {};

TEST_P(LoadedValueShownTest, PagesBuiltAfterTheLoadShowIt) {
    Store(GetParam().stored, GetParam().value);
    auto next = NextStartUnshown();

    next->BuildPages();

    EXPECT_TRUE(GetParam().shows(*next));
    EXPECT_FALSE(next->btnSaveChanges->isEnabled()) << "showing is not a change";
}

INSTANTIATE_TEST_SUITE_P(
    Values, LoadedValueShownTest,
    ::testing::Values(
        ShownValueCase{"ShowCalendar", "ShowCalendar", TVariant(0),
                       [](const TfrmOptions& o) { return !o.cbxCalendar->isChecked(); }},
        ShownValueCase{"CloseOnNoReminder", "CloseOnNoReminder", TVariant(-1),
                       [](const TfrmOptions& o) { return o.cbxNoReminder->isChecked(); }},
        ShownValueCase{
            "DateFormat", "TheDateFormat", TVariant(std::string("yyyy/mm/dd")),
            [](const TfrmOptions& o) { return o.cboDateType->currentText() == "yyyy/mm/dd"; }},
        ShownValueCase{"CalendarColour", "CalendarColor", TVariant(0x00112233),
                       [](const TfrmOptions& o) {
                           return o.Shape2->BrushColor() == 0x00112233u &&
                                  o.lblText->palette().color(QPalette::Window) ==
                                      QColor(0x33, 0x22, 0x11);
                       }},
        ShownValueCase{"PopUpColour", "PopupRemColor", TVariant(0x00445566),
                       [](const TfrmOptions& o) { return o.Shape6->BrushColor() == 0x00445566u; }},
        ShownValueCase{"ListFontColour", "KeyListFontColor", TVariant(0x00778899),
                       [](const TfrmOptions& o) { return o.Label14->Font().Color == 0x00778899u; }},
        ShownValueCase{"HeaderFont", "HeaderFontName", TVariant(std::string("DejaVu Serif")),
                       [](const TfrmOptions& o) {
                           return o.lblHeader->Font().Name == "DejaVu Serif" &&
                                  o.lblHeader->font().family() == "DejaVu Serif";
                       }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OptionsTest, SavingUnshownWritesWhatWasLoaded) {
    Store("FormColor", 0x00123456);
    Store("ShowAddress", 0);
    Store("NumberFontName", std::string("DejaVu Sans"));
    Store("TheDateFormat", std::string("mm-dd-yyyy"));
    auto next = NextStartUnshown();

    settings::SaveSettings(next->Reg, next->Values);

    EXPECT_EQ(Stored("FormColor"), TVariant(0x00123456));
    EXPECT_EQ(Stored("ShowAddress"), TVariant(0));
    EXPECT_EQ(Stored("NumberFontName"), TVariant(std::string("DejaVu Sans")));
    EXPECT_EQ(Stored("TheDateFormat"), TVariant(std::string("mm-dd-yyyy")));
    EXPECT_EQ(Stored("PopupRemColor"), TVariant(static_cast<std::int32_t>(platform::clGreen)));
    EXPECT_FALSE(next->PagesBuilt());
}

struct ControlChangeCase {
    const char* name;
    void (*change)(TfrmOptions&);
    bool (*reached)(const TOptionValues&);
};

class ControlChangeTest : public OptionsTest,
                          public ::testing::WithParamInterface<ControlChangeCase> {};

TEST_P(ControlChangeTest, ReachesTheValues) {
    GetParam().change(*options_);

    EXPECT_TRUE(GetParam().reached(options_->Values));
}

INSTANTIATE_TEST_SUITE_P(
    Controls, ControlChangeTest,
    ::testing::Values(
        ControlChangeCase{"CalendarBox", [](TfrmOptions& o) { o.cbxCalendar->click(); },
                          [](const TOptionValues& v) { return !v.ShowCalendar; }},
        ControlChangeCase{"AddressBox", [](TfrmOptions& o) { o.cbxAddress->click(); },
                          [](const TOptionValues& v) { return !v.ShowAddress; }},
        ControlChangeCase{"ShowReminderBox", [](TfrmOptions& o) { o.cbxShowRem->click(); },
                          [](const TOptionValues& v) { return !v.ShowReminder; }},
        ControlChangeCase{"NotificationsBox", [](TfrmOptions& o) { o.cbxNotify->click(); },
                          [](const TOptionValues& v) { return !v.DesktopNotifications; }},
        ControlChangeCase{"NoReminderBox", [](TfrmOptions& o) { o.cbxNoReminder->click(); },
                          [](const TOptionValues& v) { return v.CloseOnNoReminder; }},
        // The list offers the six formats and nothing else.
        ControlChangeCase{"UnofferedDateFormat",
                          [](TfrmOptions& o) { o.cboDateType->setCurrentText("yyyy"); },
                          [](const TOptionValues& v) { return v.TheDateFormat == "dd/mm/yyyy"; }},
        ControlChangeCase{"ChosenDateFormat",
                          [](TfrmOptions& o) { o.cboDateType->setCurrentIndex(2); },
                          [](const TOptionValues& v) { return v.TheDateFormat == "yyyy-mm-dd"; }},
        ControlChangeCase{
            "EditBoxColour", [](TfrmOptions& o) { o.Shape3->setBrushColor(platform::clYellow); },
            [](const TOptionValues& v) { return v.EditBoxColor == platform::clYellow; }},
        ControlChangeCase{"ListColour", [](TfrmOptions& o) { o.Shape5->setBrushColor(0x00010203); },
                          [](const TOptionValues& v) { return v.KeyListColor == 0x00010203u; }},
        ControlChangeCase{"DayNameFont",
                          [](TfrmOptions& o) {
                              settings::TFontValue font = o.lblDayName->Font();
                              font.Name = "DejaVu Sans";
                              o.lblDayName->setFontValue(font);
                          },
                          [](const TOptionValues& v) { return v.NameFont.Name == "DejaVu Sans"; }},
        ControlChangeCase{
            "ListFontColour",
            [](TfrmOptions& o) {
                settings::TFontValue font = o.Label14->Font();
                font.Color = platform::clRed;
                o.Label14->setFontValue(font);
            },
            [](const TOptionValues& v) { return v.ListFont.Color == platform::clRed; }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace settings_ui_tests
