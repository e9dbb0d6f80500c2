// The pictures the tray and the about box show: every animation frame and the main icon come from
// the compiled-in resources at the tray sizes, carry a visible picture, and the frames really move.
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "platform/gui/Icons.h"

namespace {

// Share of pixels that are not fully transparent: a blank or missing picture gives zero.
double coverage(const QImage& image) {
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0) ++opaque;
    return double(opaque) / (image.width() * image.height());
}

QImage exactImage(const QIcon& icon, int size) {
    return icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
}

class AnimationFrameTest : public ::testing::TestWithParam<int> {};

TEST_P(AnimationFrameTest, HasAVisiblePictureAtEveryTraySize) {
    QIcon icon = platform::animationFrame(GetParam());
    ASSERT_FALSE(icon.isNull());
    for (int size : {16, 22, 24, 32}) {
        SCOPED_TRACE(size);
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size)));
        QImage image = exactImage(icon, size);
        EXPECT_EQ(image.size(), QSize(size, size));
        EXPECT_GT(coverage(image), 0.2);
    }
}

TEST_P(AnimationFrameTest, DiffersFromTheNextFrame) {
    int next = GetParam() % platform::kAnimationFrames + 1;
    EXPECT_NE(exactImage(platform::animationFrame(GetParam()), 22),
              exactImage(platform::animationFrame(next), 22));
}

INSTANTIATE_TEST_SUITE_P(AllFrames, AnimationFrameTest,
                         ::testing::Range(1, platform::kAnimationFrames + 1));

TEST(AnimationFrame, NumbersOutsideTheAnimationGiveNoPicture) {
    for (int n : {-1, 0, platform::kAnimationFrames + 1}) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(platform::animationFrame(n).isNull());
    }
}

TEST(PellmarkIcon, OffersTraySizesAndDesktopSizes) {
    QIcon icon = platform::pellmarkIcon();
    for (int size : {16, 22, 24, 32, 48, 64, 128}) {
        SCOPED_TRACE(size);
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size)));
        EXPECT_GT(coverage(exactImage(icon, size)), 0.2);
    }
}

}  // namespace
