#include "store/StoreWalk.h"

#include <fcntl.h>

#include <algorithm>
#include <cstring>

#include "platform/MappedFile.h"
#include "store/QDBErrors.h"
#include "store/StoreFile.h"

namespace store {

// Time-critical: this walk is most of "pellmark-qdb FILE due" and its memory at every size;
// bench/due-vs-remind.sh and BM_WalkDueReport of bench/due.cpp measure it.

namespace {

[[noreturn]] void NotValid(const std::string& fileName) {
    RaiseFileError(platform::kFileNoCause, qmNotValidFile, fileName);
}

// Index bytes read and walked at a time.
constexpr std::size_t kIndexPiece = std::size_t(256) << 10;
// Items are read a stretch of the data at a time: neighbours closer than kGap share a read, and
// a read holds up to kStretch bytes (more only for an item longer than that).
constexpr std::int64_t kGap = 2048;
constexpr std::int64_t kStretch = std::int64_t(256) << 10;

// Sorts positions by the item's place in the data (a radix sort: the runs are large and
// positions are 31-bit numbers).
void SortByPlace(std::vector<std::int32_t>& order, const std::vector<std::int32_t>& place) {
    constexpr int kBits = 11;
    constexpr std::size_t kBuckets = std::size_t(1) << kBits;
    std::vector<std::int32_t> other(order.size());
    for (int shift = 0; shift < 33; shift += kBits) {
        std::size_t counts[kBuckets + 1] = {};
        for (const std::int32_t i : order)
            ++counts[((std::uint32_t(place[std::size_t(i)]) >> shift) & (kBuckets - 1)) + 1];
        for (std::size_t b = 1; b <= kBuckets; ++b) counts[b] += counts[b - 1];
        for (const std::int32_t i : order)
            other[counts[(std::uint32_t(place[std::size_t(i)]) >> shift) & (kBuckets - 1)]++] = i;
        order.swap(other);
    }
}

}  // namespace

StoreWalk::StoreWalk(const std::string& name, platform::FileSystem& files, StoreWalkLimits limits)
    : fileName_(StoreFilePath(name)), limits_(limits) {
    std::int64_t size = 0;
    char count[4] = {};
    try {
        // Opened as the store opens it, so a file another program holds is refused alike.
        file_ = files.OpenExclusive(fileName_, platform::OpenMode::Read);
        size = file_->Size();
        // From the disk, the small reads of the sections' heads would each wait for the disk: the
        // file's beginning (all of a small file) is asked for at once instead.
        if (file_->Descriptor() >= 0)
            ::posix_fadvise(file_->Descriptor(), 0,
                            static_cast<off_t>(std::min<std::int64_t>(
                                size, static_cast<std::int64_t>(limits_.wholeFileBytes))),
                            POSIX_FADV_WILLNEED);
        char head[8];
        if (size < 8 || file_->Read(head, 8) != 8) NotValid(fileName_);
        dataSize_ = DataSectionSize(head, size, fileName_);
        file_->Seek(8 + dataSize_);
        if (file_->Read(head, 8) != 8) NotValid(fileName_);
        indexSize_ = IndexSectionSize(head, dataSize_, size, fileName_);
        if (indexSize_ < ReadFileInt(head + 4)) losses_.IndexCutShort = true;
        if (file_->Read(count, 4) != 4) NotValid(fileName_);
    } catch (const platform::FileError& e) {
        RaiseFileError(e.Code(), qmNotValidFile, fileName_);
    }
    indexAt_ = 16 + dataSize_;
    // Nothing past the index section is read, however long the file is.
    losses_.BytesAfterIndex = size - (indexAt_ + indexSize_);
    losses_.CountInFile = ReadFileInt(count);
    whole_ = std::size_t(indexAt_ + indexSize_) <= limits_.wholeFileBytes;
    if (whole_) Hold();

    IndexWalk walk(dataSize_, losses_);
    std::int32_t taken = 0;
    WalkIndex(walk, 4, indexSize_, true, [&](std::string_view, TIndex, std::int64_t at) {
        if (taken % limits_.runEntries == 0) runStarts_.push_back(at);
        ++taken;
        return true;
    });
    count_ = taken;
    if (walk.InOrder()) return;
    // Keys in another order (a file written under another collation): the store's own sorted
    // index, as opening the file as a store gives.
    if (!whole_) Hold();
    whole_ = true;
    sorted_ = std::make_unique<TIndexList>();
    TLoadLosses again;  // the same walk: only the keys it drops as repeated are news
    ParseIndex(indexSection_, dataSize_, *sorted_, TProgressSink(), again);
    losses_.DuplicateKeys = again.DuplicateKeys;
    count_ = sorted_->Count();
}

StoreWalk::~StoreWalk() = default;

void StoreWalk::Hold() {
    const auto reach = std::size_t(indexAt_ + indexSize_);
    const char* bytes = nullptr;
    try {
        if (file_->Descriptor() >= 0) {
            map_ = std::make_unique<platform::MappedFile>(*file_, fileName_, reach);
            map_->WillNeed(0, reach);
            bytes = map_->Bytes().data();
        } else {
            ReadAt(0, reach, read_);
            if (read_.size() != reach) NotValid(fileName_);
            bytes = read_.data();
        }
    } catch (const platform::FileError& e) {
        RaiseFileError(e.Code(), qmNotValidFile, fileName_);
    }
    data_ = std::string_view(bytes + 8, std::size_t(dataSize_));
    indexSection_ = std::string_view(bytes + indexAt_, std::size_t(indexSize_));
}

void StoreWalk::ReadAt(std::int64_t offset, std::size_t length, std::string& buffer) const {
    buffer.resize(length);
    file_->Seek(offset);
    buffer.resize(file_->Read(buffer.data(), length));
}

template <class Take>
void StoreWalk::WalkIndex(IndexWalk& walk, std::int64_t from, std::int64_t to, bool last,
                          Take&& take) const {
    if (from >= to) return;
    bool more = true;
    if (whole_) {
        const std::string_view piece =
            indexSection_.substr(std::size_t(from), std::size_t(to - from));
        walk.Walk(piece, last, [&](std::string_view key, TIndex where) {
            more = more && take(key, where, from + (key.data() - piece.data()));
        });
        return;
    }
    // A piece at a time; what an entry cut by the piece's end left goes in front of the next.
    std::string buffer;
    std::int64_t at = from;  // the section offset of buffer's first byte
    std::size_t want = kIndexPiece;
    while (more) {
        const std::int64_t have = at + std::int64_t(buffer.size());
        const auto extra = std::size_t(std::min<std::int64_t>(std::int64_t(want), to - have));
        const std::size_t kept = buffer.size();
        if (extra > 0) {
            std::string piece;
            ReadAt(indexAt_ + have, extra, piece);
            if (piece.size() != extra) NotValid(fileName_);
            buffer += piece;
        }
        const bool final = at + std::int64_t(buffer.size()) == to;
        const std::size_t used =
            walk.Walk(buffer, last && final, [&](std::string_view key, TIndex where) {
                more = more && take(key, where, at + (key.data() - buffer.data()));
            });
        if (final && (last || used == buffer.size() || buffer.size() == kept)) break;
        buffer.erase(0, used);
        at += std::int64_t(used);
        // An entry longer than a piece: read more before walking again.
        want = used == 0 ? want * 2 : kIndexPiece;
    }
}

void StoreWalk::FillRun(std::size_t r, Run& run) const {
    run.entries_.clear();
    run.byPosition_.clear();
    run.walk_ = this;
    run.inKeyOrder_ = whole_;
    run.data_ = data_;
    if (sorted_) {
        for (std::int32_t k = 0; k < sorted_->Count(); ++k)
            run.entries_.push_back(Run::Entry{sorted_->Key(k), sorted_->GetObject(k)});
        return;
    }
    const std::int64_t from = whole_ ? 4 : runStarts_[r];
    const bool lastRun = whole_ || r + 1 == runStarts_.size();
    const std::int64_t to = lastRun ? indexSize_ : runStarts_[r + 1];
    TLoadLosses scratch;  // counted once already
    IndexWalk walk(dataSize_, scratch);
    run.entries_.reserve(whole_ ? std::size_t(count_) : std::size_t(limits_.runEntries));
    std::string_view piece;
    if (whole_) {
        piece = indexSection_.substr(std::size_t(from), std::size_t(to - from));
    } else {
        ReadAt(indexAt_ + from, std::size_t(to - from), run.index_);
        if (run.index_.size() != std::size_t(to - from)) NotValid(fileName_);
        piece = run.index_;
    }
    walk.Walk(piece, lastRun, [&](std::string_view key, TIndex where) {
        run.entries_.push_back(Run::Entry{key, where});
    });
    // The file holds the keys in descending order.
    std::reverse(run.entries_.begin(), run.entries_.end());
    if (whole_) return;
    std::vector<std::int32_t> place(run.entries_.size());
    run.byPosition_.resize(run.entries_.size());
    for (std::size_t i = 0; i < run.entries_.size(); ++i) {
        place[i] = run.entries_[i].where.Pos;
        run.byPosition_[i] = static_cast<std::int32_t>(i);
    }
    SortByPlace(run.byPosition_, place);
}

std::size_t StoreWalk::Run::ReadStretch(std::size_t k) const {
    const TIndex& first = entries_[std::size_t(byPosition_[k])].where;
    const std::int64_t at = first.Pos;
    std::int64_t end = std::int64_t(first.Pos) + first.Size;
    std::size_t next = k + 1;
    for (; next < byPosition_.size(); ++next) {
        const TIndex& where = entries_[std::size_t(byPosition_[next])].where;
        const std::int64_t itemEnd = std::int64_t(where.Pos) + where.Size;
        if (where.Pos > end + kGap || std::max(end, itemEnd) - at > kStretch) break;
        end = std::max(end, itemEnd);
    }
    walk_->ReadAt(8 + at, std::size_t(end - at), stretch_);
    if (stretch_.size() != std::size_t(end - at)) NotValid(walk_->fileName_);
    stretchAt_ = at;
    return next;
}

void StoreWalk::ForEachKey(const std::function<bool(std::string_view)>& visit) const {
    TLoadLosses scratch;
    IndexWalk walk(dataSize_, scratch);
    WalkIndex(walk, 4, indexSize_, true,
              [&](std::string_view key, TIndex, std::int64_t) { return visit(key); });
}

}  // namespace store
