#include "editors/PictureFile.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace editors {

QImage LoadPictureFile(const QString& fileName) {
    const QString extension = QFileInfo(fileName).suffix().toLower();
    if (extension.isEmpty() || !QImageReader::supportedImageFormats().contains(extension.toUtf8()))
        throw EInvalidGraphic("Unknown picture file extension (." + extension.toStdString() + ")");
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError("Cannot open file " + fileName.toStdString());
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    if (image.isNull()) throw EInvalidGraphic("Bitmap image is not valid");
    return image;
}

}  // namespace editors
