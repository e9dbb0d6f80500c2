#include "calendar/DrawCalendar.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <exception>

#include "platform/RegionalSettings.h"
#include "settings/ui/QtFont.h"

namespace {

// The captions of day cells, made once: a repaint then builds no strings for day numbers.
const std::array<QString, 32>& DayTexts() {
    static const std::array<QString, 32> texts = [] {
        std::array<QString, 32> made;
        for (int day = 1; day <= 31; ++day)
            made[static_cast<std::size_t>(day)] = QString::number(day);
        return made;
    }();
    return texts;
}

// How far a day text sits above the spot eight pixels over the cell's bottom edge, by the point
// size of the control's font: enough for the text to clear the grid line at common sizes.
int TextLift(int pointSize) {
    if (pointSize >= 1 && pointSize <= 7) return 3;
    if (pointSize == 8) return 4;
    if (pointSize == 9) return 8;
    if (pointSize == 10 || pointSize == 11) return 9;
    if (pointSize == 12) return 12;
    if (pointSize >= 13 && pointSize <= 22) return pointSize + 2;
    return 1;
}

settings::TFontValue DefaultFont() {
    settings::TFontValue font;
    font.Name = QApplication::font().family().toStdString();
    font.Color = platform::clWindowText;
    font.setSize(8);
    return font;
}

// Clears a flag however the scope is left.
class FlagGuard {
  public:
    explicit FlagGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagGuard() { flag_ = false; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

  private:
    bool& flag_;
};

}  // namespace

struct TDrawCalendar::PaintPass {
    explicit PaintPass(QPainter& p) : painter(p) {}
    QPainter& painter;
    QColor brush;  // the canvas brush: what cell fills use
    // The canvas font, and the assignment it came from.
    int fontSerial = -1;
    QFont font;
    QFont overdrawnFont;
    QColor fontColor;
    QPen boxPen;  // the pen the date-box lines are drawn with
    QPalette palette;
};

TDrawCalendar::TDrawCalendar(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    columnColors_.fill(platform::clNone);

    Assign(controlFont_, DefaultFont());
    settings::TFontValue header = DefaultFont();
    header.setSize(12);
    Assign(headerFont_, header);
    settings::TFontValue text = DefaultFont();
    text.Color = platform::clBlue;
    Assign(textFont_, text);
    settings::TFontValue date = DefaultFont();
    date.Color = platform::clRed;
    date.Name = "Times New Roman";
    Assign(dateFont_, date);

    selectedDate_ = model::Today();
    RebuildMonth();
    colWidth_ = 84;
    rowHeight_ = 50;
}

TDrawCalendar::~TDrawCalendar() = default;

void TDrawCalendar::Assign(CachedFont& target, const settings::TFontValue& font) {
    static int serials = 0;
    target.value = font;
    target.font = settings::ToQFont(font);
    target.overdrawn = target.font;
    target.overdrawn.setStyleStrategy(QFont::NoAntialias);
    target.serial = ++serials;
}

// --- the date -------------------------------------------------------------------------------

void TDrawCalendar::setSelectedDate(model::TDateTime value) {
    selectedDate_ = value;
    RebuildMonth();
    DateChanged();
}

int TDrawCalendar::Day() const {
    return model::DecodeDate(selectedDate_).day;
}
int TDrawCalendar::Month() const {
    return model::DecodeDate(selectedDate_).month;
}
int TDrawCalendar::Year() const {
    return model::DecodeDate(selectedDate_).year;
}

void TDrawCalendar::SetDateParts(int year, int month, int day) {
    // Encoding comes first so that a refused date leaves everything as it was.
    const model::TDateTime date = model::EncodeDate(year, month, day);
    selectedDate_ = date;
    useCurrentDate_ = false;
    RebuildMonth();
    DateChanged();
}

void TDrawCalendar::setDay(int value) {
    if (value < 1 || value > ShownMonthLength() || value == Day()) return;
    SetDateParts(Year(), Month(), value);
}

void TDrawCalendar::setMonth(int value) {
    if (value < 1 || value > 12 || value == Month()) return;
    SetDateParts(Year(), value, Day());
}

void TDrawCalendar::setYear(int value) {
    if (value < 1 || value == Year()) return;
    SetDateParts(value, Month(), Day());
}

void TDrawCalendar::ShiftMonth(int Delta) {
    const model::DateParts current = model::DecodeDate(selectedDate_);
    const int edgeDay = Delta > 0 ? MonthLength(current.year, current.month) : 1;
    const model::TDateTime landing =
        model::EncodeDate(current.year, current.month, edgeDay) + Delta;
    const model::DateParts target = model::DecodeDate(landing);
    const int day = std::min(current.day, MonthLength(target.year, target.month));
    setSelectedDate(model::EncodeDate(target.year, target.month, day));
}

int TDrawCalendar::MonthLength(int Year, int Month) const {
    static constexpr int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (Month < 1 || Month > 12) return 0;
    return kLengths[Month - 1] + (Month == 2 && LeapYear(Year) ? 1 : 0);
}

int TDrawCalendar::ShownMonthLength() const {
    const model::DateParts parts = model::DecodeDate(selectedDate_);
    return MonthLength(parts.year, parts.month);
}

bool TDrawCalendar::LeapYear(int Year) const {
    return Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0);
}

