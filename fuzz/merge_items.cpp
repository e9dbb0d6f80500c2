// Merges three versions of a reminder store made of arbitrary items (keys and blocks taken from
// the input) and checks what the merge keeps: it must end, and hold keys a store takes (not
// empty, no zero byte, at most 255 bytes, unique letter case aside), each item one of the
// versions' or a copy kept apart for a conflict.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "model/DateText.h"
#include "model/ReminderMerge.h"
#include "platform/Collation.h"
#include "store/QDB.h"

namespace {

// The input as records separated by 0xFF bytes: a version's number (0 to 2), the key, a 0xFE
// byte and the block.
void Split(std::string_view input, store::TStoreItems (&versions)[3]) {
    while (!input.empty()) {
        std::size_t end = input.find('\xFF');
        std::string_view record = input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
        if (record.size() < 2) continue;
        const std::size_t version = static_cast<unsigned char>(record[0]) % 3;
        record.remove_prefix(1);
        const std::size_t mark = record.find('\xFE');
        std::string key(record.substr(0, mark));
        std::string bytes(mark == std::string_view::npos ? std::string_view()
                                                         : record.substr(mark + 1));
        // A store holds valid keys only, each once.
        if (key.empty() || key.size() > store::kMaxKeyBytes || key.find('\0') != std::string::npos)
            continue;
        bool taken = false;
        for (const store::TStoreItem& item : versions[version])
            taken = taken || platform::collation().Compare(item.Key, key) == 0;
        if (!taken) versions[version].push_back({std::move(key), std::move(bytes)});
    }
}

struct TextLess {
    bool operator()(const std::string& a, const std::string& b) const {
        return platform::collation().Compare(a, b) < 0;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        platform::setCollationLocaleForTesting("en_US");
        model::SetReadingDateFormat("dd/mm/yyyy");
        return true;
    }();
    (void)ready;
    store::TStoreItems versions[3];
    Split(std::string_view(reinterpret_cast<const char*>(data), size), versions);
    const store::TMergeResult result = model::MergeReminders(versions[0], versions[1], versions[2]);
    std::set<std::string, TextLess> keys;
    for (const store::TStoreItem& item : result.Items) {
        if (item.Key.empty() || item.Key.size() > store::kMaxKeyBytes ||
            item.Key.find('\0') != std::string::npos || !keys.insert(item.Key).second)
            std::abort();
        bool known = false;
        for (const store::TStoreItems& version : versions)
            for (const store::TStoreItem& other : version) known = known || other == item;
        for (const store::TMergeNotice& notice : result.Notices)
            known = known ||
                    (notice.Kind == store::TMergeNotice::BothKept && notice.TheirsKey == item.Key);
        if (!known) std::abort();
    }
    return 0;
}
