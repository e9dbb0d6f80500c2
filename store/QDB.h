// TQDB, the record store: items (opaque byte blocks) under unique text keys of at most 255 bytes,
// kept in one store file, with a sorted key index, a key filter, a read cache and change
// notifications. Items are read from the store file itself until the first change, which copies
// it into two working files that the store works in from then on; a store that nothing changes
// writes nothing. Each owning window holds one TQDB (the controller's reminder store, the
// event-type editor's, the address book's).
//
// Reading from the file is safe only while it holds what its index was read from: every read
// from it is checked by the file's stamp (device, inode, size, modification and change time),
// and so is the copy the first change makes. A file another program changed meanwhile is taken
// for a file changed from outside (see FileChange): its old bytes, when a rename over it left
// them as they were, are copied and merged against; else its new version is read whole, index
// and bytes together, never the new bytes through the old index.
//
// Keys are UTF-8 bytes, ordered and compared without regard to letter case in the user's locale.
// Errors are EQDBError exceptions (store/QDBErrors.h); conditions that are not errors fire the
// Warn events and the operation does nothing. Not thread-safe: one thread owns a store.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "store/KeyCompare.h"
#include "store/LoadLosses.h"
#include "store/QDBErrors.h"
#include "store/StoreMerge.h"

namespace platform {
class File;
class FileLock;
class FileSystem;
class PrivateDirectory;
struct FileStamp;
}  // namespace platform

namespace store {

class TExactKeys;
class TIndexList;
class TRecordCache;

using TKey = std::string;
// The longest key the file format carries, in bytes.
inline constexpr std::size_t kMaxKeyBytes = 255;

using TPercentage = int;  // 0..100
enum TProgressOrigin : int { poLoad = 0, poClose = 1, poSaveIndex = 2, poPack = 3, poListKeys = 4 };

class TQDB;
using TNotifyEvent = std::function<void(TQDB& Sender)>;
using TProgressEvent = std::function<void(TQDB& Sender, TPercentage Percent, TProgressOrigin Kind)>;
using TConfirmEvent = std::function<void(TQDB& Sender, bool& OK)>;

class TQDB {
  public:
    // files: the file services to use; nullptr takes platform::fileSystem() (tests pass a fake).
    explicit TQDB(platform::FileSystem* files = nullptr);
    // Writes the store file back when one is open. A destructor cannot report an error, so an
    // owner that wants to see a failed write-back calls Close() first; a failure here leaves
    // the working files in place (nothing is lost) and goes to standard error.
    ~TQDB();
    TQDB(const TQDB&) = delete;
    TQDB& operator=(const TQDB&) = delete;

    // --- published properties ---

    const std::string& FileName() const { return FileName_; }
    // Closes the open file (writing it back) and opens the new one, creating an empty store file
    // when none exists; a name without extension gets ".QDB". Never throws: any failure leaves
    // FileName empty. Setting the name already open (after expansion to a full path) does nothing.
    //
    // An open store holds the lock file beside its file (platform::StoreLockPath) until it is
    // closed, so a second store, in this process or another, is refused while it is open ("in
    // use", naming the holder's process). A store file that cannot be written (no write
    // permission, or a folder that takes no new file) opens ReadOnly: every change is refused
    // with EQDBFileError naming the file, and nothing is written back. A store file kept as a
    // symbolic link is read through it and written back to the file it leads to.
    void setFileName(const std::string& name);
    // As setFileName, but a failure is raised (EQDBError) instead of swallowed; FileName is then
    // empty, or still the old name when writing the old file back failed.
    void OpenFile(const std::string& name);

    // What the last opening could not load as it stood (empty when the file was sound). When
    // anything was lost, the file's original bytes were first copied beside it
    // (DamagedCopyPath), so writing the store back loses nothing for good.
    const TLoadLosses& LoadLosses() const { return Losses_; }
    // Whether an opening that finds losses keeps that copy (the default). A caller that will
    // refuse a damaged file without writing it turns this off, so refusals leave no copies.
    void setKeepDamagedCopy(bool keep) { KeepDamagedCopy_ = keep; }
    // Whether anything changed since the file was opened or last written back: an item added,
    // changed or deleted, or an index that loaded with losses or out of order. A store that
    // nothing changed is not written back, so its file keeps its bytes and its time stamp.
    bool Changed() const { return Changed_; }

