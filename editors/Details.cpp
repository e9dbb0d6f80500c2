#include "editors/Details.h"

#include <QCheckBox>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QLabel* NamedLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    return label;
}

}  // namespace

TDetailForm::TDetailForm(TForms& forms, QWidget* parent) : QDialog(parent), forms_(forms) {
    setObjectName("DetailForm");
    setWindowTitle("Show Details");
    resize(426, kShownHeight);
    Label2 = NamedLabel(this, "Label2");
    Label4 = NamedLabel(this, "Label4");
    Label1 = NamedLabel(this, "Label1");
    Label3 = NamedLabel(this, "Label3");
    cbxDisable = new QCheckBox("Disable", this);
    cbxDisable->setObjectName("cbxDisable");
    cbxDisable->hide();
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(300);
    auto* layout = new QVBoxLayout(this);
    for (QWidget* w : {static_cast<QWidget*>(Label2), static_cast<QWidget*>(Label4),
                       static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label3),
                       static_cast<QWidget*>(cbxDisable)})
        layout->addWidget(w);
}

void TDetailForm::FormCreate() {}
