// TDrawCalendar: the program's own month calendar control. One month as seven columns (one per
// weekday) and seven rows (the weekday names, then six week rows of day numbers), one selected
// date that the user moves with the mouse and the arrow keys, month and year arithmetic on that
// date, and drawing hooks (OnDrawCell, DrawDayText, DrawDayBitmap) through which the monthly
// schedule puts reminder texts and pictures into the day cells. It also works without ever being
// shown, as the controller's date calculator. Owned by the window that holds it.
#pragma once

#include <QFont>
#include <QFrame>
#include <QPixmap>
#include <QRect>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "model/DateTime.h"
#include "platform/gui/Colors.h"
#include "settings/FontValue.h"

class QPainter;

// The grid's draw state of a cell: a combination of these bits.
enum TGridDrawStateFlag : unsigned { gdSelected = 1, gdFocused = 2, gdFixed = 4 };
using TGridDrawState = unsigned;

class TDrawCalendar : public QFrame {
    Q_OBJECT
  public:
    static constexpr int kColCount = 7;
    static constexpr int kRowCount = 7;  // the header row and six week rows

    using TNotifyEvent = std::function<void(TDrawCalendar& Sender)>;
    using TDrawCellEvent = std::function<void(TDrawCalendar& Sender, int Col, int Row,
                                              const QRect& Rect, TGridDrawState State)>;
    // Key is a Qt key code; a handler may set it to 0 to keep the grid from acting on it.
    using TKeyEvent = std::function<void(TDrawCalendar& Sender, int& Key, Qt::KeyboardModifiers)>;
    // X and Y are in the grid's client area.
    using TMouseEvent = std::function<void(TDrawCalendar& Sender, Qt::MouseButton Button,
                                           Qt::KeyboardModifiers, int X, int Y)>;

    explicit TDrawCalendar(QWidget* parent = nullptr);
    ~TDrawCalendar() override;

    // --- the date ---------------------------------------------------------------------------
    model::TDateTime SelectedDate() const { return selectedDate_; }
    // Keeps the value as given (a time of day included); rebuilds the month and fires OnChange.
    void setSelectedDate(model::TDateTime value);

    int Day() const;
    int Month() const;
    int Year() const;
    // Values below 1, a month above 12, a day beyond the shown month and the current value are
    // ignored. Otherwise the date is built with the value in place (the other parts unchanged);
    // when that is no date, platform::EConvertError "Invalid argument to date encode" is raised
    // and nothing changes.
    void setDay(int value);
    void setMonth(int value);
    void setYear(int value);

    // Moves by months, keeping the day or taking the target month's last day when it has fewer.
    void ShiftMonth(int Delta);
    void ShiftMonthBack() { ShiftMonth(-1); }
    void ShiftMonthForward() { ShiftMonth(1); }

    virtual int MonthLength(int Year, int Month) const;  // 0 for a month outside 1..12
    virtual int ShownMonthLength() const;
    virtual bool LeapYear(int Year) const;
    // Lays out the month of SelectedDate and makes the selected day's cell current, ReadOnly or
    // not.
    virtual void RebuildMonth();
    // Fires OnChange.
    void DateChanged();

    // The day number that stands in column 0 of the first week row (1 or less).
    int MonthOffset() const { return monthOffset_; }
    // Row 0: the weekday name; rows 1..6: the day number, or empty outside the month.
    std::string CellCaption(int Col, int Row) const;
    bool DateInShownMonth(model::TDateTime Date) const;

    // A pixel coordinate of the date's day cell in the client area; 0 when the shown year is not
    // the date's or anything fails. Modes: 0 two pixels inside the right edge, 1 one pixel below
    // the top edge, 2 two pixels inside the left edge, 3 eight pixels above the bottom edge,
    // 4 the left edge, 5 the top edge. The month is not compared: check DateInShownMonth first.
    int DayCellPoint(int Mode, model::TDateTime Date) const;
    // Draw on the canvas of the paint pass that is running (call them from OnDrawCell); outside
    // a paint pass, or for a date outside the shown month, they draw nothing and return false.
    // The picture goes unscaled and unclipped at the cell's top right; the text, in the text font
    // and its colour, unclipped and without a background, at the cell's bottom left, lifted by the
    // control font's size.
    bool DrawDayBitmap(const QPixmap& Bitmap, model::TDateTime Date);
    bool DrawDayText(const QString& Text, model::TDateTime Date);
    // The canvas of the paint pass that is running, for marks of a cell handler's own; null
    // outside a paint pass.
    QPainter* Canvas() const;

    // --- settings ---------------------------------------------------------------------------
    int StartOfWeek() const { return startOfWeek_; }
    // 0 = Sunday .. 6 = Saturday in column 0; other values are ignored.
    void setStartOfWeek(int value);
    bool ReadOnly() const { return readOnly_; }
    void setReadOnly(bool value) { readOnly_ = value; }
    bool UseCurrentDate() const { return useCurrentDate_; }
    // True jumps to today (without a change event); false only clears the flag.
    void setUseCurrentDate(bool value);
    bool DateBox() const { return dateBox_; }
    void setDateBox(bool value);
    bool UseLongDayNames() const { return useLongDayNames_; }
    void setUseLongDayNames(bool value);

