// TPathEdit: an edit box for a file path that the user reads rather than types (the event
// editor's sound and picture files). It asks its layout for room for the whole path, and its
// tooltip is the path itself, so a path too long for the window can still be read in full; an
// empty box shows its hint instead.
#pragma once

#include <QLineEdit>

class TPathEdit : public QLineEdit {
    Q_OBJECT
  public:
    TPathEdit(const QString& hint, QWidget* parent = nullptr);
    QSize sizeHint() const override;

  private:
    void FollowText(const QString& text);
    QString hint_;
};
