// What a screen reader says for each control: a control beside a label is named after that label,
// so that controls sharing a caption ("Yes", "Font...") are told apart.
#pragma once

#include <QString>

class QWidget;

namespace platform {

// The label's text as spoken: without the mnemonic's '&', surrounding spaces and a closing ':'.
QString SpokenLabel(const QString& text);

// Names every control of `window` that one of its labels is the buddy of (QLabel::setBuddy, as
// a QFormLayout row sets too) after that label. A button keeps its own caption after the label's
// text ("Use the Address Book: Yes"), as that is what the reader showed before. Call it once the
// window's controls and labels are built.
void NameControlsAfterLabels(QWidget& window);

}  // namespace platform
