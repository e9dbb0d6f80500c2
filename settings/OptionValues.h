// TOptionValues: every user option as plain values (flags, colours as their stored 32-bit numbers,
// fonts as stored font values, the date-format text). The registry is read into them at start-up
// and written from them on "Save Options" (LoadSettings.h, SaveSettings.h); the windows read the
// applied ones (AppliedOptions.h) and the options dialog edits a copy, so that nothing has to
// build the dialog's pages (and so resolve fonts) before it is shown.
// The initial values are the dialog's design values and so the defaults of every value not
// stored yet.
#pragma once

#include <array>
#include <string>

#include "platform/ColorValues.h"
#include "settings/FontValue.h"

namespace settings {

struct TOptionValues {
    bool ShowCalendar = true;
    bool ShowAddress = true;
    bool ShowReminder = true;
    bool CloseOnNoReminder = false;
    // A desktop notification also goes out for each reminder and alarm that comes up, wherever a
    // notification server runs.
    bool DesktopNotifications = true;
    std::string TheDateFormat = "dd/mm/yyyy";

    TColor CalendarColor = platform::clAqua;
    TColor PopupRemColor = platform::clWhite;
    TColor EditBoxColor = platform::clBtnFace;
    TColor FormColor = platform::clBtnFace;
    TColor KeyListColor = platform::clBtnFace;

    TFontValue NameFont{platform::clMaroon, -29, "Penguin", fpDefault, fsBold};
    TFontValue NumberFont{platform::clRed, -29, "Penguin", fpDefault, fsBold};
    TFontValue TextFont{platform::clBlue, -11, "Arial", fpDefault, fsBold};
    TFontValue HeaderFont{platform::clBlack, -13, "Arial", fpDefault, 0};
    // Only its colour is stored: the reminder list's text colour.
    TFontValue ListFont{platform::clBlack, -11, "Arial", fpDefault, 0};

    bool operator==(const TOptionValues&) const = default;
};

// The four fonts stored whole, with the prefix of their value names, in the order they are stored.
struct TStoredFont {
    const char* Prefix;
    TFontValue TOptionValues::*Value;
};
inline constexpr std::array<TStoredFont, 4> kStoredFonts{{{"Name", &TOptionValues::NameFont},
                                                          {"Number", &TOptionValues::NumberFont},
                                                          {"Text", &TOptionValues::TextFont},
                                                          {"Header", &TOptionValues::HeaderFont}}};

}  // namespace settings
