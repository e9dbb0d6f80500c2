#include "model/AddressBlock.h"

#include "model/TextBlock.h"

namespace model {

namespace {

constexpr std::array<std::string_view, kAddressTextCount> kCaptions{"name",
                                                                    "home address",
                                                                    "home address",
                                                                    "home address",
                                                                    "home address",
                                                                    "home address",
                                                                    "home telephone",
                                                                    "home fax",
                                                                    "title",
                                                                    "home e-mail",
                                                                    "home web page",
                                                                    "business address",
                                                                    "business address",
                                                                    "business address",
                                                                    "business address",
                                                                    "business address",
                                                                    "business telephone",
                                                                    "business fax",
                                                                    "business e-mail",
                                                                    "business web page",
                                                                    "notes"};

}  // namespace

std::string AddressKey(const std::string& name) {
    return StoreKeyText(name);
}

std::string BuildAddressBlock(const TAddressTexts& texts) {
    std::array<BlockField, kAddressTextCount> row;
    for (std::size_t i = 0; i < kAddressTextCount; ++i) row[i] = {kCaptions[i], texts[i]};
    return BuildTextBlock(row);
}

TAddressTexts ParseAddressBlock(std::string_view block) {
    const std::vector<std::string_view> split = SplitTextBlock(block, kAddressTextCount);
    TAddressTexts texts;
    for (std::size_t i = 0; i < kAddressTextCount; ++i) texts[i] = split[i];
    return texts;
}

std::string AddressLinesText(const TAddressTexts& texts, std::size_t firstLine) {
    constexpr std::size_t kLines = 5;
    std::string text;
    for (std::size_t i = firstLine; i < firstLine + kLines && i < kAddressTextCount; ++i) {
        if (texts[i].empty()) continue;
        if (!text.empty()) text += '\n';
        text += texts[i];
    }
    return text;
}

}  // namespace model
