// The address book's world for one test: a fresh current directory for address.qdb, scripted
// dialogs, a help recorder, and the window opened as the tray menu opens it.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "controller/Forms.h"
#include "editors/frmAddress.h"
#include "tests/support/QtScriptedDialogs.h"
#include "tests/support/ServiceRecorders.h"
#include "tests/support/TempDir.h"

namespace editors_tests {

class AddressBookTest : public ::testing::Test {
  protected:
    AddressBookTest();
    ~AddressBookTest() override;

    // Creates the window, runs its start-up and shows it.
    void Open();
    // Closes the window through its close button; it deletes itself.
    void CloseThroughButton();
    // Types into a field through the keyboard, replacing what it held.
    void Type(model::AddressText field, const QString& text);
    void Click(QAbstractButton* button);
    // Enters a new entry through Add, typing and Accept.
    void AddEntry(const QString& name, const QString& homeTelephone = {});
    // Selects a row as the user's click on it does.
    void ClickRow(int row);
    std::vector<std::string> ListedNames() const;
    // The texts stored under the key, or nothing.
    std::optional<model::TAddressTexts> Stored(const std::string& key);

    testing_support::TempDir dir_;
    testing_support::ScopedCurrentDir cwd_{dir_.Path()};
    testing_support::ScriptedDialogs dialogs_;
    testing_support::HelpRecorder help_;
    TForms forms_;
    TAddress* book_ = nullptr;
};

}  // namespace editors_tests
