// LoadSettings: reads every option from the registry into the options dialog's values, the value
// held serving as the default of a value not stored yet, and shows them on the dialog's pages if
// those are built. Run once at start-up by the event-type editor; it builds no page and resolves
// no font. Registry failures propagate as ERegFileError.
#pragma once

class TfrmOptions;

namespace settings {

void LoadSettings(TfrmOptions& options);

}  // namespace settings
