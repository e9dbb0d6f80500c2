#include "settings/ui/QtFont.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>
#include <cstdlib>

namespace settings {

QFont ToQFont(const TFontValue& value) {
    QFont font(QString::fromStdString(value.Name));
    // A negative height is the character height without the internal leading, which is what
    // a pixel size means to Qt; a positive one is the cell height and the closest Qt has too.
    const int pixels = std::abs(value.Height());
    if (pixels > 0) font.setPixelSize(pixels);
    font.setBold((value.Style & fsBold) != 0);
    font.setItalic((value.Style & fsItalic) != 0);
    font.setUnderline((value.Style & fsUnderline) != 0);
    font.setStrikeOut((value.Style & fsStrikeOut) != 0);
    font.setFixedPitch(value.Pitch == fpFixed);
    if (value.Pitch == fpFixed) font.setStyleHint(QFont::TypeWriter);
    return font;
}

TFontValue FontValueOfQFont(const QFont& font, TColor color, std::int32_t previousPitch) {
    TFontValue value;
    value.Color = color;
    value.Name = font.family().toStdString();
    if (font.pixelSize() > 0) {
        value.setHeight(-font.pixelSize());
    } else {
        value.setSize(static_cast<std::int32_t>(std::lround(font.pointSizeF())));
    }
    const bool fixed = font.fixedPitch() || QFontInfo(font).fixedPitch();
    value.Pitch = fixed ? fpFixed : (previousPitch == fpFixed ? fpDefault : previousPitch);
    unsigned style = 0;
    if (font.bold()) style |= fsBold;
    if (font.italic()) style |= fsItalic;
    if (font.underline()) style |= fsUnderline;
    if (font.strikeOut()) style |= fsStrikeOut;
    value.Style = style;
    return value;
}

int ScreenPixelsPerInch() {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return static_cast<int>(std::lround(screen->logicalDotsPerInchY()));
    return 0;
}

void MeasureFontsOnScreen() {
    SetPixelsPerInchSource(&ScreenPixelsPerInch);
}

}  // namespace settings
