// The options dialog's world for one test: every test seam installed (tests/support/QtTestSeams.h),
// so Format.TXT goes to a fresh current directory and the settings to a registry file of the
// test's own. Nothing touches the user's settings.
// The fixture's dialog has its pages built, as the user sees it; NextStartUnshown gives one as
// the start-up leaves it, with values only.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Forms.h"
#include "platform/Registry.h"
#include "settings/AppliedOptions.h"
#include "settings/RegFiles.h"
#include "settings/ui/options.h"
#include "tests/support/QtTestSeams.h"

namespace settings_ui_tests {

class OptionsTest : public testing_support::SeamsTest {
  protected:
    OptionsTest();
    ~OptionsTest() override;

    // A second dialog over the same registry, as the next start of the program would make it,
    // with the settings loaded; NextStart then builds its pages.
    std::unique_ptr<TfrmOptions> NextStartUnshown();
    std::unique_ptr<TfrmOptions> NextStart();
    // What the registry holds under Software\Pellmark.
    settings::TVariant Stored(const std::string& name);
    void Store(const std::string& name, const settings::TVariant& value);
    std::string RegistryFileText() const;

    settings::TAppliedOptions applied_;
    TForms forms_;
    std::unique_ptr<TfrmOptions> options_;

  private:
    settings::TAppliedOptions nextApplied_;
};

}  // namespace settings_ui_tests
