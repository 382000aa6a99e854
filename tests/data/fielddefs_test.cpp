// Field definitions and fields of a TWexData: definitions rebuilt from persistent fields,
// fields hidden when first made, internal-calculated names, display widths and labels, fields
// added in code, and nested datasets.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/data/wex_custom_data.h"
#include "counting_destroy_fields.h"
#include "rtl/db/field.h"
#include "rtl/db/field_defs.h"
#include "rtl/db/fields.h"
#include "rtl/db/numeric_fields.h"
#include "rtl/db/object_fields.h"
#include "rtl/db/string_fields.h"
#include "testing/expect_throw.h"
#include "testing/memory_dataset.h"

namespace {

using namespace rtl;
using namespace wex;

// Drives the field and definition handling of a dataset that gtest builds anew for each test,
// closed and without fields or definitions. The helpers supply the two possible inputs:
// AddPersistent puts in ready-made fields, AddDef puts in definitions. A test then lets the
// dataset derive one from the other, by Open or by AddAllFields, and compares both lists. Loops
// inside a test share the one dataset, so they empty its fields and definitions by hand between
// rounds. The name People given here is the prefix that several expected error messages carry.
class FieldDefsTest : public ::testing::Test {
 protected:
  FieldDefsTest() { FData.SetName("People"); }

  // A persistent field of the dataset (owned by it, as a form would own it).
  template <class TFieldClass>
  TFieldClass* AddPersistent(const String& Name, Integer Size = 0) {
    // The dataset is the owner, so tests hold the returned pointer without ever deleting it.
    auto* field = new TFieldClass(&FData);
    field->SetFieldName(Name);
    // Size 0 leaves the size the field class starts with.
    if (Size != 0) field->SetSize(Size);
    // The field joins the dataset last, when its name and size are already set.
    field->SetDataSet(&FData);
    return field;
  }

  TFieldDef* AddDef(const String& Name, TFieldType DataType, Integer Size = 0,
                    TFieldAttributes Attributes = {}) {
    FData.GetFieldDefs()->Add(Name, DataType, Size);
    TFieldDef* def = FData.GetFieldDefs()->Find(Name);
    def->SetAttributes(Attributes);
    return def;
  }

