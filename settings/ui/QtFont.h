// The stored font value (settings/FontValue.h) as Qt shows it, and the screen's measure that turns
// a font's points into pixels. Used by the options dialog's samples, its font dialog and the
// month grid's painting.
#pragma once

#include <QFont>

#include "settings/FontValue.h"

namespace settings {

// The font to show (without its colour, which goes to the widget's palette).
QFont ToQFont(const TFontValue& value);
// A font chosen in the font dialog; the colour is given separately. The pitch becomes fixed for a
// fixed-pitch face and otherwise keeps `previousPitch` unless that was fixed.
TFontValue FontValueOfQFont(const QFont& font, TColor color, std::int32_t previousPitch);

// The primary screen's logical pixels per inch; 0 without a screen.
int ScreenPixelsPerInch();
// Makes the font values measure points on the screen from now on.
void MeasureFontsOnScreen();

}  // namespace settings
