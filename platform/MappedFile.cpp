#include "platform/MappedFile.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>  // program_invocation_short_name
#include <cstring>

#include "platform/Files.h"

namespace platform {

namespace {

// What the handler writes; set up before the signal can come, so the handler only writes it.
char g_cutShortMessage[1024];
std::size_t g_cutShortLength = 0;
int g_mappings = 0;
struct sigaction g_previous;

void OnCutShort(int) {
    [[maybe_unused]] const ssize_t written = ::write(2, g_cutShortMessage, g_cutShortLength);
    ::_exit(1);
}

void Guard(const std::string& path) {
    const std::string message = std::string(program_invocation_short_name) + ": the file " + path +
                                " was cut short by another program while it was read; nothing "
                                "was changed\n";
    g_cutShortLength = std::min(message.size(), sizeof g_cutShortMessage);
    std::memcpy(g_cutShortMessage, message.data(), g_cutShortLength);
    if (g_mappings++ > 0) return;
    struct sigaction action {};
    action.sa_handler = &OnCutShort;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGBUS, &action, &g_previous);
}

void Unguard() {
    if (--g_mappings == 0) ::sigaction(SIGBUS, &g_previous, nullptr);
}

std::size_t PageSize() {
    static const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    return page;
}

}  // namespace

MappedFile::MappedFile(const File& file, const std::string& path, std::size_t length)
    : length_(length) {
    if (file.Descriptor() < 0)
        throw FileError(kFileNoCause, "map " + path + ": no descriptor", path);
    if (length_ == 0) return;
    void* bytes = ::mmap(nullptr, length_, PROT_READ, MAP_PRIVATE, file.Descriptor(), 0);
    if (bytes == MAP_FAILED) {
        const int err = errno;
        throw FileError(FileErrorCodeFromErrno(err), "map " + path + ": " + std::strerror(err),
                        path, err);
    }
    bytes_ = static_cast<const char*>(bytes);
    Guard(path);
}

MappedFile::~MappedFile() {
    if (!bytes_) return;
    ::munmap(const_cast<char*>(bytes_), length_);
    Unguard();
}

void MappedFile::Release(std::size_t from, std::size_t to) const {
    const std::size_t page = PageSize();
    const std::size_t first = (from + page - 1) / page * page;
    const std::size_t end = std::min(to, length_) / page * page;
    if (bytes_ && first < end)
        ::madvise(const_cast<char*>(bytes_) + first, end - first, MADV_DONTNEED);
}

void MappedFile::WillNeed(std::size_t from, std::size_t to) const {
    const std::size_t first = from / PageSize() * PageSize();
    const std::size_t end = std::min(to, length_);
    if (bytes_ && first < end)
        ::madvise(const_cast<char*>(bytes_) + first, end - first, MADV_WILLNEED);
}

}  // namespace platform