  TWexData FData{nullptr};
};

TEST_F(FieldDefsTest, DefinitionsAreRebuiltFromPersistentDataFields) {
  AddPersistent<TIntegerField>("Id")->SetRequired(true);
  AddPersistent<TStringField>("Name", 20)->SetReadOnly(true);
  AddPersistent<TIntegerField>("Hidden")->SetVisible(false);
  AddPersistent<TIntegerField>("Total")->SetFieldKind(fkCalculated);
  FData.Open();
  struct TExpected {
    const char* Name;
    TFieldType DataType;
    Integer Size;
    TFieldAttributes Attributes;
  };
  // Each property of a field comes back as one attribute: required as faRequired, read-only as
  // faReadonly, not visible as faInvisible. The sets are compared whole, so an extra attribute
  // fails as well.
  const TExpected expected[] = {
      {"Id", ftInteger, 0, {faRequired}},
      {"Name", ftString, 20, {faReadonly}},
      {"Hidden", ftInteger, 0, {faInvisible}},
  };
  const TFieldDefs* defs = FData.GetFieldDefs();
  // Four fields give three definitions: Total is calculated, so it holds no data to define.
  ASSERT_EQ(defs->GetCount(), 3);
  for (Integer i = 0; i < 3; ++i) {
    SCOPED_TRACE(expected[i].Name);
    const TFieldDef* def = defs->GetFieldDef(i);
    EXPECT_EQ(def->GetName(), expected[i].Name);
    EXPECT_EQ(def->GetDataType(), expected[i].DataType);
    EXPECT_EQ(def->GetSize(), expected[i].Size);
    EXPECT_EQ(def->GetAttributes(), expected[i].Attributes);
    EXPECT_FALSE(def->GetInternalCalcField());
  }
  EXPECT_FALSE(FData.GetStoreDefs());  // rebuilding is no change of the stored definitions
}

TEST_F(FieldDefsTest, DefinitionsAreKeptUnlessFewerThanTheFields) {
  AddDef("Id", ftInteger);
  AddDef("Name", ftString, 10);
  AddDef("Extra", ftInteger);
  AddPersistent<TIntegerField>("Id");
  AddPersistent<TStringField>("Name", 10);
  FData.Open();
  // Three definitions against two fields is not fewer, so they stay as they are, Extra included,
  // although no field belongs to it.
  EXPECT_EQ(FData.GetFieldDefs()->GetCount(), 3);
  FData.Close();
  FData.GetFieldDefs()->Clear();
  AddDef("Id", ftInteger);
  FData.Open();
  // One definition against two fields is fewer, so the list was rebuilt from the fields and Name
  // came back.
  ASSERT_EQ(FData.GetFieldDefs()->GetCount(), 2);
  EXPECT_EQ(FData.GetFieldDefs()->GetFieldDef(1)->GetName(), "Name");
}

TEST_F(FieldDefsTest, AnArrayDefinitionCountsItsElements) {
  auto* scores = AddPersistent<TArrayField>("Scores");
  for (const char* name : {"S0", "S1", "S2", "S3"}) {
    auto* element = new TIntegerField(&FData);
    element->SetFieldName(name);
    // An element hangs on its parent field and not on the dataset, which is why it counts as a
    // child of Scores.
    element->SetParentField(scores);
  }
  FData.Open();
  const TFieldDef* def = FData.GetFieldDefs()->Find("Scores");
  // No size was given to Scores; the 4 comes from its elements.
  EXPECT_EQ(def->GetSize(), 4);
  EXPECT_EQ(def->GetChildDefs()->GetCount(), 4);
}

TEST_F(FieldDefsTest, TheFirstFieldsMadeAreHidden) {
  AddDef("Secret", ftInteger, 0, {faInvisible});
  AddDef("Shown", ftInteger);
  // Matches RowState, one of the default internal-calculated names, although the case differs.
  AddDef("rowstate", ftInteger);
  FData.AddAllFields();
  EXPECT_TRUE(FData.GetFieldDefs()->Find("rowstate")->GetInternalCalcField());
  EXPECT_FALSE(FData.FieldByName("Secret")->GetVisible());
  EXPECT_TRUE(FData.FieldByName("Shown")->GetVisible());
  TField* rowState = FData.FieldByName("rowstate");
  EXPECT_EQ(rowState->GetFieldKind(), fkInternalCalc);
  // Its definition has no faInvisible: being internal-calculated is enough to hide it.
  EXPECT_FALSE(rowState->GetVisible());
}

TEST_F(FieldDefsTest, FieldsMadeLaterAreHiddenOnlyWhileDesigning) {
  for (bool designing : {false, true}) {
    SCOPED_TRACE(designing ? "designing" : "running");
    FData.SetDesigning(designing);
    FData.GetFieldDefs()->Clear();
    AddDef("A", ftInteger, 0, {faInvisible});
    AddDef("B", ftInteger, 0, {faInvisible});
    // With this field present, AddAllFields no longer makes the first fields of the dataset, which
    // is the difference from the test above.
    AddPersistent<TIntegerField>("A");
    FData.AddAllFields();
    // While designing, even the persistent A, visible until then, is hidden by its definition; at
    // run time faInvisible is ignored for both fields.
    EXPECT_EQ(FData.FieldByName("A")->GetVisible(), !designing);
    EXPECT_EQ(FData.FieldByName("B")->GetVisible(), !designing);
    // Takes the persistent A away too, so the next round can add it afresh.
    FData.RemoveFields();
    EXPECT_EQ(FData.GetFields()->GetCount(), 0);
  }
}

TEST_F(FieldDefsTest, InternalCalcFieldNamesOmitTheDefault) {
  struct TCase {
    const char* Given;
    const char* ReadBack;
    bool Stored;
  };
  // An empty list reads back as the default and is not stored. The comparison with the default is
  // exact: "rowlevel" in place of "RowLevel" already counts as a value of its own. Blanks after a
  // semicolon are kept as given.
  const TCase cases[] = {
      {"RowLevel;RowOrder;RowState", "RowLevel;RowOrder;RowState", false},
      {"", "RowLevel;RowOrder;RowState", false},
      {"Level; Depth", "Level; Depth", true},
      {"rowlevel;RowOrder;RowState", "rowlevel;RowOrder;RowState", true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Given);
    FData.SetInternalCalcFieldNames(c.Given);
    EXPECT_EQ(FData.GetInternalCalcFieldNames(), c.ReadBack);
    EXPECT_EQ(FData.IsInternalCalcFieldNamesStored(), c.Stored);
  }
}

TEST_F(FieldDefsTest, NamingInternalCalcFieldsMarksTheirDefinitionsAtOnce) {
  TFieldDef* depth = AddDef("depth", ftInteger);
  TFieldDef* rowOrder = AddDef("RowOrder", ftInteger);
  rowOrder->SetInternalCalcField(true);
  // No field is made and nothing is opened here, so the marks come from the setter itself. "Depth"
  // finds the definition "depth" whatever the case, and "Level" may lack a definition.
  FData.SetInternalCalcFieldNames("Level;Depth");
  EXPECT_TRUE(depth->GetInternalCalcField());
  EXPECT_TRUE(rowOrder->GetInternalCalcField());  // never set back
}

TEST_F(FieldDefsTest, DefaultWidthCapsTextFields) {
  struct TCase {
    Integer DefaultWidth;
    Integer Size;
    Integer DisplayWidth;
  };
  // The width is the smaller of cap and size: 30 and 100 give 30, 30 and 10 give 10. A cap of 0 or
  // less means no cap, so size 100 stays 100.
  constexpr TCase cases[] = {{30, 100, 30}, {30, 10, 10}, {0, 100, 100}, {-5, 100, 100}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.DefaultWidth);
    FData.SetDefaultWidth(c.DefaultWidth);
    // A negative width is stored as 0: -5 reads back as 0.
    EXPECT_EQ(FData.GetDefaultWidth(), std::max(c.DefaultWidth, 0));
    FData.GetFieldDefs()->Clear();
    AddDef("Text", ftString, c.Size);
    AddDef("Number", ftInteger);
    FData.AddAllFields();
    EXPECT_EQ(FData.FieldByName("Text")->GetDisplayWidth(), c.DisplayWidth);
    FData.RemoveFields();
  }
}

