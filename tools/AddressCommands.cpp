// The address book's exchange with contact programs: "export-vcf" writes every entry as a vCard,
// "import-vcf" reads a vCard file into the book by the address book's own rules (an entry per
// named card, a stored name kept unless --replace), all in one write-back.
#include <memory>
#include <string>
#include <string_view>

#include "model/AddressCardExport.h"
#include "model/AddressCards.h"
#include "platform/Files.h"
#include "platform/ReplaceFile.h"
#include "store/QDB.h"
#include "store/StoreWalk.h"
#include "tools/StoreRun.h"

namespace tools {
namespace {

// The whole of the file at path; a FIFO or a device is refused without blocking on it.
std::string ReadWhole(const std::string& path) {
    const std::unique_ptr<platform::File> file =
        platform::fileSystem().OpenExclusive(path, platform::OpenMode::Read);
    std::string text(static_cast<std::size_t>(file->Size()), '\0');
    text.resize(file->Read(text.data(), text.size()));
    return text;
}

int ExportCards(const store::StoreWalk& walk, const CommandContext& c) {
    std::string version = "3.0";
    std::string target;
    for (const std::string& arg : c.args) {
        if (arg == "--4.0") {
            version = "4.0";
        } else if (target.empty()) {
            target = arg;
        } else {
            c.err << "pellmark-qdb: export-vcf takes FILE|- [--4.0]\n";
            return kUsage;
        }
    }
    if (target.empty()) {
        c.err << "pellmark-qdb: export-vcf takes FILE|- [--4.0]\n";
        return kUsage;
    }
    // A card at a time, straight from the file: a book of any size is never held whole.
    if (target == "-") {
        model::WriteStoredAddressCards(walk, version,
                                       [&c](std::string_view card) { c.out << card; });
        return c.out.Good() ? kSuccess : Fail(c, "standard output could not be written");
    }
    std::int32_t written = 0;
    try {
        platform::ReplaceFile file(target);
        written = model::WriteStoredAddressCards(
            walk, version, [&file](std::string_view card) { file.Write(card); });
        file.Commit();
    } catch (const platform::FileError& error) {
        return Fail(c, std::string("the address book was not written: ") + error.what());
    }
    c.err << "pellmark-qdb: " << written << " entries written to " << target << "\n";
    return kSuccess;
}

int ImportCards(store::TQDB& db, const CommandContext& c) {
    bool replace = false;
    std::string source;
    for (const std::string& arg : c.args) {
        if (arg == "--replace") {
            replace = true;
        } else if (source.empty()) {
            source = arg;
        } else {
            c.err << "pellmark-qdb: import-vcf takes FILE [--replace]\n";
            return kUsage;
        }
    }
    if (source.empty()) {
        c.err << "pellmark-qdb: import-vcf takes FILE [--replace]\n";
        return kUsage;
    }
    std::string text;
    try {
        text = ReadWhole(source);
    } catch (const platform::FileError& error) {
        return Fail(c, "cannot read " + source + ": " + platform::CauseInWords(error));
    }
    model::TCardReading reading;
    try {
        reading = model::ReadAddressCards(text);
    } catch (const model::EVCardError& error) {
        return Fail(c, source + " is not a vCard file: " + error.Message());
    }
    const model::TAddressImport result = model::ImportAddresses(db, reading.Entries, replace);
    for (const std::string& name : result.Added) c.out << "added\t" << name << "\n";
    for (const std::string& name : result.Replaced) c.out << "replaced\t" << name << "\n";
    for (const std::string& name : result.Kept)
        c.out << "kept\t" << name << "\t(stored already; --replace replaces it)\n";
    for (const std::string& line : result.Refused) c.out << "refused\t" << line << "\n";
    for (const std::string& line : reading.Skipped) c.out << "skipped\t" << line << "\n";
    return kSuccess;
}

}  // namespace

void RegisterAddressCommands(std::vector<Command>& table) {
    table.push_back({"export-vcf", "FILE|- [--4.0]",
                     "every address-book entry as a vCard (3.0, or 4.0) into FILE or onto standard "
                     "output",
                     1, 2, OnWalk(&ExportCards)});
    table.push_back({"import-vcf", "FILE [--replace]",
                     "the vCards of FILE as address-book entries; a stored name stays unless "
                     "--replace; what has no field is listed",
                     1, 2, OnStore(&ImportCards)});
}

}  // namespace tools
