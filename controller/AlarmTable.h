// The controller's table of queued alarms (StringGrid1): six text columns per row, rows numbered
// by the controller's DueCount when they are queued, so rows in between may stay empty. Owned by
// TController; the set-an-alarm window, the scan and the queued-alarms question work on it.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

enum TAlarmColumn : std::size_t {
    acTime = 0,       // "hh:nn"; empty marks a free or finished row
    acEventType = 1,  // empty for a hand-set alarm
    acDescription = 2,
    acRunProgram = 3,
    acDateText = 4,  // empty for a hand-set alarm
    acFrequencyDays = 5,
};

using TAlarmRow = std::array<std::string, 6>;

class TAlarmTable {
  public:
    TAlarmTable() : rows_(1) {}

    std::size_t RowCount() const { return rows_.size(); }
    // Never shrinks below one row; rows beyond the old count start empty.
    void SetRowCount(std::size_t count) { rows_.resize(count == 0 ? 1 : count); }

    // Precondition: row < RowCount().
    const TAlarmRow& Row(std::size_t row) const { return rows_.at(row); }
    std::string& Cell(std::size_t row, TAlarmColumn column) { return rows_.at(row)[column]; }
    const std::string& Cell(std::size_t row, TAlarmColumn column) const {
        return rows_.at(row)[column];
    }

    // Writes the row, growing the table when the row lies beyond it.
    void Put(std::size_t row, const TAlarmRow& values);

    // True when some row still holds an alarm time.
    bool AlarmsPending() const;

    // "time   event type   description" for every row that holds an alarm time, in row order.
    std::vector<std::string> QueuedAlarmLines() const;

  private:
    std::vector<TAlarmRow> rows_;
};
