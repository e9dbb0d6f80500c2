// TWindowBuilder: the one way the program's windows are made, by the application object and by
// the tests alike. It makes them in the start-up order (ForEachWindowSlot), each with what it needs
// of the applied options and of the windows made before it, and connected to them
// (app/WindowWiring.h); then, unless told to leave it, starts each one as it is made: the
// application's preparation for it (the options loaded as the event-type editor is made, its store
// opened, the display settings applied as the calendar is made), then its own start-up share
// (FormCreate). It owns the windows it made and destroys them in the reverse order, an open
// address book first, so that every record store is written back and the controller's last.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/Forms.h"
#include "settings/AppliedOptions.h"

class QObject;
class QWidget;

class TWindowBuilder {
  public:
    // Runs one start-up step for a window. By default the step runs directly, so that a test sees
    // what it throws; the application's runner tells a failure and goes on.
    using StepRunner = std::function<void(QObject& window, const std::function<void()>& step)>;
    // Whether a window is started as it is made (as the program does) or left for the test to
    // start, window by window.
    enum class StartUp { Run, Leave };

    TWindowBuilder(TForms& forms, settings::TAppliedOptions& applied, StepRunner run = {});
    ~TWindowBuilder();
    TWindowBuilder(const TWindowBuilder&) = delete;
    TWindowBuilder& operator=(const TWindowBuilder&) = delete;

    // Makes the windows not made yet, in the start-up order, up to and including the one of type
    // Last, and returns it; made hears of each window once it is made (and started). A slot the
    // caller filled with a window of its own is kept as it is.
    template <class Last>
    Last& MakeThrough(StartUp startUp, const std::function<void(QWidget&)>& made = {});
    // Makes every window not made yet, the last of the order included.
    void MakeAll(StartUp startUp, const std::function<void(QWidget&)>& made = {});
    // A window's start-up: the application's preparation for it, then its own share.
    template <class Form>
    void Start(Form& window);

    // Destroys the windows made so far, in the reverse order, the address book first; the table
    // is empty afterwards, and the next MakeThrough starts anew as the next run of the program.
    void DestroyAll();

  private:
    template <class Form>
    void Make(Form*& slot, StartUp startUp, const std::function<void(QWidget&)>& made);
    void Prepare(QWidget&) {}
    void Prepare(TfrmEventEditor& editor);
    void Prepare(TfrmCalendar& calendar);
    void Run(QObject& window, const std::function<void()>& step);

    TForms& forms_;
    settings::TAppliedOptions& applied_;
    StepRunner run_;
    // In the order they were made.
    std::vector<std::unique_ptr<QWidget>> windows_;
};
