#include "platform/gui/AccessibleNames.h"

#include <QAbstractButton>
#include <QLabel>

namespace platform {

QString SpokenLabel(const QString& text) {
    QString spoken;
    spoken.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // "&&" is a written ampersand; a single '&' marks the mnemonic letter.
        if (text[i] == u'&' && i + 1 < text.size()) ++i;
        spoken += text[i];
    }
    spoken = spoken.trimmed();
    while (spoken.endsWith(u':') || spoken.endsWith(u'.')) spoken.chop(1);
    return spoken.trimmed();
}

void NameControlsAfterLabels(QWidget& window) {
    for (QLabel* label : window.findChildren<QLabel*>()) {
        QWidget* control = label->buddy();
        if (!control) continue;
        const QString name = SpokenLabel(label->text());
        if (name.isEmpty()) continue;
        const auto* button = qobject_cast<QAbstractButton*>(control);
        const QString caption = button ? SpokenLabel(button->text()) : QString();
        control->setAccessibleName(caption.isEmpty() ? name
                                                     : name + QStringLiteral(": ") + caption);
    }
}

}  // namespace platform
