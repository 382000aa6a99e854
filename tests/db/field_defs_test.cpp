#include "rtl/db/field_defs.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "rtl/classes/string_list.h"
#include "rtl/db/bcd_fields.h"
#include "rtl/db/db_error.h"
#include "rtl/db/fields.h"
#include "rtl/db/object_fields.h"
#include "rtl/db/string_fields.h"
#include "rtl/typinfo/typinfo.h"
#include "testing/expect_throw.h"
#include "testing/memory_dataset.h"

namespace {

using namespace rtl;

// A memory dataset that counts how often its definitions are filled and how often it hears
// that they changed, and that can be marked as being loaded from a form file.
class TDefsDataSet : public wextest::TMemoryDataSet {
 public:
  using TMemoryDataSet::TMemoryDataSet;
  // Together with EndLoading this brackets a loading phase from outside the class. The two calls
  // belong in pairs, or the dataset would stay in the loading state.
  void BeginLoading() { Loading(); }
  void EndLoading() { Loaded(); }

  int Inits = 0;
  int Changes = 0;
  // Makes the next fill raise, to see what a failed Update leaves behind.
  bool FailInit = false;

 protected:
  void InternalInitFieldDefs() override {
    // Counted before the possible error, so a failed attempt counts as well. The inherited method,
    // which makes the definitions, is then not reached.
    ++Inits;
    if (FailInit) DatabaseError("No storage");
    TMemoryDataSet::InternalInitFieldDefs();
  }
  void DefChanged(TObject* Sender) override {
    ++Changes;
    // Passed on after counting, so that the dataset still reacts to the change as it would without
    // the counter.
    TMemoryDataSet::DefChanged(Sender);
  }
};

class FieldDefs : public ::testing::Test {
 protected:
  // The name is what puts "Data: " in front of the error messages expected below.
  FieldDefs() { FDataSet.SetName("Data"); }

  // "ID", then "Address" (ftADT) with the children "City" and "Zip".
  TFieldDef* AddAddress() {
    TFieldDefs* defs = FDataSet.GetFieldDefs();
    defs->Add("ID", ftInteger, 0, true);
    // Gives an unnamed definition already in the collection, which is then filled in step by step.
    // The pointer is needed to reach its child definitions.
    TFieldDef* address = defs->AddFieldDef();
    address->SetName("Address");
    address->SetDataType(ftADT);
    address->GetChildDefs()->Add("City", ftString, 30);
    address->GetChildDefs()->Add("Zip", ftString, 8);
    return address;
  }

