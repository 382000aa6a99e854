#include "rtl/design/services.h"

#include <algorithm>

namespace rtl {

namespace {

IInterface*& Installed() {
  static IInterface* services = nullptr;
  return services;
}

std::shared_ptr<const TBitmap> CopyOf(const TBitmap* Bitmap) {
  if (Bitmap == nullptr) return nullptr;
  auto copy = std::make_shared<TBitmap>();
  copy->Assign(Bitmap);
  return copy;
}

}  // namespace

IInterface* DesignerServices() { return Installed(); }

void SetDesignerServices(IInterface* Services) { Installed() = Services; }

THostServices::THostServices() = default;

THostServices::~THostServices() = default;

void THostServices::AddPluginBitmap(const String& Caption, const TBitmap* Bitmap, bool,
                                    const String&, const String&) {
  FSplash.push_back({0, Caption, String(), CopyOf(Bitmap)});
}

Integer THostServices::AddPluginInfo(const String& Title, const String& Description,
                                     const TBitmap* Image, bool, const String&, const String&) {
  FAbout.push_back({FNextIndex, Title, Description, CopyOf(Image)});
  return FNextIndex++;
}

void THostServices::RemovePluginInfo(Integer Index) {
  std::erase_if(FAbout, [Index](const TPluginInfo& Entry) { return Entry.Index == Index; });
}

bool THostServices::QueryInterface(const TGUID& InterfaceID, void*& Obj) {
  return AnswerInterface<ISplashScreenServices, IAboutBoxServices>(this, InterfaceID, Obj) ||
         TInterfacedObject::QueryInterface(InterfaceID, Obj);
}

}  // namespace rtl
