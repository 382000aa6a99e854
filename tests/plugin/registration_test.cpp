// The package's Register operations: the palette pages and their classes in order, which
// editor serves which class and property, the product's entries in the host's services, and
// the palette images.
#include "design/registration.h"

#include <gtest/gtest.h>

#include "core/list/wex_data_list_data_set.h"
#include "core/list/wex_list_provider.h"
#include "core/list/wex_typed_data_set.h"
#include "design/palette_images.h"
#include "plugin_fixture.h"
#include "rtl/design/registry.h"
#include "rtl/design/services.h"
#include "rtl/typinfo/typinfo.h"

namespace {

using namespace rtl;

// Runs the package's Register operations in a module of the test's own, with the host's
// services installed, and withdraws it all at the end.
class RegistrationTest : public plugintest::PluginTest {
 protected:
  // The services are installed before the Register calls, so that the splash and about entries
  // those calls add land in this test's own Services object, where the tests read them.
  RegistrationTest() {
    SetDesignerServices(Services.Get());
    // The scope lasts until the constructor ends and so covers the whole loop. It books the
    // registrations under Module(), the same handle the destructor passes to UnRegisterModule to
    // withdraw them.
    TRegistrationScope scope(Module());
    // The order of this list matters: the page tests compare whole vectors, so swapping two
    // operations that add to the same page would change the order they see.
    for (auto Register : {&wex::data_reg::Register, &wex::list_reg::Register,
                          &wex::pick_reg::Register, &wex::demo_reg::Register}) {
      Register();
    }
  }
  // The registrations go first and the host's services after them. The Services member is released
  // only once this body has run, so the global pointer is cleared while the object still exists.
  ~RegistrationTest() override {
    UnRegisterModule(Module());
    SetDesignerServices(nullptr);
  }

  // The handle is just the address of a function-local static: the same on every call and
  // different from that of any other object. The char's value is never read.
  static TModuleHandle Module() {
    static const char module = 0;
    return &module;
  }

  // Keeps the order in which the registry returns the entries, which is what the callers compare.
  static std::vector<String> PageClasses(const char* Page) {
    std::vector<String> names;
    for (const TPaletteEntry& entry : GetPaletteEntries(Page)) {
      names.push_back(entry.Class->ClassName());
    }
    return names;
  }

  // Looks the property up by name in the component's published type information, then asks the
  // registry which editor class serves it for this very component. The result is the class name,
  // so no editor needs to be created.
  static String EditorOf(TComponent* Component, const char* Property) {
    return GetPropertyEditorClass(Component, GetPropInfo(Component, Property)).Class->ClassName();
  }

