// Reading every reminder of a reminder store the way the start-up scan does (key list, then
// ReadReminder for each key), for pellmark-qdb's "reminders" and "due" commands and the scan
// benchmark: a record that cannot be read is reported with its key and the walk goes on. Owned by
// the reminder model; changes nothing stored.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "model/Reminder.h"
#include "model/ReminderBlock.h"
#include "platform/Exception.h"
#include "store/QDB.h"
#include "store/StoreSnapshot.h"
#include "store/StoreWalk.h"

namespace model {

using TReminderVisitor = std::function<void(const std::string& key, const TDatabaseData& record)>;
using TUnreadableVisitor = std::function<void(const std::string& key, const std::string& message)>;

// Every stored reminder in key order (the store's Filter applies), the working data file read
// once (store::TQDB::ForEachItem). Returns the number of records that could not be read; each
// of them went to onUnreadable instead of onRecord.
int ForEachStoredReminder(store::TQDB& store, const TReminderVisitor& onRecord,
                          const TUnreadableVisitor& onUnreadable);
// The same over a read-only snapshot of a store file: position i is key i, so every block is
// read where it lies, in store order, without looking its key up. Dates shared with the
// previous record are not read again, so the regional settings must not change during the walk.
int ForEachStoredReminder(const store::StoreSnapshot& snapshot, const TReminderVisitor& onRecord,
                          const TUnreadableVisitor& onUnreadable);

// Time-critical: this walk and the parse it calls are the whole cost of "pellmark-qdb FILE due"
// over a large store; bench/due.cpp measures them (docs/performance.md has the figures). Change
// them with the benchmark at hand.
//
// The snapshot walk with the visitors called directly, keys as views of the file's bytes:
// onRecord(std::string_view key, const TDatabaseData&) and
// onUnreadable(std::string_view key, const std::string& message). texts as for
// ParseReminderBlock. Returns the number of records that could not be read.
namespace stored_reminders_detail {

// Parses the items at positions 0 .. count - 1 (item(i), with key(i)) in key order into record,
// handing each to onRecord(key, record) or its failure to onUnreadable(key, message). Returns the
// number that could not be read.
template <class Item, class Key, class OnRecord, class OnUnreadable>
int ParseInKeyOrder(std::int32_t count, Item&& item, Key&& key, TDatabaseData& record,
                    const TReminderParse& how, OnRecord&& onRecord, OnUnreadable&& onUnreadable) {
    constexpr std::int32_t kPrefetchAhead = 16;
    constexpr std::size_t kPrefetchBytes = 256;  // a reminder's block seldom holds more
    int unreadable = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        // Key order is not the order of the bytes in the file, so each block would be a cache
        // miss; asking for the blocks a few records ahead hides most of that wait.
        if (i + kPrefetchAhead < count) {
            const std::string_view ahead = item(i + kPrefetchAhead);
            const std::size_t reach = std::min<std::size_t>(ahead.size(), kPrefetchBytes);
            for (std::size_t line = 0; line < reach; line += 64)
                __builtin_prefetch(ahead.data() + line);
        }
        try {
            ParseReminderBlock(item(i), record, how);
        } catch (const platform::Exception& error) {
            ++unreadable;
            onUnreadable(key(i), error.Message());
            continue;
        }
        onRecord(key(i), static_cast<const TDatabaseData&>(record));
    }
    return unreadable;
}

}  // namespace stored_reminders_detail

template <class OnRecord, class OnUnreadable>
int VisitStoredReminders(const store::StoreSnapshot& snapshot, ReminderTexts texts,
                         OnRecord&& onRecord, OnUnreadable&& onUnreadable) {
    // Kept from record to record, so that its texts reuse the room of the previous ones and
    // dates shared with the previous record are not read again.
    TDatabaseData record;
    TReminderDatesMemo dates;
    const TReminderParse how{texts, &dates};
    return stored_reminders_detail::ParseInKeyOrder(
        snapshot.Count(), [&](std::int32_t i) { return snapshot.Item(i); },
        [&](std::int32_t i) { return snapshot.Key(i); }, record, how, onRecord, onUnreadable);
}

