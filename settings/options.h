// TfrmOptions: scaffolding. The window exists so that the start-up order, the menu and the tray
// click work; its own behaviour is not written yet.
#pragma once

#include <QWidget>

#include "controller/Forms.h"

class TfrmOptions : public QWidget {
    Q_OBJECT
public:
    explicit TfrmOptions(TForms& forms, QWidget* parent = nullptr);
    // The window's share of the start-up; run once, right after construction.
    void FormCreate();


private:
    TForms& forms_;
};