    // The file written beside the store file ("1." + its name, see BeforeOverWrite) at the last
    // write-back, empty when that went to the store file itself. Kept after Close, until the
    // next opening. Every write beside of one opening goes to that one name; a file of the name
    // that the store did not write is first kept as a copy (EarlierBeside).
    const std::string& WrittenBeside() const { return WrittenBeside_; }
    // Where changes go that a write-back could not put in the file (store/KeptChanges.h). Once
    // set (to the data folder, where they go when the state folder takes nothing), a failed
    // Pack or Close of a changed store, or a failed write of a merge, keeps what it holds, and the
    // error's message goes on to say where, or which folders refused them. A later write-back that
    // succeeds removes them.
    void setKeepFolder(const std::string& dataFolder) { KeepFolder_ = dataFolder; }
    // The keep of the last failed write-back; empty when there is none (or it has been removed).
    const std::string& Kept() const { return Kept_; }
    // The copy an earlier file beside was kept as when this opening first wrote beside; empty
    // when there was none.
    const std::string& EarlierBeside() const { return EarlierBeside_; }

    // --- another program's changes to the file ---
    //
    // From its first change, the store keeps a private copy of its file as it last read or wrote
    // it (the base, in the working files' directory); until then the file itself is the base, and
    // a change of it is taken in as it stands (nothing of the store's own is there to merge).
    // The file counts as changed by another program when its stamp (modification and change
    // time, inode, size) differs from the one recorded and its bytes differ from the base's.

    // The rules the store merges by (store/StoreMerge.h); the caller keeps them. Set before the
    // file is opened: only a store with rules keeps the base. Without rules (the default) a
    // changed file is never merged, and the write-back asks BeforeOverWrite.
    void setMergeRules(const TMergeRules* rules) { MergeRules_ = rules; }

    struct TFileChange {
        enum TKind {
            None,     // the file holds what the store last read or wrote (or nothing is open)
            Merged,   // another program's version was merged in: Notices tell what to tell
            Changed,  // changed, and the store has no rules to merge by
            Damaged,  // changed into no store file, or not a whole one: Problem says what
            Gone,     // nothing stands at the file's name
        };
        TKind Kind = None;
        std::vector<TMergeNotice> Notices;
        std::string Problem;
        // Damaged: found so before and written beside since (WriteBeside); nothing new.
        bool Known = false;
    };
    // Looks at the file. When another program changed it into a sound store file and the store
    // has rules, the three versions are merged: the store holds the result, which is written to
    // the file once when it holds more than the other program's version (then Changed() is
    // false), and OnFileMerged fires. A damaged file is only looked at: it is neither read into
    // the store nor written over. Raises the store's file errors of the merge's write.
    TFileChange FileChange();
    // Writes the store to the file beside its own (see WrittenBeside) and leaves its own file as
    // it stands, for a file that stays damaged: later looks take that version of the file for
    // known, and later write-backs go beside while it stays so. Changed() stays true.
    void WriteBeside();
    // The private copy's path, empty before the first change and when none could be kept (a
    // merge then has no base, and every item both sides hold differently is kept twice).
    const std::string& BasePath() const { return BasePath_; }
    // Whether the open file itself cannot be written (see setFileName); ReadOnly() is then set.
    bool FileReadOnly() const { return FileReadOnly_; }

    bool ReadOnly() const { return ReadOnly_; }
    void setReadOnly(bool value) { ReadOnly_ = value; }

    // Key pattern for ListKeys: "<" at the start leaves the start open, ">" at the end leaves the
    // end open; empty lists every key. Cut to 255 bytes.
    const TKey& Filter() const { return Filter_; }
    void setFilter(const TKey& pattern);

    // Cache budget in bytes; a different value empties the cache and resets its statistics.
    std::int32_t CacheSize() const;
    void setCacheSize(std::int32_t bytes);
    // Percentage of item reads served by the cache (rounded, halves to even); writing any value
    // resets the statistics and keeps the cached copies.
    int CacheFrequency() const;
    void setCacheFrequency(int value);

    // Informational texts; writing them has no effect.
    std::string AboutVersion() const { return "1.0.0"; }
    void setAboutVersion(const std::string&) {}
    std::string AboutAuthor() const { return "The Pellmark developers"; }
    void setAboutAuthor(const std::string&) {}

    // --- events (fired synchronously, after the state they report is in place) ---

