#include "platform/Registry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/Files.h"
#include "tests/support/FaultyFiles.h"
#include "tests/support/TempDir.h"

namespace {

using platform::Hive;
using platform::RegHandle;
using platform::Registry;
using platform::RegValue;

std::string ReadFile(const std::string& path) {
    std::stringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string Text(const std::string& s) {
    return s + '\0';
}

class RegistryTest : public ::testing::Test {
  protected:
    testing_support::TempDir dir;
    // In a folder that does not exist yet, as on a first start.
    std::string file = (dir.Path() / "pellmark" / "registry.reg").string();

    static std::int32_t Set(Registry& registry, const std::string& keyPath, const std::string& name,
                            const RegValue& value, Hive hive = Hive::CurrentUser) {
        RegHandle key = 0;
        if (const auto result = registry.CreateKey(hive, keyPath, key); result != 0) return result;
        const auto result = registry.SetValue(key, name, value);
        registry.CloseKey(key);
        return result;
    }

    static std::optional<RegValue> Get(Registry& registry, const std::string& keyPath,
                                       const std::string& name, Hive hive = Hive::CurrentUser) {
        RegHandle key = 0;
        if (registry.OpenKey(hive, keyPath, key) != 0) return std::nullopt;
        RegValue value;
        const bool found = registry.QueryValue(key, name, value) == 0;
        registry.CloseKey(key);
        if (!found) return std::nullopt;
        return value;
    }

    static bool Exists(Registry& registry, const std::string& keyPath) {
        RegHandle key = 0;
        if (registry.OpenKey(Hive::CurrentUser, keyPath, key) != 0) return false;
        registry.CloseKey(key);
        return true;
    }

    std::vector<std::string> FilesInFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path() / "pellmark"))
            names.push_back(entry.path().filename().string());
        return names;
    }
};

// Values with awkward names, key names and bytes: each must come back from the file exactly,
// name, type and bytes.
struct KeptValueCase {
    const char* label;
    std::string keyPath;
    std::string name;
    RegValue value;
};

void PrintTo(const KeptValueCase& c, std::ostream* os) {
    *os << c.label;
}

class RegistryKeepsValue : public RegistryTest,
                           public ::testing::WithParamInterface<KeptValueCase> {};

TEST_P(RegistryKeepsValue, ThroughTheFile) {
    const KeptValueCase& c = GetParam();
    {
        Registry first(file);
        ASSERT_EQ(Set(first, "Software\\Pellmark", "Before",
                      {platform::kRegDword, std::string("\1\0\0\0", 4)}),
                  0);
        ASSERT_EQ(Set(first, c.keyPath, c.name, c.value), 0);
        ASSERT_EQ(Set(first, "Software\\Pellmark", "After", {platform::kRegSz, Text("end")}), 0);
    }
    Registry reloaded(file);
    ASSERT_EQ(reloaded.LoadResult(), 0) << reloaded.LoadError() << "\n" << ReadFile(file);
    EXPECT_EQ(Get(reloaded, c.keyPath, c.name), c.value) << ReadFile(file);
    // The values around it are read as they were, so its text did not swallow or break them.
    EXPECT_EQ(Get(reloaded, "Software\\Pellmark", "Before"),
              (RegValue{platform::kRegDword, std::string("\1\0\0\0", 4)}));
    EXPECT_EQ(Get(reloaded, "Software\\Pellmark", "After"),
              (RegValue{platform::kRegSz, Text("end")}));
}

