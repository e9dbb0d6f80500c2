// TfrmDatabase: scaffolding. The window exists so that the start-up order, the menu and the tray
// click work; its own behaviour is not written yet.
#pragma once

#include <QWidget>
#include <QComboBox>
#include <QLabel>

#include "controller/Forms.h"

class TfrmDatabase : public QWidget {
    Q_OBJECT
public:
    explicit TfrmDatabase(TForms& forms, QWidget* parent = nullptr);
    // The window's share of the start-up; run once, right after construction.
    void FormCreate();

    QLabel* lblDate = nullptr;
    QComboBox* cboType = nullptr;

private:
    TForms& forms_;
};
