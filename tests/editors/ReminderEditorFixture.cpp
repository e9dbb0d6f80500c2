#include "tests/editors/ReminderEditorFixture.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "calendar/DrawCalendar.h"
#include "calendar/calendar.h"
#include "calendar/pikdate.h"
#include "controller/fInvisible.h"
#include "editors/Events.h"
#include "model/EventTypeBlock.h"
#include "settings/ui/options.h"
#include "store/QDB.h"

namespace editors_tests {

ReminderEditorTest::ReminderEditorTest() {
    clock_.Set(2026, 12, 24, 10, 30);
    region_.DateSeparator = "/";
    region_.ShortDateFormat = "dd/MM/yyyy";
}

ReminderEditorTest::~ReminderEditorTest() = default;

void ReminderEditorTest::Start(const std::string& dateFormat) {
    windows_.MakeThrough<TController>(TWindowBuilder::StartUp::Run);
    forms_.Controller->State.TheDateFormat = dateFormat;
    editor_ = &windows_.MakeThrough<TfrmDatabase>(TWindowBuilder::StartUp::Run);
    windows_.MakeThrough<TfrmCalendar>(TWindowBuilder::StartUp::Leave);
    editor_->BuildWindow();
}

model::TReminderFields ReminderEditorTest::Weekly(const std::string& eventDate,
                                                  const std::string& text) {
    model::TReminderFields fields;
    fields.NextReminderDate = eventDate;
    fields.EventDate = eventDate;
    fields.DateText = text;
    fields.EventType = "Birthday";
    fields.Description = "about " + text;
    fields.EventFrequency = model::efWeekly;
    fields.FirstReminder = 0;
    fields.ReminderFrequency = model::kNoChoice;
    return fields;
}

void ReminderEditorTest::StoreReminder(const model::TReminderFields& fields) {
    windows_.MakeThrough<TController>(TWindowBuilder::StartUp::Run);
    const std::string block = model::BuildReminderBlock(fields);
    forms_.Controller->QDB1.AddItem(block.data(), static_cast<std::int32_t>(block.size()),
                                    model::ReminderKey(fields.EventDate, fields.DateText));
}

void ReminderEditorTest::StoreEventType(const std::string& name) {
    store::TQDB events;
    events.setFileName(dir_.File("Events.qdb"));
    const std::string block = model::BuildEventBlock({"", name, ""});
    events.AddItem(block.data(), static_cast<std::int32_t>(block.size()),
                   model::EventTypeKey(name));
}

std::vector<std::string> ReminderEditorTest::StoredKeys() {
    store::TQDB& store = forms_.Controller->QDB1;
    const std::string filter = store.Filter();
    store.setFilter({});
    std::vector<std::string> keys;
    store.ListKeys(keys);
    store.setFilter(filter);
    return keys;
}

std::optional<model::TReminderFields> ReminderEditorTest::Stored(const std::string& key) {
    store::TQDB& store = forms_.Controller->QDB1;
    if (!store.FindKey(key)) return std::nullopt;
    std::string block(static_cast<std::size_t>(store.ItemSize()), '\0');
    store.GetItem(block.data());
    return model::ParseReminderFields(block);
}

void ReminderEditorTest::Click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

void ReminderEditorTest::ClickEntry(int row) {
    QListWidget* list = editor_->KeyList;
    const QRect place = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
}

void ReminderEditorTest::ClickRadio(QButtonGroup* group, int index) {
    QAbstractButton* button = group->button(index);
    button->setFocus();
    QTest::mouseClick(button, Qt::LeftButton);
}

void ReminderEditorTest::Type(QWidget* control, const QString& text) {
    control->setFocus();
    QTest::keyClicks(control, text);
}

void ReminderEditorTest::PickDate(int year, int month, int day) {
    TfrmPickADate& picker = *forms_.PickADate;
    picker.DrawCalendar1->setSelectedDate(model::EncodeDate(year, month, day));
    Click(picker.BitBtn1);
}

void ReminderEditorTest::EnterNewReminder(int year, int month, int day, const QString& text,
                                          int frequency) {
    Click(editor_->btnAdd);
    PickDate(year, month, day);
    Type(editor_->eDateText, text);
    if (frequency != model::kNoChoice) ClickRadio(editor_->EventFrequencyItems, frequency);
}

}  // namespace editors_tests
