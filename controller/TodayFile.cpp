#include "controller/TodayFile.h"

#include <sys/stat.h>

#include <ctime>

#include "controller/SmallFiles.h"

namespace controller {
namespace {

// The local calendar day of a file's last write.
bool LastWriteDay(const std::filesystem::path& file, model::TDateTime& day) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    std::tm local{};
    const std::time_t seconds = st.st_mtim.tv_sec;
    if (!localtime_r(&seconds, &local)) return false;
    day = model::EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return true;
}

bool IsSkipped(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

bool DeleteStaleTodayFile(const std::filesystem::path& file, model::TDateTime today) {
    model::TDateTime day = 0;
    if (!LastWriteDay(file, day) || day >= model::DateOf(today)) return false;
    std::error_code error;
    return std::filesystem::remove(file, error);
}

std::vector<std::string> ReadTodayFile(const std::filesystem::path& file) {
    const std::string text = ReadRegularFile(file);
    static const std::string kEntryStart = "Today is: ";
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (true) {
        while (pos < text.size() && IsSkipped(text[pos])) ++pos;
        if (pos >= text.size()) break;
        const std::size_t end = text.find_first_of("\r\n", pos);
        std::string line =
            text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        pos = end == std::string::npos ? text.size() : end;
        if (line.compare(0, kEntryStart.size(), kEntryStart) == 0 && !lines.empty())
            lines.emplace_back("  ");
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace controller

namespace controller {

namespace {

std::string Joined(std::string text, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) text.append(line).append("\r\n");
    return text;
}

std::string Folded(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace

void WriteTodayFile(const std::filesystem::path& file, const std::vector<std::string>& lines) {
    ReplaceByRename(file, Joined({}, lines));
}

void AppendTodayFile(const std::filesystem::path& file, const std::vector<std::string>& lines) {
    std::error_code error;
    const std::string held =
        std::filesystem::is_regular_file(file, error) ? ReadRegularFile(file) : std::string();
    ReplaceByRename(file, Joined(held, lines));
}

std::string EntryDateText(const std::string& line) {
    static const std::string kStart = "Today is: ";
    static const std::string kSetFor = "   Reminder set for : ";
    if (line.compare(0, kStart.size(), kStart) != 0) return {};
    const std::size_t setFor = line.find(kSetFor);
    if (setFor == std::string::npos) return {};
    // The event date holds no blank; the date text is all that follows it.
    const std::size_t blank = line.find(' ', setFor + kSetFor.size());
    return blank == std::string::npos ? std::string() : line.substr(blank + 1);
}

void TBroughtUpToday::Begin(model::TDateTime day) {
    day_ = model::DateOf(day);
    folded_.clear();
}

void TBroughtUpToday::Read(const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        if (std::string text = EntryDateText(line); !text.empty()) Note(text);
}

void TBroughtUpToday::Note(const std::string& dateText) {
    folded_.insert(Folded(dateText));
}

bool TBroughtUpToday::Has(const std::string& dateText) const {
    return folded_.count(Folded(dateText)) > 0;
}

}  // namespace controller
