// Feeds arbitrary bytes to the registry file reader: it must either refuse them with its syntax
// error or give keys that, written out again, read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/RegistryFile.h"

namespace {

bool SameKeys(const std::vector<platform::RegFileKey>& a,
              const std::vector<platform::RegFileKey>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].path != b[i].path || a[i].values.size() != b[i].values.size()) return false;
        for (std::size_t k = 0; k < a[i].values.size(); ++k) {
            if (a[i].values[k].name != b[i].values[k].name ||
                !(a[i].values[k].value == b[i].values[k].value))
                return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<platform::RegFileKey> keys;
    try {
        keys = platform::ParseRegistryFile(
            std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const platform::RegistryFileSyntaxError&) {
        return 0;
    }
    std::vector<const platform::RegFileKey*> order;
    for (const auto& key : keys) order.push_back(&key);
    const std::string written = platform::FormatRegistryFile(order);
    if (!SameKeys(keys, platform::ParseRegistryFile(written))) std::abort();
    return 0;
}
