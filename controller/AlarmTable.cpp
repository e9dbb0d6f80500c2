#include "controller/AlarmTable.h"

#include <algorithm>

void TAlarmTable::Put(std::size_t row, const TAlarmRow& values) {
    if (row >= rows_.size()) rows_.resize(row + 1);
    rows_[row] = values;
}

bool TAlarmTable::AlarmsPending() const {
    return std::any_of(rows_.begin(), rows_.end(),
                       [](const TAlarmRow& row) { return !row[acTime].empty(); });
}

std::vector<std::string> TAlarmTable::QueuedAlarmLines() const {
    std::vector<std::string> lines;
    for (const auto& row : rows_) {
        if (row[acTime].empty()) continue;
        lines.push_back(row[acTime] + "   " + row[acEventType] + "   " + row[acDescription]);
    }
    return lines;
}
