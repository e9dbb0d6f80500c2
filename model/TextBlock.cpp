#include "model/TextBlock.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/TextEncoding.h"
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

void SplitTextBlock(std::string_view block, std::span<std::string_view> texts) {
    const char* const base = block.data();
    const std::size_t size = block.size();
    std::size_t found = 0, start = 0, at = 0;
    const auto endText = [&](std::size_t zero) {
        texts[found++] = std::string_view(base + start, zero - start);
        start = zero + 1;
    };
#if defined(__SSE2__)
    // Sixteen bytes at a time where the processor compares them at once (every x86-64): one
    // bit per zero byte, lowest address first.
    const __m128i zero = _mm_setzero_si128();
    for (; found < texts.size() && size - at >= 16; at += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + at));
        auto zeros = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, zero)));
        while (zeros != 0 && found < texts.size()) {
            endText(at + static_cast<std::size_t>(std::countr_zero(zeros)));
            zeros &= zeros - 1;
        }
    }
#endif
    if constexpr (std::endian::native == std::endian::little) {
        // Eight bytes at a time: the texts are short, so finding each zero byte by itself costs
        // more than looking at a word once. The mask has the high bit of every zero byte set
        // (and no other bit: unlike the shorter borrow trick, no carry reaches a neighbour).
        constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;
        for (; found < texts.size() && size - at >= 8; at += 8) {
            std::uint64_t word;
            std::memcpy(&word, base + at, 8);
            std::uint64_t zeros = ~(((word & kLow7) + kLow7) | word | kLow7);
            while (zeros != 0 && found < texts.size()) {
                endText(at + static_cast<std::size_t>(std::countr_zero(zeros)) / 8);
                zeros &= zeros - 1;
            }
        }
    }
    for (; found < texts.size() && at < size; ++at)
        if (base[at] == '\0') endText(at);
    // A block that ends early: its unterminated last bytes form a text, the rest are empty.
    if (found < texts.size() && start < size) texts[found++] = block.substr(start);
    for (; found < texts.size(); ++found) texts[found] = std::string_view();
}

std::string StoreKeyText(const std::string& text) {
    return platform::CutUtf8(text, store::kMaxKeyBytes);
}

}  // namespace model
