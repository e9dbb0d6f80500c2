#include "store/Filter.h"

namespace store {

bool MatchesFilter(std::string_view p, std::string_view key, char left, char right) {
    bool openLeft = p.find(left) != std::string_view::npos;
    if (!p.empty() && p.front() == left) p.remove_prefix(1);
    bool openRight = false;
    auto first = p.find(right);
    if (first != std::string_view::npos) {
        openRight = true;
        if (first == p.size() - 1) p.remove_suffix(1);
    }
    if (p.empty()) return true;
    if (openLeft && openRight) return key.find(p) != std::string_view::npos;
    if (openRight) return key.substr(0, p.size()) == p;
    if (openLeft) return key.size() >= p.size() && key.substr(key.size() - p.size()) == p;
    return key == p;
}

}  // namespace store
