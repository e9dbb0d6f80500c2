// Without a graphical session Qt cannot open its platform and aborts with a long explanation that
// suggests reinstalling. The program says instead, in one line, that it needs a graphical session
// and ends with status 1. Used by main() around the creation of the application object.
#pragma once

#include <string>
#include <vector>

// Between construction and destruction, a fatal platform failure of Qt prints the one line (and
// Qt's warnings before it are held back); after it, Qt's messages go out as usual.
class TGraphicalSessionCheck {
  public:
    TGraphicalSessionCheck();
    ~TGraphicalSessionCheck();
    TGraphicalSessionCheck(const TGraphicalSessionCheck&) = delete;
    TGraphicalSessionCheck& operator=(const TGraphicalSessionCheck&) = delete;

    // The line printed, for the current environment and what Qt said before it gave up (a
    // platform plugin it could not find is named, with the Debian package that brings it).
    static std::string Explanation(const std::vector<std::string>& qtSaid = {});
};
