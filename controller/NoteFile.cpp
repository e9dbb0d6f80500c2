#include "controller/NoteFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include "controller/SmallFiles.h"
#include "platform/FileTrust.h"

namespace controller {
namespace {

// Between two notes; a note's own text never holds a form feed on a line of its own.
constexpr std::string_view kSeparator = "\n\f\n";

bool Exists(const std::filesystem::path& file) {
    struct stat st {};
    return ::lstat(file.c_str(), &st) == 0;
}

std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> notes;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(kSeparator, start);
        if (end == std::string::npos) end = text.size();
        if (end > start) notes.push_back(text.substr(start, end - start));
        start = end + kSeparator.size();
    }
    return notes;
}

// The notes already in the file; a file another user made or could have changed gives instead
// one note that says so (and is replaced or removed unread).
std::string EarlierNotes(const std::filesystem::path& file) {
    try {
        return ReadRegularFile(file);
    } catch (const platform::EUntrustedFile& error) {
        return error.what() + std::string(".");
    }
}

}  // namespace

void AddNotes(const std::filesystem::path& dir, const std::vector<std::string>& notes) {
    if (notes.empty()) return;
    const std::filesystem::path file = dir / kNoteFileName;
    std::string text = Exists(file) ? EarlierNotes(file) : std::string();
    for (const std::string& note : notes) {
        if (!text.empty()) text.append(kSeparator);
        text.append(note);
    }
    ReplaceByRename(file, text);
}

std::vector<std::string> TakeNotes(const std::filesystem::path& dir) {
    const std::filesystem::path file = dir / kNoteFileName;
    if (!Exists(file)) return {};
    std::vector<std::string> notes = Split(EarlierNotes(file));
    ::unlink(file.c_str());
    return notes;
}

}  // namespace controller
