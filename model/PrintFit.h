// Where a picture of the screen goes on a printed page: as large as the page allows with its
// proportions kept, from the printable area's top-left corner. The calendar's print command uses
// it; no Qt, so that the arithmetic is checked apart from any printer.
#pragma once

namespace model {

struct TPrintSize {
    int Width = 0;
    int Height = 0;
    bool operator==(const TPrintSize&) const = default;
};

// A picture of width x height pixels on a printable page of pageWidth x pageHeight printer
// pixels: the full page height when the width that gives fits the page, else the full page
// width; the other side rounded to the nearest pixel. Empty for an empty picture or page.
TPrintSize FitToPage(int width, int height, int pageWidth, int pageHeight);

}  // namespace model
