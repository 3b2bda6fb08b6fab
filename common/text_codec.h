#pragma once
// Text conversion between the UTF-8 used inside the library and the Windows-1251 bytes of
// files written on Windows and of the host's library title.

#include <string>
#include <string_view>

namespace dimchain {

// Strict check: no overlong forms, no surrogates, nothing above U+10FFFF, no cut sequences.
bool IsValidUtf8(std::string_view bytes);

// Every byte has a meaning in Windows-1251 (the one unassigned byte, 0x98, becomes U+0098),
// so this conversion never fails and keeps NUL bytes.
std::string Cp1251ToUtf8(std::string_view bytes);

// Characters Windows-1251 cannot hold, and malformed UTF-8 bytes, become `replacement`.
std::string Utf8ToCp1251(std::string_view utf8, char replacement = '?');

// Text of a file as UTF-8: bytes that are valid UTF-8 are taken as they are, anything else
// was written on Windows in Windows-1251 and is converted. `wasLegacy` (if
// given) tells which of the two happened.
std::string DecodeFileText(std::string_view bytes, bool* wasLegacy = nullptr);

// Whether the bytes can be a text file in UTF-8 or Windows-1251: no NUL byte, no control
// characters but tab, line ends, vertical tab, form feed and the end-of-file mark (0x1A), and no
// UTF-16 or UTF-32 byte order mark. UTF-16 text and binary data fail it.
bool LooksLikeText(std::string_view bytes);

}  // namespace dimchain
