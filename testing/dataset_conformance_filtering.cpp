// Conformance: rows hidden by OnFilterRecord, the find operations, Locate and Lookup.
#include <algorithm>
#include <functional>

#include "rtl/db/data_source.h"
#include "rtl/db/field.h"
#include "testing/dataset_conformance.h"
#include "testing/recording_exception_handler.h"

namespace wextest {
namespace {

using namespace rtl;

// Shows only the rows with an even ID.
void FilterEvenIds(TDataSet* DataSet) {
  // The handler is set before the filter is switched on, because switching it on rereads the rows
  // and each one is judged by the handler in place. An ID of 4 gives 4 % 2 == 0 and is shown; 3
  // gives 1 and is hidden.
  DataSet->SetOnFilterRecord(
      [](TDataSet* D, bool& Accept) { Accept = D->FieldByName("ID")->GetAsInteger() % 2 == 0; });
  DataSet->SetFiltered(true);
}

// The cursor starts on row 5, which the filter hides, so it cannot stay. Switching the filter on
// puts it on the first row shown, ID 2, with a single pair of scroll events. Watching starts only
// after MoveBy, which keeps that move's own events out of the check.
TEST_P(DataSetFiltering, FilteringRereadsTheRowsAndHidesTheRejectedOnes) {
  TDataSet* dataSet = Open(Numbered(10));
  dataSet->MoveBy(4);
  Events.WatchDataSet(*dataSet);
  FilterEvenIds(dataSet);
  EXPECT_EVENTS(Events, {"BeforeScroll", "AfterScroll"});
  EXPECT_EQ(Id(dataSet), 2);
  EXPECT_EQ(WalkIds(dataSet), (std::vector<Integer>{2, 4, 6, 8, 10}));
  std::vector<Integer> backward;
  // Arriving on the first row does not set Bof; only the Prior that finds nothing before it does.
  // ID 2 is therefore pushed before the loop ends.
  for (dataSet->Last(); !dataSet->GetBof(); dataSet->Prior()) backward.push_back(Id(dataSet));
  EXPECT_EQ(backward, (std::vector<Integer>{10, 8, 6, 4, 2}));
  // Switching the filter off rereads too: the cursor goes to row 1 instead of staying on 2, where
  // the backward walk ended.
  dataSet->SetFiltered(false);
  EXPECT_EQ(Id(dataSet), 1);
  EXPECT_EQ(WalkIds(dataSet).size(), 10u);
}

// Distances count shown rows only. From ID 2, two rows on is 6. From there only 4 and 2 lie
// before, so MoveBy(-5) answers -2 and sets Bof. MoveBy(10) then passes 4, 6, 8 and 10, answers 4
// and sets Eof.
TEST_P(DataSetFiltering, MoveByCountsOnlyTheRowsShown) {
  TDataSet* dataSet = Open(Numbered(10));
  FilterEvenIds(dataSet);
  EXPECT_EQ(dataSet->MoveBy(2), 2);
  EXPECT_EQ(Id(dataSet), 6);
  EXPECT_EQ(dataSet->MoveBy(-5), -2);
  EXPECT_EQ(Id(dataSet), 2);
  EXPECT_TRUE(dataSet->GetBof());
  EXPECT_EQ(dataSet->MoveBy(10), 4);
  EXPECT_EQ(Id(dataSet), 10);
  EXPECT_TRUE(dataSet->GetEof());
}

TEST_P(DataSetFiltering, TheHandlerReadsTheRowUnderTestInTheFilterState) {
  TDataSet* dataSet = Open(Numbered(3));
  // The handler leaves Accept as it received it, and the rows still show, so a row counts as
  // accepted unless the handler says otherwise. Otherwise Next would not stop at row 2.
  dataSet->SetOnFilterRecord([this](TDataSet* D, bool&) {
    Events.Record("Filter", D->GetState(), D->FieldByName("ID")->GetAsInteger());
  });
  dataSet->SetFiltered(true);
  dataSet->Next();
  // Only the first and last entries are compared, which leaves open how often a row is tested. The
  // emptiness check must come first, since front and back need an element.
  const std::vector<std::string>& tested = Events.Entries();
  ASSERT_FALSE(tested.empty());
  EXPECT_EQ(tested.front(), "Filter(dsFilter, 1)");
  EXPECT_EQ(tested.back(), "Filter(dsFilter, 2)");
  // The filter state lasts only while a row is being tested; afterwards the dataset is back in
  // browse mode.
  EXPECT_EQ(dataSet->GetState(), dsBrowse);
}

TEST_P(DataSetFiltering, AFilterThatRejectsEverythingLeavesNoRows) {
  TDataSet* dataSet = Open(Numbered(4));
  dataSet->SetOnFilterRecord([](TDataSet*, bool& Accept) { Accept = false; });
  dataSet->SetFiltered(true);
  EXPECT_TRUE(dataSet->IsEmpty());
  EXPECT_TRUE(dataSet->GetBof());
  EXPECT_TRUE(dataSet->GetEof());
  // Last has to search backward through rows that are all rejected, and must end with the same
  // empty result as opening the filter did.
  dataSet->Last();
  EXPECT_TRUE(dataSet->IsEmpty());
}

// Row 4 is the second row shown. A reread would have put the cursor back on 2 with a pair of
// scroll events, so staying on 4 in silence shows that none took place.
TEST_P(DataSetFiltering, SettingFilteredToItsValueChangesNothing) {
  TDataSet* dataSet = Open(Numbered(10));
  FilterEvenIds(dataSet);
  dataSet->Next();
  Events.WatchDataSet(*dataSet);
  dataSet->SetFiltered(true);
  EXPECT_EVENTS(Events, {});
  EXPECT_EQ(Id(dataSet), 4);
}

TEST_P(DataSetFiltering, TheFindOperationsVisitOnlyTheRowsShown) {
  TDataSet* dataSet = Open(Numbered(10));
  FilterEvenIds(dataSet);
  // The steps run in order on one dataset, each starting where the one before ended. A find that
  // fails leaves the cursor alone: FindNext on row 10 answers false and stays there, so the next
  // FindPrior reaches 8.
  const struct {
    const char* Name;
    std::function<bool()> Find;
    bool Found;
    Integer Id;
  } steps[] = {
      {"FindLast", [&] { return dataSet->FindLast(); }, true, 10},
      {"FindNext at the last row", [&] { return dataSet->FindNext(); }, false, 10},
      {"FindPrior", [&] { return dataSet->FindPrior(); }, true, 8},
      {"FindFirst", [&] { return dataSet->FindFirst(); }, true, 2},
      {"FindPrior at the first row", [&] { return dataSet->FindPrior(); }, false, 2},
      {"FindNext", [&] { return dataSet->FindNext(); }, true, 4},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.Name);
    EXPECT_EQ(step.Find(), step.Found);
    // GetFound must repeat the answer of the latest find, so a failure also has to reset an
    // earlier true.
    EXPECT_EQ(dataSet->GetFound(), step.Found);
    EXPECT_EQ(Id(dataSet), step.Id);
  }
}

TEST_P(DataSetFiltering, AnErrorInTheHandlerGoesToTheApplicationAndHidesTheRow) {
  TRecordingExceptionHandler handler(Events);
  TDataSet* dataSet = Open(Numbered(6));
  dataSet->SetOnFilterRecord([](TDataSet* D, bool&) {
    // Only row 5 throws. The other rows leave Accept untouched and stay visible.
    if (D->FieldByName("ID")->GetAsInteger() == 5) throw EDatabaseError("Row 5 is unreadable");
  });
  dataSet->SetFiltered(true);
  std::vector<Integer> shown;
  // The walk itself must not throw: the error goes to the application's handler, and the walk
  // carries on past the row.
  ASSERT_NO_THROW(shown = WalkIds(dataSet));
  EXPECT_EQ(std::count(shown.begin(), shown.end(), 5), 0);
  EXPECT_EQ(std::vector<Integer>(shown.begin(), shown.begin() + 4),
            (std::vector<Integer>{1, 2, 3, 4}));
  ASSERT_FALSE(Events.Entries().empty());
  // Only the first entry is checked, because the row may be tested, and the error reported, more
  // than once.
  EXPECT_EQ(Events.Entries().front(), "HandleException(Fruit, Row 5 is unreadable)");
}

// --- Locate and Lookup

TTable Fruit() {
  // Rows 2 and 5 differ only in the case of their first letter, and rows 1 and 5 both begin with
  // "Ap". The case and prefix options therefore each pick a different row.
  return {{{"ID", ftInteger}, {"Name", ftString, 20}},
          {{1, "Apple"}, {2, "apricot"}, {3, "Banana"}, {4, "Cherry"}, {5, "Apricot"}}};
}

TEST_P(DataSetSearching, LocateMakesTheFirstMatchingRowCurrent) {
  WEX_REQUIRE_ABILITY(caManyColumns);
  const TLocateOptions none, partial{loPartialKey}, anyCase{loCaseInsensitive},
      both{loPartialKey, loCaseInsensitive};
  // The first match in row order wins. With a partial key "apr" finds row 2 and "Apr" row 5,
  // because case still counts; once case is ignored as well, "APR" finds row 2 again. Several
  // fields are named with semicolons and take an array of keys in the same order.
  const struct {
    const char* Fields;
    Variant Keys;
    TLocateOptions Options;
    Integer Found;  // 0: not found
  } cases[] = {
      {"Name", "Banana", none, 3},
      {"Name", "banana", none, 0},
      {"Name", "banana", anyCase, 3},
      {"Name", "APRICOT", anyCase, 2},
      {"Name", "Ap", partial, 1},
      {"Name", "apr", partial, 2},
      {"Name", "Apr", partial, 5},
      {"Name", "APR", both, 2},
      {"Name", "Ch", none, 0},
      {"ID", 4, none, 4},
      {"ID", 9, none, 0},
      {"ID;Name", VarArrayOf({5, "Apricot"}), none, 5},
      {"ID;Name", VarArrayOf({5, "apri"}), both, 5},
      {"Name;ID", VarArrayOf({"Ap", 1}), partial, 0},  // only the last key may be a prefix
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases) << ": " << c.Fields);
    TDataSet* dataSet = Open(Fruit(), "");
    // Starting on the last row shows that the search covers the whole dataset and not just the
    // rows after the cursor. It also gives a failed search a known row, 5, to stay on.
    dataSet->Last();
    Events.WatchDataSet(*dataSet);
    EXPECT_EQ(dataSet->Locate(c.Fields, c.Keys, c.Options), c.Found != 0);
    if (c.Found != 0) {
      EXPECT_EQ(Id(dataSet), c.Found);
      EXPECT_EVENTS(Events, {"BeforeScroll", "AfterScroll"});
    } else {
      EXPECT_EQ(Id(dataSet), 5);
      // A failed search still announces itself with BeforeScroll, but no AfterScroll follows
      // because the cursor did not move.
      EXPECT_EVENTS(Events, {"BeforeScroll"});
    }
  }
}

