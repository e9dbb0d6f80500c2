// TTwoDigitSpinBox: an alarm's hour or minute, in the reminder editor and the set-an-alarm window.
// It shows its value as two digits ("07"); the arrows and the arrow keys step it, and any value in
// its range can be typed. A digit typed into the two it shows starts the number anew, wherever the
// cursor is, so that "45" typed over "07" gives 45. While the person types, the digits stay as
// typed (a "4" is not turned into "04" under the cursor); the value follows every keystroke, and
// the two digits come back once the box loses the focus or the value is changed some other way.
// The editor reads the text part as its mask edit.
#pragma once

#include <QSpinBox>

class QLineEdit;

class TTwoDigitSpinBox : public QSpinBox {
    Q_OBJECT
  public:
    explicit TTwoDigitSpinBox(QWidget* parent = nullptr);
    // The text part, laid over the spin box as the two-digit display.
    QLineEdit* TextPart() const { return lineEdit(); }

  protected:
    QString textFromValue(int value) const override;
    QValidator::State validate(QString& input, int& pos) const override;
};
