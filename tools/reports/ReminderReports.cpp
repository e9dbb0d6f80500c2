#include "tools/reports/ReminderReports.h"

#include <string_view>

#include "model/DateText.h"
#include "store/QDB.h"
#include "store/StoreSnapshot.h"
#include "store/StoreWalk.h"

namespace tools {

using model::TDatabaseData;
using model::TDateTime;
using model::TScanFinding;
using model::TUnreadableVisitor;

namespace {

constexpr const char* kIsoDate = "yyyy\"-\"mm\"-\"dd";

const char* Flag(bool on) {
    return on ? "Y" : "N";
}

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

template <class Source>
int WriteListOf(Source& source, TextSink& out, const TUnreadableVisitor& onUnreadable) {
    return model::ForEachStoredReminder(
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
    explicit ReportBuffer(TextSink& out) : out_(out) { lines_.reserve(kFlushBytes + 256); }

    std::string& Lines() { return lines_; }

    void EndLine() {
        lines_ += '\n';
        if (lines_.size() >= kFlushBytes) Flush();
    }

    void Flush() {
        out_ << lines_;
        lines_.clear();
    }
    // Flush, and the sink's own buffer written out too.
    void WriteOut() {
        Flush();
        out_.Flush();
    }

  private:
    static constexpr std::size_t kFlushBytes = 64 * 1024;
    TextSink& out_;
    std::string lines_;
};

// The due report's lines, one per finding (Add), and what could not be read (Unreadable), which
// writes the lines gathered so far first.
class DueLines {
  public:
    DueLines(TextSink& out, const TUnreadableVisitor& onUnreadable)
        : report_(out), onUnreadable_(onUnreadable) {}
    ~DueLines() { report_.Flush(); }

    void Add(TScanFinding::Kind what, std::string_view alarmTime, std::string_view key) {
        AppendScanFindingLine(report_.Lines(), what, alarmTime, key);
        report_.EndLine();
    }
    void Unreadable(std::string_view key, const std::string& message) {
        report_.WriteOut();
        onUnreadable_(std::string(key), message);
    }

  private:
    ReportBuffer report_;
    const TUnreadableVisitor& onUnreadable_;
};

// walk(onRecord, onUnreadable) visits every reminder with std::string_view keys.
template <class Walk>
int WriteDueReportWith(Walk walk, TDateTime now, TextSink& out,
                       const TUnreadableVisitor& onUnreadable) {
    const TDateTime today = model::DateOf(now);
    DueLines lines(out, onUnreadable);
    return walk(
        [&](std::string_view key, const TDatabaseData& record) {
            model::VisitScanFindings(record, today, now, [&](TScanFinding::Kind what) {
                lines.Add(what, record.AlarmTime, key);
            });
        },
        [&](std::string_view key, const std::string& message) { lines.Unreadable(key, message); });
}

}  // namespace

namespace {

// The line after its key.
std::string ReminderListFields(const TDatabaseData& record) {
    std::string line;
    for (const std::string& field :
         {model::FormatDateText(kIsoDate, record.EventDate),
          model::FormatDateText(kIsoDate, record.NextReminderDate),
          std::to_string(record.EventFrequency), std::to_string(record.FirstReminderDays),
          std::to_string(record.ReminderFrequencyDays), record.AlarmTime,
          std::string(Flag(record.ShowBitmap)), std::string(Flag(record.Cancelled)),
          std::string(Flag(record.ShowText))}) {
        line += '\t';
        line += field;
    }
    // Only a reminder that keeps a day its event date falls short of has a tenth column.
    if (record.KeptDay != 0) {
        line += '\t';
        line += std::to_string(record.KeptDay);
    }
    return line;
}

}  // namespace

std::string ReminderListLine(const std::string& key, const TDatabaseData& record) {
    return key + ReminderListFields(record);
}

std::string ScanFindingLine(const TScanFinding& finding, const std::string& key) {
    std::string line;
    AppendScanFindingLine(line, finding.What, finding.AlarmTime, key);
    return line;
}

int WriteReminderList(store::TQDB& store, TextSink& out, const TUnreadableVisitor& onUnreadable) {
    return WriteListOf(store, out, onUnreadable);
}

int WriteDueReport(store::TQDB& store, TDateTime now, TextSink& out,
                   const TUnreadableVisitor& onUnreadable) {
    return WriteDueReportWith(
        [&store](const model::TReminderVisitor& onRecord, const TUnreadableVisitor& onFailed) {
            return model::ForEachStoredReminder(store, onRecord, onFailed);
        },
        now, out, onUnreadable);
}

int WriteReminderList(const store::StoreSnapshot& snapshot, TextSink& out,
                      const TUnreadableVisitor& onUnreadable) {
    return WriteListOf(snapshot, out, onUnreadable);
}

int WriteDueReport(const store::StoreSnapshot& snapshot, TDateTime now, TextSink& out,
                   const TUnreadableVisitor& onUnreadable) {
    return WriteDueReportWith(
        [&snapshot](auto&& onRecord, auto&& onFailed) {
            return model::VisitStoredReminders(snapshot, model::ReminderTexts::ScanTexts, onRecord,
                                               onFailed);
        },
        now, out, onUnreadable);
}

namespace {

// What the due report keeps of a record until its line is written.
struct DueDecision {
    bool found = false;
    TScanFinding::Kind what = TScanFinding::Due;
    std::string alarmTime;
};

}  // namespace

int WriteReminderList(const store::StoreWalk& walk, TextSink& out,
                      const TUnreadableVisitor& onUnreadable) {
    std::string key;
    return model::VisitStoredReminders(
        walk, model::ReminderTexts::AllTexts, &ReminderListFields,
        [&out](std::string_view key, const std::string& fields) { out << key << fields << '\n'; },
        [&](std::string_view view, const std::string& message) {
            key.assign(view);
            onUnreadable(key, message);
        });
}

int WriteDueReport(const store::StoreWalk& walk, TDateTime now, TextSink& out,
                   const TUnreadableVisitor& onUnreadable) {
    const TDateTime today = model::DateOf(now);
    DueLines lines(out, onUnreadable);
    return model::VisitStoredReminders(
        walk, model::ReminderTexts::ScanTexts,
        [&](const TDatabaseData& record) {
            DueDecision decision;
            model::VisitScanFindings(record, today, now, [&](TScanFinding::Kind what) {
                decision.found = true;
                decision.what = what;
                if (what == TScanFinding::Alarm) decision.alarmTime = record.AlarmTime;
            });
            return decision;
        },
        [&](std::string_view key, const DueDecision& decision) {
            if (decision.found) lines.Add(decision.what, decision.alarmTime, key);
        },
        [&](std::string_view key, const std::string& message) { lines.Unreadable(key, message); });
}

}  // namespace tools
