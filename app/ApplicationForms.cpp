#include "app/ApplicationForms.h"

#include "app/ApplyDisplaySettings.h"
#include "app/PellmarkApplication.h"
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
#include "store/QDB.h"

#include <filesystem>

namespace {
constexpr const char* kEventStoreName = "Events.qdb";
}  // namespace

template <typename Form>
void TApplicationForms::Create(Form*& slot, const std::function<void(QWidget&)>& created) {
    windows_.push_back(MakeConnectedWindow(forms_, applied_, slot));
    RunGuarded(slot, [&] { Prepare(*slot); });
    RunGuarded(slot, [&] { slot->FormCreate(); });
    if (created) created(*slot);
}

void TApplicationForms::Prepare(TfrmOptions&) {
    ConnectOptions(forms_, applied_);
}

void TApplicationForms::Prepare(TfrmEventEditor& editor) {
    // The options are read as the event-type editor is made, and before its store is opened:
    // nothing a stored type holds may keep them from loading, or the windows would work by the
    // defaults and the dialog's next save would write those over the stored ones. A registry
    // that cannot be read is told and stops nothing else.
    RunGuarded(forms_.Options, [this] { forms_.Options->LoadSettings(); });
    // The event-type store is opened here, through the controller, so that a failure is told to
    // the user; the editor's own start-up then finds it open.
    forms_.Controller->OpenStore(editor.QDBEvents,
                                 (std::filesystem::current_path() / kEventStoreName).string());
    forms_.Controller->WatchWrites(editor.QDBEvents, [&editor] { editor.StoreMerged(); });
}

void TApplicationForms::Prepare(TfrmCalendar&) {
    // The display settings reach every window made so far, and the calendar's own, as the
    // calendar is created: before its start-up scan brings anything up.
    ApplyDisplaySettings(forms_, applied_);
}

TApplicationForms::TApplicationForms(const std::function<void(QWidget&)>& created) {
    ForEachWindowSlot(forms_, [&](auto*& slot) { Create(slot, created); });
    RunGuarded(forms_.Controller, [this] { forms_.Controller->ShowNotes(); });
    RunGuarded(forms_.Controller, [this] { typing_.Offer(); });
}

std::vector<store::TQDB*> TApplicationForms::Stores() {
    std::vector<store::TQDB*> stores{&forms_.Controller->QDB1, &forms_.EventEditor->QDBEvents};
    // The address book's store is open only while its window is.
    if (forms_.AddressBook) stores.push_back(&forms_.AddressBook->Addresses);
    return stores;
}

void TApplicationForms::SaveStores() {
    RunGuarded(forms_.Controller, [this] { typing_.Keep(false); });
    // What a save merged in from another program's version is noted, not asked about.
    forms_.Controller->SetAttended(false);
    for (store::TQDB* store : Stores()) {
        if (store->FileName().empty()) continue;
        RunGuarded(forms_.Controller, [store] {
            store->SaveIndex();
            store->Pack();
        });
        forms_.Controller->WrittenBeside(*store, false);
    }
    forms_.Controller->SetAttended(true);
}

void TApplicationForms::CloseStores(bool attended) {
    RunGuarded(forms_.Controller, [this, attended] { typing_.Keep(attended); });
    for (store::TQDB* store : Stores()) {
        if (attended)
            forms_.Controller->CloseStore(*store);
        else
            forms_.Controller->CloseStoreUnattended(*store);
    }
}

void TApplicationForms::Quiet() {
    forms_.Controller->QDB1.WarnCannotCache = nullptr;
    forms_.Controller->QDB1.BeforeOverWrite = nullptr;
}

TApplicationForms::~TApplicationForms() {
    // An open address book goes first: closing it writes its store back. Then the windows in the
    // reverse order of their creation, the controller (and its store) last.
    delete forms_.AddressBook;
    while (!windows_.empty()) windows_.pop_back();
}
