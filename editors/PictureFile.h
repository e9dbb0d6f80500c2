// Loading an event type's picture file, with the errors the program has always reported for a
// picture it cannot show. The event-type editor's preview uses it; the calendar can use it for
// the pictures it draws in its day cells.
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

// The picture in the file. The extension decides whether the file is a picture at all (letter
// case does not matter); then the file must open and its contents decode.
QImage LoadPictureFile(const QString& fileName);

}  // namespace editors
