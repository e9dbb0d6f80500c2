#include "editors/Details.h"

#include <QAction>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QSpinBox>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <filesystem>

#include "controller/Dragblot.h"
#include "controller/TodayFile.h"
#include "model/ReminderService.h"
#include "peripheral/ColorButton.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/Icons.h"
#include "platform/gui/StoredText.h"

namespace {

QLabel* PlacedLabel(QWidget* parent, const char* name, const QRect& at, const QColor& color) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(at);
    // The labels show what a person typed (date text, type, description): never as markup.
    label->setTextFormat(Qt::PlainText);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
    return label;
}

QLabel* SnoozeLabel(QWidget* parent, const char* name, const char* text, const QRect& at) {
    QLabel* label = PlacedLabel(parent, name, at, Qt::cyan);
    label->setText(text);
    QFont font("Arial");
    font.setPixelSize(16);
    label->setFont(font);
    return label;
}

QSpinBox* PlacedSpin(QWidget* parent, const char* name, const QRect& at, int min, int max, int step,
                     int value) {
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(name);
    spin->setGeometry(at);
    spin->setRange(min, max);
    spin->setSingleStep(step);
    spin->setValue(value);
    return spin;
}

QString TextOfPieces(const std::vector<model::TTextPiece>& pieces) {
    QString text;
    for (const model::TTextPiece& piece : pieces)
        text += piece.Stored ? platform::TextOfStored(piece.Text) : QString::fromUtf8(piece.Text);
    return text;
}

// A line as the pop-up shows it: every stored piece decoded, the head cut once decoded.
QString TextOfLine(const model::TPopupLine& line) {
    QString head = TextOfPieces(line.Head);
    if (line.HeadWidth > 0) head = head.left(static_cast<qsizetype>(line.HeadWidth));
    return head + TextOfPieces(line.Tail);
}

// The band at the bottom left corner of the shown window in which a resting pointer reveals the
// snooze area.
constexpr int kBandTop = 174;
constexpr int kBandBottom = 183;
constexpr int kBandRight = 32;

}  // namespace

TDetailForm::TDetailForm(TReminderService& service, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), service_(service) {
    setObjectName("DetailForm");
    setWindowTitle("Show Details");
    setFont(QFont("MS Sans Serif"));
    setFixedSize(kWidth, kShownHeight);

    Blotter1 = new TDragPanel(this);
    Blotter1->setObjectName("Blotter1");
    Blotter1->MoveWho = TMoveWho::mwParent;
    Blotter1->SetBorderWidth(8);
    Blotter1->setGeometry(0, 0, kWidth, kPanelHeight);
    Blotter1->setMouseTracking(true);
    Blotter1->installEventFilter(this);
    Blotter1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Blotter1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { OpenMenu(Blotter1->mapToGlobal(at)); });

    Label2 = PlacedLabel(Blotter1, "Label2", {18, 13, 377, 20}, Qt::black);
    Label4 = PlacedLabel(Blotter1, "Label4", {18, 29, 377, 16}, Qt::black);
    Label1 = PlacedLabel(Blotter1, "Label1", {60, 58, 312, 69}, QColor(0, 0xFF, 0));
    QFont status = Label1->font();
    status.setPointSize(14);
    status.setBold(true);
    Label1->setFont(status);
    Label1->setWordWrap(true);
    Label1->setAttribute(Qt::WA_TranslucentBackground);
    Label1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Label1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { OpenMenu(Label1->mapToGlobal(at)); });
    Label3 = PlacedLabel(Blotter1, "Label3", {24, 151, 313, 13}, Qt::black);

    cbxDisable = new QCheckBox("Disable", Blotter1);
    cbxDisable->setObjectName("cbxDisable");
    // Between the status line and the description, whose text it would cover on its line.
    cbxDisable->move(24, 130);
    cbxDisable->hide();

    ColorButton1 = new TColorButton("OK", Blotter1);
    ColorButton1->setObjectName("ColorButton1");
    ColorButton1->setGeometry(362, 141, 53, 33);
    QFont ok = ColorButton1->font();
    ok.setBold(true);
    ok.setPixelSize(24);
    ColorButton1->setFont(ok);
    QPalette okText = ColorButton1->palette();
    okText.setColor(QPalette::ButtonText, QColor(0xC0, 0xC0, 0xC0));
    ColorButton1->setPalette(okText);
    ColorButton1->setMouseTracking(true);
    ColorButton1->installEventFilter(this);
    connect(ColorButton1, &QPushButton::clicked, this, &TDetailForm::ColorButton1Click);

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(kFlashInterval);
    connect(Timer1, &QTimer::timeout, this, &TDetailForm::Timer1Timer);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    Dontshowthisreminderagain1 = PopupMenu1->addAction("Dont show this reminder again");
    Dontshowthisreminderagain1->setObjectName("Dontshowthisreminderagain1");
    Cancel1 = PopupMenu1->addAction("Close");
    Cancel1->setObjectName("Cancel1");
    connect(Dontshowthisreminderagain1, &QAction::triggered, this,
            &TDetailForm::Dontshowthisreminderagain1Click);
    connect(Cancel1, &QAction::triggered, this, &TDetailForm::Cancel1Click);
}

void TDetailForm::setVisible(bool visible) {
    if (visible) BuildWindow();
    QDialog::setVisible(visible);
}

