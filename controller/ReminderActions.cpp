// What the controller does when a reminder or an alarm is brought up: its event type's sound and
// its program.
#include <QApplication>
#include <QTimer>
#include <optional>

#include "controller/fInvisible.h"
#include "editors/EventTypeLookup.h"
#include "platform/Launcher.h"
#include "platform/SoundPlayer.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/StoredText.h"

void TController::PlayEventSound(const std::string& eventType) {
    // The lookup reads the event-type store; whatever the event editor shows stays as it is.
    if (!eventTypes_) return;
    const std::optional<TEventTypeTexts> type = eventTypes_->FindEventType(eventType);
    if (!type) return;
    platform::soundPlayer().PlayAsync(type->EventSound.toStdString());
    Timer1->start();
}

void TController::RunReminderProgram(const std::string& commandLine) {
    if (commandLine.empty()) return;
    if (platform::launcher().Start(commandLine)) return;
    platform::dialogs().Error(QApplication::applicationDisplayName(),
                              "ERROR!! Reminder was supposed to run " +
                                  platform::TextOfStored(commandLine) +
                                  ".  Ensure that the program exists in the specifed directory.");
}
