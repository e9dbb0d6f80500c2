#include "settings/LoadSettings.h"

#include <string>

#include "settings/VariantValues.h"

namespace settings {

namespace {

// The pop-up colour and the date format have fixed first-start values, whatever the dialog's
// design holds.
constexpr const char* kDefaultDateFormat = "dd/mm/yyyy";

class Reader {
  public:
    explicit Reader(TRegFile& reg) : reg_(reg) {}

    bool Flag(const std::string& name, bool fallback) { return VarToBool(Read(name, fallback)); }
    std::int32_t Number(const std::string& name, std::int32_t fallback) {
        return VarToInt(Read(name, fallback));
    }
    TColor Color(const std::string& name, TColor fallback) {
        return static_cast<TColor>(Number(name, static_cast<std::int32_t>(fallback)));
    }
    std::string Text(const std::string& name, const std::string& fallback) {
        return VarToText(Read(name, fallback));
    }

  private:
    TVariant Read(const std::string& name, const TVariant& fallback) {
        TVariant value;
        reg_.ReadValueDef(name, fallback, value);
        return value;
    }

    TRegFile& reg_;
};

void LoadFont(Reader& read, const std::string& prefix, TFontValue& font) {
    font.Color = read.Color(prefix + "FontColor", font.Color);
    font.setHeight(read.Number(prefix + "FontHeight", font.Height()));
    font.Name = read.Text(prefix + "FontName", font.Name);
    // Saved as "...FontPitch"; the registry compares names without case, so this is one value.
    font.Pitch = read.Number(prefix + "Fontpitch", font.Pitch);
    // Set last, the size decides the height.
    font.setSize(read.Number(prefix + "FontSize", font.Size()));
    TStyleFlags flags;
    flags.IsBold = read.Flag(prefix + "IsBold", false);
    flags.IsItalic = read.Flag(prefix + "IsItalic", false);
    flags.IsBoldItalic = read.Flag(prefix + "IsBoldItalic", false);
    font.Style = StyleOfFlags(flags);
}

void LoadColor(Reader& read, const std::string& name, TColor& color) {
    color = read.Color(name, color);
}

}  // namespace

void LoadSettings(TRegFile& reg, TOptionValues& values) {
    Reader read(reg);
    values.ShowCalendar = read.Flag("ShowCalendar", values.ShowCalendar);
    values.ShowAddress = read.Flag("ShowAddress", values.ShowAddress);
    values.TheDateFormat = read.Text("TheDateFormat", kDefaultDateFormat);
    LoadColor(read, "CalendarColor", values.CalendarColor);
    values.PopupRemColor = read.Color("PopupRemColor", platform::clGreen);
    values.ShowReminder = read.Flag("ShowReminder", values.ShowReminder);
    LoadColor(read, "EditBoxColor", values.EditBoxColor);
    values.CloseOnNoReminder = read.Flag("CloseOnNoReminder", values.CloseOnNoReminder);
    // A value of this program's own, which older registries do not hold.
    values.DesktopNotifications = read.Flag("DesktopNotifications", values.DesktopNotifications);
    LoadColor(read, "FormColor", values.FormColor);
    LoadColor(read, "KeyListColor", values.KeyListColor);
    LoadColor(read, "KeyListFontColor", values.ListFont.Color);
    for (const TStoredFont& font : kStoredFonts) LoadFont(read, font.Prefix, values.*font.Value);
}

}  // namespace settings
