#include "app/TypingKeeper.h"

#include <QString>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>

#include "controller/NoteFile.h"
#include "controller/fInvisible.h"
#include "editors/DataInput.h"
#include "editors/Events.h"
#include "editors/UnsavedTypingQuestion.h"
#include "editors/frmAddress.h"
#include "model/KeptTyping.h"
#include "platform/Files.h"
#include "platform/StateFolder.h"
#include "platform/gui/Dialogs.h"

namespace {

std::string DataFolder() {
    return platform::FullPath(std::filesystem::current_path().string());
}

QString ShownEditorName(model::TEditorKind editor) {
    return QString::fromUtf8(model::EditorName(editor));
}

}  // namespace

void TTypingKeeper::Keep(bool attended) {
    const auto typingOf = [](const auto* editor) -> std::optional<model::TEditorTyping> {
        return editor ? editor->UnsavedTyping() : std::nullopt;
    };
    // In the order of model::TEditorKind.
    const std::optional<model::TEditorTyping> typings[] = {
        typingOf(forms_.Database), typingOf(forms_.EventEditor), typingOf(forms_.AddressBook)};
    for (const std::optional<model::TEditorTyping>& typing : typings) {
        if (!typing) continue;
        std::string& earlier = keptThisRun_[typing->Editor];
        const platform::KeepResult result =
            model::KeepTyping(platform::fileSystem(), {*typing, DataFolder()}, earlier);
        if (!result.Kept()) {
            // What this run kept earlier, if anything, stays: older typing is better than none.
            Tell(QStringLiteral("Pellmark could not keep the typing the %1 held unsaved: no "
                                "folder took it (%2).")
                     .arg(ShownEditorName(typing->Editor),
                          QString::fromStdString(platform::DescribeRefused(result.refused))),
                 attended);
            continue;
        }
        earlier = result.path;
    }
    // An editor whose typing was kept earlier in the run and has been saved or dropped since.
    for (auto& [editor, path] : keptThisRun_) {
        const bool stillUnsaved = typings[static_cast<std::size_t>(editor)].has_value();
        if (stillUnsaved || path.empty()) continue;
        Remove(path, attended);
        path.clear();
    }
}

void TTypingKeeper::Offer() {
    for (const model::TKeptTypingFile& file : model::KeptTypingFor(DataFolder())) {
        if (!file.Kept) {
            platform::dialogs().Message(
                QStringLiteral(
                    "Pellmark kept typing in %1 that it cannot read now: %2. The file is "
                    "left where it is.")
                    .arg(QString::fromStdString(file.Path), QString::fromStdString(file.Problem)));
            continue;
        }
        const model::TEditorTyping& typing = file.Kept->Typing;
        // A second typing for an editor that holds one already waits for the next start.
        if (Holds(typing.Editor)) continue;
        switch (platform::dialogs().Confirm(editors::KeptTypingQuestion(typing))) {
            case platform::DialogAnswer::Yes:
                Restore(typing);
                Remove(file.Path, true);
                break;
            case platform::DialogAnswer::No:
                Remove(file.Path, true);
                break;
            case platform::DialogAnswer::Ok:
            case platform::DialogAnswer::Cancel:
                break;
        }
    }
}

bool TTypingKeeper::Holds(model::TEditorKind editor) const {
    switch (editor) {
        case model::TEditorKind::Reminders:
            return forms_.Database && forms_.Database->HasUnsavedTyping();
        case model::TEditorKind::EventTypes:
            return forms_.EventEditor && forms_.EventEditor->HasUnsavedTyping();
        case model::TEditorKind::Addresses:
            return forms_.AddressBook && forms_.AddressBook->HasUnsavedTyping();
    }
    return false;
}

void TTypingKeeper::Restore(const model::TEditorTyping& typing) {
    switch (typing.Editor) {
        case model::TEditorKind::Reminders:
            if (forms_.Database) forms_.Database->RestoreTyping(typing);
            break;
        case model::TEditorKind::EventTypes:
            if (forms_.EventEditor) forms_.EventEditor->RestoreTyping(typing);
            break;
        case model::TEditorKind::Addresses:
            if (!forms_.AddressBook && forms_.Controller) forms_.Controller->AddressBook1Click();
            if (forms_.AddressBook) forms_.AddressBook->RestoreTyping(typing);
            break;
    }
}

void TTypingKeeper::Remove(const std::string& path, bool attended) {
    try {
        platform::RemoveKept(path);
    } catch (const std::exception& error) {
        Tell(QStringLiteral("Pellmark could not remove the kept typing %1: %2. It may be offered "
                            "once more at a start.")
                 .arg(QString::fromStdString(path), QString::fromStdString(error.what())),
             attended);
    }
}

void TTypingKeeper::Tell(const QString& text, bool attended) {
    if (attended) {
        platform::dialogs().Message(text);
        return;
    }
    try {
        controller::AddNotes(std::filesystem::current_path(), {text.toStdString()});
    } catch (const std::exception& error) {
        // Nobody to tell now: standard error is all there is.
        std::fprintf(stderr, "pellmark: %s\n(%s)\n", text.toLocal8Bit().constData(), error.what());
    }
}
