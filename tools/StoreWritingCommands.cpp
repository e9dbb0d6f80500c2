// The store's commands that write, which the whole tool runs: put, delete, pack, repair; and
// check, which reads the file in its own way.
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/Files.h"
#include "store/QDB.h"
#include "store/StoreCheck.h"
#include "tools/StoreRun.h"

namespace tools {
namespace {

// Standard input's bytes, to its end; false when it cannot be read.
bool ReadStandardInput(std::string& bytes) {
    char block[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, block, sizeof block);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        bytes.append(block, static_cast<std::size_t>(n));
    }
}

int Put(store::TQDB& db, const CommandContext& c) {
    std::string bytes;
    if (!ReadStandardInput(bytes))
        return Fail(c, std::string("cannot read standard input: ") + std::strerror(errno));
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) return Fail(c, "the item is too big");
    const auto size = static_cast<std::int32_t>(bytes.size());
    if (db.FindKey(c.args[0])) {
        db.ChangeItem(bytes.data(), size);
    } else {
        db.AddItem(bytes.data(), size, c.args[0]);
    }
    return kSuccess;
}

int Delete(store::TQDB& db, const CommandContext& c) {
    if (!FindOrReport(db, c, c.args[0])) return kFailure;
    db.DeleteItem();
    return kSuccess;
}

int Pack(store::TQDB& db, const CommandContext&) {
    db.Pack();
    return kSuccess;
}

// Opening a damaged file kept a copy of it; closing the store writes back what was read.
int Repair(store::TQDB& db, const CommandContext& c) {
    const store::TLoadLosses& lost = db.LoadLosses();
    if (!lost.Any()) {
        c.out << c.file << ": nothing to repair\n";
        return kSuccess;
    }
    c.out << c.file << ": " << lost.Describe() << "\n"
          << "The original bytes are kept in " << lost.DamagedCopyPath << ".\n"
          << c.file << " now holds the " << db.Count() << " items that could be read.\n";
    return kSuccess;
}

int Check(const CommandContext& c) {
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

}  // namespace

void RegisterStoreWritingCommands(std::vector<Command>& table) {
    table.push_back({"put", "KEY",
                     "standard input's bytes under KEY (replaced when found, else added)", 1, 1,
                     OnStore(&Put)});
    table.push_back({"delete", "KEY", "removes the item under KEY", 1, 1, OnStore(&Delete)});
    table.push_back(
        {"pack", "", "removes the dead space of the data section", 0, 0, OnStore(&Pack)});
    table.push_back({"check", "",
                     "is the file a valid store? items, data bytes, live and dead bytes, and "
                     "what opening it would lose",
                     0, 0, &Check});
    table.push_back({"repair", "",
                     "keeps a copy of a damaged file beside it (FILE.damaged-DATE-TIME), writes "
                     "back what can be read and says what was lost",
                     0, 0, OnStore(&Repair, /*takesDamaged=*/true)});
}

}  // namespace tools
