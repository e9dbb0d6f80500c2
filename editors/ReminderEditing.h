// What the reminder editor offers the calendar: a day of the calendar opened in the editor.
#pragma once

#include <string>
#include <vector>

class TReminderEditing {
  public:
    virtual ~TReminderEditing() = default;
    // Brings the editor up on a day: on each of its stored reminders (dayKeys, the last one
    // staying shown), or on a new reminder for that event date when it has none. Unsaved typing
    // in the editor is lost only when the user agrees; nothing stored changes.
    virtual void OpenDay(const std::string& eventDate, const std::vector<std::string>& dayKeys) = 0;

  protected:
    TReminderEditing() = default;
    TReminderEditing(const TReminderEditing&) = default;
    TReminderEditing& operator=(const TReminderEditing&) = default;
};