    TNotifyEvent OnNavigate;
    TNotifyEvent OnAdded;
    TNotifyEvent OnDeleted;
    TNotifyEvent OnChanged;
    TNotifyEvent OnFound;
    TNotifyEvent OnFileAssigned;
    TNotifyEvent WarnOutOfBounds;
    TNotifyEvent WarnNoData;
    TNotifyEvent WarnReadOnly;
    TNotifyEvent WarnCannotCache;
    TProgressEvent ProgressUpdate;
    // The store file changed on disk since it was opened or last written, and no merge could
    // take the other version in (no rules, or a damaged file); set OK to permit overwriting it.
    // Left False, the store writes "1." + the file name beside it instead.
    TConfirmEvent BeforeOverWrite;
    // Another program's version was merged in (FileChange, or a write-back that found the file
    // changed), after the store holds the result and it is written.
    std::function<void(TQDB& Sender, const TFileChange& Change)> OnFileMerged;

    // --- public state ---

    std::int32_t Count() const { return Count_; }
    // Byte size of the current item: the size of the buffer GetItem needs.
    std::int32_t ItemSize() const { return ItemSize_; }
    // Position of the current item in ascending key order.
    std::int32_t ItemIndex() const { return ItemIndex_; }
    void setItemIndex(std::int32_t i);
    // Key of the current item.
    const TKey& CurrentKey() const { return CurrentKey_; }
    // The key at position i (0 <= i < Count()) in ascending order, whatever the Filter, without
    // moving the current item; the view is valid until the store next changes. Raises
    // EQDBListError 14 for a position outside the list.
    std::string_view KeyAt(std::int32_t i) const;

    // --- operations ---

    // Stores an item under a new key and makes it current. Refuses (EQDBIndexError) a key that
    // is empty, holds a zero byte or is longer than 255 bytes, and a key already present
    // (compared without regard to case).
    void AddItem(const void* buffer, std::int32_t size, const TKey& key);
    // Copies the current item into buffer, which holds at least ItemSize() bytes. When the file
    // turns out to have been written in place since its index was read, its new version is
    // taken in first; should the current item be gone from it or of another size, EQDBIndexError
    // says so and buffer holds nothing of use.
    void GetItem(void* buffer);
    // Replaces the current item's bytes. Should the first change find the file written in place
    // by another program, the new version is taken in and the change merged into it as a change
    // both sides made (an item gone from it is added again).
    void ChangeItem(const void* buffer, std::int32_t size);
    // Removes the current item; the position moves to the item before it (or stays at 0).
    void DeleteItem();
    // Makes the item under key (compared without regard to case) current; false when absent.
    bool FindKey(const TKey& key);
    // Refills list with the keys in ascending order, only those matching Filter when it is set.
    void ListKeys(std::vector<std::string>& list);
    // Visits every item matching Filter (every item when none is set) in ascending key order
    // without moving the current item: visit(i, key, bytes) with i its position, or, for an item
    // whose bytes lie outside the data section, unreadable(i, key, message). The data section
    // (the working data file's, or the store file's before the first change) is read once, front
    // to back, so the walk makes no read per item and leaves the cache as it was. key and bytes
    // are valid only during the call; visit must not change the store. Raises EQDBIndexError when
    // the data cannot be read.
    void ForEachItem(const std::function<void(std::int32_t i, std::string_view key,
                                              std::string_view bytes)>& visit,
                     const std::function<void(std::int32_t i, std::string_view key,
                                              const std::string& message)>& unreadable);
    // Writes the index to the working index file.
    void SaveIndex();
    // Compacts the working data file and then writes the store file back, so that after a save
    // (SaveIndex, then Pack) the file on disk holds the store's current state.
    void Pack();
    // Writes the store file back and closes it (FileName becomes empty). Errors propagate; after
    // a failure the store stays open and nothing is lost.
    void Close();
    // Closes without writing the store file back: the file stays exactly as it was. For readers
    // that must not touch the file (a reading tool); changes since the last save are dropped.
    void Discard();

    // --- cache statistics and file figures, for tools and tests ---

    std::int32_t CacheUsed() const;
    std::int32_t CacheHits() const;
    std::int32_t CacheReads() const;
    // Bytes in the data section (the working data file's, live and dead, or the store file's
    // before the first change) and bytes the index points at.
    std::int64_t DataBytes() const;
    std::int64_t LiveBytes() const;
    // Bytes the in-memory key index takes (its slots, key bytes and spare room).
    std::size_t IndexMemoryBytes() const;

