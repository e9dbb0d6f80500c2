#include "settings/RegFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "platform/Files.h"
#include "platform/Registry.h"
#include "tests/support/FaultyFiles.h"
#include "tests/support/TempDir.h"

namespace {

using platform::RegValue;
using settings::ERegFileError;
using settings::TCurrency;
using settings::TRegFile;
using settings::TRootKey;
using settings::TVarDate;
using settings::TVarEmpty;
using settings::TVariant;
using settings::TVarNull;

std::string Bytes(std::initializer_list<int> bytes) {
    std::string out;
    for (int b : bytes) out += static_cast<char>(b);
    return out;
}

class RegFileTest : public ::testing::Test {
  protected:
    testing_support::TempDir dir;
    std::string file = dir.File("registry.reg");
    platform::Registry registry{file};
    TRegFile reg{registry};

    void SetUp() override { reg.Key = "Software\\Pellmark"; }

    // The value as it is stored, looked up directly in the registry; nothing when absent.
    std::optional<RegValue> Stored(const std::string& keyPath, const std::string& name) {
        platform::RegHandle key = 0;
        if (registry.OpenKey(platform::Hive::CurrentUser, keyPath, key) != 0) return std::nullopt;
        RegValue value;
        const bool found = registry.QueryValue(key, name, value) == 0;
        registry.CloseKey(key);
        if (!found) return std::nullopt;
        return value;
    }

    void StoreRaw(const std::string& name, const RegValue& value) {
        ASSERT_TRUE(reg.OpenKey(reg.Key, false));
        reg.WriteData(name, value.data.data(), value.type,
                      static_cast<std::int32_t>(value.data.size()));
        reg.CloseKey();
    }

    bool KeyInFreshRegistry(const std::string& keyPath) {
        platform::Registry reloaded(file);
        platform::RegHandle key = 0;
        return reloaded.OpenKey(platform::Hive::CurrentUser, keyPath, key) == 0;
    }

