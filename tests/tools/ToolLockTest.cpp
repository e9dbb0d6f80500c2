// The tool beside a running program: its writing commands are refused while another holds the
// store (naming the holder), its reading commands still work, and a write that had to go beside
// a file replaced under it ends with status 1 naming where it went.
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/Collation.h"
#include "platform/Files.h"
#include "store/QDB.h"
#include "tests/support/DirListing.h"
#include "tests/support/TempDir.h"
#include "tests/tools/ToolProcess.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Process;

class ToolBesideTheProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!fs::exists(testing_support::ToolBinary()))
            GTEST_FAIL() << "build the pellmark-qdb target first";
        platform::setCollationLocaleForTesting("en_US");
        fs::create_directory(data_);
    }

    std::unique_ptr<Process> Start(const std::vector<std::string>& args, int stdinFd = -1) {
        std::vector<std::string> argv = {testing_support::ToolBinary().string()};
        argv.insert(argv.end(), args.begin(), args.end());
        return std::make_unique<Process>(argv, data_, "/dev/null", io_.File("out"), io_.File("err"),
                                         std::vector<std::string>{}, stdinFd);
    }

    std::string Store() const { return (fs::path(data_) / "r.qdb").string(); }

    testing_support::TempDir dir_;
    testing_support::TempDir io_;
    std::string data_ = dir_.File("data");
};

TEST_F(ToolBesideTheProgram, WritesAreRefusedNamingTheHolderAndReadsGoOn) {
    store::TQDB program;
    program.OpenFile(Store());
    program.AddItem("1", 1, "a");
    program.SaveIndex();
    program.Pack();  // the file now holds a

    for (const std::vector<std::string>& write : {std::vector<std::string>{"r.qdb", "put", "b"},
                                                  {"r.qdb", "delete", "a"},
                                                  {"r.qdb", "pack"}}) {
        auto tool = Start(write);
        EXPECT_EQ(tool->Wait().status, 1) << write[1];
        const std::string err = tool->Err();
        EXPECT_NE(err.find("The file " + Store() + " seems to be in use by another program"),
                  std::string::npos)
            << err;
        EXPECT_NE(err.find("process " + std::to_string(getpid())), std::string::npos) << err;
    }
    auto list = Start({"r.qdb", "list"});
    EXPECT_EQ(list->Wait().status, 0);
    EXPECT_EQ(list->Out(), "a\n");
    auto check = Start({"r.qdb", "check"});
    EXPECT_EQ(check->Wait().status, 0) << check->Err();

    program.Close();
    auto put = Start({"r.qdb", "put", "b"});
    EXPECT_EQ(put->Wait().status, 0) << put->Err();
}

TEST_F(ToolBesideTheProgram, WriteThatWentBesideEndsWithItsName) {
    int in[2];
    ASSERT_EQ(pipe2(in, O_CLOEXEC), 0);
    auto put = Start({"r.qdb", "put", "k"}, in[0]);
    close(in[0]);
    // The tool reads its input once it has the store open.
    ASSERT_TRUE(testing_support::WaitUntilReadingInput(put->Pid()));
    ASSERT_EQ(platform::LockHolder(platform::StoreLockPath(Store())), put->Pid());
    // A file-sync program puts another version in its place meanwhile.
    {
        store::TQDB other;
        other.OpenFile(dir_.File("other.qdb"));
        other.AddItem("theirs", 6, "t");
    }
    fs::rename(dir_.File("other.qdb"), Store());
    ASSERT_EQ(write(in[1], "mine", 4), 4);
    close(in[1]);

    EXPECT_EQ(put->Wait().status, 1);
    const std::string beside = (fs::path(data_) / "1.r.qdb").string();
    EXPECT_NE(put->Err().find("the result was written to " + beside), std::string::npos)
        << put->Err();
    auto theirs = Start({"r.qdb", "list"});
    theirs->Wait();
    EXPECT_EQ(theirs->Out(), "t\n");
    auto mine = Start({"1.r.qdb", "get", "k"});
    mine->Wait();
    EXPECT_EQ(mine->Out(), "mine");
}

}  // namespace
