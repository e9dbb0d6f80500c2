// How the windows reach each other: what each one is made with of those made before it, and the
// connections of its requests and announcements to the windows that answer them. The windows
// themselves know none of the others; the application object makes and connects them through
// these, in the start-up order, and so do the tests that make windows.
#pragma once

#include <memory>

#include "app/Forms.h"
#include "editors/StoredReminders.h"
#include "settings/AppliedOptions.h"

class QDBusConnection;
class QWidget;

// The controller's reminder store, its key list and the date format they are written in.
TStoredReminders StoredReminders(TController& controller);

// A window made with what it needs of those in forms (made before it, in the start-up order) and
// of the applied options, which outlive it.
template <typename Form>
std::unique_ptr<Form> MakeWindow(TForms& forms, settings::TAppliedOptions&) {
    return std::make_unique<Form>(forms);
}
template <>
std::unique_ptr<TController> MakeWindow(TForms& forms, settings::TAppliedOptions& applied);
template <>
std::unique_ptr<TfrmOptions> MakeWindow(TForms& forms, settings::TAppliedOptions& applied);
template <>
std::unique_ptr<TfrmEventEditor> MakeWindow(TForms& forms, settings::TAppliedOptions& applied);
template <>
std::unique_ptr<TfrmPickADate> MakeWindow(TForms& forms, settings::TAppliedOptions& applied);
template <>
std::unique_ptr<TfrmDatabase> MakeWindow(TForms& forms, settings::TAppliedOptions& applied);
template <>
std::unique_ptr<TDetailForm> MakeWindow(TForms& forms, settings::TAppliedOptions& applied);
template <>
std::unique_ptr<TfrmListOfRems> MakeWindow(TForms& forms, settings::TAppliedOptions& applied);
template <>
std::unique_ptr<TfrmCalendar> MakeWindow(TForms& forms, settings::TAppliedOptions& applied);
template <>
std::unique_ptr<TfrmAlarm> MakeWindow(TForms& forms, settings::TAppliedOptions& applied);
template <>
std::unique_ptr<TfrmQueuedAlarms> MakeWindow(TForms& forms, settings::TAppliedOptions& applied);

// Connects a window just made to those made before it, once, before its start-up share runs.
void ConnectWindow(TForms& forms, QWidget& window);
void ConnectWindow(TForms& forms, TController& controller);
void ConnectWindow(TForms& forms, TfrmEventEditor& editor);
void ConnectWindow(TForms& forms, TfrmDatabase& editor);
void ConnectWindow(TForms& forms, TDetailForm& popup);
// The scan and the alarm check hand the pop-up what comes up through the desktop notifications
// sent on bus (the session bus in the program), which tell of it too and answer it.
void ConnectNotifications(TForms& forms, TDetailForm& popup, const QDBusConnection& bus);
void ConnectWindow(TForms& forms, TfrmListOfRems& list);
void ConnectWindow(TForms& forms, TfrmCalendar& calendar);
void ConnectWindow(TForms& forms, TfrmAlarm& alarm);
void ConnectWindow(TForms& forms, TfrmQueuedAlarms& question);

// Both: the window made, put into its slot and connected, ready for its start-up share.
template <typename Form>
std::unique_ptr<Form> MakeConnectedWindow(TForms& forms, settings::TAppliedOptions& applied,
                                          Form*& slot) {
    std::unique_ptr<Form> window = MakeWindow<Form>(forms, applied);
    slot = window.get();
    ConnectWindow(forms, *window);
    return window;
}
