#include "model/CardNames.h"

#include <array>

namespace model {
namespace {

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
        if (i > start) words.emplace_back(text.substr(start, i - start));
    }
    return words;
}

std::string Joined(const std::vector<std::string>& words, std::size_t from, std::size_t to) {
    std::string joined;
    for (std::size_t i = from; i < to; ++i) {
        if (!joined.empty()) joined += ' ';
        joined += words[i];
    }
    return joined;
}

bool IsSuffix(const std::string& word) {
    static constexpr std::array<std::string_view, 9> kSuffixes{"Jr",  "Jr.", "Sr",   "Sr.", "II",
                                                               "III", "IV",  "Jun.", "Sen."};
    for (std::string_view suffix : kSuffixes)
        if (word == suffix) return true;
    return false;
}

}  // namespace

TNameParts SplitName(std::string_view name) {
    TNameParts parts;
    if (const std::size_t comma = name.find(','); comma != std::string_view::npos) {
        const std::vector<std::string> family = Words(name.substr(0, comma));
        parts.Family = Joined(family, 0, family.size());
        const std::vector<std::string> rest = Words(name.substr(comma + 1));
        if (!rest.empty()) parts.Given = rest[0];
        parts.Additional = Joined(rest, rest.empty() ? 0 : 1, rest.size());
        return parts;
    }
    std::vector<std::string> words = Words(name);
    if (words.size() >= 3 && IsSuffix(words.back())) {
        parts.Suffix = words.back();
        words.pop_back();
    }
    if (words.empty()) return parts;
    parts.Given = words.front();
    if (words.size() == 1) return parts;
    parts.Family = words.back();
    parts.Additional = Joined(words, 1, words.size() - 1);
    return parts;
}

std::string NameFromN(const std::vector<std::string>& n) {
    std::string name;
    for (std::size_t i : {std::size_t{1}, std::size_t{2}, std::size_t{0}, std::size_t{4}}) {
        if (i >= n.size() || n[i].empty()) continue;
        if (!name.empty()) name += ' ';
        name += n[i];
    }
    return name;
}

}  // namespace model
