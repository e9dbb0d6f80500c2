// pellmark-qdb run as a program: its commands, its output and its exit status. The tool is found
// beside the test binary's folder in the build tree (build/tools/pellmark-qdb).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>

#include "platform/Collation.h"
#include "store/QDB.h"
#include "tests/store/StoreFixture.h"
#include "tests/support/DirListing.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace {

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::filesystem::path ToolPath() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "tools" /
           "pellmark-qdb";
}

struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

class Tool : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!std::filesystem::exists(ToolPath()))
            GTEST_FAIL() << "build the pellmark-qdb target first: " << ToolPath();
        platform::setCollationLocaleForTesting("en_US");
    }

    // Runs the tool in the test's directory with input on its standard input.
    Result Run(const std::vector<std::string>& args, const std::string& input = "") {
        const std::string in = dir_.File(".in");
        std::ofstream(in, std::ios::binary) << input;
        return RunWithInputFrom(args, in);
    }

    // Runs the tool with its standard input opened from the path `in`.
    Result RunWithInputFrom(const std::vector<std::string>& args, const std::string& in) {
        const std::string out = dir_.File(".out"), err = dir_.File(".err");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        const std::string tool = ToolPath().string();
        std::vector<std::string> all = {tool};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        testing_support::ScopedCurrentDir here(dir_.Path());
        pid_t pid = 0;
        Result r;
        if (posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
            int status = 0;
            waitpid(pid, &status, 0);
            r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        r.out = Slurp(out);
        r.err = Slurp(err);
        for (const char* f : {".in", ".out", ".err"}) std::filesystem::remove(dir_.File(f));
        return r;
    }

    std::vector<std::string> Entries() const { return testing_support::EntryNames(dir_.Path()); }

    testing_support::TempDir dir_;
};

TEST_F(Tool, PutThenReadBack) {
    EXPECT_EQ(Run({"r.qdb", "put", "05/05/1999 Party"}, std::string("Party\0Y\0", 8)).status, 0);
    EXPECT_EQ(Run({"r.qdb", "put", "01/05/1999 Bills"}, "bytes").status, 0);
    EXPECT_EQ(Run({"r.qdb", "list"}).out, "01/05/1999 Bills\n05/05/1999 Party\n");
    EXPECT_EQ(Run({"r.qdb", "list", "</05/>"}).out, "01/05/1999 Bills\n05/05/1999 Party\n");
    EXPECT_EQ(Run({"r.qdb", "list", "05/>"}).out, "05/05/1999 Party\n");
    EXPECT_EQ(Run({"r.qdb", "get", "01/05/1999 BILLS"}).out, "bytes");
    EXPECT_EQ(Run({"r.qdb", "texts", "05/05/1999 party"}).out, "Party\nY\n");
    // replaced when found
    EXPECT_EQ(Run({"r.qdb", "put", "01/05/1999 bills"}, "other").status, 0);
    EXPECT_EQ(Run({"r.qdb", "get", "01/05/1999 Bills"}).out, "other");
    EXPECT_EQ(Entries(), std::vector<std::string>{"r.qdb"});  // no working files left
}

TEST_F(Tool, BinaryItemsPassUnchanged) {
    std::string bytes;
    for (int i = 0; i < 70000; ++i) bytes += static_cast<char>((i * 131) % 256);
    ASSERT_EQ(Run({"b.qdb", "put", "blob"}, bytes).status, 0);
    EXPECT_EQ(Run({"b.qdb", "get", "blob"}).out, bytes);
    ASSERT_EQ(Run({"b.qdb", "put", "empty"}, "").status, 0);
    const Result empty = Run({"b.qdb", "get", "empty"});
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(empty.out, "");
}

TEST_F(Tool, TextsIgnoreBytesAfterTheLastZero) {
    Run({"r.qdb", "put", "k"}, std::string("a\0\0b\0tail", 9));
    EXPECT_EQ(Run({"r.qdb", "texts", "k"}).out, "a\n\nb\n");
}

