#include "app/DataFolderCheck.h"

#include <string>

#include "platform/FileTrust.h"

bool DataFolderAccepted(const std::filesystem::path& dir, std::FILE* err) {
    const std::string refusal = platform::DataFolderRefusal(dir.string());
    if (refusal.empty()) return true;
    std::fprintf(err, "pellmark: %s\n", refusal.c_str());
    return false;
}