std::string Counting(int n) {
    std::string bytes;
    for (int i = 0; i < n; ++i) bytes += static_cast<char>(i);
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Values, RegistryKeepsValue,
    ::testing::Values(
        KeptValueCase{
            "Text", "Software\\Pellmark", "TheDateFormat", {platform::kRegSz, Text("dd/mm/yyyy")}},
        KeptValueCase{"QuotesAndBackslashes",
                      "Software\\Pellmark",
                      "Say \"hi\" \\ there\\",
                      {platform::kRegSz, Text("C:\\Program Files\\\"x\"\\")}},
        KeptValueCase{"EqualsAndSemicolonInName",
                      "Software\\Pellmark",
                      "a=b;c",
                      {platform::kRegDword, std::string("\x0F\0\0\x80", 4)}},
        KeptValueCase{
            "NonAscii", "Software\\Grüße", "Größe", {platform::kRegSz, Text("Mädchen ☃ 日本")}},
        KeptValueCase{
            "UnnamedValue", "Software\\Pellmark", "", {platform::kRegSz, Text("default")}},
        KeptValueCase{"NamedAt", "Software\\Pellmark", "@", {platform::kRegSz, Text("at")}},
        KeptValueCase{"LineBreaks",
                      "Software\\Pellmark",
                      "two\nlines",
                      {platform::kRegSz, Text("one\r\ntwo\n")}},
        KeptValueCase{"EmptyText", "Software\\Pellmark", "Empty", {platform::kRegSz, Text("")}},
        KeptValueCase{"TextWithoutItsZero", "Software\\Pellmark", "T", {platform::kRegSz, "abc"}},
        KeptValueCase{"TextWithAZeroInside",
                      "Software\\Pellmark",
                      "T",
                      {platform::kRegSz, std::string("a\0b\0", 4)}},
        KeptValueCase{
            "TextNotUtf8", "Software\\Pellmark", "T", {platform::kRegSz, Text("\xE9t\xE9")}},
        KeptValueCase{"ShortDword", "Software\\Pellmark", "D", {platform::kRegDword, "\1\2"}},
        KeptValueCase{"EmptyBinary", "Software\\Pellmark", "B", {platform::kRegBinary, ""}},
        KeptValueCase{
            "LongBinary", "Software\\Pellmark", "B", {platform::kRegBinary, Counting(256)}},
        KeptValueCase{
            "ExpandSz", "Software\\Pellmark", "E", {platform::kRegExpandSz, Text("%HOME%\\x")}},
        KeptValueCase{"MultiSz",
                      "Software\\Pellmark",
                      "M",
                      {platform::kRegMultiSz, std::string("a\0b\0\0", 5)}},
        KeptValueCase{"TypeNone", "Software\\Pellmark", "N", {platform::kRegNone, "x"}},
        KeptValueCase{"Qword", "Software\\Pellmark", "Q", {11, Counting(8)}},
        KeptValueCase{"LargestType", "Software\\Pellmark", "L", {0xFFFFFFFFu, "z"}},
        KeptValueCase{
            "KeyWithBrackets", "Software\\[odd] key]", "v", {platform::kRegSz, Text("k")}},
        KeptValueCase{"KeyWithBlanks", "Software\\ padded \\x", "v", {platform::kRegSz, Text("k")}},
        KeptValueCase{"ValueOfTheHive", "", "AtTheTop", {platform::kRegSz, Text("hive")}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(RegistryTest, NamesMatchWithoutRegardToCaseAndKeepTheirFirstCase) {
    {
        Registry registry(file);
        ASSERT_EQ(Set(registry, "Software\\Pellmark", "NameFontPitch",
                      {platform::kRegDword, std::string("\2\0\0\0", 4)}),
                  0);
        ASSERT_EQ(Set(registry, "SOFTWARE\\pellmark\\Sub", "Größe", {platform::kRegSz, Text("1")}),
                  0);
        ASSERT_EQ(Set(registry, "software\\PELLMARK\\sub", "GRÖßE", {platform::kRegSz, Text("2")}),
                  0);
    }
    Registry registry(file);
    EXPECT_EQ(Get(registry, "sOfTwArE\\Pellmark", "NameFontpitch"),
              (RegValue{platform::kRegDword, std::string("\2\0\0\0", 4)}));
    EXPECT_EQ(Get(registry, "Software\\Pellmark\\SUB", "größe"),
              (RegValue{platform::kRegSz, Text("2")}));
    const std::string text = ReadFile(file);
    EXPECT_NE(text.find("[HKEY_CURRENT_USER\\Software\\Pellmark\\Sub]\n\"Größe\"=\"2\"\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("PELLMARK"), std::string::npos) << text;
}

TEST_F(RegistryTest, WritesTheRegistryExportFormat) {
    Registry registry(file);
    ASSERT_EQ(Set(registry, "Software\\Pellmark", "ShowCalendar",
                  {platform::kRegDword, "\xFF\xFF\xFF\xFF"}),
              0);
    ASSERT_EQ(Set(registry, "Software\\Pellmark", "TheDateFormat",
                  {platform::kRegSz, Text("dd/mm/yyyy")}),
              0);
    ASSERT_EQ(Set(registry, "Software\\Pellmark", "", {platform::kRegSz, Text("a \"b\" \\c")}), 0);
    ASSERT_EQ(Set(registry, "Software\\Pellmark", "Record", {platform::kRegBinary, Counting(30)}),
              0);
    ASSERT_EQ(Set(registry, "Software\\Pellmark", "Multi",
                  {platform::kRegMultiSz, std::string("a\0\0", 3)}),
              0);
    ASSERT_EQ(Set(registry, "Software\\Pellmark\\Window", "Big", {11, std::string(8, '\0')}), 0);
    EXPECT_EQ(ReadFile(file),
              "Windows Registry Editor Version 5.00\n"
              "\n"
              "[HKEY_CURRENT_USER\\Software]\n"
              "\n"
              "[HKEY_CURRENT_USER\\Software\\Pellmark]\n"
              "\"ShowCalendar\"=dword:ffffffff\n"
              "\"TheDateFormat\"=\"dd/mm/yyyy\"\n"
              "@=\"a \\\"b\\\" \\\\c\"\n"
              "\"Record\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,\\\n"
              "  15,16,17,18,19,1a,1b,1c,1d\n"
              "\"Multi\"=hex(7):61,00,00\n"
              "\n"
              "[HKEY_CURRENT_USER\\Software\\Pellmark\\Window]\n"
              "\"Big\"=hex(b):00,00,00,00,00,00,00,00\n"
              "\n");
}

TEST_F(RegistryTest, ReadsAFileWrittenByHand) {
    std::filesystem::create_directories(dir.Path() / "pellmark");
    WriteFile(file,
              "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n"
              "\r\n"
              "; settings copied from the old machine\r\n"
              "[hkey_current_user\\Software\\Pellmark]\r\n"
              "\"ShowCalendar\" = dword:0000000f\r\n"
              "\"Record\"=hex:07,00,00,00,\\\r\n"
              "    01,02\r\n"
              "\"Path\"=hex(2):25,00\r\n"
              "[HKEY_LOCAL_MACHINE\\Software]\n"
              "@=\"machine\"\n"
              "[HKEY_CURRENT_USER\\SOFTWARE\\PELLMARK]\n"
              "\"showcalendar\"=dword:00000000\n");
    Registry registry(file);
    ASSERT_EQ(registry.LoadResult(), 0) << registry.LoadError();
    EXPECT_EQ(Get(registry, "Software\\Pellmark", "ShowCalendar"),
              (RegValue{platform::kRegDword, std::string(4, '\0')}))
        << "a key given twice is one key, and the later value of a name wins";
    EXPECT_EQ(Get(registry, "Software\\Pellmark", "Record"),
              (RegValue{platform::kRegBinary, std::string("\7\0\0\0\1\2", 6)}));
    EXPECT_EQ(Get(registry, "Software\\Pellmark", "Path"),
              (RegValue{platform::kRegExpandSz, std::string("%\0", 2)}));
    EXPECT_EQ(Get(registry, "Software", "", Hive::LocalMachine),
              (RegValue{platform::kRegSz, Text("machine")}));
    EXPECT_TRUE(Exists(registry, "Software")) << "the keys above a section exist too";
    ASSERT_EQ(Set(registry, "Software\\Pellmark", "Other", {platform::kRegSz, Text("x")}), 0);
    const std::string text = ReadFile(file);
    EXPECT_NE(
        text.find("[HKEY_CURRENT_USER\\Software\\Pellmark]\n\"ShowCalendar\"=dword:00000000\n"),
        std::string::npos)
        << text;
}

// Files that cannot be read, with the line the error names.
struct BrokenFileCase {
    const char* label;
    const char* text;
    int line;
};

void PrintTo(const BrokenFileCase& c, std::ostream* os) {
    *os << c.label;
}

class RegistryBrokenFile : public RegistryTest,
                           public ::testing::WithParamInterface<BrokenFileCase> {};

TEST_P(RegistryBrokenFile, IsNeverWrittenOverAndNamedInTheError) {
    const BrokenFileCase& c = GetParam();
    std::filesystem::create_directories(dir.Path() / "pellmark");
    WriteFile(file, c.text);
    Registry registry(file);
    EXPECT_EQ(registry.LoadResult(), platform::kRegCorrupt);
    const std::string where = file + ", line " + std::to_string(c.line) + ": ";
    EXPECT_EQ(registry.LoadError().substr(0, where.size()), where) << registry.LoadError();

    RegHandle key = 0;
    EXPECT_EQ(registry.CreateKey(Hive::CurrentUser, "Software\\Pellmark", key),
              platform::kRegCorrupt);
    EXPECT_EQ(registry.OpenKey(Hive::CurrentUser, "", key), platform::kRegCorrupt);
    EXPECT_EQ(Set(registry, "Software", "V", {platform::kRegSz, Text("x")}), platform::kRegCorrupt);
    EXPECT_EQ(ReadFile(file), c.text);
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"registry.reg"});
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RegistryBrokenFile,
    ::testing::Values(
        BrokenFileCase{"NoHeader", "[HKEY_CURRENT_USER\\Software]\n", 1},
        BrokenFileCase{"OlderHeader", "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software]\n", 1},
        BrokenFileCase{"ValueBeforeAnyKey", "Windows Registry Editor Version 5.00\n\n\"A\"=\"b\"\n",
                       3},
        BrokenFileCase{"UnknownHive",
                       "Windows Registry Editor Version 5.00\n\n[HKEY_SOMEWHERE\\Software]\n", 3},
        BrokenFileCase{"EmptyKeyName",
                       "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\\\Software]\n",
                       3},
        BrokenFileCase{"UnclosedSection",
                       "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\Software\n", 2},
        BrokenFileCase{"UnclosedQuote",
                       "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER]\n\n\"A\"=\"b\n\n",
                       4},
        BrokenFileCase{
            "UnknownEscape",
            "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER]\n\"A\"=\"b\\n\"\n", 3},
        BrokenFileCase{
            "DwordTooLong",
            "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER]\n\"A\"=dword:000000001\n",
            3},
        BrokenFileCase{
            "HexWithoutCommas",
            "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER]\n\"A\"=hex:01 02\n", 3},
        BrokenFileCase{
            "BadHexByteAfterContinuation",
            "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER]\n\"A\"=hex:01,\\\n  zz\n",
            4},
        BrokenFileCase{"UnknownData",
                       "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER]\n\"A\"=qword:1\n",
                       3},
        BrokenFileCase{"TextAfterTheValue",
                       "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER]\n\"A\"=\"b\" c\n",
                       3},
        BrokenFileCase{"StrayLine",
                       "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER]\nA=b\n", 3}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(RegistryTest, AMissingFileIsAnEmptyRegistryAndReadsCreateNothing) {
    Registry registry(file);
    EXPECT_EQ(registry.LoadResult(), 0);
    RegHandle key = 0;
    EXPECT_EQ(registry.OpenKey(Hive::CurrentUser, "Software", key), platform::kRegNotFound);
    EXPECT_EQ(key, 0u);
    ASSERT_EQ(registry.OpenKey(Hive::CurrentUser, "", key), 0) << "a hive always exists";
    RegValue value;
    EXPECT_EQ(registry.QueryValue(key, "Anything", value), platform::kRegNotFound);
    registry.CloseKey(key);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "pellmark"));

    ASSERT_EQ(Set(registry, "Software\\Pellmark", "A", {platform::kRegSz, Text("1")}), 0);
    ASSERT_EQ(Set(registry, "Software\\Pellmark", "B", {platform::kRegSz, Text("2")}), 0);
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"registry.reg"})
        << "each save replaces the file and leaves nothing beside it";
}

TEST_F(RegistryTest, AChangeThatCannotBeSavedIsNotMade) {
    {
        Registry registry(file);
        ASSERT_EQ(Set(registry, "Software\\Pellmark", "Kept", {platform::kRegSz, Text("old")}), 0);
    }
    const std::string before = ReadFile(file);
    testing_support::FaultyFileSystem faulty;
    platform::setFileSystemForTesting(&faulty);
    Registry registry(file);

    faulty.FillDiskAfter(20);
    EXPECT_EQ(Set(registry, "Software\\Pellmark", "Kept", {platform::kRegSz, Text("new")}),
              platform::kRegDiskFull);
    // Why, in words, for the message.
    EXPECT_EQ(registry.SaveError(), file + ": no space left on device");
    faulty.Heal();
    faulty.FailOperation(testing_support::FaultyFileSystem::Op::Rename, 1, platform::kAccessDenied);
    RegHandle key = 0;
    EXPECT_EQ(registry.CreateKey(Hive::CurrentUser, "Software\\Pellmark\\New", key),
              platform::kRegAccessDenied);
    EXPECT_EQ(key, 0u);
    faulty.Heal();
    platform::setFileSystemForTesting(nullptr);

    EXPECT_EQ(Get(registry, "Software\\Pellmark", "Kept"),
              (RegValue{platform::kRegSz, Text("old")}));
    EXPECT_FALSE(Exists(registry, "Software\\Pellmark\\New"));
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"registry.reg"});
}

