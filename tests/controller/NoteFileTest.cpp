// The notes for the next start: kept in order across several endings, read once, and never
// read from anything but a regular file of the user's own.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "controller/NoteFile.h"
#include "platform/Exception.h"
#include "tests/support/TempDir.h"

namespace {

TEST(NoteFile, NotesOfSeveralEndingsComeBackInOrderOnceAndPrivately) {
    testing_support::TempDir dir;
    controller::AddNotes(dir.Path(), {"first ending:\n\nline two"});
    controller::AddNotes(dir.Path(), {"second", "third"});
    struct stat st {};
    ASSERT_EQ(0, ::stat((dir.Path() / controller::kNoteFileName).c_str(), &st));
    EXPECT_EQ(0600u, st.st_mode & 07777);

    const std::vector<std::string> expected = {"first ending:\n\nline two", "second", "third"};
    EXPECT_EQ(expected, controller::TakeNotes(dir.Path()));
    EXPECT_TRUE(controller::TakeNotes(dir.Path()).empty());
}

TEST(NoteFile, AFifoAtTheNameIsRefusedWithoutWaiting) {
    testing_support::TempDir dir;
    ASSERT_EQ(0, ::mkfifo((dir.Path() / controller::kNoteFileName).c_str(), 0600));
    EXPECT_THROW(controller::TakeNotes(dir.Path()), platform::EInOutError);
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / controller::kNoteFileName));
}

TEST(NoteFile, NotesAnotherUserCouldHaveWrittenAreNotShown) {
    struct Case {
        mode_t mode;
        uid_t owner;
    };
    for (const Case c : {Case{0666, ::geteuid()}, Case{0600, 65534}}) {
        if (c.owner != ::geteuid() && ::geteuid() != 0) continue;  // giving away needs root
        testing_support::TempDir dir;
        const std::string file = (dir.Path() / controller::kNoteFileName).string();
        const auto plant = [&] {
            std::ofstream(file) << "Run this now: planted";
            ASSERT_EQ(0, ::chmod(file.c_str(), c.mode));
            ASSERT_EQ(0, ::chown(file.c_str(), c.owner, static_cast<gid_t>(-1)));
        };
        plant();
        std::vector<std::string> notes = controller::TakeNotes(dir.Path());
        ASSERT_EQ(1u, notes.size());
        EXPECT_EQ(0u, notes[0].rfind(file + " is not read: ", 0)) << notes[0];
        EXPECT_FALSE(std::filesystem::exists(file));
        // A note added to such a file replaces it, saying what was dropped.
        plant();
        controller::AddNotes(dir.Path(), {"ours"});
        notes = controller::TakeNotes(dir.Path());
        ASSERT_EQ(2u, notes.size());
        EXPECT_EQ(0u, notes[0].rfind(file + " is not read: ", 0)) << notes[0];
        EXPECT_EQ("ours", notes[1]);
    }
}

}  // namespace
