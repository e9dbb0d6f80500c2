#include "tools/TextSink.h"

#include <unistd.h>

#include <cerrno>

namespace tools {

namespace {
constexpr std::size_t kHeldBytes = 64 * 1024;
// A piece at least this long, coming when nothing is held, is written as it is: the reports
// gather their lines in large pieces themselves.
constexpr std::size_t kWrittenAtOnce = 4096;
}  // namespace

void FdSink::Put(std::string_view text) {
    if (!buffered_) return WriteOut(text);
    if (held_.size() + text.size() > kHeldBytes) Flush();
    if (held_.empty() && text.size() >= kWrittenAtOnce) return WriteOut(text);
    if (held_.capacity() < kHeldBytes) held_.reserve(kHeldBytes);
    held_ += text;
}

void FdSink::Flush() {
    WriteOut(held_);
    held_.clear();
}

bool FdSink::Good() {
    Flush();
    return !failed_;
}

void FdSink::WriteOut(std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd_, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failed_ = true;
            return;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

}  // namespace tools