TEST_F(Tool, DeleteAndPack) {
    Run({"r.qdb", "put", "a"}, "111");
    Run({"r.qdb", "put", "b"}, "22");
    Run({"r.qdb", "put", "a"}, "1");
    Result check = Run({"r.qdb", "check"});
    EXPECT_EQ(check.status, 0);
    EXPECT_NE(check.out.find("dead bytes: 3\n"), std::string::npos) << check.out;
    EXPECT_EQ(Run({"r.qdb", "delete", "B"}).status, 0);
    EXPECT_EQ(Run({"r.qdb", "pack"}).status, 0);
    check = Run({"r.qdb", "check"});
    EXPECT_EQ(check.out,
              "r.qdb: a valid store file\nitems: 1\ndata bytes: 1\nlive bytes: 1\n"
              "dead bytes: 0\n");
}

TEST_F(Tool, WritingCommandsRefuseAFolderAnotherUserCanWrite) {
    const std::filesystem::path shared = dir_.Path() / "shared";
    std::filesystem::create_directory(shared);
    ASSERT_EQ(Run({"shared/r.qdb", "put", "k"}, "v").status, 0);
    const std::string stored = Slurp((shared / "r.qdb").string());
    struct Case {
        mode_t mode;
        bool refused;
    };
    for (const Case c :
         {Case{0777, true}, Case{0707, true}, Case{01777, false}, Case{0755, false}}) {
        SCOPED_TRACE(c.mode);
        ASSERT_EQ(chmod(shared.c_str(), c.mode), 0);
        const Result put = Run({"shared/r.qdb", "put", "k"}, "planted");
        EXPECT_EQ(put.status, c.refused ? 1 : 0) << put.err;
        if (!c.refused) continue;
        EXPECT_EQ(put.err, "pellmark-qdb: The folder " + shared.string() +
                               " is not used: every user may write it, so another user could put "
                               "files there that make Pellmark run programs as you. Make it yours "
                               "alone with: chmod go-w " +
                               shared.string() + "\n");
        EXPECT_EQ(Slurp((shared / "r.qdb").string()), stored);
    }
    // Every command that writes is refused, and the reading ones still read.
    ASSERT_EQ(chmod(shared.c_str(), 0777), 0);
    for (const std::vector<std::string>& command :
         std::vector<std::vector<std::string>>{{"delete", "k"},
                                               {"pack"},
                                               {"repair"},
                                               {"import-vcf", "cards.vcf"},
                                               {"import-ics", "events.ics"}}) {
        std::vector<std::string> args = {"shared/r.qdb"};
        args.insert(args.end(), command.begin(), command.end());
        const Result refused = Run(args);
        EXPECT_EQ(refused.status, 1) << command[0];
        EXPECT_NE(refused.err.find("chmod go-w " + shared.string()), std::string::npos)
            << command[0] << ": " << refused.err;
    }
    EXPECT_EQ(Run({"shared/r.qdb", "get", "k"}).out, "planted");
    EXPECT_EQ(testing_support::EntryNames(shared), std::vector<std::string>{"r.qdb"});
    chmod(shared.c_str(), 0700);
}

TEST_F(Tool, ReadingCommandsLeaveTheFileAsItWas) {
    Run({"r.qdb", "put", "k"}, "v");
    // bytes after the index would disappear at a write-back
    { std::ofstream(dir_.File("r.qdb"), std::ios::binary | std::ios::app) << "junk"; }
    const std::string before = Slurp(dir_.File("r.qdb"));
    for (const std::vector<std::string>& args : {std::vector<std::string>{"r.qdb", "list"},
                                                 {"r.qdb", "get", "k"},
                                                 {"r.qdb", "texts", "k"},
                                                 {"r.qdb", "get", "missing"}})
        Run(args);
    EXPECT_EQ(Slurp(dir_.File("r.qdb")), before);
}