    const settings::TFontValue& HeaderFont() const { return headerFont_.value; }
    const settings::TFontValue& TextFont() const { return textFont_.value; }
    const settings::TFontValue& DateFont() const { return dateFont_.value; }
    void setHeaderFont(const settings::TFontValue& font);
    void setTextFont(const settings::TFontValue& font);
    void setDateFont(const settings::TFontValue& font);
    // The control's own font: every cell is prepared with it, and DrawDayText takes its lift from
    // its size before making it the text font.
    const settings::TFontValue& ControlFont() const { return controlFont_.value; }
    void setControlFont(const settings::TFontValue& font);

    // ColumnColor0 .. ColumnColor6 by index; clNone leaves the column without a colour of its own.
    platform::TColor ColumnColor(int Index) const;
    void setColumnColor(int Index, platform::TColor color);
    platform::TColor Color() const { return color_; }
    void setColor(platform::TColor color);
    platform::TColor Fixedcolor() const { return fixedColor_; }
    void setFixedcolor(platform::TColor color);
    int GridLineWidth() const { return gridLineWidth_; }
    void setGridLineWidth(int width);
    // A sunken 3-D border (the default) or none.
    bool BorderSingle() const { return frameShape() != QFrame::NoFrame; }
    void setBorderSingle(bool single);

    int DefaultColWidth() const { return colWidth_; }
    int DefaultRowHeight() const { return rowHeight_; }
    void setDefaultColWidth(int width);
    void setDefaultRowHeight(int height);

    // The current cell.
    int Col() const { return col_; }
    int Row() const { return row_; }
    // The cell's rectangle in the client area.
    QRect CellRect(int Col, int Row) const;
    // The cell under a client-area point; false outside every cell.
    bool MouseToCell(int X, int Y, int& Col, int& Row) const;

    // Paints the whole client area on the painter, at its current transformation, as the screen
    // shows it (OnDrawCell included): for printing and for pictures of the grid.
    void PaintGrid(QPainter& painter);

    TNotifyEvent OnChange;
    TDrawCellEvent OnDrawCell;
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;

  protected:
    // Whether the cell may become current: only a day cell, and only when not ReadOnly unless a
    // rebuild is moving the selection.
    virtual bool SelectCell(int Col, int Row);
    // The user made a cell current: fires OnClick, then takes the current cell's day.
    virtual void Click();
    // Draws one cell after the base fill; fires OnDrawCell.
    virtual void DrawCell(int Col, int Row, const QRect& Rect, TGridDrawState State);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    // A font with what drawing needs of it, built when the font is assigned rather than per cell.
    struct CachedFont {
        settings::TFontValue value;
        QFont font;
        // Day texts are drawn again after every cell, over themselves: without antialiasing the
        // repeated drawing leaves the same pixels instead of smearing the letters.
        QFont overdrawn;
        int serial = 0;  // the same for copies of one assignment
    };
    // What one paint pass works with: the painter and the canvas state the cell drawing changes.
    struct PaintPass;

    static void Assign(CachedFont& target, const settings::TFontValue& font);
    // Asks SelectCell and moves there; false when refused.
    bool MoveCurrent(int Col, int Row);
    // The day number of a week-row cell, 0 for a blank or header cell.
    int CellDay(int Col, int Row) const;
    const QString& CaptionText(int Col, int Row) const;
    // Stores a whole date built from the parts, as the date-element setters do.
    void SetDateParts(int year, int month, int day);
    void SelectFont(const CachedFont& font);
    void FillTextRect(const QRect& rect, int x, int y, const QString& text);
    QPoint ClientPoint(const QPoint& widgetPoint) const;

    model::TDateTime selectedDate_ = 0;
    int monthOffset_ = 1;
    int startOfWeek_ = 0;
    bool readOnly_ = false;
    bool useCurrentDate_ = true;
    bool dateBox_ = true;
    bool useLongDayNames_ = false;
    bool rebuilding_ = false;

    CachedFont controlFont_;
    CachedFont headerFont_;
    CachedFont textFont_;
    CachedFont dateFont_;
    std::array<platform::TColor, kColCount> columnColors_;
    platform::TColor color_ = platform::clWindow;
    platform::TColor fixedColor_ = platform::clBtnFace;
    int gridLineWidth_ = 1;
    int colWidth_ = 84;
    int rowHeight_ = 50;
    int col_ = 0;
    int row_ = 1;

    // The weekday names of the header as drawn; rebuilt at the start of every paint pass.
    std::array<QString, kColCount> headerTexts_;
    PaintPass* pass_ = nullptr;  // the running paint pass, if any
};
