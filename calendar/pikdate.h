// TfrmPickADate: the small window in which the user picks a reminder's event date. It shows one
// month grid at today on every showing; OK or a double-click hands on the selected day, in the
// chosen date format, and hides the window (the application gives the day to the reminder
// editor's date label). Created once at start-up by the application object and shown (not
// modal) when the reminder editor asks for it.
#pragma once

#include <QWidget>
#include <string>

class QLabel;
class QPushButton;
class QToolButton;
class TDrawCalendar;

class TfrmPickADate : public QWidget {
    Q_OBJECT
  public:
    // dateFormat, the format the picked day is written in, is read at each pick.
    explicit TfrmPickADate(const std::string& dateFormat, QWidget* parent = nullptr);
    // The window's share of the start-up; run once, right after construction.
    void FormCreate();

    QLabel* Label1;             // the month title
    QToolButton* SpeedButton1;  // previous month
    QToolButton* SpeedButton2;  // next month
    QToolButton* SpeedButton3;  // next year
    QToolButton* SpeedButton4;  // previous year
    TDrawCalendar* DrawCalendar1;
    QPushButton* BitBtn1;  // OK

    // Every showing starts at the current date and time.
    void FormShow();
    void SpeedButton1Click();
    void SpeedButton2Click();
    // A year step from 29 February into a common year raises "Invalid argument to date encode"
    // and leaves the month shown.
    void SpeedButton3Click();
    void SpeedButton4Click();
    // Hands on the selected date (DatePicked) and hides the window.
    void BitBtn1Click();
    void DrawCalendar1DblClick();

  signals:
    void DatePicked(const QString& dateText);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void ShowMonthTitle();

    const std::string& dateFormat_;
    bool centred_ = false;  // centred on the screen at the first showing only
};
