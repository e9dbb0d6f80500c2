#include "app/ApplicationForms.h"

#include "app/PellmarkApplication.h"
#include "controller/fInvisible.h"
#include "editors/Events.h"
#include "editors/frmAddress.h"
#include "store/QDB.h"

TApplicationForms::TApplicationForms(const std::function<void(QWidget&)>& created)
    : windows_(forms_, applied_, [](QObject& window, const std::function<void()>& step) {
          RunGuarded(&window, step);
      }) {
    windows_.MakeAll(TWindowBuilder::StartUp::Run, created);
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
    windows_.DestroyAll();
}
