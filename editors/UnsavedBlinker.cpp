#include "editors/UnsavedBlinker.h"

#include <QTimer>
#include <QWidget>

#include "editors/EditorConventions.h"
#include "platform/ColorValues.h"
#include "settings/ui/Shape.h"

namespace editors {

TUnsavedBlinker::TUnsavedBlinker(QWidget& owner, settings::TShape* const& square)
    : timer_(new QTimer(&owner)), square_(square) {
    timer_->setObjectName("Timer1");
    timer_->setInterval(kBlinkMilliseconds);
    QObject::connect(timer_, &QTimer::timeout, timer_, [this] { Tick(); });
}

bool TUnsavedBlinker::Blinking() const {
    return timer_->isActive();
}

void TUnsavedBlinker::Start() {
    timer_->start();
}

void TUnsavedBlinker::Stop() {
    timer_->stop();
    if (square_) square_->hide();
}

void TUnsavedBlinker::Tick() {
    if (!square_) return;
    square_->show();
    square_->setBrushColor(square_->BrushColor() == platform::clYellow ? platform::clRed
                                                                       : platform::clYellow);
}

}  // namespace editors
