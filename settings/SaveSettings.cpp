#include "settings/SaveSettings.h"

#include <string>

#include "settings/options.h"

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

void SaveSettings(TfrmOptions& options) {
    Writer write(options.Reg);
    write.Flag("ShowCalendar", options.cbxCalendar->isChecked());
    write.Flag("ShowAddress", options.cbxAddress->isChecked());
    write.Text("TheDateFormat", options.cboDateType->currentText().toStdString());
    write.Color("CalendarColor", options.Shape2->BrushColor());
    write.Color("PopupRemColor", options.Shape6->BrushColor());
    write.Flag("ShowReminder", options.cbxShowRem->isChecked());
    write.Color("EditBoxColor", options.Shape3->BrushColor());
    write.Flag("CloseOnNoReminder", options.cbxNoReminder->isChecked());
    write.Color("FormColor", options.Shape4->BrushColor());
    write.Color("KeyListColor", options.Shape5->BrushColor());
    write.Color("KeyListFontColor", options.Label14->Font().Color);
    for (const TfrmOptions::FontGroup& group : options.FontGroups())
        SaveFont(write, group.Prefix, group.Sample->Font());
}

}  // namespace settings