TEST_F(FieldDefsTest, ChangingDefaultWidthTidiesTheFieldsAgain) {
  TStringField* text = AddPersistent<TStringField>("Text", 100);
  TIntegerField* number = AddPersistent<TIntegerField>("Number");
  number->SetDisplayWidth(3);
  text->SetDisplayWidth(7);
  FData.SetDefaultWidth(50);
  // The width of 7 set by hand is lost: the field is measured anew from its size, 100 capped to
  // 50.
  EXPECT_EQ(text->GetDisplayWidth(), 50);
  EXPECT_EQ(number->GetDisplayWidth(), 3);  // only text-like fields
  FData.SetDefaultWidth(0);
  // Without a cap the width returns to the size of 100, not to the earlier 7.
  EXPECT_EQ(text->GetDisplayWidth(), 100);
}

TEST_F(FieldDefsTest, UpdateFieldsDropsOneLeadingUnderscorePerCall) {
  // No label is set, so the display label starts out as the field name.
  TIntegerField* name = AddPersistent<TIntegerField>("_Name");
  TIntegerField* twice = AddPersistent<TIntegerField>("Twice");
  twice->SetDisplayLabel("__Label");
  FData.UpdateFields();
  EXPECT_EQ(name->GetDisplayLabel(), "Name");
  EXPECT_EQ(twice->GetDisplayLabel(), "_Label");
  FData.UpdateFields();
  // The second call takes the next underscore: "__Label", "_Label", "Label".
  EXPECT_EQ(twice->GetDisplayLabel(), "Label");
  // Only the label changes; lookups by field name still need the underscore.
  EXPECT_EQ(name->GetFieldName(), "_Name");
}

TEST_F(FieldDefsTest, FieldsAddedInCodeLeaveNoDefinitionUntilOpened) {
  TField* code = FData.AddDataField("Code", ftString, 8);
  TField* doubled = FData.AddCalcField("Doubled", ftInteger, 0);
  EXPECT_EQ(FData.GetFieldDefs()->GetCount(), 0);
  ASSERT_EQ(FData.GetFields()->GetCount(), 2);
  EXPECT_EQ(code->GetFieldKind(), fkData);
  EXPECT_EQ(code->GetSize(), 8);
  EXPECT_FALSE(code->GetReadOnly());
  EXPECT_EQ(doubled->GetFieldKind(), fkCalculated);
  EXPECT_TRUE(doubled->GetReadOnly());
  FData.Open();
  // No definitions against two fields is fewer, so opening builds them, and the calculated Doubled
  // is left out.
  ASSERT_EQ(FData.GetFieldDefs()->GetCount(), 1);
  EXPECT_EQ(FData.GetFieldDefs()->GetFieldDef(0)->GetName(), "Code");
  EXPECT_EQ(FData.GetFieldDefs()->GetFieldDef(0)->GetSize(), 8);
}

