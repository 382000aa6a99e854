// The designer's services that a package may add its product to: the splash screen shown
// while the host starts, and the about dialog. The host's services object answers the service
// interfaces it offers (Supports); a package asks for them and does without those it lacks.
//
//   TInterfacePtr<IAboutBoxServices> about;
//   if (Supports(DesignerServices(), about))
//     FAboutIndex = about->AddPluginInfo("Wexbase Components 3.1", "Data access ...", bitmap);
//   ...                                        // when the package unloads:
//   if (Supports(DesignerServices(), about)) about->RemovePluginInfo(FAboutIndex);
//
// THostServices is the host's implementation: it keeps what packages add, for the host to show.
#pragma once

#include <memory>
#include <vector>

#include "rtl/system/interface.h"
#include "rtl/ui/graphics.h"

namespace rtl {

class WEXRTL_API ISplashScreenServices : public virtual IInterface {
 public:
  static constexpr TGUID IID = StringToGUID("{0E8A1B52-6C3D-4F70-9A15-3B7C2D4E8F10}");

  // Adds a line with a bitmap to the splash screen; the bitmap is copied (nil: none).
  virtual void AddPluginBitmap(const String& Caption, const TBitmap* Bitmap,
                               bool IsUnRegistered = false, const String& LicenseStatus = String(),
                               const String& SKUName = String()) = 0;

 protected:
  ~ISplashScreenServices() = default;
};

class WEXRTL_API IAboutBoxServices : public virtual IInterface {
 public:
  static constexpr TGUID IID = StringToGUID("{62A2F7FD-16F1-45B9-9417-A2D293D07A22}");

  // Adds an entry to the about dialog and answers its number, which RemovePluginInfo takes;
  // the image is copied (nil: none).
  virtual Integer AddPluginInfo(const String& Title, const String& Description,
                                const TBitmap* Image, bool IsUnRegistered = false,
                                const String& LicenseStatus = String(),
                                const String& SKUName = String()) = 0;
  // Withdraws the entry; a number that is no entry's does nothing.
  virtual void RemovePluginInfo(Integer Index) = 0;

 protected:
  ~IAboutBoxServices() = default;
};

// The host's services object, or nil when the program is no designer host. The host installs
// it with SetDesignerServices (nil withdraws it) and keeps it alive while it is installed.
WEXRTL_API IInterface* DesignerServices();
WEXRTL_API void SetDesignerServices(IInterface* Services);

// What THostServices keeps of one splash-screen line or about-dialog entry.
struct TPluginInfo {
  Integer Index = 0;
  String Title;
  String Description;  // empty for a splash-screen line
  std::shared_ptr<const TBitmap> Image;
};

class WEXRTL_API THostServices : public TInterfacedObject,
                                 public ISplashScreenServices,
                                 public IAboutBoxServices {
 public:
  THostServices();

  void AddPluginBitmap(const String& Caption, const TBitmap* Bitmap, bool IsUnRegistered,
                       const String& LicenseStatus, const String& SKUName) override;
  Integer AddPluginInfo(const String& Title, const String& Description, const TBitmap* Image,
                        bool IsUnRegistered, const String& LicenseStatus,
                        const String& SKUName) override;
  void RemovePluginInfo(Integer Index) override;

  // The splash-screen lines and the about-dialog entries, in the order they were added.
  const std::vector<TPluginInfo>& GetSplashLines() const { return FSplash; }
  const std::vector<TPluginInfo>& GetAboutEntries() const { return FAbout; }

  bool QueryInterface(const TGUID& InterfaceID, void*& Obj) override;

 protected:
  ~THostServices() override;

 private:
  std::vector<TPluginInfo> FSplash;
  std::vector<TPluginInfo> FAbout;
  Integer FNextIndex = 1;
};

}  // namespace rtl
