#include "controller/frmQueue.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/gui/Dialogs.h"
#include "platform/gui/Icons.h"
#include "platform/gui/StoredText.h"
#include "platform/gui/WindowConventions.h"

TfrmQueuedAlarms::TfrmQueuedAlarms(QWidget* parent) : QDialog(parent) {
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

bool TfrmQueuedAlarms::ConfirmClose(const std::vector<std::string>& queuedAlarms) {
    alarms_ = queuedAlarms;
    confirmed_ = false;
    platform::dialogs().ExecModal(*this);
    return confirmed_;
}

void TfrmQueuedAlarms::FormActivate() {
    confirmed_ = false;
    ListBox1->clear();
    for (const auto& line : alarms_) ListBox1->addItem(platform::TextOfStored(line));
}

void TfrmQueuedAlarms::BitBtn1Click() {
    confirmed_ = true;
    accept();
}

void TfrmQueuedAlarms::BitBtn2Click() {
    confirmed_ = false;
    reject();
}
