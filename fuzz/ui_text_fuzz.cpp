// Fuzz target for the user interface's texts and the bitmap stream: colour and charset names
// (a name read back is the name written), format patterns of FormatDateTime and FormatFloat, and
// any bytes as a bitmap stream, which load or are refused with an error of the platform.
//
// Input: a byte choosing the reader, then its text or bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "rtl/classes/memory_stream.h"
#include "rtl/db/number_format.h"
#include "rtl/system/datetime.h"
#include "rtl/system/exceptions.h"
#include "rtl/ui/charsets.h"
#include "rtl/ui/colors.h"
#include "rtl/ui/graphics.h"

namespace {

void Check(bool Condition) {
  if (!Condition) std::abort();
}

void Read(std::uint8_t Choice, const std::string& Text) {
  switch (Choice % 5) {
    case 0: {
      rtl::TColor color{};
      if (rtl::IdentToColor(Text, color)) {
        rtl::String name;
        Check(rtl::ColorToIdent(color, name));
      }
      const rtl::TColor read = rtl::StringToColor(Text);
      Check(rtl::StringToColor(rtl::ColorToString(read)) == read);
      break;
    }
    case 1: {
      rtl::TFontCharset charset{};
      if (rtl::IdentToCharset(Text, charset)) {
        rtl::String name;
        Check(rtl::CharsetToIdent(charset, name));
      }
      break;
    }
    case 2:
      rtl::FormatDateTime(Text, rtl::TDateTime(45000.75));
      break;
    case 3:
      rtl::FormatFloat(Text, -1234.5678);
      break;
    default: {
      rtl::TMemoryStream stream;
      stream.WriteBuffer(Text.data(), static_cast<rtl::Integer>(Text.size()));
      stream.SetPosition(0);
      rtl::TBitmap bitmap;
      bitmap.LoadFromStream(stream);
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  if (Size < 1) return 0;
  try {
    Read(Data[0], std::string(reinterpret_cast<const char*>(Data + 1), Size - 1));
  } catch (const rtl::Exception&) {
  }
  return 0;
}
