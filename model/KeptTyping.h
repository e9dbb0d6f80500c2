// Unsaved typing kept when the program ended where nobody could be asked about it (a signal, the
// end of the desktop session), so that the next start can offer it back. Each editor's typing is
// one small file in the state folder (platform/StateFolder.h: mode 0600 in a folder of mode
// 0700), named after the editor; it holds the data folder it belongs to, the key of the item the
// typing began from and the texts exactly as the editor held them (UTF-8, or Windows-1252 where a
// text of an older file was not typed in). Only files the user alone could have written are
// read back.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/UnsavedChanges.h"
#include "platform/StateFolder.h"

namespace model {

// The beginning of every kept typing's name.
inline constexpr const char* kKeptTypingPrefix = "typing-";

struct TKeptTyping {
    TEditorTyping Typing;
    std::string DataFolder;  // as a full path: only a run in this folder offers it

    bool operator==(const TKeptTyping&) const = default;
};

// The file's bytes, and back; nothing for bytes that are not a kept typing, are cut short or go
// on after it.
std::string KeptTypingBytes(const TKeptTyping& kept);
std::optional<TKeptTyping> ParseKeptTyping(std::string_view bytes);

// Keeps the typing in the first keep folder that takes it (platform::KeepFile), in place of
// replacing (an earlier keep of the same editor's typing) when given.
platform::KeepResult KeepTyping(platform::FileSystem& files, const TKeptTyping& kept,
                                const std::string& replacing = std::string());

// A kept file found for a data folder: its typing, or why it cannot be read.
struct TKeptTypingFile {
    std::string Path;
    std::optional<TKeptTyping> Kept;
    std::string Problem;  // when Kept is empty: the cause, in words
};

// The typing kept for dataFolder, in the order of the keep folders and their names. Files that
// are not the user's alone are never read (and not listed); typing kept for another data
// folder is left out.
std::vector<TKeptTypingFile> KeptTypingFor(const std::string& dataFolder);

// The programs the typing would have a reminder run: each must be named when it is offered.
std::vector<std::string> ProgramsToRun(const TEditorTyping& typing);

}  // namespace model
