// The reminder editor's exchange with calendar programs: its Export button writes every stored
// reminder to an iCalendar file, its Import button stores a calendar file's events as reminders
// through the reminder service's accept, in one save (exchange/CalendarImport.h). The calendar
// code is loaded on the first of either; when it cannot be, the user is told which file is
// missing and nothing else happens.
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#include "editors/DataInput.h"
#include "editors/ReplaceQuestion.h"
#include "exchange/CalendarImport.h"
#include "exchange/ReminderCalendar.h"
#include "model/DateTime.h"
#include "model/ReminderService.h"
#include "platform/Exception.h"
#include "platform/Files.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/ExchangeFiles.h"
#include "platform/gui/StoredText.h"
#include "store/QDB.h"

namespace {

// The calendar file the user picks, or nothing when the dialog was cancelled.
std::optional<QString> ChooseCalendarFile(const QString& title, bool mustExist) {
    return platform::ChooseExchangeFile(title, QStringLiteral("iCalendar Files (*.ics *.ICS)"),
                                        QStringLiteral("ics"), mustExist);
}

// Whether the calendar code could be loaded; when not, the user is told which file is missing
// before being asked anything.
bool CalendarCodeAtHand() {
    try {
        exchange::RequireCalendarCode();
        return true;
    } catch (const exchange::ECalendarUnavailable& error) {
        platform::dialogs().Message(QStringLiteral("Calendar files cannot be read or written: %1.")
                                        .arg(QString::fromStdString(error.what())));
        return false;
    }
}

}  // namespace

void TfrmDatabase::btnExportCalendarClick() {
    if (!CalendarCodeAtHand()) return;
    const std::optional<QString> chosen =
        ChooseCalendarFile(QStringLiteral("Export the reminders as a calendar"), false);
    if (!chosen) return;
    if (!platform::MayReplace(*chosen)) return;
    std::vector<model::TReminderFields> reminders;
    QStringList unreadable;
    store::TQDB& store = Store();
    for (std::int32_t i = 0; i < store.Count(); ++i) {
        const std::string key(store.KeyAt(i));
        try {
            if (std::optional<model::TReminderFields> fields = Service().Load(key)) {
                model::ParseDateText(fields->EventDate);
                reminders.push_back(std::move(*fields));
            }
        } catch (const platform::EConvertError& error) {
            unreadable << platform::TextOfStored(key) + QStringLiteral(": ") +
                              QString::fromStdString(error.what());
        }
    }
    try {
        exchange::SaveReminderCalendar(chosen->toStdString(), reminders, model::Now());
    } catch (const platform::FileError& error) {
        platform::dialogs().Message(QStringLiteral("The calendar was not written: %1.")
                                        .arg(QString::fromStdString(error.what())));
        return;
    }
    QString report =
        QStringLiteral("%1 reminders written to %2.").arg(reminders.size()).arg(*chosen);
    if (!unreadable.empty())
        report += QStringLiteral("\n\nLeft out, as their dates cannot be read:\n") +
                  unreadable.join(QLatin1Char('\n'));
    platform::dialogs().Message(report);
}

void TfrmDatabase::btnImportCalendarClick() {
    if (!CalendarCodeAtHand()) return;
    const std::optional<QString> chosen =
        ChooseCalendarFile(QStringLiteral("Import a calendar's events as reminders"), true);
    if (!chosen) return;
    const std::optional<std::string> text = platform::ReadExchangeFile(*chosen);
    if (!text) return;
    exchange::TCalendarRead read;
    try {
        read = exchange::ReadReminderCalendar(*text, DateFormat(), model::Today());
    } catch (const platform::EConvertError& error) {
        platform::dialogs().Message(QStringLiteral("%1 is not a calendar file: %2.")
                                        .arg(*chosen, QString::fromStdString(error.what())));
        return;
    }
    std::vector<std::string> held;
    for (const model::TReminderFields& fields : read.Reminders)
        if (std::optional<std::string> key = Service().KeyOfDateText(fields.DateText))
            held.push_back(*key);
    const std::optional<bool> replace = editors::AskToReplace(
        {QStringLiteral("Reminders with these date texts are stored already:\n%1"),
         QStringLiteral("\n"), QStringLiteral("the file's events")},
        held);
    if (!replace) return;
    const exchange::TCalendarImport import = exchange::ImportCalendar(Service(), read, *replace);
    platform::dialogs().Message(QString::fromStdString(exchange::DescribeImport(import)).trimmed());
}
