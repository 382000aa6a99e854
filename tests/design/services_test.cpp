// The host's services object and the images a module carries.
#include "rtl/design/services.h"

#include <gtest/gtest.h>

#include "rtl/design/module_images.h"
#include "testing/expect_throw.h"

namespace {

using namespace rtl;

TEST(HostServices, KeepsWhatPackagesAddUntilTheyWithdrawIt) {
  TInterfacePtr<THostServices> services(new THostServices);
  // Going through IAboutBoxServices names one path to IInterface. From there the other interfaces
  // are reached with Supports, as a package would do it.
  IInterface* asInterface = static_cast<IAboutBoxServices*>(services.Get());
  TInterfacePtr<IAboutBoxServices> about;
  ASSERT_TRUE(Supports(asInterface, about));
  EXPECT_EQ(IAboutBoxServices::IID, StringToGUID("{62A2F7FD-16F1-45B9-9417-A2D293D07A22}"));
  TInterfacePtr<ISplashScreenServices> splash;
  ASSERT_TRUE(Supports(asInterface, splash));

  TBitmap image;
  image.SetSize(2, 2);
  splash->AddPluginBitmap("Product 1.0", &image);
  Integer first = about->AddPluginInfo("Product 1.0", "Does things.", &image);
  Integer second = about->AddPluginInfo("Other 2.0", "", nullptr);
  // Entries are removed by these numbers, so two entries must not share one.
  EXPECT_NE(first, second);
  image.SetSize(5, 5);  // the services keep copies
  EXPECT_EQ(services->GetAboutEntries()[0].Image->GetWidth(), 2);
  about->RemovePluginInfo(first);
  about->RemovePluginInfo(first);  // no longer an entry: nothing
  // The second removal with the same number must not touch the entry that has moved to the front.
  ASSERT_EQ(services->GetAboutEntries().size(), 1u);
  EXPECT_EQ(services->GetAboutEntries()[0].Title, "Other 2.0");
  EXPECT_EQ(services->GetSplashLines().size(), 1u);

  EXPECT_EQ(DesignerServices(), nullptr);
  SetDesignerServices(asInterface);
  EXPECT_EQ(DesignerServices(), asInterface);
  // Clears the global pointer before the services object goes out of scope, so that later code
  // finds null as this test did.
  SetDesignerServices(nullptr);
}

// Pixels run row by row: in the 3 by 2 image, column 2 of row 1 is index 1 * 3 + 2 = 5, clNavy.
const TColor kPixels[] = {clRed, clLime, clBlue, clWhite, clBlack, clNavy};
const TModuleImage kTestImage("TTESTIMAGE", 3, 2, 4, kPixels);

TEST(ModuleImages, AModuleFindsItsImagesByName) {
  // A module is found from an address inside it, here that of a static object.
  TModuleHandle self = ModuleOf(&kTestImage);
  ASSERT_NE(self, nullptr);
  EXPECT_EQ(kTestImage.Module(), self);
  EXPECT_NE(ModuleFileName(self).find("design_tests"), String::npos);
  EXPECT_NE(ModuleOf(reinterpret_cast<const void*>(&DesignerServices)),
            self);  // the platform is a module of its own

  EXPECT_EQ(FindModuleImage(self, "ttestimage"), &kTestImage);
  // The lookup is confined to the module asked: the same name in the platform's module finds
  // nothing.
  EXPECT_EQ(
      FindModuleImage(ModuleOf(reinterpret_cast<const void*>(&DesignerServices)), "TTESTIMAGE"),
      nullptr);
  std::unique_ptr<TBitmap> bitmap = LoadModuleBitmap(self, "TTestImage");
  EXPECT_EQ(bitmap->GetWidth(), 3);
  EXPECT_EQ(bitmap->GetPixel(2, 1), clNavy);
  EXPECT_EQ(kTestImage.BitsPerPixel(), 4);
  // The whole name must match; beginning like an existing image is not enough. FindModuleImage
  // answers null for an unknown name, whereas loading throws.
  EXPECT_THROW_MSG(LoadModuleBitmap(self, "TTESTIMAGE16"), EResNotFound,
                   "Resource TTESTIMAGE16 not found");
}

}  // namespace
