// Decoding one character of UTF-8 or UTF-16 text, shared by the conversions and the text
// comparisons of the system layer. Not part of the platform's public face.
#pragma once

#include <cstddef>
#include <string_view>

#include "rtl/system/types.h"

namespace rtl::unicode_internal {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;
inline constexpr char32_t kMaxCodePoint = 0x10FFFF;

inline constexpr bool IsSurrogate(char32_t C) { return C >= 0xD800 && C <= 0xDFFF; }
inline constexpr bool IsHighSurrogate(char32_t C) { return C >= 0xD800 && C <= 0xDBFF; }
inline constexpr bool IsLowSurrogate(char32_t C) { return C >= 0xDC00 && C <= 0xDFFF; }
inline constexpr bool IsUtf8Continuation(char C) { return (static_cast<Byte>(C) & 0xC0) == 0x80; }

// One decoded character: a code point and the units it took, or, when Valid is false, one
// maximal ill-formed subsequence of Length units (CodePoint is then U+FFFD).
struct TDecodedChar {
  char32_t CodePoint;
  std::size_t Length;
  bool Valid;
};

// Decodes the character at Pos (< Text.size()). An ill-formed sequence ends at the first byte
// that cannot continue it, so that byte starts the next character: a lead byte that can never
// start a well-formed sequence (0x80..0xC1, 0xF5..0xFF) is one subsequence on its own, and a
// lead followed by too few or out-of-range continuation bytes (an overlong form, an encoded
// surrogate, a value above U+10FFFF, the end of the text) is one subsequence with the bytes
// that were still in range.
inline TDecodedChar DecodeUtf8(std::string_view Text, std::size_t Pos) {
  const Byte lead = static_cast<Byte>(Text[Pos]);
  if (lead < 0x80) return {lead, 1, true};

  // Sequence length and the allowed range of the second byte; the narrower ranges after 0xE0,
  // 0xED, 0xF0 and 0xF4 exclude overlong forms, surrogates and values above U+10FFFF.
  std::size_t length = 0;
  Byte low = 0x80;
  Byte high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {kReplacementCharacter, 1, false};
  }

  char32_t codePoint = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if (Pos + i >= Text.size()) return {kReplacementCharacter, i, false};
    const Byte next = static_cast<Byte>(Text[Pos + i]);
    if (next < low || next > high) return {kReplacementCharacter, i, false};
    codePoint = (codePoint << 6) | (next & 0x3F);
    low = 0x80;
    high = 0xBF;
  }
  return {codePoint, length, true};
}

// Decodes the character at Pos (< Text.size()): a unit outside the surrogates, or a high and a
// low surrogate. An unpaired surrogate is invalid, one unit long.
inline TDecodedChar DecodeUtf16(std::u16string_view Text, std::size_t Pos) {
  const char32_t unit = Text[Pos];
  if (!IsSurrogate(unit)) return {unit, 1, true};
  if (IsHighSurrogate(unit) && Pos + 1 < Text.size() && IsLowSurrogate(Text[Pos + 1])) {
    return {0x10000 + ((unit - 0xD800) << 10) + (Text[Pos + 1] - 0xDC00), 2, true};
  }
  return {kReplacementCharacter, 1, false};
}

}  // namespace rtl::unicode_internal
