// Conformance: what data links see of a dataset, and a master-detail pair.
#include <algorithm>
#include <functional>

#include "rtl/db/data_source.h"
#include "rtl/db/field.h"
#include "rtl/db/fields.h"
#include "testing/dataset_conformance.h"
#include "testing/expect_throw.h"

namespace wextest {
namespace {

using namespace rtl;

// Both links watch one cursor, but each keeps a window of its own size and scrolls it only when
// the current row would fall outside.
TEST_P(DataSetDataLinks, LinksOfDifferentSizesKeepTheirOwnWindows) {
  TDataSet* dataSet = Open(Numbered(10));
  TDataSource* source = SourceOf(dataSet);
  // Both links write to the same recorder under their own prefixes, so the checks also cover the
  // order in which they are told: a before b.
  TRecordingDataLink small(Events, "a", 3), large(Events, "b", 5);
  small.SetDataSource(source);
  large.SetDataSource(source);
  Events.Clear();
  // The distance in DataSetScrolled is how far that link's window shifted, not how far the cursor
  // moved. MoveBy(3) goes from row 2 to row 5: the small window must shift by 2 to hold 3 to 5,
  // while the large one already holds row 5 and reports 0. First and Last refill the windows, so
  // they report DataSetChanged instead.
  const struct {
    const char* Name;
    std::function<void()> Move;
    std::vector<std::string> Callbacks;
    Integer SmallActive;
    std::vector<Integer> SmallWindow;
    Integer LargeActive;
    std::vector<Integer> LargeWindow;
  } steps[] = {
      {"opened", [] {}, {}, 0, {1, 2, 3}, 0, {1, 2, 3, 4, 5}},
      {"Next",
       [&] { dataSet->Next(); },
       {"a.DataSetScrolled(0)", "b.DataSetScrolled(0)"},
       1,
       {1, 2, 3},
       1,
       {1, 2, 3, 4, 5}},
      {"MoveBy(3)",
       [&] { dataSet->MoveBy(3); },
       {"a.DataSetScrolled(2)", "b.DataSetScrolled(0)"},
       2,
       {3, 4, 5},
       4,
       {1, 2, 3, 4, 5}},
      {"Next at the ring's end",
       [&] { dataSet->Next(); },
       {"a.DataSetScrolled(1)", "b.DataSetScrolled(1)"},
       2,
       {4, 5, 6},
       4,
       {2, 3, 4, 5, 6}},
      {"Prior",
       [&] { dataSet->Prior(); },
       {"a.DataSetScrolled(0)", "b.DataSetScrolled(0)"},
       1,
       {4, 5, 6},
       3,
       {2, 3, 4, 5, 6}},
      {"Last",
       [&] { dataSet->Last(); },
       {"a.DataSetChanged", "b.DataSetChanged"},
       2,
       {8, 9, 10},
       4,
       {6, 7, 8, 9, 10}},
      {"First",
       [&] { dataSet->First(); },
       {"a.DataSetChanged", "b.DataSetChanged"},
       0,
       {1, 2, 3},
       0,
       {1, 2, 3, 4, 5}},
  };
  // Each step continues from the row the one before left, so the order of the table matters.
  for (const auto& step : steps) {
    SCOPED_TRACE(step.Name);
    step.Move();
    // The expected callbacks are a vector here, which EXPECT_EVENTS cannot take, so the entries
    // are compared directly and cleared by hand.
    EXPECT_EQ(Events.Entries(), step.Callbacks);
    Events.Clear();
    EXPECT_EQ(small.GetActiveRecord(), step.SmallActive);
    EXPECT_EQ(small.GetRecordCount(), 3);
    EXPECT_EQ(WindowIds(small), step.SmallWindow);
    EXPECT_EQ(large.GetActiveRecord(), step.LargeActive);
    EXPECT_EQ(large.GetRecordCount(), 5);
    EXPECT_EQ(WindowIds(large), step.LargeWindow);
  }
}

TEST_P(DataSetDataLinks, AWindowHoldsFewerRowsThanItsSizeOnlyWhenTheDataSetIsShort) {
  TDataSet* dataSet = Open(Numbered(3));
  TRecordingDataLink grid(Events, "grid", 5);
  grid.SetDataSource(SourceOf(dataSet));
  EXPECT_EQ(grid.GetRecordCount(), 3);
  dataSet->Last();
  EXPECT_EQ(grid.GetActiveRecord(), 2);
  EXPECT_EQ(WindowIds(grid), (std::vector<Integer>{1, 2, 3}));
  // Shrinking the window must keep the current row inside it. The cursor is on row 3, so the two
  // rows left are 2 and 3, not 1 and 2.
  grid.SetBufferCount(2);
  EXPECT_EQ(grid.GetRecordCount(), 2);
  EXPECT_EQ(WindowIds(grid), (std::vector<Integer>{2, 3}));
}

TEST_P(DataSetDataLinks, ALinkHearsItsDataSetOpenAndCloseAndLetGo) {
  TDataSet* dataSet = Make(Numbered(2));
  TRecordingDataLink grid(Events, "grid");
  grid.SetDataSource(SourceOf(dataSet));
  // Attaching to a closed dataset tells the link nothing, since it was inactive before and still
  // is.
  EXPECT_EVENTS(Events, {});
  EXPECT_FALSE(grid.GetActive());
  dataSet->Open();
  EXPECT_EVENTS(Events, {"grid.ActiveChanged(True)"});
  EXPECT_TRUE(grid.GetActive());
  dataSet->Close();
  EXPECT_EVENTS(Events, {"grid.ActiveChanged(False)"});
  dataSet->Open();
  // Taking the source away from an open dataset looks to the link just like a close. The check
  // below covers both the second Open and this detachment.
  grid.SetDataSource(nullptr);
  EXPECT_EVENTS(Events, {"grid.ActiveChanged(True)", "grid.ActiveChanged(False)"});
}

TEST_P(DataSetDataLinks, EditingReachesTheLinksInOrder) {
  WEX_REQUIRE_ABILITY(caEdit);
  WEX_REQUIRE_ABILITY(caDelete);
  WEX_REQUIRE_ABILITY(caManyColumns);
  TDataSet* dataSet = Open(Numbered(3));
  TRecordingDataLink grid(Events, "grid", 3);
  grid.SetDataSource(SourceOf(dataSet));
  Events.WatchDataSet(*dataSet);
  // Attaching to an open dataset has already told the link something, so the recorder is emptied
  // before the first step.
  Events.Clear();
  // RecordChanged(nil) names no single field and so stands for the whole record. The links hear of
  // the edit between BeforeEdit and AfterEdit.
  dataSet->Edit();
  EXPECT_EVENTS(
      Events, {"BeforeEdit", "grid.EditingChanged(True)", "grid.RecordChanged(nil)", "AfterEdit"});
  EXPECT_TRUE(grid.GetEditing());
  dataSet->FieldByName("Name")->SetAsString("Changed");
  EXPECT_EVENTS(Events, {"grid.RecordChanged(Name)"});
  // UpdateData comes before BeforePost, so a control can still hand over its pending text before
  // the record is written. The links see editing end before they are told to reread, and AfterPost
  // comes last.
  dataSet->Post();
  EXPECT_EVENTS(Events, {"grid.UpdateData", "grid.CheckBrowseMode", "BeforePost",
                         "grid.EditingChanged(False)", "grid.DataSetChanged", "AfterPost"});
  // No edit is pending, so UpdateData is missing this time. The current row disappears, so the
  // delete is also a scroll, with AfterScroll following AfterDelete.
  dataSet->Delete();
  EXPECT_EVENTS(Events, {"grid.CheckBrowseMode", "BeforeDelete", "BeforeScroll",
                         "grid.DataSetChanged", "AfterDelete", "AfterScroll"});
}

TEST_P(DataSetDataLinks, AChangedFieldLayoutReachesTheLinks) {
  WEX_REQUIRE_ABILITY(caManyColumns);
  TDataSet* dataSet = Open(Numbered(3));
  TRecordingDataLink grid(Events, "grid");
  grid.SetDataSource(SourceOf(dataSet));
  Events.Clear();
  dataSet->FieldByName("Name")->SetDisplayLabel("Fruit name");
  dataSet->FieldByName("ID")->SetVisible(false);
  // Each property change is reported separately; the two are not merged into one.
  EXPECT_EVENTS(Events, {"grid.LayoutChanged", "grid.LayoutChanged"});
}

// Moving a field of an open dataset changes the column order a grid draws, and every field must
// still read its own value, in every buffered row and through a post.
TEST_P(DataSetDataLinks, AMovedFieldReachesTheLinksAndKeepsItsValues) {
  WEX_REQUIRE_ABILITY(caManyColumns);
  TDataSet* dataSet = Open(Numbered(3));
  TRecordingDataLink grid(Events, "grid", 3);
  grid.SetDataSource(SourceOf(dataSet));
  // The cursor is moved off the first row so that values read from the wrong buffer would show.
  dataSet->Next();
  Events.Clear();
  TField* name = dataSet->FieldByName("Name");
  name->SetIndex(0);
  // Only the layout entry is counted, because moving a field may bring other callbacks with it.
  EXPECT_EQ(std::ranges::count(Events.Entries(), "grid.LayoutChanged"), 1);
  Events.Clear();
  EXPECT_EQ(dataSet->GetFieldList()->GetField(0), name);
  EXPECT_EQ(name->GetAsString(), "Item 02");
  EXPECT_EQ(WindowIds(grid), (std::vector<Integer>{1, 2, 3}));
  // This makes the fields read the third buffered row without moving the cursor. A moved field
  // that kept the right place only in the current buffer would fail here.
  grid.SetActiveRecord(2);
  EXPECT_EQ(name->GetAsString(), "Item 03");
  // The window has to point at the current row again, index 1, before the edit below.
  grid.SetActiveRecord(1);
  // A dataset that cannot edit still runs all the reading checks above; a requirement at the top
  // would have skipped them.
  if (!Can(caEdit)) return;
  dataSet->Edit();
  name->SetAsString("Changed");
  dataSet->Post();
  // The stored row keeps its original column order: ID is still column 0 and Name column 1,
  // although Name is now the first field.
  const TRow stored = Maker().StoredRows(dataSet)[1];
  EXPECT_EQ(stored[0].AsInteger(), 2);
  EXPECT_EQ(stored[1].AsString(), "Changed");
}

TEST_P(DataSetDataLinks, DisabledControlsHearOneChangeAtTheEnd) {
  TDataSet* dataSet = Open(Numbered(10));
  TRecordingDataLink grid(Events, "grid", 3);
  grid.SetDataSource(SourceOf(dataSet));
  Events.Clear();
  dataSet->DisableControls();
  // The calls nest: two disables need two enables. After the first enable the controls are still
  // disabled, and the three moves stay unheard.
  dataSet->DisableControls();
  dataSet->Next();
  dataSet->MoveBy(4);
  dataSet->Last();
  dataSet->EnableControls();
  EXPECT_TRUE(dataSet->ControlsDisabled());
  EXPECT_EVENTS(Events, {});
  dataSet->EnableControls();
  EXPECT_FALSE(dataSet->ControlsDisabled());
  // The three moves arrive as one DataSetChanged, and the window shows only where they ended.
  EXPECT_EVENTS(Events, {"grid.DataSetChanged"});
  EXPECT_EQ(grid.GetActiveRecord(), 2);
  EXPECT_EQ(WindowIds(grid), (std::vector<Integer>{8, 9, 10}));
  // Nothing suppressed: nothing to tell.
  dataSet->DisableControls();
  dataSet->EnableControls();
  EXPECT_EVENTS(Events, {});
}

TEST_P(DataSetDataLinks, ClosingWhileDisabledIsSeenAtOnce) {
  TDataSet* dataSet = Open(Numbered(3));
  TRecordingDataLink grid(Events, "grid");
  grid.SetDataSource(SourceOf(dataSet));
  Events.Clear();
  dataSet->DisableControls();
  // Unlike moves, a close is not held back until the controls are enabled, so the link does not go
  // on believing that its dataset is open.
  dataSet->Close();
  EXPECT_EVENTS(Events, {"grid.ActiveChanged(False)"});
  dataSet->EnableControls();
  EXPECT_FALSE(grid.GetActive());
}

TEST_P(DataSetDataLinks, ReadingAnotherRowOfTheWindowMovesNothing) {
  TDataSet* dataSet = Open(Numbered(5));
  TRecordingDataLink grid(Events, "grid", 3);
  grid.SetDataSource(SourceOf(dataSet));
  Events.WatchDataSet(*dataSet);
  dataSet->Next();
  Events.Clear();
  // The window holds rows 1 to 3 and the cursor is on row 2, at index 1. Setting the active record
  // only chooses which buffer the fields read, so no event fires; index 1 brings back the current
  // row.
  grid.SetActiveRecord(2);
  EXPECT_EQ(Id(dataSet), 3);
  grid.SetActiveRecord(1);
  EXPECT_EQ(Id(dataSet), 2);
  EXPECT_EVENTS(Events, {});
  // A window of three has indexes 0 to 2, so 3 is one past the end.
  EXPECT_THROW(grid.SetActiveRecord(3), EListError);
}

// --- Master and detail: Lines shows the rows whose OrderID is the current order's ID.

class TMasterDetail {
 public:
  // The handlers set here capture this object and the recorder, so both must stay alive and in
  // place for as long as the link or the detail can call them.
  TMasterDetail(TEventRecorder& Events, TDataSet* Lines) : FLink(Lines), FLines(Lines) {
    // A detail row is shown only when its OrderID equals FKey, so FKey must be up to date before
    // the detail rereads its rows.
    Lines->SetOnFilterRecord([this](TDataSet* D, bool& Accept) {
      Accept = D->FieldByName("OrderID")->GetValue() == FKey;
    });
    FLink.SetOnMasterChange([this, &Events](TObject*) {
      Events.Record("OnMasterChange");
      // The key is stored before the detail is touched, because the calls below run the filter at
      // once. Only the first master field is used.
      FKey = FLink.GetFields().at(0)->GetValue();
      // Once the filter is on, setting it to true again would change nothing, so First is what
      // fetches the rows under the new key.
      if (FLines->GetFiltered()) {
        FLines->First();
      } else {
        FLines->SetFiltered(true);
      }
    });
    FLink.SetOnMasterDisable([this, &Events](TObject*) {
      Events.Record("OnMasterDisable");
      // Without a master row there is no key to match, so all the lines are shown again.
      FLines->SetFiltered(false);
    });
    // No source is attached yet, so the name only becomes a field once a test connects the link to
    // the orders.
    FLink.SetFieldNames("ID");
  }

