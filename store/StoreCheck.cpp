#include "store/StoreCheck.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/Collation.h"
#include "store/QDB.h"
#include "store/StoreFile.h"

namespace store {

namespace {

std::int32_t GetInt(const char* at) {
    std::uint32_t u = 0;
    for (int i = 3; i >= 0; --i) u = (u << 8) | static_cast<unsigned char>(at[i]);
    return static_cast<std::int32_t>(u);
}

}  // namespace

namespace {

// What the store's loader would leave out of a file whose sections were found sound enough to
// open: the same walk over the index, cut as the loader cuts it.
TLoadLosses LoaderLosses(const std::vector<char>& b, std::int64_t d, std::int64_t i) {
    TLoadLosses losses;
    const std::int64_t room = static_cast<std::int64_t>(b.size()) - (16 + d);
    const std::int64_t cut = std::min(i, room);
    if (cut < i) losses.IndexCutShort = true;
    losses.BytesAfterIndex = std::max<std::int64_t>(0, room - cut);
    TIndexList list;
    ParseIndex(std::string_view(b.data() + 16 + d, static_cast<std::size_t>(cut)), d, list,
               TProgressSink(), losses);
    return losses;
}

}  // namespace

StoreCheckReport CheckStoreFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    StoreCheckReport refused;
    if (!in) {
        refused.problems.push_back("cannot read the file");
        return refused;
    }
    char head[4] = {};
    if (!in.read(head, 4) || std::memcmp(head, kDataMagic, 4) != 0) {
        refused.problems.push_back("no data section mark at the start");
        return refused;
    }
    std::vector<char> bytes(head, head + 4);
    bytes.insert(bytes.end(), std::istreambuf_iterator<char>(in), {});
    return CheckStoreBytes(bytes);
}

StoreCheckReport CheckStoreBytes(const std::vector<char>& b) {
    StoreCheckReport r;
    auto problem = [&](std::string p) { r.problems.push_back(std::move(p)); };
    const std::int64_t size = static_cast<std::int64_t>(b.size());
    if (size < 8 || std::memcmp(b.data(), kDataMagic, 4) != 0) {
        problem("no data section mark at the start");
        return r;
    }
    const std::int64_t d = GetInt(b.data() + 4);
    if (d < 0 || 8 + d + 8 > size) {
        problem("data section length " + std::to_string(d) + " does not fit the file of " +
                std::to_string(size) + " bytes");
        return r;
    }
    r.dataBytes = d;
    const char* ix = b.data() + 8 + d;
    if (std::memcmp(ix, kIndexMagic, 4) != 0) {
        problem("no index section mark after the data section");
        return r;
    }
    const std::int64_t i = GetInt(ix + 4);
    const std::int64_t room = size - (16 + d);
    if (i >= 4 && room >= 4) r.losses = LoaderLosses(b, d, i);
    if (i < 4 || i > room) {
        problem("index section length " + std::to_string(i) + " does not fit the " +
                std::to_string(room) + " bytes after its mark");
        return r;
    }
    const char* s = ix + 8;
    const std::int64_t n = GetInt(s);
    std::int64_t at = 4;
    std::string previous;
    std::vector<std::pair<std::int64_t, std::int64_t>> spans;
    while (at < i && s[at] != '\0') {
        const void* zero = std::memchr(s + at, '\0', static_cast<std::size_t>(i - at));
        if (!zero) {
            problem("entry " + std::to_string(r.items + 1) + ": key without its zero byte");
            break;
        }
        std::string key(s + at, static_cast<const char*>(zero));
        const std::int64_t fields = at + static_cast<std::int64_t>(key.size()) + 1;
        if (fields + 12 > i) {
            problem("entry " + std::to_string(r.items + 1) + ": cut short");
            break;
        }
        ++r.items;
        const std::int32_t pos = GetInt(s + fields);
        const std::int32_t len = GetInt(s + fields + 4);
        const std::string where = "entry " + std::to_string(r.items) + " (" + key + ")";
        if (key.size() > kMaxKeyBytes) problem(where + ": key longer than 255 bytes");
        if (pos < 0 || len < 0 || static_cast<std::int64_t>(pos) + len > d) {
            problem(where + ": item outside the data section");
        } else {
            r.liveBytes += len;
            spans.emplace_back(pos, static_cast<std::int64_t>(pos) + len);
        }
        if (r.items > 1) {
            int c = platform::collation().Compare(previous, key);
            if (c == 0) problem(where + ": same key as the entry before it");
            if (c < 0) problem(where + ": not in descending key order");
        }
        previous = std::move(key);
        at = fields + 12;
    }
    if (n != r.items)
        problem("the index counts " + std::to_string(n) + " entries but holds " +
                std::to_string(r.items));
    std::sort(spans.begin(), spans.end());
    for (std::size_t k = 1; k < spans.size(); ++k)
        if (spans[k].first < spans[k - 1].second) {
            problem("items share data bytes");
            break;
        }
    r.deadBytes = std::max<std::int64_t>(0, d - r.liveBytes);
    // Bytes after the index are no fault of the index, but the next write-back drops them.
    r.valid = r.problems.empty() && !r.losses.Any();
    return r;
}

}  // namespace store
