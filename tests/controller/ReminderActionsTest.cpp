// Bringing a reminder up: its event type's sound, its program, and the store's warnings, as the
// user sees them.
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

#include "calendar/DrawCalendar.h"
#include "controller/fInvisible.h"
#include "editors/Events.h"
#include "model/EventTypeBlock.h"
#include "store/QDB.h"
#include "tests/controller/ControllerFixture.h"

namespace controller_tests {
namespace {

TEST_F(ControllerTest, ProgramWithArgumentsIsHandedOverWhole) {
    StartController();
    controller_->RunReminderProgram("/usr/bin/xmessage \"Rent is due\" -center");
    EXPECT_EQ(std::vector<std::string>{"/usr/bin/xmessage \"Rent is due\" -center"},
              launcher_.started);
    EXPECT_TRUE(dialogs_.Prompts().empty());
}

TEST_F(ControllerTest, EmptyProgramStartsNothing) {
    StartController();
    controller_->RunReminderProgram("");
    EXPECT_TRUE(launcher_.started.empty());
    EXPECT_TRUE(dialogs_.Prompts().empty());
}

TEST_F(ControllerTest, MissingProgramGivesTheErrorBox) {
    StartController();
    launcher_.missing = {"/nowhere/reminder-tool"};
    dialogs_.ExpectError(
        "ERROR!! Reminder was supposed to run /nowhere/reminder-tool today.txt.  Ensure that the "
        "program exists in the specifed directory.");
    controller_->RunReminderProgram("/nowhere/reminder-tool today.txt");
    EXPECT_TRUE(launcher_.started.empty());
    EXPECT_TRUE(dialogs_.AllUsed());
}

TEST_F(ControllerTest, StoreWarningsShowTheirMessagesAndNeverGrantAnOverwrite) {
    StartController();
    dialogs_.ExpectMessage("Reminder was unable to cache");
    dialogs_.ExpectMessage("WARNING:  About to overwrite");
    controller_->QDB1.WarnCannotCache(controller_->QDB1);
    bool ok = true;
    controller_->QDB1.BeforeOverWrite(controller_->QDB1, ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(dialogs_.AllUsed());
}

TEST_F(ControllerTest, AnExceptionShowsItsMessageWithAFullStop) {
    StartController();
    dialogs_.ExpectError("'31/02/2026' is not a valid date.");
    TController::AppException(controller_,
                              platform::EConvertError("'31/02/2026' is not a valid date"));
    ASSERT_EQ(1u, dialogs_.Prompts().size());
    EXPECT_TRUE(dialogs_.AllUsed());
}

class EventSoundTest : public ControllerTest {
  protected:
    // Event types on file before the editor starts: name and sound.
    void StartWithTypes(const std::vector<std::pair<std::string, std::string>>& types) {
        {
            store::TQDB events;
            events.setFileName(dir_.File("Events.qdb"));
            for (const auto& [name, sound] : types) {
                const std::string block = model::BuildEventBlock({sound, name, ""});
                events.AddItem(block.data(), static_cast<std::int32_t>(block.size()),
                               model::EventTypeKey(name));
            }
            events.Close();
        }
        StartController();
        forms_.EventEditor->FormCreate();
    }
};

TEST_F(EventSoundTest, PlaysTheTypesSoundAndStartsTheAnimation) {
    StartWithTypes({{"Anniversary", "/sounds/chime.wav"}, {"Birthday", "/sounds/party.wav"}});
    controller_->PlayEventSound("Birthday");
    EXPECT_EQ(std::vector<std::string>{"/sounds/party.wav"}, sound_.played);
    EXPECT_TRUE(controller_->Timer1->isActive());
    // The lookup leaves the editor on the type it showed, also once its window is shown.
    forms_.EventEditor->BuildWindow();
    EXPECT_EQ("Anniversary", forms_.EventEditor->KeyList->currentItem()->text());
    EXPECT_EQ("/sounds/chime.wav", forms_.EventEditor->eEventSound->text());
}

TEST_F(EventSoundTest, ATypeWithoutSoundStillPlaysTheDefaultAndAnimates) {
    StartWithTypes({{"Bills", ""}});
    controller_->PlayEventSound("Bills");
    EXPECT_EQ(std::vector<std::string>{""}, sound_.played);
    EXPECT_TRUE(controller_->Timer1->isActive());
}

TEST_F(EventSoundTest, AnUnknownTypeIsSilentAndDoesNotAnimate) {
    StartWithTypes({{"Birthday", "/sounds/party.wav"}});
    controller_->PlayEventSound("Deleted type");
    controller_->PlayEventSound("");
    EXPECT_TRUE(sound_.played.empty());
    EXPECT_FALSE(controller_->Timer1->isActive());
}

TEST_F(EventSoundTest, ANameDifferingOnlyInCaseSoundsThatTypeNotTheSelectedOne) {
    StartWithTypes({{"Anniversary", "/sounds/chime.wav"}, {"Birthday", "/sounds/party.wav"}});
    controller_->PlayEventSound("BIRTHDAY");
    EXPECT_EQ(std::vector<std::string>{"/sounds/party.wav"}, sound_.played);
}

TEST_F(ControllerTest, HiddenMonthGridServesAsADateCalculator) {
    StartController();
    TDrawCalendar& calculator = *controller_->DrawCalendar1;
    EXPECT_FALSE(calculator.isVisible());
    calculator.setSelectedDate(model::EncodeDate(1996, 1, 31));
    calculator.ShiftMonthForward();
    EXPECT_EQ(model::EncodeDate(1996, 2, 29), calculator.SelectedDate());
    calculator.setDay(15);
    EXPECT_EQ(model::EncodeDate(1996, 2, 15), calculator.SelectedDate());
}

}  // namespace
}  // namespace controller_tests
