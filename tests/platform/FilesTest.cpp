// The file services under the record store: exclusive opens, working-file names, stamps,
// atomic replacement, error codes and UTF-8 cutting.
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <iterator>

#include "platform/Files.h"
#include "tests/support/TempDir.h"

namespace {

using platform::FileSystem;
using platform::OpenMode;

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Put(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

int CodeOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const platform::FileError& e) {
        return e.Code();
    }
    return 0;
}

class Files : public ::testing::Test {
  protected:
    testing_support::TempDir dir_;
    FileSystem& fs_ = platform::fileSystem();
};

TEST_F(Files, SecondExclusiveOpenIsRefusedUntilTheFirstCloses) {
    auto first = fs_.OpenExclusive(dir_.File("x"), OpenMode::Create);
    EXPECT_EQ(CodeOf([&] { fs_.OpenExclusive(dir_.File("x"), OpenMode::Read); }),
              platform::kAccessDenied);
    // creating over a held file must not cut it short either
    first->Write("data", 4);
    EXPECT_EQ(CodeOf([&] { fs_.OpenExclusive(dir_.File("x"), OpenMode::Create); }),
              platform::kAccessDenied);
    EXPECT_EQ(Slurp(dir_.File("x")), "data");
    first.reset();
    EXPECT_NO_THROW(fs_.OpenExclusive(dir_.File("x"), OpenMode::ReadWrite));
}

TEST_F(Files, OpeningFailuresCarryTheirCodes) {
    EXPECT_EQ(CodeOf([&] { fs_.OpenExclusive(dir_.File("missing"), OpenMode::Read); }),
              platform::kFileNotFound);
    Put(dir_.File("plain"), "x");
    EXPECT_EQ(CodeOf([&] { fs_.OpenExclusive(dir_.File("plain") + "/below", OpenMode::Create); }),
              platform::kPathNotFound);
}

struct ErrnoCase {
    int err;
    int code;
};

class FileErrorCodes : public ::testing::TestWithParam<ErrnoCase> {};

TEST_P(FileErrorCodes, MapToTheStoreCauses) {
    EXPECT_EQ(platform::FileErrorCodeFromErrno(GetParam().err), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(Cases, FileErrorCodes,
                         ::testing::Values(ErrnoCase{ENOENT, platform::kFileNotFound},
                                           ErrnoCase{ENOTDIR, platform::kPathNotFound},
                                           ErrnoCase{EMFILE, platform::kTooManyOpenFiles},
                                           ErrnoCase{ENFILE, platform::kTooManyOpenFiles},
                                           ErrnoCase{EACCES, platform::kAccessDenied},
                                           ErrnoCase{EWOULDBLOCK, platform::kAccessDenied},
                                           ErrnoCase{ENOSPC, platform::kDiskFull},
                                           ErrnoCase{EDQUOT, platform::kDiskFull},
                                           ErrnoCase{EIO, -1000 - EIO},
                                           ErrnoCase{EISDIR, -1000 - EISDIR}));

TEST_F(Files, UniqueNamesArePrefixedAndPaired) {
    std::string a, b;
    auto fa = fs_.CreateUnique(dir_.Path().string(), "QDB", a);
    auto fb = fs_.CreateUnique(dir_.Path().string(), "QDB", b);
    EXPECT_NE(a, b);
    for (const std::string& p : {a, b}) {
        std::string name = std::filesystem::path(p).filename().string();
        EXPECT_EQ(name.substr(0, 3), "QDB");
        EXPECT_EQ(std::filesystem::path(p).parent_path(), dir_.Path());
        EXPECT_TRUE(std::filesystem::exists(p));
    }
    EXPECT_EQ(CodeOf([&] { fs_.OpenExclusive(a, OpenMode::ReadWrite); }), platform::kAccessDenied);
}

struct PartnerCase {
    std::string data;
    std::string index;
};

class PartnerName : public ::testing::TestWithParam<PartnerCase> {};

TEST_P(PartnerName, ReplacesTheFirstThreeCharactersByQix) {
    EXPECT_EQ(platform::PartnerIndexName(GetParam().data), GetParam().index);
}

INSTANTIATE_TEST_SUITE_P(Cases, PartnerName,
                         ::testing::Values(PartnerCase{"/tmp/QDB3A.TMP", "/tmp/QIX3A.TMP"},
                                           PartnerCase{"QDBabc.TMP", "QIXabc.TMP"},
                                           PartnerCase{"/t/QDB", "/t/QIX"}));

TEST_F(Files, TempDirectoryComesFromTmpdirElseTmp) {
    const char* old = std::getenv("TMPDIR");
    std::string saved = old ? old : "";
    setenv("TMPDIR", "/somewhere/else", 1);
    EXPECT_EQ(fs_.TempDirectory(), "/somewhere/else");
    setenv("TMPDIR", "", 1);
    EXPECT_EQ(fs_.TempDirectory(), "/tmp");
    unsetenv("TMPDIR");
    EXPECT_EQ(fs_.TempDirectory(), "/tmp");
    if (old) setenv("TMPDIR", saved.c_str(), 1);
}

TEST_F(Files, StampNoticesAReplacementOfTheSameSizeAtOnce) {
    const std::string path = dir_.File("s");
    EXPECT_FALSE(fs_.Stamp(path).exists);
    Put(path, "aaaa");
    const platform::FileStamp before = fs_.Stamp(path);
    EXPECT_TRUE(before.exists);
    EXPECT_EQ(fs_.Stamp(path), before);
    Put(path + ".new", "bbbb");
    std::filesystem::rename(path + ".new", path);
    EXPECT_NE(fs_.Stamp(path), before);
}

TEST_F(Files, ReplacementTakesTheTargetsPlaceOnlyOnCommit) {
    const std::string target = dir_.File("t");
    Put(target, "old");
    {
        platform::Replacement r(fs_, target);
        r.Out().Write("new", 3);
        EXPECT_EQ(Slurp(target), "old");
    }
    EXPECT_EQ(Slurp(target), "old");
    {
        platform::Replacement r(fs_, target);
        r.Out().Write("new", 3);
        r.Commit();
    }
    EXPECT_EQ(Slurp(target), "new");
    // nothing is left beside it
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(Files, ReplacementKeepsTheTargetsPermissions) {
    const std::string target = dir_.File("p");
    Put(target, "old");
    std::filesystem::permissions(target, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::owner_write |
                                             std::filesystem::perms::group_read);
    platform::Replacement r(fs_, target);
    r.Out().Write("new", 3);
    r.Commit();
    EXPECT_EQ(std::filesystem::status(target).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);
}

struct CutCase {
    std::string text;
    std::size_t limit;
    std::string expected;
};

class CutUtf8 : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutUtf8, NeverSplitsACharacter) {
    EXPECT_EQ(platform::CutUtf8(GetParam().text, GetParam().limit), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, CutUtf8,
                         ::testing::Values(CutCase{"abc", 5, "abc"}, CutCase{"abc", 3, "abc"},
                                           CutCase{"abc", 2, "ab"}, CutCase{"a\xC3\xA9", 2, "a"},
                                           CutCase{"a\xC3\xA9", 3, "a\xC3\xA9"},
                                           CutCase{"\xE2\x82\xAC\xE2\x82\xAC", 5, "\xE2\x82\xAC"},
                                           CutCase{"\xF0\x9F\x98\x80!", 3, ""},
                                           CutCase{"x", 0, ""}));

}  // namespace
