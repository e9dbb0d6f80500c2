// TfrmAlarm: scaffolding. The set-an-alarm window exists as a plain, empty window so that the
// start-up order and the tray menu's "Set An Alarm" work; its time fields and OK (which queues the
// alarm) are not written yet.
#pragma once

#include <QWidget>

#include "controller/Forms.h"

class TfrmAlarm : public QWidget {
    Q_OBJECT
  public:
    explicit TfrmAlarm(TForms& forms, QWidget* parent = nullptr);
    // The window's share of the start-up; run once, right after construction.
    void FormCreate();

  private:
    TForms& forms_;
};
