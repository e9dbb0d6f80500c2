#include "store/QDB.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <map>
#include <new>

#include "platform/Files.h"
#include "platform/FreedMemory.h"
#include "platform/TextEncoding.h"
#include "store/Cache.h"
#include "store/ExactKeys.h"
#include "store/Filter.h"
#include "store/KeptChanges.h"
#include "store/KeyList.h"
#include "store/StoreFile.h"
#include "store/StoreSnapshot.h"

namespace store {

struct TQDB::Stamp {
    platform::FileStamp value;
};

namespace {

constexpr std::int64_t kMaxDataBytes = std::numeric_limits<std::int32_t>::max();
// How often a file that changes while it is read or copied is read again before giving up.
constexpr int kReadAttempts = 3;

// The same items, whatever their order.
bool SameItems(TStoreItems a, TStoreItems b) {
    if (a.size() != b.size()) return false;
    const auto byKey = [](const TStoreItem& x, const TStoreItem& y) { return x.Key < y.Key; };
    std::sort(a.begin(), a.end(), byKey);
    std::sort(b.begin(), b.end(), byKey);
    return a == b;
}

// Every item of the store file at path.
TStoreItems ItemsOf(platform::FileSystem& files, const std::string& path, TLoadLosses* losses) {
    StoreSnapshot snapshot(path, files);
    if (losses) *losses = snapshot.LoadLosses();
    TStoreItems items;
    items.reserve(static_cast<std::size_t>(snapshot.Count()));
    for (std::int32_t i = 0; i < snapshot.Count(); ++i)
        items.push_back({std::string(snapshot.Key(i)), std::string(snapshot.Item(i))});
    return items;
}

void CheckKey(const TKey& key) {
    if (key.empty()) throw EQDBIndexError("The key is empty");
    if (key.find('\0') != TKey::npos) throw EQDBIndexError("The key contains a zero byte");
    if (key.size() > kMaxKeyBytes)
        throw EQDBIndexError("The key is longer than 255 bytes: " + key.substr(0, 40) + "...");
}

}  // namespace

TQDB::TQDB(platform::FileSystem* files)
    : Files_(files ? *files : platform::fileSystem()),
      Index_(std::make_unique<TIndexList>()),
      Exact_(std::make_unique<TExactKeys>()),
      Cache_(std::make_unique<TRecordCache>()) {}

TQDB::~TQDB() {
    try {
        Close();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pellmark: the store %s was not written back: %s\n", FileName_.c_str(),
                     e.what());
    }
}

// --- properties ---

void TQDB::setFileName(const std::string& name) {
    try {
        OpenFile(name);
    } catch (const std::exception&) {
        // Opening failures never reach the caller; FileName tells what happened.
    }
}

void TQDB::OpenFile(const std::string& name) {
    const std::string wanted = StoreFilePath(name);
    if (wanted == FileName_) return;
    // A failed write-back of the old file keeps it open, so that nothing is lost.
    if (!FileName_.empty()) CloseStore();
    FileName_ = wanted;
    try {
        if (!FileName_.empty()) OpenStore();
    } catch (...) {
        FileName_.clear();
        ResetState();
        throw;
    }
    Fire(OnFileAssigned);
}

void TQDB::setFilter(const TKey& pattern) {
    Filter_ = platform::CutUtf8(pattern, kMaxKeyBytes);
    FilterActive_ = !Filter_.empty();
}

std::int32_t TQDB::CacheSize() const {
    return Cache_->CacheSize();
}
void TQDB::setCacheSize(std::int32_t bytes) {
    Cache_->setCacheSize(bytes);
}
int TQDB::CacheFrequency() const {
    return Cache_->Frequency();
}
void TQDB::setCacheFrequency(int) {
    Cache_->ResetStatistics();
}
std::int32_t TQDB::CacheUsed() const {
    return Cache_->CacheUsed();
}
std::int32_t TQDB::CacheHits() const {
    return Cache_->CacheHits();
}
std::int32_t TQDB::CacheReads() const {
    return Cache_->CacheReads();
}

std::int64_t TQDB::DataBytes() const {
    return DataFile_ ? DataFile_->Size() : DataSize_;
}

std::int64_t TQDB::LiveBytes() const {
    std::int64_t sum = 0;
    for (std::int32_t i = 0; i < Index_->Count(); ++i) sum += Index_->GetObject(i).Size;
    return sum;
}

std::size_t TQDB::IndexMemoryBytes() const {
    return Index_->MemoryBytes();
}

// --- position ---

void TQDB::setItemIndex(std::int32_t i) {
    if (Count_ == 0) return Fire(WarnNoData);
    if (i < 0 || i > Count_ - 1) return Fire(WarnOutOfBounds);
    TakePosition(i);
    Fire(OnNavigate);
}

void TQDB::TakePosition(std::int32_t i) {
    ItemIndex_ = i;
    CurrentKey_ = Index_->Key(i);
    CurrentPrefix_ = Index_->PrefixOf(i);
    ItemSize_ = Index_->GetObject(i).Size;
}

std::string_view TQDB::KeyAt(std::int32_t i) const {
    return Index_->Key(i);
}

bool TQDB::FindKey(const TKey& key) {
    std::int32_t i = Exact_->Find(*Index_, key);
    if (i < 0 && !Index_->Find(key, i)) return false;
    setItemIndex(i);
    Fire(OnFound);
    return true;
}

// --- items ---

