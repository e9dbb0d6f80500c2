#include "exchange/CalendarImport.h"

#include <algorithm>
#include <optional>

#include "model/ReminderAccept.h"
#include "model/ReminderBlock.h"
#include "model/ReminderService.h"
#include "model/TextBlock.h"

namespace exchange {
namespace {

// Whether accept would refuse the event as too long, told before anything stored gives way to
// it: the block as accept builds it, with a next reminder date as long as the event date.
std::optional<std::string> TooLong(const model::TReminderFields& fields) {
    model::TReminderFields probe = fields;
    probe.NextReminderDate = probe.EventDate;
    try {
        model::BuildReminderBlock(probe);
    } catch (const model::EBlockTooLong& tooLong) {
        return tooLong.what();
    }
    return std::nullopt;
}

}  // namespace

TCalendarImport ImportCalendar(TReminderService& service, const TCalendarRead& read, bool replace) {
    TCalendarImport import;
    import.Skipped = read.Skipped;
    import.Dropped = read.Dropped;
    const auto storedNow = [&import](const std::string& key) {
        return std::find(import.Stored.begin(), import.Stored.end(), key) != import.Stored.end();
    };
    service.InOneSave([&] {
        for (const model::TReminderFields& fields : read.Reminders) {
            std::optional<std::string> held = service.KeyOfDateText(fields.DateText);
            if (held && storedNow(*held)) {
                import.Skipped.push_back(
                    {fields.DateText, "another event of the file has the same summary"});
                continue;
            }
            if (held && !replace) {
                import.Skipped.push_back({fields.DateText,
                                          "a reminder with this date text is "
                                          "stored already (" +
                                              *held + ")"});
                continue;
            }
            if (const std::optional<std::string> tooLong = TooLong(fields)) {
                import.Skipped.push_back({fields.DateText, *tooLong});
                continue;
            }
            // A store from elsewhere may hold the date text more than once: all give way.
            for (; held; held = service.KeyOfDateText(fields.DateText)) {
                service.Delete(*held);
                import.Replaced.push_back(*held);
            }
            const model::TAcceptDecision decision = service.Accept(fields, "", true);
            if (decision.What != model::TAcceptDecision::Store) {
                import.Skipped.push_back({fields.DateText, decision.Message});
                continue;
            }
            import.Stored.push_back(decision.Key);
            if (!decision.FirstReminderGoneBy.empty())
                import.Moved.push_back({fields.DateText, decision.FirstReminderGoneBy});
        }
    });
    return import;
}

std::string DescribeImport(const TCalendarImport& import) {
    std::string out;
    for (const std::string& key : import.Replaced) out += "replaced: " + key + "\n";
    for (const std::string& key : import.Stored) out += "stored: " + key + "\n";
    for (const TCalendarNote& note : import.Dropped)
        out += "left out of " + note.Event + ": " + note.Reason + "\n";
    for (const TCalendarNote& note : import.Moved) out += note.Event + ": " + note.Reason + "\n";
    for (const TCalendarNote& note : import.Skipped)
        out += "skipped: " + note.Event + ": " + note.Reason + "\n";
    out += std::to_string(import.Stored.size()) + " stored, " +
           std::to_string(import.Skipped.size()) + " skipped\n";
    return out;
}

}  // namespace exchange
