// Sorting a TWexData: the IndexFieldNames syntax, descending keys, Reversed, OnCompareRecords,
// the comparison of key values, and the index list kept in step by posts and deletes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "core/data/wex_custom_data.h"
#include "core/data/wex_index_list.h"
#include "data_storage.h"
#include "invariant_settings.h"
#include "rtl/db/field.h"
#include "rtl/db/field_defs.h"
#include "rtl/system/unicode.h"
#include "testing/expect_throw.h"

namespace {

using namespace rtl;
using namespace wex;

// A dataset "People" of columns Id, Name and Age over the rows of a test storage.
class SortingTest : public wextest::InvariantSettingsTest {
 protected:
  // The storage starts with columns and no rows, and the dataset stays closed. Each test adds its
  // rows and any handlers of its own first, then opens, so the count and the sort meet finished
  // data.
  SortingTest() : FStorage({{{"Id", ftInteger}, {"Name", ftString, 20}, {"Age", ftInteger}}, {}}) {
    FData.SetName("People");
    FStorage.Attach(FData);
  }

  // Goes straight into the storage, past the dataset, so the tests here call it before Open. Name
  // and Age are Variants so that a row can hold Null or a value of another kind than its column,
  // such as the number 9 as a Name.
  void AddRow(Integer Id, const Variant& Name, const Variant& Age) {
    FStorage.Rows().push_back({Id, Name, Age});
  }

  // The rows in storage order, whatever the dataset's sort or filter; a row holds Id at 0, Name at
  // 1 and Age at 2.
  std::vector<wextest::TRow>& Rows() { return FStorage.Rows(); }

  // The Ids in the order the dataset presents its rows.
  std::vector<Integer> Ids() {
    std::vector<Integer> ids;
    TField* id = FData.FieldByName("Id");
    // The walk leaves the dataset at the end of its rows, and with a filter on it collects just
    // the rows shown. A test that edits or deletes afterwards has to go to its row again.
    for (FData.First(); !FData.GetEof(); FData.Next()) ids.push_back(id->GetAsInteger());
    return ids;
  }

  // Makes the row of Id the current one.
  void GoTo(Integer Id) {
    TField* id = FData.FieldByName("Id");
    for (FData.First(); !FData.GetEof(); FData.Next())
      if (id->GetAsInteger() == Id) return;
    // FAIL returns from this helper alone, so the calling test carries on after the failure is
    // recorded.
    FAIL() << "no row has Id " << Id;
  }

  // Posts Age for the row of Id.
  void PostAge(Integer Id, Integer Age) {
    // When Age is a key, the post also moves the row to its new place in the order.
    GoTo(Id);
    FData.Edit();
    FData.FieldByName("Age")->SetAsInteger(Age);
    FData.Post();
  }

  // Declared before the dataset, so the storage is destroyed after the dataset attached to it.
  wextest::TDataStorage FStorage;
  TWexData FData{nullptr};
};

// The text read back takes the field's own spelling, drops ASC, writes DESC in capitals and loses
// spare blanks. The ages all differ, so no case leaves a tie. For "Name DESC;Age" the two Bobs
// come first by age, 25 (Id 4) then 30 (Id 2), followed by Ann at 20 (Id 1) and ann at 40 (Id 3).
TEST_F(SortingTest, IndexFieldNamesReadBackInTheFieldsOwnForm) {
  struct TCase {
    const char* Given;
    const char* ReadBack;
    std::vector<Integer> Order;
  };
  // Ann and ann are equal keys, told apart by Age.
  const TCase cases[] = {
      {"Name DESC;Age", "Name DESC;Age", {4, 2, 1, 3}},
      {"name desc ; age asc", "Name DESC;Age", {4, 2, 1, 3}},
      {"Name ASC;Age", "Name;Age", {1, 3, 4, 2}},
      {"Age DESC;Name", "Age DESC;Name", {3, 2, 4, 1}},
      {"AGE", "Age", {1, 4, 2, 3}},
      {" Age  Asc ", "Age", {1, 4, 2, 3}},
  };
  AddRow(1, "Ann", 20);
  AddRow(2, "Bob", 30);
  AddRow(3, "ann", 40);
  AddRow(4, "Bob", 25);
  FData.Open();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Given);
    // On an open dataset this sorts at once and turns Sorted on, so each case replaces the order
    // the previous one left.
    FData.SetIndexFieldNames(c.Given);
    EXPECT_EQ(FData.GetIndexFieldNames(), c.ReadBack);
    EXPECT_TRUE(FData.GetSorted());
    EXPECT_EQ(Ids(), c.Order);
  }
}

