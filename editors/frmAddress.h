// TAddress: scaffolding. The address book window exists so that the tray menu and the tray click
// can open it: it is created on demand, destroyed when closed, and keeps the controller's
// AddressBookOpen and the forms table up to date. Its own behaviour (the store, the fields) is
// not written yet.
#pragma once

#include <QWidget>

#include "controller/Forms.h"

class TAddress : public QWidget {
    Q_OBJECT
  public:
    // Deletes itself when closed.
    explicit TAddress(TForms& forms, QWidget* parent = nullptr);
    ~TAddress() override;
    // Marks the address book open.
    void FormCreate();

  private:
    TForms& forms_;
};
