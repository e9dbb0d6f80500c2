#include "store/LoadLosses.h"

#include <string>
#include <vector>

namespace store {

namespace {

std::string Counted(std::int64_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string TLoadLosses::Describe() const {
    struct Count {
        std::int64_t n;
        const char* one;
        const char* many;
        const char* done;
    };
    const Count counts[] = {
        {EntriesOutside, "entry pointing outside the data section was",
         "entries pointing outside the data section were", " skipped"},
        {EmptyKeys, "entry with an empty key was", "entries with an empty key were", " skipped"},
        {DuplicateKeys, "entry under a key already loaded was",
         "entries under a key already loaded were", " skipped"},
        {KeysCut, "key longer than 255 bytes was", "keys longer than 255 bytes were",
         " cut to 255 bytes"},
    };
    std::vector<std::string> parts;
    for (const Count& c : counts)
        if (c.n) parts.push_back(Counted(c.n, c.one, c.many) + c.done);
    if (IndexCutShort) parts.push_back("the index was cut short");
    if (CountDisagrees())
        parts.push_back("the index counts " + Counted(CountInFile, "entry", "entries") +
                        " but holds " + std::to_string(EntriesInFile));
    if (BytesAfterIndex)
        parts.push_back(Counted(BytesAfterIndex, "byte after the index section was",
                                "bytes after the index section were") +
                        " left out");
    if (parts.empty()) return std::string();
    std::string sentence;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) sentence += i + 1 == parts.size() ? " and " : ", ";
        sentence += parts[i];
    }
    if (sentence[0] >= 'a' && sentence[0] <= 'z')
        sentence[0] = static_cast<char>(sentence[0] - 'a' + 'A');
    return sentence + ".";
}

}  // namespace store
