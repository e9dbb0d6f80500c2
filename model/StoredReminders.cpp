#include "model/StoredReminders.h"

#include <algorithm>
#include <ostream>
#include <string_view>
#include <vector>

#include "model/DateText.h"
#include "model/ReminderBlock.h"
#include "platform/Exception.h"
#include "store/QDB.h"
#include "store/StoreSnapshot.h"

namespace model {

namespace {

constexpr const char* kIsoDate = "yyyy\"-\"mm\"-\"dd";

constexpr std::int32_t kPrefetchAhead = 16;
constexpr std::size_t kPrefetchBytes = 256;  // a reminder's block seldom holds more

const char* Flag(bool on) {
    return on ? "Y" : "N";
}

}  // namespace

int ForEachStoredReminder(store::TQDB& store, const TReminderVisitor& onRecord,
                          const TUnreadableVisitor& onUnreadable) {
    std::vector<std::string> keys;
    store.ListKeys(keys);
    int unreadable = 0;
    const TDatabaseData none;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        TDatabaseData record;
        try {
            record = ReadReminder(store, keys, int(i), none);
        } catch (const platform::Exception& error) {
            ++unreadable;
            onUnreadable(keys[i], error.Message());
            continue;
        }
        onRecord(keys[i], record);
    }
    return unreadable;
}

namespace {

// The walk over a snapshot, with the key as a view of the file's bytes and the visitors called
// directly: onRecord(std::string_view key, const TDatabaseData&) and
// onUnreadable(std::string_view key, const std::string& message).
template <class OnRecord, class OnUnreadable>
int VisitSnapshot(const store::StoreSnapshot& snapshot, ReminderTexts texts, OnRecord&& onRecord,
                  OnUnreadable&& onUnreadable) {
    int unreadable = 0;
    // Kept from record to record, so that its texts reuse the room of the previous ones and
    // dates shared with the previous record are not read again.
    TDatabaseData record;
    TReminderDatesMemo dates;
    const std::int32_t count = snapshot.Count();
    for (std::int32_t i = 0; i < count; ++i) {
        // Key order is not the order of the bytes in the file, so each block would be a cache
        // miss; asking for the blocks a few records ahead hides most of that wait.
        if (i + kPrefetchAhead < count) {
            const std::string_view ahead = snapshot.Item(i + kPrefetchAhead);
            const std::size_t reach = std::min<std::size_t>(ahead.size(), kPrefetchBytes);
            for (std::size_t line = 0; line < reach; line += 64)
                __builtin_prefetch(ahead.data() + line);
        }
        try {
            ParseReminderBlock(snapshot.Item(i), record, texts, dates);
        } catch (const platform::Exception& error) {
            ++unreadable;
            onUnreadable(snapshot.Key(i), error.Message());
            continue;
        }
        onRecord(snapshot.Key(i), record);
    }
    return unreadable;
}

}  // namespace

int ForEachStoredReminder(const store::StoreSnapshot& snapshot, const TReminderVisitor& onRecord,
                          const TUnreadableVisitor& onUnreadable) {
    std::string key;  // one string for every key, as the visitors take strings
    return VisitSnapshot(
        snapshot, ReminderTexts::AllTexts,
        [&](std::string_view view, const TDatabaseData& record) {
            key.assign(view);
            onRecord(key, record);
        },
        [&](std::string_view view, const std::string& message) {
            key.assign(view);
            onUnreadable(key, message);
        });
}

std::string ReminderListLine(const std::string& key, const TDatabaseData& record) {
    std::string line = key;
    for (const std::string& field :
         {FormatDateText(kIsoDate, record.EventDate),
          FormatDateText(kIsoDate, record.NextReminderDate), std::to_string(record.EventFrequency),
          std::to_string(record.FirstReminderDays), std::to_string(record.ReminderFrequencyDays),
          record.AlarmTime, std::string(Flag(record.ShowBitmap)),
          std::string(Flag(record.Cancelled)), std::string(Flag(record.ShowText))}) {
        line += '\t';
        line += field;
    }
    return line;
}

