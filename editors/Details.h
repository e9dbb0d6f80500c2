// TDetailForm: scaffolding. The reminder pop-up exists so that the start-up order, the menu and the
// tray click work, with the labels, the "Disable" box and the flash timer that the scan and the
// alarm check fill; its own behaviour (drag panel, snooze area, OK) is not written yet.
#pragma once

#include <QDialog>

#include "controller/Forms.h"

class QCheckBox;
class QLabel;
class QTimer;

class TDetailForm : public QDialog {
    Q_OBJECT
  public:
    // The height the tray click and each showing give the window.
    static constexpr int kShownHeight = 184;

    explicit TDetailForm(TForms& forms, QWidget* parent = nullptr);
    // The window's share of the start-up; run once, right after construction.
    void FormCreate();

    QLabel* Label1;  // status line
    QLabel* Label2;  // "Today’s Date: " and today's date
    QLabel* Label3;  // the description
    QLabel* Label4;  // event type and date
    QCheckBox* cbxDisable;
    QTimer* Timer1;  // flashes the description

  private:
    TForms& forms_;
};
