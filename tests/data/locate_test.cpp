// Filtering, find, locate and lookup of a TWexData: the match rules of the key values, errors met
// during the scan, the scroll events, the record filter shared with OnFilterRecord, and lookups
// that read the found row without moving.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/data/wex_custom_data.h"
#include "core/data/wex_data.h"
#include "core/data/wex_definition_internal.h"
#include "data_storage.h"
#include "rtl/db/data_source.h"
#include "rtl/db/field.h"
#include "testing/event_recorder.h"
#include "testing/expect_throw.h"
#include "testing/recording_exception_handler.h"

namespace {

using namespace rtl;
using namespace wex;
using wextest::TDataStorage;
using wextest::TEventRecorder;

// Codes that differ in case, titles with a Null and non-ASCII letters, a wide text column and
// a number column.
wextest::TTable Titles() {
  // The tests refer to these rows by RecNo, which counts from 1, while the storage counts from 0:
  // the row of K3 is RecNo 5 but row 4 in OnSetFieldData. Order matters as well, because a search
  // answers the first match. Two rows hold Qty 12 and two begin with "In", so adding or moving a
  // row changes the numbers expected below.
  return {{{"Code", ftString, 10},
           {"Title", ftString, 30},
           {"Wide", ftWideString, 30},
           {"Qty", ftInteger}},
          {{"K1", "Intro", WideString(u"Über"), 12},
           {"K1", "Index", WideString(u"uber"), 3},
           {"k2", "intro", Null(), 12},
           {"K2", "ÉCOLE", WideString(u"École"), 7},
           {"K3", Null(), WideString(u""), 1}}};
}

// An open TWexData "Titles" over the rows of Titles(), shown by a grid of three rows, with its
// scroll and editing events, the grid's callbacks, the posted values and the errors handed to
// the application recorded in Events.
class LocateTest : public ::testing::Test {
 protected:
  // The grid and the event recording are connected after Open, and Clear drops whatever was
  // recorded up to then, so each test starts with an empty recorder on the first row.
  LocateTest() {
    FData->SetName("Titles");
    FStorage.Attach(*FData);
    FStorage.SetRecorder(&FEvents, false);
    FData->Open();
    FSource->SetDataSet(FData);
    FGrid.SetDataSource(FSource);
    FEvents.WatchDataSet(*FData);
    FEvents.Clear();
  }

  Integer RecNo() { return FData->GetRecNo(); }
  String Text(const char* FieldName) { return FData->FieldByName(FieldName)->GetAsString(); }

