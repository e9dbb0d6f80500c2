// Exports into a file the user names: what stands at the name decides whether it is replaced, the
// permissions the new file gets, and that a refused or unfinished export changes nothing. Another
// user's file is made with lchown when the tests run as root; otherwise the owner check is told
// which files count as another user's (setBelongsToUserForTesting).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <utility>

#include "platform/ReplaceFile.h"
#include "tests/support/DirListing.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

constexpr uid_t kNobody = 65534;

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Put(const std::string& path, const std::string& text, mode_t mode) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    ::chmod(path.c_str(), mode);
}

mode_t ModeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(0, ::stat(path.c_str(), &st)) << path;
    return st.st_mode & 07777;
}

// Makes files look as if another user owned them: for real as root, else through the seam.
class Owners {
  public:
    Owners() {
        if (::geteuid() == 0) return;
        platform::setBelongsToUserForTesting([this](const struct stat& st) {
            return st.st_uid == ::geteuid() && !foreign_.count({st.st_dev, st.st_ino});
        });
    }
    ~Owners() { platform::setBelongsToUserForTesting({}); }
    void MakeForeign(const std::string& path) {
        if (::geteuid() == 0) {
            ASSERT_EQ(0, ::lchown(path.c_str(), kNobody, kNobody)) << std::strerror(errno);
            return;
        }
        struct stat st {};
        ASSERT_EQ(0, ::lstat(path.c_str(), &st));
        foreign_.insert({st.st_dev, st.st_ino});
    }

  private:
    std::set<std::pair<dev_t, ino_t>> foreign_;
};

struct TargetCase {
    const char* name;
    // Makes what stands at dir/"export" (and any file it leads to).
    std::function<void(const TempDir&, Owners&)> make;
    // Where the export lands (relative to dir), and the mode it gets; nothing: refused.
    std::optional<std::string> landsIn;
    mode_t mode = 0;
    const char* refusal = "";  // words the refusal holds
};

class ExportTargets : public ::testing::TestWithParam<TargetCase> {
  protected:
    TempDir dir_;
    Owners owners_;
};