void TDrawCalendar::RebuildMonth() {
    FlagGuard rebuilding(rebuilding_);
    const model::DateParts parts = model::DecodeDate(selectedDate_);
    const int weekday = model::DayOfWeek(model::EncodeDate(parts.year, parts.month, 1));
    const int k = (weekday - startOfWeek_ + 7) % 7;
    // k is 0 when the first falls on the weekday of the last column.
    monthOffset_ = k == 0 ? -5 : 2 - k;
    const int n = parts.day - monthOffset_;
    MoveCurrent(n % 7, n / 7 + 1);
    update();
}

void TDrawCalendar::DateChanged() {
    if (OnChange) OnChange(*this);
}

int TDrawCalendar::CellDay(int Col, int Row) const {
    if (Row < 1 || Row >= kRowCount || Col < 0 || Col >= kColCount) return 0;
    const int day = monthOffset_ + Col + (Row - 1) * 7;
    return day >= 1 && day <= ShownMonthLength() ? day : 0;
}

std::string TDrawCalendar::CellCaption(int Col, int Row) const {
    if (Row == 0) {
        const platform::RegionalSettings& regional = platform::regionalSettings();
        const auto index = static_cast<std::size_t>(((startOfWeek_ + Col) % 7 + 7) % 7);
        return useLongDayNames_ ? regional.LongDayNames[index] : regional.ShortDayNames[index];
    }
    const int day = CellDay(Col, Row);
    return day > 0 ? std::to_string(day) : std::string();
}

const QString& TDrawCalendar::CaptionText(int Col, int Row) const {
    if (Row == 0) return headerTexts_[static_cast<std::size_t>(Col)];
    return DayTexts()[static_cast<std::size_t>(CellDay(Col, Row))];
}

bool TDrawCalendar::DateInShownMonth(model::TDateTime Date) const {
    try {
        const model::DateParts date = model::DecodeDate(Date);
        const model::DateParts shown = model::DecodeDate(selectedDate_);
        return date.month == shown.month && date.year == shown.year;
    } catch (const std::exception&) {
        return false;
    }
}

int TDrawCalendar::DayCellPoint(int Mode, model::TDateTime Date) const {
    try {
        const model::DateParts date = model::DecodeDate(Date);
        if (date.year != Year()) return 0;
        // The cell whose caption is the day: day numbers run in reading order from MonthOffset.
        if (date.day < 1 || date.day > ShownMonthLength()) return 0;
        const int n = date.day - monthOffset_;
        const int col = n % 7;
        const int row = n / 7 + 1;
        if (row >= kRowCount) return 0;
        // Grid lines count as one pixel here, whatever GridLineWidth says.
        switch (Mode) {
            case 0:
                return col * (colWidth_ + 1) + colWidth_ - 2;
            case 1:
                return row * (rowHeight_ + 1) + 1;
            case 2:
                return col * (colWidth_ + 1) + 2;
            case 3:
                return row * (rowHeight_ + 1) + rowHeight_ - 8;
            case 4:
                return col * (colWidth_ + 1);
            case 5:
                return row * (rowHeight_ + 1);
            default:
                return 0;
        }
    } catch (const std::exception&) {
        return 0;
    }
}

