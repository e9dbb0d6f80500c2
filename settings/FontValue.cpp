#include "settings/FontValue.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>
#include <utility>

namespace settings {

namespace {

// a * b / c rounded half away from zero, as the old font arithmetic did it.
std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c) {
    if (c == 0) return -1;
    const double exact = static_cast<double>(a) * b / c;
    return static_cast<std::int32_t>(std::lround(exact));
}

}  // namespace

TStyleFlags StyleFlagsOf(unsigned style) {
    TStyleFlags flags;
    flags.IsBold = style == fsBold;
    flags.IsItalic = style == fsItalic;
    flags.IsBoldItalic = style == (fsBold | fsItalic);
    return flags;
}

unsigned StyleOfFlags(const TStyleFlags& flags) {
    if (flags.IsBold) return fsBold;
    if (flags.IsItalic) return fsItalic;
    if (flags.IsBoldItalic) return fsBold | fsItalic;
    return 0;
}

bool IsFlaggedStyle(unsigned style) {
    const TStyleFlags flags = StyleFlagsOf(style);
    return flags.IsBold || flags.IsItalic || flags.IsBoldItalic;
}

int PixelsPerInch() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const int dpi = static_cast<int>(std::lround(screen->logicalDotsPerInchY()));
        if (dpi > 0) return dpi;
    }
    return 96;
}

TFontValue::TFontValue(TColor color, std::int32_t height, std::string name, std::int32_t pitch,
                       unsigned style)
    : Color(color), Name(std::move(name)), Pitch(pitch), Style(style), height_(height) {}

void TFontValue::setHeight(std::int32_t pixels) {
    height_ = pixels;
}

std::int32_t TFontValue::Size() const {
    return -MulDiv(height_, 72, PixelsPerInch());
}

void TFontValue::setSize(std::int32_t points) {
    height_ = -MulDiv(points, PixelsPerInch(), 72);
}

QFont TFontValue::ToQFont() const {
    QFont font(QString::fromStdString(Name));
    // A negative height is the character height without the internal leading, which is what
    // a pixel size means to Qt; a positive one is the cell height and the closest Qt has too.
    const int pixels = std::abs(height_);
    if (pixels > 0) font.setPixelSize(pixels);
    font.setBold((Style & fsBold) != 0);
    font.setItalic((Style & fsItalic) != 0);
    font.setUnderline((Style & fsUnderline) != 0);
    font.setStrikeOut((Style & fsStrikeOut) != 0);
    font.setFixedPitch(Pitch == fpFixed);
    if (Pitch == fpFixed) font.setStyleHint(QFont::TypeWriter);
    return font;
}

TFontValue TFontValue::FromQFont(const QFont& font, TColor color, std::int32_t previousPitch) {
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

}  // namespace settings
