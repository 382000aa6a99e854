/*
 * Checks how a dataset keeps track of its fields: the top-level list, the flattened list of full
 * names, nested datasets, lookup links and properties reached by name. The fixture pairs a form,
 * which owns the persistent fields, with a closed dataset, which lists them, so a test can tell
 * ownership from membership. Its dataset uses a field list that counts rebuilds, and a watcher
 * component records removals, which makes lazy updates and deletions visible. Error cases compare
 * both the exception class and the message text.
 */
#include "rtl/db/fields.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "field_fixture.h"
#include "rtl/classes/string_list.h"
#include "rtl/db/db_error.h"
#include "rtl/db/field_defs.h"
#include "rtl/db/numeric_fields.h"
#include "rtl/db/object_fields.h"
#include "rtl/db/string_fields.h"
#include "rtl/typinfo/typinfo.h"
#include "testing/expect_throw.h"
#include "testing/memory_dataset.h"

namespace rtl {

// A field list that counts its rebuilds, as a descendant keeping a table in step would.
class TCountingFieldList : public TFieldList {
  RTL_DECLARE_CLASS(TCountingFieldList, TFieldList)

 public:
  int Rebuilds = 0;

 protected:
  // Only counts; the inherited call still does the real work of filling the list.
  void UpdateList() override {
    ++Rebuilds;
    TFieldList::UpdateList();
  }
};
RTL_IMPLEMENT_CLASS(TCountingFieldList)

}  // namespace rtl

namespace {

using namespace rtl;

// A memory dataset whose field list is a TCountingFieldList.
class TCountingDataSet : public wextest::TMemoryDataSet {
 public:
  using TMemoryDataSet::TMemoryDataSet;

 protected:
  // The dataset creates its field list from this metaclass, so the rebuild test can cast the list
  // it gets back to TCountingFieldList.
  TClass GetFieldListClass() const override { return TCountingFieldList::StaticClass(); }
};

// Hears when a component it watches goes away.
class TWatcher : public TComponent {
 public:
  using TComponent::TComponent;
  std::vector<TComponent*> Removed;

 protected:
  // Records removals only, so insertions leave no trace. The tests compare the stored pointers as
  // addresses after the components are gone; they must not be dereferenced then.
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove) Removed.push_back(AComponent);
  }
};

// The index decides on the separator, so no comma leads the text: "ID" and "Name" give "ID,Name",
// and an empty list gives an empty string.
std::string Names(const TStrings& List) {
  std::string names;
  for (Integer i = 0; i < List.GetCount(); ++i) names += (i ? "," : "") + List.Get(i);
  return names;
}

class Fields : public ::testing::Test {
 protected:
  // The name becomes the prefix of the error messages the tests expect, as in "Data: Field 'Nope'
  // not found".
  Fields() { FDataSet.SetName("Data"); }

  // A persistent field of FieldClass named Name in the dataset (or under Parent), owned by the
  // form.
  template <class F>
  F* Add(const String& Name, TObjectField* Parent = nullptr) {
    return wextest::NewField<F>(FForm, FDataSet, Name, Parent);
  }

  // Declared before the dataset and so destroyed after it: the fields the form owns still exist
  // while the dataset is torn down.
  TComponent FForm{nullptr};
  TCountingDataSet FDataSet{nullptr};
};

TEST_F(Fields, TheDataSetListsItsTopLevelFieldsInOrder) {
  TField* id = Add<TIntegerField>("ID");
  TField* name = Add<TStringField>("Name");
  TFields* fields = FDataSet.GetFields();
  EXPECT_EQ(fields->GetCount(), 2);
  EXPECT_EQ(fields->GetField(1), name);
  EXPECT_EQ(fields->IndexOf(id), 0);
  EXPECT_EQ(fields->FindField("name"), name);
  EXPECT_EQ(fields->FindField("Nope"), nullptr);
  // FindField answers a missing name with null, while FieldByName raises an error for it.
  EXPECT_THROW_MSG(fields->FieldByName("Nope"), EDatabaseError, "Data: Field 'Nope' not found");
  // With two fields the valid indexes are 0 and 1, so 2 is the first one out of range.
  EXPECT_THROW_MSG(fields->GetField(2), EListError, "List index out of bounds (2)");
  TStringList names;
  // This entry has to be gone afterwards: GetFieldNames replaces the contents of the list instead
  // of appending to them.
  names.Add("stale");
  fields->GetFieldNames(&names);
  EXPECT_EQ(Names(names), "ID,Name");

  // Moving Name from 1 to 0 pushes ID from 0 to 1; no field is lost or replaced.
  name->SetIndex(0);
  EXPECT_EQ(fields->GetField(0), name);
  EXPECT_EQ(id->GetIndex(), 1);
  id->SetIndex(99);  // clamped to the end
  EXPECT_EQ(id->GetIndex(), 1);
}

