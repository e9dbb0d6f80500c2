// pellmark-qdb reads a reminder's dates as the program would: by the date format in the user's
// settings, or by a first start's choice where they hold none; and it leaves the settings exactly
// as they were, creating neither the file nor the program's key.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Collation.h"
#include "store/QDB.h"
#include "tests/support/TempDir.h"
#include "tests/tools/ToolProcess.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

constexpr const char* kHeader = "Windows Registry Editor Version 5.00\n\n";

struct SettingsCase {
    const char* label;
    const char* registryFile;  // nullptr: there is none
    const char* eventDate;     // the reminder "05/06/2026 A" as the tool reads it
};

void PrintTo(const SettingsCase& c, std::ostream* os) {
    *os << c.label;
}

class ToolDateReading : public ::testing::TestWithParam<SettingsCase> {
  protected:
    void SetUp() override {
        if (!fs::exists(testing_support::ToolBinary()))
            GTEST_FAIL() << "build the pellmark-qdb target first";
        platform::setCollationLocaleForTesting("en_US");
        store::TQDB store;
        store.setFileName(dir_.File("reminder.qdb"));
        const std::string block =
            "05/06/2026\0\0"
            "05/06/2026\0A\0\0\0"
            "0\0-1\0-1\0N\0N\0N\0-\0"s;
        store.AddItem(block.data(), std::int32_t(block.size()), "05/06/2026 A");
        store.Close();
    }

    testing_support::TempDir dir_;
    std::string registry_ = dir_.File("config/pellmark/registry.reg");
};

TEST_P(ToolDateReading, ReadsByTheChosenFormatAndLeavesTheSettingsAlone) {
    const SettingsCase& c = GetParam();
    if (c.registryFile) {
        fs::create_directories(fs::path(registry_).parent_path());
        std::ofstream(registry_, std::ios::binary) << kHeader << c.registryFile;
    }
    testing_support::Process tool(
        {testing_support::ToolBinary().string(), "reminder.qdb", "reminders"}, dir_.Path(),
        "/dev/null", dir_.File("out"), dir_.File("err"),
        {"XDG_CONFIG_HOME=" + dir_.File("config"), "LC_ALL=C"});
    ASSERT_EQ(tool.Wait().status, 0) << tool.Err();

    const std::string out = tool.Out();
    EXPECT_EQ(out.substr(0, out.find('\t', out.find('\t') + 1)), "05/06/2026 A\t"s + c.eventDate);
    if (c.registryFile) {
        EXPECT_EQ(testing_support::ReadWhole(registry_), kHeader + std::string(c.registryFile));
    } else {
        EXPECT_FALSE(fs::exists(dir_.File("config"))) << "the tool made the settings' folder";
    }
}

// The system (C) reads month first, and the key reads either way.
INSTANTIATE_TEST_SUITE_P(
    Settings, ToolDateReading,
    ::testing::Values(
        SettingsCase{"NoSettingsFile", nullptr, "2026-05-06"},
        SettingsCase{"ChosenDayFirst",
                     "[HKEY_CURRENT_USER\\Software\\Pellmark]\n\"TheDateFormat\"=\"dd/mm/yyyy\"\n",
                     "2026-06-05"},
        SettingsCase{"StoredEmpty",
                     "[HKEY_CURRENT_USER\\Software\\Pellmark]\n\"TheDateFormat\"=\"\"\n",
                     "2026-05-06"},
        SettingsCase{"KeyWithoutTheValue",
                     "[HKEY_CURRENT_USER\\Software\\Pellmark]\n\"ShowReminder\"=dword:ffffffff\n",
                     "2026-05-06"},
        SettingsCase{"NoProgramKey", "[HKEY_CURRENT_USER\\Software\\Other]\n\"A\"=\"b\"\n",
                     "2026-05-06"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
