/*
 * Checks bitmaps and the pictures that hold them: the stream format, the size limits, copying and
 * change notification. Sample builds one known image, and ExpectSamePixels or Saved compares a
 * result with it, by pixel or by stored bytes. Several tests load Sample before a call that must
 * fail, so that any damage to the old image shows. The stream format is a 4-byte signature, width
 * and height as 4-byte little-endian numbers, then 4 bytes for each pixel.
 */
#include "rtl/ui/graphics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rtl/classes/memory_stream.h"
#include "rtl/system/exceptions.h"
#include "rtl/ui/font.h"
#include "testing/expect_throw.h"

namespace {

using namespace rtl;

// Takes the whole buffer whatever the stream's position; the explicit size keeps zero bytes inside
// the data.
std::string Bytes(TMemoryStream& Stream) {
  return std::string(static_cast<const char*>(Stream.GetMemory()),
                     static_cast<std::size_t>(Stream.GetSize()));
}

// Rewinds after writing, so a load that follows starts at the first byte; a caller that wants to
// append has to move the position itself.
void Write(TMemoryStream& Stream, const std::string& Bytes) {
  Stream.WriteBuffer(Bytes.data(), static_cast<Integer>(Bytes.size()));
  Stream.SetPosition(0);
}

std::string Saved(const TGraphic& Graphic) {
  TMemoryStream stream;
  Graphic.SaveToStream(stream);
  return Bytes(stream);
}

// A 3 x 2 bitmap whose pixels are all different, a system colour and clNone among them.
TBitmap& Sample(TBitmap& Bitmap) {
  Bitmap.SetSize(3, 2);
  const TColor pixels[] = {clRed, clLime, clBlue, clBtnFace, clNone, RGB(1, 2, 3)};
  // Fills row by row: i = 4 gives column 4 % 3 = 1 and row 4 / 3 = 1, so clNone lands at (1, 1).
  for (Integer i = 0; i < 6; ++i) Bitmap.SetPixel(i % 3, i / 3, pixels[i]);
  return Bitmap;
}

// A failed ASSERT_EQ leaves only this helper, not the calling test. That is enough to keep
// GetPixel from being asked for positions outside Actual, which it refuses with an exception.
void ExpectSamePixels(const TBitmap& Actual, const TBitmap& Expected) {
  ASSERT_EQ(Actual.GetWidth(), Expected.GetWidth());
  ASSERT_EQ(Actual.GetHeight(), Expected.GetHeight());
  for (Integer y = 0; y < Expected.GetHeight(); ++y) {
    for (Integer x = 0; x < Expected.GetWidth(); ++x) {
      EXPECT_EQ(Actual.GetPixel(x, y), Expected.GetPixel(x, y)) << x << "," << y;
    }
  }
}

TEST(BitmapStream, WritesTheSignatureTheSizeAndThePixelsLittleEndian) {
  TBitmap bitmap;
  bitmap.SetSize(2, 1);
  bitmap.SetPixel(0, 0, clRed);
  bitmap.SetPixel(1, 0, clBtnFace);
  // The length is 4 + 4 + 4 + 2 * 4 = 20 and must be passed, since a plain C string would end at
  // the first zero byte. The system colour is stored as its own value, FF00000F with the low byte
  // first, and not as the colour it stands for on screen.
  EXPECT_EQ(Saved(bitmap), std::string("WXBM\x02\0\0\0\x01\0\0\0"
                                       "\xFF\0\0\0"
                                       "\x0F\0\0\xFF",
                                       20));
  EXPECT_EQ(Saved(TBitmap()), std::string("WXBM\0\0\0\0\0\0\0\0", 12));
}

TEST(BitmapStream, RoundTripsAndReadsFromTheStreamPosition) {
  TBitmap original;
  Sample(original);
  TMemoryStream stream;
  Write(stream, "head");
  // Write has rewound to 0, so without this step the bitmap would overwrite "head".
  stream.SetPosition(4);
  original.SaveToStream(stream);
  Int64 end = stream.GetPosition();
  stream.WriteBuffer("tail", 4);

  stream.SetPosition(4);
  TBitmap copy;
  copy.LoadFromStream(stream);
  ExpectSamePixels(copy, original);
  // Loading must stop exactly where saving did, at 4 + 12 + 6 * 4 = 40, and leave "tail" unread
  // for whatever follows.
  EXPECT_EQ(stream.GetPosition(), end);
}

TEST(BitmapStream, ABitmapWithoutPixelsKeepsItsDimensions) {
  TBitmap tall;
  tall.SetSize(0, 600000000);  // beyond MaxPixels as a height alone, but no pixel at all
  TMemoryStream stream;
  tall.SaveToStream(stream);
  stream.SetPosition(0);
  TBitmap copy;
  copy.LoadFromStream(stream);
  EXPECT_TRUE(copy.GetEmpty());
  EXPECT_EQ(copy.GetHeight(), 600000000);
}

TEST(BitmapStream, AStreamWithNoBytesLeftReadsAsAnEmptyBitmap) {
  TBitmap bitmap;
  Sample(bitmap);
  TMemoryStream stream;
  // Nothing at all to read clears the bitmap without an error, whereas a stream that holds even a
  // partial header is refused, as the next test shows.
  bitmap.LoadFromStream(stream);
  EXPECT_TRUE(bitmap.GetEmpty());
  EXPECT_EQ(bitmap.GetWidth(), 0);
}

TEST(BitmapStream, MalformedStreamsAreClearErrorsAndLeaveTheBitmapAlone) {
  struct TCase {
    std::string Bytes;
    const char* Message;
  };
  // The cases run from the signature through the header to the pixel data. Dimensions are read as
  // unsigned, so FF FF FF FF is 4294967295 and not -1. In the last case 65536 x 16384 is 2^30
  // pixels, whose 2^32 bytes would wrap to 0 in 32 bits, so the limit has to be checked without
  // such an overflow. Strings with inner zeros that matter are given their length.
  const TCase cases[] = {
      {"BM\x02\0", "Stream does not hold a bitmap: bad signature"},
      {"WX", "Stream does not hold a bitmap: bad signature"},
      {std::string("WXBM\x01\0\0\0", 8), "Bitmap header cut short: 8 of 12 bytes"},
      {std::string("WXBM\x02\0\0\0\x02\0\0\0", 12) + std::string(12, '\0'),
       "Bitmap of 2 x 2 pixels needs 16 bytes of pixels, but the stream holds only 12"},
      {std::string("WXBM\xFF\xFF\xFF\xFF\x02\0\0\0", 12),
       "A bitmap of 4294967295 x 2 pixels exceeds the limit of 536870908 pixels"},
      {std::string("WXBM\0\0\1\0\0\x40\0\0", 12),
       "A bitmap of 65536 x 16384 pixels exceeds the limit of 536870908 pixels"},
  };
  for (const auto& c : cases) {
    TBitmap bitmap;
    // The bitmap starts with an image so that a load which changed it before failing would be
    // noticed below.
    Sample(bitmap);
    TMemoryStream stream;
    Write(stream, c.Bytes);
    EXPECT_THROW_MSG(bitmap.LoadFromStream(stream), EInvalidGraphic, c.Message);
    TBitmap expected;
    ExpectSamePixels(bitmap, Sample(expected));
  }
}

TEST(Bitmap, ResizingKeepsThePixelsInsideAndFillsNewOnesWhite) {
  TBitmap bitmap;
  Sample(bitmap);
  // Pixels stay at their column and row, not at their index: the third column is dropped and a
  // third row added. Copying by index would put clBlue, the third pixel, at (0, 1).
  bitmap.SetSize(2, 3);
  EXPECT_EQ(bitmap.GetPixel(0, 0), clRed);
  EXPECT_EQ(bitmap.GetPixel(1, 0), clLime);
  EXPECT_EQ(bitmap.GetPixel(0, 1), clBtnFace);
  EXPECT_EQ(bitmap.GetPixel(1, 1), clNone);
  EXPECT_EQ(bitmap.GetPixel(0, 2), clWhite);
  EXPECT_EQ(bitmap.GetPixel(1, 2), clWhite);

  // Only the width goes to 0; the height stays 3 although no pixel is left.
  bitmap.SetWidth(0);
  EXPECT_TRUE(bitmap.GetEmpty());
  EXPECT_EQ(bitmap.GetHeight(), 3);
}

TEST(Bitmap, BadSizesAndPositionsAreRefused) {
  TBitmap bitmap;
  Sample(bitmap);
  EXPECT_THROW_MSG(bitmap.SetSize(-1, 2), EInvalidArgument, "Invalid bitmap size -1 x 2");
  // A negative size is an invalid argument, while one that is merely too large raises the same
  // error type as an oversized stream.
  EXPECT_THROW_MSG(bitmap.SetSize(100000, 100000), EInvalidGraphic,
                   "A bitmap of 100000 x 100000 pixels exceeds the limit of 536870908 pixels");
  EXPECT_THROW_MSG(bitmap.GetPixel(3, 0), EInvalidArgument,
                   "Pixel (3, 0) lies outside the bitmap of 3 x 2 pixels");
  EXPECT_THROW_MSG(bitmap.SetPixel(0, -1, clRed), EInvalidArgument,
                   "Pixel (0, -1) lies outside the bitmap of 3 x 2 pixels");
  TBitmap expected;
  ExpectSamePixels(bitmap, Sample(expected));
}

TEST(Bitmap, FiresOnChangeOnceForEachChangeOfItsImage) {
  TBitmap bitmap;
  int changes = 0;
  bitmap.SetOnChange([&](TObject*) { ++changes; });
  bitmap.SetSize(2, 2);
  bitmap.SetSize(2, 2);
  bitmap.SetPixel(0, 0, clRed);
  bitmap.SetPixel(0, 0, clRed);
  // The first SetSize and the first SetPixel count; repeating either with the same values changes
  // nothing and stays silent.
  EXPECT_EQ(changes, 2);
  TMemoryStream stream;
  bitmap.SaveToStream(stream);
  stream.SetPosition(0);
  bitmap.LoadFromStream(stream);
  // A load reports one change, not one for size and one for pixels, and does so even though the
  // stream holds the same image.
  EXPECT_EQ(changes, 3);
}

TEST(Bitmap, AssignCopiesAnotherBitmapAndNilEmpties) {
  TBitmap source;
  Sample(source);
  TBitmap bitmap;
  bitmap.Assign(&source);
  ExpectSamePixels(bitmap, source);
  // Changing the source afterwards shows that the copy has pixels of its own.
  source.SetPixel(0, 0, clBlack);
  EXPECT_EQ(bitmap.GetPixel(0, 0), clRed);

  bitmap.Assign(nullptr);
  EXPECT_TRUE(bitmap.GetEmpty());
}

// A graphic of its own class, to show that a picture copies a graphic as its own class.
class TSolidGraphic : public TGraphic {
  RTL_DECLARE_CLASS(TSolidGraphic, TGraphic)

