#include "platform/SharedLibrary.h"

#include <dlfcn.h>

#include <stdexcept>
#include <utility>

namespace platform {

SharedLibrary::SharedLibrary(std::string name)
    : name_(std::move(name)), handle_(dlopen(name_.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    if (!handle_) {
        const char* why = dlerror();
        throw std::runtime_error("cannot load " + name_ +
                                 (why ? std::string(": ") + why : std::string()));
    }
}

void* SharedLibrary::Find(const char* symbol) const {
    void* found = dlsym(handle_, symbol);
    if (!found) throw std::runtime_error(std::string("cannot find ") + symbol + " in " + name_);
    return found;
}

}  // namespace platform
