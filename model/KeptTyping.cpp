#include "model/KeptTyping.h"

#include <charconv>
#include <exception>

#include "model/ReminderTyping.h"
#include "platform/FileTrust.h"

namespace model {

namespace {

constexpr std::string_view kFirstLine = "Pellmark kept typing 1\n";

// Names of the editors as the files hold them, in the order of TEditorKind.
constexpr std::string_view kEditorTags[] = {"reminders", "event-types", "addresses"};

// Each text is written as its length in decimal, a colon, its bytes and a line end.
void AddText(std::string& out, std::string_view text) {
    out += std::to_string(text.size());
    out += ':';
    out += text;
    out += '\n';
}

// Reads one text written by AddText off the front of rest.
std::optional<std::string> TakeText(std::string_view& rest) {
    std::size_t length = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), length);
    if (error != std::errc() || end == rest.data() + rest.size() || *end != ':')
        return std::nullopt;
    const std::size_t start = static_cast<std::size_t>(end - rest.data()) + 1;
    if (rest.size() - start < length + 1 || rest[start + length] != '\n') return std::nullopt;
    std::string text(rest.substr(start, length));
    rest.remove_prefix(start + length + 1);
    return text;
}

}  // namespace

std::string KeptTypingBytes(const TKeptTyping& kept) {
    std::string out(kFirstLine);
    AddText(out, kEditorTags[static_cast<std::size_t>(kept.Typing.Editor)]);
    AddText(out, kept.DataFolder);
    AddText(out, kept.Typing.Key);
    AddText(out, std::to_string(kept.Typing.Texts.size()));
    for (const std::string& text : kept.Typing.Texts) AddText(out, text);
    return out;
}

std::optional<TKeptTyping> ParseKeptTyping(std::string_view bytes) {
    if (!bytes.starts_with(kFirstLine)) return std::nullopt;
    bytes.remove_prefix(kFirstLine.size());
    const std::optional<std::string> tag = TakeText(bytes);
    std::optional<std::string> folder = TakeText(bytes);
    std::optional<std::string> key = TakeText(bytes);
    const std::optional<std::string> count = TakeText(bytes);
    std::size_t texts = 0;
    if (!tag || !folder || !key || !count ||
        std::from_chars(count->data(), count->data() + count->size(), texts).ptr !=
            count->data() + count->size())
        return std::nullopt;
    TKeptTyping kept;
    bool known = false;
    for (std::size_t at = 0; at < std::size(kEditorTags); ++at) {
        if (*tag != kEditorTags[at]) continue;
        kept.Typing.Editor = static_cast<TEditorKind>(at);
        known = true;
    }
    if (!known) return std::nullopt;
    kept.DataFolder = std::move(*folder);
    kept.Typing.Key = std::move(*key);
    for (std::size_t at = 0; at < texts; ++at) {
        std::optional<std::string> text = TakeText(bytes);
        if (!text) return std::nullopt;
        kept.Typing.Texts.push_back(std::move(*text));
    }
    if (!bytes.empty()) return std::nullopt;
    return kept;
}

platform::KeepResult KeepTyping(platform::FileSystem& files, const TKeptTyping& kept,
                                const std::string& replacing) {
    const std::string name =
        kKeptTypingPrefix + std::string(kEditorTags[static_cast<std::size_t>(kept.Typing.Editor)]);
    const std::string bytes = KeptTypingBytes(kept);
    return platform::KeepFile(
        files, kept.DataFolder, name,
        [&](platform::File& out) {
            if (out.Write(bytes.data(), bytes.size()) != bytes.size())
                platform::RaiseWriteError(out);
        },
        replacing);
}

std::vector<TKeptTypingFile> KeptTypingFor(const std::string& dataFolder) {
    const std::string folder = platform::FullPath(dataFolder);
    std::vector<TKeptTypingFile> found;
    for (const std::string& path : platform::KeptEntries(folder, kKeptTypingPrefix)) {
        TKeptTypingFile file{path, std::nullopt, {}};
        try {
            file.Kept = ParseKeptTyping(platform::ReadTrustedFile(path, platform::Links::Refuse));
            if (!file.Kept) file.Problem = "it is not kept typing, or it was cut short";
        } catch (const std::exception& error) {
            file.Problem = error.what();
        }
        if (file.Kept && file.Kept->DataFolder != folder) continue;
        found.push_back(std::move(file));
    }
    return found;
}

std::vector<std::string> ProgramsToRun(const TEditorTyping& typing) {
    if (typing.Editor != TEditorKind::Reminders || typing.Texts.size() <= kTypingRunProgram ||
        typing.Texts[kTypingRunProgram].empty())
        return {};
    return {typing.Texts[kTypingRunProgram]};
}

}  // namespace model
