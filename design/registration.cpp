/*
 * Tells the designer host what the package offers: palette components by page, component editors,
 * property editors and the product's own entries. The four Register operations share no data and
 * don't call each other; the one in data_reg also runs RegisterProduct. The only state kept is
 * gAboutEntry, which carries the about-box index from RegisterProduct to the unloading of the
 * module, where its destructor uses it.
 */
#include "design/registration.h"

#include "core/demo/wex_demo.h"
#include "core/list/wex_array_provider.h"
#include "core/list/wex_collection_provider.h"
#include "core/list/wex_component_providers.h"
#include "core/list/wex_data_list_data_set.h"
#include "core/list/wex_field_providers.h"
#include "core/list/wex_list_provider.h"
#include "core/list/wex_object_provider.h"
#include "core/list/wex_string_list_provider.h"
#include "core/list/wex_typed_data_set.h"
#include "core/list/wex_wide_string_list_provider.h"
#include "core/pick/wex_pick.h"
#include "design/data_set_editor.h"
#include "design/messages.h"
#include "design/palette_images.h"
#include "design/property_editors.h"
#include "design/provider_editor.h"
#include "rtl/design/registry.h"
#include "rtl/design/services.h"
#include "rtl/system/format.h"

namespace wex {

using namespace rtl;

namespace {

constexpr char kGeneralPage[] = "Wexbase";
constexpr char kSamplePage[] = "Wexsample";

// The about-box entry, withdrawn when the package unloads (this object goes with the module).
struct TAboutEntry {
  // -1 means that no entry was added, so the destructor leaves the host alone; 0 counts as a real
  // index.
  Integer Index = -1;
  ~TAboutEntry() {
    TInterfacePtr<IAboutBoxServices> about;
    // The service is asked for again at unload rather than kept from registration, so a host that
    // doesn't offer it by then is simply skipped.
    if (Index >= 0 && Supports(DesignerServices(), about)) about->RemovePluginInfo(Index);
  }
} gAboutEntry;

// Shortens the registration lists below; a misspelled class name fails to compile.
template <class T>
TClass C() {
  return T::StaticClass();
}

}  // namespace

void RegisterProduct() {
  ForceDemandLoadState(dlUncheck);
  // Gives "Wexbase Components 3.1", used for both the splash line and the about entry.
  const String title = Format(SProductTitle, {SProductCaption, SProductVersion});
  // The name has to match one in palette_images.cpp; "TWEXDATA" without a suffix is the 24x24
  // image. The bitmap is owned here and destroyed on return, while both services get a plain
  // pointer to it.
  std::unique_ptr<TBitmap> image = LoadModuleBitmap(PaletteImageModule(), "TWEXDATA");
  TInterfacePtr<ISplashScreenServices> splash;
  if (Supports(DesignerServices(), splash)) splash->AddPluginBitmap(title, image.get());
  TInterfacePtr<IAboutBoxServices> about;
  if (Supports(DesignerServices(), about)) {
    // There is room for one index: a second call would overwrite it, and the first entry could no
    // longer be withdrawn. RegisterProduct must therefore run once per load.
    gAboutEntry.Index = about->AddPluginInfo(title, SProductDescription, image.get());
  }
}

void data_reg::Register() {
  RegisterProduct();
  RegisterComponents(kGeneralPage, {C<TWexData>()});
  // The editors are tied to TWexCustomData rather than to TWexData, the one class put on the
  // palette here; list_reg registers no dataset editor of its own.
  TClass data = C<TWexCustomData>();
  RegisterComponentEditor(data, ComponentEditorClass<TWexDataSetEditor>());
  // Both properties open the same designer, since it edits the two sides of one master-detail
  // link. The names are plain strings that the compiler doesn't check, so a renamed property must
  // be changed here too.
  for (const char* property : {"MasterFields", "DetailFields"}) {
    RegisterPropertyEditor(TypeInfo<String>(), data, property,
                           PropertyEditorClass<TWexDataFieldLinkProperty>());
  }
  RegisterPropertyEditor(TypeInfo<String>(), data, "IndexFieldNames",
                         PropertyEditorClass<TWexIndexFieldNamesProperty>());
}

void list_reg::Register() {
  RegisterComponents(kGeneralPage, {C<TWexDataSet>(), C<TWexDataList>()});
  RegisterComponents(kGeneralPage, {C<TWexList>(), C<TWexArray>(), C<TWexTable>(), C<TWexObject>(),
                                    C<TWexCollection>()});
  RegisterComponents(kGeneralPage, {C<TWexListProvider>(), C<TWexArrayProvider>(),
                                    C<TWexObjectProvider>(), C<TWexCollectionProvider>()});
  RegisterComponents(kGeneralPage,
                     {C<TWexStringListProvider>(), C<TWexValuesListProvider>(),
                      C<TWexWideStringListProvider>(), C<TWexWideValuesListProvider>()});
  RegisterComponents(kGeneralPage, {C<TWexFieldsProvider>(), C<TWexFieldListProvider>(),
                                    C<TWexFieldDefsProvider>(), C<TWexFieldDefListProvider>()});
  RegisterComponents(kGeneralPage, {C<TWexControlsProvider>(), C<TWexComponentsProvider>(),
                                    C<TWexScreenFormsProvider>()});
  // Registered once, for the base class, instead of for each provider listed above.
  RegisterComponentEditor(C<TWexCustomDataProvider>(),
                          ComponentEditorClass<TWexDataProviderEditor>());
  RegisterPropertyEditor(TypeInfo<String>(), C<TWexCustomDataList>(), "ListPropName",
                         PropertyEditorClass<TWexListPropNameProperty>());
  // Keyed by the provider pointer type, not String as the other property editors are, because
  // DataProvider refers to an object.
  RegisterPropertyEditor(TypeInfo<TWexCustomDataProvider*>(), C<TWexCommonDataSet>(),
                         "DataProvider", PropertyEditorClass<TClassProperty>());
}

void pick_reg::Register() {
  RegisterComponents(kSamplePage, {C<TWexPickList>(), C<TWexPickText>()});
}

// Adds palette entries alone, five for each family: a list, an array, a table and two providers.
void demo_reg::Register() {
  RegisterComponents(kSamplePage, {C<TWexChildList>(), C<TWexChildArray>(), C<TWexChildTable>(),
                                   C<TWexChildListProvider>(), C<TWexChildArrayProvider>()});
  RegisterComponents(kSamplePage,
                     {C<TWexEmployeeList>(), C<TWexEmployeeArray>(), C<TWexEmployeeTable>(),
                      C<TWexEmployeeListProvider>(), C<TWexEmployeeArrayProvider>()});
}

}  // namespace wex
