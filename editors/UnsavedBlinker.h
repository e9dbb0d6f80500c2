// The blinking of the square behind an editor's accept button (editors/AcceptRim.h) while the
// editor's changes are unsaved, the same for the three editors: each tick of the timer shows the
// square and swaps its brush, yellow becoming red and any other colour yellow; stopping hides the
// square. The editors make their controls late, so the square may come after the blinker: until
// it exists a tick only keeps time.
#pragma once

class QTimer;
class QWidget;

namespace settings {
class TShape;
}

namespace editors {

class TUnsavedBlinker {
  public:
    // The timer ("Timer1", a child of owner, ticking every kBlinkMilliseconds) is made here;
    // square is the owner's pointer to its square, read at each tick.
    TUnsavedBlinker(QWidget& owner, settings::TShape* const& square);
    TUnsavedBlinker(const TUnsavedBlinker&) = delete;
    TUnsavedBlinker& operator=(const TUnsavedBlinker&) = delete;

    QTimer* Timer() const { return timer_; }
    // Edits are unsaved exactly while the timer runs.
    bool Blinking() const;
    void Start();
    void Stop();
    void Tick();

  private:
    QTimer* timer_;
    settings::TShape* const& square_;
};

}  // namespace editors
