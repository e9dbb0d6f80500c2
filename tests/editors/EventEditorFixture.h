// The event-type editor's world for one test: a fresh current directory holding Events.qdb, a
// registry file of its own, scripted dialogs, a sound recorder and a help recorder, and the
// record of what the editor announces of its types.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editors/Events.h"
#include "platform/Registry.h"
#include "tests/support/QtTestSeams.h"

namespace editors_tests {

class EventEditorTest : public testing_support::SeamsTest {
  protected:
    EventEditorTest();
    ~EventEditorTest() override;

    // Makes the windows, runs the editor's start-up share and builds its controls, as the user
    // sees the window.
    void Start();
    // The same, leaving the editor as the start-up leaves it: no controls made yet.
    void StartUnshown();
    // Closes the editor (its store writes itself back) and starts a new one, as the next run of
    // the program would.
    void Restart();
    // Enters a new type through Add and Accept.
    void AddType(const std::string& name, const std::string& sound = {});
    // The stored item under the key, or nothing.
    std::optional<std::string> StoredBlock(const std::string& key);
    std::vector<std::string> ListedNames() const;
    // The stored types as the editor last announced a change of them (EventTypesChanged); empty
    // before the first announcement.
    std::vector<std::string> AnnouncedTypes() const { return announced_; }
    // Selects an entry as the user's click on it does.
    void ClickEntry(int row);

    std::unique_ptr<TfrmEventEditor> editor_;
    std::vector<std::string> announced_;
};

}  // namespace editors_tests
