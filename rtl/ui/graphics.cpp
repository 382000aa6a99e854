/*
 * Keeps a bitmap as one row-by-row vector, converts it to and from a stream, and lets a picture
 * own a private copy of a graphic. SetSize and LoadFromStream build and check the new pixels
 * before they replace the fields, so a refused size or stream leaves the image intact. Changes
 * travel upward: Hold installs a handler on the graphic that calls the picture's DoOnChange.
 * FPixels must hold FWidth times FHeight entries, because pixel access computes its index from the
 * width.
 */
#include "rtl/ui/graphics.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

#include "rtl/ui/messages.h"

namespace rtl {

EInvalidGraphic::~EInvalidGraphic() = default;

RTL_IMPLEMENT_CLASS(TGraphic)
RTL_IMPLEMENT_CLASS(TBitmap)
RTL_IMPLEMENT_CLASS(TPicture)

namespace {

// The bitmap stream: signature, width, height, then the pixels; every number is a 32-bit
// little-endian value, whatever the machine's byte order.
constexpr std::array<char, 4> kBitmapSignature{'W', 'X', 'B', 'M'};
constexpr Integer kBitmapHeaderSize = 12;
constexpr Integer kBytesPerPixel = 4;

void PutUInt32(Byte* Out, std::uint32_t Value) {
  // Shifting puts the lowest byte first on any machine: 0x00FF8000 is written as 00 80 FF 00.
  for (int i = 0; i < 4; ++i) Out[i] = static_cast<Byte>(Value >> (8 * i));
}

std::uint32_t GetUInt32(const Byte* In) {
  std::uint32_t value = 0;
  // The cast precedes the shift, since a Byte would otherwise widen to a signed int and a high top
  // byte would reach its sign bit.
  for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(In[i]) << (8 * i);
  return value;
}

}  // namespace

// --- TGraphic

TGraphic::~TGraphic() = default;

void TGraphic::DoOnChange() {
  if (FOnChange) FOnChange(this);
}

// --- TBitmap

TBitmap::TBitmap() = default;

TBitmap::~TBitmap() = default;

void TBitmap::Assign(const TPersistent* Source) {
  if (Source == nullptr) {
    // A bitmap that is already 0 x 0 fires nothing, as SetSize returns early.
    SetSize(0, 0);
    return;
  }
  const auto* bitmap = dynamic_cast<const TBitmap*>(Source);
  if (bitmap == nullptr) {
    Inherited::Assign(Source);
    return;
  }
  if (bitmap == this) return;
  FWidth = bitmap->FWidth;
  FHeight = bitmap->FHeight;
  FPixels = bitmap->FPixels;
  DoOnChange();
}

void TBitmap::SetSize(Integer AWidth, Integer AHeight) {
  if (AWidth < 0 || AHeight < 0) throw EInvalidArgument(SInvalidBitmapSize, {AWidth, AHeight});
  // Multiplied in 64 bits because valid dimensions can have a product beyond 32: 65536 x 65536 is
  // 4294967296.
  if (static_cast<Int64>(AWidth) * AHeight > MaxPixels) {
    throw EInvalidGraphic(SBitmapTooLarge, {AWidth, AHeight, MaxPixels});
  }
  if (AWidth == FWidth && AHeight == FHeight) return;
  // Starts all white and then receives the overlap. Going from 2 x 2 to 3 x 1 keeps both pixels of
  // row 0, leaves the third white and drops row 1.
  std::vector<TColor> pixels(static_cast<std::size_t>(AWidth) * AHeight, clWhite);
  Integer keptWidth = std::min(AWidth, FWidth);
  Integer keptHeight = std::min(AHeight, FHeight);
  for (Integer y = 0; y < keptHeight; ++y) {
    // The source advances by the old width and the target by the new one; using one width for both
    // would shear the image.
    auto row = FPixels.begin() + static_cast<std::ptrdiff_t>(y) * FWidth;
    std::copy(row, row + keptWidth, pixels.begin() + static_cast<std::ptrdiff_t>(y) * AWidth);
  }
  FPixels = std::move(pixels);
  FWidth = AWidth;
  FHeight = AHeight;
  DoOnChange();
}

void TBitmap::CheckPixel(Integer X, Integer Y) const {
  if (X < 0 || X >= FWidth || Y < 0 || Y >= FHeight) {
    throw EInvalidArgument(SBitmapPixelIndex, {X, Y, FWidth, FHeight});
  }
}

TColor TBitmap::GetPixel(Integer X, Integer Y) const {
  CheckPixel(X, Y);
  // In a bitmap 4 pixels wide, (1, 2) is entry 2 * 4 + 1 = 9. The index itself is unchecked, so
  // CheckPixel has to come first.
  return FPixels[static_cast<std::size_t>(Y) * FWidth + X];
}

void TBitmap::SetPixel(Integer X, Integer Y, TColor Color) {
  CheckPixel(X, Y);
  TColor& pixel = FPixels[static_cast<std::size_t>(Y) * FWidth + X];
  if (pixel == Color) return;
  pixel = Color;
  DoOnChange();
}

void TBitmap::SaveToStream(TStream& Stream) const {
  // A 2 x 1 bitmap takes 12 + 2 * 4 = 20 bytes.
  std::vector<Byte> bytes(kBitmapHeaderSize + FPixels.size() * kBytesPerPixel);
  std::memcpy(bytes.data(), kBitmapSignature.data(), kBitmapSignature.size());
  PutUInt32(&bytes[4], static_cast<std::uint32_t>(FWidth));
  PutUInt32(&bytes[8], static_cast<std::uint32_t>(FHeight));
  Byte* out = bytes.data() + kBitmapHeaderSize;
  for (TColor pixel : FPixels) {
    PutUInt32(out, static_cast<std::uint32_t>(pixel));
    out += kBytesPerPixel;
  }
  // MaxPixels keeps the whole image within one buffer write.
  Stream.WriteBuffer(bytes.data(), static_cast<Integer>(bytes.size()));
}

void TBitmap::LoadFromStream(TStream& Stream) {
  Int64 available = Stream.GetSize() - Stream.GetPosition();
  if (available <= 0) {
    SetSize(0, 0);
    return;
  }
  std::array<Byte, kBitmapHeaderSize> header{};
  // Asks for no more than is left, so a short stream reaches the checks below: under 4 bytes it
  // fails as a bad signature, from 4 to 11 as a cut header.
  Integer headerRead = Stream.Read(
      header.data(), static_cast<Integer>(std::min<Int64>(available, kBitmapHeaderSize)));
  if (headerRead < static_cast<Integer>(kBitmapSignature.size()) ||
      std::memcmp(header.data(), kBitmapSignature.data(), kBitmapSignature.size()) != 0) {
    throw EInvalidGraphic(SBitmapSignature);
  }
  if (headerRead < kBitmapHeaderSize)
    throw EInvalidGraphic(SBitmapHeaderTruncated, {headerRead, kBitmapHeaderSize});
  std::uint32_t width = GetUInt32(&header[4]);
  std::uint32_t height = GetUInt32(&header[8]);
  UInt64 pixelCount = static_cast<UInt64>(width) * height;
  constexpr auto kMaxDimension = static_cast<std::uint32_t>(std::numeric_limits<Integer>::max());
  // The dimensions are tested apart from the count, because 4294967295 x 0 has no pixels and yet a
  // width that no Integer holds.
  if (width > kMaxDimension || height > kMaxDimension ||
      pixelCount > static_cast<UInt64>(MaxPixels)) {
    throw EInvalidGraphic(SBitmapTooLarge, {width, height, MaxPixels});
  }
  Int64 needed = static_cast<Int64>(pixelCount) * kBytesPerPixel;
  Int64 left = available - kBitmapHeaderSize;
  // Precedes the allocation, so a header claiming a large image costs no memory when the pixels
  // are absent. A 3 x 2 image needs 24 bytes and is refused with 20 left.
  if (left < needed) throw EInvalidGraphic(SBitmapTruncated, {width, height, needed, left});

  std::vector<Byte> bytes(static_cast<std::size_t>(needed));
  Stream.ReadBuffer(bytes.data(), static_cast<Integer>(needed));
  std::vector<TColor> pixels(static_cast<std::size_t>(pixelCount));
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    pixels[i] = static_cast<TColor>(GetUInt32(&bytes[i * kBytesPerPixel]));
  }
  // The old image is untouched up to here, and nothing from here to the notification can throw.
  FWidth = static_cast<Integer>(width);
  FHeight = static_cast<Integer>(height);
  FPixels = std::move(pixels);
  DoOnChange();
}

