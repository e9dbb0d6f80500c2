#include "model/AddressCardExport.h"

#include <map>
#include <string>

#include "model/AddressBlock.h"
#include "model/AddressCards.h"

namespace model {
namespace {

// The cards of a run whose items come in the order they lie in the file: each pass over the
// run keeps the cards of the lowest positions not yet written that fit into heldBytes (always
// at least one) and writes them in order.
void WriteRunByPosition(const store::StoreWalk::Run& run, std::string_view version,
                        const std::function<void(std::string_view)>& sink, std::size_t heldBytes) {
    std::map<std::int32_t, std::string> held;
    for (std::int32_t from = 0; from < run.Count();) {
        held.clear();
        std::size_t holding = 0;
        // The lowest position given up in this pass: all those below it from `from` on are held.
        std::int32_t limit = run.Count();
        run.ForEachByPosition([&](std::int32_t i, std::string_view item) {
            if (i < from || i >= limit) return;
            std::string card = WriteAddressCard(ParseAddressBlock(item), version);
            holding += card.size();
            held.emplace(i, std::move(card));
            while (holding > heldBytes && held.size() > 1) {
                const auto last = std::prev(held.end());
                holding -= last->second.size();
                limit = last->first;
                held.erase(last);
            }
        });
        for (const auto& [i, card] : held) sink(card);
        from = held.rbegin()->first + 1;
    }
}

}  // namespace

std::int32_t WriteStoredAddressCards(const store::StoreWalk& walk, std::string_view version,
                                     const std::function<void(std::string_view)>& sink,
                                     std::size_t heldBytes) {
    std::int32_t written = 0;
    walk.ForEachRun([&](const store::StoreWalk::Run& run) {
        if (run.InKeyOrder()) {
            for (std::int32_t i = 0; i < run.Count(); ++i)
                sink(WriteAddressCard(ParseAddressBlock(run.Item(i)), version));
        } else {
            WriteRunByPosition(run, version, sink, heldBytes);
        }
        written += run.Count();
    });
    return written;
}

}  // namespace model
