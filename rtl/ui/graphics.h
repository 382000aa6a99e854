// Graphics: TGraphic, the abstract image a picture holds; TBitmap, an in-memory grid of pixels;
// and TPicture, the persistent that a control or an application object publishes to hold any
// graphic.
//
//   TBitmap bitmap;
//   bitmap.SetSize(2, 1);
//   bitmap.SetPixel(1, 0, clRed);
//   TMemoryStream stream;
//   bitmap.SaveToStream(stream);            // the bitmap stream format, below
//   stream.SetPosition(0);
//   TPicture picture;
//   picture.GetBitmap()->LoadFromStream(stream);
//
// A graphic writes itself to a stream and reads itself back from one; the property model hands
// graphics around as the bytes SaveToStream writes. Graphics fire OnChange once after every
// change of their image, pictures after every change of their graphic or its image.
//
// The bitmap stream format (docs/bitmap-format.md): the four bytes "WXBM", the width and the
// height as 32-bit unsigned little-endian numbers, then width x height pixels row by row from the
// top, left to right, each its TColor value as a 32-bit little-endian number. A bitmap of no
// pixels is these twelve bytes; a stream with no bytes left reads as an empty bitmap.
#pragma once

#include <memory>
#include <vector>

#include "rtl/classes/memory_stream.h"
#include "rtl/classes/notify_event.h"
#include "rtl/classes/persistent.h"
#include "rtl/classes/stream.h"
#include "rtl/ui/colors.h"

namespace rtl {

// A stream that does not hold a valid image, or an image beyond the limits.
WEXRTL_DECLARE_EXCEPTION(EInvalidGraphic, Exception);

class WEXRTL_API TGraphic : public TPersistent {
  RTL_DECLARE_CLASS(TGraphic, TPersistent)

 public:
  ~TGraphic() override;

  // True when the graphic holds no image to show.
  virtual bool GetEmpty() const = 0;
  virtual Integer GetWidth() const = 0;
  virtual Integer GetHeight() const = 0;

  // Writes the image at the stream's position, in the graphic's own format.
  virtual void SaveToStream(TStream& Stream) const = 0;
  // Replaces the image with one read at the stream's position, which ends after it. A stream
  // that does not hold an image of this format raises EInvalidGraphic and leaves the image as
  // it was; so do the stream's own read errors.
  virtual void LoadFromStream(TStream& Stream) = 0;

  const TNotifyEvent& GetOnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }

 protected:
  TGraphic() = default;

  // Fires OnChange, when assigned, with this graphic as the sender.
  virtual void DoOnChange();

 private:
  TNotifyEvent FOnChange;
};

class WEXRTL_API TBitmap : public TGraphic {
  RTL_DECLARE_CLASS(TBitmap, TGraphic)

 public:
  // The most pixels a bitmap holds: as many as fit in a memory stream with the header.
  static constexpr Integer MaxPixels = (MaxMemoryStreamSize - 12) / 4;

  TBitmap();
  ~TBitmap() override;

  // Copies the pixels of another TBitmap; a nil Source empties this bitmap. Any other Source
  // follows the inherited rules (see persistent.h).
  void Assign(const TPersistent* Source) override;

  // Empty when either dimension is 0.
  bool GetEmpty() const override { return FWidth == 0 || FHeight == 0; }
  Integer GetWidth() const override { return FWidth; }
  Integer GetHeight() const override { return FHeight; }
  void SetWidth(Integer Value) { SetSize(Value, FHeight); }
  void SetHeight(Integer Value) { SetSize(FWidth, Value); }
  // Resizes the grid, keeping the pixels that stay inside it; new pixels are clWhite. A negative
  // dimension raises EInvalidArgument, more than MaxPixels pixels EInvalidGraphic; either leaves
  // the bitmap as it was.
  void SetSize(Integer AWidth, Integer AHeight);

  // The pixel in column X and row Y, both from 0 at the top left. A position outside the grid
  // raises EInvalidArgument.
  TColor GetPixel(Integer X, Integer Y) const;
  void SetPixel(Integer X, Integer Y, TColor Color);

  void SaveToStream(TStream& Stream) const override;
  // Reads the bitmap stream format. Errors (EInvalidGraphic): a bad signature, a header cut
  // short, a dimension beyond Integer or more than MaxPixels pixels, fewer pixel bytes left
  // than the dimensions need. The pixels are read only once the stream is known to hold them
  // all. After an error the stream's position is unspecified.
  void LoadFromStream(TStream& Stream) override;

 private:
  // Raises EInvalidArgument unless (X, Y) lies inside the grid.
  void CheckPixel(Integer X, Integer Y) const;

  Integer FWidth = 0;
  Integer FHeight = 0;
  std::vector<TColor> FPixels;  // row by row from the top
};

class WEXRTL_API TPicture : public TPersistent {
  RTL_DECLARE_CLASS(TPicture, TPersistent)

 public:
  TPicture();
  ~TPicture() override;

  // Copies the graphic of another TPicture, or a TGraphic itself (see SetGraphic); a nil Source
  // clears the picture. Any other Source follows the inherited rules (see persistent.h).
  void Assign(const TPersistent* Source) override;

  // The graphic the picture holds and owns, or nil when it holds none.
  TGraphic* GetGraphic() const { return FGraphic.get(); }
  // Holds a copy of Value: a new graphic of Value's class (made through its metaclass) that
  // assigns Value. A nil Value clears the picture. A class its metaclass cannot create raises
  // EInvalidOperation and leaves the picture as it was.
  void SetGraphic(const TGraphic* Value);

  // The graphic as a bitmap. A picture holding no graphic, or one of another kind, first
  // replaces it with a new empty bitmap.
  TBitmap* GetBitmap();
  void SetBitmap(const TBitmap* Value) { SetGraphic(Value); }

  const TNotifyEvent& GetOnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }

 protected:
  // Fires OnChange, when assigned, with this picture as the sender.
  virtual void DoOnChange();

 private:
  // Takes Graphic (which may be nil) as the picture's graphic and tells of the change.
  void Hold(std::unique_ptr<TGraphic> Graphic);

  std::unique_ptr<TGraphic> FGraphic;
  TNotifyEvent FOnChange;
};

}  // namespace rtl
