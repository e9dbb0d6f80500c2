#include <gtest/gtest.h>

#include <string>

#include "model/DateText.h"
#include "model/ReminderBlock.h"
#include "model/TextBlock.h"
#include "platform/Exception.h"
#include "tests/model/PinnedRegion.h"
#include "tests/support/FixedClock.h"

namespace {

using namespace std::string_literals;
using model_tests::PinnedRegion;

// The record a block reads into, read whole.
model::TDatabaseData Parsed(std::string_view block) {
    model::TDatabaseData record;
    model::ParseReminderBlock(block, record);
    return record;
}

model::TReminderFields Birthday() {
    model::TReminderFields f;
    f.NextReminderDate = "13/03/2027";
    f.RunProgram = "";
    f.EventDate = "20/03/2027";
    f.DateText = "Anna";
    f.EventType = "Birthday";
    f.Description = "Cake\r\nCandles\r\nCard";
    f.EventFrequency = model::efAnnually;
    f.FirstReminder = 5;
    f.ReminderFrequency = 1;
    f.ShowBitmap = true;
    f.Cancelled = false;
    f.ShowText = true;
    f.AlarmTime = "-";
    return f;
}

TEST(ReminderBlock, IsThirteenTerminatedTextsInOrder) {
    EXPECT_EQ(model::BuildReminderBlock(Birthday()),
              "13/03/2027\0\0"
              "20/03/2027\0Anna\0Birthday\0Cake\r\nCandles\r\nCard\0"
              "5\0"
              "5\0"
              "1\0Y\0N\0Y\0-\0"s);
}

TEST(ReminderBlock, NoChoiceIsStoredAsMinusOne) {
    model::TReminderFields f = Birthday();
    f.FirstReminder = model::kNoChoice;
    f.ReminderFrequency = model::kNoChoice;
    f.AlarmTime = "07:30";
    const std::string block = model::BuildReminderBlock(f);
    EXPECT_NE(block.find("\0-1\0-1\0Y\0N\0Y\0"
                         "07:30\0"s),
              std::string::npos);
    EXPECT_EQ(model::ParseReminderFields(block), f);
}

struct FieldsCase {
    const char* name;
    std::string trailing;  // bytes after the 13th terminator
};

class ReminderFieldsRoundTrip : public ::testing::TestWithParam<FieldsCase> {};

TEST_P(ReminderFieldsRoundTrip, ReadsBackWhatWasBuilt) {
    const model::TReminderFields f = Birthday();
    EXPECT_EQ(model::ParseReminderFields(model::BuildReminderBlock(f) + GetParam().trailing), f);
}

INSTANTIATE_TEST_SUITE_P(Endings, ReminderFieldsRoundTrip,
                         ::testing::Values(FieldsCase{"Exact", ""},
                                           FieldsCase{"OneMoreByte", "\x01"},
                                           FieldsCase{"OneMoreZero", "\0"s}),
                         [](const auto& info) { return std::string(info.param.name); });

// The kept day of the month: written after the thirteen texts behind its tag, only when there is
// one; read back by both readers, and nothing else found there counts as one.
TEST(ReminderBlock, KeptDayFollowsTheThirteenTextsOnlyWhenThereIsOne) {
    model::TReminderFields f = Birthday();
    const std::string thirteen = model::BuildReminderBlock(f);
    f.KeptDay = 31;
    EXPECT_EQ(model::BuildReminderBlock(f), thirteen + "KeptDay=31\0"s);
    for (const int outside : {0, 32, -1}) {
        f.KeptDay = outside;
        EXPECT_EQ(model::BuildReminderBlock(f), thirteen) << outside;
    }
}

struct KeptDayCase {
    const char* name;
    std::string trailing;  // bytes after the 13th terminator
    int keptDay;
};

class KeptDayAfterTheTexts : public ::testing::TestWithParam<KeptDayCase> {};

TEST_P(KeptDayAfterTheTexts, IsReadOnlyBehindItsTag) {
    const KeptDayCase& c = GetParam();
    PinnedRegion region("/", "dd/mm/yyyy");
    const std::string block = model::BuildReminderBlock(Birthday()) + c.trailing;
    EXPECT_EQ(model::ParseReminderFields(block).KeptDay, c.keptDay);
    EXPECT_EQ(Parsed(block).KeptDay, c.keptDay);
    model::TDatabaseData scanned;
    model::ParseReminderBlock(block, scanned, {model::ReminderTexts::ScanTexts});
    EXPECT_EQ(scanned.KeptDay, c.keptDay);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, KeptDayAfterTheTexts,
    ::testing::Values(
        KeptDayCase{"Tagged31", "KeptDay=31\0"s, 31}, KeptDayCase{"Tagged29", "KeptDay=29\0"s, 29},
        KeptDayCase{"OneDigit", "KeptDay=7\0"s, 7}, KeptDayCase{"Nothing", "", 0},
        KeptDayCase{"OneStrayByte", "K", 0}, KeptDayCase{"OneStrayZero", "\0"s, 0},
        KeptDayCase{"Unterminated", "KeptDay=31", 0}, KeptDayCase{"NoDay", "KeptDay=\0"s, 0},
        KeptDayCase{"NotADay", "KeptDay=32\0"s, 0}, KeptDayCase{"Zero", "KeptDay=0\0"s, 0},
        KeptDayCase{"ThreeDigits", "KeptDay=031\0"s, 0},
        KeptDayCase{"NotDigits", "KeptDay=3a\0"s, 0}, KeptDayCase{"OtherTag", "keptday=31\0"s, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReminderBlock, KeptDayOfABlockThatEndsEarlyIsNone) {
    const std::string block = model::BuildReminderBlock(Birthday());
    // The alarm time unterminated, and a block of twelve texts whose thirteenth is the tag.
    const std::string unterminated = block.substr(0, block.size() - 1);
    const std::string twelve = block.substr(0, block.size() - 2) + "KeptDay=31\0"s;
    EXPECT_EQ(model::ParseReminderFields(unterminated).KeptDay, 0);
    EXPECT_EQ(model::ParseReminderFields(twelve).KeptDay, 0);
    EXPECT_EQ(model::ParseReminderFields(twelve).AlarmTime, "KeptDay=31");
}

TEST(ReminderBlock, KeptDayCountsTowardsTheLimit) {
    model::TReminderFields f = Birthday();
    const std::size_t room = model::kMaxBlockBytes - model::BuildReminderBlock(f).size();
    f.Description += std::string(room, 'd');
    ASSERT_EQ(model::BuildReminderBlock(f).size(), model::kMaxBlockBytes);
    f.KeptDay = 30;
    EXPECT_THROW(model::BuildReminderBlock(f), model::EBlockTooLong);
}

struct RecordCase {
    const char* name;
    std::int32_t firstReminder, reminderFrequency;
    std::int32_t firstReminderDays, reminderFrequencyDays;
};

class ReminderRecordIndices : public ::testing::TestWithParam<RecordCase> {};

TEST_P(ReminderRecordIndices, TurnIntoDays) {
    testing_support::FixedClock clock;
    clock.Set(2026, 6, 15);
    PinnedRegion region("/", "dd/mm/yy");
    const RecordCase c = GetParam();
    model::TReminderFields f = Birthday();
    f.FirstReminder = c.firstReminder;
    f.ReminderFrequency = c.reminderFrequency;
    const model::TDatabaseData r = Parsed(model::BuildReminderBlock(f));
    EXPECT_EQ(r.FirstReminderDays, c.firstReminderDays);
    EXPECT_EQ(r.ReminderFrequencyDays, c.reminderFrequencyDays);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReminderRecordIndices,
    ::testing::Values(RecordCase{"NoChoice", -1, -1, -1, 0}, RecordCase{"First", 0, 0, 0, 1},
                      RecordCase{"Second", 1, 1, 1, 2}, RecordCase{"Third", 2, 2, 2, 3},
                      RecordCase{"Fourth", 3, 3, 3, 7}, RecordCase{"FiveDays", 4, 3, 5, 7},
                      RecordCase{"SevenDays", 5, 3, 7, 7}, RecordCase{"FortnightDays", 6, 3, 14, 7},
                      RecordCase{"FourWeeks", 7, 3, 28, 7},
                      // Values no editor stores stay the numbers themselves.
                      RecordCase{"OutOfRange", 8, 4, 8, 4}, RecordCase{"Negative", -2, -2, -2, -2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReminderRecord, ReadsEveryField) {
    testing_support::FixedClock clock;
    clock.Set(2026, 6, 15);
    PinnedRegion region("/", "dd/mm/yy");
    model::TReminderFields f = Birthday();
    f.RunProgram = "/usr/bin/xmessage hi";
    const model::TDatabaseData r = Parsed(model::BuildReminderBlock(f));
    EXPECT_EQ(r.NextReminderDate, model::EncodeDate(2027, 3, 13));
    EXPECT_EQ(r.EventDate, model::EncodeDate(2027, 3, 20));
    EXPECT_EQ(r.RunProgram, "/usr/bin/xmessage hi");
    EXPECT_EQ(r.DateText, "Anna");
    EXPECT_EQ(r.EventType, "Birthday");
    EXPECT_EQ(r.Description, "Cake\r\nCandles\r\nCard");
    EXPECT_EQ(r.EventFrequency, model::efAnnually);
    EXPECT_TRUE(r.ShowBitmap);
    EXPECT_FALSE(r.Cancelled);
    EXPECT_TRUE(r.ShowText);
    EXPECT_EQ(r.AlarmTime, "-");
}

TEST(ReminderRecord, CutsShortTextsOnCharacterBoundaries) {
    testing_support::FixedClock clock;
    clock.Set(2026, 6, 15);
    PinnedRegion region("/", "dd/mm/yy");
    model::TReminderFields f = Birthday();
    f.DateText = "Twenty-five characters!!!";  // 25 characters: the record keeps 20
    f.EventType = "An event type over twenty-five bytes";
    f.AlarmTime = "07:30:00";
    const std::string block = model::BuildReminderBlock(f);
    EXPECT_NE(block.find("Twenty-five characters!!!\0"s), std::string::npos) << "stored whole";
    model::TDatabaseData r = Parsed(block);
    EXPECT_EQ(r.DateText, "Twenty-five characte");
    EXPECT_EQ(r.EventType, "An event type over twenty");
    EXPECT_EQ(r.AlarmTime, "07:30");

    f.DateText = "Nineteen bytes ....é";  // the 20th byte is the first half of é
    r = Parsed(model::BuildReminderBlock(f));
    EXPECT_EQ(r.DateText, "Nineteen bytes ....");
}

// Read for a scan into a record that held another reminder: everything a scan decides on is as
// when read whole, and the free texts of the previous reminder do not linger.
TEST(ReminderRecord, ScanTextsLeaveOutOnlyTheFreeTexts) {
    PinnedRegion region("/", "dd/mm/yy");
    model::TReminderFields f = Birthday();
    f.RunProgram = "/usr/bin/true";
    f.AlarmTime = "07:45";
    const std::string block = model::BuildReminderBlock(f);
    model::TDatabaseData expected = Parsed(block);
    expected.RunProgram.clear();
    expected.DateText.clear();
    expected.EventType.clear();
    expected.Description.clear();

    model::TReminderFields other = Birthday();
    other.RunProgram = "/usr/bin/false";
    model::TDatabaseData record = Parsed(model::BuildReminderBlock(other));
    model::ParseReminderBlock(block, record, {model::ReminderTexts::ScanTexts});
    EXPECT_EQ(record, expected);
    EXPECT_EQ(record.AlarmTime, "07:45");
    EXPECT_EQ(record.EventDate, model::EncodeDate(2027, 3, 20));
}

TEST(ReminderRecord, FlagsAreExactlyUpperCaseY) {
    testing_support::FixedClock clock;
    clock.Set(2026, 6, 15);
    PinnedRegion region("/", "dd/mm/yy");
    const std::string block =
        "13/03/2027\0\0"
        "20/03/2027\0Anna\0\0\0"
        "5\0"
        "5\0"
        "1\0y\0Yes\0 Y\0-\0"s;
    const model::TDatabaseData r = Parsed(block);
    EXPECT_FALSE(r.ShowBitmap);
    EXPECT_FALSE(r.Cancelled);
    EXPECT_FALSE(r.ShowText);
}

struct BadBlockCase {
    const char* name;
    std::string block;
    const char* message;
};

class UnreadableReminder : public ::testing::TestWithParam<BadBlockCase> {};

TEST_P(UnreadableReminder, RaisesAConversionError) {
    testing_support::FixedClock clock;
    clock.Set(2026, 6, 15);
    PinnedRegion region("/", "dd/mm/yy");
    const BadBlockCase& c = GetParam();
    try {
        Parsed(c.block);
        FAIL() << "the block was read";
    } catch (const platform::EConvertError& error) {
        EXPECT_EQ(error.Message(), c.message);
    }
}

// A scan leaves the free texts out but must fail on the same text with the same message.
TEST_P(UnreadableReminder, FailsTheSameWhenReadForAScan) {
    testing_support::FixedClock clock;
    clock.Set(2026, 6, 15);
    PinnedRegion region("/", "dd/mm/yy");
    const BadBlockCase& c = GetParam();
    model::TDatabaseData record;
    try {
        model::ParseReminderBlock(c.block, record, {model::ReminderTexts::ScanTexts});
        FAIL() << "the block was read";
    } catch (const platform::EConvertError& error) {
        EXPECT_EQ(error.Message(), c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(Blocks, UnreadableReminder,
                         ::testing::Values(BadBlockCase{"NextReminderDate",
                                                        "13-03-2027\0\0"
                                                        "20/03/2027\0A\0\0\0"
                                                        "5\0"
                                                        "5\0"
                                                        "1\0Y\0N\0Y\0-\0"s,
                                                        "'13-03-2027' is not a valid date"},
                                           BadBlockCase{"EventDate",
                                                        "13/03/2027\0\0"
                                                        "31/02/2027\0A\0\0\0"
                                                        "5\0"
                                                        "5\0"
                                                        "1\0Y\0N\0Y\0-\0"s,
                                                        "'31/02/2027' is not a valid date"},
                                           BadBlockCase{"EventFrequency",
                                                        "13/03/2027\0\0"
                                                        "20/03/2027\0A\0\0\0x\0"
                                                        "5\0"
                                                        "1\0Y\0N\0Y\0-\0"s,
                                                        "'x' is not a valid integer value"},
                                           BadBlockCase{"EmptyIndex",
                                                        "13/03/2027\0\0"
                                                        "20/03/2027\0A\0\0\0"
                                                        "5\0\0"
                                                        "1\0Y\0N\0Y\0-\0"s,
                                                        "'' is not a valid integer value"},
                                           // A damaged item that ends early: its missing texts are
                                           // empty, never read past the end.
                                           BadBlockCase{"Truncated",
                                                        "13/03/2027\0\0"
                                                        "20/"s,
                                                        "'20/' is not a valid date"},
                                           BadBlockCase{"Empty", ""s, "'' is not a valid date"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReminderBlock, DescriptionTooLongIsRefusedByName) {
    model::TReminderFields f = Birthday();
    f.Description = std::string(70000, 'd');
    try {
        model::BuildReminderBlock(f);
        FAIL() << "a block over 65535 bytes was built";
    } catch (const model::EBlockTooLong& error) {
        EXPECT_EQ(error.Message(),
                  "The description is too long to be stored: a record holds at most 65535 bytes");
    }
}

TEST(ReminderBlock, ProgramTooLongIsRefusedByName) {
    model::TReminderFields f = Birthday();
    f.Description = std::string(30000, 'd');
    f.RunProgram = std::string(40000, 'p');
    EXPECT_THROW(
        {
            try {
                model::BuildReminderBlock(f);
            } catch (const model::EBlockTooLong& error) {
                EXPECT_NE(error.Message().find("program to run"), std::string::npos);
                throw;
            }
        },
        model::EBlockTooLong);
}

struct KeyCase {
    const char* format;
    const char* dateText;
    std::string expected;
};

class ReminderKeyText : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ReminderKeyText, IsTheEventDateABlankAndTheDateText) {
    PinnedRegion region("/", "dd/mm/yy");
    const KeyCase& c = GetParam();
    EXPECT_EQ(model::ReminderKey(model::EncodeDate(1996, 5, 17), c.dateText, c.format), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Keys, ReminderKeyText,
                         ::testing::Values(KeyCase{"dd/mm/yyyy", "Anna", "17/05/1996 Anna"},
                                           KeyCase{"yyyy-mm-dd", "Bill due", "1996-05-17 Bill due"},
                                           KeyCase{"dd/mm/yyyy", "", "17/05/1996 "},
                                           KeyCase{"dd/mm/yyyy", "Twenty-five characters!!!",
                                                   "17/05/1996 Twenty-five characters!!!"}));

TEST(ReminderKeyText, IsCutToTheStoreKeyLength) {
    const std::string key = model::ReminderKey("17/05/1996", std::string(243, 'x') + "€");
    EXPECT_EQ(key.size(), 254u);  // 11 + 243 bytes; the euro sign would pass 255
}

}  // namespace
