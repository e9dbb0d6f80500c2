#include "editors/AcceptRim.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QWidget>

#include "platform/ColorValues.h"
#include "settings/ui/Shape.h"

namespace editors {

QWidget* FrameAcceptButton(QWidget& button, settings::TShape*& shape) {
    auto* holder = new QWidget(button.parentWidget());
    shape = new settings::TShape(holder);
    shape->setObjectName("Shape1");
    shape->setBrushColor(platform::clYellow);
    shape->hide();
    // Moved in after the square, so the button lies on top of it.
    button.setParent(holder);
    auto* rim = new QHBoxLayout;
    rim->setContentsMargins(5, 4, 5, 4);
    rim->addWidget(&button);
    auto* layout = new QGridLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(shape, 0, 0);
    layout->addLayout(rim, 0, 0);
    return holder;
}

}  // namespace editors
