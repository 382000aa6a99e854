// Fuzz target for reading text files and delimited text. Arbitrary bytes, decoded by their
// byte-order mark or else as UTF-8 or Windows-1252, must give well-formed UTF-8 (valid UTF-8
// without a mark unchanged), the same text from a stream; split into lines that lie in order in
// the text, hold no line break and split the same in UTF-16. A string list of either kind must
// load exactly those lines, and what it saves must load back as the same lines. The decoded text
// read as delimited text, under an arbitrary delimiter and quote character, strict or not, must
// give the same lines in an 8-bit and a wide list, and what a list writes must read back as the
// same lines and be written again unchanged.
//
// Input: a flags byte (bit 0: StrictDelimiter), two UTF-16 code units (little-endian), the
// delimiter and the quote character, then the bytes of a file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "rtl/classes/memory_stream.h"
#include "rtl/classes/string_list.h"
#include "rtl/classes/text_file.h"
#include "rtl/system/unicode.h"

namespace {

using rtl::String;
using rtl::WideChar;
using rtl::WideString;

void Check(bool Condition) {
  if (!Condition) std::abort();
}

char16_t UnitAt(const std::uint8_t* Data) { return static_cast<char16_t>(Data[0] | Data[1] << 8); }

bool IsSurrogate(WideChar C) { return C >= 0xD800 && C <= 0xDFFF; }

// A line of an 8-bit list as the list of kind TList holds it.
template <class TList>
typename TList::TString InKindOf(std::string_view Line) {
  if constexpr (std::is_same_v<typename TList::TChar, char>) {
    return String(Line);
  } else {
    return rtl::Utf8ToUtf16(Line);
  }
}

void WriteBytes(rtl::TStream& Stream, std::string_view Bytes) {
  Stream.WriteBuffer(Bytes.data(), static_cast<rtl::Integer>(Bytes.size()));
  Stream.SetPosition(0);
}

// The text, by the rules of text_file.h.
String CheckedDecoding(std::string_view Bytes) {
  const String text = rtl::DecodeText(Bytes);
  Check(rtl::IsValidUtf8(text));
  if (rtl::IsValidUtf8(Bytes) && !Bytes.starts_with("\xEF\xBB\xBF")) Check(text == Bytes);
  rtl::TMemoryStream file;
  WriteBytes(file, Bytes);
  Check(rtl::ReadText(file) == text);
  return text;
}

std::vector<std::string_view> CheckedLines(std::string_view Text) {
  const std::vector<std::string_view> lines = rtl::SplitLines(Text);
  const char* end = Text.data();
  String written;
  for (std::string_view line : lines) {
    Check(line.data() >= end && line.data() + line.size() <= Text.data() + Text.size());
    Check(line.find_first_of("\r\n") == std::string_view::npos);
    end = line.data() + line.size();
    written.append(line).append(rtl::TextFileLineBreak);
  }
  Check(rtl::SplitLines(written) == lines);
  const WideString wide = rtl::Utf8ToUtf16(Text);
  const std::vector<std::u16string_view> wideLines = rtl::SplitLines(wide);
  Check(wideLines.size() == lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) Check(wideLines[i] == rtl::Utf8ToUtf16(lines[i]));
  return lines;
}

// A list of kind TList loads the file as Lines, and what it saves loads back the same.
template <class TList>
void CheckFileRoundTrip(std::string_view Bytes, const std::vector<std::string_view>& Lines) {
  TList list;
  rtl::TMemoryStream file;
  WriteBytes(file, Bytes);
  list.LoadFromStream(file);
  Check(static_cast<std::size_t>(list.GetCount()) == Lines.size());
  for (std::size_t i = 0; i < Lines.size(); ++i) {
    Check(list.Get(static_cast<rtl::Integer>(i)) == InKindOf<TList>(Lines[i]));
  }
  rtl::TMemoryStream saved;
  list.SaveToStream(saved);
  saved.SetPosition(0);
  TList again;
  again.LoadFromStream(saved);
  Check(again.Equals(list));
}

// The items of Text read by a list of kind TList; what the list writes reads back as the same
// items and is written again unchanged.
template <class TList>
std::unique_ptr<TList> ReadDelimited(typename TList::TStringView Text, WideChar Delimiter,
                                     WideChar Quote, bool Strict) {
  auto list = std::make_unique<TList>();
  TList again;
  for (TList* each : {list.get(), &again}) {
    each->SetDelimiter(Delimiter);
    each->SetQuoteChar(Quote);
    each->SetStrictDelimiter(Strict);
  }
  list->SetDelimitedText(Text);
  const typename TList::TString written = list->GetDelimitedText();
  again.SetDelimitedText(written);
  Check(again.Equals(*list));
  Check(again.GetDelimitedText() == written);
  return list;
}

void CheckDelimitedText(const String& Text, WideChar Delimiter, WideChar Quote, bool Strict) {
  const auto narrow = ReadDelimited<rtl::TStringList>(Text, Delimiter, Quote, Strict);
  const auto wide =
      ReadDelimited<rtl::TWideStringList>(rtl::Utf8ToUtf16(Text), Delimiter, Quote, Strict);
  Check(wide->GetCount() == narrow->GetCount());
  for (rtl::Integer i = 0; i < narrow->GetCount(); ++i) {
    Check(wide->Get(i) == rtl::Utf8ToUtf16(narrow->Get(i)));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  if (Size < 5) return 0;
  const bool strict = (Data[0] & 1) != 0;
  const WideChar delimiter = UnitAt(Data + 1);
  const WideChar quote = UnitAt(Data + 3);
  const std::string_view bytes(reinterpret_cast<const char*>(Data + 5), Size - 5);

  const String text = CheckedDecoding(bytes);
  const std::vector<std::string_view> lines = CheckedLines(text);
  CheckFileRoundTrip<rtl::TStringList>(bytes, lines);
  CheckFileRoundTrip<rtl::TWideStringList>(bytes, lines);

  // Delimited text needs a delimiter and a quote character that are characters and differ.
  if (delimiter != quote && !IsSurrogate(delimiter) && !IsSurrogate(quote)) {
    CheckDelimitedText(text, delimiter, quote, strict);
  }
  return 0;
}
