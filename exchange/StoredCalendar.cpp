#include "exchange/StoredCalendar.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_set>
#include <vector>

#include "model/ReminderBlock.h"
#include "platform/Exception.h"
#include "store/QDB.h"
#include "store/StoreWalk.h"

namespace exchange {
namespace {

// A key longer than this may have been cut, and with it the date text it ends in.
constexpr std::size_t kWholeKeyBytes = store::kMaxKeyBytes - 4;

std::uint64_t HashOf(const std::string& uid) {
    return std::hash<std::string>{}(uid);
}

// The date texts that more than one reminder may have, told from one walk over the keys alone:
// those whose UID's hash comes more than once (a few bytes a key, dropped once sorted), and every
// text long enough that its key may have been cut. Date texts are unique as the editor stores them;
// a store from elsewhere may repeat one, and each of those gets a UID of its own.
class RepeatedDateTexts {
  public:
    explicit RepeatedDateTexts(const store::StoreWalk& walk) {
        std::vector<std::uint64_t> hashes;
        hashes.reserve(static_cast<std::size_t>(walk.Count()));
        walk.ForEachKey([&hashes](std::string_view key) {
            const std::size_t blank = key.find(' ');
            if (key.size() <= kWholeKeyBytes && blank != std::string_view::npos)
                hashes.push_back(HashOf(ReminderUid(std::string(key.substr(blank + 1)))));
            return true;
        });
        std::sort(hashes.begin(), hashes.end());
        for (std::size_t i = 1; i < hashes.size(); ++i)
            if (hashes[i] == hashes[i - 1]) repeated_.insert(hashes[i]);
    }

    // stored: a date text as the store holds it.
    bool MayRepeat(const std::string& stored) const {
        return stored.size() + 2 > kWholeKeyBytes ||
               repeated_.count(HashOf(ReminderUid(stored))) != 0;
    }

  private:
    std::unordered_set<std::uint64_t> repeated_;
};

}  // namespace

int WriteStoredCalendar(
    const store::StoreWalk& walk, model::TDateTime now, const TCalendarSink& sink,
    const std::function<void(std::string_view key, const std::string& message)>& onUnreadable) {
    const RepeatedDateTexts repeated(walk);
    TCalendarWriter writer(sink, now, [&repeated](const std::string& dateText) {
        return repeated.MayRepeat(dateText);
    });
    int unreadable = 0;
    const auto add = [&](std::string_view key, const model::TReminderFields& fields) {
        try {
            writer.Add(fields);
        } catch (const platform::EConvertError& e) {
            ++unreadable;
            onUnreadable(key, e.what());
        }
    };
    // A larger file's run is read in the order its items lie in the file: the fields wait there
    // until the run is written in key order.
    std::vector<std::optional<model::TReminderFields>> run;
    std::vector<std::string> failed;
    walk.ForEachRun([&](const store::StoreWalk::Run& r) {
        const std::size_t count = static_cast<std::size_t>(r.Count());
        if (r.InKeyOrder()) {
            for (std::int32_t i = 0; i < r.Count(); ++i) {
                try {
                    add(r.Key(i), model::ParseReminderFields(r.Item(i)));
                } catch (const platform::EConvertError& e) {
                    ++unreadable;
                    onUnreadable(r.Key(i), e.what());
                }
            }
            return;
        }
        run.assign(count, std::nullopt);
        failed.assign(count, std::string());
        r.ForEachByPosition([&](std::int32_t i, std::string_view item) {
            try {
                run[static_cast<std::size_t>(i)] = model::ParseReminderFields(item);
            } catch (const platform::EConvertError& e) {
                failed[static_cast<std::size_t>(i)] = e.what();
            }
        });
        for (std::size_t i = 0; i < count; ++i) {
            if (run[i]) {
                add(r.Key(static_cast<std::int32_t>(i)), *run[i]);
            } else {
                ++unreadable;
                onUnreadable(r.Key(static_cast<std::int32_t>(i)), failed[i]);
            }
        }
    });
    writer.Finish();
    return unreadable;
}

}  // namespace exchange
