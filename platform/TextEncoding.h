// How stored bytes become text: texts are written in UTF-8, and bytes that are not valid UTF-8
// come from files of older installations and are read as Windows-1252. Every reader of stored
// texts (the key order, the windows, the tool) decides through this unit. No toolkit, no ICU.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Whether the bytes are well-formed UTF-8: no overlong forms, no surrogates, nothing past
// U+10FFFF, no sequence cut short.
bool IsValidUtf8(std::string_view bytes);

// The character a Windows-1252 byte stands for. It differs from Latin-1 only in 0x80..0x9F; the
// five codes that range leaves unused stay as their Latin-1 control characters.
char16_t Windows1252ToUtf16(unsigned char byte);

// The bytes as UTF-16: decoded as UTF-8 when they are valid UTF-8, else byte by byte as
// Windows-1252.
std::u16string Utf16OfStored(std::string_view bytes);

// The bytes as UTF-8: as they are when they are valid UTF-8, else byte by byte as Windows-1252.
std::string Utf8OfStored(std::string_view bytes);

// Cuts text to at most maxBytes bytes without splitting a UTF-8 character.
std::string CutUtf8(std::string_view text, std::size_t maxBytes);

}  // namespace platform
