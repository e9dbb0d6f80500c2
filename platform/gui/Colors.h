// Painting the program's stored colours (platform/ColorValues.h): system colours come from the
// desktop's palette. Shared by the month grid, the options dialog and every window that applies a
// stored colour.
#pragma once

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

#include "platform/ColorValues.h"

namespace platform {

// The colour to paint. System colours come from the palette's matching role (an unknown index
// gives the palette's window text colour); clNone and clDefault give an invalid QColor, which
// callers take as "leave the background as it is".
QColor ColorToQColor(TColor color, const QPalette& palette = QGuiApplication::palette());
// The stored value of a painted colour: $00BBGGRR, alpha dropped; an invalid QColor gives clNone.
TColor QColorToColor(const QColor& color);

}  // namespace platform
