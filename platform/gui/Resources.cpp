#include "platform/gui/Resources.h"

#include <QtCore/qglobal.h>

#include <mutex>

// Q_INIT_RESOURCE names a global function, so it must be used outside any namespace.
static void registerPellmarkResources() {
    Q_INIT_RESOURCE(pellmark);
}

namespace platform {

void ensureResources() {
    static std::once_flag once;
    std::call_once(once, registerPellmarkResources);
}

}  // namespace platform
