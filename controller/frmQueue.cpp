#include "controller/frmQueue.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "controller/fInvisible.h"
#include "platform/gui/Icons.h"
#include "platform/gui/StoredText.h"
#include "platform/gui/WindowConventions.h"

TfrmQueuedAlarms::TfrmQueuedAlarms(TForms& forms, QWidget* parent)
    : QDialog(parent), forms_(forms) {
    setObjectName("frmQueuedAlarms");
    setWindowTitle("You have Queued Alarms");
    setFixedSize(435, 217);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    ListBox1->setAccessibleName(QStringLiteral("Queued alarms"));
    ListBox1->setFixedHeight(145);
    BitBtn1 =
        new QPushButton(platform::standardIcon(QStyle::SP_DialogOkButton), "&OK, Close", this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn2 = new QPushButton(platform::standardIcon(QStyle::SP_DialogCancelButton),
                              "&Cancel Close", this);
    BitBtn2->setObjectName("BitBtn2");
    BitBtn2->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ListBox1);
    layout->addLayout(buttons);

    connect(BitBtn1, &QPushButton::clicked, this, &TfrmQueuedAlarms::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmQueuedAlarms::BitBtn2Click);
    platform::FollowDesktopConventions(
        *this, [this] { BitBtn2Click(); }, platform::WindowSize::Fixed);
}

void TfrmQueuedAlarms::FormCreate() {}

void TfrmQueuedAlarms::showEvent(QShowEvent* event) {
    FormActivate();
    QDialog::showEvent(event);
}

void TfrmQueuedAlarms::FormActivate() {
    forms_.Controller->State.CloseConfirmed = false;
    ListBox1->clear();
    for (const auto& line : forms_.Controller->StringGrid1.QueuedAlarmLines())
        ListBox1->addItem(platform::TextOfStored(line));
}

void TfrmQueuedAlarms::BitBtn1Click() {
    forms_.Controller->State.CloseConfirmed = true;
    accept();
}

void TfrmQueuedAlarms::BitBtn2Click() {
    forms_.Controller->State.CloseConfirmed = false;
    reject();
}
