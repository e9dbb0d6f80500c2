// The help book's window: a small, non-modal browser over the help pages compiled into the
// program, with Contents and Back. One window serves every request and is raised again when asked
// for; the help viewer owns it.
#pragma once

#include <QUrl>
#include <QWidget>

class QPushButton;
class QTextBrowser;

namespace platform {

QUrl helpContentsPage();
// The page of a numbered help context (2 calendar, 3 reminder entry, 4 event editor, 5 options,
// 6 address book); any other number gives the contents page, so a help button never shows nothing.
QUrl helpPageForContext(int context);

class HelpWindow : public QWidget {
    Q_OBJECT
  public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows the page and brings the window to the front.
    void ShowPage(const QUrl& page);

    QTextBrowser* Browser;
    QPushButton* btnContents;
    QPushButton* btnBack;

  private:
    void UpdateTitle();
};

}  // namespace platform
