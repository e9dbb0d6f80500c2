// The stored form shared by the editors' records: a row of texts, each followed by one zero
// byte, handed to the record store with a 16-bit length. Building checks that the row fits that
// length (a longer one would be cut by the store and corrupt the record); reading walks a fixed
// number of texts and ignores what follows. Owned by the reminder model; used by the reminder,
// event-type and address blocks.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Exception.h"

namespace model {

// The most bytes a stored item may have: its length travels as a 16-bit count.
inline constexpr std::size_t kMaxBlockBytes = 65535;

// A record that does not fit into one stored item; the message names the longest field.
class EBlockTooLong : public platform::Exception {
    using platform::Exception::Exception;
};

struct BlockField {
    std::string_view Caption;  // the field's name as the user knows it ("description")
    std::string_view Text;
};

// The texts in order, each cut at a zero byte it may hold and followed by one zero byte.
// Raises EBlockTooLong when the row would exceed kMaxBlockBytes; nothing is built then.
std::string BuildTextBlock(std::span<const BlockField> fields);

// The first `count` texts of a block, as views into it. A block that ends early (a damaged item)
// gives its last unterminated bytes as a text and empty texts after it instead of reading past
// its end.
std::vector<std::string_view> SplitTextBlock(std::string_view block, std::size_t count);
// The same into the caller's texts (as many as it holds), for readers that go over many blocks
// and want no allocation per block.
void SplitTextBlock(std::string_view block, std::span<std::string_view> texts);

// A text as a store key: at most the store's key length, cut where a character begins.
std::string StoreKeyText(const std::string& text);

}  // namespace model