TEST_F(RegistryTest, AFolderThatCannotBeMadeFailsTheWrite) {
    WriteFile(dir.File("pellmark"), "a file where the folder should be");
    Registry registry(file);
    EXPECT_EQ(Set(registry, "Software", "V", {platform::kRegSz, Text("x")}),
              platform::kRegPathNotFound);
    EXPECT_FALSE(Exists(registry, "Software"));
}

TEST_F(RegistryTest, FileAndTheFolderMadeForItAreTheUsersAlone) {
    const mode_t mask = umask(0);
    {
        Registry registry(file);
        EXPECT_EQ(Set(registry, "Software", "V", {platform::kRegSz, Text("x")}), 0);
    }
    umask(mask);
    namespace fs = std::filesystem;
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(dir.Path() / "pellmark").permissions(), fs::perms::owner_all);
}

TEST_F(RegistryTest, SomethingOtherThanAFileAtItsNameIsRefusedWithoutWaiting) {
    std::filesystem::create_directories(dir.Path() / "pellmark");
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    Registry registry(file);
    EXPECT_NE(registry.LoadResult(), 0);
    EXPECT_EQ(registry.LoadError().rfind(file, 0), 0u) << registry.LoadError();
    EXPECT_NE(Set(registry, "Software", "V", {platform::kRegSz, Text("x")}), 0);
}