// --- TPicture

TPicture::TPicture() = default;

TPicture::~TPicture() = default;

void TPicture::Assign(const TPersistent* Source) {
  if (Source == nullptr) {
    SetGraphic(nullptr);
  } else if (const auto* picture = dynamic_cast<const TPicture*>(Source)) {
    // A source picture without a graphic passes nullptr on, which clears this one.
    if (picture != this) SetGraphic(picture->GetGraphic());
  } else if (const auto* graphic = dynamic_cast<const TGraphic*>(Source)) {
    SetGraphic(graphic);
  } else {
    Inherited::Assign(Source);
  }
}

void TPicture::SetGraphic(const TGraphic* Value) {
  if (Value == nullptr) {
    if (FGraphic != nullptr) Hold(nullptr);
    return;
  }
  // Setting the graphic already held keeps the object, so pointers from GetGraphic stay valid.
  if (Value == FGraphic.get()) return;
  // Value's metaclass makes a graphic of Value's class, or of the nearest ancestor that declares
  // its metaclass: either way a TGraphic.
  std::unique_ptr<TGraphic> copy(static_cast<TGraphic*>(Value->ClassType()->Create()));
  // Filled before Hold attaches the handler, so the picture fires once and not twice; an exception
  // here leaves the old graphic in place.
  copy->Assign(Value);
  Hold(std::move(copy));
}

TBitmap* TPicture::GetBitmap() {
  if (auto* bitmap = dynamic_cast<TBitmap*>(FGraphic.get())) return bitmap;
  auto bitmap = std::make_unique<TBitmap>();
  TBitmap* result = bitmap.get();
  Hold(std::move(bitmap));
  return result;
}

void TPicture::Hold(std::unique_ptr<TGraphic> Graphic) {
  if (Graphic != nullptr) Graphic->SetOnChange([this](TObject*) { DoOnChange(); });
  // Destroys the previous graphic, which ends the validity of pointers that GetGraphic or
  // GetBitmap gave out for it.
  FGraphic = std::move(Graphic);
  DoOnChange();
}

void TPicture::DoOnChange() {
  if (FOnChange) FOnChange(this);
}

}  // namespace rtl
