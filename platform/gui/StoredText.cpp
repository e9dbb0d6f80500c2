#include "platform/gui/StoredText.h"

#include "platform/TextEncoding.h"

namespace platform {

QString TextOfStored(std::string_view bytes) {
    const auto size = static_cast<qsizetype>(bytes.size());
    if (IsValidUtf8(bytes)) return QString::fromUtf8(bytes.data(), size);
    QString text;
    text.reserve(size);
    for (const char c : bytes)
        text.append(QChar(Windows1252ToUtf16(static_cast<unsigned char>(c))));
    return text;
}

}  // namespace platform
