#include "settings/ApplyDisplaySettings.h"

#include <QComboBox>
#include <QLineEdit>

#include "calendar/pikdate.h"
#include "controller/RemList.h"
#include "editors/DataInput.h"
#include "editors/Events.h"
#include "platform/gui/Colors.h"
#include "settings/options.h"

namespace settings {

void ApplyFormColor(QWidget& window, TColor color) {
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, platform::ColorToQColor(color, palette));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
}

void ApplyEditColor(QWidget& control, TColor color) {
    QPalette palette = control.palette();
    palette.setColor(QPalette::Base, platform::ColorToQColor(color, palette));
    control.setPalette(palette);
}

void ApplyDisplaySettings(TForms& forms) {
    if (!forms.Options) return;
    const TfrmOptions& options = *forms.Options;
    const TColor formColor = options.Values.FormColor;
    const TColor editColor = options.Values.EditBoxColor;

    if (forms.PickADate) ApplyFormColor(*forms.PickADate, formColor);
    if (TfrmDatabase* editor = forms.Database) {
        ApplyFormColor(*editor, formColor);
        if (editor->cboType) ApplyEditColor(*editor->cboType, editColor);
    }

    ApplyFormColor(*forms.Options, formColor);
    if (TfrmEventEditor* events = forms.EventEditor) {
        ApplyFormColor(*events, formColor);
        events->SetEditBoxColor(editColor);
    }
    if (TfrmListOfRems* list = forms.ListOfRems)
        list->SetPanelColor(platform::ColorToQColor(options.Values.PopupRemColor));
}

}  // namespace settings
