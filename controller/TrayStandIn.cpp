#include "controller/TrayStandIn.h"

namespace controller {

TTrayStandIn::Step TTrayStandIn::TrayAnswer(bool available) {
    if (released_ || available == !standing_) return Step::None;
    standing_ = !available;
    return standing_ ? Step::Show : Step::Hide;
}

void TTrayStandIn::Release() {
    released_ = true;
    standing_ = false;
}

}  // namespace controller
