#include "app/ApplyDisplaySettings.h"

#include <QComboBox>

#include "calendar/calendar.h"
#include "calendar/pikdate.h"
#include "controller/DateFormatChange.h"
#include "controller/RemList.h"
#include "controller/fInvisible.h"
#include "editors/DataInput.h"
#include "editors/Details.h"
#include "editors/Events.h"
#include "platform/gui/Colors.h"
#include "settings/ui/WindowColors.h"
#include "settings/ui/options.h"

using settings::ApplyEditColor;
using settings::ApplyFormColor;

void ApplyDisplaySettings(TForms& forms) {
    if (!forms.Options) return;
    const TfrmOptions& options = *forms.Options;
    const settings::TColor formColor = options.Values.FormColor;
    const settings::TColor editColor = options.Values.EditBoxColor;

    if (forms.PickADate) ApplyFormColor(*forms.PickADate, formColor);
    if (TfrmDatabase* editor = forms.Database) {
        ApplyFormColor(*editor, formColor);
        editor->SetColors(options.Values.KeyListColor, options.Values.ListFont.Color, editColor);
        ApplyEditColor(*editor->cboType, editColor);
    }

    ApplyFormColor(*forms.Options, formColor);
    if (TfrmEventEditor* events = forms.EventEditor) {
        ApplyFormColor(*events, formColor);
        events->SetEditBoxColor(editColor);
    }
    if (TfrmCalendar* calendar = forms.Calendar) calendar->SetDisplaySettings(options.Values);
    if (TfrmListOfRems* list = forms.ListOfRems)
        list->SetPanelColor(platform::ColorToQColor(options.Values.PopupRemColor));
    if (TDetailForm* popup = forms.Details)
        popup->SetPanelColor(platform::ColorToQColor(options.Values.PopupRemColor));
}

void TakeSavedOptions(TForms& forms) {
    ApplyDisplaySettings(forms);
    if (!forms.Options) return;
    if (forms.Controller) ChangeDateFormat(*forms.Controller, forms.Options->Values.TheDateFormat);
}

void ConnectOptions(TForms& forms) {
    if (forms.Options) forms.Options->Saved = [&forms] { TakeSavedOptions(forms); };
}
