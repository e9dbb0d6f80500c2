// A system library opened by name when the program first needs it, instead of being linked, so
// that a run that never needs it never maps it. It stays loaded for the rest of the process:
// what was taken from it may be in use until the end. Used by the loaders of ICU and
// libcanberra.
#pragma once

#include <string>

namespace platform {

class SharedLibrary {
  public:
    // Opens the library (soname or path). Raises std::runtime_error naming it, with the loader's
    // reason, when it cannot be loaded.
    explicit SharedLibrary(std::string name);

    // Sets to the function exported as symbol. Raises std::runtime_error naming the function and
    // the library when it is not there.
    template <class Function>
    void Resolve(const char* symbol, Function& to) const {
        to = reinterpret_cast<Function>(Find(symbol));
    }

    const std::string& Name() const { return name_; }

  private:
    void* Find(const char* symbol) const;

    std::string name_;
    void* handle_;
};

}  // namespace platform
