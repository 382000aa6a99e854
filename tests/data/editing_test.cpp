// Editing a TWexData: what a post and a delete tell the application and in which order, the
// record index a new row takes, taking a half-written new row away again, the rules that refuse
// a change, the data-changed flag, and new rows of detail and nested datasets.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/data/wex_custom_data.h"
#include "data_storage.h"
#include "rtl/db/data_source.h"
#include "rtl/db/field.h"
#include "rtl/db/field_defs.h"
#include "rtl/db/object_fields.h"
#include "testing/event_recorder.h"
#include "testing/expect_throw.h"
#include "testing/memory_dataset.h"

namespace {

using namespace rtl;
using namespace wex;
using wextest::TDataStorage;

// Opens the data-changed flag, which loading and saving read, to the tests.
class TChangeWatchingData : public TWexData {
 public:
  using TWexData::TWexData;
  bool DataChanged() const { return GetDataChanged(); }
};

// A dataset "People" of ID and Name over five rows; the storage's events and the dataset's
// editing events are recorded in one sequence.
class EditingTest : public ::testing::Test {
 protected:
  // The recorder is handed over after Open, so what opening asks of the storage is not in the
  // sequence.
  EditingTest() : FStorage(wextest::NumberedTable(5)) {
    FData.SetName("People");
    FStorage.Attach(FData);
    FData.Open();
    FStorage.SetRecorder(&Events, false);
  }

  TField* Field(const char* Name) { return FData.FieldByName(Name); }
  // Adds the dataset's own events to the storage's. A test that does not call this sees storage
  // events only. The Clear drops whatever was recorded while the test took its position.
  void Watch() {
    Events.WatchDataSet(FData);
    Events.Clear();
  }

