#include "app/WindowWiring.h"

#include "calendar/calendar.h"
#include "calendar/pikdate.h"
#include "calendar/print.h"
#include "controller/ReminderScan.h"
#include "controller/fInvisible.h"
#include "editors/DataInput.h"
#include "editors/Events.h"
#include "platform/gui/WindowConventions.h"
#include "settings/ui/options.h"

namespace {

// Brings the window in the slot up when sender asks (the window may be made later).
template <typename Sender, typename Signal, typename Form>
void ShowOnRequest(Sender& sender, Signal signal, Form* const& slot) {
    QObject::connect(&sender, signal, &sender, [&slot] {
        if (slot) platform::ShowOnTop(*slot);
    });
}

}  // namespace

TStoredReminders StoredReminders(TController& controller) {
    return {controller.QDB1, controller.MonthKeyList, controller.State.TheDateFormat};
}

template <>
std::unique_ptr<TfrmEventEditor> MakeWindow(TForms&) {
    return std::make_unique<TfrmEventEditor>();
}

template <>
std::unique_ptr<TfrmPickADate> MakeWindow(TForms& forms) {
    return std::make_unique<TfrmPickADate>(forms.Controller->State.TheDateFormat);
}

template <>
std::unique_ptr<TfrmDatabase> MakeWindow(TForms& forms) {
    return std::make_unique<TfrmDatabase>(StoredReminders(*forms.Controller), forms.EventEditor);
}

template <>
std::unique_ptr<TfrmCalendar> MakeWindow(TForms& forms) {
    return std::make_unique<TfrmCalendar>(StoredReminders(*forms.Controller), forms.EventEditor,
                                          forms.Database);
}

void ConnectWindow(TForms&, QWidget&) {}

void ConnectWindow(TForms& forms, TfrmDatabase& editor) {
    QObject::connect(forms.Controller, &TController::StoreChanged, &editor,
                     &TfrmDatabase::StoreChanged);
    if (forms.EventEditor)
        QObject::connect(forms.EventEditor, &TfrmEventEditor::EventTypesChanged, &editor,
                         &TfrmDatabase::FillEventTypes);
    if (forms.PickADate)
        QObject::connect(forms.PickADate, &TfrmPickADate::DatePicked, &editor,
                         &TfrmDatabase::SetEventDate);
    ShowOnRequest(editor, &TfrmDatabase::DatePickerWanted, forms.PickADate);
    ShowOnRequest(editor, &TfrmDatabase::EventTypesWanted, forms.EventEditor);
    ShowOnRequest(editor, &TfrmDatabase::OptionsWanted, forms.Options);
    ShowOnRequest(editor, &TfrmDatabase::CalendarWanted, forms.Calendar);
}

void ConnectWindow(TForms& forms, TfrmCalendar& calendar) {
    // A store read again or rewritten under the window, or a reminder changed through the
    // editor: the month's keys and pictures follow.
    QObject::connect(forms.Controller, &TController::StoreChanged, &calendar,
                     &TfrmCalendar::RemindersChanged);
    if (forms.Database)
        QObject::connect(forms.Database, &TfrmDatabase::RemindersChanged, &calendar,
                         &TfrmCalendar::RemindersChanged);
    QObject::connect(&calendar, &TfrmCalendar::StartedUp, &calendar,
                     [&forms] { controller::StartReminderScan(forms); });
    ShowOnRequest(calendar, &TfrmCalendar::OptionsWanted, forms.Options);
    ShowOnRequest(calendar, &TfrmCalendar::EventTypesWanted, forms.EventEditor);
    ShowOnRequest(calendar, &TfrmCalendar::ReminderEditorWanted, forms.Database);
    // The notice goes with the calendar.
    auto* wait = new TfrmPrintWait(&calendar);
    QObject::connect(&calendar, &TfrmCalendar::PrintStarted, wait, &QWidget::show);
    QObject::connect(&calendar, &TfrmCalendar::PrintEnded, wait, &QWidget::close);
}