TEST_F(Fields, NamesAreCheckedIgnoringCase) {
  Add<TIntegerField>("ID");
  Add<TStringField>("Name");
  TFields* fields = FDataSet.GetFields();
  // Names are separated by semicolons, and the blank after one is not part of the name that
  // follows.
  fields->CheckFieldNames("ID; name");
  EXPECT_THROW_MSG(fields->CheckFieldNames("ID;Nope"), EDatabaseError,
                   "Data: Field 'Nope' not found");
  // The singular check has the opposite sense: it refuses a name that is taken or empty, where
  // CheckFieldNames refuses one that is not there.
  EXPECT_THROW_MSG(fields->CheckFieldName("id"), EDatabaseError,
                   "Data: A field named 'id' already exists");
  EXPECT_THROW_MSG(fields->CheckFieldName(""), EDatabaseError, "Data: Field name missing");
  EXPECT_THROW_MSG(Add<TStringField>("NAME"), EDatabaseError,
                   "Data: A field named 'NAME' already exists");
  TField* id = fields->FieldByName("ID");
  EXPECT_THROW_MSG(id->SetFieldName("Name"), EDatabaseError,
                   "Data: A field named 'Name' already exists");
  // Differs from the field's present name "ID" in case only, so the duplicate check must not count
  // the field as a clash with itself.
  id->SetFieldName("Id");
  EXPECT_EQ(id->GetFieldName(), "Id");
}

TEST_F(Fields, AFieldMovesBetweenClosedDataSetsAndLeavesItsListWhenDeleted) {
  TField* id = Add<TIntegerField>("ID");
  wextest::TMemoryDataSet other(nullptr);
  other.SetName("Other");
  // One call does both halves of the move: the field leaves the first list and joins the second.
  // The form stays its owner.
  id->SetDataSet(&other);
  EXPECT_EQ(FDataSet.GetFields()->GetCount(), 0);
  EXPECT_EQ(other.GetFields()->FieldByName("ID"), id);
  delete id;
  EXPECT_EQ(other.GetFields()->GetCount(), 0);

  // The list of this dataset is empty again, so on opening it gets a field N from this definition,
  // which the rename below then tries to change.
  other.GetFieldDefs()->Add("N", ftInteger);
  other.Open();
  EXPECT_THROW_MSG(Add<TIntegerField>("X")->SetDataSet(&other), EDatabaseError,
                   "Other: Cannot perform this operation on an open dataset");
  EXPECT_THROW_MSG(other.FieldByName("N")->SetFieldName("M"), EDatabaseError,
                   "Other: Cannot perform this operation on an open dataset");
}

TEST_F(Fields, ClearDeletesTheFields) {
  TWatcher watcher(nullptr);
  TField* id = Add<TIntegerField>("ID");
  // The watcher neither owns the field nor shares an owner with it, so it must ask to be told of
  // its removal.
  id->FreeNotification(&watcher);
  FDataSet.GetFields()->Clear();
  EXPECT_EQ(watcher.Removed, (std::vector<TComponent*>{id}));
  // Clear destroys the fields instead of just unlisting them, so the form that owned them is left
  // with no components.
  EXPECT_EQ(FForm.GetComponentCount(), 0);
}

// --- The flattened list

TEST_F(Fields, TheFieldListShowsObjectFieldsChildrenUnderTheirFullNames) {
  Add<TIntegerField>("ID");
  auto* address = Add<TADTField>("Address");
  TField* city = Add<TStringField>("City", address);
  Add<TStringField>("Zip", address);
  auto* tags = Add<TArrayField>("Tags");
  Add<TStringField>("Tag0", tags);

  // Six fields were added, but only ID, Address and Tags are at the top level; the others count in
  // their parent's list.
  EXPECT_EQ(FDataSet.GetFields()->GetCount(), 3);
  EXPECT_EQ(address->GetFieldCount(), 2);
  EXPECT_EQ(city->GetFullName(), "Address.City");
  EXPECT_EQ(city->GetDataSet(), &FDataSet);
  EXPECT_EQ(city->GetFieldsList(), address->GetFields());

  TFieldList* list = FDataSet.GetFieldList();
  // Each object field comes directly before its children, which puts Address.City at index 2.
  EXPECT_EQ(Names(*list), "ID,Address,Address.City,Address.Zip,Tags,Tags.Tag0");
  EXPECT_EQ(list->Find("address.city"), city);
  EXPECT_EQ(list->IndexOfObject(city), 2);
  // Lines are full names, so the bare name of a child finds nothing.
  EXPECT_EQ(list->Find("City"), nullptr);
  EXPECT_THROW_MSG(list->FieldByName("Address.Street"), EDatabaseError,
                   "Data: Field 'Address.Street' not found");

  // A child may go back to the top level, under a name unique there.
  city->SetParentField(nullptr);
  // City joins the end of the top-level list, so it moves from index 2 to index 5 and loses its
  // prefix.
  EXPECT_EQ(Names(*list), "ID,Address,Address.Zip,Tags,Tags.Tag0,City");
  EXPECT_EQ(city->GetFullName(), "City");
}