void TQDB::NeedDataFile() const {
    if (!DataFile_ && !Source_) RaiseFileError(platform::kFileNoCause, qmNotValidFile, FileName_);
}

void TQDB::RefuseIfFileReadOnly() const {
    if (FileReadOnly_)
        throw EQDBFileError(AccessDeniedMessage(FileName_, "the file or its folder is read-only"));
}

std::int32_t TQDB::AppendBytes(const void* buffer, std::int32_t size, bool indexError) {
    std::int64_t end = 0;
    try {
        end = DataFile_->Size();
        DataFile_->Seek(end);
    } catch (const platform::FileError&) {
        RaiseFileError(platform::kFileNoCause, indexError ? qmNotValidFile : qmCannotExtend,
                       FileName_);
    }
    // Positions are 32-bit in the file: a data section may not grow past them.
    if (end + size > kMaxDataBytes) {
        if (indexError) RaiseIndexError(qmCannotExtend, FileName_);
        RaiseFileError(platform::kFileNoCause, qmCannotExtend, FileName_);
    }
    const std::size_t written = DataFile_->Write(buffer, static_cast<std::size_t>(size));
    DataSize_ = end + static_cast<std::int64_t>(written);
    if (written != static_cast<std::size_t>(size)) {
        if (indexError) RaiseIndexError(qmCannotExtend, FileName_);
        RaiseFileError(platform::kFileNoCause, qmCannotExtend, FileName_);
    }
    return static_cast<std::int32_t>(end);
}

void TQDB::AddItem(const void* buffer, std::int32_t size, const TKey& key) {
    RefuseIfFileReadOnly();
    if (ReadOnly_) return Fire(WarnReadOnly);
    CheckKey(key);
    if (size < 0) throw EQDBIndexError("The item size is negative");
    NeedWorkingCopy();
    std::int32_t i = 0;
    if (Index_->Find(key, i)) RaiseIndexError(qmDuplicateKey, FileName_);
    // The bytes go first and the key after, so a failed write leaves no key without its bytes.
    std::int32_t pos = AppendBytes(buffer, size, true);
    try {
        i = Index_->AddObject(key, TIndex{pos, size});
    } catch (const EQDBListError&) {
        RaiseIndexError(qmDuplicateKey, FileName_);
    } catch (const std::bad_alloc&) {
        RaiseIndexError(qmIndexMemory, FileName_);
    }
    Count_ = Index_->Count();
    Changed_ = true;
    Exact_->Invalidate();
    TakePosition(i);
    CacheAdd(buffer, size);
    Fire(OnAdded);
    Fire(OnNavigate);
}

void TQDB::GetItem(void* buffer) {
    if (Count_ == 0) return Fire(WarnNoData);
    bool offer = false;
    bool moved = false;
    std::string key;  // named in the error, once the file turned out changed
    const std::int32_t size = ItemSize_;
    try {
        if (!Cache_->Read(CurrentKey_, buffer)) {
            NeedDataFile();
            for (int attempt = 1;; ++attempt) {
                const TIndex& e = Index_->GetObject(ItemIndex_);
                if (static_cast<std::int64_t>(e.Pos) + e.Size > DataSize_)
                    RaiseIndexError(qmNotValidFile, FileName_);
                const auto n = static_cast<std::size_t>(e.Size);
                if (DataFile_) {
                    DataFile_->Seek(e.Pos);
                    if (DataFile_->Read(buffer, n) != n) RaiseIndexError(qmNotValidFile, FileName_);
                    break;
                }
                if (ReadFromSource(e.Pos, buffer, n)) break;
                // Changed since its index was read: the bytes just read count for nothing, and
                // the item is read from the file's new version, when it is still there as the
                // caller sized it.
                key = CurrentKey_;
                if (attempt == kReadAttempts || !TakeTheirs() || ItemSize_ != size) {
                    moved = true;
                    break;
                }
            }
            offer = !moved;
        }
    } catch (const EQDBError&) {
        throw;
    } catch (const std::exception&) {
        RaiseIndexError(qmNotValidFile, FileName_);
    }
    if (moved)
        throw EQDBIndexError("Another program changed the file " + FileName_ + " while the item " +
                             key + " was read from it; its new version is read now, and the item " +
                             "is gone from it or of another size");
    if (offer) CacheAdd(buffer, ItemSize_);
}

void TQDB::ChangeItem(const void* buffer, std::int32_t size) {
    if (Count_ == 0) return Fire(WarnNoData);
    RefuseIfFileReadOnly();
    if (ReadOnly_) return Fire(WarnReadOnly);
    if (size < 0) throw EQDBIndexError("The item size is negative");
    if (!DataFile_) {
        const std::string key = CurrentKey_;
        bool tookIn = false;
        // Gone from the file's new version that came in first: kept, as a merge keeps an item
        // changed here that the other program removed.
        if (!NeedWorkingCopy(&tookIn)) return AddItem(buffer, size, key);
        if (tookIn && MergeRules_) return ChangeTakenIn(buffer, size);
    }
    Cache_->Remove(CurrentKey_);
    // The entry changes only once the new bytes are written, so a failure keeps the old item.
    std::int32_t pos = AppendBytes(buffer, size, false);
    Index_->GetObject(ItemIndex_) = TIndex{pos, size};
    Changed_ = true;
    ItemSize_ = size;
    CacheAdd(buffer, size);
    Fire(OnChanged);
}