TEST_P(DataSetSearching, LocateCentresTheRowInTheRing) {
  TDataSet* dataSet = Open(Numbered(20));
  TDataLink grid;
  grid.SetBufferCount(5);
  grid.SetDataSource(SourceOf(dataSet));
  ASSERT_TRUE(dataSet->Locate("ID", 12, {}));
  // Active records count from 0, so 2 is the middle of five buffers, with two rows on either side
  // of row 12.
  EXPECT_EQ(grid.GetActiveRecord(), 2);
  EXPECT_EQ(grid.GetRecordCount(), 5);
}

TEST_P(DataSetSearching, LocateSeesOnlyTheRowsShown) {
  WEX_REQUIRE_ABILITY(caManyColumns);
  TDataSet* dataSet = Open(Fruit());
  dataSet->SetOnFilterRecord([](TDataSet* D, bool& Accept) {
    Accept = D->FieldByName("Name")->GetAsString() != "Banana";
  });
  dataSet->SetFiltered(true);
  // Banana is in the table but hidden, so it is not found, while Cherry behind it still is.
  EXPECT_FALSE(dataSet->Locate("Name", "Banana", {}));
  EXPECT_TRUE(dataSet->Locate("Name", "Cherry", {}));
  EXPECT_EQ(Id(dataSet), 4);
}

