// TAppliedOptions: the options the program works by: those read from the registry at start-up,
// then those of each "Save Options". The windows are given it as a const reference when they are
// made and read it whenever they decide (a tray click, a scan, the tray menu); the options dialog
// edits a copy of its own and hands that over only when the user saves, so that a box ticked and
// not saved reaches no other window. Owned by the application, which outlives every window.
#pragma once

#include "settings/OptionValues.h"

namespace settings {

class TAppliedOptions {
  public:
    const TOptionValues& Values() const { return values_; }
    // The values saved or loaded become the ones every window reads from now on.
    void Replace(const TOptionValues& values) { values_ = values; }

  private:
    TOptionValues values_;
};

}  // namespace settings
