// The address book's world for one test: every test seam installed (tests/support/QtTestSeams.h),
// the current directory holding address.qdb, and the window opened alone, keeping its file itself.
#pragma once

#include <gtest/gtest.h>

#include <QPointer>
#include <optional>
#include <string>
#include <vector>

#include "editors/frmAddress.h"
#include "tests/support/QtTestSeams.h"

namespace editors_tests {

class AddressBookTest : public testing_support::SeamsTest {
  protected:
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

    // Null once the window has deleted itself.
    QPointer<TAddress> book_;
};

}  // namespace editors_tests
