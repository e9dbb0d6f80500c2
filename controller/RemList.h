// TfrmListOfRems: the borderless, always-on-top window that lists what was brought up today (the
// lines of today.txt read at start-up, then what the scan appends). Created once at start-up and
// shown from the tray icon; a right click offers to cancel the list or close the window.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "controller/Forms.h"

class QAction;
class QListWidget;
class QMenu;
class QMouseEvent;
class TDragPanel;

class TfrmListOfRems : public QWidget {
    Q_OBJECT
  public:
    explicit TfrmListOfRems(TForms& forms, QWidget* parent = nullptr);
    // Takes the lines the controller read from today.txt; needs the controller created first.
    void FormCreate();

    TDragPanel* blot1;
    QListWidget* RemList;
    QMenu* PopupMenu1;
    QAction* Cancelthisreminderlist1;
    QAction* Close1;

    // The colour of the drag panel and of the list inside it (the pop-up colour option); the list's
    // text stays white.
    void SetPanelColor(const QColor& color);
    // Appends an entry the scan made: one item a line, each read as UTF-8 (else Windows-1252).
    void AddEntry(const std::vector<std::string>& lines);

    void RemListMouseDown(QMouseEvent* event);
    void Cancelthisreminderlist1Click();
    void Close1Click();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    TForms& forms_;
    bool centred_ = false;
};
