// Giving the system back the room a long-running program freed: after a large temporary (a
// store read whole at start-up, the three versions a merge held), the allocator keeps the freed
// pages for later allocations unless told otherwise, and they stay resident.
#pragma once

namespace platform {

// Returns every whole free page of the allocator's heap to the system (where the C library
// allows it; elsewhere nothing).
void ReturnFreedMemory();

}  // namespace platform
