#include "editors/TwoDigitSpinBox.h"

#include <QLineEdit>

namespace {
constexpr int kDigits = 2;
}

TTwoDigitSpinBox::TTwoDigitSpinBox(QWidget* parent) : QSpinBox(parent) {}

QString TTwoDigitSpinBox::textFromValue(int value) const {
    // The box asks for the text of its value after each keystroke too: what the person is typing
    // is kept while it still stands for that value.
    const QString typed = lineEdit()->displayText();
    bool number = false;
    if (hasFocus() && typed.size() < kDigits && typed.toInt(&number) == value && number)
        return typed;
    return QStringLiteral("%1").arg(value, kDigits, 10, QLatin1Char('0'));
}

QValidator::State TTwoDigitSpinBox::validate(QString& input, int& pos) const {
    // A third digit is one typed into a full box: it starts the number anew.
    if (input.size() > kDigits && pos > 0 && pos <= input.size()) {
        input = input.mid(pos - 1, 1);
        pos = 1;
    }
    return QSpinBox::validate(input, pos);
}