  // Initialized before the constructor's body runs, so Services.Get() is already valid there.
  TInterfacePtr<THostServices> Services{new THostServices};
};

TEST_F(RegistrationTest, PutsEveryClassOnItsPageInOrder) {
  // The whole list is compared, so a page left over from another module would fail here as much as
  // a missing one.
  EXPECT_EQ(GetPalettePages(), (std::vector<String>{"Wexbase", "Wexsample"}));
  EXPECT_EQ(PageClasses("Wexbase"), (std::vector<String>{"TWexData",
                                                         "TWexDataSet",
                                                         "TWexDataList",
                                                         "TWexList",
                                                         "TWexArray",
                                                         "TWexTable",
                                                         "TWexObject",
                                                         "TWexCollection",
                                                         "TWexListProvider",
                                                         "TWexArrayProvider",
                                                         "TWexObjectProvider",
                                                         "TWexCollectionProvider",
                                                         "TWexStringListProvider",
                                                         "TWexValuesListProvider",
                                                         "TWexWideStringListProvider",
                                                         "TWexWideValuesListProvider",
                                                         "TWexFieldsProvider",
                                                         "TWexFieldListProvider",
                                                         "TWexFieldDefsProvider",
                                                         "TWexFieldDefListProvider",
                                                         "TWexControlsProvider",
                                                         "TWexComponentsProvider",
                                                         "TWexScreenFormsProvider"}));
  EXPECT_EQ(
      PageClasses("Wexsample"),
      (std::vector<String>{"TWexPickList", "TWexPickText", "TWexChildList", "TWexChildArray",
                           "TWexChildTable", "TWexChildListProvider", "TWexChildArrayProvider",
                           "TWexEmployeeList", "TWexEmployeeArray", "TWexEmployeeTable",
                           "TWexEmployeeListProvider", "TWexEmployeeArrayProvider"}));
  // The load state is read for this test's handle, since the registrations were made under it.
  EXPECT_EQ(GetDemandLoadState(Module()), dlUncheck);
}

TEST_F(RegistrationTest, BindsTheEditorsToTheLibrarysClassesAndProperties) {
  auto* provider = new wex::TWexListProvider(Form);
  auto* list = new wex::TWexList(Form);
  auto* dataList = new wex::TWexDataList(Form);
  // The dataset and the list share one component editor, while the provider has its own.
  EXPECT_EQ(GetComponentEditorClass(Target).Class->ClassName(), "TWexDataSetEditor");
  EXPECT_EQ(GetComponentEditorClass(list).Class->ClassName(), "TWexDataSetEditor");
  EXPECT_EQ(GetComponentEditorClass(provider).Class->ClassName(), "TWexDataProviderEditor");
  EXPECT_EQ(EditorOf(Orders, "MasterFields"), "TWexDataFieldLinkProperty");
  EXPECT_EQ(EditorOf(Orders, "DetailFields"), "TWexDataFieldLinkProperty");
  EXPECT_EQ(EditorOf(Target, "IndexFieldNames"), "TWexIndexFieldNamesProperty");
  EXPECT_EQ(EditorOf(dataList, "ListPropName"), "TWexListPropNameProperty");
  // The contrast to the properties above: DataProvider is served by TClassProperty and not by one
  // of the library's own TWex editors.
  EXPECT_EQ(EditorOf(list, "DataProvider"), "TClassProperty");
}

TEST_F(RegistrationTest, AddsTheProductToTheSplashScreenAndTheAboutDialog) {
  // Both sizes are asserted, not merely expected, because the lines below index element 0 and
  // would read past the end of an empty list.
  ASSERT_EQ(Services->GetSplashLines().size(), 1u);
  ASSERT_EQ(Services->GetAboutEntries().size(), 1u);
  const TPluginInfo& about = Services->GetAboutEntries()[0];
  EXPECT_EQ(Services->GetSplashLines()[0].Title, "Wexbase Components 3.1");
  EXPECT_EQ(about.Title, "Wexbase Components 3.1");
  // Only a part of the description is looked for, so the text around it may change; npos would
  // mean the phrase is absent.
  EXPECT_NE(about.Description.find("data access components for database developers"), String::npos);
  // Stops the test on a null image before the next line dereferences it.
  ASSERT_NE(about.Image, nullptr);
  EXPECT_EQ(about.Image->GetWidth(), 24);
}

TEST_F(RegistrationTest, CarriesThreeImagesOfEachOfItsFiveClasses) {
  std::vector<String> images;
  for (const TModuleImage* image : GetModuleImages(wex::PaletteImageModule())) {
    // Each image becomes one line of name, size and color depth, so a mismatch prints readably: a
    // 16 by 16 image of 24 bits named TWEXDATA16 gives "TWEXDATA16 16x16/24".
    images.push_back(String(image->Name()) + " " + std::to_string(image->Width()) + "x" +
                     std::to_string(image->Height()) + "/" + std::to_string(image->BitsPerPixel()));
  }
  std::vector<String> expected;
  for (const char* name : {"TWEXDATA", "TWEXDATASET", "TWEXCUSTOMDATA", "TWEXCUSTOMDATALIST",
                           "TWEXCUSTOMDATAPROVIDER"}) {
    // The 16 and 32 pixel images carry their size as a suffix of the name, the 24 pixel one has
    // the bare class name. Five names with three images each make 15 lines, and the comparison
    // also fixes their order.
    expected.push_back(String(name) + "16 16x16/24");
    expected.push_back(String(name) + " 24x24/24");
    expected.push_back(String(name) + "32 32x32/24");
  }
  EXPECT_EQ(images, expected);
}

}  // namespace
