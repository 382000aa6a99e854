// Searches by name in the lists of fields and field definitions go through a name index; each
// must answer exactly what a scan of the list with AnsiSameText answers, however the list and
// its names changed since.
#include "rtl/db/name_index_internal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "field_fixture.h"
#include "rtl/db/field_defs.h"
#include "rtl/db/fields.h"
#include "rtl/db/numeric_fields.h"
#include "rtl/db/object_fields.h"
#include "rtl/db/string_fields.h"
#include "testing/memory_dataset.h"

namespace {

using namespace rtl;
using name_index_internal::TNameIndex;

// Names that differ in letter case only, in accents only, or by a letter that collates like two
// ("ß" and "ss"): only the first kind are the same name.
const std::vector<std::string> Probes = {
    "ID",     "id",     "Größe", "GRÖßE", "grösse", "ΌΣΟΣ", "όσος", "Résumé",
    "RESUMÉ", "Resume", "Ǆ",     "ǆ",     "ǅ",      "",     "Nope",
};

// The first of Items whose NameOf AnsiSameText calls equal to Name, or nil: the search as a scan.
template <class TItem, class TNameOf>
TItem* Scanned(const std::vector<TItem*>& Items, std::string_view Name, TNameOf NameOf) {
  for (TItem* item : Items)
    if (AnsiSameText(NameOf(item), Name)) return item;
  return nullptr;
}

TEST(NameIndex, FindsTheFirstItemOfTheListWhenSeveralShareAName) {
  std::vector<std::string> names = {"Alpha", "beta", "ALPHA", "", "gamma", ""};
  std::vector<int> items = {0, 1, 2, 3, 4, 5};
  TNameIndex<int> index;
  for (int item : items) index.Add(names[item], item);
  const auto find = [&](std::string_view Name) {
    const auto itemAt = [&](Integer Index) { return items[static_cast<std::size_t>(Index)]; };
    const auto nameOf = [&](int Item) { return names[static_cast<std::size_t>(Item)]; };
    return index.Find(Name, static_cast<Integer>(items.size()), itemAt, nameOf).value_or(-1);
  };
  EXPECT_EQ(find("alpha"), 0);
  EXPECT_EQ(find("BETA"), 1);
  EXPECT_EQ(find(""), 3);  // empty names are found by a scan
  EXPECT_EQ(find("delta"), -1);
  // Taken out by the item alone, after its name changed.
  names[0] = "Omega";
  index.Remove(0);
  index.Add(names[0], 0);
  EXPECT_EQ(find("alpha"), 2);
  EXPECT_EQ(find("OMEGA"), 0);
  index.Remove(4);
  index.Remove(4);  // no longer indexed: nothing
  items.erase(items.begin() + 4);
  EXPECT_EQ(find("gamma"), -1);
  index.Clear();
  EXPECT_EQ(find("beta"), -1);
}

class NameSearch : public ::testing::Test {
 protected:
  NameSearch() { FDataSet.SetName("Data"); }

  template <class F>
  F* AddField(const String& Name, TObjectField* Parent = nullptr) {
    return wextest::NewField<F>(FForm, FDataSet, Name, Parent);
  }

  // Every probe finds in the dataset's Fields what a scan of them finds.
  void ExpectFieldsFoundAsByAScan(const char* Step) {
    SCOPED_TRACE(Step);
    const TFields* fields = FDataSet.GetFields();
    std::vector<TField*> items;
    for (Integer i = 0; i < fields->GetCount(); ++i) items.push_back(fields->GetField(i));
    for (const std::string& probe : Probes) {
      EXPECT_EQ(fields->FindField(probe),
                Scanned(items, probe, [](const TField* Field) { return Field->GetFieldName(); }))
          << probe;
    }
  }

  // Every probe finds in the top-level definitions what a scan of them finds.
  void ExpectDefsFoundAsByAScan(const TFieldDefs& Defs, const char* Step) {
    SCOPED_TRACE(Step);
    std::vector<TFieldDef*> items;
    for (Integer i = 0; i < Defs.GetCount(); ++i) items.push_back(Defs.GetFieldDef(i));
    for (const std::string& probe : Probes) {
      const TFieldDef* scanned =
          Scanned(items, probe, [](const TFieldDef* Def) { return Def->GetName(); });
      EXPECT_EQ(Defs.IndexOf(probe), scanned ? scanned->GetIndex() : -1) << probe;
    }
  }

