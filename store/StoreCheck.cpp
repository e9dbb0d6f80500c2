#include "store/StoreCheck.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>

#include "platform/Collation.h"
#include "store/QDB.h"
#include "store/StoreFile.h"

namespace store {

// Memory-critical on any file, a sparse one of terabytes included: bench/check-sparse.sh.

namespace {

std::int32_t GetInt(const char* at) {
    std::uint32_t u = 0;
    for (int i = 3; i >= 0; --i) u = (u << 8) | static_cast<unsigned char>(at[i]);
    return static_cast<std::int32_t>(u);
}

// Bytes are read a block at a time, whatever the file's size: the check holds the block, the
// bitmap of the data bytes the items cover (at most kCoverBytes) and the first kMaxProblems
// problems, so any file, a sparse one of terabytes included, is checked in bounded memory.
constexpr std::size_t kBlock = std::size_t(1) << 20;
constexpr std::int64_t kCoverBytes = std::int64_t(32) << 20;
constexpr std::size_t kMaxProblems = 1000;
// An index this long is sorted in memory when its keys are out of order, to count the keys the
// loader drops as repeated.
constexpr std::int64_t kSortableIndex = std::int64_t(8) << 20;

// The file's bytes: size, and read(offset, n, to) giving how many it read.
struct Source {
    std::int64_t size = 0;
    std::function<std::size_t(std::int64_t, std::size_t, char*)> read;

    bool ReadExactly(std::int64_t offset, std::size_t n, char* to) const {
        return read(offset, n, to) == n;
    }
};

// Reads the bytes [from, to) of the source a block at a time into a view of what is at hand.
class Window {
  public:
    Window(const Source& source, std::int64_t from, std::int64_t to)
        : source_(source), at_(from), to_(to) {}

    // The bytes from offset on, at least `need` of them where the range holds them.
    std::string_view From(std::int64_t offset, std::size_t need = 1) {
        const std::int64_t have = at_ + static_cast<std::int64_t>(bytes_.size());
        if (offset < at_ || offset + static_cast<std::int64_t>(need) > have) {
            const auto n = static_cast<std::size_t>(std::max<std::int64_t>(
                0, std::min<std::int64_t>(std::max(need, kBlock), to_ - offset)));
            bytes_.resize(n);
            bytes_.resize(source_.read(offset, n, bytes_.data()));
            at_ = offset;
        }
        return std::string_view(bytes_).substr(static_cast<std::size_t>(offset - at_));
    }

