#include "platform/gui/ExchangeFiles.h"

#include <QDir>
#include <exception>
#include <memory>

#include "platform/Files.h"
#include "platform/gui/Dialogs.h"

namespace platform {

std::optional<QString> ChooseExchangeFile(const QString& title, const QString& filter,
                                          const QString& suffix, bool mustExist) {
    OpenFileRequest request;
    request.title = title;
    request.nameFilters = {filter, QStringLiteral("All Files (*)")};
    request.defaultSuffix = suffix;
    request.initialDirectory = QDir::homePath();
    request.mustExist = mustExist;
    return dialogs().OpenFile(request);
}

std::optional<std::string> ReadExchangeFile(const QString& path) {
    try {
        const std::unique_ptr<File> file =
            fileSystem().OpenExclusive(path.toStdString(), OpenMode::Read);
        std::string text(static_cast<std::size_t>(file->Size()), '\0');
        text.resize(file->Read(text.data(), text.size()));
        return text;
    } catch (const std::exception& error) {
        dialogs().Message(
            QStringLiteral("Cannot read %1: %2.").arg(path, QString::fromStdString(error.what())));
        return std::nullopt;
    }
}

}  // namespace platform
