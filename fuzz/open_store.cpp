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

// The folder the store files and their working files go to, made under the temporary directory
// once and removed with everything in it when the fuzzer ends. After a finding it stays, with the
// files that showed it (libFuzzer ends the process at once and keeps its own death callback).
class WorkFolder {
  public:
    WorkFolder() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/pellmark-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
        setenv("TMPDIR", pattern.c_str(), 1);
        platform::setCollationLocaleForTesting("en_US");
    }
    ~WorkFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

const std::filesystem::path& WorkDir() {
    static WorkFolder folder;
    return folder.Path();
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
