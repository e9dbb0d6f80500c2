#include "controller/TodayFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/Exception.h"
#include "platform/gui/StoredText.h"

namespace controller {
namespace {

// The local calendar day of a file's last write.
bool LastWriteDay(const std::filesystem::path& file, model::TDateTime& day) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return false;
    std::tm local{};
    const std::time_t seconds = st.st_mtim.tv_sec;
    if (!localtime_r(&seconds, &local)) return false;
    day = model::EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return true;
}

[[noreturn]] void RaiseInOutError(const std::filesystem::path& file) {
    throw platform::EInOutError(std::strerror(errno) + std::string(": ") + file.string());
}

std::string ReadWholeFile(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) RaiseInOutError(file);
    std::string text;
    char buffer[8192];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int saved = errno;
            ::close(fd);
            errno = saved;
            RaiseInOutError(file);
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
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
    const std::string text = ReadWholeFile(file);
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

QString TextOfFileLine(const std::string& line) {
    return platform::TextOfStored(line);
}

}  // namespace controller
