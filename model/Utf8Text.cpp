#include "model/Utf8Text.h"

namespace model {

namespace {

bool IsContinuationByte(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

std::string CutUtf8(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return std::string(text);
    std::size_t end = maxBytes;
    // Step back over the continuation bytes of a sequence that the cut would split, but never
    // further than one sequence's length: a run of stray continuation bytes is not one character.
    std::size_t stepped = 0;
    while (end > 0 && stepped < 3 && IsContinuationByte(static_cast<unsigned char>(text[end]))) {
        --end;
        ++stepped;
    }
    if (stepped > 0) {
        const auto lead = static_cast<unsigned char>(text[end]);
        std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        // The sequence fits after all (the cut fell behind it), or the lead byte is no lead byte.
        if (length == 1 || end + length <= maxBytes) end = maxBytes;
    }
    return std::string(text.substr(0, end));
}

}  // namespace model
