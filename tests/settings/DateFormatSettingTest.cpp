#include "settings/DateFormatSetting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Registry.h"
#include "settings/RegFiles.h"
#include "tests/model/PinnedRegion.h"
#include "tests/support/TempDir.h"

namespace {

using model_tests::PinnedRegion;
using settings::TVariant;

class DateFormatSetting : public ::testing::Test {
  protected:
    testing_support::TempDir dir_;
    std::string file_ = dir_.File("registry.reg");

    // A fresh registry over the file, as a new process would read it.
    settings::TRegFile ProgramKey(platform::Registry& registry) {
        settings::TRegFile reg(registry);
        reg.Key = "Software\\Pellmark";
        return reg;
    }

    std::string FileText() {
        std::ifstream in(file_);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

// What the settings hold before the start: nothing, or one value under the program's key.
struct StartCase {
    const char* label;
    std::function<void(settings::TRegFile&)> before;
    const char* systemShortFormat;
    std::vector<std::string> keys;
    const char* chosen;
};

void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.label;
}

class StartingWith : public DateFormatSetting, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartingWith, ChoosesAnOfferedFormatAndStoresIt) {
    const StartCase& c = GetParam();
    PinnedRegion region("/", c.systemShortFormat);
    {
        platform::Registry registry(file_);
        settings::TRegFile reg = ProgramKey(registry);
        if (c.before) c.before(reg);
        EXPECT_EQ(settings::LoadDateFormat(reg, c.keys), c.chosen);
    }
    platform::Registry again(file_);
    settings::TRegFile reg = ProgramKey(again);
    EXPECT_EQ(settings::StoredDateFormat(reg), c.chosen);
}

const auto kText = [](const char* text) {
    return [text](settings::TRegFile& reg) { reg.WriteValue("TheDateFormat", std::string(text)); };
};

INSTANTIATE_TEST_SUITE_P(
    Settings, StartingWith,
    ::testing::Values(
        StartCase{"FirstStartDayFirst", nullptr, "dd/MM/yy", {}, "dd/mm/yyyy"},
        // Neither an 8-character system format nor "/" is needed.
        StartCase{"FirstStartShortMonthFirst", nullptr, "M/d/yy", {}, "mm/dd/yyyy"},
        StartCase{"FirstStartLongMonthFirst", nullptr, "mm/dd/yyyy", {}, "mm/dd/yyyy"},
        StartCase{"FirstStartYearFirst", nullptr, "yyyy/mm/dd", {}, "yyyy/mm/dd"},
        StartCase{"StoreWithoutItsSettings", nullptr, "dd/mm/yy", {"05-17-1996 A"}, "mm-dd-yyyy"},
        StartCase{"StoredEmpty", kText(""), "dd/mm/yy", {"1996-05-17 A"}, "yyyy-mm-dd"},
        StartCase{"StoredUnknown", kText("dd.MM.yyyy"), "m/d/yy", {}, "mm/dd/yyyy"},
        StartCase{"KeyWithoutTheValue",
                  [](settings::TRegFile& reg) { reg.WriteValue("ShowReminder", true); },
                  "dd/mm/yy",
                  {},
                  "dd/mm/yyyy"},
        StartCase{"StoredNumber",
                  [](settings::TRegFile& reg) { reg.WriteValue("TheDateFormat", 5); },
                  "dd/mm/yy",
                  {},
                  "dd/mm/yyyy"},
        StartCase{"StoredOffered", kText("yyyy-mm-dd"), "m/d/yy", {"17/05/1996 A"}, "yyyy-mm-dd"},
        StartCase{"StoredInOtherCase", kText("dd/MM/yyyy"), "m/d/yy", {}, "dd/mm/yyyy"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(DateFormatSetting, ALaterStartWritesNothing) {
    PinnedRegion region("/", "dd/mm/yy");
    {
        platform::Registry registry(file_);
        settings::TRegFile reg = ProgramKey(registry);
        reg.WriteValue("TheDateFormat", std::string("mm-dd-yyyy"));
    }
    const auto written = std::filesystem::last_write_time(file_);
    const std::string text = FileText();
    platform::Registry registry(file_);
    settings::TRegFile reg = ProgramKey(registry);
    EXPECT_EQ(settings::LoadDateFormat(reg, {"17/05/1996 A"}), "mm-dd-yyyy");
    EXPECT_EQ(FileText(), text);
    EXPECT_EQ(std::filesystem::last_write_time(file_), written);
}

TEST_F(DateFormatSetting, ReadingTheStoredFormatCreatesNothing) {
    {
        platform::Registry registry(file_);
        settings::TRegFile reg = ProgramKey(registry);
        EXPECT_EQ(settings::StoredDateFormat(reg), std::nullopt);
    }
    EXPECT_FALSE(std::filesystem::exists(file_));
    {
        platform::Registry registry(file_);
        settings::TRegFile other(registry);
        other.Key = "Software\\Other";
        other.WriteValue("Name", std::string("x"));
    }
    const std::string text = FileText();
    platform::Registry registry(file_);
    settings::TRegFile reg = ProgramKey(registry);
    EXPECT_EQ(settings::StoredDateFormat(reg), std::nullopt);
    EXPECT_FALSE(reg.KeyExists(""));
    EXPECT_EQ(FileText(), text);
}

}  // namespace