TEST_F(RegistryTest, AFileOthersCouldHaveWrittenIsNeitherReadNorWrittenOver) {
    std::filesystem::create_directories(dir.Path() / "pellmark");
    const std::string stored =
        "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software]\r\n"
        "\"V\"=\"planted\"\r\n";
    WriteFile(file, stored);
    ASSERT_EQ(chmod(file.c_str(), 0666), 0);
    Registry registry(file);
    EXPECT_EQ(registry.LoadResult(), platform::kRegAccessDenied);
    EXPECT_EQ(registry.LoadError(), file + " is not read: every user may write it");
    EXPECT_FALSE(Exists(registry, "Software"));
    EXPECT_NE(Set(registry, "Software", "W", {platform::kRegSz, Text("x")}), 0);
    EXPECT_EQ(ReadFile(file), stored);
}

TEST_F(RegistryTest, RefusesKeyPathsWithEmptyNamesOrLineBreaks) {
    Registry registry(file);
    for (const char* path :
         {"\\Software", "Software\\", "Software\\\\Pellmark", "Soft\nware", "Soft\rware"}) {
        SCOPED_TRACE(path);
        RegHandle key = 0;
        EXPECT_EQ(registry.CreateKey(Hive::CurrentUser, path, key), platform::kRegBadPathname);
        EXPECT_EQ(registry.OpenKey(Hive::CurrentUser, path, key), platform::kRegBadPathname);
    }
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(RegistryTest, AClosedHandleNoLongerWorks) {
    Registry registry(file);
    RegHandle key = 0;
    ASSERT_EQ(registry.CreateKey(Hive::CurrentUser, "Software", key), 0);
    ASSERT_EQ(registry.CloseKey(key), 0);
    RegValue value{platform::kRegSz, Text("x")};
    EXPECT_EQ(registry.SetValue(key, "V", value), platform::kRegInvalidHandle);
    EXPECT_EQ(registry.QueryValue(key, "V", value), platform::kRegInvalidHandle);
    EXPECT_EQ(registry.CloseKey(key), platform::kRegInvalidHandle);
    EXPECT_EQ(registry.SetValue(0, "V", value), platform::kRegInvalidHandle);
}

TEST_F(RegistryTest, TheHivesAreSeparate) {
    Registry registry(file);
    ASSERT_EQ(Set(registry, "Software\\Pellmark", "V", {platform::kRegSz, Text("user")}), 0);
    ASSERT_EQ(Set(registry, "Software\\Pellmark", "V", {platform::kRegSz, Text("machine")},
                  Hive::LocalMachine),
              0);
    Registry reloaded(file);
    EXPECT_EQ(Get(reloaded, "Software\\Pellmark", "V"), (RegValue{platform::kRegSz, Text("user")}));
    EXPECT_EQ(Get(reloaded, "Software\\Pellmark", "V", Hive::LocalMachine),
              (RegValue{platform::kRegSz, Text("machine")}));
    EXPECT_FALSE(Get(reloaded, "Software\\Pellmark", "V", Hive::Users).has_value());
}

// Where the user's registry file is, for the values of XDG_CONFIG_HOME and HOME.
struct UserPathCase {
    const char* label;
    const char* configHome;  // nullptr: unset
    const char* home;
    const char* expected;
};

void PrintTo(const UserPathCase& c, std::ostream* os) {
    *os << c.label;
}

class UserRegistryPath : public ::testing::TestWithParam<UserPathCase> {
  protected:
    void SetUp() override {
        for (const char* name : {"XDG_CONFIG_HOME", "HOME"}) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_P(UserRegistryPath, FollowsTheBaseDirectoryRules) {
    const UserPathCase& c = GetParam();
    if (c.configHome) {
        setenv("XDG_CONFIG_HOME", c.configHome, 1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
    }
    setenv("HOME", c.home, 1);
    EXPECT_EQ(platform::UserRegistryPath(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Environments, UserRegistryPath,
                         ::testing::Values(UserPathCase{"ConfigHomeSet", "/cfg", "/home/u",
                                                        "/cfg/pellmark/registry.reg"},
                                           UserPathCase{"ConfigHomeUnset", nullptr, "/home/u",
                                                        "/home/u/.config/pellmark/registry.reg"},
                                           UserPathCase{"ConfigHomeEmpty", "", "/home/u",
                                                        "/home/u/.config/pellmark/registry.reg"},
                                           UserPathCase{"ConfigHomeRelative", "cfg", "/home/u",
                                                        "/home/u/.config/pellmark/registry.reg"}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
