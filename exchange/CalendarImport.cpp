#include "exchange/CalendarImport.h"

#include <map>
#include <optional>
#include <string_view>

#include "model/ReminderAccept.h"
#include "model/ReminderBlock.h"
#include "model/ReminderService.h"
#include "model/TextBlock.h"
#include "platform/Collation.h"
#include "platform/TextEncoding.h"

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

// Date texts in the keys' order, letter case aside.
struct CollatedLess {
    bool operator()(const std::string& a, const std::string& b) const {
        return platform::collation().Compare(a, b) < 0;
    }
};

}  // namespace

TCalendarImport ImportCalendar(TReminderService& service, const TCalendarRead& read, bool replace) {
    TCalendarImport import;
    import.Skipped = read.Skipped;
    import.Dropped = read.Dropped;
    // The stored date texts, read once and compared as the service compares them (the keys'
    // order, letter case aside): an import of many events looks each up here instead of walking
    // the store for it. Kept up to date as the import stores and deletes.
    struct Held {
        std::vector<std::string> keys;
        bool imported = false;  // stored by this import
    };
    std::map<std::string, Held, CollatedLess> held;
    service.ForEachDateText([&held](std::string_view key, std::string_view dateText) {
        held[std::string(dateText)].keys.emplace_back(key);
        return true;
    });
    service.InOneSave([&] {
        for (const model::TReminderFields& fields : read.Reminders) {
            const auto found = held.find(fields.DateText);
            const bool isHeld = found != held.end() && !found->second.keys.empty();
            if (isHeld && found->second.imported) {
                import.Skipped.push_back(
                    {fields.DateText, "another event of the file has the same summary"});
                continue;
            }
            if (isHeld && !replace) {
                import.Skipped.push_back({fields.DateText,
                                          "a reminder with this date text is "
                                          "stored already (" +
                                              platform::Utf8OfStored(found->second.keys.front()) +
                                              ")"});
                continue;
            }
            if (const std::optional<std::string> tooLong = TooLong(fields)) {
                import.Skipped.push_back({fields.DateText, *tooLong});
                continue;
            }
            // A store from elsewhere may hold the date text more than once: all give way.
            if (isHeld) {
                for (const std::string& key : found->second.keys) {
                    service.Delete(key);
                    import.Replaced.push_back(key);
                }
                found->second.keys.clear();
            }
            // Not adding: the date text was found unique above, and asking the service would
            // walk the store again.
            const model::TAcceptDecision decision = service.Accept(fields, "", false);
            if (decision.What != model::TAcceptDecision::Store) {
                import.Skipped.push_back({fields.DateText, decision.Message});
                continue;
            }
            import.Stored.push_back(decision.Key);
            held[fields.DateText] = {{decision.Key}, true};
            if (!decision.FirstReminderGoneBy.empty())
                import.Moved.push_back({fields.DateText, decision.FirstReminderGoneBy});
        }
    });
    return import;
}

std::string DescribeImport(const TCalendarImport& import) {
    std::string out;
    // Keys come from the store, where an old program's keys are Windows-1252; the report is UTF-8
    // throughout, as the file's texts around them are.
    for (const std::string& key : import.Replaced)
        out += "replaced: " + platform::Utf8OfStored(key) + "\n";
    for (const std::string& key : import.Stored)
        out += "stored: " + platform::Utf8OfStored(key) + "\n";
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
