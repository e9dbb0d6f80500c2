// An editor's typing counts as unsaved only where a text reads differently from the item the
// fields were filled from: a text given again in another encoding, or one the editor works out
// itself, is no typing.
#include <gtest/gtest.h>

#include "model/UnsavedChanges.h"

namespace {

struct Case {
    const char* name;
    model::TEditorTexts shown;
    model::TEditorTexts now;
    bool unsaved;
};

class UnsavedChangesTest : public ::testing::TestWithParam<Case> {};

TEST_P(UnsavedChangesTest, CountsOnlyATextThatReadsDifferently) {
    const Case& c = GetParam();
    // Text 0 is worked out by the editor, as the reminder editor's next reminder date is.
    model::TUnsavedChanges changes({0});
    changes.Shown("01/06/2027 Caf\xE9", c.shown);
    EXPECT_EQ(c.unsaved, changes.Unsaved(c.now));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, UnsavedChangesTest,
    ::testing::Values(
        Case{"TheSameBytes", {"01/06/2027", "Caf\xE9", "x"}, {"01/06/2027", "Caf\xE9", "x"}, false},
        Case{"TypedAgainInUtf8", {"", "Caf\xE9"}, {"", "Caf\xC3\xA9"}, false},
        Case{"ACharacterChanged", {"", "Caf\xE9"}, {"", "Cafe"}, true},
        Case{"ALetterAdded", {"", "Ada"}, {"", "Adam"}, true},
        Case{"OnlyTheDerivedText", {"01/06/2027", "Ada"}, {"", "Ada"}, false},
        Case{"AMissingTextReadsEmpty", {"", "Ada", ""}, {"", "Ada"}, false},
        Case{"TypedIntoAMissingText", {"", "Ada"}, {"", "Ada", "555"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
