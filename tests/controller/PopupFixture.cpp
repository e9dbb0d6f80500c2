#include "tests/controller/PopupFixture.h"

#include "controller/RemList.h"
#include "controller/fInvisible.h"
#include "editors/DataInput.h"
#include "editors/Details.h"
#include "model/DateText.h"
#include "model/ReminderService.h"
#include "store/QDB.h"

namespace controller_tests {

void PopupTest::StartWindows() {
    StartController();
    forms_.Database->FormCreate();
    forms_.Details->FormCreate();
    forms_.ListOfRems->FormCreate();
}

std::string PopupTest::DateText(model::TDateTime day) const {
    return model::FormatDateText(controller_->State.TheDateFormat, day);
}

model::TReminderFields PopupTest::Reminder(const std::string& dateText, int eventInDays,
                                           int nextInDays) const {
    model::TReminderFields fields;
    fields.DateText = dateText;
    fields.EventDate = DateText(Today() + eventInDays);
    fields.NextReminderDate = DateText(Today() + nextInDays);
    fields.EventType = "Birthday";
    fields.Description = dateText + " description";
    fields.EventFrequency = model::efAnnually;
    fields.FirstReminder = 0;
    fields.ReminderFrequency = 0;
    return fields;
}

std::string PopupTest::Put(const model::TReminderFields& fields) {
    const std::string key = model::ReminderKey(fields.EventDate, fields.DateText);
    const std::string block = model::BuildReminderBlock(fields);
    store::TQDB& store = controller_->QDB1;
    if (store.FindKey(key))
        store.ChangeItem(block.data(), static_cast<std::int32_t>(block.size()));
    else
        store.AddItem(block.data(), static_cast<std::int32_t>(block.size()), key);
    forms_.Database->Service().FileSave();
    return key;
}

bool PopupTest::Holds(const std::string& key) {
    return controller_->QDB1.FindKey(key);
}

model::TReminderFields PopupTest::Stored(const std::string& key) {
    return forms_.Database->Service().Load(key).value();
}

}  // namespace controller_tests