  TMasterDataLink& Link() { return FLink; }

 private:
  TMasterDataLink FLink;
  // The detail is not owned here and must outlive this object's use of it.
  TDataSet* FLines;
  // Written only when the master changes. It keeps its old value after the master is disabled,
  // which does no harm because the filter is then off.
  Variant FKey;
};

TTable Orders() {
  return {{{"ID", ftInteger}, {"Name", ftString, 10}}, {{1, "North"}, {2, "South"}, {3, "East"}}};
}
// Orders 1, 2 and 3 have two, one and three lines, so each order gives a walk of a different
// length.
TTable Lines() {
  return {{{"ID", ftInteger}, {"OrderID", ftInteger}},
          {{1, 1}, {2, 1}, {3, 2}, {4, 3}, {5, 3}, {6, 3}}};
}

TEST_P(DataSetMasterDetail, TheDetailFollowsTheMastersCurrentRow) {
  WEX_REQUIRE_ABILITY(caManyColumns);
  TDataSet* orders = Open(Orders(), "Orders");
  TDataSet* lines = Open(Lines(), "Lines");
  TMasterDetail pair(Events, lines);
  Events.Clear();
  // Attaching to an open master counts as a change, so the detail is filtered by order 1 without
  // any move.
  pair.Link().SetDataSource(SourceOf(orders));
  EXPECT_EVENTS(Events, {"OnMasterChange"});
  EXPECT_EQ(pair.Link().GetFields(), std::vector<TField*>{orders->FieldByName("ID")});
  EXPECT_EQ(WalkIds(lines), (std::vector<Integer>{1, 2}));
  orders->Next();
  EXPECT_EVENTS(Events, {"OnMasterChange"});
  // Walking the detail must not reach the master link: the next check finds only the one entry
  // from the master's own move.
  EXPECT_EQ(WalkIds(lines), std::vector<Integer>{3});
  orders->Last();
  EXPECT_EVENTS(Events, {"OnMasterChange"});
  EXPECT_EQ(WalkIds(lines), (std::vector<Integer>{4, 5, 6}));
}

TEST_P(DataSetMasterDetail, ClosingTheMasterReleasesTheDetail) {
  WEX_REQUIRE_ABILITY(caManyColumns);
  TDataSet* orders = Open(Orders(), "Orders");
  TDataSet* lines = Open(Lines(), "Lines");
  TMasterDetail pair(Events, lines);
  pair.Link().SetDataSource(SourceOf(orders));
  Events.Clear();
  orders->Close();
  EXPECT_EVENTS(Events, {"OnMasterDisable"});
  EXPECT_EQ(WalkIds(lines).size(), 6u);
  // The master reopens on its first row, so the detail is filtered again, by order 1, without
  // attaching anew.
  orders->Open();
  EXPECT_EVENTS(Events, {"OnMasterChange"});
  EXPECT_EQ(WalkIds(lines), (std::vector<Integer>{1, 2}));
}

TEST_P(DataSetMasterDetail, OnlyAChangedKeyFieldTellsTheDetail) {
  WEX_REQUIRE_ABILITY(caEdit);
  WEX_REQUIRE_ABILITY(caManyColumns);
  TDataSet* orders = Open(Orders(), "Orders");
  TDataSet* lines = Open(Lines(), "Lines");
  TMasterDetail pair(Events, lines);
  pair.Link().SetDataSource(SourceOf(orders));
  // Entering the edit comes before the clear, so whatever it tells the link is not part of the
  // checks.
  orders->Edit();
  Events.Clear();
  orders->FieldByName("Name")->SetAsString("Renamed");
  EXPECT_EVENTS(Events, {});
  orders->FieldByName("ID")->SetAsInteger(2);
  EXPECT_EVENTS(Events, {"OnMasterChange"});
  EXPECT_EQ(WalkIds(lines), std::vector<Integer>{3});
}

TEST_P(DataSetMasterDetail, AClosedDetailHearsNothing) {
  TDataSet* orders = Open(Orders(), "Orders");
  // The detail is created but not opened. Neither handler may run then, since the change handler
  // would move within a closed dataset.
  TDataSet* lines = Make(Lines(), "Lines");
  TMasterDetail pair(Events, lines);
  pair.Link().SetDataSource(SourceOf(orders));
  orders->Next();
  orders->Close();
  EXPECT_EVENTS(Events, {});
}

TEST_P(DataSetMasterDetail, AnUnknownMasterFieldIsRefused) {
  TDataSet* orders = Open(Orders(), "Orders");
  TDataSet* lines = Open(Lines(), "Lines");
  TMasterDetail pair(Events, lines);
  pair.Link().SetDataSource(SourceOf(orders));
  Events.Clear();
  // One unknown name makes the link give up the whole list: ID does exist, yet no field is kept.
  // The detail is released before the error reaches the caller, so its filter is off and all six
  // lines show.
  EXPECT_THROW_MSG(pair.Link().SetFieldNames("ID;Region"), EDatabaseError,
                   "Orders: Field 'Region' not found");
  EXPECT_EVENTS(Events, {"OnMasterDisable"});
  EXPECT_TRUE(pair.Link().GetFields().empty());
  EXPECT_EQ(WalkIds(lines).size(), 6u);
}

}  // namespace

WEX_DEFINE_DATASET_SUITE(DataSetDataLinks)
WEX_DEFINE_DATASET_SUITE(DataSetMasterDetail)

}  // namespace wextest
