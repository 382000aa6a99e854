// Fuzz target for the text line format and the data packet's stored block: arbitrary lines
// and file texts, under an arbitrary delimiter and quote character, must be taken apart
// without a fault, every field text must shorten what is left of its line, and every text must
// read back as the writer wrote it; arbitrary bytes as a "Storage" block must load or be
// refused with a read error.
//
// Input: two UTF-16 code units (little-endian), the delimiter and the quote character, then
// the bytes of a line. The whole input is also read as a block.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/data/wex_data_packet.h"
#include "core/data/wex_line_format.h"
#include "rtl/classes/filer.h"
#include "rtl/classes/memory_stream.h"

namespace {

// Hands over the packet's block reader as the form-file reader receives it.
class TBlockFiler : public rtl::TFiler {
 public:
  void DefineProperty(const rtl::String&, const rtl::TReaderProc&, const rtl::TWriterProc&,
                      bool) override {}
  void DefineBinaryProperty(const rtl::String&, const rtl::TStreamProc& ReadData,
                            const rtl::TStreamProc&, bool) override {
    ReadBlock = ReadData;
  }

  rtl::TStreamProc ReadBlock;
};

class TFuzzedPacket : public wex::TWexDataPacket {
 public:
  using TWexDataPacket::DefineProperties;
};

void ReadStorageBlock(const std::uint8_t* Data, std::size_t Size) {
  TFuzzedPacket packet;
  TBlockFiler filer;
  packet.DefineProperties(&filer);
  rtl::TMemoryStream block;
  block.WriteBuffer(Data, static_cast<rtl::Integer>(Size));
  block.SetPosition(0);
  try {
    filer.ReadBlock(block);
  } catch (const rtl::EReadError&) {
  }
}

char16_t UnitAt(const std::uint8_t* Data) { return static_cast<char16_t>(Data[0] | Data[1] << 8); }

void Check(bool Condition) {
  if (!Condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  ReadStorageBlock(Data, Size);
  if (Size < 4) return 0;
  const wex::TWexLineFormat format(UnitAt(Data), UnitAt(Data + 2));
  const std::string_view text(reinterpret_cast<const char*>(Data + 4), Size - 4);

  // Field by field to the end of the line, each text shortening the rest.
  std::string_view rest = text;
  do {
    const std::size_t before = rest.size();
    const rtl::String field = format.TakeText(rest);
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
    const rtl::String line = format.QuoteText(text) + format.Delimiter() + "x";
    std::string_view written = line;
    Check(format.TakeText(written) == text);
    Check(written == "x");
  }
  return 0;
}
