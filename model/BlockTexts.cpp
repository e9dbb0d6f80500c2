#include "model/BlockTexts.h"

namespace model {

std::string TBlockTexts::Join() const {
    std::string block;
    for (const std::string& text : Texts) {
        block.append(text);
        block.push_back('\0');
    }
    block.append(Rest);
    return block;
}

std::optional<TBlockTexts> SplitBlockTexts(std::string_view block, std::size_t count) {
    TBlockTexts split;
    std::size_t start = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t zero = block.find('\0', start);
        if (zero == std::string_view::npos) return std::nullopt;
        split.Texts.emplace_back(block.substr(start, zero - start));
        start = zero + 1;
    }
    split.Rest = std::string(block.substr(start));
    return split;
}

}  // namespace model
