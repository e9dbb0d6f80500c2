#include "tests/calendar/CalendarFixture.h"

#include <QImage>
#include <QWidget>

#include "calendar/DrawCalendar.h"
#include "calendar/calendar.h"
#include "calendar/pikdate.h"
#include "controller/fInvisible.h"
#include "editors/DataInput.h"
#include "editors/Events.h"
#include "model/DateText.h"
#include "model/EventTypeBlock.h"
#include "store/QDB.h"

namespace calendar_tests {

CalendarTest::CalendarTest() {
    clock_.Set(2026, 12, 24, 10, 30);
    region_.DateSeparator = "/";
    region_.ShortDateFormat = "dd/MM/yyyy";
}

CalendarTest::~CalendarTest() {
    windows_.DestroyAll();
    model::SetReadingDateFormat("dd/mm/yyyy");
}

void CalendarTest::MakeController() {
    if (forms_.Controller) return;
    windows_.MakeThrough<TController>(TWindowBuilder::StartUp::Run);
    UseDateFormat();
}

void CalendarTest::UseDateFormat() {
    forms_.Controller->State.TheDateFormat = dateFormat_;
    model::SetReadingDateFormat(dateFormat_);
}

void CalendarTest::Start(int year, int month, int day) {
    MakeController();
    windows_.MakeThrough<TfrmListOfRems>(TWindowBuilder::StartUp::Run);
    calendar_ = &windows_.MakeThrough<TfrmCalendar>(TWindowBuilder::StartUp::Leave);
    UseDateFormat();  // over what the settings loaded
    calendar_->SetDisplaySettings(applied_.Values());
    calendar_->DrawCalendar1->setSelectedDate(model::EncodeDate(year, month, day));
    calendar_->show();
    calendar_->FormActivate();
}

std::string CalendarTest::DateText(int year, int month, int day) const {
    return model::FormatDateText(dateFormat_, model::EncodeDate(year, month, day));
}

model::TReminderFields CalendarTest::StoreReminder(int year, int month, int day,
                                                   const std::string& text,
                                                   const std::string& eventType, bool showPicture) {
    return StoreSeries(year, month, day, text, model::efAnnually, showPicture, eventType);
}

model::TReminderFields CalendarTest::StoreSeries(int year, int month, int day,
                                                 const std::string& text,
                                                 std::int32_t eventFrequency, bool showPicture,
                                                 const std::string& eventType) {
    MakeController();
    model::TReminderFields fields;
    fields.EventDate = DateText(year, month, day);
    fields.NextReminderDate = fields.EventDate;
    fields.DateText = text;
    fields.EventType = eventType;
    fields.Description = "about " + text;
    fields.EventFrequency = eventFrequency;
    fields.FirstReminder = 0;
    fields.ReminderFrequency = model::kNoChoice;
    fields.ShowText = true;
    fields.ShowBitmap = showPicture;
    const std::string block = model::BuildReminderBlock(fields);
    forms_.Controller->QDB1.AddItem(block.data(), static_cast<std::int32_t>(block.size()),
                                    model::ReminderKey(fields.EventDate, fields.DateText));
    return fields;
}

void CalendarTest::StoreEventType(const std::string& name, const std::string& pictureFile) {
    store::TQDB events;
    events.setFileName(dir_.File("Events.qdb"));
    const std::string block = model::BuildEventBlock({"", name, pictureFile});
    events.AddItem(block.data(), static_cast<std::int32_t>(block.size()),
                   model::EventTypeKey(name));
}

std::string CalendarTest::WritePicture(const std::string& name, Qt::GlobalColor colour, int size) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(colour);
    const std::string file = dir_.File(name);
    image.save(QString::fromStdString(file), "PNG");
    return file;
}

std::vector<std::string> CalendarTest::StoredKeys() {
    std::vector<std::string> keys;
    for (const auto& key : forms_.Controller->MonthKeyList) keys.emplace_back(key);
    return keys;
}

std::vector<std::string> CalendarTest::DrawnTexts() const {
    std::vector<std::string> texts;
    for (const TDayDecoration& item : calendar_->Decorations().Items())
        texts.push_back(item.Text.toStdString());
    return texts;
}

std::vector<int> CalendarTest::DrawnDays(const std::string& text) const {
    std::vector<int> days;
    for (const TDayDecoration& item : calendar_->Decorations().Items())
        if (item.Text.toStdString() == text) days.push_back(model::DecodeDate(item.Date).day);
    return days;
}

QPoint CalendarTest::DayPoint(int year, int month, int day) const {
    const TDrawCalendar& grid = *calendar_->DrawCalendar1;
    EXPECT_EQ(grid.Year() * 100 + grid.Month(), year * 100 + month) << "the month shown";
    const int n = day - grid.MonthOffset();
    return grid.contentsRect().topLeft() + grid.CellRect(n % 7, n / 7 + 1).center();
}

}  // namespace calendar_tests
