#include "platform/gui/HelpViewer.h"

#include <QCoreApplication>
#include <QPointer>

#include "platform/gui/HelpWindow.h"

namespace platform {

namespace {

// Opens the help window on first use and keeps it for later requests; it goes with the
// application, before the toolkit is torn down.
class WindowHelpViewer final : public HelpViewer {
  public:
    void ShowContents() override { window().ShowPage(helpContentsPage()); }
    void ShowContext(int context) override { window().ShowPage(helpPageForContext(context)); }

  private:
    HelpWindow& window() {
        if (!window_) {
            window_ = new HelpWindow;
            QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                             window_.data(), &QObject::deleteLater);
        }
        return *window_;
    }

    QPointer<HelpWindow> window_;
};

HelpViewer* installed = nullptr;

}  // namespace

HelpViewer& helpViewer() {
    static WindowHelpViewer real;
    return installed ? *installed : real;
}

void setHelpViewerForTesting(HelpViewer* viewer) {
    installed = viewer;
}

}  // namespace platform
