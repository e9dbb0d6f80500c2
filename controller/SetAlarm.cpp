#include "controller/SetAlarm.h"

#include "platform/gui/WindowConventions.h"

TfrmAlarm::TfrmAlarm(TForms& forms, QWidget* parent) : QWidget(parent), forms_(forms) {
    setObjectName("frmAlarm");
    setWindowTitle("Set Alarm");
    setFixedSize(342, 230);
    platform::FollowDesktopConventions(
        *this, [this] { close(); }, platform::WindowSize::Fixed);
}

void TfrmAlarm::FormCreate() {}