TEST_F(Fields, TheFieldListIsRebuiltThroughUpdateListWhenItIsOutOfDate) {
  auto* list = dynamic_cast<TCountingFieldList*>(FDataSet.GetFieldList());
  ASSERT_NE(list, nullptr);
  Add<TIntegerField>("ID");
  // Adding a field only marks the list as out of date. The first read rebuilds it and the second
  // finds it current, hence one rebuild for two reads.
  EXPECT_EQ(list->GetCount(), 1);
  EXPECT_EQ(list->GetCount(), 1);
  EXPECT_EQ(list->Rebuilds, 1);
  Add<TStringField>("Name");
  // Asking for the state does not bring the list up to date; the GetField call below does, which
  // makes the second rebuild.
  EXPECT_FALSE(list->GetUpdated());
  EXPECT_EQ(list->GetField(1)->GetFieldName(), "Name");
  EXPECT_EQ(list->Rebuilds, 2);
  // A rename changes the lines as well, so it also makes the list stale, and the next read is the
  // third rebuild.
  FDataSet.GetFields()->FieldByName("Name")->SetFieldName("Title");
  EXPECT_EQ(list->Get(1), "Title");
  EXPECT_EQ(list->Rebuilds, 3);
}

TEST_F(Fields, NewFieldListTakesOnlyFieldListClasses) {
  std::unique_ptr<TFieldList> list = NewFieldList(TCountingFieldList::StaticClass(), &FDataSet);
  EXPECT_EQ(list->GetDataSet(), &FDataSet);
  // A string list class is refused because it does not descend from TFieldList; a null metaclass
  // is reported as nil.
  EXPECT_THROW_MSG(NewFieldList(TStringList::StaticClass(), &FDataSet), EInvalidCast,
                   "TStringList is not a field list class");
  EXPECT_THROW_MSG(NewFieldList(nullptr, &FDataSet), EInvalidCast, "nil is not a field list class");
  TFieldList detached;
  EXPECT_EQ(detached.GetCount(), 0);
}

// --- Dataset fields

TEST_F(Fields, ADataSetFieldOwnsItsNestedDataSet) {
  auto* orders = Add<TDataSetField>("Orders");
  TDataSet* nested = orders->GetNestedDataSet();
  ASSERT_NE(nested, nullptr);
  EXPECT_EQ(orders->GetNestedDataSet(), nested);
  // Ownership is what makes the nested dataset go when the field is deleted at the end of the
  // test.
  EXPECT_EQ(nested->GetOwner(), orders);
  EXPECT_EQ(nested->GetDataSetField(), orders);
  EXPECT_EQ(orders->GetFields(), nested->GetFields());
  EXPECT_TRUE(orders->GetIsNull());

  // A child of a dataset field is a field of the nested dataset.
  TField* line = Add<TIntegerField>("Line", orders);
  // Unlike a child of an ADT field, which reports the outer dataset, this one reports the nested
  // dataset and has no parent field.
  EXPECT_EQ(line->GetDataSet(), nested);
  EXPECT_EQ(line->GetParentField(), nullptr);

  TWatcher watcher(nullptr);
  nested->FreeNotification(&watcher);
  delete orders;
  EXPECT_EQ(watcher.Removed, (std::vector<TComponent*>{nested}));
}

TEST_F(Fields, ADataSetFieldWithoutDataSetHasNoNestedDataSet) {
  TDataSetField loose(nullptr);
  EXPECT_EQ(loose.GetNestedDataSet(), nullptr);
  // Even without a nested dataset GetFields returns a usable, empty list, not null.
  EXPECT_EQ(loose.GetFields()->GetCount(), 0);
}

// --- Kinds and lookups

