#include "tests/editors/EventEditorFixture.h"

namespace editors_tests {

EventEditorTest::EventEditorTest() = default;

EventEditorTest::~EventEditorTest() = default;

void EventEditorTest::Start() {
    StartUnshown();
    editor_->BuildWindow();
}

void EventEditorTest::StartUnshown() {
    editor_ = std::make_unique<TfrmEventEditor>();
    QObject::connect(editor_.get(), &TfrmEventEditor::EventTypesChanged, editor_.get(),
                     [this] { announced_ = editor_->EventTypeNames(); });
    editor_->FormCreate();
}

void EventEditorTest::Restart() {
    editor_.reset();
    announced_.clear();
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

void EventEditorTest::ClickEntry(int row) {
    editor_->KeyList->setCurrentRow(row);
    editor_->KeyListClick();
}

}  // namespace editors_tests
