// TCreditBox: the about box's credits panel, a strip of text lines that scroll upward and start
// again from the bottom. It only moves while it can be seen: the step timer runs while the panel
// is shown and stops when it is hidden. Owned by the about box.
#pragma once

#include <QStringList>
#include <QWidget>

class QTimer;

class TCreditBox : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kStepInterval = 30;  // ms per one-pixel step

    explicit TCreditBox(QWidget* parent = nullptr);

    void SetLines(const QStringList& lines);
    const QStringList& Lines() const { return lines_; }

    // How far the text has moved up, in pixels, since it last started from the bottom.
    int Offset() const { return offset_; }
    // The height of all lines together; once the text has moved this far past the top it starts
    // again from the bottom.
    int TextHeight() const;

    QTimer* Timer1;
    // One step of the scroll; what Timer1 runs.
    void Timer1Timer();

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    QStringList lines_;
    int offset_ = 0;
};
