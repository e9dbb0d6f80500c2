// TApplicationForms: the one owner of the program's windows and of the applied options they read
// (settings/AppliedOptions.h). It makes the ten windows once, in the start-up order, through the
// window builder (app/WindowBuilder.h), each start-up step inside the error guard, so that a
// failing step is reported and start-up goes on with the next window; then tells what the last
// run left to say and offers the typing it kept. Destroying it destroys the windows in the reverse
// order, which writes every record store back; the controller goes last. Owned by main().
#pragma once

#include <functional>
#include <memory>
#include <vector>

class QWidget;
namespace store {
class TQDB;
}

#include "app/Forms.h"
#include "app/TypingKeeper.h"
#include "app/WindowBuilder.h"
#include "settings/AppliedOptions.h"

class TApplicationForms {
  public:
    // created, when given, hears of each window once its start-up share has run.
    explicit TApplicationForms(const std::function<void(QWidget&)>& created = {});
    ~TApplicationForms();
    TApplicationForms(const TApplicationForms&) = delete;
    TApplicationForms& operator=(const TApplicationForms&) = delete;

    TForms& Forms() { return forms_; }
    // Writes every open record store back to its file while the program goes on (index saved,
    // store packed), and keeps the editors' unsaved typing, so that a session that ends without
    // letting the program close loses nothing. A file written beside a store's own, and typing
    // that could not be kept, go into the note file for the next start.
    void SaveStores();
    // Keeps the editors' unsaved typing for the next start (app/TypingKeeper.h), then writes every
    // open record store back and closes it. For an ending where someone can answer
    // ("Close"), a failure is shown in an error box naming the file and the reason (that store
    // stays open, and its owner's destruction tries once more), and a file written beside a
    // store's own is told. Unattended, both are left in the note file for the next start.
    void CloseStores(bool attended = true);
    // For an ending that nobody may be there to answer (a signal, the session's end): the reminder
    // store's warnings keep their effect (an overwrite is never granted, the store writes beside
    // the changed file) but show no message box.
    void Quiet();
    TController& Controller() { return *forms_.Controller; }
    // The options every window works by: those loaded at start-up or last saved.
    const settings::TAppliedOptions& AppliedOptions() const { return applied_; }

  private:
    // The record stores open now, the address book's among them while it is open.
    std::vector<store::TQDB*> Stores();

    // Declared first: every window reads it until the last one is gone.
    settings::TAppliedOptions applied_;
    TForms forms_;
    TTypingKeeper typing_{forms_};
    TWindowBuilder windows_;
};
