// A stored block taken apart into its texts and put back together with some of them replaced,
// keeping every byte after the last text as it was. For the merge rules, which rename the copy
// of a record they keep apart. Owned by the reminder model.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace model {

struct TBlockTexts {
    std::vector<std::string> Texts;
    std::string Rest;  // the bytes after the last text's zero byte
    std::string Join() const;
};

// The first count texts of block and what follows them; nothing when the block does not hold
// count zero-terminated texts (a damaged record, which is then left as it is).
std::optional<TBlockTexts> SplitBlockTexts(std::string_view block, std::size_t count);

}  // namespace model
