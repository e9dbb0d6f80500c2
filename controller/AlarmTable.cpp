#include "controller/AlarmTable.h"

#include <algorithm>
#include <string_view>

#include "model/ClockText.h"
#include "model/DecimalText.h"

void TAlarmTable::Put(std::size_t row, const TAlarmRow& values, const TAlarmState& state) {
    if (row >= rows_.size()) rows_.resize(row + 1);
    rows_[row] = {values, state};
}

void TAlarmTable::Finish(std::size_t row) {
    rows_.at(row).Cells[acTime].clear();
}

void TAlarmTable::Retime(std::size_t row, model::TDateTime due) {
    Entry& entry = rows_.at(row);
    entry.Cells[acTime] = model::ClockTextAt(due);
    entry.State.Due = due;
}

bool TAlarmTable::AlarmsPending() const {
    return std::any_of(rows_.begin(), rows_.end(),
                       [](const Entry& row) { return !row.Cells[acTime].empty(); });
}

std::size_t TAlarmTable::PendingCount() const {
    return static_cast<std::size_t>(std::count_if(
        rows_.begin(), rows_.end(), [](const Entry& row) { return !row.Cells[acTime].empty(); }));
}

std::vector<std::size_t> TAlarmTable::DueRows(model::TDateTime now) const {
    std::vector<std::size_t> due;
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (!rows_[i].Cells[acTime].empty() && rows_[i].State.Due <= now) due.push_back(i);
    return due;
}

model::TDateTime TAlarmTable::NextDue() const {
    model::TDateTime next = 0;
    for (const Entry& row : rows_)
        if (!row.Cells[acTime].empty() && (next == 0 || row.State.Due < next)) next = row.State.Due;
    return next;
}

std::vector<std::size_t> TAlarmTable::RowsOfKey(const std::string& key) const {
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (!rows_[i].Cells[acTime].empty() && !key.empty() && rows_[i].State.Key == key)
            found.push_back(i);
    return found;
}

std::vector<std::string> TAlarmTable::QueuedAlarmLines() const {
    std::vector<std::string> lines;
    for (const auto& row : rows_) {
        if (row.Cells[acTime].empty()) continue;
        lines.push_back(row.Cells[acTime] + "   " + row.Cells[acEventType] + "   " +
                        row.Cells[acDescription]);
    }
    return lines;
}

namespace {

// Minutes since midnight of "hh:nn".
int MinuteOfDay(const std::string& alarmTime) {
    const std::string_view text = alarmTime;
    const int hour = model::DecimalToInt(text.substr(0, 2));
    const int minute = model::DecimalToInt(text.size() > 3 ? text.substr(3, 2) : "");
    return hour * 60 + minute;
}

}  // namespace

model::TDateTime AlarmDueToday(const std::string& alarmTime, model::TDateTime today) {
    const int minute = MinuteOfDay(alarmTime);
    return model::DateOf(today) + model::EncodeTime(minute / 60 % 24, minute % 60, 0);
}

model::TDateTime HandSetAlarmDue(const std::string& alarmTime, model::TDateTime now) {
    const model::TDateTime due = AlarmDueToday(alarmTime, now);
    const model::TimeParts clock = model::DecodeTime(now);
    const int current = clock.hour * 60 + clock.minute;
    return MinuteOfDay(alarmTime) % (24 * 60) < current ? due + 1 : due;
}
