// The monthly schedule's commands: moving through months and years, the month list and its
// decorations, the day double-click, the menu's windows and the hint line.
#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>
#include <QStatusTipEvent>
#include <QToolButton>
#include <algorithm>

#include "calendar/DrawCalendar.h"
#include "calendar/calendar.h"
#include "editors/EventTypeLookup.h"
#include "editors/ReminderEditing.h"
#include "model/DateText.h"
#include "model/MonthFilter.h"
#include "platform/gui/Colors.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/HelpViewer.h"
#include "store/Filter.h"
#include "store/QDB.h"
#include "store/StoreKeys.h"

namespace {

std::string TwoDigits(int value) {
    return std::string(1, char('0' + value / 10)) + char('0' + value % 10);
}

}  // namespace

TfrmCalendar::~TfrmCalendar() = default;

const std::string& TfrmCalendar::DateFormat() const {
    return reminders_.DateFormat;
}

// ---- the month list --------------------------------------------------------------------------

void TfrmCalendar::NarrowMonthList() {
    monthKeys_.clear();
    decorations_.Clear();
    const int month = DrawCalendar1->Month();
    const std::optional<std::string> pattern = model::MonthFilter(DateFormat(), TwoDigits(month));
    // A weekly or monthly reminder shows in the months after its event date's too.
    if (pattern && !recurringKeys_)
        recurringKeys_ = TMonthDecorations::RecurringKeys(reminders_.Store, reminders_.Keys.Copy());
    for (const auto& key : reminders_.Keys) {
        std::string text(key);
        if (!pattern || store::MatchesFilter(*pattern, text) || recurringKeys_->contains(text))
            monthKeys_.push_back(std::move(text));
    }
    TEventTypeLookup* events = eventTypes_;
    decorations_.Gather(reminders_.Store, monthKeys_, DrawCalendar1->Year(), month,
                        [events](const std::string& type) -> std::optional<QString> {
                            if (!events) return std::nullopt;
                            const std::optional<TEventTypeTexts> found =
                                events->FindEventType(type);
                            if (!found) return std::nullopt;
                            return found->Bitmap;
                        });
    DrawCalendar1->update();
}

void TfrmCalendar::RemindersChanged() {
    recurringKeys_.reset();
    // A hidden window gathers again when it is shown.
    if (isVisible()) NarrowMonthList();
}

void TfrmCalendar::DrawCalendar1DrawCell(int col, int row, const QRect& rect, unsigned state) {
    QPainter* canvas = DrawCalendar1->Canvas();
    // With every column coloured the selected day gets no fill of its own: a frame marks it.
    if ((state & gdSelected) && row > 0 && canvas && !onPaper_ &&
        DrawCalendar1->ColumnColor(col) != platform::clNone) {
        const QPen keep = canvas->pen();
        QPen frame(platform::ColorToQColor(DrawCalendar1->DateFont().Color), 2);
        frame.setJoinStyle(Qt::MiterJoin);
        canvas->setPen(frame);
        canvas->setBrush(Qt::NoBrush);
        canvas->drawRect(QRectF(rect).adjusted(1, 1, -1, -1));
        canvas->setPen(keep);
    }
    // The decorations go over every cell once the last one is drawn, so that a long text runs
    // over the cells to its right and a later key lies over an earlier one.
    if (col != TDrawCalendar::kColCount - 1 || row != TDrawCalendar::kRowCount - 1) return;
    if (decorations_.Items().empty()) return;
    DrawCalendar1->DrawDayText(QString(), DrawCalendar1->SelectedDate());
    for (const TDayDecoration& item : decorations_.Items()) {
        if (!item.Text.isEmpty()) DrawCalendar1->DrawDayText(item.Text, item.Date);
        if (!item.Picture.isNull()) DrawCalendar1->DrawDayBitmap(item.Picture, item.Date);
    }
}

// ---- moving ----------------------------------------------------------------------------------

void TfrmCalendar::MoveTo(int year, int month) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return;
    const int day = std::min(DrawCalendar1->Day(), model::DaysInMonth(year, month));
    DrawCalendar1->setSelectedDate(model::EncodeDate(year, month, day));
    ShowMonthTitle();
    NarrowMonthList();
}

void TfrmCalendar::SpeedButton1Click() {
    DrawCalendar1->ShiftMonthBack();
    ShowMonthTitle();
    NarrowMonthList();
}

void TfrmCalendar::SpeedButton2Click() {
    DrawCalendar1->ShiftMonthForward();
    ShowMonthTitle();
    NarrowMonthList();
}

void TfrmCalendar::PreviousYear1Click() {
    MoveTo(DrawCalendar1->Year() - 1, DrawCalendar1->Month());
}

void TfrmCalendar::NextYear1Click() {
    MoveTo(DrawCalendar1->Year() + 1, DrawCalendar1->Month());
}

void TfrmCalendar::January1Click(int month) {
    MoveTo(DrawCalendar1->Year(), month);
}

// ---- windows ---------------------------------------------------------------------------------

void TfrmCalendar::SpeedButton3Click() {
    hide();
}

void TfrmCalendar::Exit1Click() {
    hide();
}

void TfrmCalendar::SpeedButton4Click() {
    platform::helpViewer().ShowContext(kHelpContext);
}

void TfrmCalendar::Options1Click() {
    emit OptionsWanted();
}

void TfrmCalendar::EventTypes1Click() {
    emit EventTypesWanted();
}

void TfrmCalendar::AddANewReminder1Click() {
    emit ReminderEditorWanted();
}

// ---- the day double-click --------------------------------------------------------------------

void TfrmCalendar::DrawCalendar1DblClick() {
    if (!editing_) return;
    const std::string day = model::FormatDateText(DateFormat(), DrawCalendar1->SelectedDate());
    // The day's keys: its date, a blank and the date text.
    const std::string prefix = day + " ";
    std::vector<std::string> dayKeys;
    for (const auto& key : reminders_.Keys) {
        const std::string text(key);
        if (text.compare(0, prefix.size(), prefix) == 0) dayKeys.push_back(text);
    }
    editing_->OpenDay(day, dayKeys);
}

// ---- activation, hints and the day -----------------------------------------------------------

void TfrmCalendar::FormActivate() {
    NarrowMonthList();
}

bool TfrmCalendar::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) FormActivate();
    return QWidget::event(event);
}

void TfrmCalendar::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous()) return;
    if (!centred_ && screen() != nullptr) {
        centred_ = true;
        QRect frame = frameGeometry();
        frame.moveCenter(screen()->availableGeometry().center());
        move(frame.topLeft());
    }
    NarrowMonthList();
}

bool TfrmCalendar::eventFilter(QObject* watched, QEvent* event) {
    if (!hintHandler_) return false;
    if (event->type() == QEvent::StatusTip) {
        ShowHint(static_cast<QStatusTipEvent*>(event)->tip());
    } else if (event->type() == QEvent::Enter && watched->isWidgetType()) {
        const auto* widget = static_cast<QWidget*>(watched);
        if (widget->statusTip().isEmpty() && !widget->toolTip().isEmpty())
            ShowHint(widget->toolTip());
    }
    return false;
}

void TfrmCalendar::ShowHint(const QString& hint) {
    CalendarStatusLine->setText(hint);
}

void TfrmCalendar::DayWatchDayChanged() {
    if (model::Today() != shownToday_) ShowToday();
}
