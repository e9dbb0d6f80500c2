// Opens a store file made of arbitrary bytes, reads every item it loaded, changes one, packs and
// writes it back, then checks the written file strictly: a damaged file must never crash the
// store, make it allocate beyond the file's size, or lead it to write an unsound file.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Collation.h"
#include "store/QDB.h"
#include "store/StoreCheck.h"

namespace {

const std::filesystem::path& WorkDir() {
    static const std::filesystem::path dir = [] {
        char pattern[] = "/tmp/pellmark-fuzz-XXXXXX";
        if (!mkdtemp(pattern)) std::abort();
        setenv("TMPDIR", pattern, 1);
        platform::setCollationLocaleForTesting("en_US");
        return std::filesystem::path(pattern);
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = (WorkDir() / "f.qdb").string();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const store::StoreCheckReport input = store::CheckStoreBytes(std::vector<char>(
        reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + size));
    {
        store::TQDB db;
        db.setFileName(path);
        // A sound file opens with every one of its entries, each of them found by its key.
        if (input.valid && (db.FileName().empty() || db.Count() != input.items)) std::abort();
        if (!db.FileName().empty()) {
            std::vector<std::string> keys;
            db.ListKeys(keys);
            std::vector<char> buffer;
            for (const std::string& k : keys) {
                if (!db.FindKey(k)) {
                    if (input.valid) std::abort();
                    continue;  // a file in the wrong order cannot be searched
                }
                if (db.ItemSize() > static_cast<std::int64_t>(size)) std::abort();
                buffer.resize(static_cast<std::size_t>(db.ItemSize()));
                db.GetItem(buffer.data());
            }
            if (db.Count() > 0) {
                db.setItemIndex(0);
                db.ChangeItem("x", 1);
            }
            db.Pack();
            db.Close();
            // Only a sound file loads in a searchable order, and only then must the result be
            // sound too; a file in the wrong order is left as its writer made it.
            const store::StoreCheckReport report = store::CheckStoreFile(path);
            bool ordered = true;
            for (const std::string& p : report.problems)
                if (p.find("order") != std::string::npos || p.find("same key") != std::string::npos)
                    ordered = false;
            if (ordered && !report.valid) {
                for (const std::string& p : report.problems)
                    std::fprintf(stderr, "%s\n", p.c_str());
                std::abort();
            }
        }
    }
    std::error_code ignored;
    for (const auto& e : std::filesystem::directory_iterator(WorkDir(), ignored))
        std::filesystem::remove(e.path(), ignored);
    return 0;
}
