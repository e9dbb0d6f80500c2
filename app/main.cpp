// Scaffolding entry of the tray program: creates the windows in their start-up order and runs the
// event loop. The application object that owns them comes with the controller.
#include <QApplication>
#include <memory>

#include "calendar/calendar.h"
#include "calendar/pikdate.h"
#include "controller/RemList.h"
#include "controller/SetAlarm.h"
#include "controller/fInvisible.h"
#include "controller/frmQueue.h"
#include "editors/DataInput.h"
#include "editors/Details.h"
#include "editors/Events.h"
#include "settings/options.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName("Pellmark for Windows 95");
    QApplication::setQuitOnLastWindowClosed(false);
    TForms forms;
    auto controller = std::make_unique<TController>(forms);
    forms.Controller = controller.get();
    controller->FormCreate();
    return app.exec();
}
