#include "editors/PathEdit.h"

#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

TPathEdit::TPathEdit(const QString& hint, QWidget* parent) : QLineEdit(parent), hint_(hint) {
    setAccessibleDescription(hint);
    connect(this, &QLineEdit::textChanged, this, &TPathEdit::FollowText);
    FollowText(text());
}

void TPathEdit::FollowText(const QString& text) {
    setToolTip(text.isEmpty() ? hint_ : text);
    updateGeometry();
}

QSize TPathEdit::sizeHint() const {
    QSize size = QLineEdit::sizeHint();
    if (text().isEmpty()) return size;
    // The text's width plus what the frame and the text margins take around it.
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QMargins margins = textMargins();
    const int textWidth = fontMetrics().horizontalAdvance(text()) + margins.left() +
                          margins.right() + 2 * 2 /* the edit's own horizontal margin */ + 1;
    const QSize needed = style()->sizeFromContents(QStyle::CT_LineEdit, &option,
                                                   QSize(textWidth, size.height()), this);
    size.setWidth(std::max(size.width(), needed.width()));
    return size;
}
