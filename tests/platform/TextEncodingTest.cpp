// Which stored bytes count as UTF-8 and what the others read as: the rule every reader of a
// stored text shares.
#include <gtest/gtest.h>

#include <string>

#include "platform/TextEncoding.h"

namespace {

struct EncodingCase {
    const char* name;
    std::string bytes;
    bool utf8;
    std::u16string text;
};

class TextEncodingTest : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(TextEncodingTest, Utf8WhenWellFormedElseWindows1252) {
    EXPECT_EQ(platform::IsValidUtf8(GetParam().bytes), GetParam().utf8);
    EXPECT_EQ(platform::Utf16OfStored(GetParam().bytes), GetParam().text);
}

const EncodingCase kEncodingCases[] = {
    {"Empty", "", true, u""},
    {"LongAscii", "Birthday of a good friend", true, u"Birthday of a good friend"},
    {"TwoByte", "caf\xC3\xA9", true, u"caf\u00E9"},
    {"ThreeByteAfterEightAscii", "Todays a \xE2\x80\x99", true, u"Todays a \u2019"},
    {"FourByte", "\xF0\x9F\x8E\x82", true, u"\U0001F382"},
    {"LoneWindows1252Byte", "caf\xE9", false, u"caf\u00E9"},
    {"Windows1252High", "\x80\x92\x9F", false, u"\u20AC\u2019\u0178"},
    {"UnusedCodeStaysControl", "\x81\x8D", false, u"\u0081\u008D"},
    {"OverlongSlash", "\xC0\xAF", false, u"\u00C0\u00AF"},
    {"OverlongThreeByte", "\xE0\x80\xAF", false, u"\u00E0\u20AC\u00AF"},
    {"Surrogate", "\xED\xA0\x80", false, u"\u00ED\u00A0\u20AC"},
    {"PastLastCodePoint", "\xF4\x90\x80\x80", false, u"\u00F4\u0090\u20AC\u20AC"},
    {"CutShort", "ab\xE2\x80", false, u"ab\u00E2\u20AC"},
    {"LastCodePoint", "\xF4\x8F\xBF\xBF", true, u"\U0010FFFF"},
};

INSTANTIATE_TEST_SUITE_P(Bytes, TextEncodingTest, ::testing::ValuesIn(kEncodingCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct CutCase {
    std::string text;
    std::size_t limit;
    std::string expected;
};

class CutUtf8 : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutUtf8, NeverSplitsACharacter) {
    EXPECT_EQ(platform::CutUtf8(GetParam().text, GetParam().limit), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, CutUtf8,
                         ::testing::Values(CutCase{"abc", 5, "abc"}, CutCase{"abc", 3, "abc"},
                                           CutCase{"abc", 2, "ab"}, CutCase{"a\xC3\xA9", 2, "a"},
                                           CutCase{"a\xC3\xA9", 3, "a\xC3\xA9"},
                                           CutCase{"\xE2\x82\xAC\xE2\x82\xAC", 5, "\xE2\x82\xAC"},
                                           CutCase{"\xF0\x9F\x98\x80!", 3, ""},
                                           CutCase{"x", 0, ""}));

}  // namespace
