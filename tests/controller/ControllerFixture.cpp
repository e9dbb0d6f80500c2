#include "tests/controller/ControllerFixture.h"

#include <fstream>
#include <sstream>

#include "controller/fInvisible.h"

namespace controller_tests {

ControllerTest::ControllerTest() {
    clock_.Set(2026, 12, 24, 10, 30);
    region_.DateSeparator = "/";
    region_.ShortDateFormat = "dd/MM/yy";
}

ControllerTest::~ControllerTest() = default;

void ControllerTest::CreateWindows() {
    windows_.MakeAll(TWindowBuilder::StartUp::Leave);
    controller_ = forms_.Controller;
}

void ControllerTest::Apply(const std::function<void(settings::TOptionValues&)>& change) {
    settings::TOptionValues values = applied_.Values();
    change(values);
    applied_.Replace(values);
}

void ControllerTest::StartController() {
    CreateWindows();
    controller_->FormCreate();
}

void ControllerTest::WriteFile(const std::string& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string ControllerTest::ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace controller_tests
