#include "controller/DateFormatChange.h"

#include <QStringList>

#include "controller/fInvisible.h"
#include "model/DateFormatRewrite.h"
#include "model/DateText.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/StoredText.h"

namespace {

// A message box shows this many of the reminders left as they were, and counts the rest.
constexpr int kListedProblems = 15;

}  // namespace

void ChangeDateFormat(TController& controller, const std::string& format) {
    controller.ChangeDateFormat(format);
}

void TController::ChangeDateFormat(const std::string& format) {
    TController& controller = *this;
    const char* offered = model::OfferedDateFormat(format);
    if (!offered || controller.State.TheDateFormat == offered) return;

    QStringList problems;
    int unlisted = 0;
    model::RewriteDateFormat(controller.QDB1, controller.State.TheDateFormat, offered,
                             [&](const std::string& key, const std::string& message) {
                                 if (problems.size() < kListedProblems) {
                                     // The message quotes stored texts in words of
                                     // plain ASCII: it is read as a stored text too.
                                     problems << platform::TextOfStored(key) + ": " +
                                                     platform::TextOfStored(message);
                                 } else {
                                     ++unlisted;
                                 }
                             });
    controller.State.TheDateFormat = offered;
    model::SetReadingDateFormat(offered);

    emit controller.StoreChanged();

    if (problems.isEmpty()) return;
    QString text = QString(
                       "These reminders keep the date format they were written in, because "
                       "their dates could not be rewritten into %1:\n\n%2")
                       .arg(QString::fromLatin1(offered), problems.join('\n'));
    if (unlisted > 0) text += QString("\n... and %1 more.").arg(unlisted);
    platform::dialogs().Message(text);
}