TEST_F(FieldDefsTest, LookupFieldsAddedInCodeCarryTheirKeys) {
  TWexData lookup(nullptr);
  TField* label = FData.AddLookupField("Label", ftString, 12, &lookup, "Code", "Key", "Text");
  EXPECT_EQ(FData.GetFieldDefs()->GetCount(), 0);
  EXPECT_EQ(label->GetFieldKind(), fkLookup);
  EXPECT_TRUE(label->GetReadOnly());
  EXPECT_EQ(label->GetSize(), 12);
  EXPECT_EQ(label->GetLookupDataSet(), &lookup);
  EXPECT_EQ(label->GetKeyFields(), "Code");
  EXPECT_EQ(label->GetLookupKeyFields(), "Key");
  EXPECT_EQ(label->GetLookupResultField(), "Text");
  // The lookup dataset is a local and dies before FData does, so the field pointing to it has to
  // go first.
  FData.RemoveFields();
}

TEST_F(FieldDefsTest, AddingAFieldThatFailsLeavesNothingBehind) {
  FData.AddDataField("Code", ftString, 8);
  EXPECT_THROW_MSG(FData.AddDataField("Odd", ftUnknown, 0), EDatabaseError,
                   "People: Field 'Odd' is of an unknown type");
  EXPECT_THROW_MSG(FData.AddCalcField("Code", ftInteger, 0), EDatabaseError,
                   "People: A field named 'Code' already exists");
  EXPECT_THROW_MSG(FData.AddDataField("Neg", ftString, -1), EDatabaseError,
                   "Invalid size -1 for field 'Neg'");
  // The field is made, but its lookup dataset is refused: the field goes again.
  EXPECT_THROW_MSG(FData.AddLookupField("Self", ftString, 8, &FData, "Code", "Code", "Code"),
                   EDatabaseError, "Circular datalinks are not allowed");
  EXPECT_EQ(FData.GetFieldDefs()->GetCount(), 0);
  // Just Code from the first call is left; the four refused fields are gone.
  EXPECT_EQ(FData.GetFields()->GetCount(), 1);
  FData.Open();
  // From here the dataset is open, and both adding and removing fields are refused.
  EXPECT_THROW_MSG(FData.AddDataField("Late", ftInteger, 0), EDatabaseError,
                   "People: Cannot perform this operation on an open dataset");
  EXPECT_THROW_MSG(FData.RemoveFields(), EDatabaseError,
                   "People: Cannot perform this operation on an open dataset");
}

TEST_F(FieldDefsTest, ChangingTheDefinitionsTurnsStoreDefsOn) {
  EXPECT_FALSE(FData.GetStoreDefs());
  AddDef("Id", ftInteger);
  // Contrast this with definitions rebuilt on opening, which leave StoreDefs off.
  EXPECT_TRUE(FData.GetStoreDefs());
}

TEST_F(FieldDefsTest, NestedDatasetsAreMadeThroughOnCreateNested) {
  auto* items = AddPersistent<TDataSetField>("Items");
  TDataSet* seen = nullptr;
  FData.SetOnCreateNested([&](TDataSet* DataSet, TDataSet* Nested, TDataSetField* Field) {
    EXPECT_EQ(DataSet, &FData);
    EXPECT_EQ(Field, items);
    EXPECT_TRUE(Nested->GetObjectView());
    // The handler runs before the nested dataset is linked to its field; the link exists once
    // GetNestedDataSet returns, as checked below.
    EXPECT_EQ(Nested->GetDataSetField(), nullptr);
    seen = Nested;
  });
  TDataSet* nested = items->GetNestedDataSet();
  EXPECT_EQ(nested, seen);
  // With no nested class chosen, the nested dataset is a TWexData like its parent.
  EXPECT_EQ(nested->ClassType(), TWexData::StaticClass());
  EXPECT_EQ(nested->GetOwner(), items);
  EXPECT_EQ(nested->GetDataSetField(), items);
}

