#include "settings/SaveSettings.h"

#include <string>

namespace settings {

namespace {

class Writer {
  public:
    explicit Writer(TRegFile& reg) : reg_(reg) {}

    void Flag(const std::string& name, bool value) { reg_.WriteValue(name, value); }
    void Number(const std::string& name, std::int32_t value) { reg_.WriteValue(name, value); }
    // Stored as the 32-bit pattern, so a system colour keeps its top bit.
    void Color(const std::string& name, TColor value) {
        Number(name, static_cast<std::int32_t>(value));
    }
    void Text(const std::string& name, const std::string& value) { reg_.WriteValue(name, value); }

  private:
    TRegFile& reg_;
};

void SaveFont(Writer& write, const std::string& prefix, const TFontValue& font) {
    write.Color(prefix + "FontColor", font.Color);
    write.Number(prefix + "FontHeight", font.Height());
    write.Text(prefix + "FontName", font.Name);
    write.Number(prefix + "FontPitch", font.Pitch);
    write.Number(prefix + "FontSize", font.Size());
    const TStyleFlags flags = StyleFlagsOf(font.Style);
    write.Flag(prefix + "IsBold", flags.IsBold);
    write.Flag(prefix + "IsItalic", flags.IsItalic);
    write.Flag(prefix + "IsBoldItalic", flags.IsBoldItalic);
}

}  // namespace

void SaveSettings(TRegFile& reg, const TOptionValues& values) {
    Writer write(reg);
    write.Flag("ShowCalendar", values.ShowCalendar);
    write.Flag("ShowAddress", values.ShowAddress);
    write.Text("TheDateFormat", values.TheDateFormat);
    write.Color("CalendarColor", values.CalendarColor);
    write.Color("PopupRemColor", values.PopupRemColor);
    write.Flag("ShowReminder", values.ShowReminder);
    write.Color("EditBoxColor", values.EditBoxColor);
    write.Flag("CloseOnNoReminder", values.CloseOnNoReminder);
    write.Flag("DesktopNotifications", values.DesktopNotifications);
    write.Color("FormColor", values.FormColor);
    write.Color("KeyListColor", values.KeyListColor);
    write.Color("KeyListFontColor", values.ListFont.Color);
    for (const TStoredFont& font : kStoredFonts) SaveFont(write, font.Prefix, values.*font.Value);
}

}  // namespace settings
