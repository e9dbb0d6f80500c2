#include "platform/gui/Icons.h"

#include <QString>

#include "platform/gui/Resources.h"

namespace platform {

namespace {

QIcon fromSizes(const QString& stem, std::initializer_list<int> sizes) {
    ensureResources();
    QIcon icon;
    for (int size : sizes) icon.addFile(QString(":/icons/%1_%2.png").arg(stem).arg(size));
    return icon;
}

}  // namespace

QIcon pellmarkIcon() {
    return fromSizes("pellmark", {16, 22, 24, 32, 48, 64, 128, 256});
}

QIcon pellmarkTrayIcon() {
    return fromSizes("pellmark", {16, 22, 24, 32});
}

QIcon animationFrame(int n) {
    if (n < 1 || n > kAnimationFrames) return QIcon();
    return fromSizes(QString("ICON_%1").arg(n), {16, 22, 24, 32});
}

}  // namespace platform
