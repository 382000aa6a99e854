// Data sources and data links: each link's window into the dataset's ring of buffers, how far
// it scrolls, links of different sizes on one dataset, the data source's state and events, and
// the master link of a detail dataset.
#include "rtl/db/data_source.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "rtl/classes/exception_handler.h"
#include "rtl/db/field.h"
#include "rtl/db/field_defs.h"
#include "rtl/db/messages.h"
#include "rtl/typinfo/typinfo.h"
#include "testing/event_recorder.h"
#include "testing/expect_throw.h"
#include "testing/memory_dataset.h"

namespace {

using rtl::Integer;
using wextest::TEventRecorder;
using wextest::TMemoryDataSet;
using wextest::TRecordingDataLink;

// A dataset of Count rows whose ID column holds 1 .. Count, shown through a data source.
class LinkFixture : public ::testing::Test {
 protected:
  // The dataset is filled but left closed, so each test chooses whether its links are attached
  // before or after Open. Count needs its default because TEST_F builds the fixture without
  // arguments.
  explicit LinkFixture(Integer Count = 10) {
    FDataSet->SetName("Numbers");
    FDataSet->GetFieldDefs()->Add("ID", rtl::ftInteger);
    FDataSet->GetFieldDefs()->Add("Name", rtl::ftString, 20);
    std::vector<wextest::TMemoryRow> rows;
    for (Integer id = 1; id <= Count; ++id) rows.push_back({id, "Row " + std::to_string(id)});
    FDataSet->SetRows(std::move(rows));
    FSource->SetName("NumbersSource");
    FSource->SetDataSet(FDataSet);
  }

  // The IDs of the rows a link's window shows, read through SetActiveRecord as a grid draws.
  std::vector<Integer> Window(TRecordingDataLink& Link) {
    std::vector<Integer> ids;
    // SetActiveRecord changes which row the fields read from, so the loop would leave the link on
    // the last row it visited. The active row is remembered here and put back afterwards, which
    // lets a test check GetActiveRecord after calling Window.
    const Integer active = Link.GetActiveRecord();
    for (Integer row = 0; row < Link.GetRecordCount(); ++row) {
      Link.SetActiveRecord(row);
      ids.push_back(FDataSet->FieldByName("ID")->GetAsInteger());
    }
    Link.SetActiveRecord(active);
    return ids;
  }

