/*
 * Turns raw bytes into UTF-8 text and back, and cuts text into lines. ReadText takes the rest of a
 * stream and hands it to DecodeText, which picks the encoding from a leading mark or, without one,
 * from whether the bytes are valid UTF-8. SplitLines returns views into its argument, so that text
 * must outlive the result.
 */
#include "rtl/classes/text_file.h"

#include <algorithm>

#include "rtl/system/unicode.h"

namespace rtl {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LEMark = "\xFF\xFE";
constexpr std::string_view kUtf16BEMark = "\xFE\xFF";

// Pairs of bytes as UTF-16 units; an odd last byte becomes U+FFFD.
WideString Utf16Units(std::string_view Bytes, bool BigEndian) {
  WideString units;
  units.reserve(Bytes.size() / 2 + 1);
  for (std::size_t i = 0; i + 1 < Bytes.size(); i += 2) {
    const auto first = static_cast<unsigned char>(Bytes[i]);
    const auto second = static_cast<unsigned char>(Bytes[i + 1]);
    // The bytes 41 00 give 0x0041 in little-endian order and 0x4100 in big-endian order.
    units.push_back(static_cast<char16_t>(BigEndian ? first << 8 | second : second << 8 | first));
  }
  if (Bytes.size() % 2 != 0) units.push_back(u'\uFFFD');
  return units;
}

String Utf8WithReplacements(std::string_view Bytes) {
  return IsValidUtf8(Bytes) ? String(Bytes) : Utf16ToUtf8(Utf8ToUtf16(Bytes));
}

template <class CharT>
std::vector<std::basic_string_view<CharT>> SplitLinesOf(std::basic_string_view<CharT> Text) {
  std::vector<std::basic_string_view<CharT>> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < Text.size(); ++i) {
    if (Text[i] != CharT('\r') && Text[i] != CharT('\n')) continue;
    lines.push_back(Text.substr(start, i - start));
    // Steps over the LF of a CR LF pair so that it does not count as a second, empty line.
    if (Text[i] == CharT('\r') && i + 1 < Text.size() && Text[i + 1] == CharT('\n')) ++i;
    start = i + 1;
  }
  // A break at the very end starts no further line: "a" plus a break is one line, while two breaks
  // after it give a and an empty line.
  if (start < Text.size()) lines.push_back(Text.substr(start));
  return lines;
}

}  // namespace

String DecodeText(std::string_view Bytes) {
  if (Bytes.starts_with(kUtf8Mark)) return Utf8WithReplacements(Bytes.substr(kUtf8Mark.size()));
  if (Bytes.starts_with(kUtf16LEMark)) {
    return Utf16ToUtf8(Utf16Units(Bytes.substr(kUtf16LEMark.size()), false));
  }
  if (Bytes.starts_with(kUtf16BEMark)) {
    return Utf16ToUtf8(Utf16Units(Bytes.substr(kUtf16BEMark.size()), true));
  }
  // Without a mark, one invalid sequence makes the whole text read as code page 1252.
  return IsValidUtf8(Bytes) ? String(Bytes) : Cp1252ToUtf8(Bytes);
}

String EncodeText(std::string_view Text) {
  // The mark of UTF-8 is U+FEFF written in UTF-8.
  if (Text.starts_with(kUtf8Mark)) return String(kUtf8Mark).append(Text);
  return String(Text);
}

String ReadText(TStream& Stream) {
  String bytes(
      static_cast<std::size_t>(std::max<Int64>(Stream.GetSize() - Stream.GetPosition(), 0)), '\0');
  constexpr std::size_t kChunk = std::size_t{1} << 30;
  for (std::size_t done = 0; done < bytes.size();) {
    const std::size_t n = std::min(kChunk, bytes.size() - done);
    Stream.ReadBuffer(bytes.data() + done, static_cast<Integer>(n));
    done += n;
  }
  return DecodeText(bytes);
}

std::vector<std::string_view> SplitLines(std::string_view Text) { return SplitLinesOf(Text); }

std::vector<std::u16string_view> SplitLines(std::u16string_view Text) { return SplitLinesOf(Text); }

}  // namespace rtl
