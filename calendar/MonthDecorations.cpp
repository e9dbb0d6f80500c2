#include "calendar/MonthDecorations.h"

#include <QFileInfo>
#include <exception>

#include "editors/PictureFile.h"
#include "model/ReminderBlock.h"
#include "platform/gui/StoredText.h"
#include "store/QDB.h"

void TMonthDecorations::Gather(store::TQDB& store, const std::vector<std::string>& keys, int year,
                               int month, const TPictureFileOf& pictureFileOf) {
    items_.clear();
    const model::TDatabaseData none;
    for (int i = 0; i < static_cast<int>(keys.size()); ++i) {
        model::TDatabaseData record;
        try {
            // An empty record for every key: one the store no longer holds draws nothing.
            record = model::ReadReminder(store, keys, i, none);
        } catch (const std::exception&) {
            continue;  // an unreadable record shows nothing; the editor tells about it
        }
        if (!record.ShowText && !record.ShowBitmap) continue;
        if (record.EventDate <= 0) continue;
        const model::DateParts date = model::DecodeDate(record.EventDate);
        if (date.year != year || date.month != month) continue;
        TDayDecoration item;
        item.Date = record.EventDate;
        if (record.ShowText) item.Text = platform::TextOfStored(record.DateText);
        if (record.ShowBitmap && pictureFileOf) {
            const std::optional<QString> file = pictureFileOf(record.EventType);
            if (file && !file->isEmpty()) item.Picture = PictureOf(*file);
        }
        if (item.Text.isEmpty() && item.Picture.isNull()) continue;
        items_.push_back(std::move(item));
    }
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
