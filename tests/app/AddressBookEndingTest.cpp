// The address book within the whole program: opened from the tray menu once at most, and its
// store written back by every ending, also one nobody answers; a file it cannot open is told.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>

#include "app/ApplicationForms.h"
#include "controller/fInvisible.h"
#include "editors/frmAddress.h"
#include "store/QDB.h"
#include "tests/app/ApplicationFormsFixture.h"

namespace {

using app_tests::ApplicationFormsTest;

// The store as it is on disk now, read through a copy (the open store holds its file).
bool OnDiskHolds(const testing_support::TempDir& dir, const std::string& key) {
    const std::string copyName = dir.File("copy-address.qdb");
    std::filesystem::remove(copyName);
    std::filesystem::copy_file(dir.File("address.qdb"), copyName);
    store::TQDB copy;
    copy.setFileName(copyName);
    return copy.FindKey(key);
}

TEST_F(ApplicationFormsTest, TheMenuOpensOneAddressBookAtMost) {
    TApplicationForms forms;
    forms.Controller().AddressBook1->trigger();
    TAddress* first = forms.Forms().AddressBook;
    ASSERT_NE(nullptr, first);
    EXPECT_TRUE(forms.Controller().State.AddressBookOpen);
    forms.Controller().AddressBook1->trigger();
    EXPECT_EQ(first, forms.Forms().AddressBook);
    const auto windows = QApplication::topLevelWidgets();
    EXPECT_EQ(1, std::count_if(windows.begin(), windows.end(),
                               [](QWidget* w) { return qobject_cast<TAddress*>(w) != nullptr; }));
    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(nullptr, forms.Forms().AddressBook);
    EXPECT_FALSE(forms.Controller().State.AddressBookOpen);
}

TEST_F(ApplicationFormsTest, TheSessionsEndSavesTheOpenAddressBook) {
    TApplicationForms forms;
    forms.Controller().AddressBook1Click();
    TAddress& book = *forms.Forms().AddressBook;
    const std::string block = model::BuildAddressBlock({"Ada"});
    book.Addresses.AddItem(block.data(), static_cast<std::int32_t>(block.size()), "Ada");

    forms.SaveStores();
    EXPECT_TRUE(OnDiskHolds(dir_, "Ada"));

    book.Addresses.AddItem(block.data(), static_cast<std::int32_t>(block.size()), "Bob");
    forms.Quiet();
    forms.CloseStores(false);
    store::TQDB reopened;
    reopened.setFileName(dir_.File("address.qdb"));
    EXPECT_TRUE(reopened.FindKey("Bob"));
}

TEST_F(ApplicationFormsTest, AnAddressBookWhoseFileCannotBeOpenedIsToldAndStoresNothing) {
    TApplicationForms forms;
    std::filesystem::create_directory(dir_.File("address.qdb"));
    dialogs_.ExpectError();
    forms.Controller().AddressBook1Click();
    TAddress& book = *forms.Forms().AddressBook;
    book.SetText(model::atName, "Ada");
    dialogs_.ExpectMessage(
        "The address book's file address.qdb is not open, so nothing can be stored. Close the "
        "address book and open it again to try once more.");
    book.btnAccept->click();
    EXPECT_TRUE(book.Values().Keys.empty());
    EXPECT_EQ("Ada", book.Edit[model::atName]->text().toStdString());
}

}  // namespace
