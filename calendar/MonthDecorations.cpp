#include "calendar/MonthDecorations.h"

#include <QFileInfo>
#include <exception>

#include "editors/PictureFile.h"
#include "model/DateRules.h"
#include "model/ReminderBlock.h"
#include "platform/gui/StoredText.h"
#include "store/QDB.h"

namespace {

// The record under keys[index] when it has an event date and shows its text or picture.
std::optional<model::TDatabaseData> ShownRecord(store::TQDB& store,
                                                const std::vector<std::string>& keys, int index) {
    model::TDatabaseData record;
    try {
        // An empty record for every key: one the store no longer holds draws nothing.
        record = model::ReadReminder(store, keys, index, model::TDatabaseData());
    } catch (const std::exception&) {
        return std::nullopt;  // an unreadable record shows nothing; the editor tells about it
    }
    if (!record.ShowText && !record.ShowBitmap) return std::nullopt;
    if (record.EventDate <= 0) return std::nullopt;
    return record;
}

}  // namespace

void TMonthDecorations::Gather(store::TQDB& store, const std::vector<std::string>& keys, int year,
                               int month, const TPictureFileOf& pictureFileOf) {
    items_.clear();
    for (int i = 0; i < static_cast<int>(keys.size()); ++i) {
        const std::optional<model::TDatabaseData> shown = ShownRecord(store, keys, i);
        if (!shown) continue;
        const model::TDatabaseData& record = *shown;
        const std::vector<model::TDateTime> days = model::OccurrencesInMonth(
            record.EventDate, record.EventFrequency, record.KeptDay, year, month);
        if (days.empty()) continue;
        TDayDecoration item;
        if (record.ShowText) item.Text = platform::TextOfStored(record.DateText);
        if (record.ShowBitmap && pictureFileOf) {
            const std::optional<QString> file = pictureFileOf(record.EventType);
            if (file && !file->isEmpty()) item.Picture = PictureOf(*file);
        }
        if (item.Text.isEmpty() && item.Picture.isNull()) continue;
        for (const model::TDateTime day : days) {
            item.Date = day;
            items_.push_back(item);
        }
    }
}

std::unordered_set<std::string> TMonthDecorations::RecurringKeys(
    store::TQDB& store, const std::vector<std::string>& keys) {
    std::unordered_set<std::string> recurring;
    for (int i = 0; i < static_cast<int>(keys.size()); ++i) {
        const std::optional<model::TDatabaseData> shown = ShownRecord(store, keys, i);
        if (!shown) continue;
        if (shown->EventFrequency < model::efWeekly || shown->EventFrequency > model::efAnnually)
            continue;
        recurring.insert(keys[static_cast<std::size_t>(i)]);
    }
    return recurring;
}

QPixmap TMonthDecorations::PictureOf(const QString& fileName) {
    const QFileInfo info(fileName);
    const QDateTime modified = info.exists() ? info.lastModified() : QDateTime();
    const qint64 size = info.exists() ? info.size() : -1;
    auto kept = pictures_.find(fileName);
    if (kept != pictures_.end() && kept->second.modified == modified && kept->second.size == size)
        return kept->second.pixmap;
    ++pictureReads_;
    KeptPicture picture{QPixmap::fromImage(editors::PictureOrNone(fileName)), modified, size};
    QPixmap pixmap = picture.pixmap;
    pictures_[fileName] = std::move(picture);
    return pixmap;
}