void TQDB::DeleteItem() {
    RefuseIfFileReadOnly();
    if (ReadOnly_) return Fire(WarnReadOnly);
    if (Count_ == 0) return Fire(WarnNoData);
    // Gone already from the file's new version that came in first.
    if (!NeedWorkingCopy()) return;
    Cache_->Remove(CurrentKey_);
    Index_->Delete(ItemIndex_);
    Changed_ = true;
    Exact_->Invalidate();
    Count_ = Index_->Count();
    if (ItemIndex_ > 0) --ItemIndex_;
    setItemIndex(ItemIndex_);
    Fire(OnDeleted);
}

void TQDB::CacheAdd(const void* bytes, std::int32_t n) {
    if (!Cache_->Add(CurrentKey_, bytes, n)) Fire(WarnCannotCache);
}

void TQDB::ListKeys(std::vector<std::string>& list) {
    list.clear();
    const std::int32_t step = Count_ / 10 + 1;
    for (std::int32_t e = 1; e <= Count_; ++e) {
        if (e % step == 0) Report(e / step * 10, poListKeys);
        std::string_view key = Index_->Key(e - 1);
        if (!FilterActive_ || MatchesFilter(Filter_, key, LeftMark_, RightMark_))
            list.emplace_back(key);
    }
    Report(0, poListKeys);
}

void TQDB::ForEachItem(
    const std::function<void(std::int32_t, std::string_view, std::string_view)>& visit,
    const std::function<void(std::int32_t, std::string_view, const std::string&)>& unreadable) {
    if (Count_ == 0) return;
    NeedDataFile();
    // One sequential read of the whole data section (dead bytes too) costs far less than a
    // positioned read per item, as keys jump about the file (bench/scan.cpp measures it).
    std::string data;
    for (int attempt = 1;; ++attempt) {
        data.assign(static_cast<std::size_t>(DataSize_), '\0');
        bool read = false;
        try {
            if (DataFile_) {
                DataFile_->Seek(0);
                read = DataFile_->Read(data.data(), data.size()) == data.size();
                if (!read) RaiseIndexError(qmNotValidFile, FileName_);
            } else {
                read = SourceIntact(true) && ReadFromSource(0, data.data(), data.size());
            }
        } catch (const platform::FileError&) {
            RaiseIndexError(qmNotValidFile, FileName_);
        }
        if (read) break;
        if (attempt == kReadAttempts)
            throw EQDBFileError("Another program keeps changing the file " + FileName_ +
                                " while it is read");
        TakeTheirs();
        if (Count_ == 0) return;
    }
    for (std::int32_t i = 0; i < Count_; ++i) {
        const std::string_view key = Index_->Key(i);
        if (FilterActive_ && !MatchesFilter(Filter_, key, LeftMark_, RightMark_)) continue;
        const TIndex& e = Index_->GetObject(i);
        if (e.Pos < 0 || e.Size < 0 || static_cast<std::int64_t>(e.Pos) + e.Size > DataSize_) {
            try {
                RaiseIndexError(qmNotValidFile, FileName_);
            } catch (const platform::Exception& error) {
                unreadable(i, key, error.Message());
            }
            continue;
        }
        visit(i, key, std::string_view(data).substr(std::size_t(e.Pos), std::size_t(e.Size)));
    }
}

// --- file procedures ---

namespace {
// Runs f, turning a failed file operation into the store's file error.
template <class F>
void FileStep(const std::string& fileName, F f) {
    try {
        f();
    } catch (const platform::FileError& e) {
        RaiseFileError(e, qmNotValidFile, fileName);
    }
}
}  // namespace

void TQDB::OpenStore() {
    OpenedName_ = FileName_;
    WrittenBeside_.clear();
    EarlierBeside_.clear();
    BesideWritten_.reset();
    KnownApart_.reset();
    FileStep(FileName_, [&] {
        // Missing only when nothing stands at the name: any other failure to look, or a link
        // to a file that is gone (a store on a drive not mounted), is an error, and nothing is
        // created in its place.
        const bool exists = Files_.Exists(FileName_);
        FileReadOnly_ = exists && Files_.ReadOnlyFile(FileName_);
        // The lock comes first, so that two openers never both create or read the file.
        try {
            Lock_ = Files_.Lock(platform::StoreLockPath(FileName_));
        } catch (const platform::FileError& e) {
            // A store that is not written back needs no lock where none can be made.
            if (!(FileReadOnly_ && e.Code() == platform::kAccessDenied)) throw;
        }
        // What a write-back killed half-way left beside the file is of no use to anyone.
        if (Lock_) platform::RemoveAbandonedReplacements(FileName_);
        if (!exists) CreateEmptyFile(Files_, FileName_);
    });
    LoadIndex();
    ReadOnly_ = FileReadOnly_;
}

void TQDB::LoadIndex() {
    ReadSource([&](int percent) { Report(percent, poLoad); });
    ReadOnly_ = false;
    ItemIndex_ = 0;
    Count_ = Index_->Count();
    Report(0, poLoad);
    if (Count_ > 0) {
        TakePosition(0);
    } else {
        CurrentKey_.clear();
        CurrentPrefix_ = KeyPrefix{};
        ItemSize_ = 0;
    }
}

