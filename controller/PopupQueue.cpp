#include "controller/PopupQueue.h"

#include <utility>

namespace controller {

void TPopupQueue::Run(std::function<void()> work) {
    waiting_.push_back(std::move(work));
    if (running_) return;
    running_ = true;
    struct Done {
        bool& running;
        ~Done() { running = false; }
    } done{running_};
    // An error ends the work that raised it; the work queued behind it runs at the next Run.
    while (!waiting_.empty()) {
        std::function<void()> next = std::move(waiting_.front());
        waiting_.pop_front();
        next();
    }
}

}  // namespace controller
