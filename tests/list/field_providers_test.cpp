// The providers over another dataset's fields and field definitions: a row per field or
// definition with the published properties as columns, the pivot layout, and the changes that
// would leave the other dataset inconsistent refused.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/data/wex_custom_data.h"
#include "core/list/wex_field_providers.h"
#include "provider_data.h"
#include "rtl/db/db_error.h"
#include "rtl/db/fields.h"
#include "testing/expect_throw.h"

namespace list_test {
namespace {

// The source starts closed, with definitions but no fields. Tests of fields open it first; tests
// of definitions open it only to see changes refused.
class FieldProviders : public ::testing::Test {
 protected:
  FieldProviders() {
    FSource.SetName("Orders");
    FSource.GetFieldDefs()->Add("ID", ftInteger);
    // Only this definition is given a size. The 30 comes back as the field's display width, as the
    // Size of the definition and as a value in the pivot layout.
    FSource.GetFieldDefs()->Add("Customer", ftString, 30);
    FSource.GetFieldDefs()->Add("Total", ftCurrency);
  }

  TWexData FSource{nullptr};
};

TEST_F(FieldProviders, TheFieldsOfADataSetAreRowsOfTheirProperties) {
  FSource.Open();
  TWexFieldsProvider provider(nullptr);
  auto data = OpenOver(provider, FSource.GetFields());
  EXPECT_EQ(provider.GetMinItemClass(), "TField");
  EXPECT_EQ(Column(*data, "FieldName"), (std::vector<String>{"ID", "Customer", "Total"}));
  // Record numbers start at 1, so this is Customer, the second field.
  data->SetRecNo(2);
  EXPECT_EQ(data->FieldByName("DisplayWidth")->GetAsInteger(), 30);
  data->Edit();
  data->FieldByName("DisplayLabel")->SetAsString("Who");
  data->Post();
  // The label is read from the source's own field, which shows that Post wrote through to it
  // although the source is open.
  EXPECT_EQ(FSource.FieldByName("Customer")->GetDisplayLabel(), "Who");
}

TEST_F(FieldProviders, FieldsAreNeitherInsertedNorDeleted) {
  FSource.Open();
  TWexFieldsProvider fields(nullptr);
  TWexFieldListProvider fieldList(nullptr);
  // Both providers go through the same steps, and the trace names the provider class when one of
  // them fails.
  for (auto [provider, instance] :
       {std::pair<TWexCustomDataProvider*, TObject*>{&fields, FSource.GetFields()},
        {&fieldList, FSource.GetFieldList()}}) {
    SCOPED_TRACE(provider->ClassName());
    auto data = OpenOver(*provider, instance);
    data->Append();
    EXPECT_THROW(data->Post(), EAbort);
    // A refused Post leaves the new row pending, so Cancel has to discard it before Delete can be
    // tried on an existing row.
    EXPECT_EQ(data->GetState(), dsInsert);
    data->Cancel();
    EXPECT_THROW(data->Delete(), EAbort);
    EXPECT_EQ(FSource.GetFields()->GetCount(), 3);
    EXPECT_EQ(FSource.GetFieldList()->GetCount(), 3);
  }
}

TEST_F(FieldProviders, AFieldOfAnOpenDataSetRefusesWhatItCannotTake) {
  FSource.Open();
  TWexFieldsProvider provider(nullptr);
  auto data = OpenOver(provider, FSource.GetFields());
  data->Edit();
  data->FieldByName("FieldName")->SetAsString("Renamed");
  // Setting the name in the edit buffer is accepted; the refusal comes when Post passes it to the
  // field, and Cancel then drops the edit.
  EXPECT_THROW_MSG(data->Post(), EDatabaseError,
                   "Orders: Cannot perform this operation on an open dataset");
  data->Cancel();
  EXPECT_EQ(FSource.GetFields()->GetField(0)->GetFieldName(), "ID");
}

TEST_F(FieldProviders, TheFieldListShowsFullNamesThatCannotBeRenamedThroughIt) {
  FSource.Open();
  TWexFieldListProvider provider(nullptr);
  auto data = OpenOver(provider, FSource.GetFieldList());
  EXPECT_EQ(data->GetFields()->GetField(0)->GetFieldName(), "_Item");
  EXPECT_TRUE(data->FieldByName("_Item")->GetReadOnly());
  EXPECT_EQ(Column(*data, "_Item"), (std::vector<String>{"ID", "Customer", "Total"}));
  // None of these fields lies inside an object field, so the full name and the plain field name
  // are the same.
  EXPECT_EQ(Column(*data, "FieldName"), Column(*data, "_Item"));
}

TEST_F(FieldProviders, DefinitionsAreInsertedAndDeletedWhileTheirDataSetIsClosed) {
  TWexFieldDefsProvider provider(nullptr);
  auto data = OpenOver(provider, FSource.GetFieldDefs());
  EXPECT_EQ(Column(*data, "Name"), (std::vector<String>{"ID", "Customer", "Total"}));
  data->Append();
  data->FieldByName("Name")->SetAsString("Note");
  // The enumerated type is given as text, by the name of its value.
  data->FieldByName("DataType")->SetAsString("ftMemo");
  data->Post();
  data->First();
  data->Delete();
  EXPECT_EQ(FSource.GetFieldDefs()->GetCount(), 3);
  EXPECT_EQ(FSource.GetFieldDefs()->GetFieldDef(0)->GetName(), "Customer");
  // After the insert the order is ID, Customer, Total, Note. Deleting the first moves the rest up,
  // so Note with its memo type is now at index 2.
  EXPECT_EQ(FSource.GetFieldDefs()->GetFieldDef(2)->GetDataType(), ftMemo);
}

TEST_F(FieldProviders, TheDefinitionsOfAnOpenDataSetRefuseEveryChange) {
  FSource.Open();
  TWexFieldDefsProvider defs(nullptr);
  TWexFieldDefListProvider defList(nullptr);
  const char* open = "Orders: Cannot perform this operation on an open dataset";
  for (auto [provider, instance] :
       {std::pair<TWexCustomDataProvider*, TObject*>{&defs, FSource.GetFieldDefs()},
        {&defList, FSource.GetFieldDefList()}}) {
    SCOPED_TRACE(provider->ClassName());
    auto data = OpenOver(*provider, instance);
    data->Edit();
    data->FieldByName("Size")->SetAsInteger(99);
    EXPECT_THROW_MSG(data->Post(), EDatabaseError, open);
    data->Cancel();
    // The first definition is ID, which was added without a size, so 0 shows that the refused 99
    // never reached it.
    EXPECT_EQ(FSource.GetFieldDefs()->GetFieldDef(0)->GetSize(), 0);
  }
  auto data = OpenOver(defs, FSource.GetFieldDefs());
  // Unlike the fields, whose insertion and deletion end in a silent EAbort, the definitions raise
  // the source's own error with its message.
  EXPECT_THROW_MSG(data->Delete(), EDatabaseError, open);
  data->Append();
  EXPECT_THROW_MSG(data->Post(), EDatabaseError, open);
  data->Cancel();
  EXPECT_EQ(FSource.GetFieldDefs()->GetCount(), 3);
}

TEST_F(FieldProviders, TheFieldDefListInThePivotLayoutHasAColumnPerDefinition) {
  TWexFieldDefListProvider provider(nullptr);
  // The layout is chosen before the dataset opens, because it decides which columns there are.
  provider.SetPivotTable(true);
  auto data = OpenOver(provider, FSource.GetFieldDefList());
  std::vector<String> names;
  for (Integer i = 0; i < data->GetFields()->GetCount(); ++i)
    names.push_back(data->GetFields()->GetField(i)->GetFieldName());
  // One column holds the property names and one follows for each definition. The first value
  // column has no number, so ID is _Values, Customer is _Values_1 and Total is _Values_2.
  EXPECT_EQ(names, (std::vector<String>{"_Names", "_Values", "_Values_1", "_Values_2"}));
  ASSERT_TRUE(data->Locate("_Names", "Name", {}));
  EXPECT_EQ(data->FieldByName("_Values_1")->GetAsString(), "Customer");
  // In this layout a property is a row, so the size of Customer is found by locating the row Size
  // and reading that definition's column.
  ASSERT_TRUE(data->Locate("_Names", "Size", {}));
  EXPECT_EQ(data->FieldByName("_Values_1")->GetAsInteger(), 30);
}

TEST_F(FieldProviders, EachAcceptsOnlyItsOwnList) {
  TWexFieldsProvider fields(nullptr);
  TWexFieldDefListProvider defList(nullptr);
  // The instance is given to the provider directly. Neither provider has a name, so the messages
  // have no name in front of them.
  EXPECT_THROW_MSG(fields.SetInstance(FSource.GetFieldDefs()), EDatabaseError,
                   "'TFieldDefs' is not a valid class type - expected 'TFields'");
  // The dataset's own class of field list.
  EXPECT_THROW_MSG(defList.SetInstance(FSource.GetFieldList()), EDatabaseError,
                   "'TFieldList' is not a valid class type - expected 'TFieldDefList'");
}

}  // namespace
}  // namespace list_test
