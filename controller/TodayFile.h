// The file today.txt as the controller meets it at start-up: a list written by an earlier start of
// the same day is read back for the list of reminders, one left from an earlier day is deleted,
// and the daily scan writes the day's list. Free functions over a path, used by the controller.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "model/DateTime.h"

namespace controller {

inline constexpr const char* kTodayFileName = "today.txt";

// Deletes the file when its last write fell on a day before today (local time, whole days).
// Returns true when it deleted it. A missing file, and anything at the name that is not a regular
// file, is left alone.
bool DeleteStaleTodayFile(const std::filesystem::path& file, model::TDateTime today);

// The lines of the file as the list of reminders shows them: blanks, tabs and line breaks before
// each line are skipped, so empty lines never appear and a line loses its leading blanks; every
// entry ("Today is: ...") but the first is preceded by a line of two blanks. Throws
// platform::EInOutError when the file cannot be read or is not a regular file (a FIFO at the name
// never blocks the start-up).
std::vector<std::string> ReadTodayFile(const std::filesystem::path& file);

// Writes the lines, each ended by CR LF, as the new file: made beside it and renamed over whatever
// stands at the name, which is never opened. Throws platform::EInOutError naming the file.
void WriteTodayFile(const std::filesystem::path& file, const std::vector<std::string>& lines);
// The same after what a regular file at the name holds already (nothing when there is none): the
// day's entries so far stay, the new ones follow.
void AppendTodayFile(const std::filesystem::path& file, const std::vector<std::string>& lines);

// The date text of an entry's first line ("Today is: D   Reminder set for : E TEXT"); empty for
// any other line.
std::string EntryDateText(const std::string& line);

// The date texts of the reminders brought up on one day, told apart without regard to ASCII
// letter case as the store's keys are: filled from today.txt at a start and by every bring-up,
// so that nothing comes up twice that day, whatever else moves the reminders back.
class TBroughtUpToday {
  public:
    // A new day: nothing brought up yet.
    void Begin(model::TDateTime day);
    model::TDateTime Day() const { return day_; }
    // Takes the date texts of the entries among the lines of a today.txt of this day.
    void Read(const std::vector<std::string>& lines);
    // dateText as UTF-8.
    void Note(const std::string& dateText);
    bool Has(const std::string& dateText) const;

  private:
    model::TDateTime day_ = 0;
    std::set<std::string> folded_;
};

}  // namespace controller
