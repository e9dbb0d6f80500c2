#include "model/PopupContent.h"

#include "model/ClockText.h"
#include "model/DateText.h"

namespace model {
namespace {

TTextPiece Own(std::string text) {
    return {std::move(text), false};
}
TTextPiece Stored(const std::string& bytes) {
    return {bytes, true};
}

std::string StatusOf(const TDatabaseData& record, const TPopupOccasion& occasion) {
    switch (occasion.What) {
        case TPopupOccasion::Missed:
            return "PLEASE NOTE : You have missed this reminder!";
        case TPopupOccasion::Alarm: {
            std::string status = "ALARM";
            if (occasion.Now - occasion.AlarmDue > kLateAfterDays)
                status += " - late, due at " + ClockTextAt(occasion.AlarmDue);
            return status;
        }
        case TPopupOccasion::Due:
            break;
    }
    if (record.ReminderFrequencyDays < 1 || record.EventDate == DateOf(occasion.Now)) return {};
    const std::int32_t days = record.ReminderFrequencyDays;
    return "Next Reminder in " + std::to_string(days) + (days > 1 ? " days" : " day");
}

}  // namespace

TPopupContent PopupContent(const TDatabaseData& record, const std::string& key,
                           const std::string& dateFormat, const TPopupOccasion& occasion) {
    const bool alarm = occasion.What == TPopupOccasion::Alarm;
    const TDateTime today = DateOf(occasion.Now);
    TPopupContent content;
    content.What = occasion.What;
    content.Today.Head = {Own(kTodaysDateCaption + FormatDateText(dateFormat, today))};
    content.Named.Head = {Stored(record.EventType), Own(" Reminder for: ")};
    // An alarm's line is not cut: a hand-set alarm names no event type.
    content.Named.HeadWidth = alarm ? 0 : kPopupTypeWidth;
    content.Named.Tail = {Own(FormatDateText(dateFormat, alarm ? today : record.EventDate))};
    if (!record.DateText.empty()) {
        content.Named.Tail.push_back(Own(" "));
        content.Named.Tail.push_back(Stored(record.DateText));
    }
    content.Description.Head = {Stored(record.Description)};
    content.Status = StatusOf(record, occasion);
    content.Alert = occasion.What != TPopupOccasion::Due;
    content.OfferDisable = occasion.What == TPopupOccasion::Due && !content.Status.empty();
    content.Subject = {key, record, alarm ? occasion.AlarmRow : -1};
    return content;
}

}  // namespace model