  // Members are destroyed in reverse order: the dataset goes first, while the storage it is
  // attached to and the recorder still exist. Keep Events ahead of both.
  wextest::TEventRecorder Events;
  TDataStorage FStorage;
  TChangeWatchingData FData{nullptr};
};

TEST_F(EditingTest, APostedInsertCreatesTheRowThenWritesTheAssignedFieldsInOrder) {
  FData.SetRecNo(3);
  Watch();
  FData.Insert();
  Field("Name")->SetAsString("New");
  Field("ID")->SetAsInteger(99);
  FData.Post();
  // SetRecNo counts from 1 and the events count from 0, so inserting at record 3 gives index 2.
  // Name is written before ID because it was assigned first, although ID is the first column.
  EXPECT_EVENTS(Events, {"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert",
                         "AfterScroll", "BeforePost", "OnInsertRecord(2)",
                         "OnSetFieldData(2, Name, New)", "OnSetFieldData(2, ID, 99)", "AfterPost"});
  EXPECT_EQ(FData.GetRecordCount(), 6);
  EXPECT_EQ(FStorage.Rows()[2], (wextest::TRow{99, "New"}));
  EXPECT_EQ(Field("ID")->GetAsInteger(), 99);  // the posted row, read back from the storage
  EXPECT_TRUE(FData.DataChanged());
}

TEST_F(EditingTest, ANewRowTakesTheIndexOfItsPlace) {
  const struct {
    const char* Name;
    std::function<void()> Start;
    const char* Inserted;
  } cases[] = {
      {"Insert on the third row",
       [&] {
         FData.SetRecNo(3);
         FData.Insert();
       },
       "OnInsertRecord(2)"},
      {"Insert on the first row",
       [&] {
         FData.First();
         FData.Insert();
       },
       "OnInsertRecord(0)"},
      {"Append", [&] { FData.Append(); }, "OnInsertRecord(5)"},
      {"Insert into an empty dataset",
       [&] {
         FData.Close();
         FStorage.Rows().clear();
         FData.Open();
         FData.Insert();
       },
       "OnInsertRecord(0)"},
      {"Insert while sorted",
       [&] {
         // The index is a place in the storage, not in the sorted view. With ID descending, record
         // 2 shows ID 4, stored at index 3, yet the new row is told as 5, the end of the five
         // stored rows.
         FData.SetIndexFieldNames("ID DESC");
         FData.SetRecNo(2);
         FData.Insert();
       },
       "OnInsertRecord(5)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Every case starts from the same five unsorted rows, since the one before has posted a row
    // and may have emptied the table or left a sort order behind. The rows are exchanged while the
    // dataset is closed, and Open then takes them up.
    FData.Close();
    FData.SetIndexFieldNames("");
    FStorage.Rows() = wextest::NumberedTable(5).Rows;
    FData.Open();
    c.Start();
    // Start may scroll or reopen the dataset; clearing here leaves only what Post tells. No field
    // is assigned, so that is the insert alone.
    Events.Clear();
    FData.Post();
    EXPECT_EVENTS(Events, {c.Inserted});
  }
}

TEST_F(EditingTest, AnEditWritesEachAssignedFieldOnceInTheOrderOfItsFirstAssignment) {
  FData.SetRecNo(2);
  FData.Edit();
  Field("Name")->SetAsString("B1");
  Field("ID")->SetAsInteger(20);
  // A second assignment replaces the value but keeps the field's place: Name is still written
  // ahead of ID, once, with B2.
  Field("Name")->SetAsString("B2");
  Events.Clear();
  FData.Post();
  EXPECT_EVENTS(Events, {"OnSetFieldData(1, Name, B2)", "OnSetFieldData(1, ID, 20)"});
  EXPECT_EQ(FData.GetRecordCount(), 5);
}

TEST_F(EditingTest, PostsWithoutAssignmentsTellNothingAndChangeNothing) {
  FData.Edit();
  Events.Clear();
  FData.Post();
  EXPECT_EVENTS(Events, {});
  FData.Insert();
  FData.Post();
  EXPECT_EVENTS(Events, {"OnInsertRecord(0)"});
  EXPECT_EQ(FData.GetRecordCount(), 6);
  // The row count went from 5 to 6, but an insert with no assigned field does not raise the flag.
  EXPECT_FALSE(FData.DataChanged());
  {
    SCOPED_TRACE("an edit cancelled before");
    FData.Edit();
    Field("Name")->SetAsString("dropped");
    // Cancel has to forget the assigned fields along with their values. If Name were still listed,
    // the Post of the next, empty edit would write it and raise the flag.
    FData.Cancel();
    FData.Edit();
    FData.Post();
    EXPECT_FALSE(FData.DataChanged());
  }
}

TEST_F(EditingTest, AClearedFieldIsPostedAsNull) {
  FData.Edit();
  // Clear counts as an assignment: the field is listed for the post and written as Null, not
  // skipped as untouched.
  Field("Name")->Clear();
  Events.Clear();
  FData.Post();
  EXPECT_EVENTS(Events, {"OnSetFieldData(0, Name, Null)"});
  EXPECT_TRUE(VarIsNull(FStorage.Value(0, "Name")));
  EXPECT_TRUE(FData.DataChanged());
}

TEST_F(EditingTest, AFailedWriteTakesTheNewRowAwayAgain) {
  FData.SetRecNo(4);
  Watch();
  std::vector<std::string> postErrors;
  // The handler leaves the action argument as it came, so the error is noted here and still
  // reaches the caller of Post.
  FData.SetOnPostError(
      [&](TDataSet*, const Exception& E, TDataAction&) { postErrors.push_back(E.Message()); });
  FData.Insert();
  Field("ID")->SetAsInteger(6);
  Field("Name")->SetAsString("Six");
  Events.Clear();
  // The last argument lets one write through before the failure: ID is stored, Name fails. The new
  // row is then half written, which is what the delete at index 3 has to undo.
  FStorage.FailNext(wextest::seSetFieldData, "disk full", 1);
  EXPECT_THROW_MSG(FData.Post(), EDatabaseError, "disk full");
  EXPECT_EVENTS(Events, {"BeforePost", "OnInsertRecord(3)", "OnSetFieldData(3, ID, 6)",
                         "OnSetFieldData(3, Name, Six)", "OnDeleteRecord(3)"});
  EXPECT_EQ(postErrors, (std::vector<std::string>{"disk full"}));
  EXPECT_EQ(FData.GetRecordCount(), 5);
  EXPECT_EQ(FStorage.Rows().size(), 5u);
  // The dataset stays in insert mode with the typed values, so Post can be repeated without
  // assigning them again.
  EXPECT_EQ(FData.GetState(), dsInsert);
  EXPECT_EQ(Field("Name")->GetAsString(), "Six");
  // The same row posts once the storage takes it.
  FData.Post();
  EXPECT_EQ(FData.GetRecordCount(), 6);
  EXPECT_EQ(FStorage.Rows()[3], (wextest::TRow{6, "Six"}));
}

TEST_F(EditingTest, FailuresOfOtherEventsAreNotCompensated) {
  {
    SCOPED_TRACE("a write of an edited row");
    FData.Edit();
    Field("ID")->SetAsInteger(10);
    Field("Name")->SetAsString("Ten");
    Events.Clear();
    FStorage.FailNext(wextest::seSetFieldData, "row locked", 1);
    EXPECT_THROW_MSG(FData.Post(), EDatabaseError, "row locked");
    // An edit has no new row to take away, so no OnDeleteRecord follows the failed write.
    EXPECT_EVENTS(Events, {"OnSetFieldData(0, ID, 10)", "OnSetFieldData(0, Name, Ten)"});
    EXPECT_EQ(FStorage.Value(0, "ID"), Variant(10));  // written before the failure: kept
    EXPECT_EQ(FData.GetState(), dsEdit);
    FData.Cancel();
  }
  {
    SCOPED_TRACE("the insert itself");
    FData.Insert();
    Field("ID")->SetAsInteger(6);
    Events.Clear();
    // Without a count the very next insert fails. No row came into being, so neither a field write
    // nor a delete may follow.
    FStorage.FailNext(wextest::seInsertRecord, "no room");
    EXPECT_THROW_MSG(FData.Post(), EDatabaseError, "no room");
    EXPECT_EVENTS(Events, {"OnInsertRecord(0)"});
    EXPECT_EQ(FData.GetRecordCount(), 5);
    FData.Cancel();
  }
  {
    SCOPED_TRACE("a delete");
    FData.SetRecNo(2);
    std::vector<std::string> deleteErrors;
    FData.SetOnDeleteError(
        [&](TDataSet*, const Exception& E, TDataAction&) { deleteErrors.push_back(E.Message()); });
    FStorage.FailNext(wextest::seDeleteRecord, "row locked");
    EXPECT_THROW_MSG(FData.Delete(), EDatabaseError, "row locked");
    EXPECT_EQ(deleteErrors, (std::vector<std::string>{"row locked"}));
    EXPECT_EQ(FData.GetRecordCount(), 5);
    EXPECT_EQ(FData.GetRecNo(), 2);
    // Still false after all three failures, even though the first block's ID reached the storage.
    EXPECT_FALSE(FData.DataChanged());
  }
}

TEST_F(EditingTest, ADeleteRemovesTheCurrentRow) {
  FData.SetRecNo(2);
  Events.Clear();
  FData.Delete();
  EXPECT_EVENTS(Events, {"OnDeleteRecord(1)"});
  EXPECT_EQ(FData.GetRecordCount(), 4);
  // The row behind the deleted one moves up and becomes current: ID 2 is gone, ID 3 takes its
  // place.
  EXPECT_EQ(Field("ID")->GetAsInteger(), 3);
  EXPECT_TRUE(FData.DataChanged());
}

TEST_F(EditingTest, AReadOnlyDataSetOrARequiredFieldRefusesTheChange) {
  FData.SetReadOnly(true);
  EXPECT_FALSE(FData.GetCanModify());
  const std::function<void()> changes[] = {[&] { FData.Edit(); }, [&] { FData.Insert(); },
                                           [&] { FData.Append(); }, [&] { FData.Delete(); }};
  for (const auto& change : changes) {
    EXPECT_THROW_MSG(change(), EDatabaseError, "People: Cannot modify a read-only dataset");
    // The refusal comes before any change of state, so each change in the loop starts from browse
    // mode again.
    EXPECT_EQ(FData.GetState(), dsBrowse);
  }
  FData.SetReadOnly(false);
  Field("Name")->SetRequired(true);
  FData.Insert();
  Field("ID")->SetAsInteger(6);
  Events.Clear();
  EXPECT_THROW_MSG(FData.Post(), EDatabaseError, "People: Field 'Name' must have a value");
  // Required fields are checked before the storage hears of the row, so there is nothing to take
  // back.
  EXPECT_EVENTS(Events, {});
  EXPECT_EQ(FData.GetState(), dsInsert);
}

TEST_F(EditingTest, ThePostedRowOfASortedDataSetStaysCurrentAtItsNewPlace) {
  FData.SetIndexFieldNames("Name DESC");  // Item 05 first
  FData.SetRecNo(2);
  FData.Insert();
  Field("ID")->SetAsInteger(6);
  Field("Name")->SetAsString("Item 00");
  FData.Post();
  EXPECT_EQ(Field("ID")->GetAsInteger(), 6);
  // Inserted at record 2, but in descending order "Item 00" sorts behind "Item 01", so the row
  // ends up last of six. Renamed to "Item 99" below, it moves to the front, and the current record
  // follows it both times.
  EXPECT_EQ(FData.GetRecNo(), 6);
  FData.Edit();
  Field("Name")->SetAsString("Item 99");
  FData.Post();
  EXPECT_EQ(Field("ID")->GetAsInteger(), 6);
  EXPECT_EQ(FData.GetRecNo(), 1);
}

TEST(DetailEditing, ANewDetailRowTakesTheMastersKeyBeforeOnNewRecord) {
  wextest::TMemoryDataSet master(nullptr);
  master.GetFieldDefs()->Add("ID", ftInteger);
  master.SetRows({{7}, {8}});
  master.Open();
  // Moves the master to ID 8. The only stored detail row belongs to 7, so the detail opens empty.
  master.Next();
  TDataSource source(nullptr);
  source.SetDataSet(&master);
  TDataStorage storage({{{"OrderID", ftInteger}, {"Item", ftString, 10}}, {{7, "Bolt"}}});
  wextest::TEventRecorder events;
  TWexData detail(nullptr);
  storage.Attach(detail);
  storage.SetRecorder(&events, false);
  detail.SetMasterSource(&source);
  // Master and detail fields are paired by position, not by name: the master's ID fills the
  // detail's OrderID.
  detail.SetMasterFields("ID");
  detail.SetDetailFields("OrderID");
  detail.Open();
  ASSERT_TRUE(detail.IsEmpty());  // the master's current row has no items yet
  events.Clear();
  // The handler reads OrderID while the event runs; the recorded 8 shows the key was already in
  // place by then.
  detail.SetOnNewRecord(
      [&](TDataSet*) { events.Record("OnNewRecord", detail.FieldByName("OrderID")->GetValue()); });
  detail.Insert();
  detail.FieldByName("Item")->SetAsString("Nut");
  detail.Post();
  // OrderID is posted though the test never assigns it, and ahead of Item because the master's key
  // was set first.
  EXPECT_EVENTS(events, {"OnNewRecord(8)", "OnInsertRecord(0)", "OnSetFieldData(0, OrderID, 8)",
                         "OnSetFieldData(0, Item, Nut)"});
}

TEST(NestedEditing, ANestedRowIsAddedOnlyToAPostedParentRow) {
  TDataStorage orders({{{"ID", ftInteger}, {"Items", ftDataSet}}, {}});
  TDataStorage items({{{"Name", ftString, 10}}, {}});
  wextest::TEventRecorder events;
  TWexData parent(nullptr);
  orders.Attach(parent);
  orders.SetRecorder(&events, false);
  // The nested column is defined before Open, which builds the fields from these definitions.
  parent.GetFieldDefs()->Find("Items")->GetChildDefs()->Add("Name", ftString, 10);
  // The parent creates the nested dataset itself, so this event is where the test can attach a
  // storage to it. The unchecked cast relies on the parent creating a TWexData.
  parent.SetOnCreateNested([&](TDataSet*, TDataSet* Nested, TDataSetField*) {
    items.Attach(*static_cast<TWexData*>(Nested));
    items.SetRecorder(&events, false);
  });
  parent.Open();
  auto* nested = static_cast<TWexData*>(
      static_cast<TDataSetField*>(parent.FieldByName("Items"))->GetNestedDataSet());
  events.Clear();
  parent.Insert();
  parent.FieldByName("ID")->SetAsInteger(1);
  // Inserting into the nested dataset posts the parent first, so that the new row has a stored
  // parent row to belong to. The nested row is not posted here, hence no insert event of its own.
  nested->Insert();
  // The parent row is posted, and the nested dataset shows the rows of that row.
  EXPECT_EVENTS(events, {"OnInsertRecord(0)", "OnSetFieldData(0, ID, 1)", "OnCountRecords(0)"});
  EXPECT_EQ(parent.GetState(), dsBrowse);
  EXPECT_EQ(nested->GetState(), dsInsert);
}

}  // namespace
