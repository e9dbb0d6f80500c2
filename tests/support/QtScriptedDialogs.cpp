#include "tests/support/QtScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QDialog>

namespace testing_support {

namespace {
const char* KindName(ScriptedDialogs::Kind kind) {
    switch (kind) {
        case ScriptedDialogs::Kind::Message:
            return "message box";
        case ScriptedDialogs::Kind::Error:
            return "error box";
        case ScriptedDialogs::Kind::Confirm:
            return "confirmation";
        case ScriptedDialogs::Kind::Input:
            return "input box";
        case ScriptedDialogs::Kind::OpenFile:
            return "file dialog";
        case ScriptedDialogs::Kind::Color:
            return "colour dialog";
        case ScriptedDialogs::Kind::Font:
            return "font dialog";
        case ScriptedDialogs::Kind::Modal:
            return "modal window";
    }
    return "?";
}
}  // namespace

ScriptedDialogs::ScriptedDialogs() {
    platform::setDialogs(this);
}

ScriptedDialogs::~ScriptedDialogs() {
    platform::setDialogs(nullptr);
    for (const auto& e : expected_)
        ADD_FAILURE() << "expected " << KindName(e.kind) << " \"" << e.text.toStdString()
                      << "\" was never shown";
}

void ScriptedDialogs::ExpectMessage(const QString& text) {
    expected_.push_back(Make(Kind::Message, text));
}
void ScriptedDialogs::ExpectError(const QString& text) {
    expected_.push_back(Make(Kind::Error, text));
}
void ScriptedDialogs::ExpectConfirm(const QString& text, platform::DialogAnswer answer) {
    Expectation e = Make(Kind::Confirm, text);
    e.answer = answer;
    expected_.push_back(e);
}
void ScriptedDialogs::ExpectInput(std::optional<QString> answer) {
    Expectation e = Make(Kind::Input, QString());
    e.textAnswer = std::move(answer);
    expected_.push_back(e);
}
void ScriptedDialogs::ExpectOpenFile(std::optional<QString> answer) {
    Expectation e = Make(Kind::OpenFile, QString());
    e.textAnswer = std::move(answer);
    expected_.push_back(e);
}
void ScriptedDialogs::ExpectColor(std::optional<QColor> answer) {
    Expectation e = Make(Kind::Color, QString());
    e.colorAnswer = answer;
    expected_.push_back(e);
}
void ScriptedDialogs::ExpectFont(std::optional<QFont> answer) {
    Expectation e = Make(Kind::Font, QString());
    e.fontAnswer = std::move(answer);
    expected_.push_back(e);
}
void ScriptedDialogs::ExpectModal(const QString& objectName, std::function<int(QDialog&)> handler) {
    Expectation e = Make(Kind::Modal, objectName);
    e.modal = std::move(handler);
    expected_.push_back(e);
}

ScriptedDialogs::Expectation ScriptedDialogs::Make(Kind kind, const QString& text) {
    Expectation e;
    e.kind = kind;
    e.text = text;
    return e;
}

std::optional<ScriptedDialogs::Expectation> ScriptedDialogs::Take(Kind kind, const QString& text) {
    prompts_.push_back({kind, text});
    if (expected_.empty()) {
        ADD_FAILURE() << "unexpected " << KindName(kind) << ": \"" << text.toStdString() << "\"";
        return std::nullopt;
    }
    Expectation e = expected_.front();
    expected_.pop_front();
    if (e.kind != kind) {
        ADD_FAILURE() << "expected " << KindName(e.kind) << " \"" << e.text.toStdString()
                      << "\", got " << KindName(kind) << " \"" << text.toStdString() << "\"";
        return std::nullopt;
    }
    if (!e.text.isEmpty()) {
        EXPECT_EQ(e.text.toStdString(), text.toStdString());
    }
    return e;
}

void ScriptedDialogs::Message(const QString& text) {
    Take(Kind::Message, text);
}

void ScriptedDialogs::Error(const QString&, const QString& text) {
    Take(Kind::Error, text);
}

std::optional<platform::DialogAnswer> ScriptedDialogs::LastConfirmDefault() const {
    for (auto prompt = prompts_.rbegin(); prompt != prompts_.rend(); ++prompt)
        if (prompt->kind == Kind::Confirm) return prompt->defaultAnswer;
    return std::nullopt;
}

platform::DialogAnswer ScriptedDialogs::Confirm(const QString& text,
                                                platform::DialogAnswer defaultAnswer) {
    auto e = Take(Kind::Confirm, text);
    prompts_.back().defaultAnswer = defaultAnswer;
    return e ? e->answer : platform::DialogAnswer::Cancel;
}

std::optional<QString> ScriptedDialogs::InputBox(const QString& caption, const QString&,
                                                 const QString&) {
    auto e = Take(Kind::Input, caption);
    return e ? e->textAnswer : std::nullopt;
}

std::optional<QString> ScriptedDialogs::OpenFile(const platform::OpenFileRequest& request) {
    lastOpenFile_ = request;
    auto e = Take(Kind::OpenFile, request.title);
    return e ? e->textAnswer : std::nullopt;
}

std::optional<QColor> ScriptedDialogs::ChooseColor(const QColor&) {
    auto e = Take(Kind::Color, {});
    return e ? e->colorAnswer : std::nullopt;
}

std::optional<QFont> ScriptedDialogs::ChooseFont(const QFont&) {
    auto e = Take(Kind::Font, {});
    return e ? e->fontAnswer : std::nullopt;
}

int ScriptedDialogs::ExecModal(QDialog& dialog) {
    auto e = Take(Kind::Modal, dialog.objectName());
    if (!e || !e->modal) return QDialog::Rejected;
    dialog.show();
    const int result = e->modal(dialog);
    dialog.hide();
    return result;
}

}  // namespace testing_support