  private:
    const Source& source_;
    std::int64_t at_;
    std::int64_t to_;
    std::string bytes_;
};

// One entry of the index as the strict reading sees it.
struct Entry {
    std::string key;  // its first kMaxKept bytes
    std::int64_t keyLength = 0;
    std::int32_t pos = 0;
    std::int32_t len = 0;
};
constexpr std::int64_t kMaxKept = std::int64_t(4) << 10;

// Walks the entries of the index section at sectionAt (i bytes, its count first) in order,
// calling visit(entry) for each; returns the problem that ended the walk early, if any.
std::string WalkEntries(const Source& source, std::int64_t sectionAt, std::int64_t i,
                        const std::function<void(const Entry&)>& visit, std::int64_t& items) {
    Window window(source, sectionAt, sectionAt + i);
    std::int64_t at = 4;
    Entry e;
    items = 0;
    while (at < i) {
        std::string_view here = window.From(sectionAt + at);
        if (here.empty() || here[0] == '\0') break;
        // The key runs to its zero byte, which may lie blocks further on.
        std::int64_t length = -1;
        e.key.clear();
        for (std::int64_t scan = at; scan < i;) {
            const std::string_view part = window.From(sectionAt + scan);
            if (part.empty()) break;
            const auto n = static_cast<std::size_t>(
                std::min<std::int64_t>(static_cast<std::int64_t>(part.size()), i - scan));
            const void* zero = std::memchr(part.data(), '\0', n);
            const std::size_t upTo =
                zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - part.data()) : n;
            if (static_cast<std::int64_t>(e.key.size()) < kMaxKept)
                e.key.append(
                    part.data(),
                    std::min<std::size_t>(
                        upTo, static_cast<std::size_t>(kMaxKept - std::int64_t(e.key.size()))));
            if (zero) {
                length = scan + static_cast<std::int64_t>(upTo) - at;
                break;
            }
            scan += static_cast<std::int64_t>(n);
        }
        if (length < 0) return "entry " + std::to_string(items + 1) + ": key without its zero byte";
        const std::int64_t fields = at + length + 1;
        if (fields + 12 > i) return "entry " + std::to_string(items + 1) + ": cut short";
        const std::string_view f = window.From(sectionAt + fields, 12);
        ++items;
        e.keyLength = length;
        e.pos = GetInt(f.data());
        e.len = GetInt(f.data() + 4);
        visit(e);
        at = fields + 12;
    }
    return std::string();
}

// What the store's loader would leave out of a file whose sections were found sound enough to
// open: the same walk over the index, cut as the loader cuts it. problem receives what could
// not be told.
TLoadLosses LoaderLosses(const Source& source, std::int64_t d, std::int64_t i,
                         const std::function<void(std::string)>& problem) {
    TLoadLosses losses;
    const std::int64_t room = source.size - (16 + d);
    const std::int64_t cut = std::min(i, room);
    if (cut < i) losses.IndexCutShort = true;
    losses.BytesAfterIndex = std::max<std::int64_t>(0, room - cut);
    const std::int64_t sectionAt = 16 + d;
    char count[4];
    if (!source.ReadExactly(sectionAt, 4, count)) return losses;
    losses.CountInFile = GetInt(count);
    IndexWalk walk(d, losses);
    std::string buffer;
    std::int64_t next = sectionAt + 4;
    const std::int64_t end = sectionAt + cut;
    do {
        const std::size_t kept = buffer.size();
        const auto want = static_cast<std::size_t>(std::min<std::int64_t>(end - next, kBlock));
        buffer.resize(kept + want);
        const std::size_t got = source.read(next, want, buffer.data() + kept);
        buffer.resize(kept + got);
        next = got < want ? end : next + static_cast<std::int64_t>(got);
        const std::size_t used = walk.Walk(buffer, next == end, [](std::string_view, TIndex) {});
        buffer.erase(0, used);
    } while (next < end);
    if (walk.InOrder()) return losses;
    // Out of order: the loader sorts the keys and drops those it finds twice.
    if (cut > kSortableIndex) {
        problem(
            "the keys are out of order in an index too long to sort here, so keys that "
            "opening it would drop as repeated were not counted");
        return losses;
    }
    std::string section(static_cast<std::size_t>(cut), '\0');
    section.resize(source.read(sectionAt, section.size(), section.data()));
    TIndexList list;
    TLoadLosses sorted;
    ParseIndex(section, d, list, TProgressSink(), sorted);
    losses.DuplicateKeys = sorted.DuplicateKeys;
    return losses;
}

// Whether any two items share a data byte: the bytes each covers are marked in a bitmap of the
// data section, kCoverBytes of it (8 times as many data bytes) at a time.
bool ItemsShareBytes(const Source& source, std::int64_t d, std::int64_t sectionAt, std::int64_t i) {
    const std::int64_t span = kCoverBytes * 8;
    std::vector<std::uint64_t> cover;
    for (std::int64_t from = 0; from < d; from += span) {
        const std::int64_t to = std::min(d, from + span);
        cover.assign(static_cast<std::size_t>((to - from + 63) / 64), 0);
        bool shared = false;
        std::int64_t items = 0;
        WalkEntries(
            source, sectionAt, i,
            [&](const Entry& e) {
                if (shared || e.pos < 0 || e.len < 0 || std::int64_t(e.pos) + e.len > d) return;
                const std::int64_t a = std::max<std::int64_t>(e.pos, from) - from;
                const std::int64_t b =
                    std::min<std::int64_t>(std::int64_t(e.pos) + e.len, to) - from;
                for (std::int64_t bit = a; bit < b && !shared;) {
                    const auto word = static_cast<std::size_t>(bit / 64);
                    const int first = static_cast<int>(bit % 64);
                    const int last = static_cast<int>(std::min<std::int64_t>(64, b - word * 64));
                    const std::uint64_t mask =
                        (last == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << last) - 1) &
                        ~((std::uint64_t(1) << first) - 1);
                    shared = (cover[word] & mask) != 0;
                    cover[word] |= mask;
                    bit = std::int64_t(word + 1) * 64;
                }
            },
            items);
        if (shared) return true;
    }
    return false;
}

