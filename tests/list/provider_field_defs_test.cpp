// The property model's field definitions: the special fields, the type mapping with its sizes
// and ExactMatch, read-only and invisible properties, object properties, the pivot columns.
#include <gtest/gtest.h>

#include <vector>

#include "core/data/wex_custom_data.h"
#include "core/list/wex_list_provider.h"
#include "items.h"
#include "rtl/classes/string_list.h"
#include "rtl/typinfo/typinfo.h"

namespace list_test {
namespace {

// Shows the pivot names the property model made.
class TOpenListProvider : public TWexListProvider {
 public:
  using TWexListProvider::TWexListProvider;
  // Gives the base's whole ordered name list as one text, so a test can check content and order in
  // a single expectation.
  String PivotNames() { return PropNames().GetCommaText(); }
};

// GoogleTest builds a new fixture for each test, so an option set in one test does not reach the
// next. No instance is set here: unless a test sets one, the definitions come from the item class
// alone.
class ProviderFieldDefs : public ::testing::Test {
 protected:
  // The default member initialisers have run before this body, so FProvider already points to a
  // provider.
  ProviderFieldDefs() { FProvider->SetItemClass(TItem::StaticClass()); }
  // FProvider is a raw pointer that the fixture created, so the fixture frees it. The body runs
  // before FData is destroyed.
  ~ProviderFieldDefs() override { delete FProvider; }

  // Rebuilds the definitions from the provider's present options. The result is the same list
  // object on each call, emptied and refilled, so call it again after changing an option and look
  // the fields up anew.
  TFieldDefs* Defs() {
    // Without this a second call in one test would start from the definitions of the first, and
    // the counts and name lists would no longer match.
    FData.GetFieldDefs()->Clear();
    FProvider->AddFieldDefs(FData.GetFieldDefs());
    return FData.GetFieldDefs();
  }
  String Names() {
    TStringList names;
    TFieldDefs* defs = Defs();
    for (Integer i = 0; i < defs->GetCount(); ++i) names.Add(defs->GetFieldDef(i)->GetName());
    return names.GetCommaText();
  }

