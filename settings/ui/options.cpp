#include "settings/ui/options.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <initializer_list>

#include "model/DateText.h"
#include "platform/Exception.h"
#include "platform/gui/AccessibleNames.h"
#include "platform/gui/Colors.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/HelpViewer.h"
#include "platform/gui/Icons.h"
#include "platform/gui/WindowConventions.h"
#include "settings/LoadSettings.h"
#include "settings/SaveSettings.h"
#include "settings/ui/QtFont.h"

using settings::TColor;
using settings::TFontSample;
using settings::TFontValue;
using settings::TOptionValues;
using settings::TShape;

namespace {

constexpr int kOptionsHelpContext = 5;
constexpr const char* kFormatFileName = "Format.TXT";

QToolButton* MakeButton(QWidget* parent, const char* name, const QString& caption,
                        const QString& hint) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

QToolButton* MakeColorButton(QWidget* parent, const char* name) {
    return MakeButton(parent, name, QStringLiteral("Colour..."), QStringLiteral("Select a Colour"));
}

QToolButton* MakeFontButton(QWidget* parent, const char* name) {
    return MakeButton(parent, name, QStringLiteral("Font..."), QStringLiteral("Select a Font"));
}

// A colour sample; its colour comes from the values when the page is shown.
TShape* MakeShape(QWidget* parent, const char* name) {
    auto* shape = new TShape(parent);
    shape->setObjectName(name);
    shape->setMinimumSize(64, 20);
    return shape;
}

// A font sample; its font comes from the values when the page is shown.
TFontSample* MakeSample(QWidget* parent, const char* name, const QString& text) {
    auto* sample = new TFontSample(text, parent);
    sample->setObjectName(name);
    return sample;
}

QLabel* Caption(QWidget* parent, const QString& text, QWidget* control = nullptr) {
    auto* label = new QLabel(text, parent);
    // The control is named after the caption beside it (NameControlsAfterLabels).
    if (control) label->setBuddy(control);
    return label;
}

// A tab page holding one titled group box, which the page's controls are made in.
QGroupBox* MakePageGroup(QWidget* page, const QString& title, const char* name) {
    auto* group = new QGroupBox(title, page);
    group->setObjectName(name);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(group);
    return group;
}

// One row of a page: a caption, the control it names and, when given, a sample beside them.
struct CaptionedRow {
    QString caption;
    QWidget* control;
    QWidget* sample = nullptr;
};

// The group's grid with a row for each, from the top: caption, control, sample; the column
// stretched takes the width to spare.
QGridLayout* LayOutRows(QGroupBox* group, int stretchedColumn,
                        std::initializer_list<CaptionedRow> rows) {
    auto* grid = new QGridLayout(group);
    int row = 0;
    for (const CaptionedRow& each : rows) {
        grid->addWidget(Caption(group, each.caption, each.control), row, 0);
        grid->addWidget(each.control, row, 1);
        if (each.sample) grid->addWidget(each.sample, row, 2);
        ++row;
    }
    grid->setColumnStretch(stretchedColumn, 1);
    return grid;
}

}  // namespace

TfrmOptions::TfrmOptions(settings::TAppliedOptions& applied, QWidget* parent)
    : QWidget(parent), Values(applied.Values()), applied_(applied) {
    setObjectName("frmOptions");
    settings::MeasureFontsOnScreen();
    // The dialog has always carried this caption; users and their help pages know it by it.
    setWindowTitle(QStringLiteral("Event Type Editor"));
    Reg.Key = "Software\\Pellmark";
    resize(459, 308);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    platform::FollowDesktopConventions(
        *this, [this] { SpeedButton7Click(); }, platform::WindowSize::Fixed);
}

void TfrmOptions::setVisible(bool visible) {
    if (visible && !isVisible()) {
        Values = applied_.Values();
        BuildPages();
        ShowValues();
        btnSaveChanges->setEnabled(false);
    }
    QWidget::setVisible(visible);
}

