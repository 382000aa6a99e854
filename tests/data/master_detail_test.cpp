// Master-detail linking of a TWexData: which detail rows show for the master's key values, when
// the detail reads its rows again, what closing, emptying or detaching the master does, new
// detail rows that take the master's values, and the errors of the link's settings. Every case
// runs with a master of the platform's memory dataset and with a TWexData master.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>

#include "core/data/wex_custom_data.h"
#include "data_storage.h"
#include "rtl/db/data_source.h"
#include "rtl/db/field.h"
#include "rtl/db/field_defs.h"
#include "testing/event_recorder.h"
#include "testing/expect_throw.h"
#include "testing/memory_dataset.h"
#include "testing/recording_exception_handler.h"

namespace {

using namespace rtl;
using namespace wex;
using wextest::TDataStorage;
using wextest::TEventRecorder;

// The parameter of the tests: MakeOrders turns it into the kind of master, and PrintTo into the
// name shown for a case.
enum TMasterKind { mkMemoryDataSet, mkWexData };

// How GoogleTest prints a master kind ("GetParam() = WexData"); CTest's test discovery puts that
// in place of the case's number, so that the cases read ".../MasterDetailTest.<case>/WexData".
void PrintTo(TMasterKind Kind, std::ostream* Out) {
  *Out << (Kind == mkWexData ? "WexData" : "MemoryDataSet");
}

// Orders 2 and 3 share the region South, so moving between them changes the ID but not the Region.
// The test of a master move to the same keys rests on this.
wextest::TTable Orders() {
  return {{{"ID", ftInteger}, {"Region", ftString, 10}},
          {{1, "North"}, {2, "South"}, {3, "South"}}};
}

// Each line names its order twice, by ID and by OrderID, so that the detail fields can be the
// master's names or others.
wextest::TTable Lines() {
  return {
      {{"ID", ftInteger}, {"OrderID", ftInteger}, {"Region", ftString, 10}, {"Item", ftString, 10}},
      {{1, 2, "North", "Nails"},
       {1, 1, "South", "Glue"},
       {2, 1, "South", "Tape"},
       {3, 3, "North", "Rope"},
       {2, 2, "South", "Wire"}}};
}

using TItems = std::vector<String>;

// An open master "Orders" on its first row and an open detail "Lines" linked to it by
// MasterFields ID, shown by a grid of three rows. Events holds the detail's scroll and editing
// events, the grid's callbacks and the values posted to the detail's storage; no error may reach
// the application's exception handler.
class MasterDetailTest : public ::testing::TestWithParam<TMasterKind> {
 protected:
  // The master is open on order 1 before the detail opens, so the detail is filtered from its
  // first read. DetailFields is left unset and so follows MasterFields. Recording is cleared last,
  // which leaves the setup out of the tests' events.
  MasterDetailTest() {
    FOrders = MakeOrders();
    FOrders->SetName("Orders");
    FOrderSource->SetDataSet(FOrders);
    FOrders->Open();
    FLines->SetName("Lines");
    FLineStorage.Attach(*FLines);
    FLineStorage.SetRecorder(&FEvents, false);
    FLines->SetMasterSource(FOrderSource);
    FLines->SetMasterFields("ID");
    FLines->Open();
    FLineSource->SetDataSet(FLines);
    FGrid.SetDataSource(FLineSource);
    FEvents.WatchDataSet(*FLines);
    FEvents.Clear();
  }

  // Runs after each test body, so an error that was handed to the application fails the test even
  // when all the checks in the body passed.
  void TearDown() override { EXPECT_EVENTS(FHandledErrors, {}); }

  TDataSet* MakeOrders() {
    // FOrderStorage gets a value for a TWexData master alone.
    // AnEmptyMasterLeavesTheDetailWithoutRows relies on that to tell the two kinds apart.
    if (GetParam() == mkWexData) {
      auto* orders = new TWexData(&FOwner);
      FOrderStorage.emplace(Orders());
      FOrderStorage->Attach(*orders);
      return orders;
    }
    auto* orders = new wextest::TMemoryDataSet(&FOwner);
    const wextest::TTable table = Orders();
    // The field definitions are copied from the same table that fills the storage of the other
    // kind, so that both masters have equal columns and rows and the tests can expect the same
    // results.
    for (const wextest::TColumn& column : table.Columns) {
      orders->GetFieldDefs()->Add(column.Name, column.DataType, column.Size);
    }
    orders->SetRows(table.Rows);
    return orders;
  }

