// Whether an editor window holds typing that is not saved, decided once for the three editors
// (reminders, event types, addresses). Each editor hands over its fields as texts in an order of
// its own; the state remembers the texts of the item the fields were last filled from (a stored
// item, or a new one as it began) and tells whether the fields now differ from them. Selecting,
// scrolling and reading never make a difference; only a changed text does.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace model {

enum class TEditorKind { Reminders, EventTypes, Addresses };

// What the user calls one item of the editor: "reminder", "event type", "address book entry".
std::string_view ItemNoun(TEditorKind editor);
// What the user calls the window: "reminder editor", "event editor", "address book".
std::string_view EditorName(TEditorKind editor);

// An editor's fields, each as the editor holds it: the stored bytes of a text nobody typed in
// (UTF-8, or Windows-1252 from older files), UTF-8 where the user typed.
using TEditorTexts = std::vector<std::string>;

// The unsaved typing of one editor: its fields, and the stored item they began from.
struct TEditorTyping {
    TEditorKind Editor = TEditorKind::Reminders;
    std::string Key;  // the stored item's key; empty for a new item
    TEditorTexts Texts;

    bool operator==(const TEditorTyping&) const = default;
};

class TUnsavedChanges {
  public:
    // derived: the positions of texts the editor works out by itself (the next reminder date,
    // emptied to be worked out afresh), which differ without anything typed and never count.
    explicit TUnsavedChanges(std::vector<std::size_t> derived = {});

    // The fields now show the stored item under key, or a new item (key empty) as it begins.
    void Shown(std::string key, TEditorTexts texts);
    // Whether the fields differ from what Shown was given in a text that counts. Two texts that
    // read the same (one stored in Windows-1252, the other typed again in UTF-8) are no
    // difference; a missing text reads as empty.
    bool Unsaved(const TEditorTexts& now) const;

    // The key of the item shown; empty for a new one.
    const std::string& Key() const { return key_; }
    bool IsNew() const { return key_.empty(); }

  private:
    std::vector<std::size_t> derived_;
    std::string key_;
    TEditorTexts shown_;
};

}  // namespace model