// Opens the store file as the source of the store's items and loads its index, the two taken
// together only when the name and the open file agree on the stamp before and after the index
// was read (a file replaced or written to meanwhile is read again). Nothing changes until the
// whole has been read: a failure leaves the store as it was.
void TQDB::ReadSource(const TProgressSink& progress) {
    for (int attempt = 1;; ++attempt) {
        std::unique_ptr<platform::File> in;
        platform::FileStamp held;
        bool steady = false;
        auto list = std::make_unique<TIndexList>();
        TLoadLosses losses;
        bool sorted = false;
        StoreSections sections;
        try {
            FileStep(FileName_, [&] {
                const platform::FileStamp named = Files_.Stamp(FileName_);
                in = Files_.OpenExclusive(FileName_, platform::OpenMode::Read);
                held = platform::StampOfOpenFile(Files_, *in);
                sections = ReadSectionHeads(*in, FileName_, losses);
                sorted = LoadIndexSection(*in, sections.indexLength, sections.dataSize, *list,
                                          progress, losses, FileName_);
                steady = held == named && platform::StampOfOpenFile(Files_, *in) == held;
            });
        } catch (const std::bad_alloc&) {
            RaiseIndexError(qmNotValidFile, FileName_);
        } catch (const EQDBListError&) {
            RaiseIndexError(qmNotValidFile, FileName_);
        }
        if (!steady) {
            if (attempt < kReadAttempts) continue;
            throw EQDBFileError("Another program keeps changing the file " + FileName_ +
                                " while it is read");
        }
        Source_ = std::move(in);
        SourceStamp_ = std::make_unique<Stamp>(Stamp{held});
        RecordStamp(held);
        Index_ = std::move(list);
        Exact_->Invalidate();
        DataSize_ = sections.dataSize;
        Losses_ = losses;
        Changed_ = sorted;
        // The file's bytes are kept before anything can be written over them.
        if (Losses_.Any()) {
            Changed_ = true;
            // A read-only file is never written over, and its folder may take no copy.
            if (KeepDamagedCopy_ && !FileReadOnly_)
                Losses_.DamagedCopyPath = KeepDamagedCopy(Files_, FileName_);
        }
        return;
    }
}

// Whether the open store file still holds what its index was read from: its own stamp as it was
// then, and, byName, the file at its name still that one.
bool TQDB::SourceIntact(bool byName) {
    try {
        if (platform::StampOfOpenFile(Files_, *Source_) != SourceStamp_->value) return false;
        return !byName || Files_.Stamp(FileName_) == SourceStamp_->value;
    } catch (const platform::FileError&) {
        return false;
    }
}

// Reads n bytes at pos of the open store file's data section. The stamp is compared once the
// bytes are in hand: a write that began before the read, or during it, has moved the file's
// times by then (false: what was read counts for nothing), and one that begins after it cannot
// have reached them. Comparing before the read as well would prove nothing more.
bool TQDB::ReadFromSource(std::int64_t pos, void* buffer, std::size_t n) {
    Source_->Seek(kDataStart + pos);
    const std::size_t got = Source_->Read(buffer, n);
    if (!SourceIntact(false)) return false;
    if (got != n) RaiseIndexError(qmNotValidFile, FileName_);
    return true;
}

// The store file changed since its index was read, while the store held nothing of its own.
// When the name leads elsewhere now (a file renamed over it, or its removal) and the open file's
// size and modification time are as they were, its bytes are too: they are copied into the
// working files, and the change is looked at as any other (FileChange merges, or the write-back
// asks). Otherwise it was written in place and what was read of it is gone; a merge would give
// the file's new version whatever it holds (ours is the base), so that version is read as the
// store's: its own index, nothing of the old one kept, the cache emptied, the current item found
// again by its key (false: it is not there). A file that cannot be read so raises, and the store
// is left as it stands.
bool TQDB::TakeTheirs() {
    platform::FileStamp held, named;
    try {
        held = platform::StampOfOpenFile(Files_, *Source_);
        named = Files_.Stamp(FileName_);
    } catch (const platform::FileError&) {
        held = platform::FileStamp{};
    }
    const platform::FileStamp& read = SourceStamp_->value;
    const bool elsewhere =
        !named.exists || named.device != held.device || named.inode != held.inode;
    if (held.exists && elsewhere && held.size == read.size && held.mtimeNs == read.mtimeNs) {
        CopySource(false);
        return true;
    }
    const std::string current = CurrentKey_;
    try {
        ReadSource(nullptr);
    } catch (const EQDBError& error) {
        throw EQDBFileError("Another program changed the file " + FileName_ +
                            " after it was opened, and it cannot be read now: " + error.Message());
    }
    TakenIn_ = true;
    Cache_->Clear();
    Count_ = Index_->Count();
    ItemIndex_ = 0;
    std::int32_t i = 0;
    const bool found = !current.empty() && Index_->Find(current, i);
    if (found) {
        TakePosition(i);
    } else if (Count_ > 0) {
        TakePosition(0);
    } else {
        CurrentKey_.clear();
        CurrentPrefix_ = KeyPrefix{};
        ItemSize_ = 0;
    }
    return found;
}

// Before the first change: the working files are made from the store file, checked by its stamp
// before and after the copy (a file changed meanwhile is taken in first, see TakeTheirs). False
// when the current item was not found again in a version taken in so.
bool TQDB::NeedWorkingCopy(bool* tookIn) {
    if (DataFile_) return true;
    NeedDataFile();
    bool found = true;
    const bool told = TakenIn_;
    TakenIn_ = false;
    for (int attempt = 1;; ++attempt) {
        try {
            if (!SourceIntact(true)) found = TakeTheirs() && found;
        } catch (...) {
            TakenIn_ = TakenIn_ || told;
            throw;
        }
        if (tookIn) *tookIn = TakenIn_;
        TakenIn_ = TakenIn_ || told;
        if (DataFile_ || CopySource(true)) return found;
        if (attempt == kReadAttempts)
            throw EQDBFileError("Another program keeps changing the file " + FileName_ +
                                " while it is copied");
    }
}