TEST_F(FieldDefsTest, ANestedDatasetWhoseCreationFailsIsFreed) {
  auto* items = AddPersistent<TDataSetField>("Items");
  FData.SetOnCreateNested([](TDataSet*, TDataSet*, TDataSetField*) { DatabaseError("refused"); });
  EXPECT_THROW_MSG(items->GetNestedDataSet(), EDatabaseError, "refused");
  // The nested dataset is owned by the field, so a count of 0 shows that the failed one was freed.
  EXPECT_EQ(items->GetComponentCount(), 0);
  FData.SetOnCreateNested(nullptr);
  // The failure is not remembered: the next request makes a new dataset.
  EXPECT_NE(items->GetNestedDataSet(), nullptr);
}

TEST_F(FieldDefsTest, MakingFieldsEmptiesNestedDatasetsWithoutDefinitions) {
  for (bool defined : {false, true}) {
    SCOPED_TRACE(defined ? "with a definition" : "without definitions");
    auto* items = AddPersistent<TDataSetField>("Items");
    TDataSet* nested = items->GetNestedDataSet();
    auto* quantity = new TIntegerField(nested);
    quantity->SetFieldName("Qty");
    quantity->SetDataSet(nested);
    // The sole difference between the rounds: with this definition the nested Qty field survives
    // AddAllFields on the parent, without it the field is destroyed.
    if (defined) nested->GetFieldDefs()->Add("Qty", ftInteger);
    AddDef("Items", ftDataSet);
    AddDef("Other", ftInteger);
    FData.AddAllFields();
    EXPECT_EQ(nested->GetFields()->GetCount(), defined ? 1 : 0);
    FData.RemoveFields();
    FData.GetFieldDefs()->Clear();
  }
}

// A nested dataset of another class than its parent, counting the calls of its DestroyFields.
class TCountingNested : public wextest::TCountingDestroyFields<wextest::TMemoryDataSet> {
  RTL_DECLARE_CLASS(TCountingNested, wextest::TCountingDestroyFields<wextest::TMemoryDataSet>)

 public:
  using Inherited::Inherited;
};
RTL_IMPLEMENT_CLASS(TCountingNested)

TEST_F(FieldDefsTest, NestedDatasetsOfAnotherClassAreEmptiedThroughTheirOwnDestroyFields) {
  // Has to come before the first GetNestedDataSet, which creates the dataset.
  FData.SetNestedDataSetClass(TCountingNested::StaticClass());
  auto* items = AddPersistent<TDataSetField>("Items");
  auto* nested = dynamic_cast<TCountingNested*>(items->GetNestedDataSet());
  ASSERT_NE(nested, nullptr);
  auto* quantity = new TIntegerField(nested);
  quantity->SetFieldName("Qty");
  quantity->SetDataSet(nested);
  AddDef("Items", ftDataSet);
  FData.AddAllFields();
  // The parent empties it through this one call, so an override in the nested class takes effect.
  EXPECT_EQ(nested->DestroyCalls, 1);
  EXPECT_EQ(nested->GetFields()->GetCount(), 0);
}

TEST_F(FieldDefsTest, ANestedDatasetTakesTheChildDefinitionsOfItsField) {
  TFieldDef* items = AddDef("Items", ftDataSet);
  items->GetChildDefs()->Add("Sku", ftString, 10);
  items->GetChildDefs()->Add("Qty", ftInteger);
  FData.Open();
  auto* field = dynamic_cast<TDataSetField*>(FData.FieldByName("Items"));
  ASSERT_NE(field, nullptr);
  TDataSet* nested = field->GetNestedDataSet();
  // Opening the parent does not stand in for this: the nested dataset is opened itself, then holds
  // the two child definitions and the fields made from them.
  nested->Open();
  ASSERT_EQ(nested->GetFieldDefs()->GetCount(), 2);
  EXPECT_EQ(nested->GetFieldDefs()->GetFieldDef(0)->GetName(), "Sku");
  EXPECT_EQ(nested->GetFieldDefs()->GetFieldDef(0)->GetSize(), 10);
  EXPECT_NE(nested->FindField("Qty"), nullptr);
}

}  // namespace
