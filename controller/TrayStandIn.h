// TTrayStandIn: when the stand-in window shows and when it goes, as notification areas come and
// go. Without an area to show the tray icon in, the window stands in as the program's own; once
// an area shows the icon it goes; when that area goes away later (a panel that crashed or was
// removed) it comes back, so that the user always has a way into the program. Once the program
// ends nothing moves any more. The fallback window carries out the steps; no Qt here.
#pragma once

namespace controller {

class TTrayStandIn {
  public:
    enum class Step { None, Show, Hide };

    // Whether the tray icon can be seen, at start and whenever that may have changed; the
    // answer may repeat.
    Step TrayAnswer(bool available);
    // The program ends: from now on every answer is Step::None.
    void Release();

    bool Standing() const { return standing_; }
    // Whether to look out for a notification area now and then: only while the window stands
    // in. An area that is there tells of its own going.
    bool Looking() const { return standing_; }

  private:
    bool standing_ = false;
    bool released_ = false;
};

}  // namespace controller
