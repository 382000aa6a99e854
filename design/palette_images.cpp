#include "design/palette_images.h"

#include <array>

namespace wex {

using namespace rtl;

namespace {

// A table: a dark frame, a header row in the class's colour, and white cells parted by grid
// lines. It uses only the sixteen standard colours, so that a 4-bit image shows it unchanged.
template <Integer Size>
struct TTableGlyph {
  std::array<TColor, Size * Size> Pixels;

  explicit TTableGlyph(TColor Header) {
    const Integer cell = Size / 4;
    for (Integer y = 0; y < Size; ++y) {
      for (Integer x = 0; x < Size; ++x) {
        bool frame = x == 0 || y == 0 || x == Size - 1 || y == Size - 1;
        bool grid = (x % cell == 0) || (y % cell == 0);
        TColor colour = frame ? clBlack : y < cell ? Header : grid ? clGray : clWhite;
        Pixels[static_cast<std::size_t>(y * Size + x)] = colour;
      }
    }
  }
};

// One class's three images. The names are literals, which outlive the images.
struct TClassImages {
  TClassImages(const char* Name24, const char* Name16, const char* Name32, TColor Header)
      : Glyph16(Header),
        Glyph24(Header),
        Glyph32(Header),
        Image16(Name16, 16, 16, 24, Glyph16.Pixels.data()),
        Image24(Name24, 24, 24, 24, Glyph24.Pixels.data()),
        Image32(Name32, 32, 32, 24, Glyph32.Pixels.data()) {}

  TTableGlyph<16> Glyph16;
  TTableGlyph<24> Glyph24;
  TTableGlyph<32> Glyph32;
  TModuleImage Image16;
  TModuleImage Image24;
  TModuleImage Image32;
};

const TClassImages kData("TWEXDATA", "TWEXDATA16", "TWEXDATA32", clNavy);
const TClassImages kDataSet("TWEXDATASET", "TWEXDATASET16", "TWEXDATASET32", clTeal);
const TClassImages kCustomData("TWEXCUSTOMDATA", "TWEXCUSTOMDATA16", "TWEXCUSTOMDATA32", clPurple);
const TClassImages kCustomDataList("TWEXCUSTOMDATALIST", "TWEXCUSTOMDATALIST16",
                                   "TWEXCUSTOMDATALIST32", clOlive);
const TClassImages kCustomDataProvider("TWEXCUSTOMDATAPROVIDER", "TWEXCUSTOMDATAPROVIDER16",
                                       "TWEXCUSTOMDATAPROVIDER32", clMaroon);

}  // namespace

TModuleHandle PaletteImageModule() { return kData.Image24.Module(); }

}  // namespace wex
