// The monthly schedule's controls, their places and their connections.
#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QToolButton>

#include "calendar/DrawCalendar.h"
#include "calendar/calendar.h"
#include "controller/DayWatch.h"
#include "model/DateText.h"
#include "platform/gui/Colors.h"
#include "platform/gui/Icons.h"
#include "platform/gui/WindowConventions.h"
#include "settings/ui/QtFont.h"

namespace {

QToolButton* MakeSpeedButton(QWidget* parent, const char* name, QStyle::StandardPixmap picture,
                             const char* hint, int x) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(platform::standardIcon(picture));
    button->setAutoRaise(true);
    button->setGeometry(x, 16, 25, 25);
    button->setToolTip(QString::fromLatin1(hint));
    button->setStatusTip(QString::fromLatin1(hint));
    return button;
}

QAction* AddItem(QMenu* menu, const char* name, const char* caption, const char* hint) {
    QAction* action = menu->addAction(QString::fromLatin1(caption));
    action->setObjectName(name);
    action->setStatusTip(QString::fromLatin1(hint));
    action->setToolTip(QString::fromLatin1(hint));
    return action;
}

const char* const kMonthNames[] = {"January",   "February", "March",    "April",
                                   "May",       "June",     "July",     "August",
                                   "September", "October",  "November", "December"};

}  // namespace

void TfrmCalendar::BuildWindow() {
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(kClientWidth, kClientHeight);
    setAutoFillBackground(true);

    Panel1 = new QLabel(this);
    Panel1->setObjectName("Panel1");
    Panel1->setGeometry(2, 2, 523, 57);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(2);
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setAutoFillBackground(true);

    SpeedButton1 =
        MakeSpeedButton(Panel1, "SpeedButton1", QStyle::SP_ArrowLeft, "Previous Month", 88);
    SpeedButton2 =
        MakeSpeedButton(Panel1, "SpeedButton2", QStyle::SP_ArrowRight, "Next Month", 371);
    SpeedButton4 = MakeSpeedButton(Panel1, "SpeedButton4", QStyle::SP_DialogHelpButton,
                                   "Show Calendar Help", 448);
    SpeedButton3 = MakeSpeedButton(Panel1, "SpeedButton3", QStyle::SP_DialogCloseButton,
                                   "Close the Calendar", 480);

    Shape1 = new QFrame(this);
    Shape1->setObjectName("Shape1");
    Shape1->setGeometry(2, 54, 523, 325);
    Shape1->setAutoFillBackground(true);
    QPalette shapePalette = Shape1->palette();
    shapePalette.setColor(QPalette::Window, QColor(128, 128, 128));
    Shape1->setPalette(shapePalette);

    DrawCalendar1 = new TDrawCalendar(this);
    DrawCalendar1->setObjectName("DrawCalendar1");
    DrawCalendar1->setGeometry(2, 60, 521, 317);
    DrawCalendar1->setStartOfWeek(0);
    DrawCalendar1->setUseCurrentDate(false);
    DrawCalendar1->setSelectedDate(model::Today());
    DrawCalendar1->setFixedcolor(platform::clBtnFace);

    CalendarStatusLine = new QLabel(this);
    CalendarStatusLine->setObjectName("CalendarStatusLine");
    CalendarStatusLine->setGeometry(3, 383, 522, 21);
    CalendarStatusLine->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    CalendarStatusLine->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    CalendarStatusLine->setAutoFillBackground(true);

    Label1 = new QLabel(CalendarStatusLine);
    Label1->setObjectName("Label1");
    Label1->setGeometry(CalendarStatusLine->rect());
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont labelFont(QStringLiteral("Arial"));
    labelFont.setPixelSize(13);
    Label1->setFont(labelFont);
    QPalette labelPalette = Label1->palette();
    labelPalette.setColor(QPalette::WindowText, platform::ColorToQColor(platform::clMaroon));
    Label1->setPalette(labelPalette);

    BuildMenu();

    DayWatch = new controller::TDayWatch(this);
    DayWatch->setObjectName("DayWatch");
    DayWatch->Check();

    ConnectControls();
    ShowMonthTitle();
    // Every window of the program tells its hints here once the start-up share has run.
    qApp->installEventFilter(this);
    platform::FollowDesktopConventions(*this, [this] { hide(); });
}

void TfrmCalendar::BuildMenu() {
    Calendarpopup = new QMenu(this);
    Calendarpopup->setObjectName("Calendarpopup");
    Calendarpopup->setToolTipsVisible(false);
    PrintCalendar1 =
        AddItem(Calendarpopup, "PrintCalendar1", "Print Calendar", "Print this screen");
    Calendarpopup->addSeparator()->setObjectName("N4");
    PreviousYear1 =
        AddItem(Calendarpopup, "PreviousYear1", "Previous Year", "Show Previous Calendar Year");
    NextYear1 = AddItem(Calendarpopup, "NextYear1", "Next Year", "Show Next Calendar Year");
    JumpToMonth1 = Calendarpopup->addMenu(QStringLiteral("Jump To Month"));
    JumpToMonth1->setObjectName("JumpToMonth1");
    JumpToMonth1->menuAction()->setObjectName("JumpToMonth1");
    JumpToMonth1->menuAction()->setStatusTip(QStringLiteral("Select a Month"));
    for (int month = 1; month <= 12; ++month) {
        const QByteArray name = QByteArray(kMonthNames[month - 1]) + "1";
        QAction* item = AddItem(JumpToMonth1, name.constData(), kMonthNames[month - 1], "");
        item->setData(month);  // the month number, as the item's tag
        MonthItems.push_back(item);
    }
    Calendarpopup->addSeparator()->setObjectName("N3");
    Options1 = AddItem(Calendarpopup, "Options1", "Options", "Show Program Setup ");
    EventTypes1 = AddItem(Calendarpopup, "EventTypes1", "Event Types", "Add/Edit Event Types");
    Calendarpopup->addSeparator()->setObjectName("N2");
    AddANewReminder1 =
        AddItem(Calendarpopup, "AddANewReminder1", "&Add A New Reminder", "Add or Edit Reminders");
    Calendarpopup->addSeparator()->setObjectName("N1");
    Exit1 = AddItem(Calendarpopup, "Exit1", "E&xit", "Close Down Calendar");
}

