// The windows that bring reminders up, started as at program start (controller, editor, pop-up,
// list of reminders), over a store the test seeds with reminders written in the program's date
// format.
#pragma once

#include <string>

#include "model/DateTime.h"
#include "model/ReminderBlock.h"
#include "tests/controller/ControllerFixture.h"

namespace controller_tests {

class PopupTest : public ControllerTest {
  protected:
    // StartController, then the start-up shares of the editor, the pop-up and the list.
    void StartWindows();

    // A date in the program's date format.
    std::string DateText(model::TDateTime day) const;
    // A reminder's fields: the event date and next reminder date as days from today.
    model::TReminderFields Reminder(const std::string& dateText, int eventInDays,
                                    int nextInDays) const;
    // Stores the fields under their key and saves; returns the key.
    std::string Put(const model::TReminderFields& fields);
    // Whether the store holds the key, and what it holds there.
    bool Holds(const std::string& key);
    model::TReminderFields Stored(const std::string& key);

    model::TDateTime Today() const { return model::Today(); }
};

}  // namespace controller_tests
