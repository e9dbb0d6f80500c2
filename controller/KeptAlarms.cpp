#include "controller/KeptAlarms.h"

#include <cstdio>
#include <system_error>

#include "controller/SmallFiles.h"

namespace controller {
namespace {

std::string Escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string Unescaped(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        out += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return out;
}

std::string MomentText(model::TDateTime moment) {
    const model::DateParts date = model::DecodeDate(moment);
    const model::TimeParts time = model::DecodeTime(moment);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", date.year, date.month,
                  date.day, time.hour, time.minute, time.second);
    return text;
}

bool ReadMoment(std::string_view text, model::TDateTime& moment) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    const std::string copy(text);
    if (std::sscanf(copy.c_str(), "%4d-%2d-%2d %2d:%2d:%2d", &y, &mo, &d, &h, &mi, &s) != 6)
        return false;
    if (!model::IsValidDate(y, mo, d) || h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 || s < 0)
        return false;
    moment = model::EncodeDate(y, mo, d) + model::EncodeTime(h, mi, s);
    return true;
}

std::vector<std::string_view> Split(std::string_view line, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = line.find(separator, start);
        parts.push_back(line.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return parts;
}

constexpr std::size_t kFields = 1 + 6 + 2;

}  // namespace

std::string KeptAlarmsText(const TAlarmTable& table) {
    std::string text;
    for (std::size_t i = 0; i < table.RowCount(); ++i) {
        const TAlarmState& state = table.State(i);
        if (!state.Kept || table.Cell(i, acTime).empty()) continue;
        text += MomentText(state.Due);
        const TAlarmRow& row = table.Row(i);
        for (std::size_t c = 0; c < row.size(); ++c)
            text += '\t' + (c == acRunProgram ? std::string() : Escaped(row[c]));
        text += '\t' + Escaped(state.Key) + '\t' + (state.Moved ? "Y" : "N") + '\n';
    }
    return text;
}

std::vector<TKeptAlarm> ParseKeptAlarms(std::string_view text) {
    std::vector<TKeptAlarm> alarms;
    for (std::string_view line : Split(text, '\n')) {
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::vector<std::string_view> fields = Split(line, '\t');
        if (fields.size() != kFields) continue;
        TKeptAlarm alarm;
        if (!ReadMoment(fields[0], alarm.State.Due)) continue;
        for (std::size_t c = 0; c < alarm.Row.size(); ++c)
            if (c != acRunProgram) alarm.Row[c] = Unescaped(fields[1 + c]);
        if (alarm.Row[acTime].empty()) continue;
        alarm.State.Key = Unescaped(fields[7]);
        alarm.State.Moved = fields[8] == "Y";
        alarm.State.Kept = true;
        alarms.push_back(std::move(alarm));
    }
    return alarms;
}

void KeepAlarms(const TAlarmTable& table, const std::filesystem::path& dir) {
    const std::string text = KeptAlarmsText(table);
    const std::filesystem::path file = dir / kAlarmsFileName;
    if (text.empty()) {
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
        return;
    }
    ReplaceByRename(file, text);
}

std::vector<TKeptAlarm> ReadKeptAlarms(const std::filesystem::path& dir) {
    const std::filesystem::path file = dir / kAlarmsFileName;
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, error))) return {};
    return ParseKeptAlarms(ReadRegularFile(file));
}

}  // namespace controller
