// TDragPanel: a coloured panel that, dragged with the left mouse button, moves itself or the
// window it sits in (MoveWho). While the button is held a dotted outline follows the mouse; on
// release the target jumps to where the outline was. Used by the list of reminders and the pop-up.
#pragma once

#include <QFrame>
#include <QPoint>

class QRubberBand;

enum class TMoveWho { mwNone, mwSelf, mwParent };

class TDragPanel : public QFrame {
    Q_OBJECT
  public:
    explicit TDragPanel(QWidget* parent = nullptr);
    ~TDragPanel() override;

    TMoveWho MoveWho = TMoveWho::mwNone;

    // The panel's colour; the frame around the children is BorderWidth pixels wide.
    void SetColor(const QColor& color);
    QColor Color() const;
    void SetBorderWidth(int width);
    int BorderWidth() const { return borderWidth_; }

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QWidget* Target();
    // The target's frame in global coordinates, shifted by the mouse's displacement.
    QRect OutlineAt(const QPoint& globalMouse);

    int borderWidth_ = 8;
    bool dragging_ = false;
    QPoint pressGlobal_;
    QRubberBand* outline_ = nullptr;  // a top-level window of its own, owned here
};