// A change of an item in a version of the file that came in whole just before it (written in
// place, so that what the item held before is gone): merged as a change both sides may have made
// to it, kept as made here, and the other program's version beside it unless the two agree or
// the rules settle it. The notices go with the next FileChange.
void TQDB::ChangeTakenIn(const void* buffer, std::int32_t size) {
    const TStoreItems theirs = OwnItems();
    TStoreItems base, ours;
    for (const TStoreItem& item : theirs) {
        if (item.Key == CurrentKey_) {
            ours.push_back({item.Key, std::string(static_cast<const char*>(buffer),
                                                  static_cast<std::size_t>(size))});
            continue;
        }
        base.push_back(item);
        ours.push_back(item);
    }
    TMergeResult result = MergeStoreItems(base, theirs, ours, *MergeRules_);
    Hold(result.Items, theirs);
    TakenInNotices_.insert(TakenInNotices_.end(), result.Notices.begin(), result.Notices.end());
    Fire(OnChanged);
}

// Copies the open store file's data section into new working files, and the whole file into the
// base when the store merges; then the working files serve the store and the file is let go.
// checked: only when the file stood as its index was read throughout (false, and nothing is kept,
// when it did not).
bool TQDB::CopySource(bool checked) {
    WorkingFiles w;
    try {
        FileStep(FileName_, [&] {
            // Room for the data, the index and a packed copy of the data.
            w = CreateWorkingFiles(Files_, 2 * SourceStamp_->value.size + (1 << 20));
            Source_->Seek(kDataStart);
            if (CopyBytes(*Source_, *w.data, DataSize_) != DataSize_)
                RaiseFileError(platform::kFileNoCause, qmNotValidFile, FileName_);
        });
        // Only a store that merges needs the copy (a tool's run on a large file would double
        // what its working files take).
        if (MergeRules_) MakeBase(*Source_, w.dir->Path());
    } catch (...) {
        w.data.reset();
        RemoveWorkingFiles(Files_, w.dataPath, w.indexPath);
        DropBase();
        throw;
    }
    if (checked && !SourceIntact(true)) {
        w.data.reset();
        RemoveWorkingFiles(Files_, w.dataPath, w.indexPath);
        DropBase();
        return false;
    }
    DataFile_ = std::move(w.data);
    WorkDir_ = std::move(w.dir);
    DataFileName_ = w.dataPath;
    IndexFileName_ = w.indexPath;
    Source_.reset();
    return true;
}

void TQDB::WriteIndex(const TProgressSink& progress) {
    NeedWorkingCopy();
    FileStep(FileName_, [&] {
        auto out = Files_.OpenExclusive(IndexFileName_, platform::OpenMode::Create);
        store::WriteIndex(*Index_, *out, progress);
    });
}

void TQDB::RecordStamp(const platform::FileStamp& stamp) {
    auto recorded = std::make_unique<Stamp>();
    recorded->value = stamp;
    Recorded_ = std::move(recorded);
}

void TQDB::JoinFiles() {
    TFileChange change;
    std::vector<TMergeNotice> notices;
    bool merged = false;
    // A file that changes again while the merge is written is merged again.
    for (int look = 0; look < 3; ++look) {
        FileStep(FileName_, [&] { change = LookAtFile(); });
        if (change.Kind != TFileChange::Merged) break;
        merged = true;
        notices.insert(notices.end(), change.Notices.begin(), change.Notices.end());
        WriteIndex(nullptr);
    }
    bool beside = false;
    if (change.Kind == TFileChange::Changed || change.Kind == TFileChange::Damaged) {
        bool ok = false;
        if (!change.Known && BeforeOverWrite) BeforeOverWrite(*this, ok);
        beside = !ok;
        if (beside) {
            KnownApart_ = std::make_unique<Stamp>(*LastLook_);
            KnownKind_ = change.Kind;
        }
    }
    TFileChange told;
    told.Kind = TFileChange::Merged;
    told.Notices = std::move(notices);
    if (merged && !Changed_) return Fire(OnFileMerged, told);
    const std::string target = beside ? BesidePath() : FileName_;
    WrittenBeside_ = beside ? target : std::string();
    try {
        FileStep(target, [&] {
            auto index = Files_.OpenExclusive(IndexFileName_, platform::OpenMode::Read);
            WriteTo(target, *index);
        });
    } catch (...) {
        if (merged) Fire(OnFileMerged, told);
        throw;
    }
    // Written beside, the store's own file still lacks what the store holds.
    Changed_ = beside;
    if (merged) Fire(OnFileMerged, told);
}

void TQDB::WriteTo(const std::string& target, platform::File& index) {
    const bool beside = target != FileName_;
    // The new file's stamp is known once it has taken the old one's place, even when the sync
    // of the folder fails after that: the next write-back must not take our own file for
    // someone else's.
    platform::FileStamp written;
    auto took = [&] {
        if (beside)
            BesideWritten_ = std::make_unique<Stamp>(Stamp{written});
        else
            RecordStamp(written);
    };
    try {
        store::JoinFiles(Files_, target, *DataFile_, index, &written);
    } catch (...) {
        if (written.exists) took();
        throw;
    }
    took();
    if (!beside) WriteBase(index);
}

