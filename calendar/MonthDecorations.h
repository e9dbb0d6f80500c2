// TMonthDecorations: what the monthly schedule draws in its day cells for one shown month, the
// date text and the event type's picture of each reminder on every day of its series that falls
// in the month (model::OccurrencesInMonth: its event date and the later dates its event frequency
// gives), gathered once when the month or the store changes rather than on every repaint. Pictures
// are kept by file, loaded once and again only when their file changed; one that cannot be read is
// left out.
#pragma once

#include <QDateTime>
#include <QPixmap>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "model/DateTime.h"

namespace store {
class TQDB;
}

struct TDayDecoration {
    model::TDateTime Date = 0;
    QString Text;     // the date text; empty when the reminder does not show it
    QPixmap Picture;  // null when it shows none
};

class TMonthDecorations {
  public:
    // The picture file of an event type, or nothing when the type is not stored.
    using TPictureFileOf = std::function<std::optional<QString>(const std::string& eventType)>;

    // The reminders under keys (in that order) on each day of their series in year/month; one
    // with no such day is passed over, as are keys the store no longer holds and records that
    // cannot be read.
    void Gather(store::TQDB& store, const std::vector<std::string>& keys, int year, int month,
                const TPictureFileOf& pictureFileOf);
    void Clear() { items_.clear(); }

    // The keys of the reminders that recur and show something: those that can reach a month other
    // than their event date's. Read from every record, so the caller keeps them until the store
    // changes rather than reading them on every move between months.
    static std::unordered_set<std::string> RecurringKeys(store::TQDB& store,
                                                         const std::vector<std::string>& keys);

    // In key order: a later one is drawn over an earlier one on the same day.
    const std::vector<TDayDecoration>& Items() const { return items_; }
    // How many times a picture file was read from disk since this object was made.
    int PictureReads() const { return pictureReads_; }

  private:
    struct KeptPicture {
        QPixmap pixmap;
        QDateTime modified;
        qint64 size = -1;
    };
    QPixmap PictureOf(const QString& fileName);

    std::vector<TDayDecoration> items_;
    std::map<QString, KeptPicture> pictures_;
    int pictureReads_ = 0;
};
