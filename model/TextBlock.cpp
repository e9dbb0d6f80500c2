#include "model/TextBlock.h"

#include <algorithm>

#include "platform/Files.h"
#include "store/QDB.h"

namespace model {

namespace {

std::string_view UpToZero(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

}  // namespace

std::string BuildTextBlock(std::span<const BlockField> fields) {
    std::size_t size = 0;
    for (const BlockField& field : fields) size += UpToZero(field.Text).size() + 1;
    if (size > kMaxBlockBytes) {
        const auto longest = std::max_element(
            fields.begin(), fields.end(), [](const BlockField& a, const BlockField& b) {
                return UpToZero(a.Text).size() < UpToZero(b.Text).size();
            });
        throw EBlockTooLong("The " + std::string(longest->Caption) +
                            " is too long to be stored: a record holds at most " +
                            std::to_string(kMaxBlockBytes) + " bytes");
    }
    std::string block;
    block.reserve(size);
    for (const BlockField& field : fields) {
        block.append(UpToZero(field.Text));
        block.push_back('\0');
    }
    return block;
}

std::vector<std::string_view> SplitTextBlock(std::string_view block, std::size_t count) {
    std::vector<std::string_view> texts;
    texts.reserve(count);
    std::size_t pos = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (pos >= block.size()) {
            texts.emplace_back();
            continue;
        }
        const std::size_t end = std::min(block.find('\0', pos), block.size());
        texts.push_back(block.substr(pos, end - pos));
        pos = end + 1;
    }
    return texts;
}

std::string StoreKeyText(const std::string& text) {
    return platform::CutUtf8(text, store::kMaxKeyBytes);
}

}  // namespace model