void TfrmCalendar::ConnectControls() {
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
    connect(PrintCalendar1, &QAction::triggered, this, [this] { PrintCalendar1Click(); });
    connect(PreviousYear1, &QAction::triggered, this, [this] { PreviousYear1Click(); });
    connect(NextYear1, &QAction::triggered, this, [this] { NextYear1Click(); });
    for (QAction* item : MonthItems)
        connect(item, &QAction::triggered, this,
                [this, item] { January1Click(item->data().toInt()); });
    connect(Options1, &QAction::triggered, this, [this] { Options1Click(); });
    connect(EventTypes1, &QAction::triggered, this, [this] { EventTypes1Click(); });
    connect(AddANewReminder1, &QAction::triggered, this, [this] { AddANewReminder1Click(); });
    connect(Exit1, &QAction::triggered, this, [this] { Exit1Click(); });
    connect(DayWatch, &controller::TDayWatch::DayChanged, this, [this] { DayWatchDayChanged(); });

    DrawCalendar1->OnChange = [this](TDrawCalendar&) { ShowMonthTitle(); };
    DrawCalendar1->OnDblClick = [this](TDrawCalendar&) { DrawCalendar1DblClick(); };
    DrawCalendar1->OnKeyUp = [this](TDrawCalendar&, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_PageUp) SpeedButton1Click();
        if (key == Qt::Key_PageDown) SpeedButton2Click();
    };
    DrawCalendar1->OnMouseUp = [this](TDrawCalendar& grid, Qt::MouseButton button,
                                      Qt::KeyboardModifiers, int x, int y) {
        // At the pointer: the grid's client point on the screen.
        if (button == Qt::RightButton)
            Calendarpopup->popup(grid.mapToGlobal(grid.contentsRect().topLeft() + QPoint(x, y)));
    };
    DrawCalendar1->OnDrawCell = [this](TDrawCalendar&, int col, int row, const QRect& rect,
                                       TGridDrawState state) {
        DrawCalendar1DrawCell(col, row, rect, state);
    };
}

void TfrmCalendar::SetDisplaySettings(const settings::TOptionValues& values) {
    applied_ = values;
    ShowApplied();
}

void TfrmCalendar::ShowApplied() {
    onPaper_ = false;
    const QColor form = platform::ColorToQColor(applied_.FormColor, palette());
    for (QWidget* widget : {static_cast<QWidget*>(this), static_cast<QWidget*>(Panel1),
                            static_cast<QWidget*>(CalendarStatusLine)}) {
        QPalette colours = widget->palette();
        colours.setColor(QPalette::Window, form);
        widget->setPalette(colours);
    }
    DrawCalendar1->setFixedcolor(platform::clBtnFace);
    DrawCalendar1->setColor(applied_.CalendarColor);
    for (int column = 0; column < 7; ++column)
        DrawCalendar1->setColumnColor(column, applied_.CalendarColor);
    DrawCalendar1->setHeaderFont(applied_.NameFont);
    DrawCalendar1->setDateFont(applied_.NumberFont);
    DrawCalendar1->setTextFont(applied_.TextFont);
    Panel1->setFont(settings::ToQFont(applied_.HeaderFont));
    QPalette title = Panel1->palette();
    title.setColor(QPalette::WindowText, platform::ColorToQColor(applied_.HeaderFont.Color));
    Panel1->setPalette(title);
    CalendarStatusLine->show();
    for (QToolButton* button : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4})
        button->show();
    DrawCalendar1->update();
}

void TfrmCalendar::ShowForPaper() {
    onPaper_ = true;
    const QColor white = platform::ColorToQColor(platform::clWhite);
    for (QWidget* widget : {static_cast<QWidget*>(this), static_cast<QWidget*>(Panel1)}) {
        QPalette colours = widget->palette();
        colours.setColor(QPalette::Window, white);
        widget->setPalette(colours);
    }
    CalendarStatusLine->hide();
    DrawCalendar1->setFixedcolor(platform::clWhite);
    DrawCalendar1->setColor(platform::clWhite);
    for (int column = 0; column < 7; ++column)
        DrawCalendar1->setColumnColor(column, platform::clWhite);
    for (QToolButton* button : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4})
        button->hide();
}

std::string TfrmCalendar::MonthTitle() const {
    return model::FormatDateText("mmmm yyyy", DrawCalendar1->SelectedDate());
}

void TfrmCalendar::ShowMonthTitle() {
    Panel1->setText(QString::fromStdString(MonthTitle()));
}

void TfrmCalendar::ShowToday() {
    shownToday_ = model::Today();
    Label1->setText(QString::fromStdString(model::FormatDateText("dddddd", model::Now())));
}
