// The address book's exchange with contact programs: its Import and Export buttons, which read
// vCard files into the book by the rules of its accept and write the book out as vCards.
#include <QStringList>

#include "editors/ReplaceQuestion.h"
#include "editors/frmAddress.h"
#include "model/AddressCards.h"
#include "platform/Files.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/ExchangeFiles.h"

namespace {

QString Joined(const std::vector<std::string>& names) {
    return editors::StoredNames(names, QStringLiteral(", "));
}

// What an import did, in one message.
QString ImportReport(const model::TAddressImport& result, const model::TCardReading& reading) {
    QStringList lines;
    lines << QStringLiteral("Added: %1.").arg(result.Added.size());
    if (!result.Replaced.empty())
        lines << QStringLiteral("Replaced: %1.").arg(Joined(result.Replaced));
    if (!result.Kept.empty())
        lines << QStringLiteral("Kept as they were: %1.").arg(Joined(result.Kept));
    for (const std::string& line : result.Refused)
        lines << QStringLiteral("Not added: %1").arg(QString::fromStdString(line));
    for (const std::string& line : reading.Skipped)
        lines << QStringLiteral("Skipped: %1").arg(QString::fromStdString(line));
    return lines.join(QLatin1Char('\n'));
}

// The file the user picks for cards, or nothing when the dialog was cancelled.
std::optional<QString> ChooseCardFile(const QString& title, bool mustExist) {
    return platform::ChooseExchangeFile(title, QStringLiteral("vCard Files (*.vcf *.VCF *.vcard)"),
                                        QStringLiteral("vcf"), mustExist);
}

}  // namespace

void TAddress::btnImportClick() {
    const std::optional<QString> chosen =
        ChooseCardFile(QStringLiteral("Import vCards into the address book"), true);
    if (!chosen || !StoreOpenOrTold()) return;
    const std::optional<std::string> text = platform::ReadExchangeFile(*chosen);
    if (!text) return;
    model::TCardReading reading;
    try {
        reading = model::ReadAddressCards(*text);
    } catch (const model::EVCardError& error) {
        platform::dialogs().Message(QStringLiteral("%1 is not a vCard file: %2.")
                                        .arg(*chosen, QString::fromStdString(error.Message())));
        return;
    }
    std::vector<std::string> stored;
    for (const model::TAddressTexts& entry : reading.Entries)
        if (Addresses.FindKey(model::AddressKey(entry[model::atName])))
            stored.push_back(entry[model::atName]);
    const std::optional<bool> replace = editors::AskToReplace(
        {QStringLiteral("The address book has entries of these names already: %1."),
         QStringLiteral(", "), QStringLiteral("the file's")},
        stored);
    if (!replace) return;
    const model::TAddressImport result =
        model::ImportAddresses(Addresses, reading.Entries, *replace);
    FileSave();
    FillKeyList(result.Added.empty() ? SelectedKey() : model::AddressKey(result.Added.front()));
    ShowSelectedEntry();
    platform::dialogs().Message(ImportReport(result, reading));
}

void TAddress::btnExportClick() {
    const std::optional<QString> chosen =
        ChooseCardFile(QStringLiteral("Export the address book as vCards"), false);
    if (!chosen || !StoreOpenOrTold()) return;
    const std::vector<model::TAddressTexts> entries = model::StoredAddresses(Addresses);
    if (!platform::MayReplace(*chosen)) return;
    try {
        model::SaveAddressCards(chosen->toStdString(), entries);
    } catch (const platform::FileError& error) {
        platform::dialogs().Message(QStringLiteral("The address book was not written: %1.")
                                        .arg(QString::fromStdString(error.what())));
        return;
    }
    platform::dialogs().Message(
        QStringLiteral("%1 entries written to %2.").arg(entries.size()).arg(*chosen));
}
