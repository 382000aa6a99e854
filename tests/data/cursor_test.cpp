// The cursor of TWexData: opening on a row count alone, the fetches at the ends, the record
// filter and its errors, record numbers and bookmarks, nested and detail datasets without a
// current owner row, the layout-change resynchronisation and the record size limit.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/data/wex_custom_data.h"
#include "data_storage.h"
#include "rtl/db/data_source.h"
#include "rtl/db/field.h"
#include "rtl/db/field_defs.h"
#include "rtl/db/fields.h"
#include "rtl/db/messages.h"
#include "rtl/db/object_fields.h"
#include "testing/event_recorder.h"
#include "testing/expect_throw.h"
#include "testing/memory_dataset.h"
#include "testing/recording_exception_handler.h"

namespace {

using namespace rtl;
using namespace wex;
using wextest::TDataStorage;
using wextest::TTable;

// Opens the fetch of the cursor protocol to the tests.
class TProbeData : public TWexData {
 public:
  using TWexData::TWexData;
  // Fetching into the temporary buffer lets a test look at the result code and the cursor without
  // overwriting the buffer of the record on show.
  TGetResult Fetch(TGetMode GetMode) { return GetRecord(TempBuffer(), GetMode, false); }
  Integer Cursor() const { return GetRecordNumber(); }
  // Sets the raw cursor, which counts rows from 0 where GetRecNo counts from 1, and fetches
  // nothing by itself.
  void MoveCursor(Integer Row) { SetRecordNumber(Row); }
};

// Ten numbered rows behind a TProbeData, with the storage's events recorded from the start. FData
// is declared last so that it is destroyed first, while the storage and the recorder behind its
// handlers still exist.
class CursorTest : public ::testing::Test {
 protected:
  CursorTest() : FStorage(wextest::NumberedTable(10)) {
    FData.SetName("People");
    FStorage.Attach(FData);
    FStorage.SetRecorder(&Events);
  }

  // Reads through the field, so inside a filter handler it gives the ID of the row being tested. A
  // value that is not cached yet costs a storage read, which the recorder can list.
  Integer Id() { return FData.FieldByName("ID")->GetAsInteger(); }

