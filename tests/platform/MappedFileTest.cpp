// The read-only mapping of a file: the bytes as the file holds them, pages let go that read back
// the same, and a file cut short while mapped ending the process with a message naming the file
// rather than a bus error.
#include "platform/MappedFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "platform/Files.h"
#include "tests/support/TempDir.h"

namespace {

std::string Pattern(std::size_t n) {
    std::string bytes(n, '\0');
    for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>('a' + i % 23);
    return bytes;
}

TEST(MappedFile, HoldsTheFilesBytesAndReadsThemBackAfterLettingThemGo) {
    testing_support::TempDir dir;
    const std::string path = dir.File("f");
    const std::string bytes = Pattern(3 * 65536 + 123);
    std::ofstream(path, std::ios::binary) << bytes;
    const auto file = platform::fileSystem().OpenExclusive(path, platform::OpenMode::Read);
    const platform::MappedFile map(*file, path, bytes.size() - 100);
    EXPECT_EQ(map.Bytes(), std::string_view(bytes).substr(0, bytes.size() - 100));
    map.Release(10, 2 * 65536);
    map.WillNeed(0, bytes.size());
    EXPECT_EQ(map.Bytes(), std::string_view(bytes).substr(0, bytes.size() - 100));
}

TEST(MappedFileDeathTest, AFileCutShortWhileMappedEndsTheRunWithTheFilesName) {
    testing_support::TempDir dir;
    const std::string path = dir.File("store.qdb");
    std::ofstream(path, std::ios::binary) << Pattern(5 * 4096);
    EXPECT_EXIT(
        {
            const auto file = platform::fileSystem().OpenExclusive(path, platform::OpenMode::Read);
            const platform::MappedFile map(*file, path, 5 * 4096);
            if (::truncate(path.c_str(), 0) != 0) std::_Exit(3);
            volatile char c = map.Bytes()[4 * 4096 + 1];
            (void)c;
            std::_Exit(4);
        },
        ::testing::ExitedWithCode(1), "the file .*store\\.qdb was cut short by another program");
}

}  // namespace