  // Members are built in this order and destroyed in reverse. The recorder comes first because the
  // grid link and the exception handler hold references to it, and FOwner has to exist before the
  // two components that are created with it.
  TEventRecorder FEvents;
  TDataStorage FStorage{Titles()};
  TComponent FOwner{nullptr};
  TWexData* FData = new TWexData(&FOwner);
  TDataSource* FSource = new TDataSource(&FOwner);
  wextest::TRecordingDataLink FGrid{FEvents, "grid", 3};
  wextest::TRecordingExceptionHandler FHandler{FEvents};
};

// Builds a key array whose bounds are 1 and 2 instead of starting at 0. KeysFromOne("K2", 7)
// searched in "Code;Qty" must still pair K2 with Code and 7 with Qty, which is RecNo 4.
Variant KeysFromOne(const Variant& First, const Variant& Second) {
  Variant keys = VarArrayCreate(1, 2, varVariant);
  VarArrayPut(keys, First, 1);
  VarArrayPut(keys, Second, 2);
  return keys;
}

TEST_F(LocateTest, KeyValuesMatchByTheRulesOfTheOptions) {
  const TLocateOptions none, partial{loPartialKey}, anyCase{loCaseInsensitive},
      both{loPartialKey, loCaseInsensitive};
  const struct {
    const char* Name;
    const char* Fields;
    Variant Keys;
    TLocateOptions Options;
    Integer Found;  // the RecNo found; 0: none
  } cases[] = {
      {"exact texts keep their case", "Code", "K2", none, 4},
      {"exact texts keep their case (lower)", "Code", "k3", none, 0},
      {"case-insensitive", "Code", "k3", anyCase, 5},
      {"a prefix keeps its case", "Title", "in", partial, 3},
      {"a prefix in any case", "Title", "IN", both, 1},
      {"case folds only the letters A to Z", "Title", "école", anyCase, 0},
      {"a prefix of non-ASCII letters", "Title", "ÉC", partial, 4},
      {"an empty prefix begins every text", "Title", "", partial, 1},
      {"a wide column and an 8-bit prefix", "Wide", "Üb", partial, 1},
      {"a wide column in any case", "Wide", "UBER", anyCase, 2},
      {"a prefix is no match for a number", "Qty", 1, partial, 5},
      {"a text key equals a number", "Qty", "7", none, 4},
      {"an integer key", "Qty", 12, none, 1},
      {"an integer key of another width", "Qty", Int64{3}, none, 2},
      {"an integer key no row has", "Qty", 4, none, 0},
      {"a Null key finds a Null", "Title", Null(), none, 5},
      {"an unassigned key is no Null", "Title", Unassigned(), none, 0},
      {"with options an unassigned key equals a Null", "Title", Unassigned(), anyCase, 5},
      {"two keys, the last a prefix", "Code;Title", VarArrayOf({"K1", "Ind"}), partial, 2},
      {"only the last key is a prefix", "Code;Title", VarArrayOf({"K", "Intro"}), partial, 0},
      {"two keys in any case", "Code;Qty", VarArrayOf({"k1", 3}), anyCase, 2},
      {"keys pair by position from any low bound", "Code;Qty", KeysFromOne("K2", 7), none, 4},
      {"one value for two fields", "Code;Title", "K1", none, 0},
      {"an array of one for one field", "Code", VarArrayOf({"K1"}), none, 0},
      {"fewer keys than fields", "Code;Title;Qty", VarArrayOf({"K1", "Intro"}), none, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    FData->Last();
    FEvents.Clear();
    EXPECT_EQ(FData->Locate(c.Fields, c.Keys, c.Options), c.Found != 0);
    if (c.Found != 0) {
      EXPECT_EQ(RecNo(), c.Found);
      EXPECT_EVENTS(FEvents, {"BeforeScroll", "grid.DataSetChanged", "AfterScroll"});
    } else {
      EXPECT_EQ(RecNo(), 5);
      EXPECT_EVENTS(FEvents, {"BeforeScroll"});
    }
    EXPECT_EQ(FData->GetState(), dsBrowse);
  }
}

// The exact key "k2" skips K1 and lands on RecNo 3. The active record counts from 0, so 1 is the
// middle of the grid's three rows, with one row shown above the found one and one below.
TEST_F(LocateTest, LocateCentresTheFoundRowInTheGrid) {
  ASSERT_TRUE(FData->Locate("Code", "k2", {}));
  EXPECT_EQ(FGrid.GetActiveRecord(), 1);
  EXPECT_EQ(FGrid.GetRecordCount(), 3);
  EXPECT_EQ(Text("Title"), "intro");
}

TEST_F(LocateTest, ErrorsDuringTheScanGoToTheApplicationAndFindNothing) {
  // Moves to RecNo 3, neither the first nor the last row, so that the final check can tell that
  // the failed searches left the cursor alone.
  FData->MoveBy(2);
  FEvents.Clear();
  EXPECT_FALSE(FData->Locate("Nope", "K1", {}));
  // EXPECT_EVENTS also empties the recorder: the next check lists just the events that came after
  // this one.
  EXPECT_EVENTS(FEvents,
                {"BeforeScroll", "HandleException(Titles, Titles: Field 'Nope' not found)"});
  // A text key is converted to the type of a number column. "7" works in the table of cases above,
  // but "many" cannot be converted, and the error goes to the handler while the caller just gets
  // false.
  EXPECT_FALSE(FData->Locate("Qty", "many", {}));
  EXPECT_EVENTS(FEvents, {"BeforeScroll",
                          "HandleException(Titles, Could not convert variant of "
                          "type (String) into type (Integer))"});
  // Lookup treats an unknown key field the same way and answers Null, but without BeforeScroll,
  // since it does not move the cursor.
  EXPECT_TRUE(VarIsNull(FData->Lookup("Nope", "K1", "Title")));
  EXPECT_EVENTS(FEvents, {"HandleException(Titles, Titles: Field 'Nope' not found)"});
  EXPECT_EQ(FData->GetState(), dsBrowse);
  EXPECT_EQ(RecNo(), 3);
}

TEST_F(LocateTest, LocatePostsAPendingEditAfterBeforeScroll) {
  // Without the grid, its callbacks stay out of the expected list, which then shows the order of
  // the dataset's own events.
  FGrid.SetDataSource(nullptr);
  FData->Edit();
  FData->FieldByName("Qty")->SetAsInteger(40);
  FEvents.Clear();
  ASSERT_TRUE(FData->Locate("Code", "K3", {}));
  // Locate announces the scroll first and posts afterwards, so a BeforeScroll handler still sees
  // the edit pending. The post writes to storage row 0, the row being edited, and not to the row
  // that is found.
  EXPECT_EVENTS(FEvents, {"BeforeScroll", "BeforePost", "OnSetFieldData(0, Qty, 40)", "AfterPost",
                          "AfterScroll"});
  EXPECT_EQ(FStorage.Value(0, "Qty").AsInteger(), 40);
  EXPECT_EQ(RecNo(), 5);
}

TEST_F(LocateTest, AClosedDatasetRefusesToSearch) {
  FData->Close();
  FEvents.Clear();
  const char* closed = "Titles: Cannot perform this operation on a closed dataset";
  // Unlike errors met during the scan, a closed dataset raises to the caller. Locate has already
  // fired BeforeScroll by then; Lookup and FindFirst raise without any event.
  EXPECT_THROW_MSG(FData->Locate("Code", "K1", {}), EDatabaseError, closed);
  EXPECT_EVENTS(FEvents, {"BeforeScroll"});
  EXPECT_THROW_MSG(FData->Lookup("Code", "K1", "Title"), EDatabaseError, closed);
  EXPECT_THROW_MSG(FData->FindFirst(), EDatabaseError, closed);
  EXPECT_EVENTS(FEvents, {});
}

TEST_F(LocateTest, LookupAnswersTheFoundRowsValuesWithoutMoving) {
  FData->Next();
  FEvents.Clear();
  EXPECT_EQ(FData->Lookup("Code", "K2", "Title").AsString(), "ÉCOLE");
  // One result field gives a plain value, several give an array in the order of the names. The
  // keys k2 and 12 match RecNo 3, whose Wide is Null, so the Null in values[1] is the row's own
  // value and not a sign of a failed search.
  const Variant values = FData->Lookup("Code;Qty", VarArrayOf({"k2", 12}), "Title;Wide");
  ASSERT_TRUE(VarIsArray(values));
  EXPECT_EQ(values[0].AsString(), "intro");
  EXPECT_TRUE(VarIsNull(values[1]));
  EXPECT_TRUE(VarIsNull(FData->Lookup("Code", "K9", "Title")));
  // Lookup matches exactly: no prefix, no case folding.
  EXPECT_TRUE(VarIsNull(FData->Lookup("Code", "k3", "Title")));
  EXPECT_EVENTS(FEvents, {});
  EXPECT_EQ(RecNo(), 2);
  EXPECT_EQ(Text("Title"), "Index");
  EXPECT_EQ(FData->GetState(), dsBrowse);
}

// An unknown result field raises to the caller, whereas an unknown key field goes to the
// application's handler. The dataset must be back in dsBrowse after the exception, and the next
// Lookup must work.
TEST_F(LocateTest, AnUnknownResultFieldIsRefused) {
  EXPECT_THROW_MSG(FData->Lookup("Code", "K2", "Nope"), EDatabaseError,
                   "Titles: Field 'Nope' not found");
  EXPECT_EQ(FData->GetState(), dsBrowse);
  EXPECT_EQ(FData->Lookup("Code", "K2", "Qty").AsInteger(), 7);
}

TEST_F(LocateTest, LookupComputesTheCalculatedFieldsOfTheFoundRow) {
  FData->Close();
  FData->AddAllFields();
  FData->AddCalcField("Label", ftString, 40);
  FData->SetOnCalcFields([](TDataSet* D) {
    D->FieldByName("Label")->SetAsString(D->FieldByName("Code")->GetAsString() + "/" +
                                         D->FieldByName("Qty")->GetAsString());
  });
  FData->Open();
  // The cursor is on RecNo 1 after Open, whose Label would be "K1/12". Getting "K1/3" shows that
  // OnCalcFields ran for the found row, RecNo 2.
  EXPECT_EQ(FData->Lookup("Title", "Index", "Label").AsString(), "K1/3");
  EXPECT_EQ(FData->Lookup("Qty", 1, "Label;Code")[0].AsString(), "K3/1");
}

// Hides the rows whose Code is K1, and records which rows it was asked about, in which state.
void HideK1(TWexData* Data, TEventRecorder* Asked = nullptr) {
  // The handler keeps the pointer Asked, so the recorder must outlive each call of the filter. The
  // comparison is exact, which leaves RecNo 3, 4 and 5 shown.
  Data->SetOnFilterRecord([Asked](TDataSet* D, bool& Accept) {
    const String code = D->FieldByName("Code")->GetAsString();
    if (Asked) Asked->Record("Filter", D->GetState(), code);
    Accept = code != "K1";
  });
}

TEST_F(LocateTest, LocateSearchesOnlyTheRowsTheFilterAccepts) {
  HideK1(FData);
  FData->SetFiltered(true);
  EXPECT_FALSE(FData->Locate("Code", "K1", {}));
  // Intro and Index both begin with "In" but belong to K1, so nothing is left to find. The
  // lower-case prefix finds intro, which keeps RecNo 3 although it is now the first row shown.
  EXPECT_FALSE(FData->Locate("Title", "In", {loPartialKey}));
  ASSERT_TRUE(FData->Locate("Title", "in", {loPartialKey}));
  EXPECT_EQ(RecNo(), 3);
  EXPECT_TRUE(VarIsNull(FData->Lookup("Code", "K1", "Title")));
  EXPECT_EQ(FData->Lookup("Qty", 7, "Code").AsString(), "K2");
}

TEST_F(LocateTest, TheLocateTestComesBeforeOnFilterRecord) {
  TEventRecorder asked;
  HideK1(FData, &asked);
  FData->SetFiltered(true);
  FData->Last();
  asked.Clear();
  EXPECT_TRUE(VarIsNull(FData->Lookup("Qty", 3, "Code")));
  // The keys are compared first, so the filter is asked only about rows that match them. Qty 3 is
  // in RecNo 2 alone, and its refusal ends in Null. Qty 12 is in RecNo 1, refused as K1, and in
  // RecNo 3, accepted, where the scan stops.
  EXPECT_EVENTS(asked, {"Filter(dsFilter, K1)"});
  EXPECT_EQ(FData->Lookup("Qty", 12, "Code").AsString(), "k2");
  EXPECT_EVENTS(asked, {"Filter(dsFilter, K1)", "Filter(dsFilter, k2)"});
}

TEST_F(LocateTest, TheFindOperationsVisitOnlyTheRowsTheFilterAccepts) {
  HideK1(FData);
  FData->SetFiltered(true);
  // The steps depend on their order, as each starts from the row the previous one left. A step
  // that finds nothing returns false, clears Found and keeps the row: FindPrior stays on 3 and
  // FindNext on 5.
  const struct {
    const char* Name;
    std::function<bool()> Find;
    bool Found;
    Integer RecNo;
  } steps[] = {
      {"FindFirst skips the hidden rows", [&] { return FData->FindFirst(); }, true, 3},
      {"FindPrior at the first shown row", [&] { return FData->FindPrior(); }, false, 3},
      {"FindLast", [&] { return FData->FindLast(); }, true, 5},
      {"FindNext at the last shown row", [&] { return FData->FindNext(); }, false, 5},
      {"FindPrior", [&] { return FData->FindPrior(); }, true, 4},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.Name);
    EXPECT_EQ(step.Find(), step.Found);
    EXPECT_EQ(FData->GetFound(), step.Found);
    EXPECT_EQ(RecNo(), step.RecNo);
  }
  // The handler is replaced while the filter is on. FindFirst applies the new one, and with all
  // rows refused the dataset ends up empty rather than on its old row.
  FData->SetOnFilterRecord([](TDataSet*, bool& Accept) { Accept = false; });
  EXPECT_FALSE(FData->FindFirst());
  EXPECT_FALSE(FData->GetFound());
  EXPECT_TRUE(FData->IsEmpty());
}

TEST_F(LocateTest, SwitchingTheFilterPostsAPendingEditAndRereadsFromTheFirstRow) {
  FGrid.SetDataSource(nullptr);
  HideK1(FData);
  FData->Last();
  FData->Edit();
  FData->FieldByName("Qty")->SetAsInteger(2);
  FEvents.Clear();
  FData->SetFiltered(true);
  // The edit of RecNo 5 is posted to storage row 4 before the rows are read again, so switching
  // the filter does not lose it. The cursor then goes to the first accepted row, RecNo 3.
  EXPECT_EVENTS(FEvents, {"BeforePost", "OnSetFieldData(4, Qty, 2)", "AfterPost", "BeforeScroll",
                          "AfterScroll"});
  EXPECT_EQ(RecNo(), 3);
  // Setting the value it already has does nothing: no events and no move. Switching it off rereads
  // again and returns to RecNo 1.
  FData->SetFiltered(true);
  EXPECT_EVENTS(FEvents, {});
  FData->SetFiltered(false);
  EXPECT_EVENTS(FEvents, {"BeforeScroll", "AfterScroll"});
  EXPECT_EQ(RecNo(), 1);
}

TEST_F(LocateTest, AFilterSetWhileClosedTakesEffectOnOpening) {
  FData->Close();
  HideK1(FData);
  FEvents.Clear();
  // With the dataset closed the setting is merely kept, without events. Open then applies it, so
  // the first row is already k2.
  FData->SetFiltered(true);
  EXPECT_EVENTS(FEvents, {});
  EXPECT_TRUE(FData->GetFiltered());
  FData->Open();
  EXPECT_EQ(Text("Code"), "k2");
}

// --- The scan that compares the key values itself, against the record filter's.

// Keys as an application may answer them: plain integers and texts, Nulls, and values the
// fields convert when they read them (a double, a 64-bit integer, a wide text), cut (a text
// longer than the field) or cannot read (a text that is no number, a text holding a NUL).
wextest::TTable Keys() {
  return {{{"A", ftInteger}, {"B", ftInteger}, {"Code", ftString, 10}},
          {{1, 10, "Apple"},
           {2, Null(), Null()},
           {3, 7.0, "apricot"},
           {2, 20, WideString(u"Banana")},
           {5, Int64{30}, "Cherry tree"},
           {6, "six", String("Da\0te", 5)}}};
}

// A TWexData whose LocateFilter, replaced, counts the rows it tests: its locates run through
// the record filter, every row asked.
class TCountingData : public TWexData {
 public:
  using TWexData::TWexData;
  int TestedRows = 0;

