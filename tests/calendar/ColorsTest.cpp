// Stored colour values to painted colours and back: byte order, clNone, and system colours that
// follow the palette.
#include <gtest/gtest.h>

#include <QPalette>

#include "platform/gui/Colors.h"

namespace {

struct PlainCase {
    platform::TColor stored;
    QColor painted;
};

class PlainColorTest : public ::testing::TestWithParam<PlainCase> {};

TEST_P(PlainColorTest, BytesAreRedGreenBlueFromTheLowEnd) {
    EXPECT_EQ(platform::ColorToQColor(GetParam().stored), GetParam().painted);
    EXPECT_EQ(platform::QColorToColor(GetParam().painted), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Colours, PlainColorTest,
                         ::testing::Values(PlainCase{platform::clRed, QColor(255, 0, 0)},
                                           PlainCase{platform::clBlue, QColor(0, 0, 255)},
                                           PlainCase{platform::clMaroon, QColor(128, 0, 0)},
                                           PlainCase{0x00123456, QColor(0x56, 0x34, 0x12)},
                                           PlainCase{platform::clWhite, QColor(255, 255, 255)},
                                           PlainCase{platform::clBlack, QColor(0, 0, 0)}));

TEST(ColorsTest, NoColourIsAnInvalidColourBothWays) {
    EXPECT_FALSE(platform::ColorToQColor(platform::clNone).isValid());
    EXPECT_EQ(platform::QColorToColor(QColor()), platform::clNone);
}

TEST(ColorsTest, SystemColoursFollowThePalette) {
    QPalette palette;
    palette.setColor(QPalette::Active, QPalette::Button, QColor(1, 2, 3));
    palette.setColor(QPalette::Active, QPalette::Highlight, QColor(4, 5, 6));
    palette.setColor(QPalette::Active, QPalette::HighlightedText, QColor(7, 8, 9));
    palette.setColor(QPalette::Active, QPalette::Base, QColor(10, 11, 12));
    palette.setColor(QPalette::Active, QPalette::Text, QColor(13, 14, 15));
    struct Row {
        platform::TColor stored;
        QColor painted;
    };
    for (const Row& row :
         {Row{platform::clBtnFace, QColor(1, 2, 3)}, Row{platform::clHighlight, QColor(4, 5, 6)},
          Row{platform::clHighlightText, QColor(7, 8, 9)},
          Row{platform::clWindow, QColor(10, 11, 12)},
          Row{platform::clWindowText, QColor(13, 14, 15)}})
        EXPECT_EQ(platform::ColorToQColor(row.stored, palette), row.painted)
            << std::hex << row.stored;
}

}  // namespace
