// The font dialog opened on a font whose face is not installed (the calendar's "Penguin", the
// list's "MS Sans Serif"): it shows the family the font is drawn with, and so offers its bold.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDialog>
#include <QListView>
#include <QTest>
#include <QTimer>

#include "platform/gui/Dialogs.h"

namespace {

QStringList StylesOffered(QFontDialog& dialog) {
    QStringList styles;
    // The family, style and size lists, in that order.
    const QList<QListView*> lists = dialog.findChildren<QListView*>();
    if (lists.size() < 2) return styles;
    const QAbstractItemModel* model = lists[1]->model();
    for (int row = 0; row < model->rowCount(); ++row)
        styles << model->index(row, 0).data().toString();
    return styles;
}

class MissingFaceTest : public ::testing::TestWithParam<const char*> {};

TEST_P(MissingFaceTest, DialogOffersBold) {
    QFont initial(QString::fromLatin1(GetParam()));
    initial.setPixelSize(29);
    QStringList styles;
    QTimer::singleShot(0, [&] {
        QWidget* window = QApplication::activeModalWidget();
        ASSERT_NE(nullptr, window);
        auto* dialog = window->findChild<QFontDialog*>();
        ASSERT_NE(nullptr, dialog);
        styles = StylesOffered(*dialog);
        QTest::keyClick(window, Qt::Key_Escape);
    });

    const std::optional<platform::FontChoice> chosen =
        platform::QtDialogs().ChooseFontWithColor(initial, Qt::red);

    EXPECT_FALSE(chosen) << "Escape cancels";
    EXPECT_TRUE(styles.contains("Bold")) << styles.join(", ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Faces, MissingFaceTest,
                         ::testing::Values("Penguin", "MS Sans Serif", "Sans Serif"));

}  // namespace