TEST_F(SortingTest, IndexFieldNamesSetWhileClosedSortOnOpen) {
  AddRow(1, "Cid", 1);
  AddRow(2, "Abe", 2);
  AddRow(3, "Bea", 3);
  FData.SetIndexFieldNames("Name");
  EXPECT_TRUE(FData.GetSorted());
  EXPECT_EQ(FData.GetIndexFieldNames(), "Name");
  EXPECT_EQ(FData.GetIndexFieldCount(), 0);  // no fields yet: the text waits for the open
  FData.Open();
  EXPECT_EQ(FData.GetIndexFieldCount(), 1);
  EXPECT_EQ(Ids(), (std::vector<Integer>{2, 3, 1}));
  FData.Close();
  // Closing drops the resolved key fields but keeps the text.
  EXPECT_EQ(FData.GetIndexFieldCount(), 0);
  EXPECT_EQ(FData.GetIndexFieldNames(), "Name");
}

// The blank and "Desc" inside "Order Description" are taken as the direction, and the rest of the
// name is dropped. Both fields are defined, so the result shows that the cut wins over an exact
// match with the longer name.
TEST_F(SortingTest, ASuffixAnywhereInTheNameCutsIt) {
  FData.GetFieldDefs()->Add("Order", ftInteger);
  FData.GetFieldDefs()->Add("Order Description", ftString, 20);
  FData.Open();
  FData.SetIndexFieldNames("Order Description");
  EXPECT_EQ(FData.GetIndexFieldNames(), "Order DESC");
  EXPECT_EQ(FData.GetIndexField(0)->GetFieldName(), "Order");
  EXPECT_TRUE(FData.GetIndexDescField(0));
}

TEST_F(SortingTest, AnUnknownKeyNameClearsTheKeys) {
  FData.Open();
  FData.SetIndexFieldNames("Age");
  // "Name" resolves before "Nope" fails, yet neither it nor the earlier key Age survives: a list
  // of names is taken whole or not at all.
  EXPECT_THROW_MSG(FData.SetIndexFieldNames("Name;Nope DESC"), EDatabaseError,
                   "People: Field 'Nope' not found");
  EXPECT_EQ(FData.GetIndexFieldNames(), "");
  EXPECT_EQ(FData.GetIndexFieldCount(), 0);
  // The DESC given with the refused second name leaves no descending flag behind at position 1.
  EXPECT_FALSE(FData.GetIndexDescField(1));
  EXPECT_TRUE(FData.GetSorted());  // Sorted keeps its value
  // While closed without fields the names wait for the open, which refuses them.
  FData.Close();
  FData.SetIndexFieldNames("Nope");
  EXPECT_EQ(FData.GetIndexFieldNames(), "Nope");
  // The failed open leaves the dataset closed and also discards the waiting names.
  EXPECT_THROW_MSG(FData.Open(), EDatabaseError, "People: Field 'Nope' not found");
  EXPECT_FALSE(FData.GetActive());
  EXPECT_EQ(FData.GetIndexFieldNames(), "");
}