  private:
    void OpenStore();
    void CloseStore();
    void LoadIndex();
    void ReadSource(const std::function<void(int)>& progress);
    bool SourceIntact(bool byName);
    bool ReadFromSource(std::int64_t pos, void* buffer, std::size_t n);
    bool TakeTheirs();
    bool NeedWorkingCopy(bool* tookIn = nullptr);
    void ChangeTakenIn(const void* buffer, std::int32_t size);
    bool CopySource(bool checked);
    void WriteIndex(const std::function<void(int)>& progress);
    void JoinFiles();
    void PackStore();
    // Runs write, a write-back; a failure of a changed store keeps it (see setKeepFolder).
    void KeepingOnFailure(const std::function<void()>& write);
    std::string KeepUnwritten();
    void ResetState();
    void DropWorkingFiles();
    void Report(TPercentage percent, TProgressOrigin kind);
    void Fire(const TNotifyEvent& event);
    void Fire(const std::function<void(TQDB&, const TFileChange&)>& event,
              const TFileChange& change);
    void CacheAdd(const void* bytes, std::int32_t n);
    void TakePosition(std::int32_t i);
    void NeedDataFile() const;
    void RefuseIfFileReadOnly() const;
    void RecordStamp(const platform::FileStamp& stamp);
    TFileChange LookAtFile();
    TFileChange MergeFrom(const std::string& incoming);
    TStoreItems OwnItems();
    void Hold(const TStoreItems& items, const TStoreItems& ours);
    void MakeBase(platform::File& in, const std::string& dir);
    void KeepBase(const std::string& fromPath);
    void WriteBase(platform::File& index);
    void DropBase();
    std::string BesidePath();
    void WriteTo(const std::string& target, platform::File& index);
    std::int32_t AppendBytes(const void* buffer, std::int32_t size, bool indexError);

    platform::FileSystem& Files_;
    std::string FileName_;
    TLoadLosses Losses_;
    bool KeepDamagedCopy_ = true;
    bool Changed_ = false;
    bool ReadOnly_ = false;
    TKey Filter_;
    bool FilterActive_ = false;
    const char LeftMark_ = '<';
    const char RightMark_ = '>';

    std::int32_t Count_ = 0;
    std::int32_t ItemSize_ = 0;
    std::int32_t ItemIndex_ = 0;
    TKey CurrentKey_;
    KeyPrefix CurrentPrefix_;  // CurrentKey_'s where made, so cache lookups redo no collation work

    std::unique_ptr<TIndexList> Index_;
    std::unique_ptr<TExactKeys> Exact_;  // lookups by the stored bytes, without collation
    std::unique_ptr<TRecordCache> Cache_;

    struct Stamp;
    // The store file itself, held open from opening until the first change, and its stamp as its
    // index was read: items are read from it while its stamp stays so (SourceIntact), and the
    // first change copies its data section into the working data file (NeedWorkingCopy). A store
    // that nothing changes makes no working file at all.
    std::unique_ptr<platform::File> Source_;
    std::unique_ptr<Stamp> SourceStamp_;
    // A new version of the file was taken in whole (TakeTheirs) since the last FileChange, and
    // what a change merged into it then has to tell (ChangeTakenIn).
    bool TakenIn_ = false;
    std::vector<TMergeNotice> TakenInNotices_;
    std::unique_ptr<platform::File> DataFile_;
    // The data section's size (the working data file's, or the store file's while it is read):
    // only this store writes the working file, and reads check against it without asking the
    // file system each time.
    std::int64_t DataSize_ = 0;
    std::string DataFileName_;
    std::string IndexFileName_;
    // Last-write stamp of the store file when it was opened or last written; unset: none recorded.
    std::unique_ptr<Stamp> Recorded_;
    // Held from opening to closing: the store's lock file and the private working directory.
    std::unique_ptr<platform::FileLock> Lock_;
    std::shared_ptr<platform::PrivateDirectory> WorkDir_;
    std::string OpenedName_;
    std::string WrittenBeside_;
    std::string KeepFolder_;
    std::string Kept_;
    std::string EarlierBeside_;
    std::unique_ptr<Stamp> BesideWritten_;  // the file beside as this opening last wrote it
    // The version of the file written beside for (damaged, or changed without rules), and
    // what it was; the stamp the last look found.
    std::unique_ptr<Stamp> KnownApart_;
    TFileChange::TKind KnownKind_ = TFileChange::None;
    std::unique_ptr<Stamp> LastLook_;
    const TMergeRules* MergeRules_ = nullptr;
    std::string BasePath_;
    bool FileReadOnly_ = false;
};

}  // namespace store