TEST_F(Fields, CalculatedAndLookupAreKinds) {
  TField* field = Add<TStringField>("Country");
  field->SetLookup(true);
  EXPECT_EQ(field->GetFieldKind(), fkLookup);
  field->SetCalculated(false);  // not calculated: stays a lookup field
  EXPECT_TRUE(field->GetLookup());
  // Switching off the kind that is set falls back to fkData.
  field->SetLookup(false);
  EXPECT_EQ(field->GetFieldKind(), fkData);
  field->SetCalculated(true);
  EXPECT_EQ(field->GetFieldKind(), fkCalculated);
}

TEST_F(Fields, TheLookupDataSetIsWatched) {
  TField* field = Add<TStringField>("Country");
  // Created without an owner so that the test can delete it while the field still refers to it.
  auto* countries = new wextest::TMemoryDataSet(nullptr);
  field->SetLookupDataSet(countries);
  field->SetKeyFields("CountryID");
  field->SetLookupKeyFields("ID");
  field->SetLookupResultField("Name");
  EXPECT_EQ(field->GetLookupDataSet(), countries);
  delete countries;
  EXPECT_EQ(field->GetLookupDataSet(), nullptr);
  // Only the pointer is cleared when the dataset goes; the names that describe the lookup stay.
  EXPECT_EQ(field->GetLookupResultField(), "Name");
  // A field may not look up values in the dataset it belongs to.
  EXPECT_THROW_MSG(field->SetLookupDataSet(&FDataSet), EDatabaseError,
                   "Circular datalinks are not allowed");
}

// --- Published properties, as form files and field providers see them

TEST_F(Fields, FieldsPublishTheirPropertiesByName) {
  // Compared as a sequence, so a property that is added, renamed or moved fails the test.
  std::vector<std::string> names;
  for (PPropInfo p : GetPropList(TStringField::StaticClass())) names.push_back(p->Name());
  EXPECT_EQ(names, (std::vector<std::string>{
                       "Name",         "Tag",           "Alignment",       "DisplayLabel",
                       "DisplayWidth", "FieldKind",     "FieldName",       "Index",
                       "KeyFields",    "LookupDataSet", "LookupKeyFields", "LookupResultField",
                       "ReadOnly",     "Required",      "Visible",         "OnChange",
                       "OnGetText",    "OnSetText",     "OnValidate",      "FixedChar",
                       "Size"}));

  TField* price = Add<TFloatField>("Price");
  EXPECT_EQ(VarToStr(GetPropValue(price, "Alignment")), "taRightJustify");
  EXPECT_TRUE(IsDefaultPropValue(price, FindPropInfo(price, "Alignment")));
  // The label is not stored until one has been set explicitly, as the assignment below does.
  EXPECT_FALSE(IsStoredProp(price, FindPropInfo(price, "DisplayLabel")));
  SetPropValue(price, "DisplayLabel", "Unit price");
  EXPECT_EQ(price->GetDisplayLabel(), "Unit price");
  EXPECT_TRUE(IsStoredProp(price, FindPropInfo(price, "DisplayLabel")));
  // Enumerated properties are read and written by the enumerator's name.
  SetPropValue(price, "FieldKind", "fkCalculated");
  EXPECT_TRUE(price->GetCalculated());
  SetPropValue(price, "DisplayFormat", "0.00");
  EXPECT_EQ(static_cast<TFloatField*>(price)->GetDisplayFormat(), "0.00");
}

TEST(FieldTypes, EveryTypeHasADistinctName) {
  // The set drops duplicates, so its size equals FieldTypeCount only if no two types share a name.
  std::set<std::string_view> names(FieldTypeNames.begin(), FieldTypeNames.end());
  EXPECT_EQ(names.size(), static_cast<std::size_t>(FieldTypeCount));
  // Needs its own check: a single empty name would be distinct too and leave the count right.
  EXPECT_FALSE(names.contains(""));
  // Spot checks that names line up with their enumerators, since a shifted table would still have
  // distinct names.
  EXPECT_EQ(FieldTypeNames[ftUnknown], "Unknown");
  EXPECT_EQ(FieldTypeNames[ftWideString], "WideString");
  EXPECT_EQ(FieldTypeNames[ftFMTBcd], "FMTBcd");
  EXPECT_EQ(FieldTypeNames[ftTimeStampOffset], "TimeStampOffset");
  EXPECT_EQ(FieldTypeNames[ftSingle], "Single");
  // The names that form files and the reflection facility use are the enumerators'.
  EXPECT_EQ(GetEnumName(TypeInfo<TFieldType>(), ftOraInterval), "ftOraInterval");
}

}  // namespace
