// A Dialogs implementation for tests: each prompt the program shows must have been expected, in
// order, with its answer; every prompt is recorded; a prompt nobody expected, or an expectation
// left unused when the object dies, fails the test. Installs itself while it lives.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "platform/gui/Dialogs.h"

namespace testing_support {

class ScriptedDialogs final : public platform::Dialogs {
  public:
    enum class Kind { Message, Error, Confirm, Input, OpenFile, Color, Font, Modal };

    struct Prompt {
        Kind kind;
        QString text;  // the message, the caption or the dialog's object name
        // What Return answers, for a confirmation.
        platform::DialogAnswer defaultAnswer = platform::DialogAnswer::Ok;
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // An empty expected text matches any text.
    void ExpectMessage(const QString& text = {});
    void ExpectError(const QString& text = {});
    void ExpectConfirm(const QString& text, platform::DialogAnswer answer);
    void ExpectInput(std::optional<QString> answer);
    void ExpectOpenFile(std::optional<QString> answer);
    void ExpectColor(std::optional<QColor> answer);
    void ExpectFont(std::optional<QFont> answer);
    // The handler stands in for the user while the window is up (it may click its buttons) and
    // returns the result code.
    void ExpectModal(const QString& objectName, std::function<int(QDialog&)> handler);

    const std::vector<Prompt>& Prompts() const { return prompts_; }
    // What Return would have answered to the last confirmation; nothing when none was asked.
    std::optional<platform::DialogAnswer> LastConfirmDefault() const;
    bool AllUsed() const { return expected_.empty(); }

    void Message(const QString& text) override;
    void Error(const QString& title, const QString& text) override;
    using platform::Dialogs::Confirm;
    platform::DialogAnswer Confirm(const QString& text,
                                   platform::DialogAnswer defaultAnswer) override;
    std::optional<QString> InputBox(const QString& caption, const QString& prompt,
                                    const QString& initial) override;
    std::optional<QString> OpenFile(const platform::OpenFileRequest& request) override;
    std::optional<QColor> ChooseColor(const QColor& initial) override;
    std::optional<QFont> ChooseFont(const QFont& initial) override;
    int ExecModal(QDialog& dialog) override;

    // The last open-file request, for checking filters and directories.
    const platform::OpenFileRequest& LastOpenFileRequest() const { return lastOpenFile_; }

  private:
    struct Expectation {
        Kind kind = Kind::Message;
        QString text;
        platform::DialogAnswer answer = platform::DialogAnswer::Ok;
        std::optional<QString> textAnswer;
        std::optional<QColor> colorAnswer;
        std::optional<QFont> fontAnswer;
        std::function<int(QDialog&)> modal;
    };

    static Expectation Make(Kind kind, const QString& text);
    // Records the prompt and returns the matching expectation, or nothing (after failing the
    // test) when the prompt was not expected.
    std::optional<Expectation> Take(Kind kind, const QString& text);

    std::deque<Expectation> expected_;
    std::vector<Prompt> prompts_;
    platform::OpenFileRequest lastOpenFile_;
};

}  // namespace testing_support
