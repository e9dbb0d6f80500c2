// Giving a window or a control one of the stored display colours: the background of a window, the
// field of an edit box, list or combo box. What the display settings are applied with.
#pragma once

#include <QWidget>

#include "platform/ColorValues.h"

namespace settings {

using platform::TColor;

// The colour of a window's background.
void ApplyFormColor(QWidget& window, TColor color);
// The colour of an edit box's, list's or combo box's field.
void ApplyEditColor(QWidget& control, TColor color);

}  // namespace settings
