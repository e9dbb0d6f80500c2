// The reminder store's reading commands: "reminders" lists every stored reminder as the program
// reads it, "due" shows what a start-up scan at a given moment would bring up. Both read dates
// as the program does (the chosen date format, the user's regional settings) and change nothing.
#include <optional>
#include <string>
#include <string_view>

#include "model/DateTime.h"
#include "model/StoredReminders.h"
#include "platform/Exception.h"
#include "tools/Commands.h"
#include "tools/DateReading.h"
#include "tools/reports/ReminderReports.h"

namespace tools {
namespace {

// "YYYY-MM-DD HH:MM", nothing else.
std::optional<model::TDateTime> ParseMoment(const std::string& text) {
    static constexpr std::string_view kShape = "dddd-dd-dd dd:dd";
    if (text.size() != kShape.size()) return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return std::nullopt;
    }
    const auto number = [&text](std::size_t at, std::size_t length) {
        return std::stoi(text.substr(at, length));
    };
    try {
        return model::EncodeDate(number(0, 4), number(5, 2), number(8, 2)) +
               model::EncodeTime(number(11, 2), number(14, 2), 0);
    } catch (const platform::EConvertError&) {
        return std::nullopt;
    }
}

model::TUnreadableVisitor ReportUnreadable(const CommandContext& c) {
    return [&c](const std::string& key, const std::string& message) {
        Fail(c, "cannot read the reminder " + key + ": " + message);
    };
}

int Reminders(const store::StoreWalk& walk, const CommandContext& c) {
    ReadDatesAsTheProgram(walk);
    return WriteReminderList(walk, c.out, ReportUnreadable(c)) == 0 ? kSuccess : kFailure;
}

int Due(const store::StoreWalk& walk, const CommandContext& c) {
    model::TDateTime now = 0;
    if (c.args.empty()) {
        now = model::Now();
    } else {
        const std::optional<model::TDateTime> at =
            c.args.size() == 2 && c.args[0] == "--at" ? ParseMoment(c.args[1]) : std::nullopt;
        if (!at) {
            c.err << "pellmark-qdb: due takes --at \"YYYY-MM-DD HH:MM\"\n";
            return kUsage;
        }
        now = *at;
    }
    ReadDatesAsTheProgram(walk);
    return WriteDueReport(walk, now, c.out, ReportUnreadable(c)) == 0 ? kSuccess : kFailure;
}

}  // namespace

void RegisterReminderCommands(std::vector<Command>& table) {
    table.push_back({"reminders", "",
                     "every reminder: key, event and next reminder date, frequency, days, alarm, "
                     "flags",
                     0, 0, OnWalk(&Reminders)});
    table.push_back({"due", "[--at \"YYYY-MM-DD HH:MM\"]",
                     "what a start-up scan then (default: now) brings up: missed, due, alarm", 0, 2,
                     OnWalk(&Due)});
}

}  // namespace tools
