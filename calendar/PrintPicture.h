// Printing a window's picture on one page of the default printer, as large as the page allows
// with its proportions kept (model/PrintFit.h), from the printable area's top-left corner. The
// window is painted at the printer's resolution, so texts and lines stay sharp on paper. Where no
// printer is set up the user is asked for a PDF file to print into instead.
#pragma once

class QWidget;

namespace calendar_print {

// Raises platform::Exception, naming the cause, when the page cannot be printed; a PDF file not
// chosen prints nothing and is no failure.
void PrintWindowPicture(QWidget& window);

}  // namespace calendar_print
