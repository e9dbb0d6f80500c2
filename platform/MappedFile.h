// A read-only mapping of an open file's first bytes, for readers that walk a large file without
// copying it and without holding more of it than they are reading: the pages a reader is done
// with are let go again (Release), so a walk over a file far larger than memory stays small.
// A file cut short by another program while it is mapped would end the process with SIGBUS at
// the next read of a page it lost; while a mapping lives, that signal ends the process with a
// message naming the file and exit status 1 instead. Owned by the platform layer.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

class File;

class MappedFile {
  public:
    // Maps the first length bytes of file (named path in messages). Throws FileError when the
    // file has no descriptor or cannot be mapped.
    MappedFile(const File& file, const std::string& path, std::size_t length);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    std::string_view Bytes() const { return {bytes_, length_}; }
    // Lets this process's pages of the bytes [from, to) go (whole pages within them only); they
    // stay in the page cache and come back when read again.
    void Release(std::size_t from, std::size_t to) const;
    // Asks for the bytes [from, to) to be read ahead from the disk.
    void WillNeed(std::size_t from, std::size_t to) const;

  private:
    const char* bytes_ = nullptr;
    std::size_t length_ = 0;
};

}  // namespace platform
