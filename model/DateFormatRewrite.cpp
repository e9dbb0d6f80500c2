#include "model/DateFormatRewrite.h"

#include <array>
#include <map>
#include <optional>
#include <vector>

#include "model/DateText.h"
#include "model/ReminderBlock.h"
#include "model/TextBlock.h"
#include "platform/Collation.h"
#include "platform/Exception.h"
#include "store/QDB.h"

namespace model {

namespace {

// Keys compared as the store compares them, so that a clash the store would refuse is found
// before anything is changed.
struct StoreKeyLess {
    bool operator()(const std::string& a, const std::string& b) const {
        return platform::collation().Compare(a, b) < 0;
    }
};

struct Change {
    std::string oldKey;
    std::string newKey;
    std::string newBlock;
    bool accepted = true;
};

// Puts the filter back however the rewrite ends.
class FilterCleared {
  public:
    explicit FilterCleared(store::TQDB& store) : store_(store), filter_(store.Filter()) {
        store_.setFilter({});
    }
    ~FilterCleared() { store_.setFilter(filter_); }
    FilterCleared(const FilterCleared&) = delete;
    FilterCleared& operator=(const FilterCleared&) = delete;

  private:
    store::TQDB& store_;
    std::string filter_;
};

std::string ItemOf(store::TQDB& store) {
    std::string block(static_cast<std::size_t>(store.ItemSize()), '\0');
    if (!block.empty()) store.GetItem(block.data());
    return block;
}

// The block with its next reminder date (text 1) and event date (text 3) written by `to`; the
// other bytes stay as they are. Raises EConvertError for a date `reading` cannot read.
std::string RewrittenBlock(std::string_view block, const TDateReading& reading,
                           const std::string& to) {
    std::array<std::string_view, kReminderTextCount> texts;
    SplitTextBlock(block, texts);
    const auto offset = [&block](std::string_view text) {
        return static_cast<std::size_t>(text.data() - block.data());
    };
    const std::string next = FormatDateText(to, reading.Read(texts[0]));
    const std::string event = FormatDateText(to, reading.Read(texts[2]));
    std::string out;
    out.reserve(block.size() + next.size() + event.size());
    out += next;
    out += block.substr(offset(texts[0]) + texts[0].size(),
                        offset(texts[2]) - offset(texts[0]) - texts[0].size());
    out += event;
    out += block.substr(offset(texts[2]) + texts[2].size());
    if (out.size() > kMaxBlockBytes) throw EBlockTooLong("the dates do not fit into the reminder");
    return out;
}

std::string KeyDateText(const std::string& key) {
    return key.substr(0, key.find(' '));
}

}  // namespace

TRewriteResult RewriteDateFormat(store::TQDB& store, std::string_view from, std::string_view to,
                                 const TRewriteProblem& onProblem) {
    const std::string newFormat(to);
    const TDateReading reading(from);
    TRewriteResult result;
    FilterCleared unfiltered(store);
    std::vector<std::string> keys;
    store.ListKeys(keys);

    // Everything is read and written in memory first, so that a reminder is either rewritten
    // whole or left whole.
    std::vector<Change> changes;
    std::map<std::string, int, StoreKeyLess> staying;  // key -> how many reminders hold it
    for (const std::string& key : keys) {
        const auto refuse = [&](const std::string& message) {
            onProblem(key, message);
            ++result.LeftAsTheyWere;
            ++staying[key];
        };
        const std::optional<TKeyDate> date = reading.ReadKeyDate(key);
        if (!date) {
            refuse("'" + KeyDateText(key) + "' is not a valid date");
            continue;
        }
        if (!store.FindKey(key)) continue;
        const std::string block = ItemOf(store);
        Change change;
        change.oldKey = key;
        try {
            change.newBlock = RewrittenBlock(block, reading, newFormat);
        } catch (const platform::Exception& error) {
            refuse(error.Message());
            continue;
        }
        change.newKey =
            StoreKeyText(FormatDateText(newFormat, date->Date) + key.substr(date->Length));
        if (change.newKey == key && change.newBlock == block) {
            ++staying[key];
            continue;
        }
        changes.push_back(std::move(change));
    }

    // A new key must not be one that stays, nor another reminder's new key; refusing one
    // reminder keeps its old key, which may in turn refuse another, so this runs until settled.
    for (bool settled = false; !settled;) {
        settled = true;
        std::map<std::string, int, StoreKeyLess> taken = staying;
        for (const Change& c : changes)
            if (c.accepted) ++taken[c.newKey];
        for (Change& c : changes) {
            if (!c.accepted || taken[c.newKey] == 1) continue;
            c.accepted = false;
            settled = false;
            ++staying[c.oldKey];
            ++result.LeftAsTheyWere;
            onProblem(c.oldKey,
                      "its key in the new date format, '" + c.newKey + "', is another reminder's");
            break;
        }
    }

    for (const Change& c : changes) {
        if (!c.accepted) continue;
        if (store.FindKey(c.oldKey)) store.DeleteItem();
    }
    for (const Change& c : changes) {
        if (!c.accepted) continue;
        store.AddItem(c.newBlock.data(), static_cast<std::int32_t>(c.newBlock.size()), c.newKey);
        ++result.Rewritten;
    }
    if (result.Rewritten > 0) {
        store.SaveIndex();
        store.Pack();
    }
    return result;
}

}  // namespace model