  // The recorder outlives the form, whose components may still report while it is deleted.
  TEventRecorder FEvents;
  // Declaration order matters: the form must exist before the two components below are created
  // with it as owner. It also deletes them, so the fixture holds plain pointers and a test may
  // delete one early.
  std::unique_ptr<rtl::TComponent> FForm = std::make_unique<rtl::TComponent>(nullptr);
  TMemoryDataSet* FDataSet = new TMemoryDataSet(FForm.get());
  rtl::TDataSource* FSource = new rtl::TDataSource(FForm.get());
};

using DataLinkWindow = LinkFixture;

// Two links of 4 and 2 rows share a ring of 4 buffers; each window moves only as far as it must
// to keep the active row inside it, and each link hears how far its own window moved.
TEST_F(DataLinkWindow, LinksOfDifferentSizesScrollTheirOwnWindows) {
  // The larger link sets the ring's size, 4 buffers here. Links are locals of the test body, so
  // they are gone before the fixture's form deletes the dataset and the source.
  TRecordingDataLink grid(FEvents, "grid", 4);
  TRecordingDataLink pair(FEvents, "pair", 2);
  grid.SetDataSource(FSource);
  pair.SetDataSource(FSource);
  FDataSet->Open();
  // Attaching and opening report events of their own; they are dropped so that the first step sees
  // only what its move caused.
  FEvents.Clear();

  // The steps build on each other: each Move starts from the row where the previous step ended.
  // The active values are indexes within a link's own window, not within the ring, and the number
  // in each event is the count of rows that window shifted, negative toward the start. For
  // example, "three at once" goes from ID 3 to ID 6: the grid's window goes from 2..5 to 3..6, a
  // shift of 1, while the pair's goes from 3..4 to 5..6, a shift of 2.
  struct TStep {
    const char* Name;
    Integer Move;
    std::vector<Integer> GridRows;
    Integer GridActive;
    std::vector<Integer> PairRows;
    Integer PairActive;
    std::vector<std::string> Events;
  };
  const TStep steps[] = {
      {"inside both windows",
       1,
       {1, 2, 3, 4},
       1,
       {1, 2},
       1,
       {"grid.DataSetScrolled(0)", "pair.DataSetScrolled(0)"}},
      {"past the small window",
       1,
       {1, 2, 3, 4},
       2,
       {2, 3},
       1,
       {"grid.DataSetScrolled(0)", "pair.DataSetScrolled(1)"}},
      {"to the ring's last row",
       1,
       {1, 2, 3, 4},
       3,
       {3, 4},
       1,
       {"grid.DataSetScrolled(0)", "pair.DataSetScrolled(1)"}},
      {"the full ring turns",
       1,
       {2, 3, 4, 5},
       3,
       {4, 5},
       1,
       {"grid.DataSetScrolled(1)", "pair.DataSetScrolled(1)"}},
      {"back inside both",
       -1,
       {2, 3, 4, 5},
       2,
       {4, 5},
       0,
       {"grid.DataSetScrolled(0)", "pair.DataSetScrolled(0)"}},
      {"back past the small window",
       -1,
       {2, 3, 4, 5},
       1,
       {3, 4},
       0,
       {"grid.DataSetScrolled(0)", "pair.DataSetScrolled(-1)"}},
      {"three at once, turning the ring",
       3,
       {3, 4, 5, 6},
       3,
       {5, 6},
       1,
       {"grid.DataSetScrolled(1)", "pair.DataSetScrolled(2)"}},
      {"back past the first row",
       -6,
       {1, 2, 3, 4},
       0,
       {1, 2},
       0,
       {"grid.DataSetScrolled(-2)", "pair.DataSetScrolled(-4)"}},
  };
  for (const TStep& step : steps) {
    SCOPED_TRACE(step.Name);
    FDataSet->MoveBy(step.Move);
    // The events are copied and cleared before Window moves the links' active rows, so nothing
    // that reading the windows might record can reach this step's list or the next one's.
    const std::vector<std::string> fired = FEvents.Entries();
    FEvents.Clear();
    EXPECT_EQ(fired, step.Events);
    EXPECT_EQ(Window(grid), step.GridRows);
    EXPECT_EQ(grid.GetActiveRecord(), step.GridActive);
    EXPECT_EQ(Window(pair), step.PairRows);
    EXPECT_EQ(pair.GetActiveRecord(), step.PairActive);
  }
  // The last step asks for six rows back from ID 6, but only five exist. The move stops at ID 1
  // and running past the start sets Bof.
  EXPECT_TRUE(FDataSet->GetBof());
}

// A jump to either end replaces the rows in the ring instead of shifting them, so the links hear
// DataSetChanged without a distance, not DataSetScrolled. The second link is built without a
// buffer count and shows a single row.
TEST_F(DataLinkWindow, FirstAndLastRefillTheRingAndEveryWindow) {
  TRecordingDataLink grid(FEvents, "grid", 3);
  TRecordingDataLink single(FEvents, "single");
  grid.SetDataSource(FSource);
  single.SetDataSource(FSource);
  FDataSet->Open();
  FEvents.Clear();

  FDataSet->Last();
  EXPECT_EVENTS(FEvents, {"grid.DataSetChanged", "single.DataSetChanged"});
  EXPECT_EQ(Window(grid), (std::vector<Integer>{8, 9, 10}));
  EXPECT_EQ(grid.GetActiveRecord(), 2);
  EXPECT_EQ(Window(single), (std::vector<Integer>{10}));
  EXPECT_TRUE(FDataSet->GetEof());

  FDataSet->First();
  EXPECT_EVENTS(FEvents, {"grid.DataSetChanged", "single.DataSetChanged"});
  EXPECT_EQ(Window(grid), (std::vector<Integer>{1, 2, 3}));
  EXPECT_EQ(grid.GetActiveRecord(), 0);
}

TEST_F(DataLinkWindow, GrowingALinkFillsTheRingAroundTheActiveRow) {
  TRecordingDataLink grid(FEvents, "grid", 2);
  TRecordingDataLink pair(FEvents, "pair", 2);
  grid.SetDataSource(FSource);
  pair.SetDataSource(FSource);
  FDataSet->Open();
  FDataSet->Last();

  // At the end there are no rows to fetch after the active one: the ring grows toward the
  // start, and the other link's window keeps showing the same rows.
  grid.SetBufferCount(5);
  // The ring held 9 and 10, and three rows are fetched in front of them. The active row's index in
  // the grid therefore rises from 1 to 4, and the pair's window must move along by three buffers
  // to go on showing 9 and 10.
  EXPECT_EQ(Window(grid), (std::vector<Integer>{6, 7, 8, 9, 10}));
  EXPECT_EQ(grid.GetActiveRecord(), 4);
  EXPECT_EQ(Window(pair), (std::vector<Integer>{9, 10}));
  EXPECT_EQ(pair.GetActiveRecord(), 1);

  // Six back from ID 10 is ID 4, two rows before the ring's first row, 6. The ring turns by two
  // and the active row becomes its first.
  FDataSet->MoveBy(-6);
  EXPECT_EQ(Window(grid), (std::vector<Integer>{4, 5, 6, 7, 8}));
  EXPECT_EQ(FDataSet->FieldByName("ID")->GetAsInteger(), 4);

  // Shrinking keeps the active row.
  grid.SetBufferCount(1);
  // The grid now needs one buffer, but the pair still needs two, so the ring can't shrink below 2.
  // The pair goes on showing 4 and 5 around the same active row.
  EXPECT_EQ(Window(grid), (std::vector<Integer>{4}));
  EXPECT_EQ(Window(pair), (std::vector<Integer>{4, 5}));
  EXPECT_EQ(FDataSet->FieldByName("ID")->GetAsInteger(), 4);
}

TEST_F(DataLinkWindow, RemovingTheLargestLinkShrinksTheRing) {
  TRecordingDataLink pair(FEvents, "pair", 2);
  pair.SetDataSource(FSource);
  FDataSet->Open();
  {
    // The inner block exists to destroy this link while the dataset is open and the active row
    // lies deep in the ring, at index 5 of 6.
    TRecordingDataLink grid(FEvents, "grid", 6);
    grid.SetDataSource(FSource);
    FDataSet->MoveBy(5);
    EXPECT_EQ(Window(grid), (std::vector<Integer>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Window(pair), (std::vector<Integer>{5, 6}));
  }
  // With the grid gone two buffers are enough. They must be the ones holding 5 and 6, since
  // keeping the ring's first two would lose the active row.
  EXPECT_EQ(Window(pair), (std::vector<Integer>{5, 6}));
  // Moving on shows that the smaller ring still turns correctly: from 5 and 6 to 6 and 7.
  FDataSet->Next();
  EXPECT_EQ(Window(pair), (std::vector<Integer>{6, 7}));
}

// With the controls disabled a move tells no link: a small window stays where it was, and
// CenterOnActiveRecord brings it to the active row, as near its middle as the ring allows.
TEST_F(DataLinkWindow, AWindowLeftBehindByAQuietMoveIsCentredOnTheActiveRow) {
  TRecordingDataLink grid(FEvents, "grid", 6);
  TRecordingDataLink pair(FEvents, "pair", 3);
  grid.SetDataSource(FSource);
  pair.SetDataSource(FSource);
  FDataSet->Open();
  FEvents.Clear();
  FDataSet->DisableControls();
  // The moves add up, so the active IDs are 4, 6 and 1, while the ring stays on 1..6. At ID 4 the
  // window of three has a row on either side. At ID 6 centring would need row 7, which isn't in
  // the ring, so the window stops at 4..6 with the active row last. At ID 1 it stops at the start
  // in the same way.
  struct TCase {
    const char* Name;
    Integer Move;
    std::vector<Integer> PairRows;
    Integer PairActive;
  } cases[] = {{"in the ring's middle", 3, {3, 4, 5}, 1},
               {"at the ring's last row", 2, {4, 5, 6}, 2},
               {"at the ring's first row", -5, {1, 2, 3}, 0}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    FDataSet->MoveBy(c.Move);
    pair.CenterOnActiveRecord();
    EXPECT_EQ(Window(pair), c.PairRows);
    EXPECT_EQ(pair.GetActiveRecord(), c.PairActive);
  }
  // This is checked before EnableControls, so anything that call reports to the links doesn't
  // count against the silent moves.
  EXPECT_TRUE(FEvents.Entries().empty());
  FDataSet->EnableControls();
}

TEST_F(DataLinkWindow, AShortDatasetFillsOnlyPartOfAWindow) {
  FDataSet->Close();
  // These rows replace the fixture's ten, leaving fewer rows than the link has buffers.
  FDataSet->SetRows({{1, "one"}, {2, "two"}, {3, "three"}});
  TRecordingDataLink grid(FEvents, "grid", 5);
  grid.SetDataSource(FSource);
  FDataSet->Open();
  // GetRecordCount gives the rows really held, not the 5 buffers asked for. Window relies on this
  // to stop before the empty buffers.
  EXPECT_EQ(grid.GetRecordCount(), 3);
  FDataSet->Last();
  EXPECT_EQ(Window(grid), (std::vector<Integer>{1, 2, 3}));
  EXPECT_EQ(grid.GetActiveRecord(), 2);
}

TEST_F(DataLinkWindow, BadBufferCountsAndRowsAreRefused) {
  TRecordingDataLink grid(FEvents, "grid", 3);
  EXPECT_THROW_MSG(grid.SetBufferCount(0), rtl::EDatabaseError,
                   "Buffer count 0 is invalid; it must be at least 1");
  // The refused value must not be stored: the link keeps its earlier count.
  EXPECT_EQ(grid.GetBufferCount(), 3);
  // Without a data source the link holds no rows, so even row 0 is out of bounds. Once the dataset
  // is open, rows 0 to 2 are valid and 3 is the first one refused.
  EXPECT_THROW_MSG(grid.SetActiveRecord(0), rtl::EListError, "List index out of bounds (0)");
  grid.SetDataSource(FSource);
  FDataSet->Open();
  EXPECT_THROW_MSG(grid.SetActiveRecord(3), rtl::EListError, "List index out of bounds (3)");
  EXPECT_THROW_MSG(grid.SetActiveRecord(-1), rtl::EListError, "List index out of bounds (-1)");
}

// --- The data source

using DataSourceState = LinkFixture;

TEST_F(DataSourceState, LinksFollowTheDataSetsStateThroughTheSource) {
  TRecordingDataLink link(FEvents, "link");
  link.SetDataSource(FSource);
  // The handler reads the state from the source when the event fires, so the recorded numbers also
  // prove that the source has its new state before it reports the change: 1 when browsing, 2 when
  // editing, 0 when inactive.
  FSource->SetOnStateChange([this](rtl::TObject*) {
    FEvents.Record("StateChange", static_cast<Integer>(FSource->GetState()));
  });
  FSource->SetOnDataChange(
      [this](rtl::TObject*, rtl::TField* Field) { FEvents.Record("DataChange", Field); });

  FDataSet->Open();
  // Within each notification the link comes before the source's own event. Each list holds only
  // what happened since the previous check, so a new step added between two checks needs its own
  // expectation.
  EXPECT_EVENTS(FEvents, {"link.ActiveChanged(True)", "StateChange(1)", "DataChange(nil)"});
  FDataSet->Edit();
  EXPECT_EVENTS(FEvents, {"link.EditingChanged(True)", "StateChange(2)", "link.RecordChanged(nil)",
                          "DataChange(nil)"});
  FDataSet->FieldByName("Name")->SetAsString("changed");
  // A change to one field names that field, while Edit above reports nil because the whole record
  // may be affected.
  EXPECT_EVENTS(FEvents, {"link.RecordChanged(Name)", "DataChange(Name)"});
  FDataSet->Cancel();
  EXPECT_EVENTS(FEvents, {"link.CheckBrowseMode", "link.EditingChanged(False)", "StateChange(1)",
                          "link.DataSetChanged", "DataChange(nil)"});

  // To its links a disabled source looks like a closed dataset, although the dataset itself stays
  // open. The Next below therefore reaches neither the link nor the handlers, and enabling the
  // source again reports the same events as opening did.
  FSource->SetEnabled(false);
  EXPECT_EVENTS(FEvents, {"link.ActiveChanged(False)", "StateChange(0)"});
  FDataSet->Next();
  EXPECT_EVENTS(FEvents, {});
  FSource->SetEnabled(true);
  EXPECT_EVENTS(FEvents, {"link.ActiveChanged(True)", "StateChange(1)", "DataChange(nil)"});
  EXPECT_EQ(link.GetActiveRecord(), 0);
}

TEST_F(DataSourceState, EditThroughALinkObeysAutoEditAndReadOnly) {
  TRecordingDataLink link(FEvents, "link");
  link.SetDataSource(FSource);
  FDataSet->Open();

  // Two separate switches can refuse the edit: AutoEdit on the source and ReadOnly on the link.
  // Each is tried with the other one permitting, and a refusal is a False result that leaves the
  // dataset browsing, not an exception.
  FSource->SetAutoEdit(false);
  EXPECT_FALSE(link.Edit());
  EXPECT_EQ(FDataSet->GetState(), rtl::dsBrowse);

  FSource->SetAutoEdit(true);
  link.SetReadOnly(true);
  EXPECT_FALSE(link.Edit());
  EXPECT_EQ(FDataSet->GetState(), rtl::dsBrowse);

  link.SetReadOnly(false);
  EXPECT_TRUE(link.Edit());
  EXPECT_EQ(FDataSet->GetState(), rtl::dsEdit);
  // Making the link read-only in the middle of an edit ends the link's own editing state at once.
  link.SetReadOnly(true);
  EXPECT_FALSE(link.GetEditing());
}

TEST_F(DataSourceState, UpdateRecordAsksLinksForPendingEditsButNotTheirOwnChanges) {
  TRecordingDataLink link(FEvents, "link");
  link.SetDataSource(FSource);
  FSource->SetOnUpdateData([this](rtl::TObject*) { FEvents.Record("UpdateDataEvent"); });
  FDataSet->Open();
  FDataSet->Edit();
  // Opening and Edit have already recorded events. Clearing them leaves only what UpdateRecord
  // causes: the link is asked first, then the source's event fires.
  FEvents.Clear();
  FDataSet->UpdateRecord();
  EXPECT_EVENTS(FEvents, {"link.UpdateData", "UpdateDataEvent"});
}

TEST_F(DataSourceState, DestroyingEitherEndDetachesTheOther) {
  auto link = std::make_unique<TRecordingDataLink>(FEvents, "link");
  link->SetDataSource(FSource);
  FDataSet->Open();
  FEvents.Clear();

  // The form owns the dataset, so deleting it directly also relies on it leaving the form's list;
  // otherwise the fixture would delete it a second time.
  delete FDataSet;
  FDataSet = nullptr;
  EXPECT_EQ(FSource->GetDataSet(), nullptr);
  EXPECT_EQ(FSource->GetState(), rtl::dsInactive);
  // The link learns of the loss through the source, as a single change to inactive, the same event
  // as for a disabled source.
  EXPECT_EVENTS(FEvents, {"link.ActiveChanged(False)"});

  delete FSource;
  FSource = nullptr;
  // The link outlives its source here and must have dropped its pointer to it, because its own
  // destructor runs later, at the end of the test.
  EXPECT_EQ(link->GetDataSource(), nullptr);
}

TEST(DataSourcePublished, PropertiesAreFoundByNameWithTheirDefaults) {
  rtl::TComponent form(nullptr);
  auto* source = new rtl::TDataSource(&form);
  auto* dataSet = new TMemoryDataSet(&form);
  std::vector<rtl::String> names;
  for (rtl::PPropInfo prop : rtl::GetPropList(source)) names.push_back(prop->Name());
  // The comparison depends on order as well as on names: the general Name and Tag come first, then
  // the data source's own properties and last its events.
  EXPECT_EQ(names, (std::vector<rtl::String>{"Name", "Tag", "AutoEdit", "DataSet", "Enabled",
                                             "OnDataChange", "OnStateChange", "OnUpdateData"}));

  const rtl::PPropInfo enabled = rtl::FindPropInfo(source, "Enabled");
  EXPECT_TRUE(rtl::IsDefaultPropValue(source, enabled));
  // A Boolean property is written as an ordinal, so 0 stands for False. Reading it back with
  // GetEnabled shows that the write reached the object, and AutoEdit below stays at its default
  // because each property is compared on its own.
  rtl::SetOrdProp(source, enabled, 0);
  EXPECT_FALSE(source->GetEnabled());
  EXPECT_FALSE(rtl::IsDefaultPropValue(source, enabled));
  EXPECT_TRUE(rtl::IsDefaultPropValue(source, rtl::FindPropInfo(source, "AutoEdit")));

  rtl::SetObjectProp(source, rtl::FindPropInfo(source, "DataSet"), dataSet);
  EXPECT_EQ(source->GetDataSet(), dataSet);
}

// A dataset with a master data source, so that chains of masters can be built.
class TDetailDataSet : public TMemoryDataSet {
 public:
  using TMemoryDataSet::TMemoryDataSet;
  // IsLinkedTo can follow a chain upward only through this override: from a dataset to its master
  // source, then to the dataset which that source shows.
  rtl::TDataSource* GetDataSource() const override { return FMaster; }
  void SetMaster(rtl::TDataSource* Value) { FMaster = Value; }

 private:
  rtl::TDataSource* FMaster = nullptr;
};

TEST(DataSourceLinks, CircularChainsOfMastersAreFoundAndRefused) {
  rtl::TComponent form(nullptr);
  auto* a = new TDetailDataSet(&form);
  auto* b = new TDetailDataSet(&form);
  auto* c = new TDetailDataSet(&form);
  auto* sourceA = new rtl::TDataSource(&form);
  auto* sourceB = new rtl::TDataSource(&form);
  sourceA->SetName("SourceA");
  sourceA->SetDataSet(a);
  sourceB->SetDataSet(b);
  b->SetMaster(sourceA);  // a is b's master

  // The walk starts at the given source and looks for the dataset it is called on. Called on a
  // source, it starts at the given dataset and looks for that source. The last expectation is
  // false because a has no master yet, so the walk ends there.
  EXPECT_TRUE(a->IsLinkedTo(sourceA));
  EXPECT_TRUE(a->IsLinkedTo(sourceB));  // sourceB shows b, whose master shows a
  EXPECT_FALSE(c->IsLinkedTo(sourceB));
  EXPECT_FALSE(a->IsLinkedTo(nullptr));
  EXPECT_TRUE(sourceA->IsLinkedTo(b));
  EXPECT_FALSE(sourceB->IsLinkedTo(a));

  // sourceA showing b would make b its own master.
  EXPECT_THROW_MSG(sourceA->SetDataSet(b), rtl::EDatabaseError,
                   "SourceA: Circular datalinks are not allowed");
  // The check comes before the assignment, so a refused dataset leaves the source showing what it
  // showed before.
  EXPECT_EQ(sourceA->GetDataSet(), a);

  // A circle that exists already ends the walk instead of running forever.
  a->SetMaster(sourceB);
  auto* d = new TDetailDataSet(&form);
  d->SetMaster(sourceA);
  auto* sourceC = new rtl::TDataSource(&form);
  // Neither c nor sourceC lies on the circle, so a walk that looked only for its target would
  // never end. It has to notice that it has come round and answer false.
  EXPECT_FALSE(c->IsLinkedTo(sourceA));
  EXPECT_FALSE(sourceC->IsLinkedTo(d));
}

// --- The master link

class MasterLink : public LinkFixture {
 protected:
  // The detail gets its rows but stays closed, so a test decides when the link starts to report.
  MasterLink() {
    FDetail->GetFieldDefs()->Add("OrderID", rtl::ftInteger);
    FDetail->SetRows({{1}, {2}});
    FLink.SetOnMasterChange([this](rtl::TObject*) { FEvents.Record("MasterChange"); });
    FLink.SetOnMasterDisable([this](rtl::TObject*) { FEvents.Record("MasterDisable"); });
  }

  TMemoryDataSet* FDetail = new TMemoryDataSet(FForm.get());
  // The link is built from the detail, so it must be declared after it. It is also destroyed
  // first, before the base fixture's form deletes the datasets it refers to.
  rtl::TMasterDataLink FLink{FDetail};
};

TEST_F(MasterLink, TellsTheOpenDetailWhenTheMastersKeysMayHaveChanged) {
  FDetail->Open();
  FLink.SetFieldNames("ID");
  EXPECT_EVENTS(FEvents, {"MasterDisable"});  // not active yet
  FLink.SetDataSource(FSource);
  FDataSet->Open();
  // Only one event is expected for both calls above: attaching a source whose dataset is closed
  // reports nothing, and opening the master does.
  EXPECT_EVENTS(FEvents, {"MasterChange"});
  ASSERT_EQ(FLink.GetFields().size(), 1u);
  // The key names were set before there was a master to look them up in; opening it turns them
  // into that dataset's field objects.
  EXPECT_EQ(FLink.GetFields()[0], FDataSet->FieldByName("ID"));

  FDataSet->Next();
  EXPECT_EVENTS(FEvents, {"MasterChange"});
  FDataSet->Edit();
  EXPECT_EVENTS(FEvents, {"MasterChange"});  // the record changed
  FDataSet->FieldByName("Name")->SetAsString("not a key");
  // Only a change to a field in the link's list counts, so editing Name is silent while editing
  // ID, the single key here, is reported.
  EXPECT_EVENTS(FEvents, {});
  FDataSet->FieldByName("ID")->SetAsInteger(42);
  EXPECT_EVENTS(FEvents, {"MasterChange"});
  FDataSet->Cancel();
  FEvents.Clear();

  FDataSet->Close();
  EXPECT_EVENTS(FEvents, {"MasterDisable"});
  // The detail is closed before the master opens again. The link still has its source and its key
  // name, so the closed detail alone accounts for the silence.
  FDetail->Close();
  FDataSet->Open();
  EXPECT_EVENTS(FEvents, {});  // the detail does not listen while it is closed
}

TEST_F(MasterLink, KeyNamesAreResolvedOnTheMaster) {
  FDetail->Open();
  FLink.SetDataSource(FSource);
  FDataSet->Open();
  EXPECT_EVENTS(FEvents, {"MasterDisable"});  // active, but without key fields
  // Names are separated by semicolons. The master is already open, so they are resolved at once
  // and the change is reported without waiting for another move.
  FLink.SetFieldNames("ID;Name");
  EXPECT_EVENTS(FEvents, {"MasterChange"});
  EXPECT_EQ(FLink.GetFields().size(), 2u);

  FLink.SetFieldNames("");
  EXPECT_EVENTS(FEvents, {"MasterDisable"});
  EXPECT_TRUE(FLink.GetFields().empty());

  // ID exists and Price doesn't, yet the list ends up empty, not holding ID alone. The link
  // reports MasterDisable even though the call throws, and the message names the master dataset,
  // where the lookup failed.
  EXPECT_THROW_MSG(FLink.SetFieldNames("ID;Price"), rtl::EDatabaseError,
                   "Numbers: Field 'Price' not found");
  EXPECT_EVENTS(FEvents, {"MasterDisable"});
  EXPECT_TRUE(FLink.GetFields().empty());
}

}  // namespace
