#include "settings/LoadSettings.h"

#include <string>

#include "settings/VariantValues.h"
#include "settings/options.h"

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

void LoadFont(Reader& read, const std::string& prefix, TFontSample& sample) {
    TFontValue font = sample.Font();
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
    sample.setFontValue(font);
}

void LoadColor(Reader& read, const std::string& name, TShape& sample) {
    sample.setBrushColor(read.Color(name, sample.BrushColor()));
}

}  // namespace

void LoadSettings(TfrmOptions& options) {
    Reader read(options.Reg);
    options.cbxCalendar->setChecked(read.Flag("ShowCalendar", options.cbxCalendar->isChecked()));
    options.cbxAddress->setChecked(read.Flag("ShowAddress", options.cbxAddress->isChecked()));
    options.cboDateType->setEditText(
        QString::fromStdString(read.Text("TheDateFormat", kDefaultDateFormat)));
    LoadColor(read, "CalendarColor", *options.Shape2);
    // The samples that sit on the calendar background show it behind their text.
    for (TFontSample* sample : {options.lblDayName, options.lblDayNumber, options.lblText})
        sample->setBackgroundColor(options.Shape2->BrushColor());
    options.Shape6->setBrushColor(read.Color("PopupRemColor", platform::clGreen));
    options.cbxShowRem->setChecked(read.Flag("ShowReminder", options.cbxShowRem->isChecked()));
    LoadColor(read, "EditBoxColor", *options.Shape3);
    options.cbxNoReminder->setChecked(
        read.Flag("CloseOnNoReminder", options.cbxNoReminder->isChecked()));
    LoadColor(read, "FormColor", *options.Shape4);
    LoadColor(read, "KeyListColor", *options.Shape5);
    TFontValue listFont = options.Label14->Font();
    listFont.Color = read.Color("KeyListFontColor", listFont.Color);
    options.Label14->setFontValue(listFont);
    for (const TfrmOptions::FontGroup& group : options.FontGroups())
        LoadFont(read, group.Prefix, *group.Sample);
}

}  // namespace settings