struct StatusCase {
    const char* name;
    std::vector<std::string> args;
    int status;
    std::string errorStart;  // the start of standard error
};

void PrintTo(const StatusCase& c, std::ostream* os) {
    *os << c.name;
}

class ToolStatus : public Tool, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(ToolStatus, ExitStatusAndMessage) {
    std::ofstream(dir_.File("bad.qdb"), std::ios::binary) << "QDB";
    Run({"good.qdb", "put", "k"}, "v");
    const Result r = Run(GetParam().args);
    EXPECT_EQ(r.status, GetParam().status) << r.err;
    EXPECT_EQ(r.err.substr(0, GetParam().errorStart.size()), GetParam().errorStart);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToolStatus,
    ::testing::Values(
        StatusCase{"help", {"--help"}, 0, ""},
        StatusCase{"no_arguments", {}, 2, "pellmark-qdb: a FILE and a COMMAND are needed"},
        StatusCase{"no_command", {"good.qdb"}, 2, "pellmark-qdb: a FILE and a COMMAND"},
        StatusCase{
            "unknown_command", {"good.qdb", "frob"}, 2, "pellmark-qdb: unknown command frob"},
        StatusCase{"get_without_key", {"good.qdb", "get"}, 2, "pellmark-qdb: wrong number"},
        StatusCase{
            "list_two_patterns", {"good.qdb", "list", "a", "b"}, 2, "pellmark-qdb: wrong number"},
        StatusCase{"missing_file_read",
                   {"none.qdb", "list"},
                   1,
                   "pellmark-qdb: Could not find the file none.qdb"},
        StatusCase{"missing_key",
                   {"good.qdb", "get", "nope"},
                   1,
                   "pellmark-qdb: no item under the key nope"},
        StatusCase{"delete_missing_key",
                   {"good.qdb", "delete", "nope"},
                   1,
                   "pellmark-qdb: no item under the key nope"},
        StatusCase{"invalid_file", {"bad.qdb", "list"}, 1, "pellmark-qdb: The file "},
        StatusCase{"invalid_file_put", {"bad.qdb", "put", "k"}, 1, "pellmark-qdb: The file "},
        StatusCase{"check_bad_file", {"bad.qdb", "check"}, 1, "pellmark-qdb: bad.qdb: "},
        StatusCase{"check_missing_file", {"none.qdb", "check"}, 1, "pellmark-qdb: none.qdb: "},
        StatusCase{"empty_key", {"good.qdb", "put", ""}, 1, "pellmark-qdb: The key is empty"},
        StatusCase{"check_good", {"good.qdb", "check"}, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Tool, PutRefusesInputItCannotReadAndKeepsTheItem) {
    ASSERT_EQ(Run({"good.qdb", "put", "k"}, "v").status, 0);
    // A folder opens for reading, but reading it fails: nothing may be stored in its place.
    const Result r = RunWithInputFrom({"good.qdb", "put", "k"}, dir_.Path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "pellmark-qdb: cannot read standard input: Is a directory\n");
    EXPECT_EQ(Run({"good.qdb", "get", "k"}).out, "v");
}

TEST_F(Tool, WritingCommandCreatesAMissingFile) {
    EXPECT_EQ(Run({"fresh", "put", "k"}, "v").status, 0);
    EXPECT_TRUE(std::filesystem::exists(dir_.File("fresh.QDB")));
    EXPECT_EQ(Run({"fresh.QDB", "get", "k"}).out, "v");
}

TEST_F(Tool, VersionPrintsTheVersionAndTouchesNoFile) {
    const Result r = Run({"--version"});
    EXPECT_EQ(0, r.status) << r.err;
    EXPECT_TRUE(std::regex_match(r.out, std::regex("pellmark-qdb [0-9]+\\.[0-9]+\\.[0-9]+\n")))
        << r.out;
    for (const auto& e : std::filesystem::directory_iterator(dir_.Path()))
        EXPECT_EQ('.', e.path().filename().string()[0]) << e.path();  // only the run's own files
}

TEST_F(Tool, HelpNamesEveryCommandAndTheExitStatus) {
    const std::string help = Run({"--help"}).out;
    for (const char* c : {"list [PATTERN]", "get KEY", "texts KEY", "put KEY", "delete KEY", "pack",
                          "check", "repair", "Exit status: 0 success, 1 failure"})
        EXPECT_NE(help.find(c), std::string::npos) << c;
}

TEST_F(Tool, CheckNamesWhatIsWrong) {
    // entries in ascending order: a writer never does that
    std::string bytes("QDB\0\2\0\0\0xyQIX\0", 14);
    std::string index("\2\0\0\0a\0\0\0\0\0\1\0\0\0\0\0\0\0b\0\1\0\0\0\1\0\0\0\0\0\0\0", 32);
    bytes += std::string(1, static_cast<char>(index.size())) + std::string("\0\0\0", 3) + index;
    std::ofstream(dir_.File("asc.qdb"), std::ios::binary) << bytes;
    const Result r = Run({"asc.qdb", "check"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("entry 2 (b): not in descending key order"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("items: 2\n"), std::string::npos) << r.out;
}

// The reminder commands read dates by the regional settings of the locale; "C" reads month first.
class ReminderTool : public Tool {
  protected:
    void SetUp() override {
        Tool::SetUp();
        const char* old = std::getenv("LC_ALL");
        savedLocale_ = old ? std::optional<std::string>(old) : std::nullopt;
        setenv("LC_ALL", "C", 1);
        const auto put = [this](const char* key, const std::string& block) {
            ASSERT_EQ(Run({"r.qdb", "put", key}, block).status, 0);
        };
        using namespace std::string_literals;
        put("06/20/2026 Missed",
            "06/14/2026\0\0"
            "06/20/2026\0Missed\0Birthday\0d\0"
            "5\0"
            "5\0"
            "1\0Y\0N\0Y\0-\0"s);
        put("06/15/2026 Queued",
            "06/15/2026\0\0"
            "06/15/2026\0Queued\0\0d\0"
            "1\0"
            "2\0"
            "0\0N\0N\0N\0"
            "18:30\0"s);
        put("06/20/2026 Bad",
            "06/15/2026\0\0"
            "20-06-2026\0Bad\0\0d\0"
            "1\0"
            "2\0"
            "0\0N\0N\0N\0-\0"s);
    }
    void TearDown() override {
        if (savedLocale_)
            setenv("LC_ALL", savedLocale_->c_str(), 1);
        else
            unsetenv("LC_ALL");
    }

    std::optional<std::string> savedLocale_;
};

TEST_F(ReminderTool, RemindersListsEveryReadableRecordAndReportsTheOthers) {
    const Result r = Run({"r.qdb", "reminders"});
    EXPECT_EQ(r.out,
              "06/15/2026 Queued\t2026-06-15\t2026-06-15\t1\t2\t1\t18:30\tN\tN\tN\n"
              "06/20/2026 Missed\t2026-06-20\t2026-06-14\t5\t7\t2\t-\tY\tN\tY\n");
    EXPECT_EQ(r.err,
              "pellmark-qdb: cannot read the reminder 06/20/2026 Bad: '20-06-2026' is not a "
              "valid date\n");
    EXPECT_EQ(r.status, 1);
}

TEST_F(ReminderTool, DueShowsWhatAScanThenBringsUpAndChangesNothing) {
    const std::string before = Slurp(dir_.File("r.qdb"));
    EXPECT_EQ(Run({"r.qdb", "due", "--at", "2026-06-15 18:29"}).out,
              "alarm 18:30\t06/15/2026 Queued\n"
              "missed\t06/20/2026 Missed\n");
    const Result atAlarm = Run({"r.qdb", "due", "--at", "2026-06-15 18:30"});
    EXPECT_EQ(atAlarm.out,
              "missed\t06/15/2026 Queued\n"
              "missed\t06/20/2026 Missed\n");
    EXPECT_EQ(atAlarm.status, 1);  // the unreadable record
    EXPECT_EQ(Slurp(dir_.File("r.qdb")), before);
}

struct MomentCase {
    const char* name;
    std::vector<std::string> args;
};

class DueMoment : public ReminderTool, public ::testing::WithParamInterface<MomentCase> {};

TEST_P(DueMoment, MalformedIsAUsageError) {
    const Result r = Run(GetParam().args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, DueMoment,
    ::testing::Values(MomentCase{"no_time", {"r.qdb", "due", "--at", "2026-06-15"}},
                      MomentCase{"no_such_day", {"r.qdb", "due", "--at", "2026-02-30 10:00"}},
                      MomentCase{"hour_24", {"r.qdb", "due", "--at", "2026-06-15 24:00"}},
                      MomentCase{"short_fields", {"r.qdb", "due", "--at", "2026-6-15 8:30"}},
                      MomentCase{"signed", {"r.qdb", "due", "--at", "+026-06-15 08:30"}},
                      MomentCase{"other_option", {"r.qdb", "due", "--on", "2026-06-15 08:30"}},
                      MomentCase{"missing_value", {"r.qdb", "due", "--at"}},
                      MomentCase{"too_many", {"r.qdb", "due", "--at", "2026-06-15 08:30", "x"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Reading commands read the file itself and make no working files, so they answer alike when the
// temporary directory cannot be used (where a writing command, which needs it, fails).
class ReadingWithoutTemporaryDirectory : public ReminderTool,
                                         public ::testing::WithParamInterface<MomentCase> {
  protected:
    Result RunWithUnusableTemp(const std::vector<std::string>& args) {
        const char* old = std::getenv("TMPDIR");
        const std::optional<std::string> saved =
            old ? std::optional<std::string>(old) : std::nullopt;
        setenv("TMPDIR", dir_.File("no such directory").c_str(), 1);
        Result r = Run(args);
        if (saved)
            setenv("TMPDIR", saved->c_str(), 1);
        else
            unsetenv("TMPDIR");
        return r;
    }
};

TEST_P(ReadingWithoutTemporaryDirectory, AnswersAsWithOne) {
    const Result usual = Run(GetParam().args);
    ASSERT_FALSE(usual.out.empty()) << usual.err;
    const Result r = RunWithUnusableTemp(GetParam().args);
    EXPECT_EQ(r.out, usual.out);
    EXPECT_EQ(r.err, usual.err);
    EXPECT_EQ(r.status, usual.status);
    EXPECT_NE(RunWithUnusableTemp({"r.qdb", "put", "new"}).status, 0);
    EXPECT_EQ(Entries(), std::vector<std::string>{"r.qdb"});
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ReadingWithoutTemporaryDirectory,
    ::testing::Values(MomentCase{"list", {"r.qdb", "list"}},
                      MomentCase{"list_pattern", {"r.qdb", "list", "06/15/>"}},
                      MomentCase{"get", {"r.qdb", "get", "06/20/2026 missed"}},
                      MomentCase{"texts", {"r.qdb", "texts", "06/15/2026 QUEUED"}},
                      MomentCase{"reminders", {"r.qdb", "reminders"}},
                      MomentCase{"due", {"r.qdb", "due", "--at", "2026-06-15 18:30"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A name without an extension names the ".QDB" file, as for the store; a reading command must
// refuse that file when it is missing rather than create it.
TEST_F(Tool, ReadingCommandCreatesNoStoreForANameWithoutExtension) {
    std::ofstream(dir_.File("notes"), std::ios::binary) << "not a store";
    for (const char* command : {"list", "reminders", "due"}) {
        const Result r = Run({"notes", command});
        EXPECT_EQ(r.status, 1) << command;
        EXPECT_EQ(r.err.rfind("pellmark-qdb: Could not find the file ", 0), 0u) << r.err;
        EXPECT_EQ(Entries(), std::vector<std::string>{"notes"}) << command;
    }
}

// A damaged store: one entry points past the data section, so opening it loses that entry.
class DamagedStoreTool : public Tool {
  protected:
    void SetUp() override {
        Tool::SetUp();
        bytes_ = store_tests::StoreBytes().Data("abc").Entry("out", 2, 5).Entry("in", 0, 3).Build();
        store_tests::WriteFile(dir_.File("d.qdb"), bytes_);
    }
    static constexpr const char* kLost = "1 entry pointing outside the data section was skipped.";
    store_tests::Bytes bytes_;
};

TEST_F(DamagedStoreTool, WritingCommandsRefuseItAndPointToRepair) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"d.qdb", "put", "k"},
                                                 {"d.qdb", "delete", "in"},
                                                 {"d.qdb", "pack"}}) {
        const Result r = Run(args, "v");
        EXPECT_EQ(r.status, 1) << args[1];
        EXPECT_EQ(r.err,
                  std::string("pellmark-qdb: The file d.qdb is damaged and was not changed: ") +
                      kLost +
                      " \"pellmark-qdb d.qdb repair\" keeps a copy of it and writes back "
                      "what can be read.\n");
        EXPECT_EQ(store_tests::ReadFile(dir_.File("d.qdb")), bytes_) << args[1];
        EXPECT_EQ(Entries(), std::vector<std::string>{"d.qdb"}) << args[1];
    }
}

TEST_F(DamagedStoreTool, ReadingCommandsReadWhatCanBeReadAndSayWhatIsMissing) {
    const Result r = Run({"d.qdb", "list"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "in\n");
    EXPECT_EQ(r.err, std::string("pellmark-qdb: d.qdb is damaged: ") + kLost +
                         " \"pellmark-qdb d.qdb repair\" mends it.\n");
    EXPECT_EQ(Entries(), std::vector<std::string>{"d.qdb"});
}

TEST_F(DamagedStoreTool, CheckSaysWhatOpeningWouldLose) {
    const Result r = Run({"d.qdb", "check"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(std::string("d.qdb: opening it loses this: ") + kLost), std::string::npos)
        << r.err;
}

TEST_F(DamagedStoreTool, RepairKeepsTheOriginalWritesWhatCanBeReadAndSaysWhatWasLost) {
    const Result r = Run({"d.qdb", "repair"});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> entries = Entries();
    ASSERT_EQ(entries.size(), 2u) << ::testing::PrintToString(entries);
    const std::string copy = entries[0] == "d.qdb" ? entries[1] : entries[0];
    EXPECT_TRUE(std::regex_match(copy, std::regex(R"(d\.qdb\.damaged-\d{8}-\d{4})"))) << copy;
    EXPECT_EQ(store_tests::ReadFile(dir_.File(copy)), bytes_);
    EXPECT_EQ(r.out, std::string("d.qdb: ") + kLost + "\nThe original bytes are kept in " +
                         std::filesystem::canonical(dir_.File(copy)).string() +
                         ".\nd.qdb now holds the 1 items that could be read.\n");
    EXPECT_EQ(Run({"d.qdb", "check"}).status, 0);
    EXPECT_EQ(Run({"d.qdb", "get", "in"}).out, "abc");
    // Nothing left to mend: the file stays as it is.
    const store_tests::Bytes repaired = store_tests::ReadFile(dir_.File("d.qdb"));
    EXPECT_EQ(Run({"d.qdb", "repair"}).out, "d.qdb: nothing to repair\n");
    EXPECT_EQ(store_tests::ReadFile(dir_.File("d.qdb")), repaired);
    EXPECT_EQ(Run({"d.qdb", "put", "k"}, "v").status, 0);
}

TEST_F(Tool, RepairOfAMissingFileCreatesNothing) {
    const Result r = Run({"none.qdb", "repair"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "pellmark-qdb: Could not find the file none.qdb\n");
    EXPECT_EQ(Entries(), std::vector<std::string>{});
}

// Sets an environment variable for the commands a test runs, and puts back what was there.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// "due", "reminders" and "list" never need the key order beyond checking that the file keeps it,
// and "get" of a plain key (in any letter case) finds it by its text: keys of plain ASCII tell
// their order without the collator, so these start without loading ICU (the dynamic loader's own
// report names every library it loads). A key with an accent needs the collator and loads it.
TEST_F(Tool, ReadingTheRemindersLoadsNoCollator) {
    const std::string block(
        "06/12/2026\0\0"
        "06/15/2026\0Bills\0Bills\0\0"
        "0\0"
        "3\0"
        "1\0N\0N\0N\0-\0",
        48);
    ASSERT_EQ(Run({"r.qdb", "put", "06/15/2026 Bills"}, block).status, 0);
    ASSERT_EQ(Run({"r.qdb", "put", "06/15/2026 Bins"}, block).status, 0);
    ASSERT_EQ(Run({"r.qdb", "put", "07/01/2026 Rent"}, block).status, 0);
    const ScopedEnv locale("LC_ALL", "C");
    const ScopedEnv config("XDG_CONFIG_HOME", dir_.File("config"));
    const ScopedEnv loader("LD_DEBUG", "files");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"r.qdb", "due", "--at", "2026-06-15 09:00"},
          {"r.qdb", "reminders"},
          {"r.qdb", "list"},
          {"r.qdb", "get", "06/15/2026 bins"}}) {
        const Result r = Run(args);
        EXPECT_EQ(r.status, 0) << args[1] << ": " << r.err;
        EXPECT_EQ(r.err.find("libicu"), std::string::npos) << args[1];
    }
    EXPECT_NE(Run({"r.qdb", "get", "06/15/2026 b\xC3\xAFns"}).err.find("libicui18n"),
              std::string::npos);
}

// The reports on the committed fixture store (tests/tools/golden/reminder.qdb: dates month first,
// a key in UTF-8, one in Windows-1252 from an older installation, alarms, a cancelled reminder,
// a program to run) are byte for byte the committed ones. PELLMARK_UPDATE_GOLDEN=1 writes them
// anew after a change meant to alter them.
struct GoldenCase {
    const char* name;
    std::vector<std::string> command;
    const char* golden;
};

class GoldenReport : public Tool, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(GoldenReport, IsTheCommittedOutput) {
    const std::filesystem::path golden = std::filesystem::path(PELLMARK_GOLDEN_DIR);
    std::filesystem::copy_file(golden / "reminder.qdb", dir_.File("reminder.qdb"));
    const ScopedEnv locale("LC_ALL", "C");
    const ScopedEnv config("XDG_CONFIG_HOME", dir_.File("config"));
    std::vector<std::string> args = {"reminder.qdb"};
    args.insert(args.end(), GetParam().command.begin(), GetParam().command.end());

    const Result r = Run(args);

    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::filesystem::path expected = golden / GetParam().golden;
    if (std::getenv("PELLMARK_UPDATE_GOLDEN")) std::ofstream(expected, std::ios::binary) << r.out;
    EXPECT_EQ(r.out, Slurp(expected.string()));
    EXPECT_EQ(Slurp(dir_.File("reminder.qdb")), Slurp((golden / "reminder.qdb").string()))
        << "a reading command changed the store";
}

INSTANTIATE_TEST_SUITE_P(Reports, GoldenReport,
                         ::testing::Values(GoldenCase{"Reminders", {"reminders"}, "reminders.txt"},
                                           GoldenCase{"DueInTheMorning",
                                                      {"due", "--at", "2026-06-15 09:00"},
                                                      "due-2026-06-15-0900.txt"},
                                           GoldenCase{"DueInTheEvening",
                                                      {"due", "--at", "2026-06-15 18:30"},
                                                      "due-2026-06-15-1830.txt"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