namespace {

void AppendScanFindingLine(std::string& line, TScanFinding::Kind what, std::string_view alarmTime,
                           std::string_view key) {
    switch (what) {
        case TScanFinding::Missed:
            line += "missed\t";
            break;
        case TScanFinding::Due:
            line += "due\t";
            break;
        case TScanFinding::Alarm:
            line += "alarm ";
            line += alarmTime;
            line += '\t';
            break;
    }
    line += key;
}

}  // namespace

std::string ScanFindingLine(const TScanFinding& finding, const std::string& key) {
    std::string line;
    AppendScanFindingLine(line, finding.What, finding.AlarmTime, key);
    return line;
}

namespace {

template <class Source>
int WriteListOf(Source& source, std::ostream& out, const TUnreadableVisitor& onUnreadable) {
    return ForEachStoredReminder(
        source,
        [&out](const std::string& key, const TDatabaseData& record) {
            out << ReminderListLine(key, record) << '\n';
        },
        onUnreadable);
}

// The due report's lines gather in one buffer that goes to `out` in large writes. It is written
// out before an unreadable record is reported, so that the report and the complaints still
// come in the order of the keys.
class ReportBuffer {
  public:
    explicit ReportBuffer(std::ostream& out) : out_(out) { lines_.reserve(kFlushBytes + 256); }

    std::string& Lines() { return lines_; }

    void EndLine() {
        lines_ += '\n';
        if (lines_.size() >= kFlushBytes) Flush();
    }

    void Flush() {
        out_.write(lines_.data(), std::streamsize(lines_.size()));
        lines_.clear();
    }

  private:
    static constexpr std::size_t kFlushBytes = 64 * 1024;
    std::ostream& out_;
    std::string lines_;
};

// walk(onRecord, onUnreadable) visits every reminder with std::string_view keys.
template <class Walk>
int WriteDueReportWith(Walk walk, TDateTime now, std::ostream& out,
                       const TUnreadableVisitor& onUnreadable) {
    const TDateTime today = DateOf(now);
    ReportBuffer report(out);
    const int unreadable = walk(
        [&](std::string_view key, const TDatabaseData& record) {
            VisitScanFindings(record, today, now, [&](TScanFinding::Kind what) {
                AppendScanFindingLine(report.Lines(), what, record.AlarmTime, key);
                report.EndLine();
            });
        },
        [&](std::string_view key, const std::string& message) {
            report.Flush();
            onUnreadable(std::string(key), message);
        });
    report.Flush();
    return unreadable;
}

}  // namespace

int WriteReminderList(store::TQDB& store, std::ostream& out,
                      const TUnreadableVisitor& onUnreadable) {
    return WriteListOf(store, out, onUnreadable);
}

int WriteDueReport(store::TQDB& store, TDateTime now, std::ostream& out,
                   const TUnreadableVisitor& onUnreadable) {
    return WriteDueReportWith(
        [&store](const TReminderVisitor& onRecord, const TUnreadableVisitor& onFailed) {
            return ForEachStoredReminder(store, onRecord, onFailed);
        },
        now, out, onUnreadable);
}

int WriteReminderList(const store::StoreSnapshot& snapshot, std::ostream& out,
                      const TUnreadableVisitor& onUnreadable) {
    return WriteListOf(snapshot, out, onUnreadable);
}

int WriteDueReport(const store::StoreSnapshot& snapshot, TDateTime now, std::ostream& out,
                   const TUnreadableVisitor& onUnreadable) {
    return WriteDueReportWith(
        [&snapshot](auto&& onRecord, auto&& onFailed) {
            return VisitSnapshot(snapshot, ReminderTexts::ScanTexts, onRecord, onFailed);
        },
        now, out, onUnreadable);
}

}  // namespace model
