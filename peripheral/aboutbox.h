// TAboutBox: the window that the tray menu's "About" opens: the program's picture, name and
// version, a scrolling credits panel and OK. Every "About" makes a new one; it destroys itself when
// closed, so it is owned by nobody once shown.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class TCreditBox;

// The program's version as the build knows it ("0.1.0").
const char* PellmarkVersion();

class TAboutBox : public QDialog {
    Q_OBJECT
  public:
    explicit TAboutBox(QWidget* parent = nullptr);

    // Makes a new about box and shows it without waiting for it.
    static TAboutBox* ShowNew(QWidget* parent = nullptr);

    QLabel* ProgramIcon;
    QLabel* ProductName;
    QLabel* Version;
    QLabel* Comments;
    TCreditBox* CreditBox;
    QPushButton* btnOK;
};
