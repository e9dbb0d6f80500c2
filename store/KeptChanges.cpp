#include "store/KeptChanges.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <set>

#include "platform/FileTrust.h"
#include "store/QDB.h"
#include "store/StoreFile.h"

namespace store {

namespace {

constexpr const char* kStoreNameFile = "store";
constexpr const char* kOursFile = "ours.qdb";
constexpr const char* kBaseFile = "base.qdb";

void WriteText(platform::File& out, const std::string& text) {
    if (out.Write(text.data(), text.size()) != text.size()) platform::RaiseWriteError(out);
}

// The items of the store file at path, read without writing anything back.
TStoreItems ItemsOfFile(const std::string& path) {
    // Checked as it stands: the store opens what it finds there.
    const int fd = platform::OpenTrustedForReading(path, platform::Links::Refuse);
    if (fd < 0) platform::RaiseErrno("open", path, errno);
    ::close(fd);
    TQDB file;
    file.setKeepDamagedCopy(false);
    file.OpenFile(path);
    TStoreItems items = ItemsOf(file);
    file.Discard();
    return items;
}

}  // namespace

TStoreItems ItemsOf(TQDB& store) {
    TStoreItems items;
    if (store.FileName().empty()) return items;
    const TKey filter = store.Filter();
    store.setFilter(TKey());
    try {
        store.ForEachItem(
            [&](std::int32_t, std::string_view key, std::string_view bytes) {
                items.push_back({std::string(key), std::string(bytes)});
            },
            [](std::int32_t, std::string_view, const std::string&) {});
    } catch (...) {
        store.setFilter(filter);
        throw;
    }
    store.setFilter(filter);
    return items;
}

platform::KeepResult KeepChanges(platform::FileSystem& files, TQDB& store,
                                 const std::string& storePath, const std::string& basePath,
                                 const std::string& dataFolder, const std::string& replacing) {
    const TStoreItems ours = ItemsOf(store);
    const std::string name =
        kKeptChangesPrefix + std::filesystem::path(storePath).filename().string();
    return platform::KeepFolder(
        files, dataFolder, name,
        [&](const std::string& folder) {
            const std::filesystem::path in(folder);
            WriteStoreFileOfItems(*files.CreateNew((in / kOursFile).string()), ours);
            if (!basePath.empty()) {
                auto base = files.CreateNew((in / kBaseFile).string());
                auto from = files.OpenExclusive(basePath, platform::OpenMode::Read);
                const std::int64_t size = from->Size();
                if (CopyBytes(*from, *base, size) != size)
                    throw platform::FileError(platform::kFileNoCause, "short read of " + basePath);
                base->Sync();
            }
            // Written last: a keep is whole once it names its store.
            auto named = files.CreateNew((in / kStoreNameFile).string());
            WriteText(*named, storePath + "\n");
            named->Sync();
        },
        replacing);
}

std::string DescribeKeep(const platform::KeepResult& kept) {
    if (kept.Kept()) {
        std::string where = kept.path;
        if (!kept.refused.empty())
            where += " (as " + platform::DescribeRefused(kept.refused) + " took nothing)";
        return "The changes that could not be written are kept in " + where +
               ", and Pellmark offers them at its next start";
    }
    return "Nor could the changes be kept anywhere else: " +
           platform::DescribeRefused(kept.refused);
}

std::vector<std::string> KeptChangeFolders(const std::string& dataFolder) {
    return platform::KeptEntries(dataFolder, kKeptChangesPrefix);
}

TKeptChanges ReadKeptChanges(const std::string& folder) {
    const std::filesystem::path in(folder);
    TKeptChanges kept;
    kept.Folder = folder;
    std::string named =
        platform::ReadTrustedFile((in / kStoreNameFile).string(), platform::Links::Refuse);
    while (!named.empty() && (named.back() == '\n' || named.back() == '\r')) named.pop_back();
    kept.StorePath = named;
    kept.Ours = ItemsOfFile((in / kOursFile).string());
    const std::string base = (in / kBaseFile).string();
    if (std::filesystem::exists(std::filesystem::symlink_status(base)))
        kept.Base = ItemsOfFile(base);
    return kept;
}

void HoldItems(TQDB& store, const TStoreItems& items) {
    const TKey filter = store.Filter();
    store.setFilter(TKey());
    std::vector<std::string> keys;
    store.ListKeys(keys);
    store.setFilter(filter);
    // Keys are matched exactly: one that changed only its letter case is a new key.
    std::set<std::string> wanted;
    for (const TStoreItem& item : items) wanted.insert(item.Key);
    for (const std::string& key : keys)
        if (!wanted.count(key) && store.FindKey(key)) store.DeleteItem();
    for (const TStoreItem& item : items) {
        const auto size = static_cast<std::int32_t>(item.Bytes.size());
        if (store.FindKey(item.Key) && store.CurrentKey() == item.Key) {
            std::string bytes(static_cast<std::size_t>(store.ItemSize()), '\0');
            store.GetItem(bytes.data());
            if (bytes != item.Bytes) store.ChangeItem(item.Bytes.data(), size);
        } else {
            store.AddItem(item.Bytes.data(), size, item.Key);
        }
    }
}

}  // namespace store
