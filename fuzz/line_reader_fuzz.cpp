// Fuzz target for the text line format: arbitrary lines and file texts, under an arbitrary
// delimiter and quote character, must be taken apart without a fault, every field text must
// shorten what is left of its line, and every text must read back as the writer wrote it.
//
// Input: two UTF-16 code units (little-endian), the delimiter and the quote character, then
// the bytes of a line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/data/wex_line_format.h"

namespace {

char16_t UnitAt(const std::uint8_t* Data) { return static_cast<char16_t>(Data[0] | Data[1] << 8); }

void Check(bool Condition) {
  if (!Condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  if (Size < 4) return 0;
  const wex::TWexLineFormat format(UnitAt(Data), UnitAt(Data + 2));
  const std::string_view text(reinterpret_cast<const char*>(Data + 4), Size - 4);

  // Field by field to the end of the line, each text shortening the rest.
  std::string_view rest = text;
  do {
    const std::size_t before = rest.size();
    const wex::String field = format.TakeText(rest);
    Check(rest.size() < before || before == 0);
    Check(field.size() <= before);
  } while (!rest.empty());

  // Lines of a file: views into the text, in order, not overlapping.
  const char* end = text.data();
  for (std::string_view line : format.SplitLines(text)) {
    Check(line.data() >= end && line.data() + line.size() <= text.data() + text.size());
    end = line.data() + line.size();
  }

  // The input as one field text: written and read back unchanged, wherever the delimiter and
  // the quote character can be told apart.
  if (format.Delimiter() != format.QuoteChar()) {
    const wex::String line = format.QuoteText(text) + format.Delimiter() + "x";
    std::string_view written = line;
    Check(format.TakeText(written) == text);
    Check(written == "x");
  }
  return 0;
}
