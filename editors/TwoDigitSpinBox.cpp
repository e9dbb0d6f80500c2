#include "editors/TwoDigitSpinBox.h"

#include <QLineEdit>

TTwoDigitSpinBox::TTwoDigitSpinBox(QWidget* parent) : QSpinBox(parent) {
    lineEdit()->setReadOnly(true);
}

QString TTwoDigitSpinBox::textFromValue(int value) const {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}
