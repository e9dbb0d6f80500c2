#include "settings/FontValue.h"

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

int (*pixelsPerInchSource)() = nullptr;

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
    const int dpi = pixelsPerInchSource ? pixelsPerInchSource() : 0;
    return dpi > 0 ? dpi : 96;
}

void SetPixelsPerInchSource(int (*source)()) {
    pixelsPerInchSource = source;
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

}  // namespace settings
