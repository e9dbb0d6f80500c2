#include "controller/SetAlarm.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

#include "editors/TwoDigitSpinBox.h"
#include "model/ClockText.h"
#include "model/DateTime.h"
#include "platform/gui/AccessibleNames.h"
#include "platform/gui/Icons.h"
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

}  // namespace

TfrmAlarm::TfrmAlarm(QWidget* parent) : QWidget(parent, Qt::Dialog) {
    setObjectName("frmAlarm");
    setWindowTitle("Set Alarm");
    setFixedSize(342, 230);
    platform::FollowDesktopConventions(
        *this, [this] { BitBtn2Click(); }, platform::WindowSize::Fixed);
}

void TfrmAlarm::FormCreate() {}

void TfrmAlarm::setVisible(bool visible) {
    if (visible) BuildWindow();
    QWidget::setVisible(visible);
}

void TfrmAlarm::BuildWindow() {
    if (WindowBuilt()) return;
    BuildLayout();
    Memo1->setPlainText(text_);
    MirrorTime();
    connect(SpinEdit1, &QSpinBox::valueChanged, this, &TfrmAlarm::SpinEdit1Change);
    connect(SpinEdit2, &QSpinBox::valueChanged, this, &TfrmAlarm::SpinEdit2Change);
    connect(Memo1, &QPlainTextEdit::textChanged, this, [this] { text_ = Memo1->toPlainText(); });
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmAlarm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmAlarm::BitBtn2Click);
    platform::NameControlsAfterLabels(*this);
}

void TfrmAlarm::BuildLayout() {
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
    // The arrows go one step past the last hour and minute, which the change handlers bring round.
    SpinEdit1 = TimeSpin(this, "SpinEdit1", model::kHoursPerDay, 1, hour_);
    SpinEdit2 = TimeSpin(this, "SpinEdit2", model::kMinutesPerHour, 2, minute_);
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
    BitBtn1 = new QPushButton(platform::standardIcon(QStyle::SP_DialogOkButton), "&OK", this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setDefault(true);
    BitBtn2 =
        new QPushButton(platform::standardIcon(QStyle::SP_DialogCancelButton), "&Cancel", this);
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
}

std::string TfrmAlarm::AlarmTime() const {
    return model::ClockText(hour_, minute_);
}

void TfrmAlarm::showEvent(QShowEvent* event) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!centred_ && screen) move(screen->availableGeometry().center() - rect().center());
    centred_ = true;
    // Shown anew, not given back after being minimised: the time starts at now.
    if (!event->spontaneous()) {
        const model::TimeParts now = model::DecodeTime(model::Now());
        hour_ = now.hour;
        minute_ = now.minute;
    }
    FormActivate();
    QWidget::showEvent(event);
}

void TfrmAlarm::keyPressEvent(QKeyEvent* event) {
    // The window is no dialog, so its default button is not pressed by Qt.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && BitBtn1) {
        BitBtn1->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TfrmAlarm::FormActivate() {
    SpinEdit1Change(hour_);
    SpinEdit2Change(minute_);
}

void TfrmAlarm::SpinEdit1Change(int value) {
    hour_ = model::ClockHour(value);
    MirrorTime();
}

void TfrmAlarm::SpinEdit2Change(int value) {
    minute_ = model::ClockMinute(value);
    MirrorTime();
}

void TfrmAlarm::MirrorTime() {
    if (!WindowBuilt()) return;
    const QSignalBlocker hours(SpinEdit1);
    const QSignalBlocker minutes(SpinEdit2);
    SpinEdit1->setValue(hour_);
    SpinEdit2->setValue(minute_);
    Label1->setText(QString::fromStdString(AlarmTime()));
}

void TfrmAlarm::BitBtn1Click() {
    model::TDatabaseData record;
    record.AlarmTime = AlarmTime();
    record.Description = text_.toUtf8().toStdString();
    emit AlarmSet(record);
    close();
}

void TfrmAlarm::BitBtn2Click() {
    close();
}