TEST_P(ExportTargets, AreReplacedWithTheRightPermissionsOrRefusedLeavingAllAsItWas) {
    const TargetCase& c = GetParam();
    c.make(dir_, owners_);
    if (HasFatalFailure()) return;
    const std::vector<std::string> before = testing_support::EntryNames(dir_.Path());
    const std::string target = dir_.File("export");
    if (!c.landsIn) {
        try {
            platform::ReplaceFileWith(target, "BEGIN:VCARD\r\n");
            ADD_FAILURE() << "the export was not refused";
        } catch (const platform::FileError& e) {
            EXPECT_NE(std::string(e.what()).find(target), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.refusal), std::string::npos) << e.what();
        }
        EXPECT_EQ(before, testing_support::EntryNames(dir_.Path()));
        std::error_code ec;
        if (fs::is_regular_file(target, ec)) {
            EXPECT_EQ("old", Slurp(target));
        }
        return;
    }
    platform::ReplaceFileWith(target, "new");
    const std::string landed = dir_.File(*c.landsIn);
    EXPECT_EQ("new", Slurp(landed));
    EXPECT_EQ(c.mode, ModeOf(landed));
    struct stat st {};
    ASSERT_EQ(0, ::stat(landed.c_str(), &st));
    EXPECT_EQ(::geteuid(), st.st_uid);
    // A link that was followed stays a link; nothing is left beside the file.
    EXPECT_EQ(*c.landsIn != "export", fs::is_symlink(target));
    std::set<std::string> after(before.begin(), before.end());
    after.insert("export");
    EXPECT_EQ(std::vector<std::string>(after.begin(), after.end()),
              testing_support::EntryNames(dir_.Path()));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ExportTargets,
    ::testing::Values(
        TargetCase{"Nothing", [](const TempDir&, Owners&) {}, "export", 0600},
        TargetCase{"OwnFile0644",
                   [](const TempDir& d, Owners&) { Put(d.File("export"), "old", 0644); }, "export",
                   0644},
        TargetCase{"OwnFileEveryoneMayWrite",
                   [](const TempDir& d, Owners&) { Put(d.File("export"), "old", 0666); }, "export",
                   0644},
        TargetCase{"OwnFileOfTheGroupAndRunnable",
                   [](const TempDir& d, Owners&) { Put(d.File("export"), "old", 04775); }, "export",
                   0755},
        TargetCase{"AnotherUsersFileEveryoneMayRead",
                   [](const TempDir& d, Owners& o) {
                       Put(d.File("export"), "old", 0666);
                       o.MakeForeign(d.File("export"));
                   },
                   "export", 0600},
        TargetCase{"OwnLinkToOwnFile",
                   [](const TempDir& d, Owners&) {
                       fs::create_directory(d.File("synced"));
                       Put(d.File("synced/cards.vcf"), "old", 0640);
                       fs::create_symlink("synced/cards.vcf", d.File("export"));
                   },
                   "synced/cards.vcf", 0640},
        TargetCase{"OwnLinksInARowToOwnFile",
                   [](const TempDir& d, Owners&) {
                       Put(d.File("cards.vcf"), "old", 0644);
                       fs::create_symlink(d.File("cards.vcf"), d.File("middle"));
                       fs::create_symlink("middle", d.File("export"));
                   },
                   "cards.vcf", 0644},
        TargetCase{"OwnLinkToAnotherUsersFile",
                   [](const TempDir& d, Owners& o) {
                       Put(d.File("theirs.vcf"), "old", 0666);
                       o.MakeForeign(d.File("theirs.vcf"));
                       fs::create_symlink(d.File("theirs.vcf"), d.File("export"));
                   },
                   std::nullopt, 0, "theirs.vcf, which belongs to user"},
        TargetCase{"AnotherUsersLinkToOwnFile",
                   [](const TempDir& d, Owners& o) {
                       Put(d.File("mine.vcf"), "old", 0600);
                       fs::create_symlink(d.File("mine.vcf"), d.File("export"));
                       o.MakeForeign(d.File("export"));
                   },
                   std::nullopt, 0, "symbolic link that belongs to user"},
        TargetCase{"AnotherUsersLinkOnTheWay",
                   [](const TempDir& d, Owners& o) {
                       Put(d.File("mine.vcf"), "old", 0600);
                       fs::create_symlink(d.File("mine.vcf"), d.File("middle"));
                       o.MakeForeign(d.File("middle"));
                       fs::create_symlink("middle", d.File("export"));
                   },
                   std::nullopt, 0, "middle on its way belongs to user"},
        TargetCase{"DanglingLink",
                   [](const TempDir& d, Owners&) {
                       fs::create_symlink(d.File("unmounted/cards.vcf"), d.File("export"));
                   },
                   std::nullopt, 0, "unmounted/cards.vcf, which does not exist"},
        TargetCase{"LinksInACircle",
                   [](const TempDir& d, Owners&) {
                       fs::create_symlink("other", d.File("export"));
                       fs::create_symlink("export", d.File("other"));
                   },
                   std::nullopt, 0, "circle"},
        TargetCase{"Folder",
                   [](const TempDir& d, Owners&) { fs::create_directory(d.File("export")); },
                   std::nullopt, 0, "export: a folder"},
        TargetCase{"LinkToAFolder",
                   [](const TempDir& d, Owners&) {
                       fs::create_directory(d.File("inside"));
                       fs::create_symlink("inside", d.File("export"));
                   },
                   std::nullopt, 0, "inside, which is a folder"},
        TargetCase{"Pipe",
                   [](const TempDir& d, Owners&) {
                       ASSERT_EQ(0, ::mkfifo(d.File("export").c_str(), 0600));
                   },
                   std::nullopt, 0, "not a regular file"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReplaceFile, AnExportNotCommittedLeavesTheTargetAsItWasAndNothingBeside) {
    TempDir dir;
    const std::string target = dir.File("cards.vcf");
    Put(target, "old", 0644);
    {
        platform::ReplaceFile file(target);
        file.Write(std::string(200 * 1024, 'x'));  // past the buffer: on disk already
    }
    EXPECT_EQ("old", Slurp(target));
    EXPECT_EQ(std::vector<std::string>{"cards.vcf"}, testing_support::EntryNames(dir.Path()));
}

TEST(ReplaceFile, StreamedPiecesOfEverySizeArriveInOrder) {
    TempDir dir;
    const std::string target = dir.File("calendar.ics");
    std::string expected;
    {
        platform::ReplaceFile file(target);
        for (std::size_t size : {1u, 70000u, 3u, 65536u, 65535u, 2u, 300000u}) {
            const std::string piece(size, static_cast<char>('a' + expected.size() % 26));
            file.Write(piece);
            expected += piece;
        }
        file.Commit();
    }
    EXPECT_EQ(expected, Slurp(target));
}

// A folder the user may not write: as root, permissions do not stop the write, so the export
// runs in a child that gave up root.
TEST(ReplaceFile, AFolderThatTakesNoNewFileIsNamedInTheMessage) {
    TempDir dir;
    fs::permissions(dir.Path(),
                    fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    const std::string folder = dir.File("read-only");
    fs::create_directory(folder);
    Put(folder + "/cards.vcf", "old", 0644);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_exec |
                                fs::perms::others_exec);
    const auto exportThere = [&]() -> std::string {
        try {
            platform::ReplaceFileWith(folder + "/cards.vcf", "new");
        } catch (const platform::FileError& e) {
            return e.what();
        }
        return "";
    };
    std::string message;
    if (::geteuid() != 0) {
        message = exportThere();
    } else {
        int pipeEnds[2];
        ASSERT_EQ(0, ::pipe(pipeEnds));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(2);
            const std::string said = exportThere();
            const ssize_t written = ::write(pipeEnds[1], said.data(), said.size());
            ::_exit(written == static_cast<ssize_t>(said.size()) ? 0 : 3);
        }
        ::close(pipeEnds[1]);
        char buffer[1024];
        ssize_t n = 0;
        while ((n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0) message.append(buffer, n);
        ::close(pipeEnds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    EXPECT_NE(message.find("cannot make a file in the folder " + folder), std::string::npos)
        << message;
    EXPECT_NE(message.find("permission denied"), std::string::npos) << message;
    EXPECT_EQ("old", Slurp(folder + "/cards.vcf"));
}

}  // namespace
