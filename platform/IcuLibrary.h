// The ICU functions the program calls (the collator, case folding), loaded from the system's ICU
// libraries the first time one is needed instead of being linked: a pellmark-qdb command that
// never compares keys then starts without loading ICU at all. Owned by the platform layer; used
// by Collation and the registry's name folding.
#pragma once

#include <unicode/uchar.h>
#include <unicode/ucol.h>
#include <unicode/uiter.h>
#include <unicode/uloc.h>
#include <unicode/ustring.h>

namespace platform {

struct IcuLibrary {
    decltype(&::ucol_open) ucol_open;
    decltype(&::ucol_close) ucol_close;
    decltype(&::ucol_setStrength) ucol_setStrength;
    decltype(&::ucol_strcoll) ucol_strcoll;
    decltype(&::ucol_strcollUTF8) ucol_strcollUTF8;
    decltype(&::ucol_nextSortKeyPart) ucol_nextSortKeyPart;
    decltype(&::uiter_setUTF8) uiter_setUTF8;
    decltype(&::uiter_setString) uiter_setString;
    decltype(&::uloc_getDefault) uloc_getDefault;
    decltype(&::u_strFromUTF8) u_strFromUTF8;
    decltype(&::u_foldCase) u_foldCase;
};

// The functions, loaded on the first call (from the ICU version the program was built against).
// Raises std::runtime_error naming the library or function when they cannot be loaded.
const IcuLibrary& icu();

// Called once before ICU is first loaded, when set: pellmark-qdb, which leaves comparisons that
// need ICU to a program of its own, hands its command over there. The hook returns when ICU is
// to be loaded in this process after all.
void setBeforeIcuLoads(void (*hook)());

}  // namespace platform
