// Shows the program's help book: its contents page, or the page of a numbered context
// (2 calendar, 3 reminder entry, 4 event editor, 5 options, 6 address book). Tests install a
// recorder.
#pragma once

namespace platform {

class HelpViewer {
  public:
    virtual ~HelpViewer() = default;
    virtual void ShowContents() = 0;
    virtual void ShowContext(int context) = 0;
};

HelpViewer& helpViewer();
// Installs a viewer (nullptr goes back to the real one). The caller keeps ownership.
void setHelpViewerForTesting(HelpViewer* viewer);

}  // namespace platform
