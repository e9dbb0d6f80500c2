#include "tests/settings_ui/OptionsFixture.h"

#include <fstream>
#include <sstream>

namespace settings_ui_tests {

OptionsTest::OptionsTest() {
    options_ = std::make_unique<TfrmOptions>(applied_);
    options_->BuildPages();
    forms_.Options = options_.get();
}

OptionsTest::~OptionsTest() {
    options_.reset();
}

std::unique_ptr<TfrmOptions> OptionsTest::NextStartUnshown() {
    auto next = std::make_unique<TfrmOptions>(nextApplied_);
    next->LoadSettings();
    return next;
}

std::unique_ptr<TfrmOptions> OptionsTest::NextStart() {
    auto next = NextStartUnshown();
    next->BuildPages();
    return next;
}

settings::TVariant OptionsTest::Stored(const std::string& name) {
    settings::TRegFile reg(registry_);
    reg.Key = "Software\\Pellmark";
    settings::TVariant value;
    reg.ReadValue(name, value);
    return value;
}

void OptionsTest::Store(const std::string& name, const settings::TVariant& value) {
    settings::TRegFile reg(registry_);
    reg.Key = "Software\\Pellmark";
    reg.WriteValue(name, value);
}

std::string OptionsTest::RegistryFileText() const {
    std::ifstream in(registry_.FilePath());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace settings_ui_tests
