// TTodayListing: what the list of today's reminders offers the scan that fills it: the entries
// it shows are dropped for a new day, and each reminder brought up adds one. The list window
// implements it; the scan reaches it through the controller and includes only this header.
#pragma once

#include <string>
#include <vector>

class TTodayListing {
  public:
    virtual ~TTodayListing() = default;
    // Drops every entry.
    virtual void ClearEntries() = 0;
    // Appends an entry: one item a line, each line stored text (UTF-8, else Windows-1252).
    virtual void AddEntry(const std::vector<std::string>& lines) = 0;
};
