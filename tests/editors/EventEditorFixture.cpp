#include "tests/editors/EventEditorFixture.h"

namespace editors_tests {

EventEditorTest::EventEditorTest() = default;

EventEditorTest::~EventEditorTest() {
    database_.reset();
    editor_.reset();
}

void EventEditorTest::Start() {
    StartUnshown();
    editor_->BuildWindow();
}

void EventEditorTest::StartUnshown() {
    editor_ = std::make_unique<TfrmEventEditor>();
    forms_.EventEditor = editor_.get();
    // The reminder editor on a store of its own, hearing of the types as the program's does.
    database_ = std::make_unique<TfrmDatabase>(
        TStoredReminders{reminders_, reminderKeys_, dateFormat_}, editor_.get());
    forms_.Database = database_.get();
    QObject::connect(editor_.get(), &TfrmEventEditor::EventTypesChanged, database_.get(),
                     &TfrmDatabase::FillEventTypes);
    editor_->FormCreate();
}

void EventEditorTest::Restart() {
    forms_ = TForms{};
    database_.reset();
    editor_.reset();
    Start();
}

void EventEditorTest::AddType(const std::string& name, const std::string& sound) {
    editor_->sbAddClick();
    editor_->eName->setText(QString::fromStdString(name));
    editor_->eEventSound->setText(QString::fromStdString(sound));
    editor_->sbAcceptClick();
}

std::optional<std::string> EventEditorTest::StoredBlock(const std::string& key) {
    if (!editor_->QDBEvents.FindKey(key)) return std::nullopt;
    std::string block(static_cast<std::size_t>(editor_->QDBEvents.ItemSize()), '\0');
    editor_->QDBEvents.GetItem(block.data());
    return block;
}

std::vector<std::string> EventEditorTest::ListedNames() const {
    std::vector<std::string> names;
    for (int row = 0; row < editor_->KeyList->count(); ++row)
        names.push_back(editor_->KeyList->item(row)->text().toStdString());
    return names;
}

std::vector<std::string> EventEditorTest::ReminderTypes() const {
    std::vector<std::string> names;
    for (int row = 0; row < database_->cboType->count(); ++row)
        names.push_back(database_->cboType->itemText(row).toStdString());
    return names;
}

void EventEditorTest::ClickEntry(int row) {
    editor_->KeyList->setCurrentRow(row);
    editor_->KeyListClick();
}

}  // namespace editors_tests
