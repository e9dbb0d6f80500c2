#include "model/PrintFit.h"

#include <cmath>

namespace model {

namespace {
int RoundedRatio(long long a, long long b, long long c) {
    return static_cast<int>(
        std::llround(static_cast<double>(a) * static_cast<double>(b) / static_cast<double>(c)));
}
}  // namespace

TPrintSize FitToPage(int width, int height, int pageWidth, int pageHeight) {
    if (width <= 0 || height <= 0 || pageWidth <= 0 || pageHeight <= 0) return {};
    const int w = RoundedRatio(width, pageHeight, height);
    if (w < pageWidth) return {w, pageHeight};
    return {pageWidth, RoundedRatio(height, pageWidth, width)};
}

}  // namespace model