// Time-critical, as the snapshot walk above (bench/due.cpp, bench/due-vs-remind.sh).
//
// The walk over a store file that holds little of it (store::StoreWalk): decide(const
// TDatabaseData&) makes of each readable record what emit needs, and emit(std::string_view key,
// const T& decided) and onUnreadable(std::string_view key, const std::string& message) are called
// in key order. A small file is read in key order, each record decided and emitted at once; a
// larger one run by run, each run read in the order its items lie in the file and its decisions
// kept until they are emitted. texts as for ParseReminderBlock. Returns the number of records
// that could not be read.
template <class Decide, class Emit, class OnUnreadable>
int VisitStoredReminders(const store::StoreWalk& walk, ReminderTexts texts, Decide&& decide,
                         Emit&& emit, OnUnreadable&& onUnreadable) {
    using Decided = std::decay_t<std::invoke_result_t<Decide&, const TDatabaseData&>>;
    int unreadable = 0;
    TDatabaseData record;
    TReminderDatesMemo dates;
    const TReminderParse how{texts, &dates};
    std::vector<Decided> decided;
    std::vector<std::pair<std::int32_t, std::string>> failed;
    walk.ForEachRun([&](const store::StoreWalk::Run& run) {
        const std::int32_t count = run.Count();
        if (run.InKeyOrder()) {
            unreadable += stored_reminders_detail::ParseInKeyOrder(
                count, [&](std::int32_t i) { return run.Item(i); },
                [&](std::int32_t i) { return run.Key(i); }, record, how,
                [&](std::string_view key, const TDatabaseData& parsed) {
                    emit(key, decide(parsed));
                },
                onUnreadable);
            return;
        }
        decided.resize(static_cast<std::size_t>(count));
        failed.clear();
        run.ForEachByPosition([&](std::int32_t i, std::string_view item) {
            try {
                ParseReminderBlock(item, record, how);
            } catch (const platform::Exception& error) {
                failed.emplace_back(i, error.Message());
                return;
            }
            decided[static_cast<std::size_t>(i)] =
                decide(static_cast<const TDatabaseData&>(record));
        });
        std::sort(failed.begin(), failed.end());
        auto next = failed.begin();
        for (std::int32_t i = 0; i < count; ++i) {
            if (next != failed.end() && next->first == i) {
                ++unreadable;
                onUnreadable(run.Key(i), next->second);
                ++next;
                continue;
            }
            emit(run.Key(i), static_cast<const Decided&>(decided[static_cast<std::size_t>(i)]));
        }
    });
    return unreadable;
}

// The working-files walk with the visitors called directly: onRecord(std::int32_t position,
// const std::string& key, const TDatabaseData&) and onUnreadable(std::int32_t position,
// const std::string& key, const std::string& message); texts as for ParseReminderBlock. The
// visitors must not change the store. Returns the number of records that could not be read.
template <class OnRecord, class OnUnreadable>
int VisitStoredReminders(store::TQDB& store, ReminderTexts texts, OnRecord&& onRecord,
                         OnUnreadable&& onUnreadable) {
    int unreadable = 0;
    TDatabaseData record;
    TReminderDatesMemo dates;
    const TReminderParse how{texts, &dates};
    std::string key;  // one string for every key, as the visitors take strings
    store.ForEachItem(
        [&](std::int32_t i, std::string_view view, std::string_view bytes) {
            key.assign(view);
            try {
                ParseReminderBlock(bytes, record, how);
            } catch (const platform::Exception& error) {
                ++unreadable;
                onUnreadable(i, key, error.Message());
                return;
            }
            onRecord(i, key, record);
        },
        [&](std::int32_t i, std::string_view view, const std::string& message) {
            ++unreadable;
            key.assign(view);
            onUnreadable(i, key, message);
        });
    return unreadable;
}

}  // namespace model
