// Feeds arbitrary bytes to the calendar reader: it must refuse them as no calendar or map them,
// and every reminder it maps must build a stored block and be written out again as a calendar.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "exchange/ReminderCalendar.h"
#include "model/DateText.h"
#include "model/DateTime.h"
#include "model/ReminderBlock.h"
#include "model/TextBlock.h"
#include "platform/Exception.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool reading = (model::SetReadingDateFormat("dd/mm/yyyy"), true);
    (void)reading;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The text is handed to libical as a C string: a zero byte ends it.
    if (text.find('\0') != std::string_view::npos) return 0;
    exchange::TCalendarRead read;
    try {
        read = exchange::ReadReminderCalendar(text, "dd/mm/yyyy", model::EncodeDate(2026, 6, 10));
    } catch (const platform::EConvertError&) {
        return 0;
    }
    for (model::TReminderFields fields : read.Reminders) {
        if (fields.DateText.empty() || fields.EventDate.empty()) std::abort();
        fields.NextReminderDate = fields.EventDate;
        try {
            model::BuildReminderBlock(fields);
        } catch (const model::EBlockTooLong&) {
        }
    }
    exchange::WriteReminderCalendar(read.Reminders, model::EncodeDate(2026, 6, 10));
    return 0;
}
