#include "app/WindowBuilder.h"

#include <filesystem>
#include <type_traits>

#include "app/ApplyDisplaySettings.h"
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

namespace {
constexpr const char* kEventStoreName = "Events.qdb";
}  // namespace

TWindowBuilder::TWindowBuilder(TForms& forms, settings::TAppliedOptions& applied, StepRunner run)
    : forms_(forms), applied_(applied), run_(std::move(run)) {}

TWindowBuilder::~TWindowBuilder() {
    DestroyAll();
}

void TWindowBuilder::DestroyAll() {
    // An open address book goes first: closing it writes its store back. Then the windows in the
    // reverse order of their making, the controller (and its store) last.
    delete forms_.AddressBook;
    forms_.AddressBook = nullptr;
    while (!windows_.empty()) windows_.pop_back();
    forms_ = TForms{};
}

void TWindowBuilder::Run(QObject& window, const std::function<void()>& step) {
    if (run_)
        run_(window, step);
    else
        step();
}

template <class Form>
void TWindowBuilder::Make(Form*& slot, StartUp startUp, const std::function<void(QWidget&)>& made) {
    windows_.push_back(MakeConnectedWindow(forms_, applied_, slot));
    if constexpr (std::is_same_v<Form, TfrmOptions>) ConnectOptions(forms_, applied_);
    if (startUp == StartUp::Run) Start(*slot);
    if (made) made(*slot);
}

template <class Last>
Last& TWindowBuilder::MakeThrough(StartUp startUp, const std::function<void(QWidget&)>& made) {
    Last* last = nullptr;
    ForEachWindowSlot(forms_, [&](auto*& slot) {
        using Form = std::remove_pointer_t<std::remove_reference_t<decltype(slot)>>;
        if (last) return;
        if (!slot) Make(slot, startUp, made);
        if constexpr (std::is_same_v<Form, Last>) last = slot;
    });
    return *last;
}

void TWindowBuilder::MakeAll(StartUp startUp, const std::function<void(QWidget&)>& made) {
    MakeThrough<TfrmQueuedAlarms>(startUp, made);
}

template <class Form>
void TWindowBuilder::Start(Form& window) {
    Run(window, [&] { Prepare(window); });
    Run(window, [&] { window.FormCreate(); });
}

void TWindowBuilder::Prepare(TfrmEventEditor& editor) {
    // The options are read as the event-type editor is made, and before its store is opened:
    // nothing a stored type holds may keep them from loading, or the windows would work by the
    // defaults and the dialog's next save would write those over the stored ones. A registry
    // that cannot be read is told and stops nothing else.
    Run(*forms_.Options, [this] { forms_.Options->LoadSettings(); });
    // The event-type store is opened here, through the controller, so that a failure is told to
    // the user; the editor's own start-up then finds it open.
    forms_.Controller->OpenStore(editor.QDBEvents,
                                 (std::filesystem::current_path() / kEventStoreName).string());
    forms_.Controller->WatchWrites(editor.QDBEvents, [&editor] { editor.StoreMerged(); });
}

void TWindowBuilder::Prepare(TfrmCalendar&) {
    // The display settings reach every window made so far, and the calendar's own, as the
    // calendar is made: before its start-up scan brings anything up.
    ApplyDisplaySettings(forms_, applied_);
}

// Every window of the start-up order can be the last one made, and each can be started alone.
#define PELLMARK_BUILDS(Form)                                                               \
    template Form& TWindowBuilder::MakeThrough<Form>(StartUp,                               \
                                                     const std::function<void(QWidget&)>&); \
    template void TWindowBuilder::Start<Form>(Form&);
PELLMARK_BUILDS(TController)
PELLMARK_BUILDS(TfrmOptions)
PELLMARK_BUILDS(TfrmEventEditor)
PELLMARK_BUILDS(TfrmPickADate)
PELLMARK_BUILDS(TfrmDatabase)
PELLMARK_BUILDS(TDetailForm)
PELLMARK_BUILDS(TfrmListOfRems)
PELLMARK_BUILDS(TfrmCalendar)
PELLMARK_BUILDS(TfrmAlarm)
PELLMARK_BUILDS(TfrmQueuedAlarms)
#undef PELLMARK_BUILDS
