#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/DateText.h"
#include "model/ReminderService.h"
#include "platform/Collation.h"
#include "store/QDB.h"
#include "store/StoreSnapshot.h"
#include "tests/model/PinnedRegion.h"
#include "tests/support/FixedClock.h"
#include "tests/support/TempDir.h"

namespace {

using model::TAcceptDecision;
using model::TReminderFields;

constexpr int kOneDay = 1, kDaily = 0;

TReminderFields Weekly(const std::string& event, const std::string& text) {
    TReminderFields f;
    f.EventDate = event;
    f.DateText = text;
    f.EventFrequency = model::efWeekly;
    f.FirstReminder = kOneDay;
    f.ReminderFrequency = kDaily;
    f.Description = "Put the bins out";
    return f;
}

std::string KeyOf(const TReminderFields& f) {
    return model::ReminderKey(f.EventDate, f.DateText);
}

// A reminder store in a fresh directory on Wednesday 10 June 2026, 09:00, dates written
// dd/mm/yyyy with "/".
class ReminderServiceTest : public ::testing::Test {
  protected:
    ReminderServiceTest() {
        platform::setCollationLocaleForTesting("en_US");
        clock_.Set(2026, 6, 10, 9);
        store_.OpenFile(dir_.File("reminder.qdb"));
        service_.OnChange = [this](const TReminderChange& change) { changes_.push_back(change); };
    }
    ~ReminderServiceTest() override {
        store_.Discard();
        platform::setCollationLocaleForTesting("");
    }

    // Stores fields as they would have been accepted earlier, next reminder date included.
    void Put(TReminderFields f, const std::string& next = "09/06/2026") {
        f.NextReminderDate = next;
        const std::string block = model::BuildReminderBlock(f);
        store_.AddItem(block.data(), std::int32_t(block.size()), KeyOf(f));
    }
    TReminderFields Stored(const std::string& key) {
        const auto fields = service_.Load(key);
        EXPECT_TRUE(fields.has_value()) << key;
        return fields.value_or(TReminderFields{});
    }
    // The keys the store file on disk holds.
    std::vector<std::string> OnDisk() const {
        const store::StoreSnapshot file(dir_.File("reminder.qdb"));
        std::vector<std::string> keys;
        for (std::int32_t i = 0; i < file.Count(); ++i) keys.emplace_back(file.Key(i));
        return keys;
    }
    std::string TodayFile() const { return dir_.File("today.txt"); }

