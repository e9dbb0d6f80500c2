// The reminder editor's world for one test: every test seam installed
// (tests/support/QtTestSeams.h), the current directory holding reminder.qdb and Events.qdb, the
// clock at 24 December 2026, 10:30, English regional settings in day/month/year order, and the
// windows made as the program makes them: those up to the editor started, the later ones made.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Forms.h"
#include "app/WindowBuilder.h"
#include "editors/DataInput.h"
#include "model/ReminderBlock.h"
#include "settings/AppliedOptions.h"
#include "tests/support/QtTestSeams.h"

class QAbstractButton;
class QWidget;

namespace editors_tests {

class ReminderEditorTest : public testing_support::SeamsTest {
  protected:
    ReminderEditorTest();
    ~ReminderEditorTest() override;

    // Makes the windows and runs their start-up shares with the reminders stored so far; the
    // editor's controls are made, its window stays hidden.
    void Start(const std::string& dateFormat = "dd/mm/yyyy");

    // A weekly reminder with no first reminder, stored before Start (or under the editor).
    static model::TReminderFields Weekly(const std::string& eventDate, const std::string& text);
    void StoreReminder(const model::TReminderFields& fields);
    // An event type stored under its name (given as stored bytes) before Start.
    void StoreEventType(const std::string& name);
    std::vector<std::string> StoredKeys();
    std::optional<model::TReminderFields> Stored(const std::string& key);

    // The user's ways: a click on a button, on a list entry, on a radio item, keys typed into a
    // control that has the focus, a date picked in the date picker.
    static void Click(QAbstractButton* button);
    void ClickEntry(int row);
    void ClickRadio(QButtonGroup* group, int index);
    static void Type(QWidget* control, const QString& text);
    void PickDate(int year, int month, int day);
    // Add, a date, a date text, an event frequency: a new reminder ready to accept.
    void EnterNewReminder(int year, int month, int day, const QString& text, int frequency);

    settings::TAppliedOptions applied_;
    TForms forms_;
    TWindowBuilder windows_{forms_, applied_};
    TfrmDatabase* editor_ = nullptr;
};

}  // namespace editors_tests
