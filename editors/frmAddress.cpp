#include "editors/frmAddress.h"

#include "controller/fInvisible.h"

TAddress::TAddress(TForms& forms, QWidget* parent) : QWidget(parent), forms_(forms) {
    setObjectName("Address");
    setWindowTitle("Address Book");
    setAttribute(Qt::WA_DeleteOnClose);
    resize(643, 399);
}

TAddress::~TAddress() {
    if (forms_.AddressBook == this) forms_.AddressBook = nullptr;
    if (forms_.Controller) forms_.Controller->State.AddressBookOpen = false;
}

void TAddress::FormCreate() {
    forms_.AddressBook = this;
    forms_.Controller->State.AddressBookOpen = true;
}
