#include "platform/gui/Dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFontInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/gui/Icons.h"
#include "platform/gui/WindowConventions.h"

namespace platform {

namespace {
Dialogs* g_dialogs = nullptr;

QString title() {
    return QApplication::applicationDisplayName();
}

// The font as the dialog should open on it: in the family it is really drawn with. A face that
// is not installed would otherwise open on Qt's generic fallback family, which offers no bold.
QFont AsDrawn(const QFont& font) {
    QFont shown = font;
    shown.setFamily(QFontInfo(font).family());
    return shown;
}

}  // namespace

QMessageBox::StandardButton RunMessageBox(QMessageBox::Icon icon, const QString& caption,
                                          const QString& text, QMessageBox::StandardButtons buttons,
                                          QMessageBox::StandardButton defaultButton) {
    QMessageBox box(icon, caption, text, buttons);
    box.setObjectName("MessageBox");
    box.setDefaultButton(defaultButton);
    box.setWindowIcon(pellmarkIcon());
    // The box takes its width from its text; a short text would leave no room for the title.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        grid->addItem(
            new QSpacerItem(WidthForTitle(caption), 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
            grid->rowCount(), 0, 1, grid->columnCount());
    }
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void QtDialogs::Message(const QString& text) {
    RunMessageBox(QMessageBox::Information, title(), text, QMessageBox::Ok, QMessageBox::Ok);
}

void QtDialogs::Error(const QString& caption, const QString& text) {
    RunMessageBox(QMessageBox::Critical, caption.isEmpty() ? title() : caption, text,
                  QMessageBox::Ok, QMessageBox::Ok);
}

DialogAnswer QtDialogs::Confirm(const QString& text, DialogAnswer defaultAnswer) {
    const QMessageBox::StandardButton defaultButton =
        defaultAnswer == DialogAnswer::No       ? QMessageBox::No
        : defaultAnswer == DialogAnswer::Cancel ? QMessageBox::Cancel
                                                : QMessageBox::Yes;
    const auto answer =
        RunMessageBox(QMessageBox::Question, title(), text,
                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, defaultButton);
    if (answer == QMessageBox::Yes) return DialogAnswer::Yes;
    if (answer == QMessageBox::No) return DialogAnswer::No;
    return DialogAnswer::Cancel;
}

std::optional<QString> QtDialogs::InputBox(const QString& caption, const QString& prompt,
                                           const QString& initial) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(nullptr, caption, prompt, QLineEdit::Normal, initial, &ok);
    if (!ok) return std::nullopt;
    return text;
}

std::optional<QString> QtDialogs::OpenFile(const OpenFileRequest& request) {
    QFileDialog dialog(nullptr, request.title, request.initialDirectory);
    dialog.setNameFilters(request.nameFilters);
    dialog.setDefaultSuffix(request.defaultSuffix);
    dialog.setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setAcceptMode(request.mustExist ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // Whoever writes the file asks before replacing one (through this seam, so that it is asked
    // once and scripted tests hear it).
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front();
}

std::optional<QColor> QtDialogs::ChooseColor(const QColor& initial) {
    const QColor color = QColorDialog::getColor(initial, nullptr, title());
    if (!color.isValid()) return std::nullopt;
    return color;
}

std::optional<QFont> QtDialogs::ChooseFont(const QFont& initial) {
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, AsDrawn(initial), nullptr, title());
    if (!ok) return std::nullopt;
    return font;
}

std::optional<FontChoice> QtDialogs::ChooseFontWithColor(const QFont& initial,
                                                         const QColor& color) {
    // Qt's font dialog has no colour choice; it is embedded beside a colour button so that the
    // font's colour is chosen in the same step, as users of the program expect.
    QDialog dialog;
    dialog.setWindowTitle(title());
    dialog.setWindowIcon(pellmarkIcon());
    auto* fonts = new QFontDialog(AsDrawn(initial), &dialog);
    fonts->setObjectName("FontDialog");
    fonts->setWindowFlags(Qt::Widget);
    fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    QColor chosen = color;
    auto* colorButton = new QPushButton(QObject::tr("&Colour..."), &dialog);
    auto* swatch = new QLabel(&dialog);
    swatch->setFixedSize(48, 20);
    swatch->setFrameShape(QFrame::Box);
    swatch->setAutoFillBackground(true);
    auto paintSwatch = [swatch, &chosen] {
        QPalette palette = swatch->palette();
        palette.setColor(QPalette::Window, chosen);
        swatch->setPalette(palette);
    };
    paintSwatch();
    QObject::connect(colorButton, &QPushButton::clicked, &dialog, [&] {
        const QColor picked = QColorDialog::getColor(chosen, &dialog, title());
        if (!picked.isValid()) return;
        chosen = picked;
        paintSwatch();
    });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(colorButton);
    colorRow->addWidget(swatch);
    colorRow->addStretch(1);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(fonts);
    layout->addLayout(colorRow);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return FontChoice{fonts->currentFont(), chosen};
}

int QtDialogs::ExecModal(QDialog& dialog) {
    return dialog.exec();
}

Dialogs& dialogs() {
    static QtDialogs qt;
    return g_dialogs ? *g_dialogs : qt;
}

bool MayReplace(const QString& path) {
    return !QFileInfo::exists(path) ||
           dialogs().Confirm(QStringLiteral("%1 exists already. Replace it?").arg(path)) ==
               DialogAnswer::Yes;
}

void setDialogs(Dialogs* dialogs) {
    g_dialogs = dialogs;
}

}  // namespace platform