std::string TQDB::BesidePath() {
    const std::filesystem::path own(FileName_);
    const std::string beside = (own.parent_path() / ("1." + own.filename().string())).string();
    FileStep(beside, [&] {
        if (!Files_.Exists(beside)) return;
        if (BesideWritten_ && Files_.Stamp(beside) == BesideWritten_->value) return;
        // Left by someone else, or by an earlier run: kept, as nothing of it is ours to drop.
        EarlierBeside_ = KeepCopy(Files_, beside, "earlier");
    });
    return beside;
}

// --- another program's changes ---

TQDB::TFileChange TQDB::FileChange() {
    TFileChange change;
    if (FileName_.empty()) return change;
    FileStep(FileName_, [&] { change = LookAtFile(); });
    // A version taken in whole by a read since the last look is told now.
    if (TakenIn_ && change.Kind == TFileChange::None) change.Kind = TFileChange::Merged;
    change.Notices.insert(change.Notices.begin(), TakenInNotices_.begin(), TakenInNotices_.end());
    TakenIn_ = false;
    TakenInNotices_.clear();
    if (change.Kind != TFileChange::Merged) return change;
    try {
        if (Changed_ && !FileReadOnly_) {
            KeepingOnFailure([&] {
                WriteIndex(nullptr);
                JoinFiles();
            });
        }
    } catch (...) {
        Fire(OnFileMerged, change);
        throw;
    }
    Fire(OnFileMerged, change);
    return change;
}

void TQDB::WriteBeside() {
    if (FileName_.empty()) return;
    NeedWorkingCopy();
    platform::FileStamp now;
    FileStep(FileName_, [&] { now = Files_.Stamp(FileName_); });
    KnownApart_ = std::make_unique<Stamp>(Stamp{now});
    KnownKind_ = TFileChange::Damaged;
    WriteIndex(nullptr);
    const std::string target = BesidePath();
    WrittenBeside_ = target;
    FileStep(target, [&] {
        auto index = Files_.OpenExclusive(IndexFileName_, platform::OpenMode::Read);
        WriteTo(target, *index);
    });
    Changed_ = true;
}

TQDB::TFileChange TQDB::LookAtFile() {
    TFileChange change;
    if (FileName_.empty() || !Recorded_) return change;
    if (!DataFile_ && Source_) {
        if (SourceIntact(true)) return change;
        // Taken in whole when it was written in place, else looked at as below.
        TakeTheirs();
        if (!DataFile_) {
            TakenIn_ = false;
            change.Kind = TFileChange::Merged;
            return change;
        }
    }
    if (!WorkDir_) return change;
    const platform::FileStamp now = Files_.Stamp(FileName_);
    if (now == Recorded_->value) return change;
    LastLook_ = std::make_unique<Stamp>(Stamp{now});
    if (!now.exists) {
        change.Kind = TFileChange::Gone;
        return change;
    }
    if (KnownApart_ && now == KnownApart_->value) {
        change.Kind = KnownKind_;
        change.Known = true;
        return change;
    }
    // What stands there now is read once, into a copy of our own: the merge reads that copy,
    // and it becomes the base after the merge, whatever the other program does meanwhile.
    std::string incoming;
    {
        auto copy = Files_.CreateUnique(WorkDir_->Path(), "QDBin", incoming);
        try {
            CopyWholeFile(Files_, FileName_, *copy);
        } catch (...) {
            copy.reset();
            RemoveWorkingFiles(Files_, incoming, std::string());
            throw;
        }
    }
    if (!BasePath_.empty() && SameFileBytes(Files_, incoming, BasePath_)) {
        // Touched, or written again with the same bytes: no change.
        RemoveWorkingFiles(Files_, incoming, std::string());
        RecordStamp(now);
        return change;
    }
    if (!MergeRules_) {
        RemoveWorkingFiles(Files_, incoming, std::string());
        change.Kind = TFileChange::Changed;
        return change;
    }
    change = MergeFrom(incoming);
    // The three versions the merge held, item by item, are freed by now; a long-running program
    // gives their room back rather than keep it for good (a whole store of 10,000 reminders
    // leaves some 12 MB behind otherwise).
    platform::ReturnFreedMemory();
    if (change.Kind == TFileChange::Merged) RecordStamp(now);
    return change;
}

TQDB::TFileChange TQDB::MergeFrom(const std::string& incoming) {
    TFileChange change;
    TStoreItems theirs;
    try {
        TLoadLosses losses;
        theirs = ItemsOf(Files_, incoming, &losses);
        if (losses.Any()) change.Problem = losses.Describe();
    } catch (const EQDBError&) {
        change.Problem = "it is not a whole store file";
    }
    if (!change.Problem.empty()) {
        RemoveWorkingFiles(Files_, incoming, std::string());
        change.Kind = TFileChange::Damaged;
        return change;
    }
    TStoreItems base;
    if (!BasePath_.empty()) {
        try {
            base = ItemsOf(Files_, BasePath_, nullptr);
        } catch (const EQDBError&) {
            // Without a base every difference counts as a change on both sides: both are kept.
        }
    }
    try {
        const TStoreItems ours = OwnItems();
        TMergeResult result = MergeStoreItems(base, theirs, ours, *MergeRules_);
        Hold(result.Items, ours);
        Changed_ = !SameItems(std::move(result.Items), std::move(theirs));
        change.Notices = std::move(result.Notices);
    } catch (...) {
        RemoveWorkingFiles(Files_, incoming, std::string());
        throw;
    }
    KeepBase(incoming);
    change.Kind = TFileChange::Merged;
    return change;
}

