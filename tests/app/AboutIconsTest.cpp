// The pictures the tray and the about box show: every animation frame and the main icon come from
// the compiled-in resources at the tray sizes, carry a visible picture, and the frames really move.
// The style's standard pictures, read when first drawn, are the style's own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QStyle>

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

TEST(PellmarkIcon, KeepsOnlyTheTraySizesOnceDrawn) {
    // A kept picture comes back as the same pixmap; one that is not kept is read anew.
    QIcon icon = platform::pellmarkIcon();
    for (int size : {16, 32}) {
        SCOPED_TRACE(size);
        EXPECT_EQ(icon.pixmap(QSize(size, size)).cacheKey(),
                  icon.pixmap(QSize(size, size)).cacheKey());
    }
    for (int size : {64, 128, 256}) {
        SCOPED_TRACE(size);
        EXPECT_NE(icon.pixmap(QSize(size, size)).cacheKey(),
                  icon.pixmap(QSize(size, size)).cacheKey());
        EXPECT_GT(coverage(exactImage(icon, size)), 0.2);
    }
}

class StandardIconTest : public ::testing::TestWithParam<QStyle::StandardPixmap> {};

TEST_P(StandardIconTest, DrawsWhatTheStyleDraws) {
    const QIcon mine = platform::standardIcon(GetParam());
    const QIcon style = QApplication::style()->standardIcon(GetParam());
    ASSERT_FALSE(mine.isNull());
    EXPECT_EQ(mine.availableSizes(), style.availableSizes());
    for (int size : {16, 24, 32}) {
        SCOPED_TRACE(size);
        EXPECT_EQ(exactImage(mine, size), exactImage(style, size));
        EXPECT_EQ(exactImage(mine.pixmap(QSize(size, size), QIcon::Disabled), size),
                  exactImage(style.pixmap(QSize(size, size), QIcon::Disabled), size));
    }
    // A copy that is changed (as a button's icon may be) keeps the picture.
    QIcon copy = mine;
    copy.addPixmap(QPixmap(8, 8), QIcon::Active);
    EXPECT_EQ(exactImage(copy, 16), exactImage(style, 16));
}

INSTANTIATE_TEST_SUITE_P(Buttons, StandardIconTest,
                         ::testing::Values(QStyle::SP_DialogOkButton, QStyle::SP_DialogCancelButton,
                                           QStyle::SP_ArrowLeft, QStyle::SP_BrowserReload));

}  // namespace
