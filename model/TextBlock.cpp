#include "model/TextBlock.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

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
    std::vector<std::string_view> texts(count);
    SplitTextBlock(block, texts);
    return texts;
}

namespace {

// The first zero byte in [at, end), or end. Eight bytes are looked at together while eight
// remain (a word has a zero byte exactly when (w - 0x01..01) & ~w & 0x80..80 is not zero);
// the texts of a record are short, and a search call per text costs more than the search.
const char* NextZero(const char* at, const char* end) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kHighs = 0x8080808080808080u;
    while (end - at >= 8) {
        std::uint64_t word;
        std::memcpy(&word, at, 8);
        if ((word - kOnes) & ~word & kHighs) break;
        at += 8;
    }
    while (at != end && *at != '\0') ++at;
    return at;
}

}  // namespace

void SplitTextBlock(std::string_view block, std::span<std::string_view> texts) {
    const char* at = block.data();
    const char* const end = at + block.size();
    for (std::string_view& text : texts) {
        const char* start = at;
        at = NextZero(at, end);
        text = std::string_view(start, static_cast<std::size_t>(at - start));
        if (at != end) ++at;
    }
}

std::string StoreKeyText(const std::string& text) {
    return platform::CutUtf8(text, store::kMaxKeyBytes);
}

}  // namespace model
