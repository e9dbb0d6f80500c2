#include "settings/ui/WindowColors.h"

#include "platform/gui/Colors.h"

namespace settings {

void ApplyFormColor(QWidget& window, TColor color) {
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, platform::ColorToQColor(color, palette));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
}

void ApplyEditColor(QWidget& control, TColor color) {
    QPalette palette = control.palette();
    palette.setColor(QPalette::Base, platform::ColorToQColor(color, palette));
    control.setPalette(palette);
}

}  // namespace settings
