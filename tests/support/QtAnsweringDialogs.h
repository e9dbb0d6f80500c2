// A Dialogs implementation for tests that let the program run on its own for a while: every prompt
// is recorded (a message by its text, a modal window by its object name) and answered as a user
// who declines: Cancel, no file, no colour, no font, a modal window closed at once. A test that
// needs other answers overrides the ones it needs. Installed by the test (platform::setDialogs).
#pragma once

#include <QDialog>
#include <QString>
#include <optional>
#include <vector>

#include "platform/gui/Dialogs.h"

namespace testing_support {

class AnsweringDialogs : public platform::Dialogs {
  public:
    std::vector<QString> Shown;

    void Message(const QString& text) override { Shown.push_back(text); }
    void Error(const QString&, const QString& text) override { Shown.push_back(text); }
    using platform::Dialogs::Confirm;
    platform::DialogAnswer Confirm(const QString& text, platform::DialogAnswer) override {
        Shown.push_back(text);
        return platform::DialogAnswer::Cancel;
    }
    std::optional<QString> InputBox(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    std::optional<QString> OpenFile(const platform::OpenFileRequest&) override {
        return std::nullopt;
    }
    std::optional<QColor> ChooseColor(const QColor&) override { return std::nullopt; }
    std::optional<QFont> ChooseFont(const QFont&) override { return std::nullopt; }
    int ExecModal(QDialog& dialog) override {
        Shown.push_back(dialog.objectName());
        return QDialog::Rejected;
    }
};

}  // namespace testing_support