 protected:
  void LocateFilter(bool& Accept) override {
    ++TestedRows;
    TWexData::LocateFilter(Accept);
  }
};

// One dataset over its own storage of Keys(), named "Keys", whose data events record the
// state they were asked in: a TWexData, or a TCountingData (Counting).
struct TKeysPath {
  TKeysPath(bool Counting, TEventRecorder& Events)
      : Counted(Counting ? new TCountingData(&Owner) : nullptr),
        Data(Counted ? Counted : new TWexData(&Owner)) {
    Data->SetName("Keys");
    Storage.Attach(*Data);
    Storage.SetRecorder(&Events);
    const TGetFieldDataEvent fetch = Data->GetOnGetFieldData();
    Data->SetOnGetFieldData([fetch, &Events](TDataSet* D, Integer Index, TField* F, Variant& V) {
      Events.Record("State", D->GetState());
      fetch(D, Index, F, V);
    });
  }

  TDataStorage Storage{Keys()};
  TComponent Owner{nullptr};
  TCountingData* Counted;
  TWexData* Data;
};

// Has every fetch of A that a record filter makes run Inner in the same dataset (once: not
// within Inner's own fetches), as a data event may. Inner reads B, which a locate of A;B tests
// after A, and stands on another row with another B; Filtered puts a filter in force.
std::function<void(TKeysPath&)> EachTestRuns(std::function<void(TDataSet&)> Inner,
                                             bool Filtered = false) {
  return [Inner = std::move(Inner), Filtered](TKeysPath& P) {
    const TGetFieldDataEvent fetch = P.Data->GetOnGetFieldData();
    auto nested = std::make_shared<bool>(false);
    P.Data->SetOnGetFieldData([=](TDataSet* D, Integer Index, TField* F, Variant& V) {
      if (!*nested && D->GetState() == dsFilter && F->GetFieldName() == "A") {
        *nested = true;
        Inner(*D);
        *nested = false;
      }
      fetch(D, Index, F, V);
    });
    if (Filtered) {
      P.Data->SetOnFilterRecord([](TDataSet*, bool& Accept) { Accept = true; });
      P.Data->SetFiltered(true);
    }
  };
}

void LookUpB7(TDataSet& D) { EXPECT_EQ(D.Lookup("B", 7, "Code").AsString(), "apricot"); }

// A TWexData compares the key values itself where it can; one whose LocateFilter is replaced
// asks it about every row. Both find the same row, ask the same data events in the same
// states, report the same errors and look up the same values.
TEST(LocateByKeyValues, FindsTheRowsTheRecordFilterFindsAskingTheSameEvents) {
  const struct {
    const char* Name;
    const char* Fields;
    Variant Keys;
    TLocateOptions Options;
    std::function<void(TKeysPath&)> Prepare;
    Integer Found;   // the RecNo found; 0: none
    int TestedRows;  // the rows the replaced LocateFilter tests
  } cases[] = {
      {"the last row", "A", 6, {}, nullptr, 6, 6},
      {"the first of equal rows", "A", 2, {}, nullptr, 2, 2},
      {"no row", "A", 9, {}, nullptr, 0, 6},
      {"options change nothing for integers",
       "A",
       5,
       {loCaseInsensitive, loPartialKey},
       nullptr,
       5,
       5},
      {"a sorted order",
       "A",
       2,
       {},
       [](TKeysPath& P) { P.Data->SetIndexFieldNames("A DESC"); },
       4,
       4},
      {"a reversed order",
       "A",
       6,
       {},
       [](TKeysPath& P) {
         P.Data->SetIndexFieldNames("A");
         P.Data->SetReversed(true);
       },
       1,
       1},
      {"a double the field converts", "B", 7, {}, nullptr, 3, 3},
      {"a 64-bit integer the field converts", "B", 30, {}, nullptr, 5, 5},
      {"a text the field cannot convert", "B", 99, {}, nullptr, 0, 6},
      {"two integer keys", "A;B", VarArrayOf({2, 20}), {}, nullptr, 4, 4},
      {"a field named twice is asked once a row", "A;A", VarArrayOf({5, 5}), {}, nullptr, 5, 5},
      {"an array of one for one field", "A", VarArrayOf({5}), {}, nullptr, 0, 6},
      {"a key of another width", "A", Int64{5}, {}, nullptr, 5, 5},
      {"an exact text", "Code", "apricot", {}, nullptr, 3, 3},
      {"a prefix in any case", "Code", "APR", {loCaseInsensitive, loPartialKey}, nullptr, 3, 3},
      {"the first of the prefixes", "Code", "ap", {loCaseInsensitive, loPartialKey}, nullptr, 1, 1},
      {"a wide text the field converts", "Code", "Banana", {}, nullptr, 4, 4},
      {"a text the field cuts", "Code", "Cherry tre", {}, nullptr, 5, 5},
      {"a text the field cannot hold", "Code", "Date", {}, nullptr, 0, 6},
      {"a wide key without options", "Code", WideString(u"Apple"), {}, nullptr, 1, 1},
      {"a wide key in any case", "Code", WideString(u"APPLE"), {loCaseInsensitive}, nullptr, 1, 1},
      {"only the last key is a prefix",
       "Code;A",
       VarArrayOf({"apr", 3}),
       {loPartialKey},
       nullptr,
       0,
       6},
      {"an integer and a prefix",
       "A;Code",
       VarArrayOf({2, "BAN"}),
       {loPartialKey, loCaseInsensitive},
       nullptr,
       4,
       4},
      {"an unknown field", "A;Nope", VarArrayOf({1, 1}), {}, nullptr, 0, 1},
      {"a data event that fails",
       "A",
       6,
       {},
       [](TKeysPath& P) { P.Storage.FailNext(wextest::seGetFieldData, "disk gone", 2); },
       0,
       3},
      {"a filter in force",
       "A",
       5,
       {},
       [](TKeysPath& P) {
         P.Data->SetOnFilterRecord([](TDataSet*, bool& Accept) { Accept = true; });
         P.Data->SetFiltered(true);
       },
       5,
       5},
      // A locate or lookup that a data event runs in the same dataset, found or not, failing or
      // raising, leaves the row under test, the cursor and the test of the outer scan as it
      // found them. The replaced LocateFilter also counts the rows the inner calls test.
      {"a lookup in a data event", "A;B", VarArrayOf({2, 20}), {}, EachTestRuns(LookUpB7), 4, 16},
      {"a lookup in a data event, a filter in force",
       "A;B",
       VarArrayOf({2, 20}),
       {},
       EachTestRuns(LookUpB7, true),
       4,
       16},
      {"a lookup in a data event that finds nothing",
       "A;B",
       VarArrayOf({2, 20}),
       {},
       EachTestRuns([](TDataSet& D) { EXPECT_TRUE(VarIsNull(D.Lookup("A", 9, "B"))); }),
       4,
       28},
      {"a locate in a data event",
       "A;B",
       VarArrayOf({2, 20}),
       {},
       EachTestRuns([](TDataSet& D) { EXPECT_TRUE(D.Locate("B", 7, {})); }),
       4,
       16},
      {"a locate in a data event that fails",
       "A;B",
       VarArrayOf({2, 20}),
       {},
       EachTestRuns([](TDataSet& D) { EXPECT_FALSE(D.Locate("Nope", 7, {})); }),
       4,
       8},
      {"a lookup in a data event that raises",
       "A;B",
       VarArrayOf({2, 20}),
       {},
       EachTestRuns([](TDataSet& D) {
         EXPECT_THROW_MSG(D.Lookup("B", 7, "Nope"), EDatabaseError, "Keys: Field 'Nope' not found");
       }),
       4,
       16},
  };
  TEventRecorder events;
  wextest::TRecordingExceptionHandler handler(events);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    struct TOutcome {
      bool Found;
      Integer RecNo;
      Variant Code;
      std::vector<std::string> Events;
      int TestedRows;
    };
    const auto run = [&](bool Counting) {
      TKeysPath path(Counting, events);
      path.Data->Open();
      if (c.Prepare) c.Prepare(path);
      path.Data->Next();
      events.Clear();
      TOutcome outcome;
      outcome.Found = path.Data->Locate(c.Fields, c.Keys, c.Options);
      outcome.RecNo = path.Data->GetRecNo();
      outcome.TestedRows = Counting ? path.Counted->TestedRows : 0;
      // A lookup of the same keys answers the found row's value without moving, or the error
      // of reading it.
      try {
        outcome.Code = path.Data->Lookup(c.Fields, c.Keys, "Code");
      } catch (const EDatabaseError& E) {
        events.Record("Lookup", E.what());
      }
      outcome.Events = events.Entries();
      events.Clear();
      return outcome;
    };
    const TOutcome filtered = run(true);
    const TOutcome own = run(false);
    EXPECT_EQ(own.Found, c.Found != 0);
    EXPECT_EQ(own.RecNo, c.Found != 0 ? c.Found : 2);
    EXPECT_EQ(own.Found, filtered.Found);
    EXPECT_EQ(own.RecNo, filtered.RecNo);
    EXPECT_TRUE(VarSameValue(own.Code, filtered.Code));
    EXPECT_EQ(own.Events, filtered.Events);
    EXPECT_EQ(filtered.TestedRows, c.TestedRows);
  }
}

}  // namespace
