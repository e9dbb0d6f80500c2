#include "tests/controller/ControllerFixture.h"

#include <fstream>
#include <sstream>
#include <type_traits>

#include "app/WindowWiring.h"
#include "calendar/calendar.h"
#include "calendar/pikdate.h"
#include "controller/RemList.h"
#include "controller/SetAlarm.h"
#include "controller/fInvisible.h"
#include "controller/frmQueue.h"
#include "editors/DataInput.h"
#include "editors/Details.h"
#include "editors/Events.h"
#include "editors/frmAddress.h"
#include "settings/ui/options.h"

namespace controller_tests {

ControllerTest::ControllerTest() {
    clock_.Set(2026, 12, 24, 10, 30);
    region_.DateSeparator = "/";
    region_.ShortDateFormat = "dd/MM/yy";
}

ControllerTest::~ControllerTest() {
    delete forms_.AddressBook;
    // Reverse order of creation, the controller (and its store) last.
    while (!windows_.empty()) windows_.pop_back();
}

void ControllerTest::CreateWindows() {
    // In the program's order, without their start-up shares.
    ForEachWindowSlot(forms_, [this](auto*& slot) {
        windows_.push_back(MakeConnectedWindow(forms_, applied_, slot));
    });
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
