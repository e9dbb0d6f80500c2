#include "model/UnsavedChanges.h"

#include <algorithm>
#include <utility>

#include "platform/TextEncoding.h"

namespace model {

namespace {

struct TEditorNames {
    std::string_view item;
    std::string_view window;
};

// In the order of TEditorKind.
constexpr TEditorNames kEditorNames[] = {
    {"reminder", "reminder editor"},
    {"event type", "event editor"},
    {"address book entry", "address book"},
};

}  // namespace

std::string_view ItemNoun(TEditorKind editor) {
    return kEditorNames[static_cast<std::size_t>(editor)].item;
}

std::string_view EditorName(TEditorKind editor) {
    return kEditorNames[static_cast<std::size_t>(editor)].window;
}

TUnsavedChanges::TUnsavedChanges(std::vector<std::size_t> derived) : derived_(std::move(derived)) {}

void TUnsavedChanges::Shown(std::string key, TEditorTexts texts) {
    key_ = std::move(key);
    shown_ = std::move(texts);
}

bool TUnsavedChanges::Unsaved(const TEditorTexts& now) const {
    const std::size_t count = std::max(now.size(), shown_.size());
    const auto textAt = [](const TEditorTexts& texts, std::size_t at) -> std::string_view {
        return at < texts.size() ? std::string_view(texts[at]) : std::string_view();
    };
    for (std::size_t at = 0; at < count; ++at) {
        if (std::find(derived_.begin(), derived_.end(), at) != derived_.end()) continue;
        const std::string_view was = textAt(shown_, at);
        const std::string_view is = textAt(now, at);
        if (was != is && platform::Utf16OfStored(was) != platform::Utf16OfStored(is)) return true;
    }
    return false;
}

}  // namespace model
