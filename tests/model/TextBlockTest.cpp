#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "model/AddressBlock.h"
#include "model/EventTypeBlock.h"
#include "model/TextBlock.h"
#include "platform/TextEncoding.h"

namespace {

using namespace std::string_literals;

TEST(EventTypeBlock, NameOnlyIsElevenBytes) {
    const std::string block = model::BuildEventBlock({"", "Birthday", ""});
    EXPECT_EQ(block, "\0Birthday\0\0"s);
}

struct EventBlockCase {
    std::string bytes;
    model::TEventTypeFields expected;
};

class EventTypeBlockReading : public ::testing::TestWithParam<EventBlockCase> {};

TEST_P(EventTypeBlockReading, TakesThreeTextsInOrder) {
    const EventBlockCase& c = GetParam();
    const model::TEventTypeFields fields = model::ParseEventBlock(c.bytes);
    EXPECT_EQ(fields.EventSound, c.expected.EventSound);
    EXPECT_EQ(fields.Name, c.expected.Name);
    EXPECT_EQ(fields.Bitmap, c.expected.Bitmap);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, EventTypeBlockReading,
    ::testing::Values(EventBlockCase{"/snd/ding.wav\0Bill\0/pic/bill.bmp\0"s,
                                     {"/snd/ding.wav", "Bill", "/pic/bill.bmp"}},
                      // Older files may hold bytes after the third text.
                      EventBlockCase{"a\0b\0c\0X"s, {"a", "b", "c"}},
                      EventBlockCase{"a\0b\0c\0d\0e\0"s, {"a", "b", "c"}},
                      // A damaged item that ends early never reads past its end.
                      EventBlockCase{"a\0b"s, {"a", "b", ""}}, EventBlockCase{""s, {"", "", ""}}));

TEST(EventTypeBlock, RoundTripsUtf8Paths) {
    const model::TEventTypeFields fields{"/home/zoë/ring.wav", "Geburtstag ✓",
                                         "/home/zoë/cake.bmp"};
    const model::TEventTypeFields back = model::ParseEventBlock(model::BuildEventBlock(fields));
    EXPECT_EQ(back.EventSound, fields.EventSound);
    EXPECT_EQ(back.Name, fields.Name);
    EXPECT_EQ(back.Bitmap, fields.Bitmap);
}

TEST(EventTypeBlock, KeyIsTheNameCutOnACharacterBoundary) {
    const std::string name = std::string(254, 'x') + "é";  // 256 bytes, the last character split
    EXPECT_EQ(model::EventTypeKey(name), std::string(254, 'x'));
    EXPECT_EQ(model::EventTypeKey("Birthday"), "Birthday");
}

TEST(AddressBlock, RoundTripsEveryTextInItsPlace) {
    model::TAddressTexts texts;
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = "text " + std::to_string(i + 1);
    texts[model::atNotes] = "first line\r\nsecond line\r\n";
    texts[model::atHomeAddress1 + 1] = "";
    const std::string block = model::BuildAddressBlock(texts);
    EXPECT_EQ(block.substr(0, 14), "text 1\0text 2\0"s);
    const model::TAddressTexts back = model::ParseAddressBlock(block + "X");
    EXPECT_EQ(back, texts);
}

TEST(AddressBlock, AllEmptyIsTwentyOneTerminators) {
    EXPECT_EQ(model::BuildAddressBlock({}), std::string(21, '\0'));
}

struct TooLongCase {
    std::size_t field;
    std::size_t bytes;
    const char* caption;
};

class AddressThatDoesNotFit : public ::testing::TestWithParam<TooLongCase> {};

TEST_P(AddressThatDoesNotFit, NamesTheLongestField) {
    const TooLongCase c = GetParam();
    model::TAddressTexts texts;
    texts[model::atName] = "Smith";
    texts[c.field] = std::string(c.bytes, 'n');
    try {
        model::BuildAddressBlock(texts);
        FAIL() << "a block over 65535 bytes was built";
    } catch (const model::EBlockTooLong& error) {
        EXPECT_NE(error.Message().find(c.caption), std::string::npos) << error.Message();
    }
}

// 5 bytes of name, 21 terminators: the block is one byte too long with 65510 bytes in a field.
INSTANTIATE_TEST_SUITE_P(Fields, AddressThatDoesNotFit,
                         ::testing::Values(TooLongCase{model::atNotes, 65510, "notes"},
                                           TooLongCase{model::atBusinessWebPage, 70000,
                                                       "business web page"}));

TEST(AddressBlock, LargestThatFitsIsBuilt) {
    model::TAddressTexts texts;
    texts[model::atName] = "Smith";
    texts[model::atNotes] = std::string(65509, 'n');
    EXPECT_EQ(model::BuildAddressBlock(texts).size(), 65535u);
}

TEST(TextBlock, ZeroByteInsideATextEndsThatText) {
    // A text never holds a zero byte in the stored form; one in a field must not shift the others.
    const std::string inner = "ab\0cd"s;
    const std::array<model::BlockField, 2> row{{{"first", inner}, {"second", "ef"}}};
    EXPECT_EQ(model::BuildTextBlock(row), "ab\0ef\0"s);
}

struct CutCase {
    std::string text;
    std::size_t limit;
    std::string expected;
};

class Utf8Cut : public ::testing::TestWithParam<CutCase> {};

TEST_P(Utf8Cut, NeverSplitsACharacter) {
    const CutCase& c = GetParam();
    EXPECT_EQ(platform::CutUtf8(c.text, c.limit), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8Cut,
    ::testing::Values(CutCase{"abcdef", 3, "abc"}, CutCase{"abc", 3, "abc"}, CutCase{"ab", 5, "ab"},
                      CutCase{"aé", 2, "a"},                           // é is two bytes
                      CutCase{"aé", 3, "aé"}, CutCase{"a€b", 3, "a"},  // € is three bytes
                      CutCase{"a€b", 4, "a€"}, CutCase{"😀x", 3, ""},   // four bytes
                      CutCase{"😀x", 4, "😀"},
                      CutCase{"ab\xE9\xE9", 3, "ab\xE9"}));  // Windows-1252 bytes count one by one

// Splitting looks at several bytes at once: zero bytes at every place of a word or of 16 bytes,
// bytes with the high bit set or of value one beside them, and a long unterminated end must split
// as texts.
struct SplitCase {
    const char* name;
    std::string block;
    std::size_t count;
    std::vector<std::string> expected;
};

void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<std::string> GrowingTexts(std::size_t n) {
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < n; ++i) texts.push_back(std::string(i, char('a' + i % 26)));
    return texts;
}

std::vector<std::string> SameLengthTexts(std::size_t n, std::size_t length) {
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < n; ++i) texts.push_back(std::string(length, char('a' + i % 26)));
    return texts;
}

