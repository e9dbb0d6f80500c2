// TfrmPrintWait: the small borderless window that says the calendar is being printed. It has no
// behaviour of its own: the application shows it when the calendar's print command starts and
// closes it when the print has ended.
#pragma once

#include <QWidget>

class QFrame;
class QLabel;

class TfrmPrintWait : public QWidget {
    Q_OBJECT
  public:
    explicit TfrmPrintWait(QWidget* parent = nullptr);

    QFrame* Bevel1;
    QLabel* Label1;  // "Preparing to print"
    QLabel* Label2;  // "Please Wait....."
};