TEST_P(DataSetSearching, LookupAnswersValuesWithoutMoving) {
  WEX_REQUIRE_ABILITY(caManyColumns);
  TDataSet* dataSet = Open(Fruit());
  dataSet->Next();
  Events.WatchDataSet(*dataSet);
  EXPECT_EQ(dataSet->Lookup("ID", 3, "Name").AsString(), "Banana");
  // One result field gives a plain value, as above; several give an array in the order the fields
  // are named, here ID at 0 and Name at 1.
  const Variant both = dataSet->Lookup("Name", "Cherry", "ID;Name");
  ASSERT_TRUE(VarIsArray(both));
  EXPECT_EQ(both[0].AsInteger(), 4);
  EXPECT_EQ(both[1].AsString(), "Cherry");
  EXPECT_TRUE(VarIsNull(dataSet->Lookup("ID", 9, "Name")));
  EXPECT_TRUE(VarIsNull(dataSet->Lookup("Name", "banana", "ID")));  // exact keys only
  // This covers all four lookups: neither those that found a row nor those that answered Null
  // fired an event, and the cursor is still on row 2.
  EXPECT_EVENTS(Events, {});
  EXPECT_EQ(Id(dataSet), 2);
}

}  // namespace

WEX_DEFINE_DATASET_SUITE(DataSetFiltering)
WEX_DEFINE_DATASET_SUITE(DataSetSearching)

}  // namespace wextest
