#include "tools/StoreRun.h"

#include <filesystem>

#include "platform/FileTrust.h"
#include "store/QDB.h"

namespace tools {

namespace {

int RunOnStore(StoreAction act, bool takesDamaged, const CommandContext& context) {
    // A folder another user could write is refused as the program refuses it.
    const std::string refusal =
        platform::DataFolderRefusal(std::filesystem::absolute(context.file).parent_path().string());
    if (!refusal.empty()) return Fail(context, refusal);
    // Repairing a file that is not there would only create an empty one.
    if (takesDamaged && !std::filesystem::exists(context.file))
        return Fail(context, "Could not find the file " + context.file);
    store::TQDB db;
    db.setKeepDamagedCopy(takesDamaged);
    db.OpenFile(context.file);
    if (!takesDamaged && db.LoadLosses().Any()) {
        const std::string lost = db.LoadLosses().Describe();
        db.Discard();
        return Fail(context, "The file " + context.file + " is damaged and was not changed: " +
                                 lost + " \"pellmark-qdb " + context.file +
                                 " repair\" keeps a copy of it and writes back what can be read.");
    }
    int status = kFailure;
    try {
        status = act(db, context);
    } catch (...) {
        db.Discard();
        throw;
    }
    if (status == kSuccess) {
        db.Close();
        // Another program replaced the file while the command worked: its file was kept, and
        // the result lies beside it, where nothing reads it unless the user moves it.
        if (!db.WrittenBeside().empty())
            return Fail(context, "the file " + context.file +
                                     " was changed by another program meanwhile; the result "
                                     "was written to " +
                                     db.WrittenBeside() + " instead");
    } else {
        db.Discard();
    }
    return status;
}

}  // namespace

CommandAction OnStore(StoreAction act, bool takesDamaged) {
    return [act, takesDamaged](const CommandContext& context) {
        return RunOnStore(act, takesDamaged, context);
    };
}

bool FindOrReport(store::TQDB& db, const CommandContext& context, const std::string& key) {
    if (db.FindKey(key)) return true;
    ReportNoItem(context, key);
    return false;
}

}  // namespace tools