    testing_support::TempDir dir_;
    testing_support::FixedClock clock_;
    model_tests::PinnedRegion region_{"/", "dd/mm/yy"};
    std::string dateFormat_ = "dd/mm/yyyy";
    store::TQDB store_;
    TReminderService service_{store_, dateFormat_};
    std::vector<TReminderChange> changes_;
};

using Keys = std::vector<std::string>;

TEST_F(ReminderServiceTest, AddThenEditReplacesTheSameItemAndSavesEachTime) {
    const TAcceptDecision added = service_.Accept(Weekly("17/06/2026", "Bins"), "", true);
    ASSERT_EQ(added.What, TAcceptDecision::Store);
    EXPECT_EQ(OnDisk(), Keys{"17/06/2026 Bins"});
    EXPECT_EQ(Stored("17/06/2026 Bins").NextReminderDate, "16/06/2026");
    ASSERT_EQ(changes_.size(), 1u);
    EXPECT_TRUE(changes_[0].KeysChanged);

    TReminderFields edited = added.Fields;
    edited.Description = "Green bin this week";
    EXPECT_TRUE(service_.Accept(edited, "17/06/2026 Bins", false).Replace);
    EXPECT_EQ(store_.Count(), 1);
    EXPECT_EQ(Stored("17/06/2026 Bins").Description, "Green bin this week");
    ASSERT_EQ(changes_.size(), 2u);
    EXPECT_FALSE(changes_[1].KeysChanged);
    const store::StoreSnapshot file(dir_.File("reminder.qdb"));
    EXPECT_EQ(model::ParseReminderFields(file.Item(0)).Description, "Green bin this week");
}

TEST_F(ReminderServiceTest, ChangesInOneSaveAreWrittenOnceAndAnErrorMidwayLosesNone) {
    service_.InOneSave([&] {
        service_.Accept(Weekly("17/06/2026", "Bins"), "", true);
        service_.Accept(Weekly("18/06/2026", "Glass"), "", true);
        EXPECT_TRUE(OnDisk().empty()) << "saved before the end";
    });
    EXPECT_EQ(OnDisk(), (Keys{"17/06/2026 Bins", "18/06/2026 Glass"}));
    ASSERT_EQ(changes_.size(), 1u);

    // An import whose third event fails: the two before it are on disk and the lists hear of
    // them; the error still reaches the caller.
    EXPECT_THROW(service_.InOneSave([&] {
        service_.Accept(Weekly("19/06/2026", "Paper"), "", true);
        service_.Accept(Weekly("20/06/2026", "Garden"), "", true);
        throw std::runtime_error("the third event cannot be read");
    }),
                 std::runtime_error);
    EXPECT_EQ(OnDisk(), (Keys{"17/06/2026 Bins", "18/06/2026 Glass", "19/06/2026 Paper",
                              "20/06/2026 Garden"}));
    ASSERT_EQ(changes_.size(), 2u);
    EXPECT_TRUE(changes_[1].KeysChanged);
    EXPECT_EQ(changes_[1].Keys.size(), 2u);

    // An error before anything was stored writes nothing and tells nothing.
    EXPECT_THROW(service_.InOneSave([] { throw std::runtime_error("no events"); }),
                 std::runtime_error);
    EXPECT_EQ(changes_.size(), 2u);
}

TEST_F(ReminderServiceTest, EditedReminderWhoseDateRollsLeavesExactlyOneItem) {
    Put(Weekly("27/05/2026", "Bins"), "26/05/2026");
    Put(Weekly("20/06/2026", "Rent"));
    const TAcceptDecision d = service_.Accept(Stored("27/05/2026 Bins"), "27/05/2026 Bins", false);
    EXPECT_TRUE(d.Rolled);
    EXPECT_EQ(d.Key, "17/06/2026 Bins");
    EXPECT_EQ(OnDisk(), (Keys{"17/06/2026 Bins", "20/06/2026 Rent"}));
    ASSERT_EQ(changes_.size(), 1u);
    EXPECT_EQ(changes_[0].Keys, (Keys{"17/06/2026 Bins", "27/05/2026 Bins"}));
}

TEST_F(ReminderServiceTest, RollOntoAStoredKeyDeletesNothing) {
    Put(Weekly("27/05/2026", "Bins"));
    Put(Weekly("17/06/2026", "Bins"));
    EXPECT_THROW(service_.Accept(Stored("27/05/2026 Bins"), "27/05/2026 Bins", false),
                 store::EQDBError);
    EXPECT_EQ(store_.Count(), 2);
    EXPECT_TRUE(changes_.empty());
}

TEST_F(ReminderServiceTest, EditOfAReminderDeletedMeanwhileStoresItAgain) {
    EXPECT_EQ(service_.Accept(Weekly("17/06/2026", "Bins"), "17/06/2026 Bins", false).What,
              TAcceptDecision::Store);
    EXPECT_EQ(OnDisk(), Keys{"17/06/2026 Bins"});
}

TEST_F(ReminderServiceTest, RefusalsStoreNothing) {
    Put(Weekly("20/06/2026", "Bins"));
    const TAcceptDecision notUnique = service_.Accept(Weekly("24/06/2026", "BINS"), "", true);
    EXPECT_EQ(notUnique.What, TAcceptDecision::NotUnique);
    TReminderFields noFrequency = Weekly("24/06/2026", "Rent");
    noFrequency.EventFrequency = model::kNoChoice;
    EXPECT_EQ(service_.Accept(noFrequency, "", true).What, TAcceptDecision::Incomplete);
    TReminderFields tooLong = Weekly("24/06/2026", "Rent");
    tooLong.RunProgram.assign(70000, 'p');
    const TAcceptDecision refused = service_.Accept(tooLong, "", true);
    EXPECT_EQ(refused.What, TAcceptDecision::TooLong);
    EXPECT_EQ(refused.Focus, model::TReminderField::RunProgram);
    EXPECT_EQ(store_.Count(), 1);
    EXPECT_TRUE(changes_.empty());
}

TEST_F(ReminderServiceTest, AnAcceptLeavesTodaysListAsItIs) {
    // What came up this morning stays listed; the program brings the accepted one up itself.
    std::ofstream(TodayFile()) << "Today is: 10/06/2026\r\n";
    service_.Accept(Weekly("11/06/2026", "Rent"), "", true);  // reminds today
    EXPECT_TRUE(std::filesystem::exists(TodayFile()));
}

TEST_F(ReminderServiceTest, UniquenessComparesTheWholeDateTextAsKeysCompare) {
    const std::string longText = "Grandmother's ninetieth birthday";  // over 20 characters
    Put(Weekly("20/06/2026", longText));
    Put(Weekly("21/06/2026", "Café"));
    EXPECT_FALSE(service_.IsDateTextUnique("GRANDMOTHER'S NINETIETH BIRTHDAY"));
    EXPECT_TRUE(service_.IsDateTextUnique(longText.substr(0, 20)));
    EXPECT_FALSE(service_.IsDateTextUnique("CAFÉ"));
    EXPECT_TRUE(service_.IsDateTextUnique("Cafe"));
    EXPECT_TRUE(service_.IsDateTextUnique("birthday"));
}

TEST_F(ReminderServiceTest, UniquenessReadsTheRecordOnlyWhereTheKeyWasCut) {
    const std::string text(300, 'z');
    Put(Weekly("20/06/2026", text));
    // A long key before it in the walk whose item is no reminder block.
    store_.AddItem("x", 1, "01/01/2026 " + std::string(243, 'y'));
    EXPECT_FALSE(service_.IsDateTextUnique(std::string(300, 'Z')));
    EXPECT_TRUE(service_.IsDateTextUnique(std::string(299, 'z')));
}

TEST_F(ReminderServiceTest, WeeklyOnItsDayMovesAndTheOldItemGoesWithThePurge) {
    Put(Weekly("10/06/2026", "Bins"), "10/06/2026");
    const TMoveResult moved = service_.AdvanceReminder("10/06/2026 Bins", 1);
    EXPECT_EQ(moved.What, TMoveResult::Moved);
    EXPECT_EQ(moved.Key, "17/06/2026 Bins");
    EXPECT_EQ(service_.StaleKeys(), Keys{"10/06/2026 Bins"});
    EXPECT_EQ(Stored("17/06/2026 Bins").NextReminderDate, "16/06/2026");
    service_.PurgeStaleReminders();
    EXPECT_TRUE(service_.StaleKeys().empty());
    EXPECT_EQ(OnDisk(), Keys{"17/06/2026 Bins"});
    EXPECT_TRUE(changes_.back().KeysChanged);
}

// An alarm snoozed on the event day leaves the old occurrence to a later purge; the user edits
// it meanwhile: the edit is not purged.
TEST_F(ReminderServiceTest, WhatTheUserStoresUnderAStaleKeyIsNotPurged) {
    Put(Weekly("10/06/2026", "Bins"), "10/06/2026");
    Put(Weekly("10/06/2026", "Rent"), "10/06/2026");
    ASSERT_EQ(service_.AdvanceReminder("10/06/2026 Bins", 1).What, TMoveResult::Moved);
    ASSERT_EQ(service_.AdvanceReminder("10/06/2026 Rent", 1).What, TMoveResult::Moved);
    TReminderFields edited = Stored("10/06/2026 Bins");
    edited.Description = "Bins and recycling";
    ASSERT_TRUE(service_.Accept(edited, "10/06/2026 Bins", false).Replace);
    EXPECT_EQ(service_.StaleKeys(), Keys{"10/06/2026 Rent"});
    service_.PurgeStaleReminders();
    EXPECT_EQ(OnDisk(), (Keys{"10/06/2026 Bins", "17/06/2026 Bins", "17/06/2026 Rent"}));
}

TEST_F(ReminderServiceTest, MovesOfAKeyNoLongerStoredDoNothing) {
    EXPECT_EQ(service_.AdvanceReminder("10/06/2026 Bins", 1).What, TMoveResult::Gone);
    EXPECT_EQ(service_.MissedReminder("10/06/2026 Bins").What, TMoveResult::Gone);
    EXPECT_EQ(service_.DisableReminder("10/06/2026 Bins").What, TMoveResult::Gone);
    EXPECT_TRUE(service_.StaleKeys().empty());
    EXPECT_TRUE(changes_.empty());
}

TEST_F(ReminderServiceTest, MissedBeforeItsDayStaysThroughThePurge) {
    TReminderFields oneOff = Weekly("14/06/2026", "Dentist");
    oneOff.EventFrequency = model::efOneOff;
    Put(oneOff, "08/06/2026");
    const TMoveResult r = service_.MissedReminder("14/06/2026 Dentist");
    EXPECT_EQ(r.What, TMoveResult::Replaced);
    service_.PurgeStaleReminders();
    EXPECT_EQ(OnDisk(), Keys{"14/06/2026 Dentist"});
    EXPECT_EQ(Stored("14/06/2026 Dentist").NextReminderDate, "11/06/2026");
}

TEST_F(ReminderServiceTest, MissedOneOffAfterItsDayIsGoneAfterThePurge) {
    TReminderFields oneOff = Weekly("09/06/2026", "Dentist");
    oneOff.EventFrequency = model::efOneOff;
    Put(oneOff, "09/06/2026");
    EXPECT_EQ(service_.MissedReminder("09/06/2026 Dentist").What, TMoveResult::Removed);
    service_.PurgeStaleReminders();
    EXPECT_TRUE(OnDisk().empty());
}

// A run that ended between the move and the purge left the old item behind: the next missed
// move finds its twin under the new key and lets the old item go.
TEST_F(ReminderServiceTest, MoveOntoTheSameReminderMergesIntoIt) {
    Put(Weekly("03/06/2026", "Bins"), "02/06/2026");
    TReminderFields twin = Weekly("17/06/2026", "Bins");
    twin.Cancelled = true;
    Put(twin, "16/06/2026");
    const TMoveResult r = service_.MissedReminder("03/06/2026 Bins");
    EXPECT_EQ(r.What, TMoveResult::Merged);
    EXPECT_EQ(r.Key, "17/06/2026 Bins");
    service_.PurgeStaleReminders();
    EXPECT_EQ(OnDisk(), Keys{"17/06/2026 Bins"});
    EXPECT_TRUE(Stored("17/06/2026 Bins").Cancelled) << "the stored twin stays as it was";
}

TEST_F(ReminderServiceTest, MoveOntoADifferentReminderIsReportedAndSkipped) {
    Put(Weekly("03/06/2026", "Bins"), "02/06/2026");
    TReminderFields other = Weekly("17/06/2026", "Bins");
    other.Description = "Something else";
    Put(other, "16/06/2026");
    const TMoveResult r = service_.MissedReminder("03/06/2026 Bins");
    EXPECT_EQ(r.What, TMoveResult::Skipped);
    EXPECT_NE(r.Message.find("03/06/2026 Bins"), std::string::npos) << r.Message;
    EXPECT_NE(r.Message.find("17/06/2026 Bins"), std::string::npos) << r.Message;
    EXPECT_TRUE(service_.StaleKeys().empty());
    EXPECT_EQ(Stored("03/06/2026 Bins").NextReminderDate, "02/06/2026");
    EXPECT_EQ(store_.Count(), 2);
    EXPECT_TRUE(changes_.empty());
}

TEST_F(ReminderServiceTest, MovesWorkByKeyWhateverTheFilterShows) {
    Put(Weekly("10/06/2026", "Bins"), "10/06/2026");
    Put(Weekly("13/06/2026", "Rent"), "10/06/2026");
    store_.setFilter("</07/>");
    EXPECT_EQ(service_.AdvanceReminder("10/06/2026 Bins", 1).What, TMoveResult::Moved);
    EXPECT_EQ(service_.DisableReminder("13/06/2026 Rent").What, TMoveResult::Replaced);
    // The filter hides every stored "Bins"; uniqueness still sees them.
    EXPECT_EQ(service_.Accept(Weekly("02/07/2026", "Bins"), "", true).What,
              TAcceptDecision::NotUnique);
    EXPECT_EQ(store_.Filter(), "</07/>");
    const TReminderFields disabled = Stored("13/06/2026 Rent");
    EXPECT_TRUE(disabled.Cancelled);
    EXPECT_EQ(disabled.NextReminderDate, "13/06/2026");
}

TEST_F(ReminderServiceTest, DeleteSavesAndSaysWhetherItFoundTheKey) {
    Put(Weekly("20/06/2026", "Bins"));
    EXPECT_FALSE(service_.Delete("21/06/2026 Bins"));
    EXPECT_TRUE(changes_.empty());
    EXPECT_TRUE(service_.Delete("20/06/2026 BINS"));
    EXPECT_TRUE(OnDisk().empty());
    EXPECT_EQ(changes_.size(), 1u);
}

}  // namespace