std::string Joined(const std::vector<std::string>& texts) {
    std::string block;
    for (const std::string& t : texts) block += t + '\0';
    return block;
}

class TextBlockSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(TextBlockSplit, GivesEachTextUpToItsZeroByte) {
    const SplitCase& c = GetParam();
    std::vector<std::string> texts;
    for (std::string_view t : model::SplitTextBlock(c.block, c.count)) texts.emplace_back(t);
    EXPECT_EQ(texts, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, TextBlockSplit,
    ::testing::Values(
        SplitCase{"zero_at_every_place", Joined(GrowingTexts(19)), 19, GrowingTexts(19)},
        // Texts of 16 bytes and their zero: the zero moves one place on in each 16 bytes.
        SplitCase{"zero_at_every_place_of_sixteen_bytes", Joined(SameLengthTexts(17, 16)), 17,
                  SameLengthTexts(17, 16)},
        SplitCase{"high_and_one_bytes",
                  "\x80\xFF\x01\0\x01\x80\0\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\0"s,
                  3,
                  {"\x80\xFF\x01", "\x01\x80", std::string(9, '\xFF')}},
        SplitCase{"fewer_wanted_than_held", Joined(GrowingTexts(6)), 2, {"", "b"}},
        SplitCase{"long_unterminated_end",
                  "ab\0"s + std::string(20, 'z'),
                  4,
                  {"ab", std::string(20, 'z'), "", ""}},
        SplitCase{"only_zero_bytes", std::string(16, '\0'), 18, std::vector<std::string>(18)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
