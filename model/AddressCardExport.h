// The address book's store file written out as vCards a card at a time, straight from the file
// (store/StoreWalk.h), so that an export holds little of the book whatever its size: what a
// large file's items arrive in (the order they lie in) is put back into key order holding at
// most kHeldCardBytes of cards, reading a run of items again when its cards do not fit.
// pellmark-qdb's export-vcf writes through it. Owned by the reminder model; no Qt.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "store/StoreWalk.h"

namespace model {

inline constexpr std::size_t kHeldCardBytes = std::size_t(16) << 20;

// Hands the card of every entry of the walked file to sink, in key order, each as
// WriteAddressCard writes it (model/AddressCards.h). Returns the number of cards.
std::int32_t WriteStoredAddressCards(const store::StoreWalk& walk, std::string_view version,
                                     const std::function<void(std::string_view card)>& sink,
                                     std::size_t heldBytes = kHeldCardBytes);

}  // namespace model
