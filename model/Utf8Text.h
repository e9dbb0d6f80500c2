// Byte limits on UTF-8 texts: the record fields and keys that the stored formats limit "to n
// characters" are limited to n bytes here, cut where a character begins so that a cut text is
// still valid UTF-8. Owned by the reminder model.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace model {

// The longest prefix of text of at most maxBytes bytes that does not split a UTF-8 sequence.
// Bytes that are not UTF-8 (an old single-byte text) are counted one by one.
std::string CutUtf8(std::string_view text, std::size_t maxBytes);

}  // namespace model
