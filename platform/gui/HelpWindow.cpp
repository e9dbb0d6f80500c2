#include "platform/gui/HelpWindow.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

#include "platform/gui/Resources.h"
#include "platform/gui/WindowConventions.h"

namespace platform {

namespace {

const char* const kStyle =
    "h1 { color: #7a4a00; }"
    "h2 { color: #7a4a00; margin-top: 14px; }"
    "th { background-color: #f6e7bf; text-align: left; }"
    "dt { margin-top: 6px; }"
    "code, pre { background-color: #f4f4f4; }";

QUrl helpPage(const char* name) {
    return QUrl(QString("qrc:/help/%1").arg(name));
}

}  // namespace

QUrl helpContentsPage() {
    return helpPage("index.html");
}

QUrl helpPageForContext(int context) {
    switch (context) {
        case 2:
            return helpPage("calendar.html");
        case 3:
            return helpPage("reminders.html");
        case 4:
            return helpPage("events.html");
        case 5:
            return helpPage("options.html");
        case 6:
            return helpPage("addresses.html");
        default:
            return helpContentsPage();
    }
}

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    ensureResources();
    setObjectName("HelpWindow");
    FollowDesktopConventions(*this, [this] { close(); });
    resize(640, 560);

    btnContents = new QPushButton(tr("&Contents"), this);
    btnContents->setObjectName("btnContents");
    btnBack = new QPushButton(tr("&Back"), this);
    btnBack->setObjectName("btnBack");
    btnBack->setEnabled(false);

    Browser = new QTextBrowser(this);
    Browser->setObjectName("Browser");
    Browser->setOpenLinks(true);
    Browser->setOpenExternalLinks(false);
    Browser->document()->setDefaultStyleSheet(kStyle);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnContents);
    buttons->addWidget(btnBack);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(Browser);

    connect(btnContents, &QPushButton::clicked, this, [this] { ShowPage(helpContentsPage()); });
    connect(btnBack, &QPushButton::clicked, Browser, &QTextBrowser::backward);
    connect(Browser, &QTextBrowser::backwardAvailable, btnBack, &QPushButton::setEnabled);
    connect(Browser, &QTextBrowser::sourceChanged, this, [this] { UpdateTitle(); });
}

void HelpWindow::ShowPage(const QUrl& page) {
    // Asking again for the page already shown keeps the history free of repeats.
    if (Browser->source() != page) Browser->setSource(page);
    UpdateTitle();
    show();
    raise();
    activateWindow();
}

void HelpWindow::UpdateTitle() {
    const QString page = Browser->documentTitle();
    setWindowTitle(page.isEmpty() || page == tr("Pellmark Help") ? tr("Pellmark Help")
                                                                 : tr("Pellmark Help - ") + page);
}

}  // namespace platform
