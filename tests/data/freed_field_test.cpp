// A field freed while its TWexData is open: the other fields keep reading their own values, in
// browse state and in an edit or insert in progress (the values typed into them stay and are
// posted), and no list of the dataset keeps the freed field: a later post, sort or key lookup
// never reaches it. Freeing a field sends the application no event of its own.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "core/data/wex_custom_data.h"
#include "data_storage.h"
#include "rtl/db/field.h"
#include "rtl/db/fields.h"

namespace {

using namespace rtl;
using namespace wex;
using wextest::TDataStorage;

wextest::TTable People() {
  return {{{"ID", ftInteger}, {"Name", ftString, 10}, {"Score", ftInteger}},
          {{1, "Cid", 30}, {2, "Ann", 10}, {3, "Bob", 20}}};
}

// The values a row shows, by field name.
using TShown = std::map<std::string, Variant>;

struct TFreedFieldCase {
  const char* Name;
  const char* Freed;
  TDataSetState State;  // dsBrowse, dsEdit (the first row shown) or dsInsert (appended)
  const char* IndexFieldNames = "";
  bool Filtered = false;  // hides the row whose Score is 10
};

void PrintTo(const TFreedFieldCase& Case, std::ostream* Out) { *Out << Case.Name; }

class FreedFieldTest : public ::testing::TestWithParam<TFreedFieldCase> {
 protected:
  FreedFieldTest() : FStorage(People()) { FStorage.Attach(FData); }

  // Every remaining field of the active row, read as a variant.
  TShown Shown() {
    TShown shown;
    for (Integer i = 0; i < FData.GetFields()->GetCount(); ++i) {
      TField* field = FData.GetFields()->GetField(i);
      shown[field->GetFieldName()] = field->GetAsVariant();
    }
    return shown;
  }

  // The rows in the order the dataset shows them, from the first.
  std::vector<TShown> AllShown() {
    std::vector<TShown> rows;
    for (FData.First(); !FData.GetEof(); FData.Next()) rows.push_back(Shown());
    return rows;
  }

  TDataStorage FStorage;
  TWexData FData{nullptr};
  wextest::TEventRecorder FEvents;
};

TEST_P(FreedFieldTest, TheOtherFieldsKeepTheirValuesAndNothingKeepsTheField) {
  const TFreedFieldCase& c = GetParam();
  FData.SetIndexFieldNames(c.IndexFieldNames);
  FData.SetSorted(*c.IndexFieldNames != '\0');
  FData.SetOnFilterRecord([](TDataSet* DataSet, bool& Accept) {
    Accept = DataSet->FieldByName("Score")->GetAsInteger() != 10;
  });
  FData.SetFiltered(c.Filtered);
  FData.Open();
  std::vector<TShown> before = AllShown();
  FData.First();
  if (c.State == dsEdit) {
    FData.Edit();
  } else if (c.State == dsInsert) {
    FData.Append();
  }
  if (c.State != dsBrowse) {
    // Typed into every field, the one to be freed too.
    FData.FieldByName("ID")->SetAsInteger(7);
    FData.FieldByName("Name")->SetAsString("Eve");
    FData.FieldByName("Score")->SetAsInteger(25);
  }
  TShown expected = Shown();
  expected.erase(c.Freed);
  const Variant kept = c.State == dsEdit ? FStorage.Value(FData.GetRecordIndex(), c.Freed) : Null();
  for (TShown& row : before) row.erase(c.Freed);

  FStorage.SetRecorder(&FEvents);
  FEvents.WatchDataSet(FData);
  delete FData.FieldByName(c.Freed);
  EXPECT_EQ(FData.FindField(c.Freed), nullptr);
  EXPECT_EQ(Shown(), expected);
  EXPECT_EVENTS(FEvents, {});
  EXPECT_EQ(FData.GetState(), c.State);

  if (c.State == dsBrowse) {
    EXPECT_EQ(AllShown(), before);
    return;
  }
  FEvents.Clear();
  FStorage.SetRecorder(nullptr);
  FData.Post();
  // The posted row holds what was typed into the remaining fields; the freed field's column
  // keeps what it had (Null for a new row).
  const Integer index = FData.GetRecordIndex();
  for (const auto& [name, value] : expected) EXPECT_EQ(FStorage.Value(index, name), value) << name;
  EXPECT_EQ(FStorage.Value(index, c.Freed), kept);
  EXPECT_EQ(Shown(), expected);
}

const TFreedFieldCase FreedFieldCases[] = {
    {"FirstInBrowse", "ID", dsBrowse},
    {"MiddleInBrowse", "Name", dsBrowse},
    {"LastInBrowse", "Score", dsBrowse},
    {"FirstWhileEditing", "ID", dsEdit},
    {"MiddleWhileEditing", "Name", dsEdit},
    {"LastWhileInserting", "Score", dsInsert},
    {"FirstWhileInserting", "ID", dsInsert},
    {"OnlySortKeyInBrowse", "Name", dsBrowse, "Name"},
    {"OnlySortKeyWhileEditing", "Name", dsEdit, "Name"},
    {"OnlySortKeyWhileInserting", "Name", dsInsert, "Name"},
    {"FirstSortKeyWhileEditing", "Score", dsEdit, "Score DESC;Name"},
    {"SecondSortKeyWhileInserting", "Name", dsInsert, "Score;Name DESC"},
    {"NoKeyOfASortWhileEditing", "ID", dsEdit, "Name"},
    {"FilteredInBrowse", "ID", dsBrowse, "", true},
    {"FilteredWhileEditing", "Name", dsEdit, "", true},
    {"SortedAndFilteredWhileInserting", "ID", dsInsert, "Score", true},
};

INSTANTIATE_TEST_SUITE_P(TWexData, FreedFieldTest, ::testing::ValuesIn(FreedFieldCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// A freed key field leaves the keys: IndexFieldNames names those that remain, each with its own
// direction, and the dataset stays sorted.
TEST(FreedSortKey, TheRemainingKeysKeepTheirDirections) {
  const struct {
    const char* Keys;
    const char* Freed;
    const char* Remaining;
  } cases[] = {
      {"Name", "Name", ""},
      {"Score DESC;Name", "Score", "Name"},
      {"Name;Score DESC", "Name", "Score DESC"},
      {"ID DESC;Name;Score DESC", "Name", "ID DESC;Score DESC"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Keys);
    TDataStorage storage(People());
    TWexData data(nullptr);
    storage.Attach(data);
    data.SetIndexFieldNames(c.Keys);
    data.SetSorted(true);
    data.Open();
    delete data.FieldByName(c.Freed);
    EXPECT_EQ(data.GetIndexFieldNames(), c.Remaining);
    EXPECT_TRUE(data.GetSorted());
  }
}

}  // namespace
