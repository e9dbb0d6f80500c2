// The options' round trip through the registry: first-start defaults, the stored style flags,
// the pitch value's two spellings, colours kept as their stored numbers.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "platform/gui/Colors.h"
#include "settings/LoadSettings.h"
#include "settings/SaveSettings.h"
#include "tests/settings_ui/OptionsFixture.h"

namespace settings_ui_tests {
namespace {

using settings::fsBold;
using settings::fsItalic;
using settings::fsStrikeOut;
using settings::fsUnderline;
using settings::TFontValue;
using settings::TVariant;

TEST_F(OptionsTest, FirstStartKeepsDesignValuesButPlainFontsAndGreenPopUp) {
    ASSERT_EQ(options_->lblDayName->Font().Style, fsBold) << "design font of the day names";
    ASSERT_NE(options_->Shape6->BrushColor(), platform::clGreen) << "design pop-up colour";

    options_->LoadSettings();

    for (const auto& group : options_->FontGroups())
        EXPECT_EQ(group.Sample->Font().Style, 0u) << group.Prefix;
    EXPECT_EQ(options_->Shape6->BrushColor(), platform::clGreen);
    EXPECT_EQ(options_->Shape2->BrushColor(), platform::clAqua);
    EXPECT_EQ(options_->Shape3->BrushColor(), platform::clBtnFace);
    EXPECT_EQ(options_->Label14->Font().Color, platform::clBlack);
    EXPECT_EQ(options_->lblDayName->Font().Color, platform::clMaroon);
    EXPECT_EQ(options_->lblDayName->Font().Name, "Penguin");
    EXPECT_EQ(options_->lblText->Font().Height(), -11);
    EXPECT_TRUE(options_->cbxCalendar->isChecked());
    EXPECT_FALSE(options_->cbxNoReminder->isChecked());
    EXPECT_EQ(options_->cboDateType->currentText(), "dd/mm/yyyy");
    EXPECT_FALSE(options_->btnSaveChanges->isEnabled()) << "loading is not a change";
}

struct StyleCase {
    const char* name;
    unsigned style;
    bool isBold, isItalic, isBoldItalic;
    unsigned loaded;
};

class StoredStyleTest : public OptionsTest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(StoredStyleTest, StoresAtMostOneFlagAndLoadsItBack) {
    const StyleCase& c = GetParam();
    TFontValue font = options_->lblDayName->Font();
    font.Style = c.style;
    options_->lblDayName->setFontValue(font);

    settings::SaveSettings(options_->Reg, options_->Values);