    std::string ErrorOf(const std::function<void()>& action) {
        try {
            action();
        } catch (const ERegFileError& e) {
            return e.Message();
        }
        return "no error";
    }
};

// What each kind of variant is stored as, and what reading it back gives.
struct StoredFormatCase {
    const char* label;
    TVariant written;
    std::uint32_t type;
    std::string bytes;
    TVariant readBack;
};
void PrintTo(const StoredFormatCase& c, std::ostream* os) {
    *os << c.label;
}

class RegFileStoredFormat : public RegFileTest,
                            public ::testing::WithParamInterface<StoredFormatCase> {};

TEST_P(RegFileStoredFormat, WritesTheBytesAndReadsThemBack) {
    const StoredFormatCase& c = GetParam();
    reg.WriteValue("Value", c.written);
    EXPECT_EQ(Stored("Software\\Pellmark", "Value"), (RegValue{c.type, c.bytes}));
    TVariant read;
    reg.ReadValue("Value", read);
    EXPECT_EQ(read, c.readBack);
    reg.ReadValueDef("Value", TCurrency{1}, read);
    EXPECT_EQ(read, c.readBack) << "a stored value, even the empty text, is no missing value";
}

// 35202.75 is 17 May 1996 at 18:00.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RegFileStoredFormat,
    ::testing::Values(
        StoredFormatCase{"Text", std::string("dd/mm/yyyy"), platform::kRegSz,
                         std::string("dd/mm/yyyy\0", 11), std::string("dd/mm/yyyy")},
        StoredFormatCase{"EmptyText", std::string(), platform::kRegSz, Bytes({0}), std::string()},
        StoredFormatCase{"Integer", std::int32_t{5}, platform::kRegDword, Bytes({5, 0, 0, 0}),
                         std::int32_t{5}},
        StoredFormatCase{"NegativeInteger", std::int32_t{-29}, platform::kRegDword,
                         Bytes({0xE3, 0xFF, 0xFF, 0xFF}), std::int32_t{-29}},
        StoredFormatCase{"SystemColour", static_cast<std::int32_t>(0x8000000F), platform::kRegDword,
                         Bytes({0x0F, 0, 0, 0x80}), static_cast<std::int32_t>(0x8000000F)},
        StoredFormatCase{"True", true, platform::kRegDword, Bytes({0xFF, 0xFF, 0xFF, 0xFF}),
                         std::int32_t{-1}},
        StoredFormatCase{"False", false, platform::kRegDword, Bytes({0, 0, 0, 0}), std::int32_t{0}},
        StoredFormatCase{"Single", 1.5f, platform::kRegBinary,
                         Bytes({4, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00, 0xC0, 0x3F, 0, 0, 0, 0}), 1.5f},
        StoredFormatCase{"Double", 2.25, platform::kRegBinary,
                         Bytes({5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x02, 0x40}), 2.25},
        StoredFormatCase{
            "Currency", TCurrency{-12345}, platform::kRegBinary,
            Bytes({6, 0, 0, 0, 0, 0, 0, 0, 0xC7, 0xCF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),
            TCurrency{-12345}},
        StoredFormatCase{"Date", TVarDate{35202.75}, platform::kRegBinary,
                         Bytes({7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x58, 0x30, 0xE1, 0x40}),
                         TVarDate{35202.75}}),
    [](const auto& info) { return std::string(info.param.label); });

// Values another program may have left: each reads as the empty variant, which the default of
// ReadValueDef does not replace.
struct ForeignValueCase {
    const char* label;
    RegValue stored;
};
void PrintTo(const ForeignValueCase& c, std::ostream* os) {
    *os << c.label;
}

class RegFileForeignValue : public RegFileTest,
                            public ::testing::WithParamInterface<ForeignValueCase> {};

TEST_P(RegFileForeignValue, ReadsAsEmptyAndKeepsTheDefaultOut) {
    StoreRaw("Value", GetParam().stored);
    TVariant read;
    reg.ReadValueDef("Value", std::string("default"), read);
    EXPECT_EQ(read, TVariant(TVarEmpty{}));
}

INSTANTIATE_TEST_SUITE_P(
    Types, RegFileForeignValue,
    ::testing::Values(
        ForeignValueCase{"MultiSz", {platform::kRegMultiSz, std::string("a\0b\0\0", 5)}},
        ForeignValueCase{"ExpandSz", {platform::kRegExpandSz, std::string("%HOME%\0", 7)}},
        ForeignValueCase{"ShortBinary", {platform::kRegBinary, Bytes({7, 0, 0, 0, 0, 0, 0, 0})}},
        ForeignValueCase{
            "RecordOfAnotherKind",
            {platform::kRegBinary, Bytes({8, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0})}},
        ForeignValueCase{"ShortDword", {platform::kRegDword, Bytes({1, 2})}},
        ForeignValueCase{"Qword", {11, Bytes({1, 0, 0, 0, 0, 0, 0, 0})}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(RegFileTest, MissingValueReadsAsNullAndReadValueDefGivesTheDefault) {
    TVariant read = std::int32_t{3};
    reg.ReadValue("Missing", read);
    EXPECT_EQ(read, TVariant(TVarNull{}));
    reg.ReadValueDef("Missing", std::int32_t{42}, read);
    EXPECT_EQ(read, TVariant(std::int32_t{42}));
}

TEST_F(RegFileTest, AValueOfNoBytesReadsAsNull) {
    StoreRaw("Nothing", RegValue{platform::kRegBinary, ""});
    TVariant read;
    reg.ReadValueDef("Nothing", std::string("default"), read);
    EXPECT_EQ(read, TVariant(std::string("default")));
}

TEST_F(RegFileTest, ReadingCreatesTheKeyPathThatKeyExistsOnlyLooksFor) {
    EXPECT_FALSE(reg.KeyExists(""));
    EXPECT_FALSE(reg.KeyExists("Window"));
    EXPECT_FALSE(reg.KeyExists("Window")) << "KeyExists must not create the key it looks for";
    EXPECT_FALSE(KeyInFreshRegistry("Software\\Pellmark\\Window"));

    TVariant read;
    reg.ReadValueDef("Window\\Left", std::int32_t{10}, read);
    EXPECT_EQ(read, TVariant(std::int32_t{10}));
    EXPECT_TRUE(reg.KeyExists(""));
    EXPECT_TRUE(reg.KeyExists("Window"));
    EXPECT_TRUE(KeyInFreshRegistry("Software\\Pellmark\\Window"));
    EXPECT_FALSE(Stored("Software\\Pellmark\\Window", "Left").has_value());
}

// Where a value path puts its value: the key below Key and the value's name there.
struct ValuePathCase {
    const char* label;
    const char* path;
    const char* keyPath;
    const char* name;
};
void PrintTo(const ValuePathCase& c, std::ostream* os) {
    *os << c.label;
}

class RegFileValuePath : public RegFileTest, public ::testing::WithParamInterface<ValuePathCase> {};

TEST_P(RegFileValuePath, NamesTheValueInItsSubKey) {
    const ValuePathCase& c = GetParam();
    reg.WriteValue(c.path, std::int32_t{7});
    EXPECT_EQ(Stored(c.keyPath, c.name), (RegValue{platform::kRegDword, Bytes({7, 0, 0, 0})}));
    TVariant read;
    reg.ReadValue(c.path, read);
    EXPECT_EQ(read, TVariant(std::int32_t{7}));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, RegFileValuePath,
    ::testing::Values(ValuePathCase{"PlainName", "Left", "Software\\Pellmark", "Left"},
                      ValuePathCase{"SubKey", "Window\\Left", "Software\\Pellmark\\Window", "Left"},
                      ValuePathCase{"TwoSubKeys", "Window\\Main\\Left",
                                    "Software\\Pellmark\\Window\\Main", "Left"},
                      ValuePathCase{"LeadingSeparatorOnly", "\\Left", "Software\\Pellmark", "Left"},
                      ValuePathCase{"DoubledBackslashStaysInTheName", "A\\\\B",
                                    "Software\\Pellmark", "A\\\\B"},
                      ValuePathCase{"DoubledBackslashAfterASubKey", "Window\\A\\\\B",
                                    "Software\\Pellmark\\Window", "A\\\\B"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(RegFileTest, ADoubledBackslashCreatesNoSubKey) {
    reg.WriteValue("A\\\\B", std::int32_t{1});
    EXPECT_FALSE(reg.KeyExists("A"));
    EXPECT_FALSE(Stored("Software\\Pellmark", "B").has_value());
}

TEST_F(RegFileTest, ValueNamesMatchWithoutRegardToCase) {
    reg.WriteValue("NameFontPitch", std::int32_t{2});
    TVariant read;
    reg.ReadValueDef("NameFontpitch", std::int32_t{0}, read);
    EXPECT_EQ(read, TVariant(std::int32_t{2}));

    reg.WriteValue("NAMEFONTPITCH", std::int32_t{1});
    reg.Key = "SOFTWARE\\pellmark";
    reg.ReadValue("namefontpitch", read);
    EXPECT_EQ(read, TVariant(std::int32_t{1}));

    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    EXPECT_NE(text.str().find(
                  "[HKEY_CURRENT_USER\\Software\\Pellmark]\n\"NameFontPitch\"=dword:00000001"),
              std::string::npos)
        << text.str();
}

TEST_F(RegFileTest, SettingsSurviveANewRegistryOnTheSameFile) {
    reg.WriteValue("TheDateFormat", std::string("yyyy-mm-dd"));
    reg.WriteValue("ShowCalendar", false);
    reg.WriteValue("Saved", TVarDate{35202.75});

    platform::Registry reloaded(file);
    TRegFile again(reloaded);
    again.Key = "Software\\Pellmark";
    TVariant format, flag, date;
    again.ReadValue("TheDateFormat", format);
    again.ReadValue("ShowCalendar", flag);
    again.ReadValue("Saved", date);
    EXPECT_EQ(format, TVariant(std::string("yyyy-mm-dd")));
    EXPECT_EQ(flag, TVariant(std::int32_t{0}));
    EXPECT_EQ(date, TVariant(TVarDate{35202.75}));
}

TEST_F(RegFileTest, ValuesThatCannotBeStoredAreRefused) {
    EXPECT_EQ(ErrorOf([&] { reg.WriteValue("V", TVarNull{}); }), "Invalid variant type");
    EXPECT_EQ(ErrorOf([&] { reg.WriteValue("V", TVarEmpty{}); }), "Invalid variant type");
    EXPECT_FALSE(Stored("Software\\Pellmark", "V").has_value());
}

TEST_F(RegFileTest, OpenKeyCreatesUnlessOpenOnlyOrUnderDynData) {
    EXPECT_FALSE(reg.OpenKey("Software\\Other", true));
    EXPECT_TRUE(reg.OpenKey("Software\\Other", false));
    reg.CloseKey();
    EXPECT_TRUE(reg.OpenKey("Software\\Other", true));
    reg.CloseKey();

    reg.RootKey = TRootKey::hkDynData;
    EXPECT_EQ(ErrorOf([&] { reg.OpenKey("Software\\Other", false); }), "Can't open a Key");
    EXPECT_FALSE(reg.KeyExists("")) << "no key may be created under the dynamic-data hive";
}

TEST_F(RegFileTest, TheRootKeyChoosesTheHive) {
    reg.RootKey = TRootKey::hkLocalMachine;
    reg.WriteValue("Where", std::string("machine"));
    EXPECT_FALSE(Stored("Software\\Pellmark", "Where").has_value());
    platform::RegHandle key = 0;
    ASSERT_EQ(registry.OpenKey(platform::Hive::LocalMachine, "Software\\Pellmark", key), 0);
    RegValue value;
    EXPECT_EQ(registry.QueryValue(key, "Where", value), 0);
    registry.CloseKey(key);
}

TEST_F(RegFileTest, RawDataNeedsAnOpenKeyAndABufferLargeEnough) {
    std::uint32_t type = 99;
    EXPECT_EQ(reg.GetDataSize("Anything", type), -1);
    reg.WriteValue("Text", std::string("abcdef"));

    ASSERT_TRUE(reg.OpenKey(reg.Key, true));
    EXPECT_EQ(reg.GetDataSize("Text", type), 7);
    EXPECT_EQ(type, platform::kRegSz);
    EXPECT_EQ(reg.GetDataSize("Missing", type), -1);
    char small[4];
    EXPECT_EQ(ErrorOf([&] { reg.ReadData("Text", small, sizeof small); }), "Reg Error: 000000EA");
    char buffer[7];
    EXPECT_EQ(reg.ReadData("Text", buffer, sizeof buffer), platform::kRegSz);
    EXPECT_EQ(std::string(buffer, 7), std::string("abcdef\0", 7));
    EXPECT_EQ(ErrorOf([&] { reg.ReadData("Missing", buffer, sizeof buffer); }),
              "Reg Error: 00000002");
    reg.CloseKey();
}

// Counts the opens and closes, to show that a value operation leaves no key open.
class CountingRegFile : public TRegFile {
  public:
    using TRegFile::TRegFile;
    int opened = 0;
    int closed = 0;
    bool OpenKey(const std::string& path, bool openOnly) override {
        const bool result = TRegFile::OpenKey(path, openOnly);
        if (result) ++opened;
        return result;
    }
    void CloseKey() override {
        ++closed;
        TRegFile::CloseKey();
    }
};

TEST_F(RegFileTest, TheKeyIsClosedAlsoWhenAnErrorPropagates) {
    CountingRegFile counting(registry);
    counting.Key = "Software\\Pellmark";
    EXPECT_THROW(counting.WriteValue("V", TVarEmpty{}), ERegFileError);
    EXPECT_EQ(counting.opened, 1);
    EXPECT_EQ(counting.closed, 1);

    TVariant read;
    counting.ReadValue("Missing", read);
    counting.WriteValue("V", std::int32_t{1});
    counting.ReadValue("V", read);
    EXPECT_EQ(counting.opened, 4);
    EXPECT_EQ(counting.closed, 4);
}

TEST_F(RegFileTest, GetFullPathJoinsKeyAndSubKey) {
    EXPECT_EQ(reg.GetFullPath(""), "Software\\Pellmark");
    EXPECT_EQ(reg.GetFullPath("Window"), "Software\\Pellmark\\Window");
    reg.Key.clear();
    EXPECT_EQ(reg.GetFullPath("Window"), "Window");
    EXPECT_EQ(reg.GetFullPath(""), "");
}

TEST_F(RegFileTest, AnUnreadableRegistryFileFailsEveryOperationAndNamesTheLine) {
    {
        std::ofstream out(dir.File("broken.reg"));
        out << "Windows Registry Editor Version "
               "5.00\n\n[HKEY_CURRENT_USER\\Software]\n\"A\"=dword:zz\n";
    }
    platform::Registry broken(dir.File("broken.reg"));
    TRegFile brokenReg(broken);
    brokenReg.Key = "Software\\Pellmark";
    const std::string expected = "Reg Error: 000003F7\n" + dir.File("broken.reg") + ", line 4: ";
    EXPECT_EQ(ErrorOf([&] { brokenReg.WriteValue("V", true); }).substr(0, expected.size()),
              expected);
    TVariant read;
    EXPECT_EQ(ErrorOf([&] { brokenReg.ReadValue("V", read); }).substr(0, expected.size()),
              expected);
    EXPECT_FALSE(brokenReg.KeyExists(""));
}

TEST_F(RegFileTest, AWriteThatFailsNamesTheFileAndTheCause) {
    platform::Registry registry(dir.File("full.reg"));
    TRegFile reg(registry);
    reg.Key = "Software\\Pellmark";
    testing_support::FaultyFileSystem full;
    full.FillDiskAfter(0);
    platform::setFileSystemForTesting(&full);
    const std::string message = ErrorOf([&] { reg.WriteValue("V", true); });
    platform::setFileSystemForTesting(nullptr);
    EXPECT_EQ(message,
              "Reg Error: 00000070\n" + dir.File("full.reg") + ": no space left on device");
}

}  // namespace
