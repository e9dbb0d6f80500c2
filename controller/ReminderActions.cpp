// What the controller does when a reminder or an alarm is brought up: its event type's sound and
// its program.
#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include "controller/fInvisible.h"
#include "editors/Events.h"
#include "platform/Launcher.h"
#include "platform/SoundPlayer.h"
#include "platform/gui/Dialogs.h"

void TController::PlayEventSound(const std::string& eventType) {
    TfrmEventEditor& editor = *forms_.EventEditor;
    // The lookup goes through the editor's own selection, so the editor shows this type next.
    if (!editor.ShowEventType(eventType)) return;
    platform::soundPlayer().PlayAsync(editor.EventSound().toStdString());
    Timer1->start();
}

void TController::RunReminderProgram(const std::string& commandLine) {
    if (commandLine.empty()) return;
    if (platform::launcher().Start(commandLine)) return;
    platform::dialogs().Error(QApplication::applicationDisplayName(),
                              "ERROR!! Reminder was supposed to run " +
                                  QString::fromStdString(commandLine) +
                                  ".  Ensure that the program exists in the specifed directory.");
}
