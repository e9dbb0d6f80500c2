// A reminder store of its own for one test, with the clock and the regional settings pinned
// (day first, "." between the fields), and the helpers that fill it. Shared by the model's walk
// tests and the tool's report tests.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "model/ReminderBlock.h"
#include "model/StoredReminders.h"
#include "store/QDB.h"
#include "tests/model/PinnedRegion.h"
#include "tests/support/FixedClock.h"
#include "tests/support/TempDir.h"

namespace model_tests {

// Collects unreadable records as "<key>: <message>" lines.
inline model::TUnreadableVisitor ReportTo(std::ostringstream& err) {
    return [&err](const std::string& key, const std::string& message) {
        err << key << ": " << message << '\n';
    };
}

class WalkingTheStore : public ::testing::Test {
  protected:
    WalkingTheStore() : region_(".", "dd/mm/yy") {
        clock_.Set(2026, 6, 15);
        store_.setFileName(dir_.File("reminder.qdb"));
    }

    void Store(const std::string& key, const model::TReminderFields& f) {
        const std::string block = model::BuildReminderBlock(f);
        store_.AddItem(block.data(), std::int32_t(block.size()), key);
    }

    testing_support::TempDir dir_;
    testing_support::FixedClock clock_;
    model_tests::PinnedRegion region_;
    store::TQDB store_;
};

inline model::TReminderFields Fields(const char* next, const char* event) {
    model::TReminderFields f;
    f.NextReminderDate = next;
    f.EventDate = event;
    f.DateText = "x";
    f.EventFrequency = model::efMonthly;
    f.FirstReminder = 4;
    f.ReminderFrequency = 2;
    f.ShowBitmap = true;
    f.AlarmTime = "07:45";
    return f;
}

}  // namespace model_tests
