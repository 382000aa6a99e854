// Conversions between UTF-8 (String) and UTF-16 (WideString), and cutting text to a length
// without splitting a character.
//
// Invalid input is never dropped silently. The plain conversions replace each maximal invalid
// subsequence (a stray continuation byte, a truncated or overlong sequence, an encoded surrogate,
// a value above U+10FFFF; in UTF-16 an unpaired surrogate) with U+FFFD, the replacement character.
// A subsequence ends at the first byte that cannot continue it, which then starts the next
// character: "\xE2\x82z" gives U+FFFD and "z", the overlong "\xC0\xAF" two U+FFFD. The …Strict
// forms raise EConvertError instead, naming the 0-based offset of the first invalid unit
// (SInvalidUtf8, SInvalidUtf16).
#pragma once

#include <cstddef>

#include "rtl/system/export.h"
#include "rtl/system/types.h"

namespace rtl {

WEXRTL_API WideString Utf8ToUtf16(std::string_view Text);
WEXRTL_API String Utf16ToUtf8(std::u16string_view Text);
WEXRTL_API WideString Utf8ToUtf16Strict(std::string_view Text);
WEXRTL_API String Utf16ToUtf8Strict(std::u16string_view Text);

WEXRTL_API bool IsValidUtf8(std::string_view Text);

// Appends one code point as UTF-8 (U+FFFD for a surrogate or a value above U+10FFFF).
WEXRTL_API void AppendUtf8(String& Text, char32_t CodePoint);
// Appends UTF-16 text as UTF-8, as Utf16ToUtf8 converts it.
WEXRTL_API void AppendUtf16AsUtf8(String& Text, std::u16string_view Units);

// Decodes Windows-1252 text into UTF-8. Every byte maps to one character; the five bytes that
// code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control characters of
// the same value, so the decoding loses nothing.
WEXRTL_API String Cp1252ToUtf8(std::string_view Bytes);

// The longest prefix of at most MaxBytes bytes (UTF-8) or MaxUnits units (UTF-16) that does not
// end inside a character; the result views Text. In ill-formed text an invalid subsequence
// counts as one character, as the conversions replace it.
WEXRTL_API std::string_view Utf8Truncate(std::string_view Text, std::size_t MaxBytes);
WEXRTL_API std::u16string_view Utf16Truncate(std::u16string_view Text, std::size_t MaxUnits);

}  // namespace rtl
