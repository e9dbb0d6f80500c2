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

using settings::ApplyFormColor;

void ApplyDisplaySettings(TForms& forms, const settings::TAppliedOptions& applied) {
    const settings::TOptionValues& values = applied.Values();
    const settings::TColor formColor = values.FormColor;
    const settings::TColor editColor = values.EditBoxColor;

    if (forms.PickADate) ApplyFormColor(*forms.PickADate, formColor);
    if (TfrmDatabase* editor = forms.Database) {
        ApplyFormColor(*editor, formColor);
        editor->SetColors(values.KeyListColor, values.ListFont.Color, editColor);
    }

    if (forms.Options) ApplyFormColor(*forms.Options, formColor);
    if (TfrmEventEditor* events = forms.EventEditor) {
        ApplyFormColor(*events, formColor);
        events->SetEditBoxColor(editColor);
    }
    if (TfrmCalendar* calendar = forms.Calendar) calendar->SetDisplaySettings(values);
    if (TfrmListOfRems* list = forms.ListOfRems)
        list->SetPanelColor(platform::ColorToQColor(values.PopupRemColor));
    if (TDetailForm* popup = forms.Details)
        popup->SetPanelColor(platform::ColorToQColor(values.PopupRemColor));
}

void TakeSavedOptions(TForms& forms, const settings::TAppliedOptions& applied) {
    ApplyDisplaySettings(forms, applied);
    if (forms.Controller) ChangeDateFormat(*forms.Controller, applied.Values().TheDateFormat);
}

void ConnectOptions(TForms& forms, const settings::TAppliedOptions& applied) {
    if (forms.Options)
        forms.Options->Saved = [&forms, &applied] { TakeSavedOptions(forms, applied); };
}
