// Kept typing comes back byte for byte, whatever its texts hold, and bytes that are not a whole
// kept typing are not taken for one.
#include <gtest/gtest.h>

#include "model/KeptTyping.h"

namespace {

model::TKeptTyping Sample() {
    return {{model::TEditorKind::Reminders,
             "01/06/2027 Caf\xE9",
             {"", "/usr/bin/caf\xC3\xA9", "Caf\xE9 (older file)", "two\r\nlines", "12:34", "7:\n",
              std::string("zero\0byte", 9)}},
            "/home/u/data"};
}

TEST(KeptTypingTest, ComesBackExactlyAsKept) {
    for (const model::TEditorKind editor :
         {model::TEditorKind::Reminders, model::TEditorKind::EventTypes,
          model::TEditorKind::Addresses}) {
        model::TKeptTyping kept = Sample();
        kept.Typing.Editor = editor;
        EXPECT_EQ(kept, model::ParseKeptTyping(model::KeptTypingBytes(kept)));
    }
    model::TKeptTyping empty{{model::TEditorKind::Addresses, {}, {}}, "/d"};
    EXPECT_EQ(empty, model::ParseKeptTyping(model::KeptTypingBytes(empty)));
}

TEST(KeptTypingTest, BytesCutShortOrGoingOnAreNone) {
    const std::string bytes = model::KeptTypingBytes(Sample());
    for (std::size_t length = 0; length < bytes.size(); ++length)
        EXPECT_FALSE(model::ParseKeptTyping(std::string_view(bytes).substr(0, length)))
            << "cut at " << length;
    EXPECT_FALSE(model::ParseKeptTyping(bytes + "1:x\n"));
    EXPECT_FALSE(model::ParseKeptTyping("Pellmark kept typing 1\n5:notes\n1:/\n0:\n1:0\n"));
}

TEST(KeptTypingTest, NamesTheProgramAReminderWouldRun) {
    EXPECT_EQ(std::vector<std::string>{"/usr/bin/caf\xC3\xA9"},
              model::ProgramsToRun(Sample().Typing));
    model::TEditorTyping addresses = Sample().Typing;
    addresses.Editor = model::TEditorKind::Addresses;
    EXPECT_TRUE(model::ProgramsToRun(addresses).empty());
}

}  // namespace
