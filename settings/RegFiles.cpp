// Scaffolding until the registry component is written.
#include "settings/RegFiles.h"
