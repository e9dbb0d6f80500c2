// "Print Calendar" on a real default printer: the CUPS queue of a private scheduler that writes
// each job as a PDF file into a folder of its own (scripts/print-queue.sh, which CI starts; it
// names the queue in PELLMARK_TEST_PRINTER and the folder in PELLMARK_TEST_PRINT_FOLDER). The
// job goes through Qt's CUPS printing and the scheduler's filters as on a user's printer; only
// this test's process turns to that scheduler (PELLMARK_TEST_CUPS_SERVER). The
// page is one page whose picture holds the month's drawing, and the window is as before
// afterwards. Skipped, saying why, where no such queue was started.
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

// Whether the queue still holds a job: `lpstat -o` lists what is not yet printed.
bool JobsPending(const QString& queue) {
    QProcess lpstat;
    lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-o"), queue});
    lpstat.waitForFinished();
    return lpstat.exitCode() != 0 || !lpstat.readAllStandardOutput().trimmed().isEmpty();
}

TEST_F(CalendarTest, PrintsOnePageOnTheDefaultPrinter) {
    const QString server = qEnvironmentVariable("PELLMARK_TEST_CUPS_SERVER");
    const QString queue = qEnvironmentVariable("PELLMARK_TEST_PRINTER");
    const QString folder = qEnvironmentVariable("PELLMARK_TEST_PRINT_FOLDER");
    if (server.isEmpty() || queue.isEmpty() || folder.isEmpty())
        GTEST_SKIP() << "no test printer was started (eval \"$(scripts/print-queue.sh start "
                        "DIR)\" starts one, as CI does)";
    // Started for this test: from here on a missing part is a fault. The CUPS library reads
    // where its scheduler is on its first call, which comes after this; lpstat reads it too.
    qputenv("CUPS_SERVER", server.toLocal8Bit());
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    ASSERT_EQ(printer.printerName().toStdString(), queue.toStdString())
        << "the test printer is not the default printer";
    const QDir out(folder);
    ASSERT_TRUE(out.exists()) << folder.toStdString();
    ASSERT_GE(QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-v")}), 0)
        << "pdftoppm (poppler-utils) is not installed";
    for (const QString& file : PdfFiles(out)) QFile::remove(out.filePath(file));

    const std::string red = WritePicture("red.png", Qt::red, 24);
    StoreEventType("Birthday", red);
    StoreReminder(2027, 1, 5, "Aunt", "Birthday", true);
    Start(2027, 1, 1);

    calendar_->PrintCalendar1->trigger();
    ASSERT_TRUE(dialogs_.Prompts().empty()) << "the print failed";
    // The job is done when the queue is empty again; the file is then written whole.
    QString printed;
    for (int i = 0; i < 300 && printed.isEmpty(); ++i) {
        QTest::qWait(100);
        const QStringList files = PdfFiles(out);
        if (!files.isEmpty() && QFileInfo(out.filePath(files.front())).size() > 0 &&
            !JobsPending(queue))
            printed = out.filePath(files.front());
    }
    ASSERT_FALSE(printed.isEmpty()) << "no PDF appeared in " << out.path().toStdString();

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
