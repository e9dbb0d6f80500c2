// The store's numbered messages as its raising operations produce them.
#include <gtest/gtest.h>

#include <cerrno>

#include "platform/Files.h"
#include "store/QDBErrors.h"

namespace {

struct FileErrorCase {
    int code;
    int fallback;
    std::string message;
};

class RaiseFileError : public ::testing::TestWithParam<FileErrorCase> {};

TEST_P(RaiseFileError, ChoosesTheMessageByCause) {
    try {
        store::RaiseFileError(GetParam().code, GetParam().fallback, "/data/reminder.qdb");
        FAIL() << "nothing raised";
    } catch (const store::EQDBFileError& e) {
        EXPECT_EQ(e.Message(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RaiseFileError,
    ::testing::Values(
        FileErrorCase{platform::kFileNotFound, 2, "Could not find the file /data/reminder.qdb"},
        FileErrorCase{platform::kPathNotFound, 2,
                      "The drive you are trying to access is not ready"},
        FileErrorCase{platform::kTooManyOpenFiles, 2, "No more file handles are available"},
        FileErrorCase{platform::kFileInUse, 2,
                      "The file /data/reminder.qdb seems to be in use by another program"},
        FileErrorCase{platform::kNotRegularFile, 2,
                      "The file /data/reminder.qdb is not a regular file"},
        FileErrorCase{platform::kAccessDenied, 2,
                      "Access to the file /data/reminder.qdb is denied"},
        FileErrorCase{platform::kDiskFull, 2,
                      "The drive is full: the folder /data has no room left"},
        // Any other cause is told in words, never as a number.
        FileErrorCase{-1000 - EIO, 2,
                      "The file /data/reminder.qdb could not be used: input/output error"},
        FileErrorCase{-1000 - EXDEV, 2,
                      "The file /data/reminder.qdb could not be used: invalid cross-device link"},
        FileErrorCase{platform::kFileNoCause, 2,
                      "The file /data/reminder.qdb is not a valid QDB file"},
        FileErrorCase{platform::kFileNoCause, 11, "Unable to extend the file /data/reminder.qdb"}));

TEST(StoreErrors, FamilyAndListMessages) {
    struct Case {
        int n;
        std::string message;
    };
    for (const Case& c :
         {Case{12, "Duplicate keys are not allowed"}, Case{13, "Cannot insert into a sorted list"},
          Case{14, "The list index is out of bounds"}}) {
        try {
            store::RaiseListError(c.n);
            ADD_FAILURE() << "nothing raised for " << c.n;
        } catch (const store::EQDBError& e) {
            EXPECT_NE(dynamic_cast<const store::EQDBListError*>(&e), nullptr);
            EXPECT_EQ(e.Message(), c.message);
        }
    }
    try {
        store::RaiseIndexError(9, "x.qdb");
        ADD_FAILURE() << "nothing raised";
    } catch (const platform::Exception& e) {
        EXPECT_NE(dynamic_cast<const store::EQDBIndexError*>(&e), nullptr);
        EXPECT_EQ(e.Message(), "Not enough memory to extend the index to x.qdb");
    }
    EXPECT_EQ(store::QDBMessage(15), "Could not create a necessary temporary file");
}

}  // namespace
