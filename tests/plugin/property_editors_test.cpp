// The package's property editors: the field-link designer on DetailFields and MasterFields,
// and the value lists of IndexFieldNames and ListPropName.
#include "design/property_editors.h"

#include <gtest/gtest.h>

#include "core/list/wex_data_list_data_set.h"
#include "core/list/wex_string_list_provider.h"
#include "plugin_fixture.h"
#include "rtl/db/data_source.h"
#include "rtl/typinfo/typinfo.h"
#include "rtl/ui/edits.h"

namespace {

using namespace rtl;
using plugintest::PluginTest;

class PropertyEditorsTest : public PluginTest {
 protected:
  // The definitions come before Open, which builds the fields from them.
  PropertyEditorsTest() {
    Orders->GetFieldDefs()->Add("ID", ftInteger);
    Orders->GetFieldDefs()->Add("Customer", ftString, 20);
    Orders->Open();
  }

  // Makes a property editor as a host would, for a selection of one component. Property has to be
  // a published name, as it is looked up through the type information.
  template <class E>
  std::unique_ptr<E> EditorOf(TComponent* Component, const char* Property) {
    return std::make_unique<E>(Designer.Get(), TDesignerSelections{Component},
                               GetPropInfo(Component, Property));
  }

  // Keeps the order in which the editor reports the values; sorting them is left to whoever shows
  // the list.
  static std::vector<String> Values(TPropertyEditor& Editor) {
    std::vector<String> values;
    Editor.GetValues([&](const String& Value) { values.push_back(Value); });
    return values;
  }
};

TEST_F(PropertyEditorsTest, TheFieldLinkDesignerWritesDetailFieldsAndMasterFields) {
  auto* source = new TDataSource(Form);
  source->SetDataSet(Orders);
  auto* detail = new wex::TWexData(Form);
  detail->SetName("Lines");
  detail->GetFieldDefs()->Add("OrderID", ftInteger);
  detail->SetMasterSource(source);
  // Either property opens the same designer, and one OK writes both of them. Clearing both first
  // keeps the second pass from passing on the results of the first.
  for (const char* property : {"MasterFields", "DetailFields"}) {
    SCOPED_TRACE(property);
    detail->SetDetailFields(String());
    detail->SetMasterFields(String());
    Script.AnswerShowModal(
        {"pick DetailList OrderID", "pick MasterList ID", "press AddButton", "press OKButton"});
    EditorOf<wex::TWexDataFieldLinkProperty>(detail, property)->Edit();
    EXPECT_EQ(detail->GetDetailFields(), "OrderID");
    EXPECT_EQ(detail->GetMasterFields(), "ID");
    // The link is made without an index being set on the detail dataset.
    EXPECT_EQ(detail->GetIndexFieldNames(), "");
  }
}

TEST_F(PropertyEditorsTest, IndexFieldNamesOffersTheSingleFieldNamesSorted) {
  auto editor = EditorOf<wex::TWexIndexFieldNamesProperty>(Orders, "IndexFieldNames");
  EXPECT_EQ(editor->GetAttributes(), (TPropertyAttributes{paValueList, paSortList, paMultiSelect}));
  // The values arrive in field order, ID before Customer; paSortList asks the host to sort them
  // for display.
  EXPECT_EQ(Values(*editor), (std::vector<String>{"ID", "Customer"}));
  Script.AnswerChooseItem([](const String&, const TStrings& Items, Integer& Index) {
    // Looked up by name, because the position of an entry depends on that sorting.
    Index = Items.IndexOf("Customer");
    return true;
  });
  editor->Edit();
  EXPECT_EQ(Orders->GetIndexFieldNames(), "Customer");
}

TEST_F(PropertyEditorsTest, ListPropNameOffersTheDataListsCandidatePaths) {
  auto* notes = new TMemo(Form);
  notes->SetName("Notes");
  auto* list = new wex::TWexDataList(Form);
  list->SetDataProvider(new wex::TWexStringListProvider(Form));
  // The candidates depend on both the provider and the component, so these are set before the
  // editor is asked.
  list->SetListComponent(notes);
  auto editor = EditorOf<wex::TWexListPropNameProperty>(list, "ListPropName");
  EXPECT_EQ(editor->GetAttributes(), (TPropertyAttributes{paValueList, paSortList, paMultiSelect}));
  EXPECT_EQ(Values(*editor), (std::vector<String>{"Lines"}));
  editor->SetValue("Lines");
  // The path leads to the memo's own lines object, not to a copy: the pointers are equal.
  EXPECT_EQ(list->GetDataInstance(), notes->GetLines());
}

TEST_F(PropertyEditorsTest, AComponentOfAnotherClassIsRefused) {
  // Making the editor succeeds for a pick list; the cast to the data list class fails once the
  // values are asked for.
  auto editor = EditorOf<wex::TWexListPropNameProperty>(Target, "IndexFieldNames");
  EXPECT_THROW(Values(*editor), EInvalidCast);
}

}  // namespace
