#include "app/ApplicationForms.h"

#include "app/ApplyDisplaySettings.h"
#include "app/PellmarkApplication.h"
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
#include "store/QDB.h"

#include <filesystem>

namespace {
constexpr const char* kEventStoreName = "Events.qdb";
}  // namespace

template <typename Form>
void TApplicationForms::Create(Form*& slot, std::unique_ptr<Form>& owner,
                               const std::function<void(QWidget&)>& created,
                               const std::function<void(Form&)>& prepare) {
    owner = std::make_unique<Form>(forms_);
    slot = owner.get();
    if (prepare) RunGuarded(owner.get(), [&] { prepare(*owner); });
    RunGuarded(owner.get(), [&] { owner->FormCreate(); });
    if (created) created(*owner);
}

TApplicationForms::TApplicationForms(const std::function<void(QWidget&)>& created) {
    // The order matters: each window's start-up share uses the ones created before it (the
    // calendar's start-up scan needs the controller, the options, the editors, the pop-up and the
    // list of reminders).
    Create(forms_.Controller, controller_, created);
    Create(forms_.Options, options_, created);
    ConnectOptions(forms_);
    // The event-type store is opened here, through the controller, so that a failure is told to
    // the user; the editor's own start-up then finds it open.
    Create(forms_.EventEditor, eventEditor_, created, std::function([this](TfrmEventEditor& e) {
               controller_->OpenStore(e.QDBEvents,
                                      (std::filesystem::current_path() / kEventStoreName).string());
               controller_->WatchWrites(e.QDBEvents);
           }));
    Create(forms_.PickADate, pickADate_, created);
    Create(forms_.Database, database_, created);
    Create(forms_.Details, details_, created);
    Create(forms_.ListOfRems, listOfRems_, created);
    // The display settings reach every window made so far, and the calendar's own, as the calendar
    // is created: before its start-up scan brings anything up.
    Create(forms_.Calendar, calendar_, created,
           std::function([this](TfrmCalendar&) { ApplyDisplaySettings(forms_); }));
    Create(forms_.Alarm, alarm_, created);
    Create(forms_.QueuedAlarms, queuedAlarms_, created);
    RunGuarded(controller_.get(), [this] { controller_->ShowNotes(); });
}

std::vector<store::TQDB*> TApplicationForms::Stores() {
    std::vector<store::TQDB*> stores{&controller_->QDB1, &eventEditor_->QDBEvents};
    // The address book's store is open only while its window is.
    if (forms_.AddressBook) stores.push_back(&forms_.AddressBook->Addresses);
    return stores;
}

void TApplicationForms::SaveStores() {
    for (store::TQDB* store : Stores()) {
        if (store->FileName().empty()) continue;
        RunGuarded(controller_.get(), [store] {
            store->SaveIndex();
            store->Pack();
        });
        controller_->WrittenBeside(*store, false);
    }
}

void TApplicationForms::CloseStores(bool attended) {
    for (store::TQDB* store : Stores()) {
        if (attended)
            controller_->CloseStore(*store);
        else
            controller_->CloseStoreUnattended(*store);
    }
}

void TApplicationForms::Quiet() {
    controller_->QDB1.WarnCannotCache = nullptr;
    controller_->QDB1.BeforeOverWrite = nullptr;
}

TApplicationForms::~TApplicationForms() {
    // An open address book goes first: closing it writes its store back.
    delete forms_.AddressBook;
    queuedAlarms_.reset();
    alarm_.reset();
    calendar_.reset();
    listOfRems_.reset();
    details_.reset();
    database_.reset();
    pickADate_.reset();
    eventEditor_.reset();
    options_.reset();
    controller_.reset();
}
