// The tray icon's pictures as a StatusNotifierItem carries them: ARGB32 in network byte order at
// the panel sizes, whatever the machine's own byte order.
#include <gtest/gtest.h>
#include <QColor>
#include <QIcon>
#include <QPixmap>

#include "controller/StatusNotifierItem.h"

namespace controller_tests {
namespace {

TEST(StatusNotifierPixmaps, AreArgbInNetworkOrderAtEachPanelSize) {
    QPixmap picture(48, 48);
    picture.fill(QColor(0x12, 0x34, 0x56, 0x80));
    const TSniPixmaps pixmaps = SniPixmaps(QIcon(picture));
    ASSERT_FALSE(pixmaps.isEmpty());
    QList<int> sizes;
    for (const TSniPixmap& pixmap : pixmaps) {
        sizes << pixmap.width;
        EXPECT_EQ(pixmap.width, pixmap.height);
        ASSERT_EQ(pixmap.width * pixmap.height * 4, pixmap.argb.size());
        // A half-transparent pixel keeps its colour unpremultiplied: alpha first, then R, G, B.
        const auto* bytes = reinterpret_cast<const unsigned char*>(pixmap.argb.constData());
        EXPECT_EQ(0x80, bytes[0]);
        EXPECT_NEAR(0x12, bytes[1], 1);
        EXPECT_NEAR(0x34, bytes[2], 1);
        EXPECT_NEAR(0x56, bytes[3], 1);
    }
    EXPECT_EQ((QList<int>{16, 22, 32, 48}), sizes);
}

}  // namespace
}  // namespace controller_tests
