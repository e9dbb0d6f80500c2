// The display options reaching the windows that already exist, also while they are hidden.
#include <gtest/gtest.h>

#include <QListWidget>

#include "app/ApplyDisplaySettings.h"
#include "calendar/pikdate.h"
#include "controller/Dragblot.h"
#include "controller/RemList.h"
#include "tests/settings_ui/OptionsFixture.h"

namespace settings_ui_tests {
namespace {

TEST_F(OptionsTest, PopupColourReachesTheHiddenListOfRemindersAndFormColourThePicker) {
    Store("PopupRemColor", std::int32_t(0x000080));  // maroon, $00BBGGRR
    Store("FormColor", std::int32_t(0xC0C0C0));
    settings::TAppliedOptions applied;
    TForms forms;
    TfrmOptions options(applied);
    forms.Options = &options;
    TfrmListOfRems list;
    forms.ListOfRems = &list;
    const std::string dateFormat = "dd/mm/yyyy";
    TfrmPickADate picker(dateFormat);
    forms.PickADate = &picker;
    options.LoadSettings();

    ApplyDisplaySettings(forms, applied);

    EXPECT_FALSE(list.isVisible());
    EXPECT_EQ(list.blot1->Color(), QColor(0x80, 0, 0));
    EXPECT_EQ(list.RemList->palette().color(QPalette::Base), QColor(0x80, 0, 0));
    EXPECT_EQ(list.RemList->palette().color(QPalette::Text), QColor(Qt::white));
    EXPECT_EQ(picker.palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
}

}  // namespace
}  // namespace settings_ui_tests
