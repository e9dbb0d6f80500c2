// TTwoDigitSpinBox: the reminder editor's alarm hour and minute. Its text part is a read-only
// edit that always shows the value as two digits ("07"); only the arrows and the arrow keys
// change the value. The editor reads that edit as its mask edit.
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
};