StoreCheckReport Check(const Source& source) {
    StoreCheckReport r;
    std::size_t left = 0;  // problems not listed
    auto problem = [&](std::string p) {
        if (r.problems.size() < kMaxProblems)
            r.problems.push_back(std::move(p));
        else
            ++left;
    };
    const std::int64_t size = source.size;
    char head[8];
    if (size < 8 || !source.ReadExactly(0, 8, head) || std::memcmp(head, kDataMagic, 4) != 0) {
        problem("no data section mark at the start");
        return r;
    }
    const std::int64_t d = GetInt(head + 4);
    if (d < 0 || 8 + d + 8 > size) {
        problem("data section length " + std::to_string(d) + " does not fit the file of " +
                std::to_string(size) + " bytes");
        return r;
    }
    r.dataBytes = d;
    char ix[8];
    if (!source.ReadExactly(8 + d, 8, ix) || std::memcmp(ix, kIndexMagic, 4) != 0) {
        problem("no index section mark after the data section");
        return r;
    }
    const std::int64_t i = GetInt(ix + 4);
    const std::int64_t room = size - (16 + d);
    if (i >= 4 && room >= 4) r.losses = LoaderLosses(source, d, i, problem);
    if (i < 4 || i > room) {
        problem("index section length " + std::to_string(i) + " does not fit the " +
                std::to_string(room) + " bytes after its mark");
        return r;
    }
    const std::int64_t sectionAt = 16 + d;
    char count[4];
    const std::int64_t n = source.ReadExactly(sectionAt, 4, count) ? GetInt(count) : 0;
    std::string previous;
    std::int64_t items = 0;
    const std::string ended = WalkEntries(
        source, sectionAt, i,
        [&](const Entry& e) {
            const std::int64_t k = ++r.items;
            const std::string where = "entry " + std::to_string(k) + " (" + e.key + ")";
            if (e.keyLength > static_cast<std::int64_t>(kMaxKeyBytes))
                problem(where + ": key longer than 255 bytes");
            if (e.pos < 0 || e.len < 0 || static_cast<std::int64_t>(e.pos) + e.len > d)
                problem(where + ": item outside the data section");
            else
                r.liveBytes += e.len;
            if (k > 1) {
                const int c = platform::collation().Compare(previous, e.key);
                if (c == 0) problem(where + ": same key as the entry before it");
                if (c < 0) problem(where + ": not in descending key order");
            }
            previous = e.key;
        },
        items);
    if (!ended.empty()) problem(ended);
    if (n != r.items)
        problem("the index counts " + std::to_string(n) + " entries but holds " +
                std::to_string(r.items));
    if (ItemsShareBytes(source, d, sectionAt, i)) problem("items share data bytes");
    if (left > 0)
        r.problems.push_back(std::to_string(left) +
                             " more problems of these kinds were not listed");
    r.deadBytes = std::max<std::int64_t>(0, d - r.liveBytes);
    // Bytes after the index are no fault of the index, but the next write-back drops them.
    r.valid = r.problems.empty() && !r.losses.Any();
    return r;
}

}  // namespace

StoreCheckReport CheckStoreFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    StoreCheckReport refused;
    if (!in) {
        refused.problems.push_back("cannot read the file");
        return refused;
    }
    Source source;
    in.seekg(0, std::ios::end);
    source.size = static_cast<std::int64_t>(in.tellg());
    source.read = [&in](std::int64_t offset, std::size_t n, char* to) {
        in.clear();
        in.seekg(offset);
        in.read(to, static_cast<std::streamsize>(n));
        return static_cast<std::size_t>(in.gcount());
    };
    return Check(source);
}

StoreCheckReport CheckStoreBytes(const std::vector<char>& b) {
    Source source;
    source.size = static_cast<std::int64_t>(b.size());
    source.read = [&b](std::int64_t offset, std::size_t n, char* to) {
        if (offset < 0 || offset >= static_cast<std::int64_t>(b.size())) return std::size_t(0);
        const std::size_t got = std::min(n, b.size() - static_cast<std::size_t>(offset));
        std::memcpy(to, b.data() + offset, got);
        return got;
    };
    return Check(source);
}

}  // namespace store
