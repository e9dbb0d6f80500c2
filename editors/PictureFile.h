// Loading an event type's picture file, with the errors the program has always reported for a
// picture it cannot show. The event-type editor's preview uses it; the calendar can use it for
// the pictures it draws in its day cells. A path that names no regular file (a folder, a FIFO, a
// device) is no picture: it is never read, so a picture path can never block the program.
#pragma once

#include <QImage>
#include <QString>

#include "platform/Exception.h"

namespace editors {

// "Unknown picture file extension (.%s)" or "Bitmap image is not valid".
class EInvalidGraphic : public platform::Exception {
    using platform::Exception::Exception;
};

// "Cannot open file %s".
class EFOpenError : public platform::Exception {
    using platform::Exception::Exception;
};

// The picture in the file, for when the user has just picked it and is told why it cannot be
// shown. The extension decides whether the file is a picture at all (letter case does not
// matter); then the file must be a regular file that opens, and its contents must decode.
QImage LoadPictureFile(const QString& fileName);

// The same picture, or a null image for a file that cannot be shown, whatever the reason: what a
// window shows for a stored picture, where a missing or broken file is no reason to interrupt.
QImage PictureOrNone(const QString& fileName);

}  // namespace editors
