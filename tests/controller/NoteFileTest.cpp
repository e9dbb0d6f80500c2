// The notes for the next start: kept in order across several endings, read once, and never
// read from anything but a regular file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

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

}  // namespace