void TfrmOptions::BuildPages() {
    if (PagesBuilt()) return;
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    PageControl1->setAccessibleName(QStringLiteral("Option pages"));
    TabSheet1 = new QWidget(PageControl1);
    TabSheet1->setObjectName("TabSheet1");
    TabSheet2 = new QWidget(PageControl1);
    TabSheet2->setObjectName("TabSheet2");
    TabSheet3 = new QWidget(PageControl1);
    TabSheet3->setObjectName("TabSheet3");
    PageControl1->addTab(TabSheet1, QStringLiteral("Cal&endar Setup"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Program &Colours"));
    PageControl1->addTab(TabSheet3, QStringLiteral("&General Setup"));
    BuildCalendarPage();
    BuildColoursPage();
    BuildGeneralPage();
    BuildButtons();
    ShowValues();
    FollowControls();
    platform::NameControlsAfterLabels(*this);
}

void TfrmOptions::BuildButtons() {
    btnSaveChanges = new QPushButton(QStringLiteral("&Save Options"), this);
    btnSaveChanges->setObjectName("btnSaveChanges");
    btnSaveChanges->setToolTip(QStringLiteral("Save the options"));
    btnSaveChanges->setEnabled(false);
    SpeedButton10 = MakeButton(this, "SpeedButton10", QStringLiteral("&Help"),
                               QStringLiteral("Show Options Help"));
    SpeedButton10->setIcon(platform::standardIcon(QStyle::SP_DialogHelpButton));
    SpeedButton10->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    SpeedButton7 = MakeButton(this, "SpeedButton7", QStringLiteral("C&lose"),
                              QStringLiteral("Close Options Page"));
    SpeedButton7->setIcon(platform::standardIcon(QStyle::SP_DialogCloseButton));
    SpeedButton7->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnSaveChanges);
    buttons->addStretch(1);
    buttons->addWidget(SpeedButton10);
    buttons->addWidget(SpeedButton7);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(buttons);
    // As large as its pages need and no larger: the desktop offers no maximise for it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnSaveChanges, &QPushButton::clicked, this, [this] { btnSaveChangesClick(); });
    connect(SpeedButton10, &QToolButton::clicked, this, [this] { SpeedButton10Click(); });
    connect(SpeedButton7, &QToolButton::clicked, this, [this] { SpeedButton7Click(); });
    connect(sbCalendarColor, &QToolButton::clicked, this, [this] { sbCalendarColorClick(); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
    for (auto [button, sample] : {std::pair{sbReminderColor, Shape6},
                                  {sbEditBoxColor, Shape3},
                                  {SpeedButton2, Shape4},
                                  {SpeedButton3, Shape5}}) {
        connect(button, &QToolButton::clicked, this, [this, s = sample] { ColorButtonClick(s); });
    }
    for (auto [button, sample] : {std::pair{SpeedButton11, lblHeader},
                                  {sbNameFont, lblDayName},
                                  {sbNumberFont, lblDayNumber},
                                  {sbTextFont, lblText}}) {
        connect(button, &QToolButton::clicked, this, [this, s = sample] { FontButtonClick(s); });
    }
    // Only what the user picks counts as a change, not the format the load puts in, nor the
    // format already shown picked again.
    connect(cboDateType, &QComboBox::activated, this, [this](int index) {
        if (index == pickedDateIndex_) return;
        pickedDateIndex_ = index;
        cboDateTypeChange();
    });
    // Pressed covers the mouse press and the space bar alike, so a box ticked from the keyboard
    // can be saved too.
    for (QCheckBox* box : {cbxCalendar, cbxAddress, cbxShowRem, cbxNotify, cbxNoReminder})
        connect(box, &QCheckBox::pressed, this, [this] { cbxCalendarMouseDown(); });
}

void TfrmOptions::FollowControls() {
    for (auto [box, flag] : {std::pair{cbxCalendar, &TOptionValues::ShowCalendar},
                             {cbxAddress, &TOptionValues::ShowAddress},
                             {cbxShowRem, &TOptionValues::ShowReminder},
                             {cbxNotify, &TOptionValues::DesktopNotifications},
                             {cbxNoReminder, &TOptionValues::CloseOnNoReminder}}) {
        connect(box, &QCheckBox::toggled, this, [this, f = flag](bool on) { Values.*f = on; });
    }
    // A stored format the list does not offer shows no entry and stays as it is until one is
    // picked.
    connect(cboDateType, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) Values.TheDateFormat = cboDateType->itemText(index).toStdString();
    });
    for (auto [shape, color] : {std::pair{Shape2, &TOptionValues::CalendarColor},
                                {Shape6, &TOptionValues::PopupRemColor},
                                {Shape3, &TOptionValues::EditBoxColor},
                                {Shape4, &TOptionValues::FormColor},
                                {Shape5, &TOptionValues::KeyListColor}}) {
        connect(shape, &TShape::brushColorChanged, this,
                [this, c = color](TColor chosen) { Values.*c = chosen; });
    }
    auto follow = [this](TFontSample* sample, TFontValue TOptionValues::*value) {
        connect(sample, &TFontSample::fontValueChanged, this,
                [this, value](const TFontValue& font) { Values.*value = font; });
    };
    for (const FontGroup& group : FontGroups()) follow(group.Sample, group.Value);
    follow(Label14, &TOptionValues::ListFont);
}

void TfrmOptions::ShowValues() {
    if (!PagesBuilt()) return;
    // Copied first: each control set below reports its value back into Values.
    const TOptionValues values = Values;
    cbxCalendar->setChecked(values.ShowCalendar);
    cbxAddress->setChecked(values.ShowAddress);
    cbxShowRem->setChecked(values.ShowReminder);
    cbxNotify->setChecked(values.DesktopNotifications);
    cbxNoReminder->setChecked(values.CloseOnNoReminder);
    const char* format = model::OfferedDateFormat(values.TheDateFormat);
    cboDateType->setCurrentIndex(format ? cboDateType->findText(QString::fromLatin1(format)) : -1);
    pickedDateIndex_ = cboDateType->currentIndex();
    Shape2->setBrushColor(values.CalendarColor);
    // The samples that sit on the calendar background show it behind their text.
    for (TFontSample* sample : {lblDayName, lblDayNumber, lblText})
        sample->setBackgroundColor(values.CalendarColor);
    Shape6->setBrushColor(values.PopupRemColor);
    Shape3->setBrushColor(values.EditBoxColor);
    Shape4->setBrushColor(values.FormColor);
    Shape5->setBrushColor(values.KeyListColor);
    Label14->setFontValue(values.ListFont);
    for (const FontGroup& group : FontGroups()) group.Sample->setFontValue(values.*group.Value);
}

void TfrmOptions::BuildCalendarPage() {
    QGroupBox* group = MakePageGroup(TabSheet1, QStringLiteral("Calendar Settings"), "GroupBox1");
    SpeedButton11 = MakeFontButton(group, "SpeedButton11");
    sbCalendarColor = MakeColorButton(group, "sbCalendarColor");
    sbNameFont = MakeFontButton(group, "sbNameFont");
    sbNumberFont = MakeFontButton(group, "sbNumberFont");
    sbTextFont = MakeFontButton(group, "sbTextFont");
    lblHeader = MakeSample(group, "lblHeader", QStringLiteral("May 1996"));
    Shape2 = MakeShape(group, "Shape2");
    lblDayName = MakeSample(Shape2, "lblDayName", QStringLiteral("Sun"));
    lblDayNumber = MakeSample(Shape2, "lblDayNumber", QStringLiteral("31"));
    lblText = MakeSample(Shape2, "lblText", QStringLiteral("Birthday!!!"));
    auto* onShape = new QGridLayout(Shape2);
    onShape->setContentsMargins(6, 4, 6, 4);
    onShape->addWidget(lblDayName, 0, 0, 1, 2, Qt::AlignHCenter);
    onShape->addWidget(lblDayNumber, 1, 0, Qt::AlignLeft | Qt::AlignTop);
    onShape->addWidget(lblText, 1, 1, Qt::AlignRight | Qt::AlignBottom);

    QGridLayout* grid = LayOutRows(group, 2,
                                   {{QStringLiteral("Header"), SpeedButton11, lblHeader},
                                    {QStringLiteral("Calendar Background "), sbCalendarColor},
                                    {QStringLiteral("Day Name Font:"), sbNameFont},
                                    {QStringLiteral("Day Number Font:"), sbNumberFont},
                                    {QStringLiteral("Additional Text Font:"), sbTextFont}});
    // The day cell's sample stands beside the rows that set its colour and fonts.
    grid->addWidget(Shape2, 1, 2, 4, 1);
}

void TfrmOptions::BuildColoursPage() {
    QGroupBox* group = MakePageGroup(TabSheet2, QStringLiteral("Colours"), "GroupBox2");
    sbReminderColor = MakeColorButton(group, "sbReminderColor");
    sbEditBoxColor = MakeColorButton(group, "sbEditBoxColor");
    SpeedButton2 = MakeColorButton(group, "SpeedButton2");
    SpeedButton3 = MakeColorButton(group, "SpeedButton3");
    SpeedButton4 = MakeColorButton(group, "SpeedButton4");
    Shape6 = MakeShape(group, "Shape6");
    Shape3 = MakeShape(group, "Shape3");
    Shape4 = MakeShape(group, "Shape4");
    Shape5 = MakeShape(group, "Shape5");
    Label14 = MakeSample(group, "Label14", QStringLiteral("Happy Birthday!!!"));

    LayOutRows(group, 2,
               {{QStringLiteral("PopUp Reminder color"), sbReminderColor, Shape6},
                {QStringLiteral("Edit Box Background Colour"), sbEditBoxColor, Shape3},
                {QStringLiteral("Form Colour"), SpeedButton2, Shape4},
                {QStringLiteral("Reminder List Background colour"), SpeedButton3, Shape5},
                {QStringLiteral("Reminder List Font Colour"), SpeedButton4, Label14}});
}

void TfrmOptions::BuildGeneralPage() {
    QGroupBox* group = MakePageGroup(TabSheet3, QStringLiteral("General Options"), "GroupBox3");
    auto makeBox = [group](const char* name) {
        auto* box = new QCheckBox(QStringLiteral("Yes"), group);
        box->setObjectName(name);
        return box;
    };
    cbxCalendar = makeBox("cbxCalendar");
    cbxCalendar->setToolTip(
        QStringLiteral("When unchecked, the Address book will open when the reminder icon is "
                       "clicked and no reminders are found."));
    cbxAddress = makeBox("cbxAddress");
    cbxAddress->setToolTip(
        QStringLiteral("If you dont want to use the address book then uncheck this."));
    cbxShowRem = makeBox("cbxShowRem");
    cbxNotify = makeBox("cbxNotify");
    cbxNotify->setToolTip(
        QStringLiteral("Also tell of each reminder and alarm in the desktop's notifications."));
    cbxNoReminder = makeBox("cbxNoReminder");

    cboDateType = new QComboBox(group);
    cboDateType->setObjectName("cboDateType");
    // Only the offered formats: every date written with one of them reads back as that date.
    cboDateType->setEditable(false);
    cboDateType->setToolTip(QStringLiteral("Select Date Format"));
    for (const char* format : model::kOfferedDateFormats)
        cboDateType->addItem(QString::fromLatin1(format));

    LayOutRows(group, 0,
               {{QStringLiteral("Single Click Opens Calendar"), cbxCalendar},
                {QStringLiteral("Use the Address Book"), cbxAddress},
                {QStringLiteral("Show each reminder in a pop-up?"), cbxShowRem},
                {QStringLiteral("Send desktop notifications?"), cbxNotify},
                {QStringLiteral("Close Program if no reminders"), cbxNoReminder},
                {QStringLiteral("Computers Date Style"), cboDateType}});
}

void TfrmOptions::FormCreate() {}

std::array<TfrmOptions::FontGroup, 4> TfrmOptions::FontGroups() const {
    const std::array<settings::TFontSample*, 4> samples{lblDayName, lblDayNumber, lblText,
                                                        lblHeader};
    std::array<FontGroup, 4> groups{};
    for (std::size_t i = 0; i < groups.size(); ++i)
        groups[i] = {settings::kStoredFonts[i].Prefix, settings::kStoredFonts[i].Value, samples[i]};
    return groups;
}

void TfrmOptions::LoadSettings() {
    // Whatever was read before a failure is applied and shown too, so that the next save writes
    // back what is stored rather than defaults over it.
    TOptionValues read = applied_.Values();
    const auto take = [this, &read] {
        applied_.Replace(read);
        Values = read;
        ShowValues();
    };
    try {
        settings::LoadSettings(Reg, read);
    } catch (...) {
        take();
        throw;
    }
    take();
}

void TfrmOptions::btnSaveChangesClick() {
    settings::SaveSettings(Reg, Values);
    applied_.Replace(Values);
    if (Saved) Saved();
    const std::string format = Values.TheDateFormat;
    if (btnSaveChanges) btnSaveChanges->setEnabled(false);
    std::ofstream file(kFormatFileName, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!file) {
        throw platform::EInOutError(std::string("Cannot create file \"") + kFormatFileName +
                                    "\". " + std::strerror(errno));
    }
    file << format << '\n';
    file.close();
    if (!file)
        throw platform::EInOutError(std::string("Write error on \"") + kFormatFileName + "\"");
}

void TfrmOptions::SpeedButton10Click() {
    platform::helpViewer().ShowContext(kOptionsHelpContext);
}

void TfrmOptions::SpeedButton7Click() {
    hide();
}

std::optional<TColor> TfrmOptions::RunColorDialog() {
    const std::optional<QColor> chosen =
        platform::dialogs().ChooseColor(platform::ColorToQColor(ColorDialog1));
    if (!chosen) return std::nullopt;
    ColorDialog1 = platform::QColorToColor(*chosen);
    return ColorDialog1;
}

void TfrmOptions::sbCalendarColorClick() {
    const std::optional<TColor> color = RunColorDialog();
    if (!color) return;
    Shape2->setBrushColor(*color);
    for (TFontSample* sample : {lblDayName, lblDayNumber, lblText})
        sample->setBackgroundColor(*color);
    btnSaveChanges->setEnabled(true);
}

void TfrmOptions::ColorButtonClick(TShape* sample) {
    const std::optional<TColor> color = RunColorDialog();
    if (!color) return;
    sample->setBrushColor(*color);
    btnSaveChanges->setEnabled(true);
}

void TfrmOptions::SpeedButton4Click() {
    const std::optional<TColor> color = RunColorDialog();
    if (!color) return;
    TFontValue font = Label14->Font();
    font.Color = *color;
    Label14->setFontValue(font);
    btnSaveChanges->setEnabled(true);
}

void TfrmOptions::FontButtonClick(TFontSample* sample) {
    const TFontValue& shown = sample->Font();
    const unsigned keptStyle = FontDialog1.Style;
    FontDialog1 = shown;
    if (!settings::IsFlaggedStyle(shown.Style)) FontDialog1.Style = keptStyle;
    const QColor shownColor = platform::ColorToQColor(FontDialog1.Color);
    const std::optional<platform::FontChoice> chosen =
        platform::dialogs().ChooseFontWithColor(settings::ToQFont(FontDialog1), shownColor);
    if (!chosen) return;
    // A colour left as it was keeps its stored value, so a system colour stays one.
    const TColor color =
        chosen->color == shownColor ? FontDialog1.Color : platform::QColorToColor(chosen->color);
    FontDialog1 = settings::FontValueOfQFont(chosen->font, color, FontDialog1.Pitch);
    sample->setFontValue(FontDialog1);
    btnSaveChanges->setEnabled(true);
}

void TfrmOptions::cboDateTypeChange() {
    btnSaveChanges->setEnabled(true);
}

void TfrmOptions::cbxCalendarMouseDown() {
    btnSaveChanges->setEnabled(true);
}
