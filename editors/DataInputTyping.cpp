// The reminder editor's unsaved typing: what it is measured against, and kept typing brought
// back.
#include "editors/DataInput.h"
#include "model/ReminderTyping.h"

bool TfrmDatabase::HasUnsavedTyping() const {
    return unsaved_.Unsaved(model::ReminderTypingTexts(Fields()));
}

std::optional<model::TEditorTyping> TfrmDatabase::UnsavedTyping() const {
    if (!HasUnsavedTyping()) return std::nullopt;
    return model::TEditorTyping{model::TEditorKind::Reminders, shownKey_,
                                model::ReminderTypingTexts(Fields())};
}

void TfrmDatabase::MarkShown() {
    unsaved_ = model::TUnsavedChanges({model::kTypingNextReminderDate});
    unsaved_.Shown(shownKey_, model::ReminderTypingTexts(Fields()));
}

void TfrmDatabase::RestoreTyping(const model::TEditorTyping& typing) {
    // Shown first: the activation that follows must find the typing unsaved, not reload.
    show();
    raise();
    activateWindow();
    SelectKey(typing.Key);
    if (!typing.Key.empty() && SelectedKey() == typing.Key) {
        RememberListPosition();
        SpeedButton5Click();  // as Cancel leaves the stored reminder: not adding, key fixed
    } else {
        BeginBlankReminder();
    }
    SetFields(model::ReminderFieldsOfTyping(typing.Texts));
    StartBlinking();
}
