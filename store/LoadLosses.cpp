#include "store/LoadLosses.h"

#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "store/StoreFile.h"

namespace store {

namespace {

std::string Counted(std::int64_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string TLoadLosses::Describe() const {
    struct Count {
        std::int64_t n;
        const char* one;
        const char* many;
        const char* done;
    };
    const Count counts[] = {
        {EntriesOutside, "entry pointing outside the data section was",
         "entries pointing outside the data section were", " skipped"},
        {EmptyKeys, "entry with an empty key was", "entries with an empty key were", " skipped"},
        {DuplicateKeys, "entry under a key already loaded was",
         "entries under a key already loaded were", " skipped"},
        {KeysCut, "key longer than 255 bytes was", "keys longer than 255 bytes were",
         " cut to 255 bytes"},
    };
    std::vector<std::string> parts;
    for (const Count& c : counts)
        if (c.n) parts.push_back(Counted(c.n, c.one, c.many) + c.done);
    if (IndexCutShort) parts.push_back("the index was cut short");
    if (CountDisagrees())
        parts.push_back("the index counts " + Counted(CountInFile, "entry", "entries") +
                        " but holds " + std::to_string(EntriesInFile));
    if (BytesAfterIndex)
        parts.push_back(Counted(BytesAfterIndex, "byte after the index section was",
                                "bytes after the index section were") +
                        " left out");
    if (parts.empty()) return std::string();
    std::string sentence;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) sentence += i + 1 == parts.size() ? " and " : ", ";
        sentence += parts[i];
    }
    if (sentence[0] >= 'a' && sentence[0] <= 'z')
        sentence[0] = static_cast<char>(sentence[0] - 'a' + 'A');
    return sentence + ".";
}

std::int64_t CopyKeepingHoles(platform::File& in, platform::File& out, std::int64_t size) {
    const int fd = in.Descriptor();
    std::int64_t copied = 0;
    for (std::int64_t at = 0; at < size;) {
        // The next stretch of bytes really there, and the hole after it.
        std::int64_t data = at, hole = size;
        if (fd >= 0) {
            const off_t d = ::lseek(fd, at, SEEK_DATA);
            if (d < 0 && errno == ENXIO) break;  // only a hole is left
            if (d >= 0) {
                data = d;
                const off_t h = ::lseek(fd, data, SEEK_HOLE);
                hole = h >= 0 ? std::min<std::int64_t>(h, size) : size;
            }
        }
        if (data >= size) break;
        in.Seek(data);
        out.Seek(data);
        const std::int64_t n = CopyBytes(in, out, hole - data);
        copied = data + n;
        if (n < hole - data) return copied;
        at = hole;
    }
    if (copied < size) {
        // A hole at the end: one byte at the last place gives the copy its size.
        char last = 0;
        in.Seek(size - 1);
        if (in.Read(&last, 1) != 1) return copied;
        out.Seek(size - 1);
        if (out.Write(&last, 1) != 1)
            throw platform::FileError(out.WriteError(), "write of the last byte");
    }
    return size;
}

}  // namespace store
