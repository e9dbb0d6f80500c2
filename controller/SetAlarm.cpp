#include "controller/SetAlarm.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "controller/AlarmCheck.h"
#include "controller/fInvisible.h"
#include "editors/TwoDigitSpinBox.h"
#include "platform/gui/AccessibleNames.h"
#include "platform/gui/WindowConventions.h"

namespace {

TTwoDigitSpinBox* TimeSpin(QWidget* parent, const char* name, int max, int step, int value) {
    auto* spin = new TTwoDigitSpinBox(parent);
    spin->setObjectName(name);
    spin->setRange(0, max);
    spin->setSingleStep(step);
    spin->setValue(value);
    spin->setWrapping(false);
    QPalette grey = spin->palette();
    grey.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    spin->setPalette(grey);
    return spin;
}

QString TwoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

}  // namespace

TfrmAlarm::TfrmAlarm(TForms& forms, QWidget* parent) : QWidget(parent, Qt::Dialog), forms_(forms) {
    setObjectName("frmAlarm");
    setWindowTitle("Set Alarm");
    setFixedSize(342, 230);

    auto* title = new QLabel("Set Alarm Time", this);
    title->setObjectName("Label2");
    QFont arial("Arial");
    arial.setPointSize(12);
    arial.setBold(true);
    title->setFont(arial);
    auto* hours = new QLabel("Hours", this);
    hours->setObjectName("Label3");
    auto* minutes = new QLabel("Minutes", this);
    minutes->setObjectName("Label4");
    SpinEdit1 = TimeSpin(this, "SpinEdit1", 24, 1, 12);
    SpinEdit2 = TimeSpin(this, "SpinEdit2", 60, 2, 0);
    hours->setBuddy(SpinEdit1);
    minutes->setBuddy(SpinEdit2);
    MaskEdit1 = SpinEdit1->TextPart();
    MaskEdit1->setObjectName("MaskEdit1");
    MaskEdit2 = SpinEdit2->TextPart();
    MaskEdit2->setObjectName("MaskEdit2");
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Label1->hide();
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setAccessibleName("Alarm text");
    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), "&OK", this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setDefault(true);
    BitBtn2 =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), "&Cancel", this);
    BitBtn2->setObjectName("BitBtn2");

    auto* time = new QGridLayout;
    time->addWidget(hours, 0, 0);
    time->addWidget(minutes, 0, 1);
    time->addWidget(SpinEdit1, 1, 0);
    time->addWidget(SpinEdit2, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(time);
    layout->addWidget(Memo1);
    layout->addLayout(buttons);

    connect(SpinEdit1, &QSpinBox::valueChanged, this, &TfrmAlarm::SpinEdit1Change);
    connect(SpinEdit2, &QSpinBox::valueChanged, this, &TfrmAlarm::SpinEdit2Change);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmAlarm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmAlarm::BitBtn2Click);
    platform::FollowDesktopConventions(
        *this, [this] { BitBtn2Click(); }, platform::WindowSize::Fixed);
    platform::NameControlsAfterLabels(*this);
}

void TfrmAlarm::FormCreate() {}

void TfrmAlarm::showEvent(QShowEvent* event) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!centred_ && screen) move(screen->availableGeometry().center() - rect().center());
    centred_ = true;
    FormActivate();
    QWidget::showEvent(event);
}

void TfrmAlarm::FormActivate() {
    SpinEdit1Change();
    SpinEdit2Change();
}

void TfrmAlarm::SpinEdit1Change() {
    if (SpinEdit1->value() % 24 != SpinEdit1->value()) SpinEdit1->setValue(SpinEdit1->value() % 24);
    MaskEdit1->setText(TwoDigits(SpinEdit1->value()));
    Label1->setText(MaskEdit1->text() + ":" + MaskEdit2->text());
}

void TfrmAlarm::SpinEdit2Change() {
    if (SpinEdit2->value() % 60 != SpinEdit2->value()) SpinEdit2->setValue(SpinEdit2->value() % 60);
    MaskEdit2->setText(TwoDigits(SpinEdit2->value()));
    Label1->setText(MaskEdit1->text() + ":" + MaskEdit2->text());
}

void TfrmAlarm::BitBtn1Click() {
    model::TDatabaseData record;
    record.AlarmTime = Label1->text().left(5).toStdString();
    record.Description = Memo1->toPlainText().toUtf8().toStdString();
    controller::QueueHandSetAlarm(*forms_.Controller, record);
    close();
}

void TfrmAlarm::BitBtn2Click() {
    close();
}
