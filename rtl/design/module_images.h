// Modules and the images they carry. A module is the program or a shared library loaded into
// it (a design package), named by the address it is loaded at. A package supplies its palette
// bitmaps as module images: each registers itself while the package is loaded, under a name
// (the class name in capital letters, with "16" or "32" for the small and large sizes), in the
// size and pixel depth the package gives it.
//
//   // in the package, at namespace scope:
//   const TModuleImage kData24("TWEXDATA", 24, 24, 24, kDataPixels24);
//   // in the host:
//   std::unique_ptr<TBitmap> image = LoadModuleBitmap(package, "TWEXDATA");
//
// The pixels are TColor values row by row from the top; a 4-bit image uses only the sixteen
// colours of the standard palette. The image table is process-wide and, like the components,
// used from one thread.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "rtl/system/exceptions.h"
#include "rtl/system/types.h"
#include "rtl/ui/colors.h"
#include "rtl/ui/graphics.h"

namespace rtl {

// A resource that a module does not carry.
WEXRTL_DECLARE_EXCEPTION(EResNotFound, Exception);

// The address a module is loaded at; nil for no module.
using TModuleHandle = const void*;

// The module whose code or data holds Address; nil when no module does.
WEXRTL_API TModuleHandle ModuleOf(const void* Address);
// The file a module was loaded from; empty for nil.
WEXRTL_API String ModuleFileName(TModuleHandle Module);

// An image a module carries, registered while it lives (at namespace scope of the module's
// source, so for as long as the module is loaded). Pixels must hold Width x Height colours and
// outlive the image.
class WEXRTL_API TModuleImage {
 public:
  TModuleImage(const char* Name, Integer Width, Integer Height, Integer BitsPerPixel,
               const TColor* Pixels);
  TModuleImage(const TModuleImage&) = delete;
  TModuleImage& operator=(const TModuleImage&) = delete;
  ~TModuleImage();

  TModuleHandle Module() const { return FModule; }
  const char* Name() const { return FName; }
  Integer Width() const { return FWidth; }
  Integer Height() const { return FHeight; }
  Integer BitsPerPixel() const { return FBitsPerPixel; }
  // A new bitmap of the image; the caller owns it.
  std::unique_ptr<TBitmap> CreateBitmap() const;

 private:
  TModuleHandle FModule;
  const char* FName;
  Integer FWidth;
  Integer FHeight;
  Integer FBitsPerPixel;
  const TColor* FPixels;
};

// The image Name (compared ignoring the case of A to Z) of Module, or nil.
WEXRTL_API const TModuleImage* FindModuleImage(TModuleHandle Module, std::string_view Name);
// The images of Module, in the order they were registered.
WEXRTL_API std::vector<const TModuleImage*> GetModuleImages(TModuleHandle Module);
// A new bitmap of the image Name of Module; EResNotFound (SResourceNotFound) when it has none.
WEXRTL_API std::unique_ptr<TBitmap> LoadModuleBitmap(TModuleHandle Module, std::string_view Name);

}  // namespace rtl