    EXPECT_EQ(Stored("NameIsBold"), TVariant(c.isBold ? -1 : 0));
    EXPECT_EQ(Stored("NameIsItalic"), TVariant(c.isItalic ? -1 : 0));
    EXPECT_EQ(Stored("NameIsBoldItalic"), TVariant(c.isBoldItalic ? -1 : 0));
    EXPECT_EQ(NextStart()->lblDayName->Font().Style, c.loaded);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, StoredStyleTest,
    ::testing::Values(StyleCase{"Plain", 0, false, false, false, 0},
                      StyleCase{"Bold", fsBold, true, false, false, fsBold},
                      StyleCase{"Italic", fsItalic, false, true, false, fsItalic},
                      StyleCase{"BoldItalic", fsBold | fsItalic, false, false, true,
                                fsBold | fsItalic},
                      StyleCase{"Underline", fsUnderline, false, false, false, 0},
                      StyleCase{"BoldUnderline", fsBold | fsUnderline, false, false, false, 0},
                      StyleCase{"ItalicStrikeOut", fsItalic | fsStrikeOut, false, false, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OptionsTest, PitchWrittenAsFontPitchIsReadBackAsFontpitch) {
    TFontValue font = options_->lblHeader->Font();
    font.Pitch = settings::fpFixed;
    options_->lblHeader->setFontValue(font);

    settings::SaveSettings(options_->Reg, options_->Values);

    EXPECT_NE(RegistryFileText().find("\"HeaderFontPitch\"=dword:00000002"), std::string::npos)
        << RegistryFileText();
    EXPECT_EQ(NextStart()->lblHeader->Font().Pitch, settings::fpFixed);
}

TEST_F(OptionsTest, FontRoundTripKeepsEveryPart) {
    const TFontValue chosen(0x00123456, -20, "DejaVu Serif", settings::fpVariable, fsItalic);
    options_->lblText->setFontValue(chosen);

    settings::SaveSettings(options_->Reg, options_->Values);

    EXPECT_EQ(Stored("TextFontName"), TVariant(std::string("DejaVu Serif")));
    EXPECT_EQ(Stored("TextFontHeight"), TVariant(-20));
    EXPECT_EQ(Stored("TextFontSize"), TVariant(chosen.Size()));
    EXPECT_EQ(NextStart()->lblText->Font(), chosen);
}

TEST_F(OptionsTest, SizeReadLastDecidesTheHeight) {
    Store("NumberFontHeight", -50);
    Store("NumberFontSize", 9);

    const TFontValue loaded = NextStart()->lblDayNumber->Font();

    EXPECT_EQ(loaded.Size(), 9);
    EXPECT_EQ(loaded.Height(), -12) << "9 points at 96 pixels per inch";
}

TEST_F(OptionsTest, ColoursKeepTheirStoredNumbers) {
    options_->Shape3->setBrushColor(platform::clWindow);
    options_->Shape4->setBrushColor(0x00123456);
    options_->Shape5->setBrushColor(platform::clNone);

    settings::SaveSettings(options_->Reg, options_->Values);

    EXPECT_EQ(Stored("EditBoxColor"), TVariant(static_cast<std::int32_t>(0x80000005)));
    EXPECT_EQ(Stored("FormColor"), TVariant(0x00123456));
    const auto next = NextStart();
    EXPECT_EQ(next->Shape3->BrushColor(), platform::clWindow);
    EXPECT_EQ(next->Shape4->BrushColor(), 0x00123456u);
    EXPECT_EQ(next->Shape5->BrushColor(), platform::clNone);
}

TEST_F(OptionsTest, FlagsAndDateFormatRoundTrip) {
    options_->cbxCalendar->setChecked(false);
    options_->cbxNoReminder->setChecked(true);
    // On until saved off: a registry of the older program has no such value.
    EXPECT_TRUE(options_->cbxNotify->isChecked());
    options_->cbxNotify->setChecked(false);
    options_->cboDateType->setCurrentText("yyyy-mm-dd");

    settings::SaveSettings(options_->Reg, options_->Values);

    EXPECT_EQ(Stored("ShowCalendar"), TVariant(0));
    EXPECT_EQ(Stored("CloseOnNoReminder"), TVariant(-1));
    EXPECT_EQ(Stored("DesktopNotifications"), TVariant(0));
    const auto next = NextStart();
    EXPECT_FALSE(next->cbxCalendar->isChecked());
    EXPECT_TRUE(next->cbxNoReminder->isChecked());
    EXPECT_FALSE(next->cbxNotify->isChecked());
    EXPECT_EQ(next->cboDateType->currentText(), "yyyy-mm-dd");
}

TEST_F(OptionsTest, FlagStoredAsAnyNonZeroNumberReadsTrue) {
    Store("CloseOnNoReminder", 1);
    Store("ShowAddress", 0);

    const auto next = NextStart();

    EXPECT_TRUE(next->cbxNoReminder->isChecked());
    EXPECT_FALSE(next->cbxAddress->isChecked());
}

TEST_F(OptionsTest, ValueOfAnotherTypeThatIsNoNumberIsAConversionError) {
    Store("CalendarColor", std::string("aqua"));

    EXPECT_THROW(NextStart(), platform::EConvertError);
}

}  // namespace
}  // namespace settings_ui_tests
