// The monthly schedule's world for one test: every test seam installed
// (tests/support/QtTestSeams.h), the current directory holding reminder.qdb and Events.qdb, the
// clock at 24 December 2026, 10:30, English regional settings in day/month/year order with a
// separator of the test's choice, and the windows made as the program makes them, those before the
// calendar started. The calendar's start-up share (and with it the start-up scan) is left to the
// test.
#pragma once

#include <gtest/gtest.h>

#include <QPoint>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Forms.h"
#include "app/WindowBuilder.h"
#include "model/DateTime.h"
#include "model/ReminderBlock.h"
#include "settings/AppliedOptions.h"
#include "tests/support/QtTestSeams.h"

class QWidget;

namespace calendar_tests {

class CalendarTest : public testing_support::SeamsTest {
  protected:
    CalendarTest();
    ~CalendarTest() override;

    // Makes the windows with the reminders stored so far, applies the display settings to the
    // calendar and shows it on the given day.
    void Start(int year, int month, int day);

    // A reminder showing its text (and its type's picture when showPicture), stored under the
    // key its date makes in the program's date format.
    model::TReminderFields StoreReminder(int year, int month, int day, const std::string& text,
                                         const std::string& eventType = "Birthday",
                                         bool showPicture = false);
    // The same, stored once or recurring as eventFrequency says (model::TEventFrequency).
    model::TReminderFields StoreSeries(int year, int month, int day, const std::string& text,
                                       std::int32_t eventFrequency, bool showPicture = false,
                                       const std::string& eventType = "Birthday");
    void StoreEventType(const std::string& name, const std::string& pictureFile);
    // A picture file in the test's folder, filled with one colour.
    std::string WritePicture(const std::string& name, Qt::GlobalColor colour, int size = 10);
    std::string DateText(int year, int month, int day) const;
    std::vector<std::string> StoredKeys();
    // The day texts drawn, as UTF-8.
    std::vector<std::string> DrawnTexts() const;
    // The days of the shown month drawn with the given text, in drawing order.
    std::vector<int> DrawnDays(const std::string& text) const;
    // The centre of the day's cell in the grid widget's coordinates.
    QPoint DayPoint(int year, int month, int day) const;

    std::string dateFormat_ = "dd/mm/yyyy";
    settings::TAppliedOptions applied_;
    TForms forms_;
    TWindowBuilder windows_{forms_, applied_};
    TfrmCalendar* calendar_ = nullptr;

  private:
    void MakeController();
    void UseDateFormat();
};

}  // namespace calendar_tests
