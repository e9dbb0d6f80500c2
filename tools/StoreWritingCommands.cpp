// The store's own commands: list, get, texts, put, delete, pack, check, repair.
#include <iostream>
#include <iterator>

#include "platform/Files.h"
#include "platform/TextEncoding.h"
#include "store/Filter.h"
#include "store/StoreCheck.h"
#include "tools/Commands.h"

namespace tools {
namespace {

int List(const store::StoreSnapshot& snapshot, const CommandContext& c) {
    // The pattern as the store takes it for its Filter: cut to the key length; empty lists all.
    const std::string pattern =
        c.args.empty() ? std::string() : platform::CutUtf8(c.args[0], store::kMaxKeyBytes);
    for (std::int32_t i = 0; i < snapshot.Count(); ++i) {
        const std::string_view key = snapshot.Key(i);
        if (pattern.empty() || store::MatchesFilter(pattern, key)) c.out << key << "\n";
    }
    return kSuccess;
}

int Get(const store::StoreSnapshot& snapshot, const CommandContext& c) {
    const std::int32_t at = FindOrReport(snapshot, c, c.args[0]);
    if (at < 0) return kFailure;
    const std::string_view bytes = snapshot.Item(at);
    c.out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return kSuccess;
}

int Texts(const store::StoreSnapshot& snapshot, const CommandContext& c) {
    const std::int32_t at = FindOrReport(snapshot, c, c.args[0]);
    if (at < 0) return kFailure;
    const std::string_view bytes = snapshot.Item(at);
    // Each text ends with its zero byte; what follows the last one is not a text.
    std::size_t start = 0;
    for (std::size_t zero = bytes.find('\0'); zero != std::string_view::npos;
         zero = bytes.find('\0', start)) {
        c.out << bytes.substr(start, zero - start) << "\n";
        start = zero + 1;
    }
    return kSuccess;
}

int Put(store::TQDB* db, const CommandContext& c) {
    const std::string bytes(std::istreambuf_iterator<char>(c.in), {});
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) return Fail(c, "the item is too big");
    const auto size = static_cast<std::int32_t>(bytes.size());
    if (db->FindKey(c.args[0])) {
        db->ChangeItem(bytes.data(), size);
    } else {
        db->AddItem(bytes.data(), size, c.args[0]);
    }
    return kSuccess;
}

int Delete(store::TQDB* db, const CommandContext& c) {
    if (!FindOrReport(*db, c, c.args[0])) return kFailure;
    db->DeleteItem();
    return kSuccess;
}

int Pack(store::TQDB* db, const CommandContext&) {
    db->Pack();
    return kSuccess;
}

// Opening a damaged file kept a copy of it; closing the store writes back what was read.
int Repair(store::TQDB* db, const CommandContext& c) {
    const store::TLoadLosses& lost = db->LoadLosses();
    if (!lost.Any()) {
        c.out << c.file << ": nothing to repair\n";
        return kSuccess;
    }
    c.out << c.file << ": " << lost.Describe() << "\n"
          << "The original bytes are kept in " << lost.DamagedCopyPath << ".\n"
          << c.file << " now holds the " << db->Count() << " items that could be read.\n";
    return kSuccess;
}

int Check(store::TQDB*, const CommandContext& c) {
    const store::StoreCheckReport r = store::CheckStoreFile(c.file);
    for (const std::string& p : r.problems)
        c.err << "pellmark-qdb: " << c.file << ": " << p << "\n";
    if (r.losses.Any())
        c.err << "pellmark-qdb: " << c.file << ": opening it loses this: " << r.losses.Describe()
              << " \"pellmark-qdb " << c.file
              << " repair\" keeps a copy and writes back what can be read.\n";
    c.out << c.file << ": " << (r.valid ? "a valid store file" : "not a valid store file") << "\n"
          << "items: " << r.items << "\n"
          << "data bytes: " << r.dataBytes << "\n"
          << "live bytes: " << r.liveBytes << "\n"
          << "dead bytes: " << r.deadBytes << "\n";
    return r.valid ? kSuccess : kFailure;
}

void RegisterStoreCommands(std::vector<Command>& table) {
    using U = StoreUse;
    table.push_back({"list", "[PATTERN]",
                     "the keys in store order, one a line; PATTERN filters them", 0, 1, U::Read,
                     nullptr, List});
    table.push_back(
        {"get", "KEY", "the item's bytes on standard output", 1, 1, U::Read, nullptr, Get});
    table.push_back({"texts", "KEY", "the item's zero-terminated texts, one a line", 1, 1, U::Read,
                     nullptr, Texts});
    table.push_back({"put", "KEY",
                     "standard input's bytes under KEY (replaced when found, else added)", 1, 1,
                     U::Write, Put, nullptr});
    table.push_back(
        {"delete", "KEY", "removes the item under KEY", 1, 1, U::Write, Delete, nullptr});
    table.push_back(
        {"pack", "", "removes the dead space of the data section", 0, 0, U::Write, Pack, nullptr});
    table.push_back({"check", "",
                     "is the file a valid store? items, data bytes, live and dead bytes, and "
                     "what opening it would lose",
                     0, 0, U::None, Check, nullptr});
    table.push_back({"repair", "",
                     "keeps a copy of a damaged file beside it (FILE.damaged-DATE-TIME), writes "
                     "back what can be read and says what was lost",
                     0, 0, U::Write, Repair, nullptr});
    table.back().takesDamaged = true;
}

const CommandRegistrar registrar(&RegisterStoreCommands);

}  // namespace
}  // namespace tools
