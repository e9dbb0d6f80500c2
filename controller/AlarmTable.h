// The controller's table of queued alarms (StringGrid1): six text columns per row, rows numbered
// by the controller's DueCount when they are queued, so rows in between may stay empty. Beside its
// texts each row keeps the moment it is due (date and time, so an alarm whose minute went by while
// a pop-up was up or the machine slept still fires, late), the stored key of its reminder and
// whether that reminder was moved on already. Owned by TController; the set-an-alarm window, the
// scan, the pop-up's snooze and the queued-alarms question work on it.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "model/DateTime.h"

enum TAlarmColumn : std::size_t {
    acTime = 0,       // "hh:nn"; empty marks a free or finished row
    acEventType = 1,  // empty for a hand-set alarm
    acDescription = 2,
    acRunProgram = 3,
    acDateText = 4,  // empty for a hand-set alarm
    acFrequencyDays = 5,
};

using TAlarmRow = std::array<std::string, 6>;

// What a row holds beside its texts.
struct TAlarmState {
    model::TDateTime Due = 0;  // fires once now has reached it
    std::string Key;           // the stored key of its reminder; empty for a hand-set alarm
    bool Moved = false;        // its reminder was moved on: firing again moves nothing
    bool Kept = false;         // hand-set or snoozed: outlives the program in the alarms file
    bool AskProgram = false;   // its program came with a file changed elsewhere: asked first

    bool operator==(const TAlarmState&) const = default;
};

class TAlarmTable {
  public:
    TAlarmTable() : rows_(1) {}

    std::size_t RowCount() const { return rows_.size(); }
    // Never shrinks below one row; rows beyond the old count start empty.
    void SetRowCount(std::size_t count) { rows_.resize(count == 0 ? 1 : count); }

    // Precondition: row < RowCount().
    const TAlarmRow& Row(std::size_t row) const { return rows_.at(row).Cells; }
    std::string& Cell(std::size_t row, TAlarmColumn column) { return rows_.at(row).Cells[column]; }
    const std::string& Cell(std::size_t row, TAlarmColumn column) const {
        return rows_.at(row).Cells[column];
    }
    TAlarmState& State(std::size_t row) { return rows_.at(row).State; }
    const TAlarmState& State(std::size_t row) const { return rows_.at(row).State; }

    // Writes the row, growing the table when the row lies beyond it.
    void Put(std::size_t row, const TAlarmRow& values, const TAlarmState& state = {});
    // The alarm of the row is done: its time is emptied.
    void Finish(std::size_t row);
    // Gives the row a new time: "hh:nn" of `due`, due then.
    void Retime(std::size_t row, model::TDateTime due);

    // True when some row still holds an alarm time.
    bool AlarmsPending() const;
    // How many rows hold an alarm time.
    std::size_t PendingCount() const;
    // The rows holding a time whose due moment `now` has reached, in row order.
    std::vector<std::size_t> DueRows(model::TDateTime now) const;
    // The earliest due moment of the rows holding a time, or 0 when none does.
    model::TDateTime NextDue() const;
    // Rows holding a time whose reminder's key is `key`.
    std::vector<std::size_t> RowsOfKey(const std::string& key) const;

    // "time   event type   description" for every row that holds an alarm time, in row order.
    std::vector<std::string> QueuedAlarmLines() const;

  private:
    struct Entry {
        TAlarmRow Cells;
        TAlarmState State;
    };
    std::vector<Entry> rows_;
};

// The moment at which an alarm set at `now` for "hh:nn" fires: today at that minute when it is
// the current minute or later, else tomorrow. Raises platform::EConvertError for a text without
// an hour and a minute.
model::TDateTime HandSetAlarmDue(const std::string& alarmTime, model::TDateTime now);
// Today at "hh:nn" (a reminder's alarm on its event day). Raises platform::EConvertError.
model::TDateTime AlarmDueToday(const std::string& alarmTime, model::TDateTime today);
