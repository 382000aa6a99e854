// Design packages through the loader: the sample package's registrations of every kind, the
// services and images it adds, and the refusals of packages the host cannot take.
#include "rtl/design/package.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rtl/design/registry.h"
#include "rtl/design/services.h"
#include "rtl/typinfo/typinfo.h"
#include "rtl/ui/form.h"
#include "testing/expect_throw.h"

namespace {

using namespace rtl;

// The directory comes from the build as a macro, so the packages must have been built as .so files
// there under these names.
String PackagePath(const char* Name) { return String(WEX_TEST_PACKAGE_DIR) + "/" + Name + ".so"; }

// Copies the class names as strings, so the result stays usable after the package and its classes
// are gone.
std::vector<std::string> PageClasses(const String& Page) {
  std::vector<std::string> names;
  for (const TPaletteEntry& entry : GetPaletteEntries(Page))
    names.push_back(entry.Class->ClassName());
  return names;
}

// The host's services while a test runs.
class Packages : public ::testing::Test {
 protected:
  // One interface is enough to hand over, because the sample package asks for the others through
  // Supports.
  Packages() { SetDesignerServices(static_cast<ISplashScreenServices*>(Services.Get())); }
  // The global pointer is cleared before the member Services lets go of the object, since a
  // destructor's body runs before its members are destroyed.
  ~Packages() override { SetDesignerServices(nullptr); }

  TInterfacePtr<THostServices> Services{new THostServices};
};

TEST_F(Packages, TheSamplePackageRegistersEveryKindAndWithdrawsItAll) {
  std::unique_ptr<TDesignPackage> package = TDesignPackage::Load(PackagePath("sample_package"));
  EXPECT_EQ(package->GetName(), "sample");
  // Units are listed in the order in which the package's macro names them.
  EXPECT_EQ(package->GetUnitNames(),
            (std::vector<String>{"SampleProduct", "SampleGadgets", "SampleData"}));
  EXPECT_EQ(TDesignPackage::GetLoadedPackages(), (std::vector<TDesignPackage*>{package.get()}));

  EXPECT_EQ(GetPalettePages(), (std::vector<String>{"Samples", "Extras"}));
  // TDataSource is registered by the same unit but on "Extras", so it must not appear here.
  EXPECT_EQ(PageClasses("Samples"), (std::vector<std::string>{"TSampleGadget", "TWexData"}));
  TClass gadgetClass = FindClass("TSampleGadget");
  // A class can be traced to the package that brought it, which the refusal to unload below
  // depends on.
  EXPECT_EQ(ModuleOf(gadgetClass), package->GetModule());
  EXPECT_EQ(GetDemandLoadState(package->GetModule()), dlUncheck);
  ASSERT_EQ(Services->GetSplashLines().size(), 1u);
  EXPECT_EQ(Services->GetSplashLines()[0].Title, "Sample Components 1.0");
  ASSERT_EQ(Services->GetAboutEntries().size(), 1u);
  // The package passes its 24 by 24 bitmap to the about box.
  EXPECT_EQ(Services->GetAboutEntries()[0].Image->GetWidth(), 24);
  // The package names this image in capitals, so the lookup must ignore case.
  EXPECT_EQ(LoadModuleBitmap(package->GetModule(), "tsamplegadget16")->GetWidth(), 16);
  EXPECT_EQ(GetModuleImages(package->GetModule()).size(), 3u);

  {
    // The inner block ends the life of both form and gadget before the real unload. The gadget is
    // declared later and so is destroyed first, while its owner still exists.
    TForm form(nullptr);
    std::unique_ptr<TComponent> gadget(gadgetClass->Create(&form));
    gadget->SetName("Gadget1");
    EXPECT_EQ(GetComponentEditorClass(gadget.get()).Class->ClassName(), "TGadgetEditor");
    // This editor is registered for the one property name SourceName of the gadget class, so the
    // lookup needs both the component and the property.
    EXPECT_EQ(GetPropertyEditorClass(gadget.get(), FindPropInfo(gadget.get(), "SourceName"))
                  .Class->ClassName(),
              "TSourceNameProperty");
    // A form holding a component of the package's class keeps it loaded.
    EXPECT_THROW_MSG(package->Unload(), EPackageError,
                     "Package " + package->GetFileName() +
                         " is still in use: component Gadget1 is of its class TSampleGadget");
    // A refused unload must leave the package whole, with its two palette entries still in place.
    EXPECT_TRUE(package->IsLoaded());
    EXPECT_EQ(PageClasses("Samples").size(), 2u);
  }

  package->Unload();
  EXPECT_FALSE(package->IsLoaded());
  EXPECT_TRUE(GetPalettePages().empty());
  // GetClass answers nullptr for a class that is not registered, so it can be used to show that
  // the class is gone.
  EXPECT_EQ(GetClass("TSampleGadget"), nullptr);
  EXPECT_TRUE(Services->GetAboutEntries().empty());  // the package withdrew its entry
  EXPECT_TRUE(TDesignPackage::GetLoadedPackages().empty());
  package->Unload();  // twice: nothing
}

TEST_F(Packages, ThePackagesTheHostCannotTakeAreRefusedWithNothingLeft) {
  struct TCase {
    const char* Name;
    const char* Message;  // after the package's path
  };
  // The three fail at different stages: the version check, the search for the entry point, and the
  // registration of the second unit.
  const TCase cases[] = {
      {"version_package", " speaks design interface version 99; this host speaks version 1"},
      {"bare_package", " is no design package: it has no entry point WexDesignInterfaceVersion"},
      {"failing_package", " failed to register (unit SecondUnit): The second unit cannot register"},
  };
  for (const TCase& c : cases) {
    String path = PackagePath(c.Name);
    // The message for the bare package begins with the path itself; the other two put "Package "
    // before it.
    String expected = String(c.Name) == "version_package" || String(c.Name) == "failing_package"
                          ? "Package " + path + c.Message
                          : path + c.Message;
    EXPECT_THROW_MSG(TDesignPackage::Load(path), EPackageError, expected) << c.Name;
    // This matters most for failing_package: its first unit had already put a button on the page
    // "Failing" when the second threw, and that entry must be taken back.
    EXPECT_TRUE(GetPalettePages().empty()) << c.Name;
    EXPECT_TRUE(TDesignPackage::GetLoadedPackages().empty()) << c.Name;
  }
  // Only the type of the exception is checked for a name that cannot be loaded.
  EXPECT_THROW(TDesignPackage::Load(PackagePath("no_such_package")), EPackageError);
}

TEST_F(Packages, APackageIsLoadedOnce) {
  // The local package is destroyed before the fixture clears the services, so its about-box entry
  // can still be withdrawn.
  auto package = TDesignPackage::Load(PackagePath("sample_package"));
  EXPECT_THROW_MSG(TDesignPackage::Load(PackagePath("sample_package")), EPackageError,
                   "Package " + package->GetFileName() + " is loaded already");
  // The two are TSampleGadget and TWexData; had the refused load registered again, there would be
  // more.
  EXPECT_EQ(GetPaletteEntries("Samples").size(), 2u);  // registered once
}

}  // namespace