TStoreItems TQDB::OwnItems() {
    TStoreItems items;
    items.reserve(static_cast<std::size_t>(Count_));
    const bool filtered = FilterActive_;
    FilterActive_ = false;
    try {
        ForEachItem(
            [&](std::int32_t, std::string_view key, std::string_view bytes) {
                items.push_back({std::string(key), std::string(bytes)});
            },
            [](std::int32_t, std::string_view, const std::string&) {});
    } catch (...) {
        FilterActive_ = filtered;
        throw;
    }
    FilterActive_ = filtered;
    return items;
}

void TQDB::Hold(const TStoreItems& items, const TStoreItems& ours) {
    std::map<std::string_view, std::string_view> had;
    for (const TStoreItem& item : ours) had.emplace(item.Key, item.Bytes);
    std::map<std::string_view, std::string_view> wanted;
    for (const TStoreItem& item : items) wanted.emplace(item.Key, item.Bytes);
    const std::string current = CurrentKey_;
    // The working files are the store's own, whatever may be written to its file.
    const bool readOnly = ReadOnly_, fileReadOnly = FileReadOnly_;
    ReadOnly_ = FileReadOnly_ = false;
    try {
        for (std::int32_t i = Count_ - 1; i >= 0; --i) {
            if (wanted.count(Index_->Key(i))) continue;
            TakePosition(i);
            DeleteItem();
        }
        for (const TStoreItem& item : items) {
            const auto h = had.find(item.Key);
            if (h != had.end() && h->second == item.Bytes) continue;
            const auto size = static_cast<std::int32_t>(item.Bytes.size());
            if (h != had.end() && FindKey(item.Key))
                ChangeItem(item.Bytes.data(), size);
            else
                AddItem(item.Bytes.data(), size, item.Key);
        }
    } catch (...) {
        ReadOnly_ = readOnly;
        FileReadOnly_ = fileReadOnly;
        throw;
    }
    ReadOnly_ = readOnly;
    FileReadOnly_ = fileReadOnly;
    if (Count_ > 0 && !(current.empty() || FindKey(current))) setItemIndex(0);
}

// --- the base ---

void TQDB::MakeBase(platform::File& in, const std::string& dir) {
    DropBase();
    try {
        auto out = Files_.CreateUnique(dir, "QDBbase", BasePath_);
        if (CopyKeepingHoles(in, *out, in.Size()) != in.Size()) DropBase();
    } catch (const platform::FileError&) {
        // No base: a merge keeps both versions of whatever differs.
        DropBase();
    }
}

void TQDB::KeepBase(const std::string& fromPath) {
    if (BasePath_.empty()) {
        BasePath_ = fromPath;
        return;
    }
    try {
        Files_.Rename(fromPath, BasePath_);
    } catch (const platform::FileError&) {
        RemoveWorkingFiles(Files_, fromPath, std::string());
        DropBase();
    }
}

void TQDB::WriteBase(platform::File& index) {
    if (!WorkDir_ || !MergeRules_) return;
    try {
        std::unique_ptr<platform::File> out;
        if (BasePath_.empty())
            out = Files_.CreateUnique(WorkDir_->Path(), "QDBbase", BasePath_);
        else
            out = Files_.OpenExclusive(BasePath_, platform::OpenMode::Create);
        WriteStoreSections(*out, *DataFile_, index);
    } catch (const platform::FileError&) {
        DropBase();
    }
}

void TQDB::DropBase() {
    RemoveWorkingFiles(Files_, BasePath_, std::string());
    BasePath_.clear();
}

void TQDB::SaveIndex() {
    WriteIndex([&](int percent) { Report(percent, poSaveIndex); });
    Report(0, poSaveIndex);
}

void TQDB::CloseStore() {
    // A store that nothing changed is left as it is on disk: no needless replacement of the
    // user's only copy, and its time stamp stays. Nor is a file that cannot be written.
    if (!Changed_ || FileReadOnly_) {
        DropWorkingFiles();
        Report(0, poClose);
        ResetState();
        return;
    }
    // The index stays in memory until the file is safely written, so a failed write-back
    // leaves the store open with everything in it.
    try {
        WriteIndex([&](int percent) { Report(percent, poClose); });
    } catch (...) {
        Report(0, poClose);
        throw;
    }
    Report(0, poClose);
    JoinFiles();
    DropWorkingFiles();
    Report(0, poClose);
    ResetState();
}

void TQDB::Close() {
    if (FileName_.empty()) return;
    KeepingOnFailure([&] { CloseStore(); });
    FileName_.clear();
}

void TQDB::Discard() {
    if (FileName_.empty()) return;
    DropWorkingFiles();
    ResetState();
    FileName_.clear();
}

void TQDB::DropWorkingFiles() {
    DropBase();
    DataFile_.reset();
    RemoveWorkingFiles(Files_, DataFileName_, IndexFileName_);
    DataFileName_.clear();
    IndexFileName_.clear();
}