// Which message appears depends on what can be recognised. In "Name DSC" the part before the blank
// is a field, so DSC is reported as a bad direction. In "Nope DSC" it is not, so the whole text is
// reported as an unknown field. A comma in an unknown name adds the hint about the separator.
TEST_F(SortingTest, AMisspelledDirectionOrSeparatorIsNamed) {
  FData.Open();
  const struct {
    const char* Names;
    const char* Message;
  } cases[] = {
      {"Name DSC",
       "People: Field 'Name' is not sorted 'DSC': the direction after a field name is "
       "ASC or DESC"},
      {"Name,Age",
       "People: Field 'Name,Age' not found; the fields of IndexFieldNames are "
       "separated by ';'"},
      {"Nope DSC", "People: Field 'Nope DSC' not found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Names);
    EXPECT_THROW_MSG(FData.SetIndexFieldNames(c.Names), EDatabaseError, c.Message);
    EXPECT_EQ(FData.GetIndexFieldNames(), "");
  }
}

// Positions count from 0, so two keys allow 0 and 1; anything else raises instead of returning
// null.
TEST_F(SortingTest, KeyFieldsByPosition) {
  FData.Open();
  FData.SetIndexFieldNames("Name;Age");
  EXPECT_EQ(FData.GetIndexField(1), FData.FieldByName("Age"));
  EXPECT_THROW_MSG(FData.GetIndexField(2), EListError, "List index out of bounds (2)");
  EXPECT_THROW_MSG(FData.GetIndexField(-1), EListError, "List index out of bounds (-1)");
}

// Positions 32 apart share one flag: 33 and 1 are the same, so setting either changes both. The
// flags need neither an open dataset nor key fields, and only a negative position is refused here.
TEST_F(SortingTest, DescendingFlagsBeyondThirtyTwoShareTheLowBits) {
  FData.SetIndexDescField(33, true);
  EXPECT_TRUE(FData.GetIndexDescField(1));
  EXPECT_FALSE(FData.GetIndexDescField(0));
  FData.SetIndexDescField(1, false);
  EXPECT_FALSE(FData.GetIndexDescField(33));
  EXPECT_THROW_MSG(FData.SetIndexDescField(-1, true), EListError, "List index out of bounds (-1)");
  EXPECT_THROW_MSG(FData.GetIndexDescField(-1), EListError, "List index out of bounds (-1)");
}

// A child field is named as a key by its path from the parent, "Address.City", and is matched
// without regard to letter case like any other name.
TEST(SortingByAChildField, IndexFieldNamesNameTheKeyByItsFullName) {
  TWexData data(nullptr);
  TFieldDef* address = data.GetFieldDefs()->AddFieldDef();
  address->SetName("Address");
  address->SetDataType(ftADT);
  address->GetChildDefs()->Add("City", ftString, 20);
  const std::vector<String> cities = {"Oslo", "Bern", "Lima"};
  data.SetOnCountRecords([&](TDataSet*, Integer& Count) { Count = 3; });
  // Answers with the city whichever field is asked for. The index is a record index from 0, which
  // has to stay below the count of 3 given above.
  data.SetOnGetFieldData([&](TDataSet*, Integer Index, TField*, Variant& Data) {
    Data = cities[static_cast<std::size_t>(Index)];
  });
  data.Open();
  data.SetIndexFieldNames("address.city desc");
  EXPECT_EQ(data.GetIndexFieldNames(), "Address.City DESC");
  TField* city = data.FieldByName("Address.City");
  std::vector<String> order;
  for (data.First(); !data.GetEof(); data.Next()) order.push_back(city->GetAsString());
  EXPECT_EQ(order, (std::vector<String>{"Oslo", "Lima", "Bern"}));
}

TEST_F(SortingTest, WithoutKeysTheOrderIsTheStorageOrderOrOnCompareRecords) {
  // The Ids equal the record indexes 0 to 3, so the Ids read back are the record indexes
  // themselves.
  for (Integer id = 0; id < 4; ++id) AddRow(id, "x", id);
  FData.Open();
  FData.SetSorted(true);
  EXPECT_EQ(Ids(), (std::vector<Integer>{0, 1, 2, 3}));
  FData.SetReversed(true);
  EXPECT_EQ(Ids(), (std::vector<Integer>{3, 2, 1, 0}));
  FData.SetReversed(false);
  // Odd record indexes first.
  FData.SetOnCompareRecords([](TDataSet*, Integer Index1, Integer Index2, Integer& Result) {
    // Result comes in holding the storage order, so a handler that leaves it alone keeps that
    // order.
    EXPECT_EQ(Result, Index1 - Index2);
    // Gives -1 when only Index1 is odd, 1 when only Index2 is, and 0 when both are alike. For 1
    // and 2 it is 0 - 1 = -1, so 1 goes first; for 1 and 3 it is 0, and the index difference -2
    // decides.
    Result = (Index1 % 2 == 0) - (Index2 % 2 == 0);
    if (Result == 0) Result = Index1 - Index2;
  });
  // Switching Sorted off and on sorts afresh with the handler just set.
  FData.SetSorted(false);
  FData.SetSorted(true);
  EXPECT_EQ(Ids(), (std::vector<Integer>{1, 3, 0, 2}));
  // With a key field the handler is not asked.
  FData.SetOnCompareRecords([](TDataSet*, Integer, Integer, Integer&) {
    ADD_FAILURE() << "OnCompareRecords asked although there are key fields";
  });
  FData.SetIndexFieldNames("Age DESC");
  EXPECT_EQ(Ids(), (std::vector<Integer>{3, 2, 1, 0}));
}

// Sorted and the key names are separate: switching Sorted off shows the storage order and keeps
// the names, so switching it on needs no new names. Setting an empty text, by contrast, switches
// Sorted off as well.
TEST_F(SortingTest, SwitchingSortedOffKeepsTheKeys) {
  AddRow(1, "b", 1);
  AddRow(2, "a", 2);
  FData.Open();
  FData.SetIndexFieldNames("Name");
  FData.SetSorted(false);
  EXPECT_EQ(Ids(), (std::vector<Integer>{1, 2}));
  EXPECT_EQ(FData.GetIndexFieldNames(), "Name");
  FData.SetSorted(true);
  EXPECT_EQ(Ids(), (std::vector<Integer>{2, 1}));
  FData.SetIndexFieldNames("");
  EXPECT_FALSE(FData.GetSorted());
}

// The dataset stays closed, as comparing two values needs no rows. Against a text, everything is
// compared as text and Null counts as the empty one: "10" against 9 gives -1, because '1' comes
// before '9', while 10 against 9 gives 1.
TEST_F(SortingTest, CompareValuesRanksTextsWithoutCaseAndNullFirst) {
  struct TCase {
    const char* Name;
    Variant A;
    Variant B;
    Integer Expected;
  };
  const TCase cases[] = {
      {"Null and empty", Null(), Unassigned(), 0},
      {"Null before a number", Null(), -5, -1},
      {"a number after empty", 0, Unassigned(), 1},
      {"Null as the empty text", Null(), "", 0},
      {"Null before a text", Null(), "a", -1},
      {"letter case ignored", "Apple", "aPPLE", 0},
      {"UTF-16 against UTF-8", WideString(u"\u00c9cole"), "\u00e9cole", 0},
      {"accents count", "ecole", "\u00e9cole", -1},
      {"letters in order", "apple", "Banana", -1},
      {"a text against a number compares texts", "10", 9, -1},
      {"numbers by value", 10, 9, 1},
      {"integer against double", 2, 2.5, -1},
      {"equal numbers of two kinds", 3, 3.0, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(FData.CompareValues(c.A, c.B), c.Expected);
    // The swapped pair must give the opposite sign, since a sort may ask for two rows either way
    // round.
    EXPECT_EQ(FData.CompareValues(c.B, c.A), -c.Expected);
  }
}

// Two equal arrays do compare, but an array against a number has no order, and the variant type's
// error reaches the caller instead of being turned into some ranking.
TEST_F(SortingTest, ValuesTheVariantTypeCannotOrderRaiseItsError) {
  EXPECT_EQ(FData.CompareValues(VarArrayOf({1, 2}), VarArrayOf({1, 2})), 0);
  EXPECT_THROW(FData.CompareValues(VarArrayOf({1}), 1), EVariantInvalidOpError);
}

TEST_F(SortingTest, KeysHeldAsTextAndAsNumbersSortAsTexts) {
  AddRow(1, "10", 0);
  AddRow(2, 9, 0);
  AddRow(3, "APPLE", 0);
  AddRow(4, "apple", 0);
  FData.Open();
  FData.SetIndexFieldNames("Name");
  const std::vector<Integer> order = Ids();
  ASSERT_EQ(order.size(), 4u);
  EXPECT_EQ(order[0], 1);
  // The Name column holds the text "10" and the number 9. Compared as texts, "10" comes first; by
  // value the two rows would change places.
  EXPECT_EQ(order[1], 2);
  // These are record indexes, so this compares the rows of Ids 3 and 4. They tie, and for that
  // reason the test does not fix their order in the list.
  EXPECT_EQ(FData.CompareRecords(2, 3), 0);
}

TEST_F(SortingTest, IndexFieldStateMarksOnlyKeyFetches) {
  AddRow(1, "b", 1);
  AddRow(2, "a", 2);
  std::vector<bool> states;
  FData.SetOnGetFieldData([&](TDataSet*, Integer Index, TField* Field, Variant& Data) {
    states.push_back(FData.GetIndexFieldState());
    // This handler takes the place of the storage's own, so it has to fetch the value from the
    // storage itself.
    Data = FStorage.Value(Index, Field->GetFieldName());
  });
  FData.Open();
  FData.FieldByName("Name")->GetAsString();
  // Exactly one entry: opening the unsorted dataset fetched nothing, and the plain read of Name
  // ran outside the key state.
  ASSERT_EQ(states, std::vector<bool>{false});
  states.clear();
  FData.SetIndexFieldNames("Name");
  ASSERT_FALSE(states.empty());
  EXPECT_TRUE(states.front());
  EXPECT_FALSE(FData.GetIndexFieldState());
}

// A comparison that a key fetch starts (an application comparing rows from its data event) does
// not end the key state of the comparison around it.
TEST_F(SortingTest, ANestedComparisonLeavesTheOuterKeyFetchMarked) {
  AddRow(1, "b", 1);
  AddRow(2, "a", 2);
  FData.Open();
  bool nested = false;
  std::vector<bool> statesAfterNested;
  FData.SetOnGetFieldData([&](TDataSet*, Integer Index, TField* Field, Variant& Data) {
    // Only the first key fetch starts an inner comparison. The flag is raised before the call
    // because CompareRecords fetches keys through this same handler, which would otherwise call
    // itself without end.
    if (FData.GetIndexFieldState() && !nested) {
      nested = true;
      FData.CompareRecords(0, 1);
      // Read after the inner comparison has returned but while the outer fetch is still running,
      // which is the moment a plain on/off flag would already be cleared.
      statesAfterNested.push_back(FData.GetIndexFieldState());
    }
    Data = FStorage.Value(Index, Field->GetFieldName());
  });
  FData.SetIndexFieldNames("Name");
  EXPECT_EQ(statesAfterNested, std::vector<bool>{true});
  EXPECT_FALSE(FData.GetIndexFieldState());
}

TEST_F(SortingTest, AFailingKeyFetchPropagatesAndEndsTheKeyState) {
  AddRow(1, "b", 1);
  AddRow(2, "a", 2);
  FData.Open();
  // The 1 lets one fetch succeed, so the failure strikes the second key, in the middle of the
  // sort.
  FStorage.FailNext(wextest::seGetFieldData, "storage failed", 1);
  EXPECT_THROW_MSG(FData.SetIndexFieldNames("Name"), EDatabaseError, "storage failed");
  EXPECT_FALSE(FData.GetIndexFieldState());
}

// A key fetch that fails while a posted row is placed fails the post; count, order and storage
// still agree afterwards, and the next operations work.
TEST_F(SortingTest, AFailedPlacementOfANewRowTakesItAwayAgain) {
  AddRow(1, "a", 30);
  AddRow(2, "b", 10);
  FData.Open();
  FData.SetIndexFieldNames("Age");
  FData.Append();
  FData.FieldByName("Id")->SetAsInteger(3);
  FData.FieldByName("Age")->SetAsInteger(20);
  FStorage.FailNext(wextest::seGetFieldData, "storage failed");
  EXPECT_THROW_MSG(FData.Post(), EDatabaseError, "storage failed");
  // The row had been inserted into the storage before its key was fetched, so the failed post has
  // to remove it there too, or count and storage would disagree.
  EXPECT_EQ(Rows().size(), 2u);
  EXPECT_EQ(FData.GetRecordCount(), 2);
  // The record stays in insert mode with its values, which is what lets the same Post simply be
  // repeated.
  EXPECT_EQ(FData.GetState(), dsInsert);
  FData.Post();  // the same row again, now placed
  EXPECT_EQ(Rows().size(), 3u);
  EXPECT_EQ(Ids(), (std::vector<Integer>{2, 3, 1}));
  FData.Append();
  FData.FieldByName("Id")->SetAsInteger(4);
  FData.FieldByName("Age")->SetAsInteger(5);
  FData.Post();
  EXPECT_EQ(Ids(), (std::vector<Integer>{4, 2, 3, 1}));
}

TEST_F(SortingTest, AFailedSortOrPlacementIsMadeGoodOnTheNextUse) {
  // Ages run from 50 for Id 1 down to 0 for Id 6, so sorting by Age exactly reverses the storage
  // order.
  for (Integer id = 1; id <= 6; ++id) AddRow(id, "x", 60 - 10 * id);
  FData.Open();
  {
    SCOPED_TRACE("a sort that fails half-way");
    // Six rows mean six key fetches; after five successes the last one fails.
    FStorage.FailNext(wextest::seGetFieldData, "storage failed", 5);
    EXPECT_THROW_MSG(FData.SetIndexFieldNames("Age"), EDatabaseError, "storage failed");
    // Setting an unchanged text must not be skipped as "no change", since after the failure it is
    // what brings the order back.
    FData.SetIndexFieldNames("Age");  // the same names sort again
    EXPECT_EQ(Ids(), (std::vector<Integer>{6, 5, 4, 3, 2, 1}));
  }
  {
    SCOPED_TRACE("a moved key that cannot be placed");
    GoTo(6);
    FData.Edit();
    FData.FieldByName("Age")->SetAsInteger(100);
    // The new Age has reached the storage by the time the key fetch fails, and Cancel does not
    // take it back: Id 6 keeps 100 there while its place in the list is out of date.
    FStorage.FailNext(wextest::seGetFieldData, "storage failed");
    EXPECT_THROW_MSG(FData.Post(), EDatabaseError, "storage failed");
    FData.Cancel();
    // Going from 50 to 55 does not change the place of Id 1 among the others. That Id 6 still
    // moves from first to last shows that all rows were sorted, not just the posted one placed.
    PostAge(1, 55);  // the next post sorts in full
    EXPECT_EQ(Ids(), (std::vector<Integer>{5, 4, 3, 2, 1, 6}));
  }
}

TEST_F(SortingTest, AnInsertWhileEveryRowIsHiddenIsPlacedAsAnyOther) {
  AddRow(1, "a", 30);
  AddRow(2, "b", 10);
  FData.Open();
  FData.SetIndexFieldNames("Age");
  FData.SetOnFilterRecord([](TDataSet* DataSet, bool& Accept) {
    // The ages 30 and 10 fail this test and the 200 inserted below passes it, so the filter goes
    // from showing nothing to showing one row.
    Accept = DataSet->FieldByName("Age")->GetAsInteger() > 100;
  });
  FData.SetFiltered(true);
  ASSERT_TRUE(FData.IsEmpty());
  wextest::TEventRecorder events;
  FStorage.SetRecorder(&events, false);
  FData.Insert();
  FData.FieldByName("Id")->SetAsInteger(3);
  FData.FieldByName("Age")->SetAsInteger(200);
  FData.Post();
  // A sorted insert takes the end of the storage, whatever the filter shows.
  EXPECT_EVENTS(events,
                {"OnInsertRecord(2)", "OnSetFieldData(2, Id, 3)", "OnSetFieldData(2, Age, 200)"});
  // The record count covers the rows the filter hides as well.
  EXPECT_EQ(FData.GetRecordCount(), 3);
  EXPECT_EQ(FData.FieldByName("Id")->GetAsInteger(), 3);  // the one row the filter shows
  FData.SetFiltered(false);
  EXPECT_EQ(Ids(), (std::vector<Integer>{2, 1, 3}));
}

// The blocks build on each other: each starts from the order the one before it left.
TEST_F(SortingTest, PostsRepairTheOrderInPlace) {
  AddRow(1, "a", 30);
  AddRow(2, "b", 10);
  AddRow(3, "c", 20);
  AddRow(4, "d", 25);
  FData.Open();
  FData.SetIndexFieldNames("Age");
  ASSERT_EQ(Ids(), (std::vector<Integer>{2, 3, 4, 1}));
  {
    SCOPED_TRACE("an edit of a non-key field keeps the order and compares nothing");
    GoTo(2);
    FData.Edit();
    FData.FieldByName("Name")->SetAsString("z");
    // Taken after the field is set, so that the difference covers the Post alone.
    const int reads = FStorage.Reads();
    FData.Post();
    EXPECT_EQ(FStorage.Reads(), reads);
    EXPECT_EQ(Ids(), (std::vector<Integer>{2, 3, 4, 1}));
  }
  {
    SCOPED_TRACE("an edit of a key moves the row behind its equals");
    // Id 2 goes from 10 to 20 and ties with Id 3, so it lands after it and before Id 4 at 25.
    PostAge(2, 20);
    EXPECT_EQ(Ids(), (std::vector<Integer>{3, 2, 4, 1}));
  }
  {
    SCOPED_TRACE("an insert lands behind its equals");
    // The current row does not decide where the new one goes: inserted at Id 4, it is placed by
    // its Age of 20 behind Ids 3 and 2.
    GoTo(4);
    FData.Insert();
    FData.FieldByName("Id")->SetAsInteger(5);
    FData.FieldByName("Age")->SetAsInteger(20);
    FData.Post();
    ASSERT_EQ(Rows().size(), 5u);
    EXPECT_EQ(Rows().back()[0], Variant(5));  // a sorted insert takes the end of the storage
    EXPECT_EQ(Ids(), (std::vector<Integer>{3, 2, 5, 4, 1}));
  }
  {
    SCOPED_TRACE("a delete renumbers the rows above it");
    GoTo(3);
    // Id 3 is record index 2, so Ids 4 and 5 drop from indexes 3 and 4 to 2 and 3. An index list
    // left as it was would point at the wrong rows or past the end.
    FData.Delete();
    EXPECT_EQ(Ids(), (std::vector<Integer>{2, 5, 4, 1}));
    EXPECT_EQ(FData.GetRecordCount(), 4);
  }
}

// Eight possible ages over thirty or so rows give many ties, and Id as the second key settles each
// of them. The right order is therefore unique and can be compared with an independent sort.
TEST_F(SortingTest, KeepsTheOrderOfAReferenceSortThroughRandomEdits) {
  std::mt19937 random(11);
  auto age = [&] { return static_cast<Integer>(random() % 8); };
  Integer nextId = 0;
  for (; nextId < 30; ++nextId) AddRow(nextId, "p", age());
  FData.Open();
  FData.SetIndexFieldNames("Age DESC;Id");
  for (int step = 0; step < 120; ++step) {
    SCOPED_TRACE(step);
    switch (random() % 3) {
      case 0:
        FData.Append();
        FData.FieldByName("Id")->SetAsInteger(nextId++);
        FData.FieldByName("Age")->SetAsInteger(age());
        FData.Post();
        break;
      case 1:
        PostAge(Rows().at(random() % Rows().size())[0].AsInteger(), age());
        break;
      default:
        // The last row is never deleted, because the edit above and the choice of a row here take
        // a remainder by the number of rows, which must not be 0.
        if (Rows().size() < 2) continue;
        GoTo(Rows().at(random() % Rows().size())[0].AsInteger());
        FData.Delete();
        break;
    }
    // Sorts a copy of the storage by the same rule as "Age DESC;Id"; the comparison and the key
    // names have to be changed together.
    std::vector<wextest::TRow> reference = Rows();
    std::sort(reference.begin(), reference.end(), [](const auto& A, const auto& B) {
      if (A[2].AsInteger() != B[2].AsInteger()) return A[2].AsInteger() > B[2].AsInteger();
      return A[0].AsInteger() < B[0].AsInteger();
    });
    std::vector<Integer> expected;
    for (const auto& row : reference) expected.push_back(row[0].AsInteger());
    ASSERT_EQ(Ids(), expected);
  }
}

}  // namespace

namespace {

// Key values of many ties: few distinct numbers, texts that differ in letter case alone, Null
// and empty among them.
Variant RandomKey(std::mt19937& Random, int Kind) {
  // About one key in eight is Null or empty, whatever the kind, so these ties occur in every run.
  if (Random() % 8 == 0) return Random() % 2 ? Null() : Variant();
  switch (Kind) {
    case 0:
      return static_cast<Integer>(Random() % 7) - 3;
    case 1:  // the least whole number ranks just after Null and empty
      return Random() % 8 == 0 ? std::numeric_limits<Int64>::min() : Int64{1} << (Random() % 40);
    case 2:  // -0 equals 0
      // The plain values go from -0.5 to 0.5 in steps of 0.25, so 0.0 occurs and -0.0 has
      // something to tie with.
      return Random() % 8 == 0 ? -0.0 : static_cast<double>(Random() % 5) / 4 - 0.5;
    case 3:
    case 4: {
      static constexpr const char* texts[] = {"a", "A", "b", "B",  "ab", "aB",     "",       "é",
                                              "É", "e", "ß", "ss", "1",  "Straße", "STRASSE"};
      const String text = texts[Random() % std::size(texts)];
      // Kind 4 mixes UTF-16 and UTF-8 texts in one column, so equal texts meet in different
      // encodings.
      if (Kind == 4 && Random() % 2) return Utf8ToUtf16(text);
      return text;
    }
    case 5:  // an ill-formed byte among the texts
      // The byte FF occurs in no valid UTF-8 text, so it reaches the comparison as something that
      // cannot be decoded.
      return Random() % 4 ? String(1, "aAb"[Random() % 3]) : String("\xFF");
    default:  // kinds the comparison orders only one pair at a time
      return Random() % 2 ? Variant(static_cast<Integer>(Random() % 3)) : Variant(2.5);
  }
}

}  // namespace

// A TWexData that shows whether its index list holds every record index once.
class TListedData : public TWexData {
 public:
  using TWexData::TWexData;
  bool ListsEveryRowOnce() const {
    const TWexIndexList& list = *GetIndexList();
    std::vector<Integer> entries;
    for (Integer k = 0; k < list.GetCount(); ++k) entries.push_back(list.GetItem(k));
    // Once sorted, a complete list reads 0, 1, 2 and so on. A duplicate breaks the run, as in 0,
    // 0, 2, where position 1 holds 0; a missing last row leaves the run intact and is caught by
    // the count below.
    std::sort(entries.begin(), entries.end());
    for (std::size_t k = 0; k < entries.size(); ++k)
      if (entries[k] != static_cast<Integer>(k)) return false;
    return entries.size() == static_cast<std::size_t>(GetRecordCount());
  }
};

// Counts the calls of CompareRecords, which it leaves to the dataset's own.
class TCountingCompareRecords : public TListedData {
 public:
  using TListedData::TListedData;
  Integer CompareRecords(Integer Index1, Integer Index2) override {
    ++FCalls;
    return TListedData::CompareRecords(Index1, Index2);
  }
  long Calls() const { return FCalls; }

 private:
  long FCalls = 0;
};

// Counts the calls of its index list's Compare, which it leaves to the list's own.
class TCountingCompare : public TWexData {
 public:
  using TWexData::TWexData;
  // The counter belongs to the dataset and the list only refers to it, so Calls can be read
  // without reaching the list. A call made by the base constructor would not get here, so the list
  // has to be created after construction for the counting to work.
  std::unique_ptr<TWexIndexList> CreateIndexList() override {
    return std::make_unique<TList>(*this, FCalls);
  }
  long Calls() const { return FCalls; }

 private:
  class TList : public TWexIndexList {
   public:
    TList(TWexCustomData& DataSet, long& Calls) : TWexIndexList(DataSet), FCalls(Calls) {}
    Integer Compare(Integer Index1, Integer Index2) override {
      ++FCalls;
      return TWexIndexList::Compare(Index1, Index2);
    }

   private:
    long& FCalls;
  };
  long FCalls = 0;
};

// A sort fetches each row's keys once and compares what it holds, inline when neither the
// dataset's CompareRecords nor its list's Compare is replaced, through them otherwise; every
// way must give exactly the order of the same quicksort fetching both keys on every comparison
// (which OnCompareRecords with CompareValues reproduces), ties included, for every kind of key,
// both directions, Reversed, one key or two, and call the replaced operation.
TEST(SortingWithHeldKeys, GivesTheOrderOfFetchingOnEveryComparison) {
  constexpr Integer RowCount = 600;
  struct TOrder {
    const char* IndexFieldNames;
    int SignK;  // 1 ascending, -1 descending
    int SignL;  // 0 when L is no key
    bool Reversed;
  };
  const TOrder orders[] = {
      {"K;L DESC", 1, -1, false},
      {"K DESC;L", -1, 1, false},
      {"K;L", 1, 1, true},
      {"K DESC", -1, 0, true},
  };
  enum TClass { kOwn, kReplacedCompareRecords, kReplacedCompare };
  for (int kind = 0; kind <= 6; ++kind) {
    // Each kind has a fixed seed of its own, so a failure named in the trace comes back with the
    // same rows.
    std::mt19937 random(static_cast<unsigned>(kind) + 1);
    std::vector<std::array<Variant, 2>> rows(RowCount);
    // L is drawn from kind 0 in every run: whole numbers from -3 to 3, Null and empty. Pairs that
    // tie on both keys are therefore common.
    for (auto& row : rows) row = {RandomKey(random, kind), RandomKey(random, 0)};
    for (const TOrder& order : orders) {
      for (const TClass dataClass : {kOwn, kReplacedCompareRecords, kReplacedCompare}) {
        SCOPED_TRACE(testing::Message()
                     << "kind " << kind << ", " << order.IndexFieldNames
                     << (order.Reversed ? " reversed" : "") << ", class " << dataClass);
        // The key fetches, as (field number, record index).
        std::vector<std::pair<Integer, Integer>> keyFetches;
        const auto makeData = [&](TWexData& Data) {
          Data.GetFieldDefs()->Add("K", kind == 4 ? ftWideString : ftString, 20);
          Data.GetFieldDefs()->Add("L", ftInteger);
          Data.SetOnCountRecords([&](TDataSet*, Integer& Count) { Count = RowCount; });
          Data.SetOnGetFieldData([&](TDataSet*, Integer Index, TField* Field, Variant& Value) {
            // Ordinary reads of a field are left out, so the list shows the work of the sort
            // alone.
            if (Data.GetIndexFieldState()) keyFetches.emplace_back(Field->GetFieldNo(), Index);
            // Field numbers count from 1: K is 1 and L is 2, hence the subtraction.
            Value = rows[static_cast<std::size_t>(Index)]
                        [static_cast<std::size_t>(Field->GetFieldNo() - 1)];
          });
          Data.SetReversed(order.Reversed);
        };
        TCountingCompareRecords replacedCompareRecords(nullptr);
        TCountingCompare replacedCompare(nullptr);
        TWexData own(nullptr);
        TWexData& held = dataClass == kReplacedCompareRecords ? replacedCompareRecords
                         : dataClass == kReplacedCompare ? static_cast<TWexData&>(replacedCompare)
                                                         : own;
        makeData(held);
        // Set while closed, so the one sort happens inside Open, with the handlers already in
        // place.
        held.SetIndexFieldNames(order.IndexFieldNames);
        held.Open();
        // Each key of every row once, key by key, row by row, whichever way the sort compares.
        std::vector<std::pair<Integer, Integer>> expectedFetches;
        // Two keys give 1200 fetches, all of K before any of L; "K DESC" alone gives 600.
        for (Integer field = 1; field <= (order.SignL != 0 ? 2 : 1); ++field)
          for (Integer row = 0; row < RowCount; ++row) expectedFetches.emplace_back(field, row);
        EXPECT_EQ(keyFetches, expectedFetches);
        // A replaced operation is called for every comparison.
        const long calls = dataClass == kReplacedCompareRecords ? replacedCompareRecords.Calls()
                           : dataClass == kReplacedCompare      ? replacedCompare.Calls()
                                                                : RowCount + 1;
        EXPECT_GT(calls, RowCount);
        TWexData fetching(nullptr);
        makeData(fetching);
        fetching.SetOnCompareRecords([&](TDataSet*, Integer A, Integer B, Integer& Result) {
          const auto& a = rows[static_cast<std::size_t>(A)];
          const auto& b = rows[static_cast<std::size_t>(B)];
          // Overwrites the index difference that Result comes in with; left in, it would break
          // ties that the held sort sees as ties. Reversed is not applied here because makeData
          // has set it on both datasets.
          Result = order.SignK * fetching.CompareValues(a[0], b[0]);
          // With L no key the factor 0 keeps the result a tie.
          if (Result == 0) Result = order.SignL * fetching.CompareValues(a[1], b[1]);
        });
        // Sorted without key names, so the order comes from OnCompareRecords.
        fetching.SetSorted(true);
        fetching.Open();
        for (Integer row = 1; row <= RowCount; ++row) {
          held.SetRecNo(row);
          fetching.SetRecNo(row);
          // Compares record indexes and not key values, so two tied rows that have changed places
          // count as a difference. RecNo is the position in the order shown, from 1.
          ASSERT_EQ(held.GetRecordIndex(), fetching.GetRecordIndex()) << "row " << row;
        }
      }
    }
  }
}

// Keys the variant type cannot order fail the sort, inline or through CompareRecords alike,
// and leave every row listed once.
TEST(SortingWithHeldKeys, AFailedComparisonLeavesEveryRowListedOnce) {
  // Whole numbers and arrays alternate, so the sort soon meets a pair that has no order.
  const Variant keys[] = {1, VarArrayOf({1}), 2, VarArrayOf({2}), 0};
  for (const bool replaced : {false, true}) {
    SCOPED_TRACE(replaced ? "through CompareRecords" : "inline");
    TListedData own(nullptr);
    TCountingCompareRecords replacedCompareRecords(nullptr);
    TListedData& data = replaced ? replacedCompareRecords : own;
    data.GetFieldDefs()->Add("K", ftVariant);
    data.SetOnCountRecords([&](TDataSet*, Integer& Count) { Count = std::size(keys); });
    data.SetOnGetFieldData(
        [&](TDataSet*, Integer Index, TField*, Variant& Value) { Value = keys[Index]; });
    // Opened without keys first, so the index list is complete before the failing sort starts to
    // move its entries.
    data.Open();
    EXPECT_THROW(data.SetIndexFieldNames("K"), EVariantInvalidOpError);
    EXPECT_TRUE(data.ListsEveryRowOnce());
  }
}
