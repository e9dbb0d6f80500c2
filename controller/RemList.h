// TfrmListOfRems: the borderless, always-on-top window that lists what was brought up today (the
// lines of today.txt read at start-up, which the application hands it, then what the scan
// appends through TTodayListing). Created once at start-up and shown from the tray icon; a right
// click offers to cancel the list or close the window.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "controller/TodayListing.h"

class QAction;
class QListWidget;
class QMenu;
class QMouseEvent;
class TDragPanel;

class TfrmListOfRems : public QWidget, public TTodayListing {
    Q_OBJECT
  public:
    explicit TfrmListOfRems(QWidget* parent = nullptr);
    // The window's share of the start-up; it has none beyond its construction (the lines of
    // today.txt come through AddEntry).
    void FormCreate();

    TDragPanel* blot1;
    QListWidget* RemList;
    QMenu* PopupMenu1;
    QAction* Cancelthisreminderlist1;
    QAction* Close1;

    // The colour of the drag panel and of the list inside it (the pop-up colour option); the list's
    // text stays white.
    void SetPanelColor(const QColor& color);
    void ClearEntries() override;
    void AddEntry(const std::vector<std::string>& lines) override;

    void RemListMouseDown(QMouseEvent* event);
    void Cancelthisreminderlist1Click();
    void Close1Click();

  signals:
    // Closed from its own menu ("Close", "Cancel this reminder list").
    void ClosedFromMenu();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    bool centred_ = false;
};
