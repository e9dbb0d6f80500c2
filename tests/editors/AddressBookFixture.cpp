#include "tests/editors/AddressBookFixture.h"

#include <QTest>

namespace editors_tests {

AddressBookTest::~AddressBookTest() {
    delete book_;
}

void AddressBookTest::Open() {
    book_ = new TAddress(nullptr);
    book_->FormCreate();
    book_->show();
}

void AddressBookTest::CloseThroughButton() {
    Click(book_->SpeedButton2);
    // The window deletes itself once its closing is over.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void AddressBookTest::Type(model::AddressText field, const QString& text) {
    if (field == model::atNotes) {
        book_->Memo1->clear();
        QTest::keyClicks(book_->Memo1, text);
        return;
    }
    QLineEdit* edit = book_->Edit[field];
    edit->clear();
    QTest::keyClicks(edit, text);
}

void AddressBookTest::Click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

void AddressBookTest::AddEntry(const QString& name, const QString& homeTelephone) {
    Click(book_->btnAdd);
    Type(model::atName, name);
    if (!homeTelephone.isEmpty()) Type(model::atHomeTelephone, homeTelephone);
    Click(book_->btnAccept);
}

void AddressBookTest::ClickRow(int row) {
    QListWidget* list = book_->KeyList;
    const QRect place = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
}

std::vector<std::string> AddressBookTest::ListedNames() const {
    std::vector<std::string> names;
    for (int row = 0; row < book_->KeyList->count(); ++row)
        names.push_back(book_->KeyList->item(row)->text().toStdString());
    return names;
}

std::optional<model::TAddressTexts> AddressBookTest::Stored(const std::string& key) {
    if (!book_->Addresses.FindKey(key)) return std::nullopt;
    std::string block(static_cast<std::size_t>(book_->Addresses.ItemSize()), '\0');
    book_->Addresses.GetItem(block.data());
    return model::ParseAddressBlock(block);
}

}  // namespace editors_tests
