// The address book written out as vCards straight from its store file: whether the file is held
// whole or read in runs whose items come in the order they lie in the file, and however few cards
// may be held at once, the cards come out in key order, the same as those of the whole book.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/AddressCardExport.h"
#include "model/AddressCards.h"
#include "platform/Collation.h"
#include "store/QDB.h"
#include "store/StoreWalk.h"
#include "tests/support/TempDir.h"

namespace {

class AddressCardExportTest : public ::testing::Test {
  protected:
    AddressCardExportTest() { platform::setCollationLocaleForTesting("en_US"); }

    testing_support::TempDir dir_;
};

TEST_F(AddressCardExportTest, CardsComeInKeyOrderWhateverTheFileOrderAndTheRoomToHoldThem) {
    // Added from the end of the alphabet, each one changed again later: the items lie in the
    // file in another order than their keys.
    const std::string path = dir_.File("address.qdb");
    std::vector<model::TAddressTexts> book;
    {
        store::TQDB addresses;
        addresses.OpenFile(path);
        for (int i = 39; i >= 0; --i) {
            model::TAddressTexts t;
            t[model::atName] = "Person " + std::string(1, char('A' + i % 26)) + std::to_string(i);
            t[model::atNotes] = std::string(std::size_t(10 + i * 7), 'n');
            model::ImportAddresses(addresses, {t}, false);
        }
        for (int i = 0; i < 40; i += 3) {
            model::TAddressTexts t;
            t[model::atName] = "Person " + std::string(1, char('A' + i % 26)) + std::to_string(i);
            t[model::atHomeTelephone] = "030 " + std::to_string(i);
            model::ImportAddresses(addresses, {t}, true);
        }
        addresses.Close();
        addresses.OpenFile(path);
        book = model::StoredAddresses(addresses);
        addresses.Close();
    }
    const std::string expected = model::WriteAddressCards(book, "4.0");

    for (const store::StoreWalkLimits limits :
         {store::StoreWalkLimits{}, store::StoreWalkLimits{7, 0}, store::StoreWalkLimits{64, 0}}) {
        for (const std::size_t held : {std::size_t{1}, std::size_t{600}, model::kHeldCardBytes}) {
            SCOPED_TRACE(std::to_string(limits.runEntries) + " a run, " + std::to_string(held) +
                         " bytes held");
            const store::StoreWalk walk(path, platform::fileSystem(), limits);
            bool outOfOrder = false;
            walk.ForEachRun([&](const store::StoreWalk::Run& run) {
                std::int32_t last = -1;
                if (!run.InKeyOrder())
                    run.ForEachByPosition([&](std::int32_t i, std::string_view) {
                        outOfOrder |= i < last;
                        last = i;
                    });
            });
            // Read in runs, the items must arrive out of key order, or nothing is shown.
            EXPECT_EQ(limits.wholeFileBytes == 0, outOfOrder);
            std::string written;
            const std::int32_t count = model::WriteStoredAddressCards(
                walk, "4.0", [&](std::string_view card) { written += card; }, held);
            EXPECT_EQ(40, count);
            EXPECT_EQ(expected, written);
        }
    }
}

}  // namespace
