#include "settings/ui/FontSample.h"

#include "platform/gui/Colors.h"
#include "settings/ui/QtFont.h"

namespace settings {

TFontSample::TFontSample(const QString& text, QWidget* parent) : QLabel(text, parent) {
    Apply();
}

void TFontSample::setFontValue(const TFontValue& font) {
    font_ = font;
    Apply();
    emit fontValueChanged(font_);
}

void TFontSample::setBackgroundColor(std::optional<TColor> color) {
    background_ = color;
    Apply();
}

void TFontSample::Apply() {
    setFont(ToQFont(font_));
    QPalette shown = palette();
    const QColor text = platform::ColorToQColor(font_.Color, shown);
    if (text.isValid()) shown.setColor(QPalette::WindowText, text);
    const QColor back = background_ ? platform::ColorToQColor(*background_, shown) : QColor();
    if (back.isValid()) shown.setColor(QPalette::Window, back);
    setPalette(shown);
    setAutoFillBackground(back.isValid());
}

}  // namespace settings
