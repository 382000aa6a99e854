#include "rtl/system/unicode.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "rtl/system/exceptions.h"
#include "rtl/system/messages.h"
#include "rtl/system/unicode_internal.h"

namespace rtl {

using namespace unicode_internal;

namespace {

void AppendUtf16(WideString& Text, char32_t CodePoint) {
  if (CodePoint < 0x10000) {
    Text.push_back(static_cast<char16_t>(CodePoint));
  } else {
    CodePoint -= 0x10000;
    Text.push_back(static_cast<char16_t>(0xD800 + (CodePoint >> 10)));
    Text.push_back(static_cast<char16_t>(0xDC00 + (CodePoint & 0x3FF)));
  }
}

// Converts with Decode onto the end of Out, handing each ill-formed subsequence and its
// offset to OnInvalid, which either raises or answers the code point that stands for it.
template <class Result, class Source, class Decode, class Append, class Invalid>
void ConvertOnto(Result& Out, Source Text, Decode DecodeChar, Append AppendChar,
                 Invalid OnInvalid) {
  // Reserving for a result that grows by many appends would defeat its geometric growth.
  if (Out.empty()) Out.reserve(Text.size());
  for (std::size_t pos = 0; pos < Text.size();) {
    const TDecodedChar c = DecodeChar(Text, pos);
    AppendChar(Out, c.Valid ? c.CodePoint : OnInvalid(pos));
    pos += c.Length;
  }
}

template <class Result, class Source, class Decode, class Append, class Invalid>
Result Convert(Source Text, Decode DecodeChar, Append AppendChar, Invalid OnInvalid) {
  Result result;
  ConvertOnto(result, Text, DecodeChar, AppendChar, OnInvalid);
  return result;
}

char32_t Replace(std::size_t) { return kReplacementCharacter; }

// The characters of Windows-1252 at 0x80..0x9F; the five undefined bytes keep their value.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98..9F
};

}  // namespace

WideString Utf8ToUtf16(std::string_view Text) {
  return Convert<WideString>(Text, DecodeUtf8, AppendUtf16, Replace);
}

String Utf16ToUtf8(std::u16string_view Text) {
  String result;
  AppendUtf16AsUtf8(result, Text);
  return result;
}

void AppendUtf16AsUtf8(String& Text, std::u16string_view Units) {
  ConvertOnto(Text, Units, DecodeUtf16, AppendUtf8, Replace);
}

WideString Utf8ToUtf16Strict(std::string_view Text) {
  return Convert<WideString>(Text, DecodeUtf8, AppendUtf16, [](std::size_t Pos) -> char32_t {
    throw EConvertError(SInvalidUtf8, {static_cast<Int64>(Pos)});
  });
}

String Utf16ToUtf8Strict(std::u16string_view Text) {
  return Convert<String>(Text, DecodeUtf16, AppendUtf8, [](std::size_t Pos) -> char32_t {
    throw EConvertError(SInvalidUtf16, {static_cast<Int64>(Pos)});
  });
}

bool IsValidUtf8(std::string_view Text) {
  for (std::size_t pos = 0; pos < Text.size();) {
    // Runs of ASCII, most of a text file, are passed over eight bytes at a time.
    std::uint64_t block;
    if (pos + sizeof block <= Text.size()) {
      std::memcpy(&block, Text.data() + pos, sizeof block);
      if ((block & 0x8080808080808080u) == 0) {
        pos += sizeof block;
        continue;
      }
    }
    const TDecodedChar c = DecodeUtf8(Text, pos);
    if (!c.Valid) return false;
    pos += c.Length;
  }
  return true;
}

void AppendUtf8(String& Text, char32_t CodePoint) {
  if (IsSurrogate(CodePoint) || CodePoint > kMaxCodePoint) CodePoint = kReplacementCharacter;
  if (CodePoint < 0x80) {
    Text.push_back(static_cast<char>(CodePoint));
  } else if (CodePoint < 0x800) {
    Text.push_back(static_cast<char>(0xC0 | (CodePoint >> 6)));
    Text.push_back(static_cast<char>(0x80 | (CodePoint & 0x3F)));
  } else if (CodePoint < 0x10000) {
    Text.push_back(static_cast<char>(0xE0 | (CodePoint >> 12)));
    Text.push_back(static_cast<char>(0x80 | ((CodePoint >> 6) & 0x3F)));
    Text.push_back(static_cast<char>(0x80 | (CodePoint & 0x3F)));
  } else {
    Text.push_back(static_cast<char>(0xF0 | (CodePoint >> 18)));
    Text.push_back(static_cast<char>(0x80 | ((CodePoint >> 12) & 0x3F)));
    Text.push_back(static_cast<char>(0x80 | ((CodePoint >> 6) & 0x3F)));
    Text.push_back(static_cast<char>(0x80 | (CodePoint & 0x3F)));
  }
}

String Cp1252ToUtf8(std::string_view Bytes) {
  String result;
  result.reserve(Bytes.size());
  for (const char b : Bytes) {
    const Byte value = static_cast<Byte>(b);
    AppendUtf8(result, value >= 0x80 && value < 0xA0 ? kCp1252High[value - 0x80] : value);
  }
  return result;
}

std::string_view Utf8Truncate(std::string_view Text, std::size_t MaxBytes) {
  if (MaxBytes >= Text.size()) return Text;
  // Every byte that is not a continuation byte starts a character, valid or not. So the
  // character that might straddle the cut starts at most three bytes before it; decode
  // forward from there to find where the characters around the cut begin and end.
  std::size_t start = MaxBytes;
  while (start > 0 && MaxBytes - start < 3 && IsUtf8Continuation(Text[start])) --start;
  while (start < MaxBytes) {
    const std::size_t end = start + DecodeUtf8(Text, start).Length;
    if (end > MaxBytes) break;
    start = end;
  }
  return Text.substr(0, start);
}

std::u16string_view Utf16Truncate(std::u16string_view Text, std::size_t MaxUnits) {
  if (MaxUnits >= Text.size()) return Text;
  const bool splitsPair =
      MaxUnits > 0 && IsHighSurrogate(Text[MaxUnits - 1]) && IsLowSurrogate(Text[MaxUnits]);
  return Text.substr(0, splitsPair ? MaxUnits - 1 : MaxUnits);
}

}  // namespace rtl
