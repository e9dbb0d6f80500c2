#include "controller/SmallFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/Exception.h"
#include "platform/FileTrust.h"

namespace controller {
namespace {

[[noreturn]] void Raise(const std::filesystem::path& file, int err) {
    throw platform::EInOutError(std::strerror(err) + std::string(": ") + file.string());
}

}  // namespace

std::string ReadRegularFile(const std::filesystem::path& file) {
    return platform::ReadTrustedFile(file.string(), platform::Links::Follow);
}

void ReplaceByRename(const std::filesystem::path& file, std::string_view bytes) {
    const std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : ".";
    std::string temp = (dir / ("." + file.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) Raise(file, errno);
    const auto fail = [&](int err) {
        ::close(fd);
        ::unlink(temp.c_str());
        Raise(file, err);
    };
    if (::fchmod(fd, 0600) != 0) fail(errno);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(errno);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) fail(errno);
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        Raise(file, err);
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        Raise(file, err);
    }
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

}  // namespace controller
