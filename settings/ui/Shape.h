// TShape: a plain rectangle filled with a brush colour and framed by a thin pen, the colour held
// as the program's stored 32-bit value so that it is kept exactly (a system colour stays a system
// colour and is looked up in the desktop palette only to paint it). The options dialog's colour
// samples are shapes; so are the editors' blinking squares behind their accept buttons.
#pragma once

#include <QWidget>

#include "settings/FontValue.h"

namespace settings {

class TShape : public QWidget {
    Q_OBJECT
  public:
    explicit TShape(QWidget* parent = nullptr);

    TColor BrushColor() const { return brushColor_; }
    void setBrushColor(TColor color);

  signals:
    // The colour changed, by whoever set it; what keeps the options' values in step with the
    // samples the user changes.
    void brushColorChanged(settings::TColor color);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    TColor brushColor_ = 0x00FFFFFF;  // white, the shape's design colour
};

}  // namespace settings
