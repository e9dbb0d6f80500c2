// "Print Calendar" on a real default printer: a CUPS queue printing into PDF files (cups-pdf,
// writing into ~/PDF). The page is one page whose picture holds the month's drawing, and the
// window is as before afterwards. Skipped, saying why, where no such queue is the default.
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPrinterInfo>
#include <QProcess>
#include <QTest>
#include <QToolButton>

#include "calendar/DrawCalendar.h"
#include "calendar/calendar.h"
#include "tests/calendar/CalendarFixture.h"

namespace calendar_tests {
namespace {

QStringList PdfFiles(const QDir& folder) {
    return folder.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
}

TEST_F(CalendarTest, PrintsOnePageOnTheDefaultPrinter) {
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    const QDir out(QDir::homePath() + QStringLiteral("/PDF"));
    if (printer.isNull() || !printer.makeAndModel().contains(QStringLiteral("PDF")) ||
        !out.exists())
        GTEST_SKIP() << "no CUPS PDF queue is the default printer (CUPS not running, or no "
                        "cups-pdf queue); see the README's printing set-up";
    if (QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-v")}) < 0)
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";

    const std::string red = WritePicture("red.png", Qt::red, 24);
    StoreEventType("Birthday", red);
    StoreReminder(2027, 1, 5, "Aunt", "Birthday", true);
    Start(2027, 1, 1);
    const QStringList before = PdfFiles(out);

    calendar_->PrintCalendar1->trigger();
    ASSERT_TRUE(dialogs_.Prompts().empty()) << "the print failed";
    QString printed;
    for (int i = 0; i < 200 && printed.isEmpty(); ++i) {
        QTest::qWait(100);
        for (const QString& file : PdfFiles(out))
            if (!before.contains(file) && QFileInfo(out.filePath(file)).size() > 0)
                printed = out.filePath(file);
    }
    ASSERT_FALSE(printed.isEmpty()) << "no PDF appeared in " << out.path().toStdString();
    QTest::qWait(500);  // the file written whole

    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {printed});
    info.waitForFinished();
    EXPECT_TRUE(info.readAllStandardOutput().contains("Pages:           1"));
    const QString picture = QDir(QString::fromStdString(dir_.Path().string())).filePath("page");
    ASSERT_EQ(QProcess::execute(QStringLiteral("pdftoppm"),
                                {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"),
                                 QStringLiteral("-singlefile"), printed, picture}),
              0);
    const QImage page(picture + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    // The upper part holds the month (as wide as the page, about 55 % of an upright page
    // high), the lower part stays white.
    int reds = 0, dark = 0, darkBelow = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            if (c.red() > 180 && c.green() < 80 && c.blue() < 80) ++reds;
            if (c.lightness() < 100) (y < page.height() * 2 / 3 ? dark : darkBelow)++;
        }
    EXPECT_GT(reds, 0) << "the reminder's picture";
    EXPECT_GT(dark, 0) << "the title, the weekday names and the text";
    EXPECT_EQ(darkBelow, 0);

    EXPECT_TRUE(calendar_->CalendarStatusLine->isVisibleTo(calendar_));
    EXPECT_TRUE(calendar_->SpeedButton1->isVisibleTo(calendar_));
    EXPECT_EQ(calendar_->DrawCalendar1->Fixedcolor(), platform::clBtnFace);
    QFile::remove(printed);
}

}  // namespace
}  // namespace calendar_tests
