#include "editors/PictureFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <cerrno>

namespace editors {

namespace {

// Larger files are not read: no picture a calendar cell shows needs that much.
constexpr qint64 kMostPictureBytes = 64 * 1024 * 1024;

// The file's contents when it is a regular file that can be read whole. Anything else is not
// even opened (opening some devices has effects of its own); should it be swapped in between, the
// open neither waits for a FIFO's writer nor for a device (O_NONBLOCK) and it is not read from.
bool ReadRegularFile(const QString& fileName, QByteArray& contents) {
    const QByteArray path = QFile::encodeName(fileName);
    struct stat named {};
    if (::stat(path.constData(), &named) != 0 || !S_ISREG(named.st_mode)) return false;
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return false;
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= kMostPictureBytes;
    if (ok) {
        contents.resize(static_cast<qsizetype>(info.st_size));
        qsizetype done = 0;
        while (ok && done < contents.size()) {
            const ssize_t got = ::read(fd, contents.data() + done,
                                       static_cast<std::size_t>(contents.size() - done));
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) {
                // A file that shrank while being read is taken as far as it goes.
                ok = got == 0;
                contents.resize(done);
                break;
            }
            done += got;
        }
    }
    ::close(fd);
    return ok;
}

bool HasPictureExtension(const QString& extension) {
    return !extension.isEmpty() &&
           QImageReader::supportedImageFormats().contains(extension.toUtf8());
}

QImage Decode(QByteArray& contents) {
    QBuffer buffer(&contents);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

}  // namespace

QImage LoadPictureFile(const QString& fileName) {
    const QString extension = QFileInfo(fileName).suffix().toLower();
    if (!HasPictureExtension(extension))
        throw EInvalidGraphic("Unknown picture file extension (." + extension.toStdString() + ")");
    QByteArray contents;
    if (!ReadRegularFile(fileName, contents))
        throw EFOpenError("Cannot open file " + fileName.toStdString());
    QImage image = Decode(contents);
    if (image.isNull()) throw EInvalidGraphic("Bitmap image is not valid");
    return image;
}

QImage PictureOrNone(const QString& fileName) {
    if (fileName.isEmpty() || !HasPictureExtension(QFileInfo(fileName).suffix().toLower()))
        return {};
    QByteArray contents;
    if (!ReadRegularFile(fileName, contents)) return {};
    return Decode(contents);
}

}  // namespace editors