void TQDB::ResetState() {
    Source_.reset();
    SourceStamp_.reset();
    TakenIn_ = false;
    TakenInNotices_.clear();
    DataFile_.reset();
    DataSize_ = 0;
    Index_->Clear();
    Exact_->Invalidate();
    Cache_->Clear();
    Recorded_.reset();
    LastLook_.reset();
    Lock_.reset();
    WorkDir_.reset();
    FileReadOnly_ = false;
    Changed_ = false;
    ItemIndex_ = 0;
    CurrentKey_.clear();
    CurrentPrefix_ = KeyPrefix{};
    Count_ = 0;
    ItemSize_ = 0;
    ReadOnly_ = false;
}

void TQDB::Pack() {
    KeepingOnFailure([&] { PackStore(); });
}

void TQDB::PackStore() {
    RefuseIfFileReadOnly();
    NeedWorkingCopy();
    const std::int32_t remembered = ItemIndex_;
    std::string newPath;
    std::unique_ptr<platform::File> fresh;
    try {
        // Beside the working data file, so that the rename over it stays on one file system.
        fresh = Files_.CreateUnique(std::filesystem::path(DataFileName_).parent_path().string(),
                                    "QDB", newPath);
    } catch (const platform::FileError&) {
        RaiseIndexError(qmNoTempFile, FileName_);
    }
    // New positions are applied only once the packed file has taken the old one's place.
    std::vector<TIndex> moved(static_cast<std::size_t>(Count_));
    try {
        const std::int32_t step = Count_ / 10 + 1;
        std::vector<char> run;
        std::int64_t runStart = 0;
        auto flush = [&] {
            if (run.empty()) return;
            DataFile_->Seek(runStart);
            if (DataFile_->Read(run.data(), run.size()) != run.size())
                RaiseIndexError(qmNotValidFile, FileName_);
            if (fresh->Write(run.data(), run.size()) != run.size())
                RaiseIndexError(qmCannotExtend, FileName_);
            run.clear();
        };
        std::int64_t written = 0;
        for (std::int32_t i = 1; i <= Count_; ++i) {
            if (i % step == 0) Report(i * 10 / step, poPack);
            const TIndex& e = Index_->GetObject(i - 1);
            // Items that lie back to back in the old file are read and written as one run.
            if (run.empty() || runStart + static_cast<std::int64_t>(run.size()) != e.Pos ||
                run.size() > (1u << 20)) {
                flush();
                runStart = e.Pos;
            }
            run.resize(run.size() + static_cast<std::size_t>(e.Size));
            moved[static_cast<std::size_t>(i - 1)] =
                TIndex{static_cast<std::int32_t>(written), e.Size};
            written += e.Size;
        }
        flush();
        // Renaming over the old file replaces it in one step: a failure keeps the old one.
        Files_.Rename(newPath, DataFileName_);
    } catch (const platform::FileError&) {
        fresh.reset();
        RemoveWorkingFiles(Files_, newPath, std::string());
        RaiseIndexError(qmNotValidFile, FileName_);
    } catch (...) {
        fresh.reset();
        RemoveWorkingFiles(Files_, newPath, std::string());
        throw;
    }
    DataFile_ = std::move(fresh);
    DataSize_ = DataFile_->Size();
    for (std::int32_t i = 0; i < Count_; ++i)
        Index_->GetObject(i) = moved[static_cast<std::size_t>(i)];
    // Write the store file back, so that a save survives a crash of the program.
    // Without progress reports: the pack's own have been given.
    WriteIndex(nullptr);
    JoinFiles();
    setItemIndex(remembered);
    Report(0, poPack);
}

// --- changes kept when they cannot be written ---

void TQDB::KeepingOnFailure(const std::function<void()>& write) {
    try {
        write();
    } catch (const EQDBError& error) {
        if (KeepFolder_.empty() || !Changed_ || FileName_.empty()) throw;
        const std::string message = error.Message() + ". " + KeepUnwritten();
        if (dynamic_cast<const EQDBIndexError*>(&error)) throw EQDBIndexError(message);
        if (dynamic_cast<const EQDBListError*>(&error)) throw EQDBListError(message);
        throw EQDBFileError(message);
    }
    if (Kept_.empty()) return;
    // The file holds everything now.
    try {
        platform::RemoveKept(Kept_);
    } catch (const platform::FileError&) {
        // Offered at the next start all the same, where merging it changes nothing.
    }
    Kept_.clear();
}

std::string TQDB::KeepUnwritten() {
    platform::KeepResult kept;
    try {
        // The store's own copy of the file as it last read or wrote it, whatever another
        // program has done to the file since; without one, the file while nobody changed it.
        std::string base = BasePath_;
        if (base.empty() && Recorded_ && Files_.Stamp(FileName_) == Recorded_->value)
            base = OpenedName_;
        // The new keep holds all the earlier one held, and takes its place.
        kept = KeepChanges(Files_, *this, OpenedName_, base, KeepFolder_, Kept_);
    } catch (const std::exception& error) {
        return std::string("Nor could the changes be kept: ") + error.what();
    }
    if (kept.Kept()) Kept_ = kept.path;
    return DescribeKeep(kept);
}

// --- events ---

void TQDB::Report(TPercentage percent, TProgressOrigin kind) {
    if (ProgressUpdate) ProgressUpdate(*this, percent > 100 ? 100 : percent, kind);
}

void TQDB::Fire(const TNotifyEvent& event) {
    if (event) event(*this);
}

void TQDB::Fire(const std::function<void(TQDB&, const TFileChange&)>& event,
                const TFileChange& change) {
    if (event) event(*this, change);
}

}  // namespace store