 public:
  TColor Color = clBlack;

  // The picture's copy receives its colour here; any source of another class is left to the
  // inherited Assign.
  void Assign(const TPersistent* Source) override {
    if (const auto* solid = dynamic_cast<const TSolidGraphic*>(Source)) {
      Color = solid->Color;
      return;
    }
    Inherited::Assign(Source);
  }
  bool GetEmpty() const override { return false; }
  Integer GetWidth() const override { return 1; }
  Integer GetHeight() const override { return 1; }
  // With both stream methods empty, a copy made by way of a stream would stay clBlack and fail the
  // test.
  void SaveToStream(TStream&) const override {}
  void LoadFromStream(TStream&) override {}
};
RTL_IMPLEMENT_CLASS(TSolidGraphic)

TEST(Picture, HoldsACopyOfAGraphicOfTheSameClass) {
  TSolidGraphic solid;
  solid.Color = clTeal;
  TPicture picture;
  picture.SetGraphic(&solid);
  auto* held = dynamic_cast<TSolidGraphic*>(picture.GetGraphic());
  ASSERT_NE(held, nullptr);
  EXPECT_NE(held, &solid);
  EXPECT_EQ(held->Color, clTeal);

  // Asking for a bitmap replaces a graphic of another kind with an empty bitmap.
  TBitmap* bitmap = picture.GetBitmap();
  EXPECT_EQ(picture.GetGraphic(), bitmap);
  EXPECT_TRUE(bitmap->GetEmpty());
  // Once the picture holds a bitmap, asking again returns that same object, so changes made
  // through the earlier pointer are kept.
  EXPECT_EQ(picture.GetBitmap(), bitmap);
}

TEST(Picture, AssignCopiesPicturesAndGraphicsAndNilClears) {
  TBitmap bitmap;
  Sample(bitmap);
  TPicture source;
  source.SetBitmap(&bitmap);
  TPicture picture;
  picture.Assign(&source);
  ASSERT_NE(picture.GetGraphic(), nullptr);
  // The picture must hold its own copy, as sharing one graphic would tie the two pictures
  // together.
  EXPECT_NE(picture.GetGraphic(), source.GetGraphic());
  EXPECT_EQ(Saved(*picture.GetGraphic()), Saved(bitmap));

  picture.Assign(nullptr);
  EXPECT_EQ(picture.GetGraphic(), nullptr);
  picture.Assign(&bitmap);
  EXPECT_EQ(Saved(*picture.GetGraphic()), Saved(bitmap));

  TFont font;
  // A font is persistent but neither a picture nor a graphic, so Assign refuses it with both class
  // names in the message.
  EXPECT_THROW_MSG(picture.Assign(&font), EConvertError, "Cannot assign a TFont to a TPicture");
}

TEST(Picture, FiresOnChangeWhenItsGraphicIsReplacedOrChanges) {
  TPicture picture;
  int changes = 0;
  // The sender is the picture even when the change began in the bitmap it holds.
  picture.SetOnChange([&](TObject* Sender) {
    EXPECT_EQ(Sender, &picture);
    ++changes;
  });
  // Asking an empty picture for a bitmap creates one, and that already counts as a change.
  TBitmap* bitmap = picture.GetBitmap();
  EXPECT_EQ(changes, 1);
  bitmap->SetSize(1, 1);
  EXPECT_EQ(changes, 2);
  picture.SetGraphic(nullptr);
  EXPECT_EQ(changes, 3);
  // The picture is already empty, so clearing it again reports nothing.
  picture.SetGraphic(nullptr);
  EXPECT_EQ(changes, 3);
}

}  // namespace
