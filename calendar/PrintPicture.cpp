#include "calendar/PrintPicture.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>
#include <optional>

#include "model/PrintFit.h"
#include "platform/Exception.h"
#include "platform/gui/Dialogs.h"

namespace calendar_print {

void PrintWindowPicture(QWidget& window) {
    QPrinter printer(QPrinter::HighResolution);
    const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
    if (defaultPrinter.isNull()) {
        platform::OpenFileRequest request;
        request.title = QStringLiteral("No printer is set up: print the calendar into a PDF file");
        request.nameFilters = QStringList{QStringLiteral("PDF Files (*.pdf)")};
        request.defaultSuffix = QStringLiteral("pdf");
        request.mustExist = false;
        const std::optional<QString> file = platform::dialogs().OpenFile(request);
        if (!file || file->isEmpty() || !platform::MayReplace(*file)) return;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(*file);
    } else {
        printer.setPrinterName(defaultPrinter.printerName());
    }
    printer.setFullPage(false);

    QPainter painter;
    if (!painter.begin(&printer))
        throw platform::Exception("The printer \"" + printer.printerName().toStdString() +
                                  printer.outputFileName().toStdString() +
                                  "\" did not accept the calendar.");
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const model::TPrintSize size =
        model::FitToPage(window.width(), window.height(), page.width(), page.height());
    painter.scale(double(size.Width) / window.width(), double(size.Height) / window.height());
    window.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        throw platform::Exception("The calendar could not be printed: the print job failed.");
}

}  // namespace calendar_print
