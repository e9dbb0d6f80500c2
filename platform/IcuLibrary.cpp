#include "platform/IcuLibrary.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace platform {

namespace {

// The versioned names ICU exports: ucol_open is a macro for ucol_open_72 and so on.
#define PELLMARK_ICU_NAME2(name) #name
#define PELLMARK_ICU_NAME(name) PELLMARK_ICU_NAME2(name)

// The collator's library; the common library (case folding, conversions, locales) comes with it
// as its dependency, and looking a name up through this handle finds it in either.
constexpr const char* kI18nLibrary = "libicui18n.so." U_ICU_VERSION_SHORT;

template <class Function>
void Load(void* library, const char* name, Function& to) {
    void* found = dlsym(library, name);
    if (!found)
        throw std::runtime_error(std::string("cannot find ") + name + " in " + kI18nLibrary);
    to = reinterpret_cast<Function>(found);
}

IcuLibrary LoadIcu() {
    // Kept loaded for the rest of the process: the collator lives until the end.
    void* library = dlopen(kI18nLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        throw std::runtime_error(std::string("cannot load ") + kI18nLibrary +
                                 (why ? std::string(": ") + why : std::string()));
    }
    IcuLibrary calls{};
    Load(library, PELLMARK_ICU_NAME(ucol_open), calls.ucol_open);
    Load(library, PELLMARK_ICU_NAME(ucol_close), calls.ucol_close);
    Load(library, PELLMARK_ICU_NAME(ucol_setStrength), calls.ucol_setStrength);
    Load(library, PELLMARK_ICU_NAME(ucol_strcoll), calls.ucol_strcoll);
    Load(library, PELLMARK_ICU_NAME(ucol_strcollUTF8), calls.ucol_strcollUTF8);
    Load(library, PELLMARK_ICU_NAME(ucol_nextSortKeyPart), calls.ucol_nextSortKeyPart);
    Load(library, PELLMARK_ICU_NAME(uiter_setUTF8), calls.uiter_setUTF8);
    Load(library, PELLMARK_ICU_NAME(uiter_setString), calls.uiter_setString);
    Load(library, PELLMARK_ICU_NAME(uloc_getDefault), calls.uloc_getDefault);
    Load(library, PELLMARK_ICU_NAME(u_strFromUTF8), calls.u_strFromUTF8);
    Load(library, PELLMARK_ICU_NAME(u_foldCase), calls.u_foldCase);
    return calls;
}

}  // namespace

const IcuLibrary& icu() {
    static const IcuLibrary calls = LoadIcu();
    return calls;
}

}  // namespace platform