void TDetailForm::BuildWindow() {
    if (WindowBuilt()) return;
    Label5 = SnoozeLabel(Blotter1, "Label5", "Set Snooze Alarm", {24, 196, 200, 20});
    Label6 = SnoozeLabel(Blotter1, "Label6", "Hours", {24, 220, 80, 20});
    Label7 = SnoozeLabel(Blotter1, "Label7", "Minutes", {130, 220, 80, 20});
    SpinEdit2 =
        PlacedSpin(Blotter1, "SpinEdit2", {24, 244, 80, 26}, 0, kSnoozeHoursMax, 1, snoozeHours_);
    SpinEdit1 = PlacedSpin(Blotter1, "SpinEdit1", {130, 244, 80, 26}, kSnoozeMinutesMin,
                           kSnoozeMinutesMax, kSnoozeMinutesStep, snoozeMinutes_);
    connect(SpinEdit2, &QSpinBox::valueChanged, this, [this](int hours) { snoozeHours_ = hours; });
    connect(SpinEdit1, &QSpinBox::valueChanged, this,
            [this](int minutes) { snoozeMinutes_ = minutes; });
    SpeedButton1 = new QToolButton(Blotter1);
    SpeedButton1->setObjectName("SpeedButton1");
    SpeedButton1->setGeometry(309, 232, 44, 41);
    SpeedButton1->setIcon(platform::standardIcon(QStyle::SP_BrowserReload));
    SpeedButton1->setIconSize({32, 32});
    SpeedButton1->setToolTip("SNOOZE!!!");
    SpeedButton1->setAccessibleName("Snooze");
    connect(SpeedButton1, &QToolButton::clicked, this, &TDetailForm::SpeedButton1Click);
}

void TDetailForm::FormCreate() {
    Label2->setText(QString::fromStdString(model::ShortDateText(model::Today())));
    autoPopup_ = false;
}

void TDetailForm::Hold(const model::TPopupContent& content) {
    content_ = content;
    Label2->setText(TextOfLine(content.Today));
    Label4->setText(TextOfLine(content.Named));
    Label3->setText(TextOfLine(content.Description));
    Label1->setText(QString::fromUtf8(content.Status));
    if (content.Alert) {
        SetStatusAlert();
        Timer1->start();
    }
    cbxDisable->setChecked(false);
    cbxDisable->setVisible(content.OfferDisable);
}

void TDetailForm::ShowModal() {
    platform::dialogs().ExecModal(*this);
}

void TDetailForm::ShowAgain() {
    SetHeight(kShownHeight);
    show();
    raise();
    activateWindow();
}

void TDetailForm::SetStatusAlert() {
    QPalette p = Label1->palette();
    p.setColor(QPalette::WindowText, Qt::yellow);
    Label1->setPalette(p);
}

void TDetailForm::SetPanelColor(const QColor& color) {
    Blotter1->SetColor(color);
    ColorButton1->SetColor(color);
}

void TDetailForm::SetHeight(int height) {
    // Growing or shrinking keeps the window where it is: some window managers place a frameless
    // window anew when its fixed size changes.
    const QPoint at = pos();
    setFixedHeight(height);
    if (isVisible()) move(at);
}

void TDetailForm::OpenMenu(const QPoint& global) {
    if (autoPopup_) PopupMenu1->popup(global);
}

void TDetailForm::showEvent(QShowEvent* event) {
    FormShow();
    // Centred at each showing, as every pop-up comes up in the middle of the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}

void TDetailForm::FormShow() {
    snoozed_ = false;
    cbxDisable->setEnabled(!cbxDisable->isChecked());
    SetHeight(kShownHeight);
    emit Shown();
}

void TDetailForm::hideEvent(QHideEvent* event) {
    emit Hidden();
    QDialog::hideEvent(event);
}

void TDetailForm::Timer1Timer() {
    Label3->setVisible(!Label3->isVisible());
}

bool TDetailForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (watched == Blotter1) Blotter1MouseMove(at.x(), at.y());
        if (watched == ColorButton1) ColorButton1MouseMove();
    }
    return QDialog::eventFilter(watched, event);
}

void TDetailForm::Blotter1MouseMove(int x, int y) {
    if (y > kBandTop - 1 && y <= kBandBottom && x < kBandRight)
        SetHeight(kSnoozeHeight);
    else if (y < kBandTop)
        SetHeight(kShownHeight);
}

void TDetailForm::ColorButton1MouseMove() {
    SetHeight(kShownHeight);
}

void TDetailForm::ColorButton1Click() {
    autoPopup_ = true;
    // A box not offered disables nothing, whatever tick it kept from an earlier showing.
    if (cbxDisable->isChecked() && content_.OfferDisable && !content_.Subject.Key.empty()) {
        const TMoveResult result = service_.DisableReminder(content_.Subject.Key);
        if (result.What == TMoveResult::Skipped)
            platform::dialogs().Message(QString::fromStdString(result.Message));
    }
    emit Acknowledged();
    accept();
}

void TDetailForm::SpeedButton1Click() {
    snoozed_ = true;
    emit SnoozeAsked(content_.Subject, model::Now() + SnoozeLength() / 1440.0);
    reject();
}

void TDetailForm::Dontshowthisreminderagain1Click() {
    std::error_code ignored;
    std::filesystem::remove(controller::kTodayFileName, ignored);
    emit DontShowAgainChosen();
    reject();
}

void TDetailForm::Cancel1Click() {
    reject();
}
