#include "platform/gui/Icons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QString>
#include <algorithm>

#include "platform/gui/Resources.h"

namespace platform {

namespace {

QString PicturePath(const QString& stem, int size) {
    return QString(":/icons/%1_%2.png").arg(stem).arg(size);
}

QIcon fromSizes(const QString& stem, std::initializer_list<int> sizes) {
    ensureResources();
    QIcon icon;
    for (int size : sizes) icon.addFile(PicturePath(stem, size));
    return icon;
}

// An icon whose pictures are read only when one is drawn: a QIcon made from files reads every
// file at once, and every window is given the bell at start-up, long before any is shown.
class TPicturesOnDemand final : public QIconEngine {
  public:
    TPicturesOnDemand(QString stem, QList<int> sizes)
        : stem_(std::move(stem)), sizes_(std::move(sizes)) {}

    QIconEngine* clone() const override { return new TPicturesOnDemand(stem_, sizes_); }
    QString key() const override { return QStringLiteral("TPicturesOnDemand"); }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (int size : sizes_) sizes << QSize(size, size);
        return sizes;
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::min({size.width(), size.height(), sizes_.back()});
        return QSize(side, side);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        const QSize wanted = actualSize(size, QIcon::Normal, QIcon::Off);
        if (wanted.isEmpty()) return {};
        // The smallest picture drawn for at least that size, scaled down when it is larger.
        const int side = wanted.width();
        const auto fits =
            std::find_if(sizes_.begin(), sizes_.end(), [side](int s) { return s >= side; });
        const QString path = PicturePath(stem_, fits == sizes_.end() ? sizes_.back() : *fits);
        QPixmap picture;
        if (!QPixmapCache::find(path, &picture)) {
            ensureResources();
            picture.load(path);
            QPixmapCache::insert(path, picture);
        }
        if (picture.isNull() || picture.size() == wanted) return picture;
        return picture.scaled(wanted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

  private:
    QString stem_;
    QList<int> sizes_;  // ascending
};

}  // namespace

QIcon pellmarkIcon() {
    return QIcon(
        new TPicturesOnDemand(QStringLiteral("pellmark"), {16, 22, 24, 32, 48, 64, 128, 256}));
}

QIcon pellmarkTrayIcon() {
    return fromSizes("pellmark", {16, 22, 24, 32});
}

QIcon animationFrame(int n) {
    if (n < 1 || n > kAnimationFrames) return QIcon();
    return fromSizes(QString("ICON_%1").arg(n), {16, 22, 24, 32});
}

}  // namespace platform
