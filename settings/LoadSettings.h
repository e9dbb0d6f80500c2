// LoadSettings: reads every option from the registry into the options dialog's controls, the
// value a control holds serving as the default of a value not stored yet. Run once at start-up
// by the event-type editor. Registry failures propagate as ERegFileError.
#pragma once

class TfrmOptions;

namespace settings {

void LoadSettings(TfrmOptions& options);

}  // namespace settings
