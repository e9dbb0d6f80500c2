#include "platform/gui/Icons.h"

#include <QApplication>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QString>
#include <algorithm>
#include <optional>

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
            picture = QPixmap::fromImage(QImage(path));  // QPixmap::load would keep it too
            // Only the pictures drawn again and again are kept: a window's title-bar icon asks
            // for every size once, as the window is made, and the tray program's hidden windows
            // would otherwise hold the desktop sizes (360 kB) for the whole run.
            if (side <= kKeptSide) QPixmapCache::insert(path, picture);
        }
        if (picture.isNull() || picture.size() == wanted) return picture;
        return picture.scaled(wanted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

  private:
    static constexpr int kKeptSide = 32;

    QString stem_;
    QList<int> sizes_;  // ascending
};

// One of the style's standard pictures, taken from the style when it is first drawn: the style's
// icon reads all its files (up to 128 pixels) at once, and most windows are made at start-up
// and never shown.
class TStandardPictureOnDemand final : public QIconEngine {
  public:
    explicit TStandardPictureOnDemand(QStyle::StandardPixmap which) : which_(which) {}

    QIconEngine* clone() const override { return new TStandardPictureOnDemand(which_); }
    QString key() const override { return QStringLiteral("TStandardPictureOnDemand"); }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Loaded().availableSizes(mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Loaded().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Loaded().pixmap(size, mode, state);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        Loaded().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

  private:
    const QIcon& Loaded() {
        if (!loaded_) loaded_ = QApplication::style()->standardIcon(which_);
        return *loaded_;
    }

    QStyle::StandardPixmap which_;
    std::optional<QIcon> loaded_;
};

}  // namespace

QIcon pellmarkIcon() {
    return QIcon(
        new TPicturesOnDemand(QStringLiteral("pellmark"), {16, 22, 24, 32, 48, 64, 128, 256}));
}

QIcon standardIcon(QStyle::StandardPixmap which) {
    return QIcon(new TStandardPictureOnDemand(which));
}

QIcon pellmarkTrayIcon() {
    return fromSizes("pellmark", {16, 22, 24, 32});
}

QIcon animationFrame(int n) {
    if (n < 1 || n > kAnimationFrames) return QIcon();
    return fromSizes(QString("ICON_%1").arg(n), {16, 22, 24, 32});
}

}  // namespace platform
