// Storing event types: a new type, a replaced one, a renamed one, the refusals, the save after
// each accept and the reminder editor's type list.
#include <gtest/gtest.h>

#include "platform/gui/Colors.h"
#include "store/QDBErrors.h"
#include "tests/editors/EventEditorFixture.h"

namespace editors_tests {
namespace {

using namespace std::string_literals;

TEST_F(EventEditorTest, NewTypeWithOnlyANameIsStoredAsThreeTexts) {
    Start();

    AddType("Birthday");

    EXPECT_EQ(StoredBlock("Birthday"), "\0Birthday\0\0"s);
    EXPECT_EQ(ListedNames(), std::vector<std::string>{"Birthday"});
    EXPECT_EQ(editor_->SelectedEventKey(), "Birthday");
    EXPECT_TRUE(editor_->sbAdd->isEnabled());
    EXPECT_TRUE(editor_->sbDelete->isEnabled());
}

TEST_F(EventEditorTest, AcceptSavesTheStoreFile) {
    Start();
    AddType("Birthday", "/sounds/ding.wav");

    Restart();

    EXPECT_EQ(ListedNames(), std::vector<std::string>{"Birthday"});
    EXPECT_EQ(editor_->SelectedEventKey(), "Birthday") << "entry 0 is selected at start-up";
    EXPECT_EQ(editor_->eEventSound->text(), "/sounds/ding.wav");
}

TEST_F(EventEditorTest, AcceptingTheSelectedTypeReplacesIt) {
    Start();
    AddType("Bill", "/sounds/old.wav");

    editor_->eEventSound->setText("/sounds/new.wav");
    editor_->sbAcceptClick();

    EXPECT_EQ(ListedNames(), std::vector<std::string>{"Bill"});
    EXPECT_EQ(StoredBlock("Bill"), "/sounds/new.wav\0Bill\0\0"s);
}

TEST_F(EventEditorTest, RenamingAddsASecondTypeAndKeepsTheOld) {
    Start();
    AddType("Birthday", "/sounds/ding.wav");

    editor_->eName->setText("Anniversary");
    editor_->sbAcceptClick();

    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Anniversary", "Birthday"}));
    EXPECT_EQ(editor_->SelectedEventKey(), "Anniversary");
    EXPECT_EQ(StoredBlock("Birthday"), "/sounds/ding.wav\0Birthday\0\0"s);
    EXPECT_EQ(StoredBlock("Anniversary"), "/sounds/ding.wav\0Anniversary\0\0"s);
}

TEST_F(EventEditorTest, ChangingOnlyTheCaseIsRefusedAsADuplicateKey) {
    Start();
    AddType("Birthday");
    editor_->sbAddClick();  // leaves Add and Delete disabled until an accept gets through
    editor_->sbRejectClick();
    editor_->DisableEventButtons();

    editor_->eName->setText("BIRTHDAY");
    try {
        editor_->sbAcceptClick();
        FAIL() << "the store took a second key differing only in case";
    } catch (const store::EQDBError& error) {
        EXPECT_STREQ(error.what(), "Duplicate keys are not allowed");
    }

    EXPECT_EQ(ListedNames(), std::vector<std::string>{"Birthday"});
    EXPECT_EQ(StoredBlock("Birthday"), "\0Birthday\0\0"s);
    EXPECT_FALSE(editor_->sbAdd->isEnabled()) << "the accept stopped at the refusal";
}

TEST_F(EventEditorTest, LongNameIsKeyedByItsFirst255BytesAndStoredWhole) {
    Start();
    const std::string name(300, 'n');
    const std::string sound = "/sounds/" + std::string(1000, 's') + ".wav";

    AddType(name, sound);
    editor_->sbAcceptClick();  // the same name again replaces, as its key is the selected one

    const std::string key(255, 'n');
    EXPECT_EQ(ListedNames(), std::vector<std::string>{key});
    EXPECT_EQ(StoredBlock(key), sound + "\0"s + name + "\0\0"s);
}

TEST_F(EventEditorTest, EmptyNameIsRefusedWithAMessageAndNothingStored) {
    Start();
    AddType("Birthday");
    editor_->sbAddClick();
    dialogs_.ExpectMessage("You must specify a name!!!!");

    editor_->sbAcceptClick();

    EXPECT_EQ(editor_->QDBEvents.Count(), 1);
    EXPECT_EQ(AnnouncedTypes(), std::vector<std::string>{"Birthday"});
}

TEST_F(EventEditorTest, EachAcceptAnnouncesTheTypesInStoreOrder) {
    Start();

    for (const char* name : {"banana", "Cherry", "apple"}) AddType(name);

    EXPECT_EQ(AnnouncedTypes(), (std::vector<std::string>{"apple", "banana", "Cherry"}));
}

TEST_F(EventEditorTest, AcceptStopsTheBlinking) {
    Start();
    editor_->sbAddClick();
    editor_->SpeedButton1Click();
    ASSERT_TRUE(editor_->Timer1->isActive());
    editor_->Timer1Timer();
    ASSERT_TRUE(editor_->Shape1->isVisibleTo(editor_.get()));

    editor_->eName->setText("Bill");
    editor_->sbAcceptClick();

    EXPECT_FALSE(editor_->Timer1->isActive());
    EXPECT_FALSE(editor_->Shape1->isVisibleTo(editor_.get()));
}

TEST_F(EventEditorTest, BlinkingSwapsYellowAndRed) {
    Start();

    std::vector<platform::TColor> seen;
    for (int tick = 0; tick < 3; ++tick) {
        editor_->Timer1Timer();
        seen.push_back(editor_->Shape1->BrushColor());
    }

    EXPECT_EQ(seen, (std::vector<platform::TColor>{platform::clRed, platform::clYellow,
                                                   platform::clRed}));
}

// Another window's lookup reads what is stored, found in any letter case, and not what the editor
// shows unsaved.
TEST_F(EventEditorTest, LookupGivesTheStoredTextsNotTheUnsavedOnes) {
    Start();
    AddType("Bill", "/sounds/bill.wav");
    AddType("Birthday", "/sounds/birthday.wav");
    editor_->eEventSound->setText("/sounds/unsaved.wav");

    const std::optional<TEventTypeTexts> birthday = editor_->FindEventType("BIRTHDAY");

    ASSERT_TRUE(birthday);
    EXPECT_EQ(birthday->Name, "Birthday");
    EXPECT_EQ(birthday->EventSound, "/sounds/birthday.wav");
    EXPECT_EQ(editor_->SelectedEventKey(), "Birthday");
    EXPECT_EQ(editor_->eEventSound->text(), "/sounds/unsaved.wav");
    EXPECT_EQ(editor_->EventSound(), "/sounds/unsaved.wav");
    EXPECT_FALSE(editor_->FindEventType("Holiday"));
}

TEST_F(EventEditorTest, ListClickShowsTheTypeAndEnablesTheButtons) {
    Start();
    AddType("Bill", "/sounds/bill.wav");
    AddType("Birthday", "/sounds/birthday.wav");
    editor_->sbAddClick();

    ClickEntry(0);

    EXPECT_EQ(editor_->eName->text(), "Bill");
    EXPECT_EQ(editor_->eEventSound->text(), "/sounds/bill.wav");
    EXPECT_TRUE(editor_->sbAdd->isEnabled());
}

TEST_F(EventEditorTest, TypeFromAnOlderSingleByteFileIsShownAndFound) {
    Start();
    const std::string oldKey = "Caf\xE9";
    const std::string oldBlock = "\0"s + oldKey + "\0\0"s;
    editor_->QDBEvents.AddItem(oldBlock.data(), static_cast<std::int32_t>(oldBlock.size()), oldKey);
    editor_->FileSave();

    Restart();

    EXPECT_EQ(ListedNames(), std::vector<std::string>{"Caf\u00E9"});
    EXPECT_EQ(editor_->SelectedEventKey(), oldKey);
    EXPECT_EQ(editor_->eName->text(), QStringLiteral("Caf\u00E9"));
    const std::optional<TEventTypeTexts> found = editor_->FindEventType(oldKey);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Name, QStringLiteral("Caf\u00E9"));
    dialogs_.ExpectConfirm(QStringLiteral("Are you sure you want to delete this item?\nCaf\u00E9"),
                           platform::DialogAnswer::Yes);
    editor_->sbDeleteClick();
    EXPECT_EQ(editor_->QDBEvents.Count(), 0);
}

}  // namespace
}  // namespace editors_tests
