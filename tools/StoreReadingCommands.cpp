// The store's reading commands, which the reading program runs itself: list, get, texts.
#include "platform/TextEncoding.h"
#include "store/Filter.h"
#include "store/QDB.h"
#include "store/StoreSnapshot.h"
#include "tools/Commands.h"

namespace tools {
namespace {

int List(const store::StoreSnapshot& snapshot, const CommandContext& c) {
    // The pattern as the store takes it for its Filter: cut to the key length; empty lists all.
    const std::string pattern =
        c.args.empty() ? std::string() : platform::CutUtf8(c.args[0], store::kMaxKeyBytes);
    for (std::int32_t i = 0; i < snapshot.Count(); ++i) {
        const std::string_view key = snapshot.Key(i);
        if (pattern.empty() || store::MatchesFilter(pattern, key)) c.out << key << "\n";
    }
    return kSuccess;
}

int Get(const store::StoreSnapshot& snapshot, const CommandContext& c) {
    const std::int32_t at = FindOrReport(snapshot, c, c.args[0]);
    if (at < 0) return kFailure;
    c.out << snapshot.Item(at);
    return kSuccess;
}

int Texts(const store::StoreSnapshot& snapshot, const CommandContext& c) {
    const std::int32_t at = FindOrReport(snapshot, c, c.args[0]);
    if (at < 0) return kFailure;
    const std::string_view bytes = snapshot.Item(at);
    // Each text ends with its zero byte; what follows the last one is not a text.
    std::size_t start = 0;
    for (std::size_t zero = bytes.find('\0'); zero != std::string_view::npos;
         zero = bytes.find('\0', start)) {
        c.out << bytes.substr(start, zero - start) << "\n";
        start = zero + 1;
    }
    return kSuccess;
}

}  // namespace

void RegisterStoreReadingCommands(std::vector<Command>& table) {
    table.push_back({"list", "[PATTERN]",
                     "the keys in store order, one a line; PATTERN filters them", 0, 1,
                     OnSnapshot(&List)});
    table.push_back({"get", "KEY", "the item's bytes on standard output", 1, 1, OnSnapshot(&Get)});
    table.push_back(
        {"texts", "KEY", "the item's zero-terminated texts, one a line", 1, 1, OnSnapshot(&Texts)});
}

}  // namespace tools
