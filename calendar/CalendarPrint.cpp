// The monthly schedule's print command: the window in paper colours while its picture is
// printed, and the applied settings again afterwards, whatever the printing did. Its start and
// end are announced, so that a notice can say meanwhile that the program is printing.
#include <QApplication>
#include <exception>
#include <optional>

#include "calendar/PrintPicture.h"
#include "calendar/calendar.h"
#include "platform/gui/Dialogs.h"

void TfrmCalendar::PrintCalendar1Click() {
    std::optional<QString> failure;
    {
        emit PrintStarted();
        ShowForPaper();
        struct Restore {
            TfrmCalendar& window;
            ~Restore() {
                window.ShowApplied();
                emit window.PrintEnded();
            }
        } restore{*this};
        QApplication::processEvents();
        try {
            if (PrintPicture)
                PrintPicture(*this);
            else
                calendar_print::PrintWindowPicture(*this);
        } catch (const std::exception& e) {
            failure = QString::fromUtf8(e.what());
        }
    }
    // Told once the window shows its own colours again.
    if (failure) platform::dialogs().Error(QStringLiteral("Print Calendar"), *failure);
}
