// pellmark-qdb-ics, the reminder store's calendar exchange: "export-ics" writes every reminder as
// an event of an iCalendar file, which calendar programs open or subscribe to; "import-ics" stores
// a calendar file's events as reminders by the reminder editor's accept, in one save, listing the
// events it cannot map. Dates are read and written as the program does (tools/DateReading.h).
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "exchange/CalendarImport.h"
#include "exchange/ReminderCalendar.h"
#include "exchange/StoredCalendar.h"
#include "model/DateTime.h"
#include "model/ReminderBlock.h"
#include "model/ReminderService.h"
#include "platform/Exception.h"
#include "store/QDB.h"
#include "store/StoreWalk.h"
#include "tools/CalendarCommands.h"
#include "tools/Commands.h"
#include "tools/DateReading.h"
#include "tools/StoreRun.h"

namespace tools {
namespace {

int ExportIcs(const store::StoreWalk& walk, const CommandContext& c) {
    ReadDatesAsTheProgram(walk);
    int status = kSuccess;
    // Written a part at a time as the walk reads the store: the export holds little of either.
    const auto write = [&](const exchange::TCalendarSink& sink) {
        exchange::WriteStoredCalendar(
            walk, model::Now(), sink, [&](std::string_view key, const std::string& message) {
                status = Fail(c, "cannot read the reminder " + std::string(key) + ": " + message +
                                     "; it is not in the calendar");
            });
    };
    const std::string& target = c.args[0];
    if (target == "-") {
        write([&c](std::string_view part) { c.out << part; });
        return status;
    }
    try {
        exchange::SaveCalendarText(target, write);
    } catch (const platform::FileError& e) {
        return Fail(c, std::string("the calendar was not written: ") + e.what());
    }
    return status;
}

int ImportIcs(store::TQDB& db, const CommandContext& c) {
    const std::string& source = c.args[0];
    const bool replace = c.args.size() == 2;
    if (replace && c.args[1] != "--replace") {
        c.err << "pellmark-qdb: import-ics takes FILE and, to replace, --replace\n";
        return kUsage;
    }
    std::ifstream file(source, std::ios::binary);
    if (!file) return Fail(c, "could not read the calendar " + source);
    const std::string text{std::istreambuf_iterator<char>(file), {}};

    const std::string theDateFormat = ReadDatesAsTheProgram(db);
    exchange::TCalendarRead read;
    try {
        read = exchange::ReadReminderCalendar(text, theDateFormat, model::Today());
    } catch (const platform::EConvertError& e) {
        return Fail(c, source + ": " + e.what());
    }
    TReminderService service(db, theDateFormat);
    const exchange::TCalendarImport import = exchange::ImportCalendar(service, read, replace);
    c.out << exchange::DescribeImport(import);
    return kSuccess;
}

}  // namespace

void RegisterCalendarCommands(std::vector<Command>& table) {
    for (Command command : CalendarCommandEntries()) {
        if (command.name == "export-ics") command.run = OnWalk(&ExportIcs);
        if (command.name == "import-ics") command.run = OnStore(&ImportIcs);
        table.push_back(std::move(command));
    }
}

}  // namespace tools