  // The Items of the detail rows shown, from the first; the detail is left at its end.
  TItems Items() {
    TItems items;
    for (FLines->First(); !FLines->GetEof(); FLines->Next()) {
      items.push_back(FLines->FieldByName("Item")->GetAsString());
    }
    // Drops the events of the walk, and with them any that were not yet checked. A test must
    // therefore check its events before it calls Items.
    FEvents.Clear();
    return items;
  }

  TEventRecorder FEvents;
  // Kept apart from FEvents so that clearing the events, as Items does, cannot hide a handled
  // error from TearDown.
  TEventRecorder FHandledErrors;
  wextest::TRecordingExceptionHandler FHandler{FHandledErrors};
  // Both storages and FOwner are declared ahead of the components created with FOwner, and the
  // storages ahead of FOwner, so they are destroyed after it. FOrders starts as null because
  // MakeOrders runs in the constructor body, when all the members exist.
  std::optional<TDataStorage> FOrderStorage;
  TDataStorage FLineStorage{Lines()};
  TComponent FOwner{nullptr};
  TDataSet* FOrders = nullptr;
  TDataSource* FOrderSource = new TDataSource(&FOwner);
  TWexData* FLines = new TWexData(&FOwner);
  TDataSource* FLineSource = new TDataSource(&FOwner);
  wextest::TRecordingDataLink FGrid{FEvents, "grid", 3};
};

// The Items in storage order, which is what a detail shows while no link is in effect.
const TItems AllLines = {"Nails", "Glue", "Tape", "Rope", "Wire"};

TEST_P(MasterDetailTest, TheDetailShowsTheRowsWhoseDetailFieldsEqualTheMastersKeys) {
  // Names pair by position and all pairs must be equal. For "ID;Region" to "OrderID;Region", order
  // 1 looks for 1 and North, but Glue and Tape, the lines with OrderID 1, are both South, so
  // nothing shows; order 2 matches Wire, while Nails has OrderID 2 but is North. Lists of
  // different lengths match no row, in either direction.
  const struct {
    const char* MasterFields;
    const char* DetailFields;
    TItems AtOrder1;  // order 1 of the North
    TItems AtOrder2;  // order 2 of the South
  } cases[] = {
      {"ID", "", {"Nails", "Glue"}, {"Tape", "Wire"}},
      {"ID", "OrderID", {"Glue", "Tape"}, {"Nails", "Wire"}},
      {"Region", "Region", {"Nails", "Rope"}, {"Glue", "Tape", "Wire"}},
      {"ID;Region", "ID;Region", {"Nails"}, {"Tape", "Wire"}},
      {"ID;Region", "OrderID;Region", {}, {"Wire"}},
      {"ID;Region", "ID", {}, {}},
      {"ID", "ID;Region", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.MasterFields << " to " << c.DetailFields);
    FOrders->First();
    // Emptying MasterFields first keeps the new DetailFields from being paired with the previous
    // case's master fields. Without it, going from the second case to the third would link ID to
    // Region for a moment.
    FLines->SetMasterFields("");
    FLines->SetDetailFields(c.DetailFields);
    FLines->SetMasterFields(c.MasterFields);
    EXPECT_EQ(Items(), c.AtOrder1);
    FOrders->Next();
    EXPECT_EQ(Items(), c.AtOrder2);
  }
}

TEST_P(MasterDetailTest, DetailFieldsAreStoredOnlyWhenTheyDifferFromMasterFields) {
  // An unset DetailFields reads as the value of MasterFields.
  EXPECT_EQ(FLines->GetDetailFields(), "ID");
  EXPECT_FALSE(FLines->IsDetailFieldsStored());
  FLines->SetDetailFields("ID");
  EXPECT_FALSE(FLines->IsDetailFieldsStored());
  FLines->SetDetailFields("Region");
  EXPECT_TRUE(FLines->IsDetailFieldsStored());
  EXPECT_EQ(FLines->GetDetailFields(), "Region");
  // What counts is whether the two texts differ now, not whether DetailFields was ever set. Here
  // MasterFields catches up with the Region set before, so there is nothing left to store.
  FLines->SetMasterFields("Region");
  EXPECT_FALSE(FLines->IsDetailFieldsStored());
  EXPECT_EQ(FLines->GetDetailFields(), "Region");
}

TEST_P(MasterDetailTest, MasterFieldsOfAnotherTypeTakeEffect) {
  // DetailFields is unset and changes along with MasterFields, so the key goes from a number to a
  // text and back. The values of the old type must not linger in the comparison.
  FLines->SetMasterFields("Region");
  EXPECT_EQ(Items(), (TItems{"Nails", "Rope"}));
  FLines->SetMasterFields("ID");
  EXPECT_EQ(Items(), (TItems{"Nails", "Glue"}));
}

TEST_P(MasterDetailTest, AMasterMoveToOtherKeysRereadsTheDetailFromItsFirstRow) {
  // Leaves the first row, so that the checks below can tell a return to the start from a cursor
  // that simply stayed.
  FLines->Next();
  FEvents.Clear();
  FOrders->Next();
  EXPECT_EVENTS(FEvents, {"BeforeScroll", "grid.DataSetChanged", "AfterScroll"});
  EXPECT_EQ(FLines->FieldByName("Item")->GetAsString(), "Tape");
  EXPECT_TRUE(FLines->GetBof());
}

TEST_P(MasterDetailTest, AMasterMoveToTheSameKeysLeavesTheDetailAlone) {
  FLines->SetMasterFields("Region");
  // Goes to order 2, so that the later move to order 3 keeps the key South. The read counter is
  // taken after Last, because that move may itself read rows.
  FOrders->Next();
  FLines->Last();
  FEvents.Clear();
  const int reads = FLineStorage.Reads();
  FOrders->Next();
  EXPECT_EVENTS(FEvents, {});
  // Equal keys must not cause even a silent reread, which the events alone would not show. The
  // cursor stays on Wire, the last of the three South lines.
  EXPECT_EQ(FLineStorage.Reads(), reads);
  EXPECT_EQ(FLines->FieldByName("Item")->GetAsString(), "Wire");
}

TEST_P(MasterDetailTest, ClosingOrDetachingTheMasterShowsEveryRow) {
  FOrders->Close();
  // Closing the master lifts the filter through a refresh, while reopening it rereads as a scroll,
  // so the two fire different events.
  EXPECT_EVENTS(FEvents, {"BeforeRefresh", "grid.DataSetChanged", "AfterRefresh"});
  EXPECT_EQ(Items(), AllLines);
  FOrders->Open();
  EXPECT_EVENTS(FEvents, {"BeforeScroll", "grid.DataSetChanged", "AfterScroll"});
  EXPECT_EQ(Items(), (TItems{"Nails", "Glue"}));
  FLines->SetMasterSource(nullptr);
  EXPECT_EQ(FLines->GetMasterSource(), nullptr);
  EXPECT_EQ(Items(), AllLines);
  FLines->SetMasterSource(FOrderSource);
  EXPECT_EQ(Items(), (TItems{"Nails", "Glue"}));
}

TEST_P(MasterDetailTest, AMasterInsertingARowLeavesTheDetailWithoutRows) {
  FOrders->Insert();
  // A master that is inserting hides all the lines, unlike a closed one, which shows them all.
  // Cancel puts it back on order 1 and brings that order's lines back.
  EXPECT_TRUE(FLines->IsEmpty());
  EXPECT_EQ(Items(), TItems{});
  FOrders->Cancel();
  EXPECT_EQ(Items(), (TItems{"Nails", "Glue"}));
}

TEST_P(MasterDetailTest, AnEmptyMasterLeavesTheDetailWithoutRows) {
  FLines->Close();
  FOrders->Close();
  // The rows are replaced while both datasets are closed, so the new, empty content is what Open
  // reads.
  if (FOrderStorage) {
    FOrderStorage->Rows().clear();
  } else {
    // The cast holds because MakeOrders creates a TMemoryDataSet exactly when it leaves
    // FOrderStorage empty.
    static_cast<wextest::TMemoryDataSet*>(FOrders)->SetRows({});
  }
  FOrders->Open();
  FLines->Open();
  EXPECT_TRUE(FLines->IsEmpty());
  EXPECT_EQ(FLines->GetRecordCount(), 0);
}

TEST_P(MasterDetailTest, ADetailOpenedUnderAnOpenMasterIsFilteredAtOnce) {
  FLines->Close();
  // The master moves while the detail is closed, so the detail has to take the keys of order 3
  // when it opens. Rope is the one line of that order.
  FOrders->Last();
  FLines->SetDetailFields("OrderID");
  FLines->Open();
  EXPECT_EQ(Items(), TItems{"Rope"});
}

TEST_P(MasterDetailTest, ANewDetailRowTakesTheMastersKeysBeforeOnNewRecord) {
  FGrid.SetDataSource(nullptr);
  FLines->SetMasterFields("ID;Region");
  FLines->SetDetailFields("OrderID;Region");
  FOrders->Next();
  FLines->SetOnNewRecord([this](TDataSet* D) {
    // Records what the handler finds in the linked fields. It sees 2 and South, the values of
    // order 2, so a handler can rely on them or replace them.
    FEvents.Record("OnNewRecord", D->FieldByName("OrderID")->GetValue(),
                   D->FieldByName("Region")->GetValue());
  });
  FEvents.Clear();
  FLines->Append();
  EXPECT_EVENTS(FEvents, {"BeforeInsert", "BeforeScroll", "OnNewRecord(2, South)", "AfterInsert",
                          "AfterScroll"});
  FLines->FieldByName("Item")->SetAsString("Bolt");
  FLines->Post();
  // The new row is number 5 because storage rows count from 0 and five exist. The detail's own ID
  // is not among the detail fields and was not set, so no value is posted for it.
  EXPECT_EVENTS(FEvents,
                {"BeforePost", "OnInsertRecord(5)", "OnSetFieldData(5, OrderID, 2)",
                 "OnSetFieldData(5, Region, South)", "OnSetFieldData(5, Item, Bolt)", "AfterPost"});
  // Bolt shows beside Wire because the keys it took from the master satisfy the link.
  EXPECT_EQ(Items(), (TItems{"Wire", "Bolt"}));
}

TEST_P(MasterDetailTest, ThePendingDetailEditIsPostedBeforeTheMasterMoves) {
  FLines->Edit();
  FLines->FieldByName("Item")->SetAsString("Screws");
  FEvents.Clear();
  FOrders->Next();
  // The edit is written to row 0, where Nails was, although the master's move takes that row out
  // of view. Items then reads the lines of order 2.
  EXPECT_EQ(FLineStorage.Value(0, "Item").AsString(), "Screws");
  EXPECT_EQ(FLines->GetState(), dsBrowse);
  EXPECT_EQ(Items(), (TItems{"Tape", "Wire"}));
}

// The master's source goes while the detail's post would fail: the error is reported, the
// process goes on.
TEST_P(MasterDetailTest, ADetailPostThatFailsAsTheMastersSourceIsDestroyedIsReported) {
  FLines->Edit();
  FLines->FieldByName("Item")->SetAsString("Screws");
  FLineStorage.FailNext(wextest::seSetFieldData, "refused");
  delete FOrderSource;
  EXPECT_EVENTS(FHandledErrors, {"HandleException(TDataSource, refused)"});
  EXPECT_EQ(FLines->GetMasterSource(), nullptr);
  FLines->Cancel();
  EXPECT_EQ(Items(), AllLines);
}

TEST_P(MasterDetailTest, LocateAndLookupSearchOnlyTheCurrentMastersRows) {
  FLines->SetDetailFields("OrderID");
  // Linked by OrderID, order 1 has Glue and Tape. Nails and Wire exist in the storage but belong
  // to order 2, so neither Locate nor Lookup may find them until the master moves there.
  EXPECT_FALSE(FLines->Locate("Item", "Nails", {}));
  EXPECT_TRUE(VarIsNull(FLines->Lookup("Item", "Wire", "Region")));
  ASSERT_TRUE(FLines->Locate("Item", "Tape", {}));
  EXPECT_EQ(FLines->FieldByName("Region")->GetAsString(), "South");
  FOrders->Next();
  EXPECT_EQ(FLines->Lookup("Item", "Wire", "Region").AsString(), "South");
}

TEST_P(MasterDetailTest, CheckDetailsCatchesUpWithAMasterThatMovedSilently) {
  // With its controls disabled the master does not tell the detail about the move, so the detail
  // keeps the lines of order 1 until CheckDetails compares the keys.
  FOrders->DisableControls();
  FOrders->Next();
  EXPECT_EVENTS(FEvents, {});
  FLines->CheckDetails();
  EXPECT_EVENTS(FEvents, {"BeforeScroll", "grid.DataSetChanged", "AfterScroll"});
  EXPECT_EQ(Items(), (TItems{"Tape", "Wire"}));
  FOrders->EnableControls();
  // CheckDetails has already taken the keys of order 2, so the notice that comes with
  // EnableControls finds nothing changed and causes no second reread.
  EXPECT_EVENTS(FEvents, {});
}

TEST_P(MasterDetailTest, CheckDetailsWithoutAnOpenMasterDoesNothing) {
  const struct {
    const char* Name;
    std::function<void()> Detach;
  } masters[] = {
      {"no master source", [&] { FLines->SetMasterSource(nullptr); }},
      {"a master source without a dataset", [&] { FOrderSource->SetDataSet(nullptr); }},
      {"a closed master", [&] { FOrders->Close(); }},
  };
  for (const auto& master : masters) {
    SCOPED_TRACE(master.Name);
    master.Detach();
    // Detaching may itself reread the detail; clearing here leaves just the events of CheckDetails
    // to be checked.
    FEvents.Clear();
    FLines->CheckDetails();
    EXPECT_EVENTS(FEvents, {});
    EXPECT_EQ(FLines->GetMasterFields(), "ID");
    EXPECT_EQ(Items(), AllLines);
    // Restores the dataset, the open state and the source, whichever of them the case took away,
    // so that the next case starts from a working link.
    FOrderSource->SetDataSet(FOrders);
    FOrders->Open();
    FLines->SetMasterSource(FOrderSource);
  }
  FLines->Close();
  EXPECT_NO_THROW(FLines->CheckDetails());
}

TEST_P(MasterDetailTest, ACircularMasterSourceIsRefused) {
  EXPECT_THROW_MSG(FLines->SetMasterSource(FLineSource), EDatabaseError,
                   "Lines: Circular datalinks are not allowed");
  // The indirect circle: parts already has Lines as its master, so making parts the master of
  // Lines would close the loop. Both refusals must leave the earlier master source in place and
  // working.
  auto* parts = new TWexData(&FOwner);
  parts->SetMasterSource(FLineSource);
  auto* partSource = new TDataSource(&FOwner);
  partSource->SetDataSet(parts);
  EXPECT_THROW_MSG(FLines->SetMasterSource(partSource), EDatabaseError,
                   "Lines: Circular datalinks are not allowed");
  EXPECT_EQ(FLines->GetMasterSource(), FOrderSource);
  EXPECT_EQ(Items(), (TItems{"Nails", "Glue"}));
}

TEST_P(MasterDetailTest, AnUnknownFieldNameIsRefusedAndShowsEveryRow) {
  EXPECT_THROW_MSG(FLines->SetDetailFields("Nope"), EDatabaseError,
                   "Lines: Field 'Nope' not found");
  // The exception leaves the detail open without a link in effect, so it shows all the lines. A
  // valid name then restores the filter without reopening.
  EXPECT_EQ(Items(), AllLines);
  FLines->SetDetailFields("OrderID");
  EXPECT_EQ(Items(), (TItems{"Glue", "Tape"}));
  // The message names the dataset in which the field was looked up: Orders for a master field,
  // Lines for a detail field.
  EXPECT_THROW_MSG(FLines->SetMasterFields("ID;Nope"), EDatabaseError,
                   "Orders: Field 'Nope' not found");
  EXPECT_EQ(Items(), AllLines);
}

TEST_P(MasterDetailTest, AClosedDetailReportsAnUnknownMasterField) {
  FLines->Close();
  // The open master can check its field names even while the detail is closed. Detail names wait
  // for Open, which raises and leaves the detail closed.
  EXPECT_THROW_MSG(FLines->SetMasterFields("Nope"), EDatabaseError,
                   "Orders: Field 'Nope' not found");
  FLines->SetMasterFields("ID");
  FLines->SetDetailFields("Nope");
  EXPECT_THROW_MSG(FLines->Open(), EDatabaseError, "Lines: Field 'Nope' not found");
  EXPECT_FALSE(FLines->GetActive());
}

// Runs each TEST_P above once per kind. A new kind needs a value here and a branch in both
// MakeOrders and PrintTo.
INSTANTIATE_TEST_SUITE_P(Masters, MasterDetailTest, ::testing::Values(mkMemoryDataSet, mkWexData));

}  // namespace
