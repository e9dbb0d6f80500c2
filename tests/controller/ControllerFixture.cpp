#include "tests/controller/ControllerFixture.h"

#include <fstream>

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
    auto keep = [this](auto* window, auto*& slot) {
        slot = window;
        windows_.emplace_back(window);
    };
    keep(new TController(forms_), forms_.Controller);
    controller_ = forms_.Controller;
    keep(new TfrmOptions(forms_), forms_.Options);
    keep(new TfrmEventEditor(forms_), forms_.EventEditor);
    keep(new TfrmPickADate(forms_), forms_.PickADate);
    keep(new TfrmDatabase(forms_), forms_.Database);
    keep(new TDetailForm(forms_), forms_.Details);
    keep(new TfrmListOfRems(forms_), forms_.ListOfRems);
    keep(new TfrmCalendar(forms_), forms_.Calendar);
    keep(new TfrmAlarm(forms_), forms_.Alarm);
    keep(new TfrmQueuedAlarms(forms_), forms_.QueuedAlarms);
}

void ControllerTest::StartController() {
    CreateWindows();
    controller_->FormCreate();
}

void ControllerTest::WriteFile(const std::string& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace controller_tests
