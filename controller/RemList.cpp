#include "controller/RemList.h"

#include <QAction>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <filesystem>

#include "controller/Dragblot.h"
#include "controller/TodayFile.h"
#include "platform/gui/StoredText.h"
#include "platform/gui/WindowConventions.h"

TfrmListOfRems::TfrmListOfRems(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("frmListOfRems");
    setWindowTitle("Reminders");
    setFixedSize(628, 193);

    blot1 = new TDragPanel(this);
    blot1->setObjectName("blot1");
    blot1->MoveWho = TMoveWho::mwParent;
    blot1->SetBorderWidth(8);

    RemList = new QListWidget(blot1);
    RemList->setObjectName("RemList");
    RemList->setAccessibleName(QStringLiteral("Today's reminders"));
    RemList->setFrameShape(QFrame::NoFrame);
    RemList->setFont(QFont("MS Sans Serif"));
    SetPanelColor(blot1->Color());
    RemList->viewport()->installEventFilter(this);

    auto* panelLayout = new QVBoxLayout(blot1);
    panelLayout->setContentsMargins(blot1->contentsMargins());
    panelLayout->addWidget(RemList);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(blot1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    Cancelthisreminderlist1 = PopupMenu1->addAction("&Cancel this reminder list");
    Cancelthisreminderlist1->setObjectName("Cancelthisreminderlist1");
    Close1 = PopupMenu1->addAction("C&lose");
    Close1->setObjectName("Close1");
    connect(Cancelthisreminderlist1, &QAction::triggered, this,
            &TfrmListOfRems::Cancelthisreminderlist1Click);
    connect(Close1, &QAction::triggered, this, &TfrmListOfRems::Close1Click);
    platform::FollowDesktopConventions(*this, [this] { Close1Click(); });
}

void TfrmListOfRems::FormCreate() {}

void TfrmListOfRems::ClearEntries() {
    RemList->clear();
}

void TfrmListOfRems::AddEntry(const std::vector<std::string>& lines) {
    for (const auto& line : lines) RemList->addItem(platform::TextOfStored(line));
}

void TfrmListOfRems::showEvent(QShowEvent* event) {
    // Centred once; afterwards the window stays where the user dragged it.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!centred_ && screen) move(screen->availableGeometry().center() - rect().center());
    centred_ = true;
    QWidget::showEvent(event);
}

bool TfrmListOfRems::eventFilter(QObject* watched, QEvent* event) {
    if (watched == RemList->viewport() && event->type() == QEvent::MouseButtonPress)
        RemListMouseDown(static_cast<QMouseEvent*>(event));
    return QWidget::eventFilter(watched, event);
}

void TfrmListOfRems::SetPanelColor(const QColor& color) {
    blot1->SetColor(color);
    QPalette listPalette = RemList->palette();
    listPalette.setColor(QPalette::Base, color);
    listPalette.setColor(QPalette::Text, Qt::white);
    RemList->setPalette(listPalette);
}

void TfrmListOfRems::RemListMouseDown(QMouseEvent* event) {
    if (event->button() != Qt::RightButton) return;
    PopupMenu1->popup(RemList->viewport()->mapToGlobal(event->position().toPoint()));
}

void TfrmListOfRems::Cancelthisreminderlist1Click() {
    std::error_code ignored;
    std::filesystem::remove(controller::kTodayFileName, ignored);
    Close1Click();
}

void TfrmListOfRems::Close1Click() {
    close();
    emit ClosedFromMenu();
}
