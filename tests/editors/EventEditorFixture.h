// The event-type editor's world for one test: a fresh current directory holding Events.qdb, a
// registry file of its own, scripted dialogs, a sound recorder and a help recorder, and the
// window the editor works on (the reminder editor that lists its types, on an empty reminder store
// of its own).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controller/Forms.h"
#include "editors/DataInput.h"
#include "editors/Events.h"
#include "platform/Registry.h"
#include "store/QDB.h"
#include "store/StoreKeys.h"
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
    std::vector<std::string> ReminderTypes() const;
    // Selects an entry as the user's click on it does.
    void ClickEntry(int row);

    TForms forms_;
    store::TQDB reminders_;
    const store::TStoreKeys reminderKeys_{reminders_};
    const std::string dateFormat_ = "dd/mm/yyyy";
    std::unique_ptr<TfrmEventEditor> editor_;
    std::unique_ptr<TfrmDatabase> database_;
};

}  // namespace editors_tests