  TDefsDataSet FDataSet{nullptr};
  // Owns the fields that CreateField makes. Being declared after FDataSet it is destroyed first,
  // so its fields go while the dataset they belong to still exists.
  TComponent FOwner{nullptr};
};

// Find ignores case, and a child reaches its dataset through its parent. Top-level definitions
// don't look into children, so "City" is not found there.
TEST_F(FieldDefs, ChildDefinitionsHaveFullNamesAndTheParentsDataSet) {
  TFieldDef* address = AddAddress();
  TFieldDef* city = address->GetChildDefs()->Find("CITY");
  EXPECT_EQ(city->GetFullName(), "Address.City");
  EXPECT_EQ(city->GetParentDef(), address);
  EXPECT_EQ(city->GetDataSet(), &FDataSet);
  EXPECT_TRUE(address->GetHasChildDefs());
  EXPECT_FALSE(city->GetHasChildDefs());

  // The flattened list puts children right after their parent and knows them by full name only, so
  // "Zip" alone finds nothing. Its Find answers a miss with nullptr, while its FieldByName raises.
  TFieldDefList* list = FDataSet.GetFieldDefList();
  TStringList names;
  names.Assign(list);
  EXPECT_EQ(names.GetCommaText(), "ID,Address,Address.City,Address.Zip");
  EXPECT_EQ(list->Find("address.zip"), address->GetChildDefs()->GetFieldDef(1));
  EXPECT_EQ(list->Find("Zip"), nullptr);
  EXPECT_THROW_MSG(list->FieldByName("Address.Street"), EDatabaseError,
                   "Data: Field 'Address.Street' not found");
  EXPECT_THROW_MSG(FDataSet.GetFieldDefs()->Find("City"), EDatabaseError,
                   "Data: Field 'City' not found");
}

TEST_F(FieldDefs, TheFlattenedListFollowsChanges) {
  TFieldDef* address = AddAddress();
  TFieldDefList* list = FDataSet.GetFieldDefList();
  EXPECT_EQ(list->GetCount(), 4);
  address->GetChildDefs()->Add("Street", ftString, 40);
  // Asked before the count, because reading the count brings the list up to date. The four entries
  // become five, with the new child after its siblings at index 4.
  EXPECT_FALSE(list->GetUpdated());
  EXPECT_EQ(list->GetCount(), 5);
  EXPECT_EQ(list->Get(4), "Address.Street");
}

// The refused calls must also leave no trace: the rejected name is not kept, and the three failed
// Add calls leave the count at 2.
TEST_F(FieldDefs, NamesAreUniqueIgnoringCase) {
  TFieldDefs* defs = FDataSet.GetFieldDefs();
  defs->Add("ID", ftInteger);
  EXPECT_THROW_MSG(defs->Add("id", ftString, 5), EDatabaseError,
                   "Data: A field definition named 'id' already exists");
  // A definition may exist without a name for a while; the check for duplicates comes when the
  // name is set.
  TFieldDef* other = defs->AddFieldDef();
  EXPECT_THROW_MSG(other->SetName("Id"), EDatabaseError,
                   "Data: A field definition named 'Id' already exists");
  EXPECT_EQ(other->GetName(), "");
  other->SetName("Name");
  other->SetName("NAME");  // its own name in other letters
  EXPECT_EQ(defs->IndexOf("name"), 1);
  EXPECT_THROW_MSG(defs->Add("", ftString), EDatabaseError, "Data: Field name missing");
  EXPECT_THROW_MSG(defs->Add("Neg", ftString, -1), EDatabaseError,
                   "Invalid size -1 for field 'Neg'");
  EXPECT_EQ(defs->GetCount(), 2);
}

// The required flag has no storage apart from the attributes: Add with true puts faRequired in the
// set, and SetRequired(false) takes out just that member and keeps faReadonly.
TEST_F(FieldDefs, RequiredIsAnAttribute) {
  TFieldDefs* defs = FDataSet.GetFieldDefs();
  defs->Add("A", ftString, 5, true);
  TFieldDef* def = defs->GetFieldDef(0);
  EXPECT_TRUE(def->GetAttributes().Contains(faRequired));
  def->SetAttributes({faReadonly, faRequired});
  def->SetRequired(false);
  EXPECT_EQ(def->GetAttributes(), (TFieldAttributes{faReadonly}));
}

TEST_F(FieldDefs, FaInvisibleStaysOutOfTheFormFile) {
  TFieldDefs* defs = FDataSet.GetFieldDefs();
  defs->Add("Hidden", ftString, 5);
  TFieldDef* def = defs->GetFieldDef(0);
  def->SetAttributes({faReadonly, faInvisible});
  // What a form file reads and writes is the published Attributes.
  EXPECT_EQ(VarToStr(GetPropValue(def, "Attributes")), "faReadonly");
  SetPropValue(def, "Attributes", "faRequired,faInvisible");
  EXPECT_EQ(def->GetAttributes(), (TFieldAttributes{faRequired, faInvisible}));
  // Emptied first, so that a faInvisible found afterwards could only have come from the property
  // write.
  def->SetAttributes({});
  SetPropValue(def, "Attributes", "faInvisible");
  EXPECT_TRUE(def->GetAttributes().Empty());
}

// The number counts from 1, so index 1 gives 2 until SetFieldNo stores 7 in its place.
TEST_F(FieldDefs, FieldNoIsThePositionUntilSet) {
  AddAddress();
  TFieldDefs* defs = FDataSet.GetFieldDefs();
  EXPECT_EQ(defs->GetFieldDef(1)->GetFieldNo(), 2);
  defs->GetFieldDef(1)->SetFieldNo(7);
  EXPECT_EQ(defs->GetFieldDef(1)->GetFieldNo(), 7);
}

// The copy is deep. Children become new definitions that belong to the target's dataset, and flags
// such as required and internal calc come along.
TEST_F(FieldDefs, AssignCopiesDefinitionsWithTheirChildren) {
  AddAddress();
  FDataSet.GetFieldDefs()->GetFieldDef(0)->SetInternalCalcField(true);
  TDefsDataSet copy(nullptr);
  copy.GetFieldDefs()->Assign(FDataSet.GetFieldDefs());
  TFieldDefs* defs = copy.GetFieldDefs();
  // Stops the test on a wrong count, as the lines below index into the collection.
  ASSERT_EQ(defs->GetCount(), 2);
  EXPECT_TRUE(defs->GetFieldDef(0)->GetRequired());
  EXPECT_TRUE(defs->GetFieldDef(0)->GetInternalCalcField());
  TFieldDef* city = defs->Find("Address")->GetChildDefs()->Find("City");
  EXPECT_EQ(city->GetSize(), 30);
  EXPECT_EQ(city->GetDataSet(), &copy);
  EXPECT_NE(city, FDataSet.GetFieldDefs()->Find("Address")->GetChildDefs()->Find("City"));
}

// --- Updating and change notification

TEST_F(FieldDefs, UpdateFillsTheDefinitionsOnceUntilMarkedOutOfDate) {
  TFieldDefs* defs = FDataSet.GetFieldDefs();
  defs->Update();
  // The second call finds the definitions up to date and does nothing, so Inits stays at 1.
  defs->Update();
  EXPECT_EQ(FDataSet.Inits, 1);
  EXPECT_TRUE(defs->GetUpdated());
  defs->SetUpdated(false);
  defs->Update();
  EXPECT_EQ(FDataSet.Inits, 2);

  FDataSet.FailInit = true;
  defs->SetUpdated(false);
  EXPECT_THROW_MSG(defs->Update(), EDatabaseError, "No storage");
  // A failed fill must not count as done, so that a later Update tries again.
  EXPECT_FALSE(defs->GetUpdated());
}

TEST_F(FieldDefs, ChangesTellTheDataSetExceptWhileLoadingOrUpdating) {
  TFieldDef* address = AddAddress();
  // Only the fact of a change is checked here, since building the tree takes several steps. The
  // exact count starts from the value saved next.
  EXPECT_GT(FDataSet.Changes, 0);
  const int before = FDataSet.Changes;
  // One property set on a child is reported once, although the child sits a level below the
  // dataset's own definitions.
  address->GetChildDefs()->GetFieldDef(0)->SetSize(31);
  EXPECT_EQ(FDataSet.Changes, before + 1);

  FDataSet.BeginLoading();
  FDataSet.GetFieldDefs()->Add("Loaded", ftInteger);
  FDataSet.EndLoading();
  EXPECT_EQ(FDataSet.Changes, before + 1);

  // Definitions the dataset makes itself while updating are not a change.
  FDataSet.GetFieldDefs()->Clear();
  // Taken after Clear, so that notices from clearing don't mix with those that Update might cause.
  const int cleared = FDataSet.Changes;
  TStringField name(nullptr);
  name.SetFieldName("Name");
  name.SetDataSet(&FDataSet);
  FDataSet.GetFieldDefs()->SetUpdated(false);
  FDataSet.GetFieldDefs()->Update();  // the memory dataset makes one definition per field
  EXPECT_EQ(FDataSet.GetFieldDefs()->GetCount(), 1);
  EXPECT_EQ(FDataSet.Changes, cleared);
  // The field is a local and the dataset belongs to the fixture and outlives it, so the link is
  // cut here.
  name.SetDataSet(nullptr);
}

// --- Making fields

struct TCreateCase {
  TFieldType Type;
  const char* ClassName;  // nullptr: no field class
  // Used for the definition and, where it isn't 0, compared with the size of the field made.
  Integer Size;
};

TEST_F(FieldDefs, CreateFieldMakesTheDefaultClassOfEveryType) {
  const TCreateCase cases[] = {
      {ftUnknown, nullptr, 0},
      {ftString, "TStringField", 12},
      {ftSmallint, "TSmallintField", 0},
      {ftInteger, "TIntegerField", 0},
      {ftWord, "TWordField", 0},
      {ftBoolean, "TBooleanField", 0},
      {ftFloat, "TFloatField", 0},
      {ftCurrency, "TCurrencyField", 0},
      {ftBCD, "TBCDField", 2},
      {ftDate, "TDateField", 0},
      {ftTime, "TTimeField", 0},
      {ftDateTime, "TDateTimeField", 0},
      {ftBytes, "TBytesField", 8},
      {ftVarBytes, "TVarBytesField", 8},
      {ftAutoInc, "TAutoIncField", 0},
      {ftBlob, "TBlobField", 0},
      {ftMemo, "TMemoField", 0},
      {ftGraphic, "TGraphicField", 0},
      {ftFmtMemo, "TMemoField", 0},
      {ftParadoxOle, "TBlobField", 0},
      {ftDBaseOle, "TBlobField", 0},
      {ftTypedBinary, "TBlobField", 0},
      {ftCursor, nullptr, 0},
      {ftFixedChar, "TStringField", 4},
      {ftWideString, "TWideStringField", 12},
      {ftLargeint, "TLargeintField", 0},
      {ftADT, "TADTField", 0},
      {ftArray, "TArrayField", 3},
      {ftReference, nullptr, 0},
      {ftDataSet, "TDataSetField", 0},
      {ftOraBlob, "TBlobField", 0},
      {ftOraClob, "TMemoField", 0},
      {ftVariant, "TVariantField", 0},
      {ftInterface, "TInterfaceField", 0},
      {ftIDispatch, "TIDispatchField", 0},
      {ftGuid, "TGuidField", 38},
      {ftTimeStamp, "TSQLTimeStampField", 0},
      {ftFMTBcd, "TFMTBCDField", 6},
      {ftFixedWideChar, "TWideStringField", 4},
      {ftWideMemo, "TWideMemoField", 0},
      {ftOraTimeStamp, "TSQLTimeStampField", 0},
      {ftOraInterval, nullptr, 0},
      {ftLongWord, "TLongWordField", 0},
      {ftShortint, "TShortintField", 0},
      {ftByte, "TByteField", 0},
      {ftExtended, "TExtendedField", 0},
      {ftConnection, nullptr, 0},
      {ftParams, nullptr, 0},
      {ftStream, nullptr, 0},
      {ftTimeStampOffset, "TSQLTimeStampOffsetField", 0},
      {ftObject, nullptr, 0},
      {ftSingle, "TSingleField", 0},
  };
  // Ties the table to the number of field types, so adding a type fails here until it gets a row.
  ASSERT_EQ(std::size(cases), static_cast<std::size_t>(FieldTypeCount));
  TFieldDefs* defs = FDataSet.GetFieldDefs();
  for (const TCreateCase& c : cases) {
    SCOPED_TRACE(FieldTypeNames[c.Type]);
    // Each round uses the name "F" again, which a definition left from the round before would
    // block.
    defs->Clear();
    defs->Add("F", c.Type, c.Size);
    const TClass fieldClass = DefaultFieldClass(c.Type);
    if (c.ClassName == nullptr) {
      EXPECT_EQ(fieldClass, nullptr);
      EXPECT_THROW_MSG(defs->GetFieldDef(0)->CreateField(&FOwner), EDatabaseError,
                       "Data: Field 'F' is of an unknown type");
      // A type without a class must fail before anything is added to the owner. Earlier rounds
      // leave nothing either, as their fields are freed at the end of the round.
      EXPECT_EQ(FOwner.GetComponentCount(), 0);
      continue;
    }
    ASSERT_NE(fieldClass, nullptr);
    EXPECT_EQ(fieldClass->ClassName(), c.ClassName);
    // The owner also knows this field. Freeing it through the unique_ptr first takes it out of
    // owner and dataset, which lets the next round make another "F".
    std::unique_ptr<TField> field(defs->GetFieldDef(0)->CreateField(&FOwner));
    EXPECT_EQ(field->ClassName(), c.ClassName);
    // Several types share a class, such as TMemoField for ftMemo, ftFmtMemo and ftOraClob, so the
    // field has to take its data type from the definition.
    EXPECT_EQ(field->GetDataType(), c.Type);
    EXPECT_EQ(field->GetFieldName(), "F");
    EXPECT_EQ(field->GetOwner(), &FOwner);
    EXPECT_EQ(FDataSet.GetFields()->FindField("F"), field.get());
    if (c.Size != 0) {
      EXPECT_EQ(field->GetSize(), c.Size);
    }
  }
}

TEST_F(FieldDefs, CreateFieldTakesTheDefinitionsProperties) {
  TFieldDefs* defs = FDataSet.GetFieldDefs();
  defs->Add("Code", ftString, 6, true);
  defs->GetFieldDef(0)->SetAttributes({faRequired, faReadonly, faFixed, faInvisible});
  defs->Add("Price", ftBCD, 2);
  defs->GetFieldDef(1)->SetPrecision(8);
  defs->GetFieldDef(1)->SetInternalCalcField(true);

  // The third argument replaces the definition's name for this field. FOwner frees the field, so
  // the raw pointer is enough.
  TField* code = defs->GetFieldDef(0)->CreateField(&FOwner, nullptr, "Key");
  EXPECT_EQ(code->GetFieldName(), "Key");
  EXPECT_TRUE(code->GetRequired());
  EXPECT_TRUE(code->GetReadOnly());
  // The definition says ftString, but with faFixed among its attributes the field reports
  // ftFixedChar.
  EXPECT_EQ(code->GetDataType(), ftFixedChar);
  EXPECT_TRUE(code->GetVisible());  // faInvisible is the dataset's to apply
  auto* price = static_cast<TBCDField*>(defs->GetFieldDef(1)->CreateField(&FOwner));
  EXPECT_EQ(price->GetPrecision(), 8);
  EXPECT_EQ(price->GetSize(), 2);
  EXPECT_EQ(price->GetFieldKind(), fkInternalCalc);
}

// Children are made together with their parent and hang on it, while still reporting the dataset
// as theirs.
TEST_F(FieldDefs, CreateFieldMakesTheChildrenOfAnObjectField) {
  TFieldDef* address = AddAddress();
  auto* field = static_cast<TObjectField*>(address->CreateField(&FOwner));
  ASSERT_EQ(field->GetFieldCount(), 2);
  TField* city = field->GetFields()->FieldByName("City");
  EXPECT_EQ(city->GetParentField(), field);
  EXPECT_EQ(city->GetFullName(), "Address.City");
  EXPECT_EQ(city->GetDataSet(), &FDataSet);
  EXPECT_EQ(city->GetSize(), 30);
  EXPECT_EQ(FDataSet.GetFields()->GetCount(), 1);  // only the parent is top-level

  // Field names must be unique within a dataset, so the first Address field goes before a second
  // is made. The final false then asks for the object field without its children.
  FDataSet.GetFields()->Clear();
  auto* bare = static_cast<TObjectField*>(address->CreateField(&FOwner, nullptr, "", false));
  EXPECT_EQ(bare->GetFieldCount(), 0);
}

TEST_F(FieldDefs, CreateFieldLeavesNothingBehindOnError) {
  TFieldDefs* defs = FDataSet.GetFieldDefs();
  // The definition takes this size without complaint, since Add refuses just negative ones in
  // these tests. The error comes when the field made from it is given the size.
  defs->Add("Name", ftString, TStringField::MaxSize + 1);
  defs->Add("Qty", ftInteger);
  // Kept alive on purpose: the second attempt for "Qty" must collide with it.
  std::unique_ptr<TField> qty(defs->Find("Qty")->CreateField(&FOwner));
  EXPECT_THROW_MSG(defs->Find("Name")->CreateField(&FOwner), EDatabaseError,
                   "Invalid size 65536 for field 'Name'");
  EXPECT_THROW_MSG(defs->Find("Qty")->CreateField(&FOwner), EDatabaseError,
                   "Data: A field named 'Qty' already exists");
  // One component and one field remain, both being qty, so the two failed attempts were removed
  // from the owner as well as from the dataset.
  EXPECT_EQ(FOwner.GetComponentCount(), 1);
  EXPECT_EQ(FDataSet.GetFields()->GetCount(), 1);
}

}  // namespace
