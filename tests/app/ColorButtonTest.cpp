// The coloured push button: its face shows the colour it is given, whatever the desktop style
// does with button palettes, and its bevel turns over while it is pressed.
#include <gtest/gtest.h>

#include <QImage>

#include "peripheral/ColorButton.h"

namespace {

class ColorButtonTest : public ::testing::TestWithParam<QRgb> {
  protected:
    ColorButtonTest() : button_("&OK") { button_.resize(53, 33); }
    QImage Picture() { return button_.grab().toImage(); }
    TColorButton button_;
};

TEST_P(ColorButtonTest, FaceShowsTheColourGiven) {
    const QColor colour = QColor::fromRgb(GetParam());
    button_.SetColor(colour);
    EXPECT_EQ(button_.Color(), colour);
    const QImage picture = Picture();
    // Left of the centred caption and inside the bevel: plain face.
    EXPECT_EQ(QColor(picture.pixel(3, picture.height() / 2)), colour);
}

TEST_P(ColorButtonTest, BevelTurnsOverWhilePressed) {
    button_.SetColor(QColor::fromRgb(GetParam()));
    const QRgb upCorner = Picture().pixel(0, 0);
    button_.setDown(true);
    const QRgb downCorner = Picture().pixel(0, 0);
    EXPECT_NE(upCorner, downCorner);
    EXPECT_GT(qGray(upCorner), qGray(downCorner));
}

INSTANTIATE_TEST_SUITE_P(Colours, ColorButtonTest,
                         ::testing::Values(qRgb(0x00, 0x80, 0x00), qRgb(0x80, 0x00, 0x00),
                                           qRgb(0x00, 0xff, 0xff), qRgb(0xc0, 0xc0, 0xc0)));

}  // namespace
