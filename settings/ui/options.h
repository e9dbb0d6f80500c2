// TfrmOptions: the options dialog. It edits a copy of its own of the options (`Values`); the
// windows work by the applied options (settings/AppliedOptions.h), which only "Save Options"
// replaces: it writes the registry, hands the values over and runs Saved. Closing without saving
// changes nothing elsewhere, and the next showing starts again from the applied options.
// LoadSettings fills the applied options from the registry at start-up.
// The pages with their controls are built only when the dialog is first shown (or a test asks for
// them with BuildPages), because a tab bar or an edit box measures its text when made, and that
// loads the whole font database into a program that sits idle in the tray. Once built, the
// controls and the values are kept in step both ways. Created once at start-up, second after the
// controller; closing only hides it.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "settings/AppliedOptions.h"
#include "settings/OptionValues.h"
#include "settings/RegFiles.h"
#include "settings/ui/FontSample.h"
#include "settings/ui/Shape.h"

class TfrmOptions : public QWidget {
    Q_OBJECT
  public:
    // It reaches no other window: what a save passes on to them goes through applied and Saved.
    explicit TfrmOptions(settings::TAppliedOptions& applied, QWidget* parent = nullptr);
    // The window's share of the start-up; run once, right after construction. The settings are
    // loaded later, as the event-type editor is made (LoadSettings).
    void FormCreate();

    // The registry key "Software\Pellmark" of the current user.
    settings::TRegFile Reg;
    // The values being edited: the applied ones as the dialog was last shown, with the user's
    // changes since.
    settings::TOptionValues Values;

    // Reads the options from the registry into the applied options (the values held serving as
    // the defaults) and into the dialog's values, shown on the pages if those are built; also what
    // was read before a failure. Run once at start-up; it builds no page and resolves no font.
    // Registry failures propagate.
    void LoadSettings();
    // What "Save Options" does beyond the registry, the applied options and Format.TXT, given by
    // the owner of the windows: the saved display settings reach every window, the date format
    // the controller. Runs right after the applied options were replaced.
    std::function<void()> Saved;

    // Builds the pages once, showing the values; every control below is null until then.
    void BuildPages();
    bool PagesBuilt() const { return PageControl1 != nullptr; }
    // Puts the values into the controls, when there are controls.
    void ShowValues();
    // Shown after being hidden, the dialog starts again from the applied options: what was
    // changed and not saved is gone.
    void setVisible(bool visible) override;

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;  // "Calendar Setup"
    QWidget* TabSheet2 = nullptr;  // "Program Colours"
    QWidget* TabSheet3 = nullptr;  // "General Setup"
    QPushButton* btnSaveChanges = nullptr;
    QToolButton* SpeedButton10 = nullptr;  // help
    QToolButton* SpeedButton7 = nullptr;   // close

    // Calendar Setup
    QToolButton* SpeedButton11 = nullptr;  // header font
    QToolButton* sbCalendarColor = nullptr;
    QToolButton* sbNameFont = nullptr;
    QToolButton* sbNumberFont = nullptr;
    QToolButton* sbTextFont = nullptr;
    settings::TFontSample* lblHeader = nullptr;
    settings::TShape* Shape2 = nullptr;  // calendar background, the three samples sit on it
    settings::TFontSample* lblDayName = nullptr;
    settings::TFontSample* lblDayNumber = nullptr;
    settings::TFontSample* lblText = nullptr;

    // Program Colours
    QToolButton* sbReminderColor = nullptr;
    QToolButton* sbEditBoxColor = nullptr;
    QToolButton* SpeedButton2 = nullptr;       // form colour
    QToolButton* SpeedButton3 = nullptr;       // reminder list background
    QToolButton* SpeedButton4 = nullptr;       // reminder list font colour
    settings::TShape* Shape6 = nullptr;        // pop-up reminder
    settings::TShape* Shape3 = nullptr;        // edit boxes
    settings::TShape* Shape4 = nullptr;        // forms
    settings::TShape* Shape5 = nullptr;        // reminder list background
    settings::TFontSample* Label14 = nullptr;  // its font colour is the reminder list's text colour

    // General Setup
    QCheckBox* cbxCalendar = nullptr;
    QCheckBox* cbxAddress = nullptr;
    QCheckBox* cbxShowRem = nullptr;
    QCheckBox* cbxNotify = nullptr;  // desktop notifications
    QCheckBox* cbxNoReminder = nullptr;
    QComboBox* cboDateType = nullptr;

    // What the font and colour dialogs remember between runs: the colour dialog opens on the
    // colour last chosen in it; the font dialog keeps its style when the sample's style is one
    // the stored flags cannot carry.
    settings::TFontValue FontDialog1;
    settings::TColor ColorDialog1 = 0;

    // The four stored fonts with the prefix of their value names, in the order they are stored;
    // the sample is null while the pages are not built.
    struct FontGroup {
        const char* Prefix;
        settings::TFontValue settings::TOptionValues::*Value;
        settings::TFontSample* Sample;
    };
    std::array<FontGroup, 4> FontGroups() const;

    void btnSaveChangesClick();
    void SpeedButton10Click();
    void SpeedButton7Click();
    void sbCalendarColorClick();
    // The other colour buttons: each gives the chosen colour to its sample.
    void ColorButtonClick(settings::TShape* sample);
    void SpeedButton4Click();
    // The four font buttons.
    void FontButtonClick(settings::TFontSample* sample);
    void cboDateTypeChange();
    void cbxCalendarMouseDown();

  private:
    void BuildCalendarPage();
    void BuildColoursPage();
    void BuildGeneralPage();
    void BuildButtons();
    // Every change of a control goes to the values, by the user or by anyone else.
    void FollowControls();
    // Runs the colour dialog; the chosen colour, or none when the user cancelled.
    std::optional<settings::TColor> RunColorDialog();

    settings::TAppliedOptions& applied_;
    // The date format's entry last shown or picked; picking it again changes nothing.
    int pickedDateIndex_ = -1;
};
