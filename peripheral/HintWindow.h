// THintWindow: the program's hints (the tips of its controls), shown in its own style for every
// window: white text on maroon in a small frameless window with a shadow to its right and below.
// InstallHintWindow puts it in place once for the application: from then on a control's tooltip
// comes up in this window instead of the platform's tip, where the pointer rests, and goes when
// the pointer leaves, a button or key is pressed, or after a while. Owned by the peripheral user
// interface.
#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <QTimer>
#include <QWidget>

class THintWindow : public QWidget {
    Q_OBJECT
  public:
    // The shadow's width beside and below the panel, in pixels.
    static constexpr int kShadow = 3;

    THintWindow();

    // Shows the text with the window's top left just below and right of the point (screen
    // coordinates), kept on the screen that holds the point. An empty text hides the window.
    void ShowHint(const QString& text, const QPoint& at);
    // Hides the window after this long without another hint.
    static constexpr int kShownMilliseconds = 10000;
    QTimer& HideTimer() { return hideTimer_; }
    const QString& Text() const { return text_; }
    // The colours the panel is painted in.
    static QColor PanelColor();
    static QColor TextColor();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString text_;
    QTimer hideTimer_;
};

// Shows every widget's tooltip in a hint window, made for each hint and deleted once it hides,
// so that no window is left when the application object goes. Made once by InstallHintWindow.
class THintFilter : public QObject {
    Q_OBJECT
  public:
    explicit THintFilter(QObject* parent);
    ~THintFilter() override;
    // The hint shown now, or nullptr.
    THintWindow* Shown() const { return window_; }
    void Hide();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    THintWindow* window_ = nullptr;
};

// Installs the hint filter on the application, once; later calls return the same one. Needs the
// application object, whose child it is.
THintFilter& InstallHintWindow();
