// TTypingKeeper: what the editor windows hold unsaved when the program ends. Every ending keeps
// it (model/KeptTyping.h): one where nobody can answer cannot ask about it, and the program's
// own Close is no question about a window. The next start in the same data folder offers each
// kept typing: restored into its editor, dropped, or kept for the start after. Owned by the
// application's forms.
#pragma once

#include <QString>
#include <map>
#include <string>

#include "app/Forms.h"
#include "model/UnsavedChanges.h"

class TTypingKeeper {
  public:
    explicit TTypingKeeper(TForms& forms) : forms_(forms) {}

    // Keeps each editor's unsaved typing now, in place of what this run kept before (the session
    // end keeps it, and the ending that may follow keeps it again). Typing that no folder takes
    // is told: in a message where someone can answer, else in the note file for the next start,
    // naming every folder tried.
    void Keep(bool attended);
    // Offers the typing earlier runs kept for this data folder, one question each.
    void Offer();

  private:
    // Whether the editor holds unsaved typing now.
    bool Holds(model::TEditorKind editor) const;
    void Restore(const model::TEditorTyping& typing);
    // Removes a kept file; one that stays is told.
    void Remove(const std::string& path, bool attended);
    void Tell(const QString& text, bool attended);

    TForms& forms_;
    // The file each editor's typing was last kept in by this run.
    std::map<model::TEditorKind, std::string> keptThisRun_;
};