bool TDrawCalendar::DrawDayBitmap(const QPixmap& Bitmap, model::TDateTime Date) {
    if (pass_ == nullptr) return false;
    try {
        if (!DateInShownMonth(Date)) return false;
        const int right = DayCellPoint(0, Date);
        const int top = DayCellPoint(1, Date);
        pass_->painter.drawPixmap(right - Bitmap.width(), top, Bitmap);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

QPainter* TDrawCalendar::Canvas() const {
    return pass_ ? &pass_->painter : nullptr;
}

bool TDrawCalendar::DrawDayText(const QString& Text, model::TDateTime Date) {
    if (pass_ == nullptr) return false;
    try {
        pass_->painter.setBackgroundMode(Qt::TransparentMode);
        if (!DateInShownMonth(Date)) return false;
        const int lift = TextLift(controlFont_.value.Size());
        // From now on the cells are prepared with the text font, and the next lift follows its
        // size. Only the value changes: a repaint from here would never end.
        controlFont_ = textFont_;
        const int x = DayCellPoint(2, Date);
        const int y = DayCellPoint(3, Date) - lift;
        // Always in the text font and its colour: the canvas as the last cell left it holds the
        // control's own font in a blank cell, and the first paint would differ from the later.
        SelectFont(textFont_);
        QPainter& painter = pass_->painter;
        painter.setFont(pass_->overdrawnFont);
        const QFontMetrics metrics(painter.font(), painter.device());
        painter.drawText(QPoint(x, y + metrics.ascent()), Text);
        painter.setFont(pass_->font);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// --- settings -------------------------------------------------------------------------------

void TDrawCalendar::setStartOfWeek(int value) {
    if (value < 0 || value > 6 || value == startOfWeek_) return;
    startOfWeek_ = value;
    RebuildMonth();
}

void TDrawCalendar::setUseCurrentDate(bool value) {
    if (value == useCurrentDate_) return;
    useCurrentDate_ = value;
    if (value) {
        selectedDate_ = model::Today();
        RebuildMonth();
    }
}

void TDrawCalendar::setDateBox(bool value) {
    if (value == dateBox_) return;
    dateBox_ = value;
    update();
}

void TDrawCalendar::setUseLongDayNames(bool value) {
    if (value == useLongDayNames_) return;
    useLongDayNames_ = value;
    update();
}

void TDrawCalendar::setHeaderFont(const settings::TFontValue& font) {
    Assign(headerFont_, font);
    update();
}

void TDrawCalendar::setTextFont(const settings::TFontValue& font) {
    Assign(textFont_, font);
    update();
}

void TDrawCalendar::setDateFont(const settings::TFontValue& font) {
    Assign(dateFont_, font);
    update();
}

void TDrawCalendar::setControlFont(const settings::TFontValue& font) {
    Assign(controlFont_, font);
    update();
}

platform::TColor TDrawCalendar::ColumnColor(int Index) const {
    if (Index < 0 || Index >= kColCount) return platform::clNone;
    return columnColors_[static_cast<std::size_t>(Index)];
}

void TDrawCalendar::setColumnColor(int Index, platform::TColor color) {
    if (Index < 0 || Index >= kColCount) return;
    columnColors_[static_cast<std::size_t>(Index)] = color;
    update();
}

void TDrawCalendar::setColor(platform::TColor color) {
    color_ = color;
    update();
}

void TDrawCalendar::setFixedcolor(platform::TColor color) {
    fixedColor_ = color;
    update();
}

void TDrawCalendar::setGridLineWidth(int width) {
    gridLineWidth_ = std::max(0, width);
    update();
}

void TDrawCalendar::setBorderSingle(bool single) {
    setFrameStyle(single ? (QFrame::WinPanel | QFrame::Sunken) : QFrame::NoFrame);
}

void TDrawCalendar::setDefaultColWidth(int width) {
    colWidth_ = std::max(0, width);
    update();
}

void TDrawCalendar::setDefaultRowHeight(int height) {
    rowHeight_ = std::max(0, height);
    update();
}

QRect TDrawCalendar::CellRect(int Col, int Row) const {
    return QRect(Col * (colWidth_ + gridLineWidth_), Row * (rowHeight_ + gridLineWidth_), colWidth_,
                 rowHeight_);
}

bool TDrawCalendar::MouseToCell(int X, int Y, int& Col, int& Row) const {
    const int pitchX = colWidth_ + gridLineWidth_;
    const int pitchY = rowHeight_ + gridLineWidth_;
    if (X < 0 || Y < 0 || pitchX <= 0 || pitchY <= 0) return false;
    const int col = X / pitchX;
    const int row = Y / pitchY;
    if (col >= kColCount || row >= kRowCount) return false;
    Col = col;
    Row = row;
    return true;
}

// --- selection ------------------------------------------------------------------------------

bool TDrawCalendar::SelectCell(int Col, int Row) {
    if (CellDay(Col, Row) == 0) return false;  // the header and blank cells
    return rebuilding_ || !readOnly_;
}

bool TDrawCalendar::MoveCurrent(int Col, int Row) {
    if (!SelectCell(Col, Row)) return false;
    if (Col != col_ || Row != row_) {
        col_ = Col;
        row_ = Row;
        update();
    }
    return true;
}

void TDrawCalendar::Click() {
    if (OnClick) OnClick(*this);
    const int day = CellDay(col_, row_);
    if (day > 0) setDay(day);
}

// --- painting -------------------------------------------------------------------------------

void TDrawCalendar::SelectFont(const CachedFont& font) {
    PaintPass& pass = *pass_;
    if (pass.fontSerial != font.serial) {
        pass.painter.setFont(font.font);
        pass.font = font.font;
        pass.overdrawnFont = font.overdrawn;
        pass.fontSerial = font.serial;
    }
    const QColor color = platform::ColorToQColor(font.value.Color, pass.palette);
    if (color != pass.fontColor) {
        pass.painter.setPen(color);
        pass.fontColor = color;
    }
}

void TDrawCalendar::FillTextRect(const QRect& rect, int x, int y, const QString& text) {
    QPainter& painter = pass_->painter;
    if (pass_->brush.isValid()) painter.fillRect(rect, pass_->brush);
    if (text.isEmpty()) return;
    const QFontMetrics metrics(painter.font(), painter.device());
    const QRect box(x, y, metrics.horizontalAdvance(text), metrics.height());
    const QPoint baseline(x, y + metrics.ascent());
    if (rect.contains(box)) {
        painter.drawText(baseline, text);
        return;
    }
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.drawText(baseline, text);
    painter.restore();
}

void TDrawCalendar::DrawCell(int Col, int Row, const QRect& Rect, TGridDrawState State) {
    PaintPass& pass = *pass_;
    const platform::TColor columnColor = ColumnColor(Col);
    const bool coloured = Row >= 1 && columnColor != platform::clNone;
    if (coloured) pass.brush = platform::ColorToQColor(columnColor, pass.palette);
    const QString& caption = CaptionText(Col, Row);

    if (Row == 0) {
        SelectFont(headerFont_);
        const QFontMetrics metrics(pass.painter.font(), pass.painter.device());
        // Integer division towards zero, as the layout has always been computed.
        const int x = Rect.left() + (Rect.width() - metrics.horizontalAdvance(caption)) / 2;
        const int y = Rect.top() + (Rect.height() - metrics.height()) / 2;
        FillTextRect(Rect, x, y, caption);
        SelectFont(textFont_);
    } else if (!caption.isEmpty()) {
        SelectFont(dateFont_);
        FillTextRect(Rect, Rect.left() + 3, Rect.top(), caption);
        if (dateBox_) {
            const QFontMetrics metrics(pass.painter.font(), pass.painter.device());
            const int h = metrics.height();
            const int w = metrics.horizontalAdvance(QLatin1Char('N'));
            const QPen textPen = pass.painter.pen();
            pass.painter.setPen(pass.boxPen);
            const QPoint corner(Rect.left() + 2 * w, Rect.top() + h);
            pass.painter.drawLine(QPoint(Rect.left(), Rect.top() + h), corner);
            pass.painter.drawLine(corner, QPoint(corner.x(), Rect.top() - 1));
            pass.painter.setPen(textPen);
        }
        SelectFont(textFont_);
    } else if (coloured) {
        FillTextRect(Rect, Rect.left() + 3, Rect.top(), caption);
    }

    if (OnDrawCell) OnDrawCell(*this, Col, Row, Rect, State);
}

void TDrawCalendar::PaintGrid(QPainter& painter) {
    PaintPass pass(painter);
    PaintPass* const outer = pass_;
    pass_ = &pass;
    struct Restore {
        TDrawCalendar& grid;
        PaintPass* outer;
        ~Restore() { grid.pass_ = outer; }
    } restore{*this, outer};

    pass.palette = palette();
    const QColor fill = platform::ColorToQColor(color_, pass.palette);
    const QColor fixedFill = platform::ColorToQColor(fixedColor_, pass.palette);
    const QColor highlight = platform::ColorToQColor(platform::clHighlight, pass.palette);
    const QColor highlightText = platform::ColorToQColor(platform::clHighlightText, pass.palette);
    const QColor lineColor = pass.palette.color(QPalette::Mid);
    pass.boxPen = QPen(pass.palette.color(QPalette::Dark), 0);

    const platform::RegionalSettings& regional = platform::regionalSettings();
    for (int col = 0; col < kColCount; ++col) {
        const auto index = static_cast<std::size_t>((startOfWeek_ + col) % 7);
        headerTexts_[static_cast<std::size_t>(col)] = QString::fromStdString(
            useLongDayNames_ ? regional.LongDayNames[index] : regional.ShortDayNames[index]);
    }

    const QRect client(QPoint(0, 0), contentsRect().size());
    painter.fillRect(client, fill.isValid() ? fill : pass.palette.color(QPalette::Base));
    // Grid lines first, so that what a cell handler draws across a line stays on top of it.
    // Only between cells: the few pixels the division leaves over stay the grid's colour.
    if (gridLineWidth_ > 0) {
        for (int i = 0; i + 1 < kColCount; ++i) {
            const QRect cell = CellRect(i, 0);
            painter.fillRect(QRect(cell.right() + 1, 0, gridLineWidth_, client.height()),
                             lineColor);
        }
        for (int i = 0; i + 1 < kRowCount; ++i) {
            const QRect cell = CellRect(0, i);
            painter.fillRect(QRect(0, cell.bottom() + 1, client.width(), gridLineWidth_),
                             lineColor);
        }
    }

    const bool focused = hasFocus();
    for (int row = 0; row < kRowCount; ++row) {
        for (int col = 0; col < kColCount; ++col) {
            const QRect rect = CellRect(col, row);
            TGridDrawState state = 0;
            if (row == 0) state |= gdFixed;
            const bool current = col == col_ && row == row_;
            if (current) state |= gdSelected | (focused ? gdFocused : 0u);
            pass.brush = row == 0 ? fixedFill : current ? highlight : fill;
            if (pass.brush.isValid()) painter.fillRect(rect, pass.brush);
            SelectFont(controlFont_);
            if (current && highlightText != pass.fontColor) {
                painter.setPen(highlightText);
                pass.fontColor = highlightText;
            }
            DrawCell(col, row, rect, state);
            if (row == 0) {
                // The header's raised edge.
                const QPen keep = painter.pen();
                painter.setPen(pass.palette.color(QPalette::Light));
                painter.drawLine(rect.topLeft(), rect.topRight());
                painter.drawLine(rect.topLeft(), rect.bottomLeft());
                painter.setPen(pass.palette.color(QPalette::Dark));
                painter.drawLine(rect.bottomLeft(), rect.bottomRight());
                painter.drawLine(rect.topRight(), rect.bottomRight());
                painter.setPen(keep);
            }
        }
    }
}

void TDrawCalendar::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect area = contentsRect();
    painter.setClipRect(area);
    painter.translate(area.topLeft());
    PaintGrid(painter);
}

void TDrawCalendar::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    const QRect area = contentsRect();
    colWidth_ = std::max(0, (area.width() - 6 * gridLineWidth_) / 7);
    rowHeight_ = std::max(0, (area.height() - 6 * gridLineWidth_) / 7);
}

QPoint TDrawCalendar::ClientPoint(const QPoint& widgetPoint) const {
    return widgetPoint - contentsRect().topLeft();
}

void TDrawCalendar::mousePressEvent(QMouseEvent* event) {
    const QPoint point = ClientPoint(event->position().toPoint());
    if (OnMouseDown) OnMouseDown(*this, event->button(), event->modifiers(), point.x(), point.y());
    if (event->button() != Qt::LeftButton) return;
    setFocus(Qt::MouseFocusReason);
    int col = 0;
    int row = 0;
    if (MouseToCell(point.x(), point.y(), col, row) && MoveCurrent(col, row)) Click();
}

void TDrawCalendar::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint point = ClientPoint(event->position().toPoint());
    if (OnMouseUp) OnMouseUp(*this, event->button(), event->modifiers(), point.x(), point.y());
}

void TDrawCalendar::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    if (OnDblClick) OnDblClick(*this);
}

void TDrawCalendar::keyPressEvent(QKeyEvent* event) {
    int key = event->key();
    if (OnKeyDown) OnKeyDown(*this, key, event->modifiers());
    int col = col_;
    int row = row_;
    switch (key) {
        case Qt::Key_Left:
            --col;
            break;
        case Qt::Key_Right:
            ++col;
            break;
        case Qt::Key_Up:
            --row;
            break;
        case Qt::Key_Down:
            ++row;
            break;
        default:
            if (key != 0) QFrame::keyPressEvent(event);
            return;
    }
    // The grid does not wrap: an arrow at the edge, or onto a blank cell, leaves the selection.
    if (MoveCurrent(col, row)) Click();
}

void TDrawCalendar::keyReleaseEvent(QKeyEvent* event) {
    int key = event->key();
    if (OnKeyUp) OnKeyUp(*this, key, event->modifiers());
    if (key != 0) QFrame::keyReleaseEvent(event);
}

// The current cell's draw state tells handlers whether the grid has the focus.
void TDrawCalendar::focusInEvent(QFocusEvent* event) {
    QFrame::focusInEvent(event);
    update();
}

void TDrawCalendar::focusOutEvent(QFocusEvent* event) {
    QFrame::focusOutEvent(event);
    update();
}
