// Which files and folders count as the user's own: owner, write bits, groups with other members,
// the sticky bit, links, and folders made private.
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/FileTrust.h"
#include "tests/support/TempDir.h"

namespace {

constexpr uid_t kNobody = 65534;

void Put(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A group that some other user belongs to by being listed in it.
std::optional<gid_t> GroupListingAnotherUser() {
    std::optional<gid_t> found;
    setgrent();
    while (const struct group* g = getgrent()) {
        for (char** m = g->gr_mem; m && *m && !found; ++m) {
            const struct passwd* user = getpwnam(*m);
            if (user && user->pw_uid != geteuid() && user->pw_uid != 0) found = g->gr_gid;
        }
        if (found) break;
    }
    endgrent();
    return found;
}

// The primary group of another user that lists nobody, so only the primary-group walk finds it.
std::optional<gid_t> PrimaryGroupOfAnotherUser() {
    const struct passwd* user = getpwuid(kNobody);
    if (!user || user->pw_gid == getegid()) return std::nullopt;
    const struct group* g = getgrgid(user->pw_gid);
    if (g && g->gr_mem && *g->gr_mem) return std::nullopt;
    return user->pw_gid;
}

// A group id that no user has in any way.
std::optional<gid_t> UnusedGroup() {
    for (gid_t gid = 54321; gid < 54400; ++gid) {
        if (getgrgid(gid)) continue;
        bool used = false;
        setpwent();
        while (const struct passwd* user = getpwent()) used = used || user->pw_gid == gid;
        endpwent();
        if (!used) return gid;
    }
    return std::nullopt;
}

bool CanGiveAway() {
    return geteuid() == 0;
}

struct OwnerCase {
    const char* name;
    mode_t mode;
    bool otherOwner;
    std::optional<gid_t> (*group)();  // nullptr: the user's own group
    const char* reason;               // a part of the reason; nullptr when trusted
};

class FileTrust : public ::testing::TestWithParam<OwnerCase> {
  protected:
    testing_support::TempDir dir_;
};

TEST_P(FileTrust, FileIsReadOnlyWhenNoOtherUserCouldHaveWrittenIt) {
    const OwnerCase& c = GetParam();
    const std::string file = dir_.File("own");
    Put(file, "text");
    if ((c.otherOwner || c.group) && !CanGiveAway()) GTEST_SKIP() << "giving files away needs root";
    if (c.group) {
        const std::optional<gid_t> gid = c.group();
        if (!gid) GTEST_SKIP() << "no such group on this system";
        ASSERT_EQ(chown(file.c_str(), static_cast<uid_t>(-1), *gid), 0);
    }
    if (c.otherOwner) {
        ASSERT_EQ(chown(file.c_str(), kNobody, static_cast<gid_t>(-1)), 0);
    }
    ASSERT_EQ(chmod(file.c_str(), c.mode), 0);

    if (!c.reason) {
        EXPECT_EQ(platform::ReadTrustedFile(file, platform::Links::Refuse), "text") << c.name;
        return;
    }
    try {
        platform::ReadTrustedFile(file, platform::Links::Refuse);
        ADD_FAILURE() << c.name << " was read";
    } catch (const platform::EUntrustedFile& e) {
        EXPECT_EQ(e.Path(), file);
        EXPECT_NE(std::string(e.what()).find(file + " is not read: "), std::string::npos);
        EXPECT_NE(e.Reason().find(c.reason), std::string::npos) << c.name << ": " << e.Reason();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Owners, FileTrust,
    ::testing::Values(
        OwnerCase{"private", 0600, false, nullptr, nullptr},
        OwnerCase{"readable by all", 0644, false, nullptr, nullptr},
        OwnerCase{"writable by all", 0666, false, nullptr, "every user may write it"},
        OwnerCase{"only others may write", 0602, false, nullptr, "every user may write it"},
        OwnerCase{"another owner", 0600, true, nullptr, "belongs to user nobody (65534)"},
        OwnerCase{"group with listed member", 0660, false, GroupListingAnotherUser,
                  "members of group"},
        OwnerCase{"another user's primary group", 0660, false, PrimaryGroupOfAnotherUser,
                  "members of group"},
        OwnerCase{"group nobody else has", 0660, false, UnusedGroup, nullptr},
        OwnerCase{"group with member, not writable", 0640, false, GroupListingAnotherUser,
                  nullptr}));

TEST(FileTrustFolders, StickyFolderMayBeWritableByOthersButMustBeOurs) {
    testing_support::TempDir dir;
    struct Case {
        mode_t mode;
        bool trusted;
    };
    for (const Case c : {Case{0700, true}, Case{0755, true}, Case{0777, false}, Case{0757, false},
                         Case{01777, true}, Case{01757, true}}) {
        ASSERT_EQ(chmod(dir.Path().c_str(), c.mode), 0);
        EXPECT_EQ(platform::FolderDistrustReason(dir.Path()).empty(), c.trusted)
            << std::oct << c.mode;
    }
    chmod(dir.Path().c_str(), 0700);
    EXPECT_NE(platform::FolderDistrustReason(dir.File("missing")), "");
    if (!CanGiveAway()) GTEST_SKIP() << "giving folders away needs root";
    const std::string theirs = dir.File("theirs");
    ASSERT_EQ(mkdir(theirs.c_str(), 01777), 0);
    ASSERT_EQ(chown(theirs.c_str(), kNobody, static_cast<gid_t>(-1)), 0);
    EXPECT_NE(platform::FolderDistrustReason(theirs).find("belongs to user nobody"),
              std::string::npos);
    // Root's folders are trusted: root could change anything anyway.
    const std::string roots = dir.File("roots");
    ASSERT_EQ(mkdir(roots.c_str(), 0755), 0);
    ASSERT_EQ(chown(roots.c_str(), 0, 0), 0);
    EXPECT_EQ(platform::FolderDistrustReason(roots), "");
}

TEST(FileTrustFolders, DataFolderRefusalNamesTheFolderAndTheRemedy) {
    testing_support::TempDir dir;
    const std::string spaced = dir.File("my folder's");
    ASSERT_EQ(mkdir(spaced.c_str(), 0700), 0);
    EXPECT_EQ(platform::DataFolderRefusal(spaced), "");
    EXPECT_EQ(platform::DataFolderRefusal(dir.File("missing")), "");
    ASSERT_EQ(chmod(spaced.c_str(), 0777), 0);
    const std::string refusal = platform::DataFolderRefusal(spaced);
    EXPECT_EQ(refusal.rfind("The folder " + spaced + " is not used: every user may write it", 0),
              0u)
        << refusal;
    // The command can be pasted into a shell as it stands.
    const std::string quoted = "'" + dir.File("my folder'\\''s") + "'";
    const std::string command = "chmod go-w " + quoted;
    EXPECT_EQ(refusal.substr(refusal.size() - command.size()), command) << refusal;
    if (!CanGiveAway()) GTEST_SKIP() << "giving folders away needs root";
    ASSERT_EQ(chown(spaced.c_str(), kNobody, static_cast<gid_t>(-1)), 0);
    ASSERT_EQ(chmod(spaced.c_str(), 0755), 0);
    const std::string theirs = platform::DataFolderRefusal(spaced);
    EXPECT_NE(theirs.find("belongs to user nobody"), std::string::npos) << theirs;
    EXPECT_NE(theirs.find("Keep the files in a folder of your own."), std::string::npos) << theirs;
}

TEST(FileTrustLinks, LinkIsFollowedOnlyWhenAskedAndItsTargetIsChecked) {
    testing_support::TempDir dir;
    Put(dir.File("target"), "text");
    chmod(dir.File("target").c_str(), 0600);
    std::filesystem::create_symlink(dir.File("target"), dir.File("link"));
    EXPECT_EQ(platform::ReadTrustedFile(dir.File("link"), platform::Links::Follow), "text");
    EXPECT_THROW(platform::ReadTrustedFile(dir.File("link"), platform::Links::Refuse),
                 platform::EInOutError);
    chmod(dir.File("target").c_str(), 0666);
    EXPECT_THROW(platform::ReadTrustedFile(dir.File("link"), platform::Links::Follow),
                 platform::EUntrustedFile);
    // A missing file is an ordinary error, not a distrusted one.
    errno = 0;
    EXPECT_EQ(platform::OpenTrustedForReading(dir.File("missing"), platform::Links::Refuse), -1);
    EXPECT_EQ(errno, ENOENT);
    // A FIFO is turned away without blocking.
    ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
    try {
        platform::ReadTrustedFile(dir.File("fifo"), platform::Links::Refuse);
        ADD_FAILURE() << "the FIFO was read";
    } catch (const platform::EInOutError& e) {
        EXPECT_NE(std::string(e.what()).find("Not a regular file"), std::string::npos);
    }
}

TEST(FileTrustPrivateFolder, MadeOrTightenedWhenOursRefusedOtherwise) {
    testing_support::TempDir dir;
    const std::string made = dir.File("made");
    platform::MakePrivateFolder(made);
    struct stat st {};
    ASSERT_EQ(lstat(made.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    // One of ours with a looser mode is taken and tightened.
    ASSERT_EQ(chmod(made.c_str(), 0777), 0);
    platform::MakePrivateFolder(made);
    ASSERT_EQ(lstat(made.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    // A link to a folder of ours is not taken: whoever made the link chose where it leads.
    std::filesystem::create_symlink(made, dir.File("link"));
    EXPECT_THROW(platform::MakePrivateFolder(dir.File("link")), platform::EUntrustedFile);
    Put(dir.File("file"), "");
    EXPECT_THROW(platform::MakePrivateFolder(dir.File("file")), platform::EUntrustedFile);
    EXPECT_THROW(platform::MakePrivateFolder(dir.File("no/such")), platform::EInOutError);
    if (!CanGiveAway()) GTEST_SKIP() << "giving folders away needs root";
    const std::string theirs = dir.File("theirs");
    ASSERT_EQ(mkdir(theirs.c_str(), 0700), 0);
    ASSERT_EQ(chown(theirs.c_str(), kNobody, static_cast<gid_t>(-1)), 0);
    EXPECT_THROW(platform::MakePrivateFolder(theirs), platform::EUntrustedFile);
}

}  // namespace