  TOpenListProvider* FProvider = new TOpenListProvider(nullptr);
  TWexData FData{nullptr};
};

TEST_F(ProviderFieldDefs, PropertyTypesMapToFieldTypesAndSizes) {
  struct TCase {
    const char* Name;
    TFieldType Type;
    TFieldType Exact;  // with ExactMatch
    Integer Size;      // for the string types
  };
  // Type and Exact differ in six rows: Tiny, Octet, Big, Letter, Ratio and Precise. Tiny, for
  // example, is ftSmallint by default and ftShortint with ExactMatch.
  const TCase cases[] = {
      {"Name", ftString, ftString, 20},
      {"Notes", ftMemo, ftMemo, 0},
      {"WideNotes", ftWideMemo, ftWideMemo, 0},
      {"Title", ftWideString, ftWideString, 80},
      {"Count", ftInteger, ftInteger, 0},
      {"Small", ftSmallint, ftSmallint, 0},
      {"Tiny", ftSmallint, ftShortint, 0},
      {"Octet", ftWord, ftByte, 0},
      {"Wide", ftWord, ftWord, 0},
      {"Big", ftInteger, ftLongWord, 0},
      {"Large", ftLargeint, ftLargeint, 0},
      {"Letter", ftWord, ftByte, 0},
      {"WideLetter", ftWord, ftWord, 0},
      {"Flag", ftBoolean, ftBoolean, 0},
      {"Kind", ftString, ftString, 10},
      {"Level", ftString, ftString, 15},
      {"Tones", ftString, ftString, 20},
      {"Price", ftCurrency, ftCurrency, 0},
      {"Day", ftDate, ftDate, 0},
      {"Clock", ftTime, ftTime, 0},
      {"Stamp", ftDateTime, ftDateTime, 0},
      {"Ratio", ftFloat, ftSingle, 0},
      {"Precise", ftFloat, ftExtended, 0},
      {"Amount", ftFloat, ftFloat, 0},
      {"Data", ftVariant, ftVariant, 0},
      {"Paint", ftString, ftString, 25},
      {"Charset", ftString, ftString, 20},
      {"Serial", ftInteger, ftInteger, 0},
      {"Secret", ftString, ftString, 80},
      {"Intf", ftInterface, ftInterface, 0},
      {"Disp", ftIDispatch, ftIDispatch, 0},
      {"Address", ftADT, ftADT, 0},
      {"Picture", ftGraphic, ftGraphic, 0},
      {"Lines", ftDataSet, ftDataSet, 0},
  };
  for (const bool exact : {false, true}) {
    FProvider->SetExactMatch(exact);
    TFieldDefs* defs = Defs();
    // The loop below looks up only names from the table, so a field missing from the table would
    // go unnoticed without this count of 34.
    EXPECT_EQ(defs->GetCount(), static_cast<Integer>(std::size(cases)));
    for (const TCase& c : cases) {
      SCOPED_TRACE(String(c.Name) + (exact ? " exact" : ""));
      TFieldDef* def = defs->Find(c.Name);
      // A fatal check, because the next lines dereference def.
      ASSERT_NE(def, nullptr);
      EXPECT_EQ(def->GetDataType(), exact ? c.Exact : c.Type);
      // Size is compared for the two string types alone; the 0 in the other rows is a filler that
      // is not checked.
      if (c.Type == ftString || c.Type == ftWideString) {
        EXPECT_EQ(def->GetSize(), c.Size);
      }
    }
  }
}

TEST_F(ProviderFieldDefs, ReadOnlyAndInvisiblePropertiesAndNestedObjects) {
  TFieldDefs* defs = Defs();
  // The whole attribute set is compared, so an additional attribute would fail as well as a
  // missing one.
  EXPECT_EQ(defs->Find("Serial")->GetAttributes(), TFieldAttributes{faReadonly});
  EXPECT_EQ(defs->Find("Secret")->GetAttributes(), TFieldAttributes{faInvisible});
  EXPECT_EQ(defs->Find("Count")->GetAttributes(), TFieldAttributes{});
  // A component property gives no field, an event neither.
  EXPECT_LT(defs->IndexOf("Keeper"), 0);
  // An object property becomes one ftADT field whose own properties are its child definitions:
  // here City with the default string size of 80, then Zip.
  TFieldDefs* address = defs->Find("Address")->GetChildDefs();
  ASSERT_EQ(address->GetCount(), 2);
  EXPECT_EQ(address->GetFieldDef(0)->GetName(), "City");
  EXPECT_EQ(address->GetFieldDef(0)->GetSize(), 80);
  EXPECT_EQ(address->GetFieldDef(1)->GetDataType(), ftInteger);
}

TEST_F(ProviderFieldDefs, StringFieldSizeSizesTheUndecoratedStrings) {
  // Title has no size of its own and goes from the default 80 to 33, while Name keeps its 20.
  FProvider->SetStringFieldSize(33);
  EXPECT_EQ(Defs()->Find("Title")->GetSize(), 33);
  EXPECT_EQ(Defs()->Find("Name")->GetSize(), 20);
}

TEST_F(ProviderFieldDefs, SpecialFieldsComeFirstReadOnly) {
  FProvider->SetItemClass(TAddress::StaticClass());
  FProvider->SetAddClassField(true);
  FProvider->SetAddRecNoField(true);
  FProvider->SetAddIndexField(true);
  // The order is the provider's, not that of the setters: the class field was switched on first
  // and still comes third.
  EXPECT_EQ(Names(), "_Index,_RecNo,_Class,City,Zip");
  TFieldDefs* defs = Defs();
  for (Integer i = 0; i < 3; ++i)
    EXPECT_EQ(defs->GetFieldDef(i)->GetAttributes(), TFieldAttributes{faReadonly});
  EXPECT_EQ(defs->GetFieldDef(0)->GetDataType(), ftInteger);
  EXPECT_EQ(defs->GetFieldDef(1)->GetDataType(), ftInteger);
  EXPECT_EQ(defs->GetFieldDef(2)->GetDataType(), ftString);
  EXPECT_EQ(defs->GetFieldDef(2)->GetSize(), 20);
}

TEST_F(ProviderFieldDefs, PivotColumnsFollowTheItemCount) {
  TObjectListOf<TAddress> addresses;
  FProvider->SetItemClass(TAddress::StaticClass());
  FProvider->SetPivotTable(true);
  FProvider->SetAddClassField(true);
  FProvider->SetInstance(&addresses);
  // Names() rebuilds the definitions, so the number of items is read afresh at each of these
  // checks.
  EXPECT_EQ(Names(), "_Class,_Names,_Values");  // no item or one: one value column
  for (int i = 0; i < 3; ++i) addresses.Add(new TAddress);
  // The first value column carries the bare name and the suffix starts at 1 for the second, so
  // three items end at _Values_2.
  EXPECT_EQ(Names(), "_Class,_Names,_Values,_Values_1,_Values_2");
  FProvider->SetValuesFieldName("V");
  EXPECT_EQ(Names(), "_Class,_Names,V,V_1,V_2");
  TFieldDefs* defs = Defs();
  EXPECT_EQ(defs->Find("_Names")->GetSize(), 40);
  EXPECT_EQ(defs->Find("_Names")->GetAttributes(), TFieldAttributes{faReadonly});
  EXPECT_EQ(defs->Find("V_1")->GetDataType(), ftVariant);
  EXPECT_EQ(defs->Find("V_1")->GetAttributes(), TFieldAttributes{});
  // One pivot row per property path, whatever the number of items.
  EXPECT_EQ(FProvider->GetRecordCount(), 2);
}

TEST_F(ProviderFieldDefs, PivotRowsAreThePropertyPathsThatGiveAValue) {
  FProvider->SetPivotTable(true);
  // From the 34 fields of the mapping test, Intf, Disp, Picture and Lines give no row, which
  // leaves 30. Address is replaced by its two paths, City and Zip, which makes 31.
  ASSERT_EQ(FProvider->GetPropCount(), 31);
  TStringList expected;
  // The text goes through a string list so that both sides of the comparison are formatted by the
  // same GetCommaText.
  expected.SetCommaText(
      "Name,Notes,WideNotes,Title,Count,Small,Tiny,Octet,Wide,Big,Large,Letter,WideLetter,Flag,"
      "Kind,Level,Tones,Price,Day,Clock,Stamp,Ratio,Precise,Amount,Data,Paint,Charset,Serial,"
      "Secret,Address.City,Address.Zip");
  EXPECT_EQ(FProvider->PivotNames(), expected.GetCommaText());
}

// A property of a class whose properties are being walked would be walked without end: it gives
// no field and no pivot row.
TEST_F(ProviderFieldDefs, AClassHoldingItsOwnClassIsNotWalkedAgain) {
  FProvider->SetItemClass(TNode::StaticClass());
  EXPECT_EQ(Names(), "Label");
  FProvider->SetPivotTable(true);
  EXPECT_EQ(FProvider->GetPropCount(), 1);
  EXPECT_EQ(FProvider->PivotNames(), "Label");
}

TEST_F(ProviderFieldDefs, TheDefaultItemClassGivesNoPropertyFields) {
  FProvider->SetItemClass(nullptr);
  // For a list provider a null item class means TObject, which publishes no property, rather than
  // no class at all.
  EXPECT_EQ(FProvider->ItemClass(), TObject::StaticClass());
  FProvider->SetAddIndexField(true);
  // The special fields do not depend on the item class, so the index field is still made.
  EXPECT_EQ(Names(), "_Index");
}

}  // namespace
}  // namespace list_test
