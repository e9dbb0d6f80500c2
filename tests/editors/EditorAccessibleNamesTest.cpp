// What a screen reader says for the editors' controls: every control the keyboard reaches has a
// name, no two of one window share it, and fields are named after the caption beside them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/editors/AddressBookFixture.h"
#include "tests/editors/EventEditorFixture.h"
#include "tests/editors/ReminderEditorFixture.h"
#include "tests/support/QtAccessibleNames.h"

namespace editors_tests {
namespace {

using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::Pair;
using Names = std::initializer_list<std::pair<std::string, std::string>>;

void ExpectNamed(QWidget& window, Names expected) {
    const auto names = testing_support::AccessibleNames(window);
    for (const auto& [control, name] : expected) EXPECT_THAT(names, Contains(Pair(control, name)));
}

TEST_F(EventEditorTest, EveryControlHasANameOfItsOwn) {
    Start();
    EXPECT_THAT(testing_support::AccessibleNameFaults(*editor_), IsEmpty());
    ExpectNamed(
        *editor_,
        Names{{"eName", "Name"}, {"eEventSound", "Sound File to Play"}, {"eBitmap", "Picture"}});
}

TEST_F(ReminderEditorTest, EveryControlHasANameOfItsOwn) {
    Start();
    EXPECT_THAT(testing_support::AccessibleNameFaults(*editor_), IsEmpty());
    ExpectNamed(*editor_, Names{{"eDateText", "Date Text"},
                                {"eNextReminderDate", "Reminder Due"},
                                {"KeyList", "Reminders"}});
}

TEST_F(AddressBookTest, EveryControlHasANameOfItsOwn) {
    Open();
    EXPECT_THAT(testing_support::AccessibleNameFaults(*book_), IsEmpty());
}

}  // namespace
}  // namespace editors_tests
