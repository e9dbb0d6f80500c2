// TFontValue: a font as the program keeps and stores it (colour, height in pixels as a negative
// number, face name, pitch, size in points, style). The option values hold one per stored font;
// settings/ui/QtFont.h maps it to a QFont for showing it. Owned by the settings layer.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ColorValues.h"

namespace settings {

using platform::TColor;

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
enum TFontPitch : std::int32_t { fpDefault = 0, fpVariable = 1, fpFixed = 2 };

// The three stored style flags, of which at most one is true.
struct TStyleFlags {
    bool IsBold = false;
    bool IsItalic = false;
    bool IsBoldItalic = false;
};

// Exactly bold, exactly italic or exactly both give their flag; any other style (none, or with
// underline or strike-through) gives all three false.
TStyleFlags StyleFlagsOf(unsigned style);
// Bold wins over italic, italic over bold-italic; none set is no style.
unsigned StyleOfFlags(const TStyleFlags& flags);
// Whether the style is one the three flags can carry.
bool IsFlaggedStyle(unsigned style);

class TFontValue {
  public:
    TFontValue() = default;
    TFontValue(TColor color, std::int32_t height, std::string name, std::int32_t pitch,
               unsigned style);

    TColor Color = 0;
    std::string Name = "Arial";
    std::int32_t Pitch = fpDefault;
    unsigned Style = 0;

    std::int32_t Height() const { return height_; }
    // Setting the height changes the size and the other way round, as in the old font object:
    // whichever is set last decides both.
    void setHeight(std::int32_t pixels);
    std::int32_t Size() const;
    void setSize(std::int32_t points);

    bool operator==(const TFontValue&) const = default;

  private:
    std::int32_t height_ = -11;
};

// Logical pixels per inch of the screen fonts are measured on: what the installed source says,
// 96 while none is installed or it has no screen to measure.
int PixelsPerInch();
// The windows install the screen's measure (settings/ui/QtFont.h); null goes back to 96.
void SetPixelsPerInchSource(int (*source)());

}  // namespace settings
