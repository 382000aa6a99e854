/*
 * Keeps a registry of the images that loaded modules carry and makes bitmaps of them. An image
 * enters the registry in its constructor, with the handle of the module its own address lies in,
 * and leaves it in its destructor. Lookups compare both handle and name, so two modules may use
 * the same name.
 */
#include "rtl/design/module_images.h"

#include <dlfcn.h>

#include <algorithm>

#include "rtl/design/messages.h"
#include "rtl/system/text.h"

namespace rtl {

EResNotFound::~EResNotFound() = default;

namespace {

std::vector<const TModuleImage*>& Images() {
  // A local static is made on first use, so an image built during static initialization finds the
  // list ready, and the list outlives that image.
  static std::vector<const TModuleImage*> images;
  return images;
}

}  // namespace

TModuleHandle ModuleOf(const void* Address) {
  Dl_info info{};
  if (Address == nullptr || dladdr(Address, &info) == 0) return nullptr;
  return info.dli_fbase;
}

String ModuleFileName(TModuleHandle Module) {
  Dl_info info{};
  if (Module == nullptr || dladdr(Module, &info) == 0 || info.dli_fname == nullptr) {
    return String();
  }
  return info.dli_fname;
}

// The object's own address decides its module, so it must be a static object of that module; an
// image on the heap gets a null handle.
TModuleImage::TModuleImage(const char* Name, Integer Width, Integer Height, Integer BitsPerPixel,
                           const TColor* Pixels)
    : FModule(ModuleOf(this)),
      FName(Name),
      FWidth(Width),
      FHeight(Height),
      FBitsPerPixel(BitsPerPixel),
      FPixels(Pixels) {
  Images().push_back(this);
}

TModuleImage::~TModuleImage() { std::erase(Images(), this); }

std::unique_ptr<TBitmap> TModuleImage::CreateBitmap() const {
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetSize(FWidth, FHeight);
  for (Integer y = 0; y < FHeight; ++y) {
    // Pixels lie row by row: with FWidth 3, pixel (1, 2) is entry 2 * 3 + 1 = 7.
    for (Integer x = 0; x < FWidth; ++x) bitmap->SetPixel(x, y, FPixels[y * FWidth + x]);
  }
  return bitmap;
}

const TModuleImage* FindModuleImage(TModuleHandle Module, std::string_view Name) {
  for (const TModuleImage* image : Images()) {
    if (image->Module() == Module && SameText(image->Name(), Name)) return image;
  }
  return nullptr;
}

std::vector<const TModuleImage*> GetModuleImages(TModuleHandle Module) {
  std::vector<const TModuleImage*> images;
  std::copy_if(Images().begin(), Images().end(), std::back_inserter(images),
               [Module](const TModuleImage* image) { return image->Module() == Module; });
  return images;
}

std::unique_ptr<TBitmap> LoadModuleBitmap(TModuleHandle Module, std::string_view Name) {
  const TModuleImage* image = FindModuleImage(Module, Name);
  if (image == nullptr) throw EResNotFound(SResourceNotFound, {String(Name)});
  return image->CreateBitmap();
}

}  // namespace rtl
