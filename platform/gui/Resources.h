// Makes the program's compiled-in resources (icons, help pages) reachable under ":/". They live in
// a static library, whose registration the linker would otherwise drop; every user of ":/" paths
// in this library calls this first. Owned by the desktop services.
#pragma once

namespace platform {

void ensureResources();

}  // namespace platform
