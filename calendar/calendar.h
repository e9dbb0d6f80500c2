// TfrmCalendar: scaffolding. The monthly schedule exists so that the start-up order, the menu and
// the tray click work, with the two hidden key lists that the start-up scan uses; its own
// behaviour (the month grid, the scan itself) is not written yet.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "controller/Forms.h"

class TfrmCalendar : public QWidget {
    Q_OBJECT
  public:
    explicit TfrmCalendar(TForms& forms, QWidget* parent = nullptr);
    // The window's share of the start-up; run once, right after construction.
    void FormCreate();

    std::vector<std::string> ListBox1;  // keys to delete after the scan's moves
    std::vector<std::string> ListBox2;  // the scan's copy of the editor's key list

  private:
    TForms& forms_;
};