  wextest::TEventRecorder Events;
  TDataStorage FStorage;
  TProbeData FData{nullptr};
};

TEST_F(CursorTest, OpeningAsksForTheCountOnlyAndRowsAreFetchedWhenRead) {
  FData.Open();
  EXPECT_EVENTS(Events, {"OnCountRecords(10)"});
  EXPECT_EQ(FData.GetRecordCount(), 10);
  EXPECT_EQ(FData.GetRecNo(), 1);
  EXPECT_EQ(Id(), 1);
  // A check also consumes the events it compared, so only the read made since the last check is
  // left. Row 0 in the event is record number 1.
  EXPECT_EVENTS(Events, {"OnGetFieldData(0, ID)"});
}

// Each case opens on one handler, then adds a row and refreshes. Only the handler that reports the
// storage's size sees the change from 10 to 11; a missing handler or a count of -3 gives 0 both
// times.
TEST_F(CursorTest, TheCountComesFromTheHandlerAndNeverBelowZero) {
  const struct {
    const char* Name;
    std::function<void(TDataSet*, Integer&)> Handler;
    Integer Opened;
    Integer Refreshed;
  } cases[] = {
      {"no handler", nullptr, 0, 0},
      {"a negative count", [](TDataSet*, Integer& Count) { Count = -3; }, 0, 0},
      {"the rows of the storage",
       [this](TDataSet*, Integer& Count) { Count = static_cast<Integer>(FStorage.Rows().size()); },
       10, 11},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    FData.Close();
    // Drops the eleventh row that the case before has added, so that each case opens on ten.
    FStorage.Rows().resize(10, {Null(), Null()});
    FData.SetOnCountRecords(c.Handler);
    FData.Open();
    EXPECT_EQ(FData.GetRecordCount(), c.Opened);
    EXPECT_EQ(FData.IsEmpty(), c.Opened == 0);
    // An empty dataset has no current record and reports -1, not 0.
    EXPECT_EQ(FData.GetRecNo(), c.Opened == 0 ? -1 : 1);
    FStorage.Rows().push_back({11, "Item 11"});
    // Leaves the first row, so that record number 1 after the refresh shows that refreshing goes
    // back to the start.
    FData.Last();
    FData.RefreshDataSet();
    EXPECT_EQ(FData.GetRecordCount(), c.Refreshed);
    EXPECT_EQ(FData.GetRecNo(), c.Refreshed == 0 ? -1 : 1);
  }
}

TEST_F(CursorTest, RefreshAndRecordCountFollowTheOpenState) {
  FData.RefreshDataSet();  // closed: nothing happens
  EXPECT_EVENTS(Events, {});
  // While the dataset is closed the count can be set, and a negative one becomes 0.
  FData.SetRecordCount(-4);
  EXPECT_EQ(FData.GetRecordCount(), 0);
  FData.Open();
  EXPECT_THROW_MSG(FData.SetRecordCount(3), EDatabaseError,
                   "People: Cannot perform this operation on an open dataset");
  // The refused call has left the count as the handler gave it.
  EXPECT_EQ(FData.GetRecordCount(), 10);
  FData.Close();
  EXPECT_EQ(FData.GetRecordCount(), 0);
}

TEST_F(CursorTest, OpeningFailuresLeaveTheDataSetClosed) {
  {
    SCOPED_TRACE("no field definitions");
    TWexData empty(nullptr);
    empty.SetName("Empty");
    EXPECT_THROW_MSG(empty.Open(), EDatabaseError, "Empty: No fields defined in this DataSet");
    EXPECT_FALSE(empty.GetActive());
  }
  {
    SCOPED_TRACE("the count handler raises");
    // The failure is for one call only, so the second Open below succeeds. It shows that the
    // failed one left nothing behind that blocks opening again.
    FStorage.FailNext(wextest::seCountRecords, "count failed");
    EXPECT_THROW_MSG(FData.Open(), EDatabaseError, "count failed");
    EXPECT_FALSE(FData.GetActive());
    FData.Open();
    EXPECT_EQ(FData.GetRecordCount(), 10);
  }
}

TEST_F(CursorTest, ARecordHoldsAtMost4095Fields) {
  // Makes a closed dataset with Count integer fields and no data events.
  const auto withFields = [](Integer Count) {
    auto data = std::make_unique<TWexData>(nullptr);
    data->SetName("Wide");
    for (Integer i = 0; i < Count; ++i)
      data->GetFieldDefs()->Add("F" + std::to_string(i), ftInteger);
    return data;
  };
  // 4095 is the last count accepted and 4096, tried below, the first refused. With no count
  // handler the dataset opens empty.
  auto widest = withFields(4095);
  widest->Open();
  EXPECT_EQ(widest->GetFieldList()->GetCount(), 4095);
  EXPECT_TRUE(widest->IsEmpty());
  // The definitions are counted before any field is made for them.
  class TCountingCreate : public TWexData {
   public:
    using TWexData::TWexData;
    int Created = 0;

   protected:
    // Counts the calls and then does the usual work. Created staying 0 after the failed Open shows
    // that the limit is checked before this step.
    void CreateFields() override {
      ++Created;
      TWexData::CreateFields();
    }
  } counted(nullptr);
  for (Integer i = 0; i < 4096; ++i) counted.GetFieldDefs()->Add("F" + std::to_string(i), ftInteger);
  EXPECT_THROW(counted.Open(), EDatabaseError);
  EXPECT_EQ(counted.Created, 0);
  auto tooWide = withFields(4096);
  EXPECT_THROW_MSG(tooWide->Open(), EDatabaseError,
                   "Wide: 4096 fields are more than the 4095 fields a record can hold");
  EXPECT_FALSE(tooWide->GetActive());
}

TEST_F(CursorTest, FetchingPastEitherEndLeavesTheCursorOnTheLastRowFetched) {
  FData.Open();
  ASSERT_EQ(FData.Cursor(), 0);
  // The cursor stays on row 0 instead of moving to -1. In the same way it stays on 9 at the other
  // end, which is why the gmCurrent fetch further down still finds a row.
  EXPECT_EQ(FData.Fetch(gmPrior), grBOF);
  EXPECT_EQ(FData.Cursor(), 0);
  FData.Last();
  ASSERT_EQ(FData.Cursor(), 9);
  EXPECT_EQ(FData.Fetch(gmNext), grEOF);
  EXPECT_EQ(FData.Cursor(), 9);
  EXPECT_EQ(FData.Fetch(gmCurrent), grOK);
  EXPECT_EQ(FData.Cursor(), 9);
}

TEST_F(CursorTest, SetRecNoRefusesRowsThatDoNotExistAndPostsAPendingEdit) {
  FData.Open();
  // With the dataset's own events watched too, the empty list after the loop shows that a bad
  // number is refused before any scrolling or posting starts.
  Events.WatchDataSet(FData);
  Events.Clear();
  for (const Integer recNo : {0, 11, -1}) {
    EXPECT_THROW_MSG(FData.SetRecNo(recNo), EDatabaseError,
                     "People: Record number " + std::to_string(recNo) + " is outside 1 to 10");
  }
  EXPECT_EVENTS(Events, {});
  EXPECT_EQ(FData.GetRecNo(), 1);

  FData.Edit();
  FData.FieldByName("Name")->SetAsString("First");
  // Moving away posts the edit first: "First" lands in storage row 0, the row that was edited, and
  // only then does record 4 become current.
  FData.SetRecNo(4);
  EXPECT_EQ(FStorage.Value(0, "Name"), Variant("First"));
  EXPECT_EQ(FData.GetState(), dsBrowse);
  EXPECT_EQ(Id(), 4);
}

TEST_F(CursorTest, ABookmarkIsValidForTheRowsThatExist) {
  FData.Open();
  // A bookmark is the bytes of a row number counted from 0, so with ten rows 0 to 9 are valid and
  // 10 is the first that is not.
  const auto bookmarkOf = [](Integer Row) {
    TBookmark bookmark(sizeof Row);
    std::memcpy(bookmark.data(), &Row, sizeof Row);
    return bookmark;
  };
  const struct {
    const char* Name;
    TBookmark Bookmark;
    bool Valid;
  } cases[] = {{"the first row", bookmarkOf(0), true},
               {"the last row", bookmarkOf(9), true},
               {"the record count", bookmarkOf(10), false},
               {"before the first row", bookmarkOf(-1), false},
               {"none", TBookmark(), false},
               {"too short", TBookmark(2), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(FData.BookmarkValid(c.Bookmark), c.Valid);
  }
}

TEST_F(CursorTest, ABookmarkHoldsAPositionThatSortingGivesToAnotherRow) {
  FData.Open();
  FData.SetRecNo(3);
  const TBookmark third = FData.GetBookmark();
  FData.SetIndexFieldNames("ID DESC");
  FData.GotoBookmark(third);
  // Descending, the IDs run 10, 9, 8, so the third position now holds 8 where it held 3 when the
  // bookmark was taken.
  EXPECT_EQ(Id(), 8);
  EXPECT_EQ(FData.GetRecNo(), 3);
}

TEST_F(CursorTest, TheRecordFilterShowsTheRowsItAccepts) {
  // Id() reads the row being tested here, not the one on show. Row 10 is tested as well and
  // rejected, which is what ends the loop after 9.
  FData.SetOnFilterRecord([this](TDataSet*, bool& Accept) { Accept = Id() % 3 == 0; });
  FData.SetFiltered(true);
  FData.Open();
  std::vector<Integer> ids;
  for (; !FData.GetEof(); FData.Next()) ids.push_back(Id());
  EXPECT_EQ(ids, (std::vector<Integer>{3, 6, 9}));
  // The state used while the filter runs has been put back.
  EXPECT_EQ(FData.GetState(), dsBrowse);
}

TEST_F(CursorTest, ARejectingFilterEndsFetchesAndRefreshesOfTheCurrentRow) {
  FData.Open();
  FData.SetOnFilterRecord([](TDataSet*, bool& Accept) { Accept = false; });
  FData.SetFiltered(true);
  // From row 4 a forward fetch tries the rows after it, finds none accepted and reports the end.
  FData.MoveCursor(4);
  EXPECT_EQ(FData.Fetch(gmNext), grEOF);
  FData.MoveCursor(4);
  // A fetch of the current row may not move on to another one, so a rejection is an error here
  // rather than an end of the data.
  EXPECT_EQ(FData.Fetch(gmCurrent), grError);
  EXPECT_EQ(FData.Fetch(gmPrior), grBOF);
  EXPECT_EQ(FData.GetState(), dsBrowse);
}

TEST_F(CursorTest, AnErrorInTheFilterGoesToTheApplicationsHandler) {
  FData.Open();
  wextest::TRecordingExceptionHandler handler(Events);
  // Silences the storage, so that Events holds what the exception handler records and no field
  // reads.
  FStorage.SetRecorder(nullptr);
  FData.SetOnFilterRecord([this](TDataSet*, bool& Accept) {
    if (Id() == 2) throw EDatabaseError("filter failed");
    Accept = true;
  });
  FData.SetFiltered(true);  // rereads the rows from the first
  Events.Clear();
  // Row 2 raises inside the filter. Next does not pass the error on: the handler gets it, the
  // fetch counts as the end of the data, and row 1 stays current although row 3 would have been
  // accepted.
  FData.Next();
  EXPECT_EVENTS(Events, {"HandleException(People, filter failed)"});
  EXPECT_TRUE(FData.GetEof());
  EXPECT_EQ(Id(), 1);
  EXPECT_EQ(FData.GetState(), dsBrowse);
}

TEST_F(CursorTest, RecordIndexesFollowTheRowAndTheInsertPosition) {
  FData.Open();
  EXPECT_EQ(FData.GetRecordIndex(), 0);
  FData.SetRecNo(3);
  EXPECT_EQ(FData.GetRecordIndex(), 2);
  FData.Insert();
  // Inserting before record 3 gives the new record that row's index, 2, while Append gives 10, one
  // past the last row.
  EXPECT_EQ(FData.GetRecordIndex(), 2);
  FData.Cancel();
  FData.Append();
  EXPECT_EQ(FData.GetRecordIndex(), 10);
  FData.Cancel();
  FData.SetIndexFieldNames("ID DESC");
  EXPECT_EQ(FData.GetRecordIndex(), 9);
  FData.Insert();
  // Under a sort order Insert reports the end of the rows, 10, and not the place of the current
  // row as it did unsorted.
  EXPECT_EQ(FData.GetRecordIndex(), 10);
  FData.Cancel();
  FData.Close();
  EXPECT_EQ(FData.GetRecordIndex(), -1);
}

TEST_F(CursorTest, ALayoutChangeRereadsTheRowsOnlyWhenTheFieldsChanged) {
  FData.Open();
  wextest::TRecordingDataLink grid(Events, "grid", 3);
  TDataSource source(nullptr);
  source.SetDataSet(&FData);
  grid.SetDataSource(&source);
  // Leaves field reads out of the events; the test counts them with Reads() instead.
  FStorage.SetRecorder(&Events, false);
  Events.Clear();

  FData.FieldByName("Name")->SetVisible(false);  // same fields in the same places
  EXPECT_EVENTS(Events, {"grid.LayoutChanged"});
  // Both values are cached in their slots; moving a field (a layout change of its own) moves
  // the slots, so the buffered row is read again.
  EXPECT_EQ(FData.FieldByName("Name")->GetAsString(), "Item 01");
  EXPECT_EQ(Id(), 1);
  const Integer readsBefore = FStorage.Reads();
  FData.FieldByName("Name")->SetIndex(0);
  EXPECT_EVENTS(Events, {"grid.DataSetChanged", "grid.LayoutChanged"});
  EXPECT_EQ(FData.GetFields()->GetField(0)->GetAsString(), "Item 01");
  EXPECT_EQ(Id(), 1);
  // One new read each for Name and ID, whose cached values were dropped when their slots moved.
  EXPECT_EQ(FStorage.Reads(), readsBefore + 2);
  // The fields have not changed since the last layout, so the grid is told but the cached values
  // stay and the read count does not rise.
  FData.DataEvent(deLayoutChange, 0);
  EXPECT_EVENTS(Events, {"grid.LayoutChanged"});
  EXPECT_EQ(Id(), 1);
  EXPECT_EQ(FStorage.Reads(), readsBefore + 2);
}

// A parent dataset "Orders" whose rows each hold a nested dataset of items; the nested
// datasets get their own storage when they are made.
class NestedTest : public ::testing::Test {
 protected:
  NestedTest()
      : FOrders({{{"ID", ftInteger}, {"Items", ftDataSet}}, {{1, Null()}, {2, Null()}}}),
        FItems({{{"Name", ftString, 10}}, {{"Bolt"}, {"Nut"}}}) {
    FParent.SetName("Orders");
    FOrders.Attach(FParent);
    FParent.GetFieldDefs()->Find("Items")->GetChildDefs()->Add("Name", ftString, 10);
    // The storage is attached as soon as the nested dataset is made, so its handlers are in place
    // before it opens. Every order shares the same two items, and only the items' events are
    // recorded.
    FParent.SetOnCreateNested([this](TDataSet*, TDataSet* Nested, TDataSetField*) {
      auto* items = static_cast<TWexData*>(Nested);
      items->SetName("Items");
      FItems.Attach(*items);
      FItems.SetRecorder(&Events);
    });
  }

  TWexData* Items() {
    // The parent must be open, since its fields are looked up by name. The casts are unchecked and
    // rely on the nested dataset being a TWexData.
    return static_cast<TWexData*>(
        static_cast<TDataSetField*>(FParent.FieldByName("Items"))->GetNestedDataSet());
  }

  wextest::TEventRecorder Events;
  TDataStorage FOrders;
  TDataStorage FItems;
  TWexData FParent{nullptr};
};

TEST_F(NestedTest, ANestedDataSetReopensWithItsParentsRow) {
  FParent.Open();
  TWexData* items = Items();
  ASSERT_NE(items, nullptr);
  ASSERT_TRUE(items->GetActive());
  EXPECT_EQ(items->GetParentDataSet(), &FParent);
  EXPECT_EQ(items->GetRecordCount(), 2);
  Events.Clear();
  FParent.Next();
  // Moving to the next order asks for the item count again, but reads no item values until someone
  // needs them.
  EXPECT_EVENTS(Events, {"OnCountRecords(2)"});
  EXPECT_TRUE(items->GetActive());
}

TEST_F(NestedTest, AParentWithoutACurrentRowGivesItsNestedDataSetNoRows) {
  FParent.Open();
  TWexData* items = Items();
  Events.Clear();
  // A new order has no stored row to own items, so the nested dataset becomes empty without
  // calling its handlers. Cancel brings back the order's row and with it the two items.
  FParent.Insert();
  EXPECT_TRUE(items->IsEmpty());
  EXPECT_EQ(items->GetRecordCount(), 0);
  items->First();
  EXPECT_TRUE(items->GetEof());
  EXPECT_TRUE(items->FieldByName("Name")->GetIsNull());
  EXPECT_EVENTS(Events, {});
  FParent.Cancel();
  EXPECT_EQ(items->GetRecordCount(), 2);
}

TEST(NestedCursor, AParentOfAnotherClassIsRefusedAndTheDataSetStaysClosed) {
  wextest::TMemoryDataSet parent(nullptr);
  parent.SetNestedDataSetClass(TWexData::StaticClass());
  auto* items = new TDataSetField(&parent);
  items->SetFieldName("Items");
  items->SetDataSet(&parent);
  TWexData nested(nullptr);
  nested.SetName("Items");
  nested.SetDataSetField(items);
  EXPECT_THROW_MSG(nested.Open(), EInvalidCast,
                   "The dataset of dataset field Items is a TMemoryDataSet, not a TWexCustomData");
  EXPECT_FALSE(nested.GetActive());
  EXPECT_EQ(nested.GetParentDataSet(), nullptr);
  nested.SetDataSetField(nullptr);
}

TEST(DetailCursor, AnEmptyMasterGivesItsDetailNoRows) {
  wextest::TMemoryDataSet master(nullptr);
  master.GetFieldDefs()->Add("ID", ftInteger);
  master.Open();
  TDataSource source(nullptr);
  source.SetDataSet(&master);
  // Both rows would be there for a master with ID 1. The empty event list at the end shows that
  // without a master row the detail does not even ask for the count.
  TDataStorage storage({{{"OrderID", ftInteger}}, {{1}, {1}}});
  wextest::TEventRecorder events;
  TWexData detail(nullptr);
  storage.Attach(detail);
  storage.SetRecorder(&events);
  detail.SetMasterSource(&source);
  detail.SetMasterFields("ID");
  detail.SetDetailFields("OrderID");
  detail.Open();
  EXPECT_TRUE(detail.IsEmpty());
  EXPECT_EQ(detail.GetRecordCount(), 0);
  EXPECT_EVENTS(events, {});
}

TEST(DataSetLifetime, AnOpenDataSetWithCachedTextsIsDestroyedClosed) {
  TDataStorage storage(wextest::NumberedTable(3));
  // The owner is made after the storage, so the dataset it frees goes while the storage is still
  // there.
  auto owner = std::make_unique<TComponent>(nullptr);
  auto* data = new TWexData(owner.get());
  storage.Attach(*data);
  bool closedEventFired = false;
  data->SetAfterClose([&](TDataSet*) { closedEventFired = true; });
  data->Open();
  EXPECT_EQ(data->FieldByName("Name")->GetAsString(), "Item 01");
  owner.reset();
  EXPECT_FALSE(closedEventFired);  // a dataset being destroyed fires no close events
}

}  // namespace
