// TFontSample: a label that shows a sample text in a font held as the program's stored font
// value, so that height, pitch and style survive a load and a save unchanged. The options
// dialog's font samples (day name, day number, text, header) and its list-font-colour sample.
#pragma once

#include <QLabel>
#include <optional>

#include "settings/FontValue.h"

namespace settings {

class TFontSample : public QLabel {
    Q_OBJECT
  public:
    explicit TFontSample(const QString& text, QWidget* parent = nullptr);

    const TFontValue& Font() const { return font_; }
    void setFontValue(const TFontValue& font);
    // The background the label paints; none leaves the parent showing through.
    void setBackgroundColor(std::optional<TColor> color);

  signals:
    // Emitted by every setFontValue, so whoever keeps the value elsewhere stays in step.
    void fontValueChanged(const settings::TFontValue& font);

  private:
    void Apply();

    TFontValue font_;
    std::optional<TColor> background_;
};

}  // namespace settings
