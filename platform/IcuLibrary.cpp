#include "platform/IcuLibrary.h"

#include "platform/SharedLibrary.h"

namespace platform {

namespace {

// The versioned names ICU exports: ucol_open is a macro for ucol_open_72 and so on.
#define PELLMARK_ICU_NAME2(name) #name
#define PELLMARK_ICU_NAME(name) PELLMARK_ICU_NAME2(name)

// The collator's library; the common library (case folding, conversions, locales) comes with it
// as its dependency, and looking a name up through this handle finds it in either.
constexpr const char* kI18nLibrary = "libicui18n.so." U_ICU_VERSION_SHORT;

void (*g_beforeIcuLoads)() = nullptr;

IcuLibrary LoadIcu() {
    if (g_beforeIcuLoads) g_beforeIcuLoads();
    // Kept loaded for the rest of the process: the collator lives until the end.
    const SharedLibrary library(kI18nLibrary);
    IcuLibrary calls{};
    library.Resolve(PELLMARK_ICU_NAME(ucol_open), calls.ucol_open);
    library.Resolve(PELLMARK_ICU_NAME(ucol_close), calls.ucol_close);
    library.Resolve(PELLMARK_ICU_NAME(ucol_setStrength), calls.ucol_setStrength);
    library.Resolve(PELLMARK_ICU_NAME(ucol_strcoll), calls.ucol_strcoll);
    library.Resolve(PELLMARK_ICU_NAME(ucol_strcollUTF8), calls.ucol_strcollUTF8);
    library.Resolve(PELLMARK_ICU_NAME(ucol_nextSortKeyPart), calls.ucol_nextSortKeyPart);
    library.Resolve(PELLMARK_ICU_NAME(uiter_setUTF8), calls.uiter_setUTF8);
    library.Resolve(PELLMARK_ICU_NAME(uiter_setString), calls.uiter_setString);
    library.Resolve(PELLMARK_ICU_NAME(uloc_getDefault), calls.uloc_getDefault);
    library.Resolve(PELLMARK_ICU_NAME(u_strFromUTF8), calls.u_strFromUTF8);
    library.Resolve(PELLMARK_ICU_NAME(u_foldCase), calls.u_foldCase);
    return calls;
}

}  // namespace

void setBeforeIcuLoads(void (*hook)()) {
    g_beforeIcuLoads = hook;
}

const IcuLibrary& icu() {
    static const IcuLibrary calls = LoadIcu();
    return calls;
}

}  // namespace platform
