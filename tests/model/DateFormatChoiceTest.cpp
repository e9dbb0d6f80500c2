#include <gtest/gtest.h>

#include <string>

#include "model/DateText.h"
#include "platform/Registry.h"
#include "settings/RegFiles.h"
#include "tests/model/PinnedRegion.h"
#include "tests/support/TempDir.h"

namespace {

using model_tests::PinnedRegion;

class DateFormatChoice : public ::testing::Test {
  protected:
    testing_support::TempDir dir_;
    platform::Registry registry_{dir_.File("registry.reg")};

    settings::TRegFile ProgramKey() {
        settings::TRegFile reg(registry_);
        reg.Key = "Software\\Pellmark";
        return reg;
    }

    std::string Stored() {
        settings::TRegFile reg = ProgramKey();
        settings::TVariant value;
        reg.ReadValue("TheDateFormat", value);
        const auto* text = std::get_if<std::string>(&value);
        return text ? *text : "<not a text>";
    }
};

struct FirstStartCase {
    const char* systemShortFormat;
    const char* chosen;
};

class FirstStart : public DateFormatChoice, public ::testing::WithParamInterface<FirstStartCase> {};

TEST_P(FirstStart, DerivesTheFormatFromTheSystemAndStoresIt) {
    const FirstStartCase& c = GetParam();
    PinnedRegion region("/", c.systemShortFormat);
    settings::TRegFile reg = ProgramKey();
    ASSERT_FALSE(reg.KeyExists(""));
    EXPECT_EQ(model::LoadDateFormat(reg), c.chosen);
    EXPECT_TRUE(reg.KeyExists(""));
    EXPECT_EQ(Stored(), c.chosen);
}

INSTANTIATE_TEST_SUITE_P(SystemFormats, FirstStart,
                         ::testing::Values(FirstStartCase{"dd/MM/yy", "dd/MM/yyyy"},
                                           FirstStartCase{"dd/mm/yy", "dd/mm/yyyy"},
                                           FirstStartCase{"yy/mm/dd", "yyyy/mm/dd"},
                                           FirstStartCase{"mm/dd/yy", "mm/dd/yyyy"},
                                           // Anything not 8 characters long gives the empty format.
                                           FirstStartCase{"M/d/yy", ""},
                                           FirstStartCase{"dd/mm/yyyy", ""},
                                           FirstStartCase{"", ""}));

TEST_F(DateFormatChoice, LaterStartsReadTheStoredFormat) {
    PinnedRegion region("/", "m/d/yy");
    settings::TRegFile reg = ProgramKey();
    reg.WriteValue("TheDateFormat", std::string("yyyy-mm-dd"));
    EXPECT_EQ(model::LoadDateFormat(reg), "yyyy-mm-dd");
}

TEST_F(DateFormatChoice, AnExistingKeyWithoutTheValueGivesTheDefault) {
    PinnedRegion region("/", "dd/mm/yy");
    settings::TRegFile reg = ProgramKey();
    reg.WriteValue("ShowReminder", true);
    EXPECT_EQ(model::LoadDateFormat(reg), "dd/mm/yyyy");
    // Nothing is written on a later start.
    settings::TVariant value;
    reg.ReadValue("TheDateFormat", value);
    EXPECT_TRUE(std::holds_alternative<settings::TVarNull>(value));
}

TEST_F(DateFormatChoice, AnEmptyStoredFormatStaysEmpty) {
    PinnedRegion region("/", "dd/mm/yy");
    settings::TRegFile reg = ProgramKey();
    reg.WriteValue("TheDateFormat", std::string());
    EXPECT_EQ(model::LoadDateFormat(reg), "");
}

}  // namespace
