// TColorButton: a push button drawn in a colour of its own choosing, with its caption centred, the
// focus shown and the accelerator underlined. The reminder pop-up's OK button is one; the pop-up
// sets its colour from the options.
#pragma once

#include <QColor>
#include <QPushButton>

class TColorButton : public QPushButton {
    Q_OBJECT
  public:
    explicit TColorButton(const QString& caption = {}, QWidget* parent = nullptr);

    QColor Color() const { return color_; }
    void SetColor(const QColor& color);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor color_;
};
