#include "platform/gui/Dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace platform {

namespace {
Dialogs* g_dialogs = nullptr;

QString title() { return QApplication::applicationDisplayName(); }
}  // namespace

void QtDialogs::Message(const QString& text) {
    QMessageBox::information(nullptr, title(), text, QMessageBox::Ok);
}

void QtDialogs::Error(const QString& caption, const QString& text) {
    QMessageBox::critical(nullptr, caption.isEmpty() ? title() : caption, text, QMessageBox::Ok);
}

DialogAnswer QtDialogs::Confirm(const QString& text) {
    const auto answer =
        QMessageBox::question(nullptr, title(), text,
                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                              QMessageBox::Yes);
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
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front();
}

std::optional<QColor> QtDialogs::ChooseColor(const QColor& initial) {
    const QColor color = QColorDialog::getColor(initial, nullptr, title());
    if (!color.isValid()) return std::nullopt;
    return color;
}

std::optional<QFont> QtDialogs::ChooseFont(const QFont& initial) {
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, nullptr, title());
    if (!ok) return std::nullopt;
    return font;
}

int QtDialogs::ExecModal(QDialog& dialog) { return dialog.exec(); }

Dialogs& dialogs() {
    static QtDialogs qt;
    return g_dialogs ? *g_dialogs : qt;
}

void setDialogs(Dialogs* dialogs) { g_dialogs = dialogs; }

}  // namespace platform
