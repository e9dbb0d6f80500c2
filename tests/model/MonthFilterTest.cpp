#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "model/MonthFilter.h"
#include "tests/model/PinnedRegion.h"

namespace {

struct FilterCase {
    const char* format;
    const char* separator;  // the system's date separator
    std::optional<std::string> expected;
};

class FilteringAMonth : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilteringAMonth, FindsTheMonthWhereTheKeysWriteIt) {
    const FilterCase& c = GetParam();
    model_tests::PinnedRegion region(c.separator, "dd/mm/yy");
    EXPECT_EQ(model::MonthFilter(c.format, "06"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, FilteringAMonth,
                         ::testing::Values(FilterCase{"dd/mm/yyyy", "/", "</06/>"},
                                           FilterCase{"dd/mm/yyyy", ".", "<.06.>"},
                                           FilterCase{"mm/dd/yyyy", ".", "06.>"},
                                           FilterCase{"yyyy/mm/dd", "-", "<-06->"},
                                           FilterCase{"dd-mm-yyyy", ".", "<-06->"},
                                           FilterCase{"mm-dd-yyyy", "/", "06->"},
                                           FilterCase{"yyyy-mm-dd", "/", "<-06->"},
                                           FilterCase{"DD/MM/YYYY", "/", "</06/>"},
                                           FilterCase{"d/m/yy", "/", std::nullopt},
                                           FilterCase{"", "/", std::nullopt}));

}  // namespace
