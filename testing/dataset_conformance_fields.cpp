// Conformance: calculated fields (OnCalcFields) and lookup fields.
#include <string>
#include <vector>

#include "rtl/db/field.h"
#include "rtl/db/numeric_fields.h"
#include "rtl/db/string_fields.h"
#include "testing/dataset_conformance.h"

namespace wextest {
namespace {

using namespace rtl;

// Adds the calculated field Twice (an integer) to a closed dataset with persistent fields.
TField* AddTwice(TDataSet* DataSet) {
  // The name and the kind are set before SetDataSet attaches the field, so the dataset receives it
  // already marked as calculated. Callers have to do this between MakePersistentFields and Open.
  auto* twice = new TIntegerField(DataSet);
  twice->SetFieldName("Twice");
  twice->SetFieldKind(fkCalculated);
  twice->SetDataSet(DataSet);
  return twice;
}

TEST_P(DataSetCalcFields, OnCalcFieldsComputesEachRowInTheCalcState) {
  TDataSet* dataSet = Make(Numbered(4));
  MakePersistentFields(dataSet);
  TField* twice = AddTwice(dataSet);
  // Set before Open, which already runs the calculation. Writing Twice is allowed here although
  // the dataset is not being edited, because the handler runs in dsCalcFields.
  dataSet->SetOnCalcFields([this](TDataSet* D) {
    Events.Record("OnCalcFields", D->GetState());
    D->FieldByName("Twice")->SetAsInteger(2 * Id(D));
  });
  dataSet->Open();
  // Stops the test if the handler did not run, as front() on an empty list is undefined.
  ASSERT_FALSE(Events.Entries().empty());
  // Checks the first entry alone, leaving a class free to calculate a row more than once.
  EXPECT_EQ(Events.Entries().front(), "OnCalcFields(dsCalcFields)");
  EXPECT_EQ(dataSet->GetState(), dsBrowse);
  EXPECT_EQ(twice->GetFieldKind(), fkCalculated);
  for (dataSet->First(); !dataSet->GetEof(); dataSet->Next()) {
    EXPECT_EQ(twice->GetAsInteger(), 2 * Id(dataSet));
  }
}

TEST_P(DataSetCalcFields, WithoutAutoCalcFieldsOnlyEditingComputes) {
  TDataSet* dataSet = Make(Numbered(3));
  MakePersistentFields(dataSet);
  TField* twice = AddTwice(dataSet);
  dataSet->SetAutoCalcFields(false);
  dataSet->SetOnCalcFields([](TDataSet* D) { D->FieldByName("Twice")->SetAsInteger(2 * Id(D)); });
  dataSet->Open();
  // With the automatic calculation off, opening and showing row 1 leaves the field null.
  EXPECT_TRUE(twice->GetIsNull());
  if (!Can(caEdit)) return;  // the rest needs editing
  // Entering dsEdit runs the handler even so: ID 1 gives 2.
  dataSet->Edit();
  EXPECT_EQ(twice->GetAsInteger(), 2);
}

TEST_P(DataSetCalcFields, ChangingADataFieldRecomputesAndNothingCalculatedIsStored) {
  WEX_REQUIRE_ABILITY(caEdit);
  WEX_REQUIRE_ABILITY(caManyColumns);
  TDataSet* dataSet = Make(Numbered(3));
  MakePersistentFields(dataSet);
  TField* twice = AddTwice(dataSet);
  dataSet->SetOnCalcFields([](TDataSet* D) { D->FieldByName("Twice")->SetAsInteger(2 * Id(D)); });
  dataSet->Open();
  dataSet->Edit();
  dataSet->FieldByName("ID")->SetAsInteger(10);
  // The new value shows before Post: writing 10 to ID runs the handler at once, which gives 20.
  EXPECT_EQ(twice->GetAsInteger(), 20);
  dataSet->Post();
  EXPECT_EQ(twice->GetAsInteger(), 20);
  const std::vector<TRow> rows = Maker().StoredRows(dataSet);
  // Two values, ID and Name, mean that Twice was not written to the storage as a third.
  ASSERT_EQ(rows[0].size(), 2u);
  EXPECT_EQ(rows[0][0].AsInteger(), 10);
}

TEST_P(DataSetCalcFields, CalculatedFieldsStartEmptyForEachCalculation) {
  TDataSet* dataSet = Make(Numbered(4));
  MakePersistentFields(dataSet);
  TField* twice = AddTwice(dataSet);
  // Only even IDs get a value: an odd row must not show the value of the row before.
  dataSet->SetOnCalcFields([](TDataSet* D) {
    // Leaving the field unwritten for odd IDs is the point: whatever it then shows was there
    // before the handler ran.
    if (Id(D) % 2 == 0) D->FieldByName("Twice")->SetAsInteger(2 * Id(D));
  });
  dataSet->Open();
  std::vector<std::string> shown;
  for (dataSet->First(); !dataSet->GetEof(); dataSet->Next()) {
    shown.push_back(twice->GetIsNull() ? "Null" : twice->GetAsString());
  }
  // IDs 1 to 4 give null, 2 * 2, null and 2 * 4. A value kept from the row before would put "4" in
  // third place.
  EXPECT_EQ(shown, (std::vector<std::string>{"Null", "4", "Null", "8"}));
  if (!Can(caEdit)) return;  // the rest needs editing
  dataSet->SetRecNo(2);
  dataSet->Edit();
  // Row 2 showed 4 until now. The new ID is odd, so the handler writes nothing, and the field is
  // null only if it was cleared before this calculation too.
  dataSet->FieldByName("ID")->SetAsInteger(3);
  EXPECT_TRUE(twice->GetIsNull());
}

// Fruit whose ColorID names a row of a second dataset, Colors; the lookup field ColorName shows
// that row's Color.
TEST_P(DataSetCalcFields, ALookupFieldShowsTheMatchingRowOfItsLookupDataSet) {
  WEX_REQUIRE_ABILITY(caManyColumns);
  // Opened before the fruit, whose lookups read from it, and under a name of its own to keep the
  // two datasets apart.
  TDataSet* colors = Open(
      {{{"ColorID", ftInteger}, {"Color", ftString, 10}}, {{1, "Red"}, {2, "Green"}}}, "Colors");
  TDataSet* fruit =
      Make({{{"ID", ftInteger}, {"ColorID", ftInteger}}, {{1, 2}, {2, 1}, {3, Null()}, {4, 9}}});
  MakePersistentFields(fruit);
  auto* colorName = new TStringField(fruit);
  colorName->SetFieldName("ColorName");
  colorName->SetSize(10);
  colorName->SetFieldKind(fkLookup);
  colorName->SetLookupDataSet(colors);
  // Names the field in the fruit that holds the key, while LookupKeyFields names the one searched
  // in Colors. Both happen to be called ColorID here.
  colorName->SetKeyFields("ColorID");
  colorName->SetLookupKeyFields("ColorID");
  colorName->SetLookupResultField("Color");
  colorName->SetDataSet(fruit);
  fruit->Open();
  std::vector<std::string> shown;
  for (fruit->First(); !fruit->GetEof(); fruit->Next()) {
    shown.push_back(colorName->GetIsNull() ? "Null" : colorName->GetAsString());
  }
  // Key 2 finds Green and key 1 finds Red. The third row has no key and the fourth asks for 9,
  // which Colors lacks: both give null and not an error.
  EXPECT_EQ(shown, (std::vector<std::string>{"Green", "Red", "Null", "Null"}));
  EXPECT_EQ(colors->FieldByName("ColorID")->GetAsInteger(), 1);  // the lookups did not move it
  if (!Can(caEdit)) return;                                      // the rest needs editing
  fruit->First();
  fruit->Edit();
  // Changing the key repeats the lookup while the row is still being edited, so Green turns to Red
  // without a post.
  fruit->FieldByName("ColorID")->SetAsInteger(1);
  EXPECT_EQ(colorName->GetAsString(), "Red");
}

}  // namespace

WEX_DEFINE_DATASET_SUITE(DataSetCalcFields)

}  // namespace wextest