  TComponent FForm{nullptr};
  wextest::TMemoryDataSet FDataSet{nullptr};
};

TEST_F(NameSearch, FieldsAreFoundAsByAScanThroughEveryChange) {
  TField* id = AddField<TIntegerField>("ID");
  TField* size = AddField<TIntegerField>("Größe");
  AddField<TStringField>("ΌΣΟΣ");
  TField* resume = AddField<TStringField>("Résumé");
  ExpectFieldsFoundAsByAScan("added");
  EXPECT_EQ(FDataSet.GetFields()->FindField("όσος"), FDataSet.GetFields()->GetField(2));
  EXPECT_EQ(FDataSet.GetFields()->FindField("Resume"), nullptr);

  size->SetFieldName("Ǆ");
  resume->SetFieldName("Resume");
  ExpectFieldsFoundAsByAScan("renamed");
  resume->SetIndex(0);
  ExpectFieldsFoundAsByAScan("moved");
  delete id;
  ExpectFieldsFoundAsByAScan("deleted");
  wextest::TMemoryDataSet other(nullptr);
  size->SetDataSet(&other);
  ExpectFieldsFoundAsByAScan("moved to another dataset");
  EXPECT_EQ(other.GetFields()->FindField("ǅ"), size);
  // A field added straight to the list skips the name check: of two alike, the first is found.
  auto* twin = new TStringField(&FForm);
  twin->SetFieldName("resume");
  FDataSet.GetFields()->Add(twin);
  ExpectFieldsFoundAsByAScan("a twin added");
  twin->SetIndex(0);
  ExpectFieldsFoundAsByAScan("the twin moved first");
  FDataSet.GetFields()->Clear();
  ExpectFieldsFoundAsByAScan("cleared");
}

TEST_F(NameSearch, DefinitionsAreFoundAsByAScanThroughEveryChange) {
  TFieldDefs* defs = FDataSet.GetFieldDefs();
  defs->Add("ID", ftInteger);
  defs->Add("Größe", ftInteger);
  TFieldDef* unnamed = defs->AddFieldDef();
  defs->AddFieldDef();
  ExpectDefsFoundAsByAScan(*defs, "added, two without a name");
  unnamed->SetName("ΌΣΟΣ");
  defs->GetFieldDef(1)->SetName("Résumé");
  ExpectDefsFoundAsByAScan(*defs, "named and renamed");
  defs->Insert(0)->SetName("Ǆ");
  defs->GetFieldDef(3)->SetIndex(1);
  ExpectDefsFoundAsByAScan(*defs, "inserted and moved");
  delete defs->GetFieldDef(2);
  defs->Delete(0);
  ExpectDefsFoundAsByAScan(*defs, "deleted");
  wextest::TMemoryDataSet other(nullptr);
  defs->GetFieldDef(0)->SetCollection(other.GetFieldDefs());
  ExpectDefsFoundAsByAScan(*defs, "moved to another collection");
  ExpectDefsFoundAsByAScan(*other.GetFieldDefs(), "in the other collection");
  other.GetFieldDefs()->Add("Größe", ftString, 4);
  defs->Assign(other.GetFieldDefs());
  ExpectDefsFoundAsByAScan(*defs, "assigned");
  defs->Clear();
  ExpectDefsFoundAsByAScan(*defs, "cleared");
}

TEST_F(NameSearch, FlatListsFindFullNamesAsByAScanAfterEveryRebuild) {
  AddField<TIntegerField>("ID");
  auto* address = AddField<TADTField>("Address");
  TField* city = AddField<TStringField>("City", address);
  TFieldList* list = FDataSet.GetFieldList();
  EXPECT_EQ(list->Find("ADDRESS.CITY"), city);
  city->SetFieldName("Größe");
  EXPECT_EQ(list->Find("address.city"), nullptr);
  EXPECT_EQ(list->Find("address.GRÖßE"), city);
  EXPECT_EQ(list->Find("address.grösse"), nullptr);
  EXPECT_EQ(list->IndexOf("Address"), 1);
  // Lines changed directly are searched as they now stand.
  list->Put(0, "Größe");
  EXPECT_EQ(list->IndexOf("GRÖßE"), 0);
  list->SetCaseSensitive(true);
  EXPECT_EQ(list->IndexOf("GRÖßE"), -1);
  EXPECT_EQ(list->IndexOf("Größe"), 0);

  FDataSet.GetFieldDefs()->Add("Ǆ", ftInteger);
  EXPECT_EQ(FDataSet.GetFieldDefList()->Find("ǆ"), FDataSet.GetFieldDefs()->GetFieldDef(0));
}

// A memory dataset whose fields can be made from its definitions while it is closed, also for
// object types, which it refuses to open with.
class TFieldMakingDataSet : public wextest::TMemoryDataSet {
 public:
  using TMemoryDataSet::CreateFields;
  using TMemoryDataSet::TMemoryDataSet;
};

TEST(CreateFields, ADefinitionGetsAFieldOnlyWhenNoFieldOfItsNameIsThere) {
  TFieldMakingDataSet dataSet(nullptr);
  TFieldDefs* defs = dataSet.GetFieldDefs();
  defs->Add("ID", ftInteger);
  TFieldDef* address = defs->AddFieldDef();
  address->SetName("Address");
  address->SetDataType(ftADT);
  address->GetChildDefs()->Add("City", ftString, 30);
  address->GetChildDefs()->Add("Zip", ftString, 8);
  defs->Add("address.zip", ftString, 8);  // the full name of a child, as a name of its own
  // A persistent object field with one of the children.
  TComponent form(nullptr);
  auto* persistent = wextest::NewField<TADTField>(form, dataSet, "Address");
  wextest::NewField<TStringField>(form, dataSet, "City", persistent);

  const auto names = [&] {
    std::string text;
    const TFieldList* list = dataSet.GetFieldList();
    for (Integer i = 0; i < list->GetCount(); ++i) text += (i ? "," : "") + list->Get(i);
    return text;
  };
  // Without object view every definition is a top-level field under its full name; the child
  // already there is found under its own, and of two definitions alike only the first gets one.
  dataSet.CreateFields();
  EXPECT_EQ(names(), "Address,Address.City,ID,Address.Zip");
  dataSet.CreateFields();
  EXPECT_EQ(names(), "Address,Address.City,ID,Address.Zip");
  dataSet.SetObjectView(true);
  dataSet.CreateFields();
  EXPECT_EQ(names(), "Address,Address.City,ID,Address.Zip");
}

}  // namespace
