#include "app/WindowWiring.h"

#include <QPointer>
#include <memory>

#include "calendar/calendar.h"
#include "calendar/pikdate.h"
#include "calendar/print.h"
#include "controller/DesktopNotifications.h"
#include "controller/RemList.h"
#include "controller/SetAlarm.h"
#include "controller/fInvisible.h"
#include "controller/frmQueue.h"
#include "editors/DataInput.h"
#include "editors/Details.h"
#include "editors/Events.h"
#include "editors/frmAddress.h"
#include "peripheral/aboutbox.h"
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
std::unique_ptr<TController> MakeWindow(TForms&, settings::TAppliedOptions& applied) {
    return std::make_unique<TController>(applied);
}

template <>
std::unique_ptr<TfrmOptions> MakeWindow(TForms&, settings::TAppliedOptions& applied) {
    return std::make_unique<TfrmOptions>(applied);
}

template <>
std::unique_ptr<TfrmEventEditor> MakeWindow(TForms&, settings::TAppliedOptions&) {
    return std::make_unique<TfrmEventEditor>();
}

template <>
std::unique_ptr<TfrmPickADate> MakeWindow(TForms& forms, settings::TAppliedOptions&) {
    return std::make_unique<TfrmPickADate>(forms.Controller->State.TheDateFormat);
}

template <>
std::unique_ptr<TfrmDatabase> MakeWindow(TForms& forms, settings::TAppliedOptions&) {
    return std::make_unique<TfrmDatabase>(StoredReminders(*forms.Controller), forms.EventEditor);
}

template <>
std::unique_ptr<TDetailForm> MakeWindow(TForms& forms, settings::TAppliedOptions&) {
    return std::make_unique<TDetailForm>(forms.Database->Service());
}

template <>
std::unique_ptr<TfrmListOfRems> MakeWindow(TForms&, settings::TAppliedOptions&) {
    return std::make_unique<TfrmListOfRems>();
}

template <>
std::unique_ptr<TfrmCalendar> MakeWindow(TForms& forms, settings::TAppliedOptions&) {
    return std::make_unique<TfrmCalendar>(StoredReminders(*forms.Controller), forms.EventEditor,
                                          forms.Database);
}

template <>
std::unique_ptr<TfrmAlarm> MakeWindow(TForms&, settings::TAppliedOptions&) {
    return std::make_unique<TfrmAlarm>();
}

template <>
std::unique_ptr<TfrmQueuedAlarms> MakeWindow(TForms&, settings::TAppliedOptions&) {
    return std::make_unique<TfrmQueuedAlarms>();
}

void ConnectWindow(TForms&, QWidget&) {}

void ConnectWindow(TForms& forms, TController& controller) {
    ShowOnRequest(controller, &TController::EventEditorWanted, forms.EventEditor);
    ShowOnRequest(controller, &TController::OptionsWanted, forms.Options);
    ShowOnRequest(controller, &TController::ReminderEditorWanted, forms.Database);
    ShowOnRequest(controller, &TController::SetAlarmWanted, forms.Alarm);
    ShowOnRequest(controller, &TController::CalendarWanted, forms.Calendar);
    ShowOnRequest(controller, &TController::TodayListWanted, forms.ListOfRems);
    QObject::connect(&controller, &TController::AboutWanted, &controller,
                     [] { TAboutBox::ShowNew(); });
    // The address book is made when it is asked for, and goes when it is closed.
    // While it is open the table names it and the controller offers no second one.
    QObject::connect(
        &controller, &TController::AddressBookWanted, &controller, [&forms, &controller] {
            auto* book = new TAddress(&controller);
            forms.AddressBook = book;
            controller.State.AddressBookOpen = true;
            QObject::connect(book, &TAddress::Closed, &controller,
                             [&controller] { controller.State.AddressBookOpen = false; });
            QObject::connect(book, &QObject::destroyed, &controller, [&forms, &controller, book] {
                if (forms.AddressBook == book) forms.AddressBook = nullptr;
                controller.State.AddressBookOpen = false;
            });
            book->FormCreate();
            platform::ShowOnTop(*book);
        });
}

void ConnectWindow(TForms& forms, TfrmEventEditor& editor) {
    forms.Controller->UseEventTypes(editor);
}

void ConnectWindow(TForms& forms, TfrmDatabase& editor) {
    forms.Controller->UseReminderService(editor.Service());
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
                     [&forms] { forms.Controller->StartReminderScan(); });
    ShowOnRequest(calendar, &TfrmCalendar::OptionsWanted, forms.Options);
    ShowOnRequest(calendar, &TfrmCalendar::EventTypesWanted, forms.EventEditor);
    ShowOnRequest(calendar, &TfrmCalendar::ReminderEditorWanted, forms.Database);
    // The notice goes with the calendar, made when a print first starts: its labels measure their
    // text as they are made, which loads the fonts (some 2 MB that an idle program in the tray
    // has no use for).
    const auto wait = std::make_shared<QPointer<TfrmPrintWait>>();
    QObject::connect(&calendar, &TfrmCalendar::PrintStarted, &calendar, [&calendar, wait] {
        if (!*wait) *wait = new TfrmPrintWait(&calendar);
        (*wait)->show();
    });
    QObject::connect(&calendar, &TfrmCalendar::PrintEnded, &calendar, [wait] {
        if (*wait) (*wait)->close();
    });
}

void ConnectWindow(TForms& forms, TDetailForm& popup) {
    TController& controller = *forms.Controller;
    ConnectNotifications(forms, popup, QDBusConnection::sessionBus());
    QObject::connect(&popup, &TDetailForm::Shown, &controller, &TController::PauseAlarmCheck);
    QObject::connect(&popup, &TDetailForm::Hidden, &controller, &TController::ResumeAlarmCheck);
    QObject::connect(&popup, &TDetailForm::Acknowledged, &controller,
                     &TController::PopupAcknowledged);
    QObject::connect(&popup, &TDetailForm::SnoozeAsked, &controller, &TController::Snooze);
    QObject::connect(&popup, &TDetailForm::DontShowAgainChosen, &controller,
                     &TController::PopupDropped);
}

void ConnectNotifications(TForms& forms, TDetailForm& popup, const QDBusConnection& bus) {
    TController& controller = *forms.Controller;
    auto* notifications =
        new controller::TDesktopNotifications(popup, controller.AppliedOptions(), bus, &popup);
    if (forms.EventEditor) notifications->UseEventTypes(*forms.EventEditor);
    controller.UsePopup(*notifications);
    QObject::connect(&popup, &TDetailForm::Hidden, notifications,
                     &controller::TDesktopNotifications::PopupAnswered);
    QObject::connect(notifications, &controller::TDesktopNotifications::SnoozeAsked, &controller,
                     &TController::Snooze);
}

void ConnectWindow(TForms& forms, TfrmListOfRems& list) {
    TController& controller = *forms.Controller;
    // What today.txt held at start-up, then what the scan brings up.
    controller.UseTodayList(list);
    QObject::connect(&list, &TfrmListOfRems::ClosedFromMenu, &controller,
                     &TController::TodayListClosed);
}

void ConnectWindow(TForms& forms, TfrmAlarm& alarm) {
    QObject::connect(&alarm, &TfrmAlarm::AlarmSet, forms.Controller,
                     &TController::QueueHandSetAlarm);
}

void ConnectWindow(TForms& forms, TfrmQueuedAlarms& question) {
    forms.Controller->UseCloseQuestion(question);
}
