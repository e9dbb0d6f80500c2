// SaveSettings: writes every option from the options dialog's values to the registry, in the
// order LoadSettings reads them. Run by "Save Options". Registry failures propagate as
// ERegFileError; values written before the failure stay written.
#pragma once

class TfrmOptions;

namespace settings {

void SaveSettings(TfrmOptions& options);

}  // namespace settings
