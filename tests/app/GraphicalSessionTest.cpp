// The one line said where Qt cannot open its platform: a platform plugin Qt could not find is
// named with the Debian package that brings it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GraphicalSession.h"

namespace {

struct PluginCase {
    const char* name;
    std::vector<std::string> qtSaid;
    const char* expected;
};

void PrintTo(const PluginCase& c, std::ostream* os) {
    *os << c.name;
}

class GraphicalSessionExplanation : public ::testing::TestWithParam<PluginCase> {};

TEST_P(GraphicalSessionExplanation, NamesWhatIsMissing) {
    EXPECT_EQ(GetParam().expected, TGraphicalSessionCheck::Explanation(GetParam().qtSaid));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GraphicalSessionExplanation,
    ::testing::Values(
        PluginCase{"wayland",
                   {"Warning: Ignoring XDG_SESSION_TYPE=wayland on Gnome.",
                    "Could not find the Qt platform plugin \"wayland\" in \"\""},
                   "Pellmark needs Qt's Wayland platform plugin, which is not installed (Debian "
                   "package qt6-wayland)."},
        PluginCase{"xcb",
                   {"Could not find the Qt platform plugin \"xcb\" in \"/usr/lib/qt6/plugins\""},
                   "Pellmark needs Qt's X11 platform plugin, which is not installed (Debian "
                   "package qt6-qpa-plugins)."},
        PluginCase{"other",
                   {"Could not find the Qt platform plugin \"nosuch\" in \"\""},
                   "Pellmark needs a graphical session: Qt has no platform \"nosuch\"."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
