#include "calendar/pikdate.h"

#include <QApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "calendar/DrawCalendar.h"
#include "model/DateText.h"
#include "platform/gui/Colors.h"
#include "platform/gui/Icons.h"
#include "platform/gui/WindowConventions.h"

namespace {

// The buttons show only an arrow; what a screen reader says for them is `spoken`.
QToolButton* MakeSpeedButton(QWidget* parent, const char* name, QStyle::StandardPixmap picture,
                             const QString& spoken) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAccessibleName(spoken);
    button->setIcon(platform::standardIcon(picture));
    button->setFixedSize(25, 25);
    button->setAutoRaise(true);
    return button;
}

settings::TFontValue GridFont(platform::TColor color, bool bold) {
    settings::TFontValue font;
    font.Name = QApplication::font().family().toStdString();  // the desktop's own face
    font.setHeight(-11);
    font.Color = color;
    font.Style = bold ? settings::fsBold : 0u;
    return font;
}

}  // namespace

TfrmPickADate::TfrmPickADate(const std::string& dateFormat, QWidget* parent)
    : QWidget(parent), dateFormat_(dateFormat) {
    setObjectName("frmPickADate");
    setWindowTitle("Select The Date When the Event Occurs");
    setWindowFlag(Qt::Window);

    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Label1->setAlignment(Qt::AlignCenter);
    QFont titleFont = Label1->font();
    titleFont.setPixelSize(19);
    titleFont.setBold(true);
    Label1->setFont(titleFont);
    Label1->setMinimumWidth(129);

    SpeedButton1 = MakeSpeedButton(this, "SpeedButton1", QStyle::SP_ArrowLeft,
                                   QStringLiteral("Previous month"));
    SpeedButton2 =
        MakeSpeedButton(this, "SpeedButton2", QStyle::SP_ArrowRight, QStringLiteral("Next month"));
    SpeedButton4 =
        MakeSpeedButton(this, "SpeedButton4", QStyle::SP_ArrowUp, QStringLiteral("Previous year"));
    SpeedButton3 =
        MakeSpeedButton(this, "SpeedButton3", QStyle::SP_ArrowDown, QStringLiteral("Next year"));

    DrawCalendar1 = new TDrawCalendar(this);
    DrawCalendar1->setObjectName("DrawCalendar1");
    DrawCalendar1->setAccessibleName(QStringLiteral("Days of the month"));
    DrawCalendar1->setStartOfWeek(0);
    DrawCalendar1->setUseCurrentDate(true);
    DrawCalendar1->setHeaderFont(GridFont(platform::clBlack, true));
    DrawCalendar1->setTextFont(GridFont(platform::clBlue, false));
    DrawCalendar1->setDateFont(GridFont(platform::clBlue, true));
    for (int column = 0; column < TDrawCalendar::kColCount; ++column)
        DrawCalendar1->setColumnColor(column, platform::clNone);
    DrawCalendar1->setMinimumSize(341, 165);
    DrawCalendar1->OnDblClick = [this](TDrawCalendar&) { DrawCalendar1DblClick(); };

    BitBtn1 = new QPushButton(platform::standardIcon(QStyle::SP_DialogOkButton), "&OK", this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setMinimumSize(129, 27);

    auto* titleRow = new QHBoxLayout;
    titleRow->addSpacing(16);
    titleRow->addWidget(SpeedButton1);
    titleRow->addStretch();
    titleRow->addWidget(Label1);
    titleRow->addStretch();
    titleRow->addWidget(SpeedButton2);
    titleRow->addSpacing(16);

    auto* yearColumn = new QVBoxLayout;
    yearColumn->addWidget(SpeedButton4);
    yearColumn->addStretch();
    yearColumn->addWidget(SpeedButton3);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(16, 8, 16, 12);
    grid->setHorizontalSpacing(11);
    grid->setVerticalSpacing(7);
    grid->addLayout(titleRow, 0, 0);
    grid->addWidget(DrawCalendar1, 1, 0);
    grid->addLayout(yearColumn, 1, 1);
    grid->addWidget(BitBtn1, 2, 0, 1, 2, Qt::AlignHCenter);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(0, 1);
    resize(413, 280);

    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // Escape leaves without a date, as closing the window does.
    platform::FollowDesktopConventions(*this, [this] { hide(); });
}

void TfrmPickADate::FormCreate() {
    ShowMonthTitle();
}

void TfrmPickADate::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous()) return;  // the desktop restoring the window is no new showing
    const QScreen* screen = this->screen();
    if (!centred_ && screen != nullptr) {
        centred_ = true;
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    FormShow();
}

void TfrmPickADate::FormShow() {
    DrawCalendar1->setSelectedDate(model::Now());
    ShowMonthTitle();
}

void TfrmPickADate::ShowMonthTitle() {
    Label1->setText(
        QString::fromStdString(model::FormatDateText("mmmm yyyy", DrawCalendar1->SelectedDate())));
}

void TfrmPickADate::SpeedButton1Click() {
    DrawCalendar1->ShiftMonthBack();
    ShowMonthTitle();
}

void TfrmPickADate::SpeedButton2Click() {
    DrawCalendar1->ShiftMonthForward();
    ShowMonthTitle();
}

void TfrmPickADate::SpeedButton3Click() {
    DrawCalendar1->setYear(DrawCalendar1->Year() + 1);
    ShowMonthTitle();
}

void TfrmPickADate::SpeedButton4Click() {
    DrawCalendar1->setYear(DrawCalendar1->Year() - 1);
    ShowMonthTitle();
}

void TfrmPickADate::BitBtn1Click() {
    const std::string picked = model::FormatDateText(dateFormat_, DrawCalendar1->SelectedDate());
    emit DatePicked(QString::fromStdString(picked));
    hide();
}

void TfrmPickADate::DrawCalendar1DblClick() {
    BitBtn1Click();
}
