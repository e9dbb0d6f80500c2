// The stored font's arithmetic and style flags, its mapping to a QFont, and the variants the
// registry gives back converted to the options' kinds.
#include <gtest/gtest.h>

#include "platform/Exception.h"
#include "settings/FontValue.h"
#include "settings/VariantValues.h"
#include "settings/ui/QtFont.h"

namespace settings_ui_tests {
namespace {

using settings::TFontValue;
using settings::TVariant;

struct HeightCase {
    std::int32_t height;
    std::int32_t size;
};

class FontHeightTest : public ::testing::TestWithParam<HeightCase> {};

// At 96 pixels per inch, the screen the tests run on.
TEST_P(FontHeightTest, HeightAndSizeFollowEachOther) {
    TFontValue font;
    font.setHeight(GetParam().height);
    EXPECT_EQ(font.Size(), GetParam().size);

    TFontValue sized;
    sized.setSize(GetParam().size);
    EXPECT_EQ(sized.Size(), GetParam().size) << "a size set survives its height";
}

INSTANTIATE_TEST_SUITE_P(DesignFonts, FontHeightTest,
                         ::testing::Values(HeightCase{-29, 22}, HeightCase{-11, 8},
                                           HeightCase{-13, 10}, HeightCase{-16, 12}));

TEST(FontValueTest, SizeSetsTheHeightInPixels) {
    TFontValue font;
    font.setSize(10);
    EXPECT_EQ(font.Height(), -13);
    font.setSize(22);
    EXPECT_EQ(font.Height(), -29);
}

TEST(FontValueTest, QFontCarriesFaceHeightStyleAndFixedPitch) {
    const TFontValue font(0x000080, -20, "DejaVu Sans Mono", settings::fpFixed,
                          settings::fsBold | settings::fsUnderline);

    const QFont shown = settings::ToQFont(font);

    EXPECT_EQ(shown.family(), "DejaVu Sans Mono");
    EXPECT_EQ(shown.pixelSize(), 20);
    EXPECT_TRUE(shown.bold());
    EXPECT_FALSE(shown.italic());
    EXPECT_TRUE(shown.underline());
    EXPECT_TRUE(shown.fixedPitch());
    const TFontValue back = settings::FontValueOfQFont(shown, font.Color, font.Pitch);
    EXPECT_EQ(back, font);
}

TEST(FontValueTest, FontChosenInPointsKeepsAVariablePitch) {
    QFont chosen("DejaVu Serif");
    chosen.setPointSize(12);

    const TFontValue value = settings::FontValueOfQFont(chosen, 0x123456, settings::fpVariable);

    EXPECT_EQ(value.Size(), 12);
    EXPECT_EQ(value.Height(), -16);
    EXPECT_EQ(value.Pitch, settings::fpVariable);
    EXPECT_EQ(value.Color, 0x123456u);
}

struct VariantCase {
    const char* name;
    TVariant value;
    std::int32_t number;
    bool flag;
    std::string text;
};

class VariantTest : public ::testing::TestWithParam<VariantCase> {};

TEST_P(VariantTest, ConvertsToEachKind) {
    EXPECT_EQ(settings::VarToInt(GetParam().value), GetParam().number);
    EXPECT_EQ(settings::VarToBool(GetParam().value), GetParam().flag);
    EXPECT_EQ(settings::VarToText(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, VariantTest,
    ::testing::Values(VariantCase{"StoredTrue", std::int32_t{-1}, -1, true, "-1"},
                      VariantCase{"StoredFalse", std::int32_t{0}, 0, false, "0"},
                      VariantCase{"SystemColour", static_cast<std::int32_t>(0x8000000F),
                                  static_cast<std::int32_t>(0x8000000F), true, "-2147483633"},
                      VariantCase{"DefaultFlag", true, -1, true, "True"},
                      VariantCase{"NumberText", std::string("42"), 42, true, "42"},
                      VariantCase{"Empty", settings::TVarEmpty{}, 0, false, ""},
                      VariantCase{"Double", 2.5, 2, true, "2.5"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VariantValuesTest, FlagWrittenAsTextReadsAsAFlag) {
    EXPECT_TRUE(settings::VarToBool(std::string("true")));
    EXPECT_FALSE(settings::VarToBool(std::string("False")));
}

TEST(VariantValuesTest, TextThatIsNoNumberIsAConversionError) {
    EXPECT_THROW(settings::VarToInt(std::string("aqua")), platform::EConvertError);
    EXPECT_THROW(settings::VarToInt(std::string("12px")), platform::EConvertError);
    EXPECT_THROW(settings::VarToBool(std::string("yes")), platform::EConvertError);
}

TEST(VariantValuesTest, NullIsAConversionError) {
    EXPECT_THROW(settings::VarToInt(settings::TVarNull{}), platform::EConvertError);
}

}  // namespace
}  // namespace settings_ui_tests
