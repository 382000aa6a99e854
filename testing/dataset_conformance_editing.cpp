// Conformance: the editing protocol, its error events, and the rules fields and datasets impose
// on changes.
#include <functional>

#include "rtl/db/field.h"
#include "rtl/db/fields.h"
#include "rtl/db/messages.h"
#include "rtl/system/messages.h"
#include "testing/dataset_conformance.h"
#include "testing/expect_throw.h"

namespace wextest {
namespace {

using namespace rtl;

String Name(TDataSet* DataSet) { return DataSet->FieldByName("Name")->GetAsString(); }
void SetName(TDataSet* DataSet, const String& Value) {
  DataSet->FieldByName("Name")->SetAsString(Value);
}
void SetId(TDataSet* DataSet, Integer Value) { DataSet->FieldByName("ID")->SetAsInteger(Value); }

// Builds the full text expected of an error the dataset raises under its name, such as "Fruit: "
// followed by SNotEditing. The tests that use it call Open without a name argument; a test that
// passes "" can't expect this prefix.
std::string Named(const char* Message) { return std::string("Fruit: ") + Message; }

// --- Edit, Insert, Append, Post, Cancel, Delete

TEST_P(DataSetEditing, EditAndPostChangesTheStoredRow) {
  WEX_REQUIRE_ABILITY(caEdit);
  WEX_REQUIRE_ABILITY(caManyColumns);
  TDataSet* dataSet = Open(Numbered(5));
  // Moves from ID 1 to ID 3, which is index 2 in StoredRows, since that list counts from 0.
  dataSet->MoveBy(2);
  // Watching starts after Open and MoveBy, so their events stay out of the list checked below.
  Events.WatchDataSet(*dataSet);
  dataSet->Edit();
  EXPECT_EQ(dataSet->GetState(), dsEdit);
  // Entering dsEdit does not count as a change. The flag rises with the first value written and
  // falls again at Post.
  EXPECT_FALSE(dataSet->GetModified());
  SetName(dataSet, "Changed");
  EXPECT_TRUE(dataSet->GetModified());
  // The field already reads "Changed" here, but StoredRows looks at the storage, where the third
  // row's second column keeps its old text until Post.
  EXPECT_EQ(Maker().StoredRows(dataSet)[2][1].AsString(), "Item 03");  // nothing stored yet
  dataSet->Post();
  EXPECT_EVENTS(Events, {"BeforeEdit", "AfterEdit", "BeforePost", "AfterPost"});
  EXPECT_EQ(dataSet->GetState(), dsBrowse);
  EXPECT_FALSE(dataSet->GetModified());
  EXPECT_EQ(Id(dataSet), 3);
  EXPECT_EQ(Name(dataSet), "Changed");
  EXPECT_EQ(Maker().StoredRows(dataSet)[2][1].AsString(), "Changed");
  // The edited row keeps its place, and no row is added.
  EXPECT_EQ(StoredIds(dataSet), (std::vector<Integer>{1, 2, 3, 4, 5}));
}

TEST_P(DataSetEditing, CancelForgetsTheEdit) {
  WEX_REQUIRE_ABILITY(caEdit);
  WEX_REQUIRE_ABILITY(caManyColumns);
  TDataSet* dataSet = Open(Numbered(5));
  dataSet->MoveBy(2);
  Events.WatchDataSet(*dataSet);
  dataSet->Edit();
  SetName(dataSet, "Changed");
  dataSet->Cancel();
  EXPECT_EVENTS(Events, {"BeforeEdit", "AfterEdit", "BeforeCancel", "AfterCancel"});
  EXPECT_EQ(dataSet->GetState(), dsBrowse);
  // Both the current row and the storage must show the old text: the first shows that the pending
  // value was dropped, the second that it was not written on the way.
  EXPECT_EQ(Name(dataSet), "Item 03");
  EXPECT_EQ(Maker().StoredRows(dataSet)[2][1].AsString(), "Item 03");
}

TEST_P(DataSetEditing, InsertPutsTheNewRowBeforeTheCurrentOne) {
  WEX_REQUIRE_ABILITY(caInsert);
  WEX_REQUIRE_ABILITY(caManyColumns);
  TDataSet* dataSet = Open(Numbered(5));
  dataSet->MoveBy(2);
  Events.WatchDataSet(*dataSet);
  dataSet->Insert();
  EXPECT_EVENTS(Events,
                {"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll"});
  EXPECT_EQ(dataSet->GetState(), dsInsert);
  // The new row has no position until it is posted, so the record number is -1, yet the dataset
  // does not count as empty.
  EXPECT_EQ(dataSet->GetRecNo(), -1);
  EXPECT_FALSE(dataSet->IsEmpty());
  EXPECT_TRUE(dataSet->FieldByName("ID")->GetIsNull());
  EXPECT_TRUE(dataSet->FieldByName("Name")->GetIsNull());
  SetId(dataSet, 99);
  SetName(dataSet, "New");
  dataSet->Post();
  // The check after Insert has used up the events recorded so far, so this list holds just those
  // of Post. Posting adds no scroll events, because the new row stays current.
  EXPECT_EVENTS(Events, {"BeforePost", "AfterPost"});
  EXPECT_EQ(Id(dataSet), 99);
  EXPECT_EQ(dataSet->GetRecordCount(), 6);
  // ID 3 was current when Insert ran, so 99 lands between 2 and 3. The next check expects the same
  // order from the dataset itself, which must not differ from the storage.
  EXPECT_EQ(StoredIds(dataSet), (std::vector<Integer>{1, 2, 99, 3, 4, 5}));
  EXPECT_EQ(WalkIds(dataSet), (std::vector<Integer>{1, 2, 99, 3, 4, 5}));
}

TEST_P(DataSetEditing, AppendPutsTheNewRowAtTheEnd) {
  WEX_REQUIRE_ABILITY(caInsert);
  TDataSet* dataSet = Open(Numbered(5));
  // Leaves ID 2 current, in the middle of the rows, so that a new row placed by the current
  // position would show up as a wrong order.
  dataSet->MoveBy(1);
  Events.WatchDataSet(*dataSet);
  dataSet->Append();
  EXPECT_EVENTS(Events,
                {"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll"});
  EXPECT_EQ(dataSet->GetState(), dsInsert);
  SetId(dataSet, 99);
  dataSet->Post();
  EXPECT_EQ(Id(dataSet), 99);
  EXPECT_EQ(StoredIds(dataSet), (std::vector<Integer>{1, 2, 3, 4, 5, 99}));
  // Name was not set, so index 5, the sixth stored row, must hold a real null there and not an
  // empty text. A class without a second column or typed values is still tested on the IDs above.
  if (Can(caManyColumns) && Can(caTypedValues)) {
    EXPECT_TRUE(Maker().StoredRows(dataSet)[5][1].VarType() == varNull);
  }
}

TEST_P(DataSetEditing, AnEmptyDataSetTakesItsFirstRowEitherWay) {
  WEX_REQUIRE_ABILITY(caInsert);
  // The three calls must lead to the same result from an empty dataset, so they share one loop
  // body. The first member labels the trace when a check fails.
  const std::pair<const char*, std::function<void(TDataSet*)>> starts[] = {
      {"Insert", [](TDataSet* d) { d->Insert(); }},
      {"Append", [](TDataSet* d) { d->Append(); }},
      {"Edit", [](TDataSet* d) { d->Edit(); }},  // on an empty dataset Edit inserts
  };
  for (const auto& [name, start] : starts) {
    SCOPED_TRACE(name);
    // A fresh empty dataset is opened on every pass, as the row posted by the pass before would
    // make the next start no longer empty.
    TDataSet* dataSet = Open(Numbered(0), "");
    start(dataSet);
    // This holds for Edit too: with no row to edit, the state must be dsInsert and not dsEdit.
    EXPECT_EQ(dataSet->GetState(), dsInsert);
    SetId(dataSet, 1);
    dataSet->Post();
    EXPECT_EQ(StoredIds(dataSet), std::vector<Integer>{1});
    EXPECT_EQ(dataSet->GetRecordCount(), 1);
    EXPECT_EQ(Id(dataSet), 1);
    EXPECT_FALSE(dataSet->IsEmpty());
  }
}

TEST_P(DataSetEditing, CancellingAnInsertReturnsToTheRowBefore) {
  WEX_REQUIRE_ABILITY(caInsert);
  TDataSet* dataSet = Open(Numbered(5));
  dataSet->MoveBy(2);
  dataSet->Insert();
  SetId(dataSet, 99);
  // Watching starts after Insert, so the list below holds the events of Cancel alone.
  Events.WatchDataSet(*dataSet);
  dataSet->Cancel();
  // Dropping the new row makes another row current, hence AfterScroll, though no BeforeScroll
  // comes with it. Cancelling a plain edit stays on its row and raises neither.
  EXPECT_EVENTS(Events, {"BeforeCancel", "AfterCancel", "AfterScroll"});
  EXPECT_EQ(dataSet->GetState(), dsBrowse);
  EXPECT_EQ(Id(dataSet), 3);
  EXPECT_EQ(dataSet->GetRecordCount(), 5);
  EXPECT_EQ(StoredIds(dataSet), (std::vector<Integer>{1, 2, 3, 4, 5}));
}

TEST_P(DataSetEditing, DeleteMakesTheNextRowCurrentOrElseThePriorOne) {
  WEX_REQUIRE_ABILITY(caDelete);
  // Numbered gives IDs equal to the row positions, so the cases can be read directly: deleting row
  // 3 of 5 leaves ID 4 current, deleting row 5 has no next row and falls back to ID 4, and
  // deleting the sole row leaves none.
  const struct {
    int Rows;
    Integer Delete;   // the RecNo of the row to delete
    Integer Current;  // the ID current afterwards, 0 for none
    std::vector<Integer> Stored;
  } cases[] = {
      {5, 3, 4, {1, 2, 4, 5}},
      {5, 1, 2, {2, 3, 4, 5}},
      {5, 5, 4, {1, 2, 3, 4}},
      {1, 1, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "deleting row " << c.Delete << " of " << c.Rows);
    TDataSet* dataSet = Open(Numbered(c.Rows), "");
    // Record numbers count from 1, unlike the indexes into StoredRows.
    dataSet->SetRecNo(c.Delete);
    Events.WatchDataSet(*dataSet);
    dataSet->Delete();
    // The scroll events are interleaved with those of the deletion: AfterDelete comes before
    // AfterScroll. They are expected even when the last remaining row goes.
    EXPECT_EVENTS(Events, {"BeforeDelete", "BeforeScroll", "AfterDelete", "AfterScroll"});
    EXPECT_EQ(dataSet->GetState(), dsBrowse);
    EXPECT_EQ(StoredIds(dataSet), c.Stored);
    EXPECT_EQ(dataSet->GetRecordCount(), c.Rows - 1);
    // With no row left there is no ID to compare. An empty dataset is at its beginning and its end
    // at once.
    if (c.Current == 0) {
      EXPECT_TRUE(dataSet->IsEmpty());
      EXPECT_TRUE(dataSet->GetBof() && dataSet->GetEof());
    } else {
      EXPECT_EQ(Id(dataSet), c.Current);
    }
  }
}

TEST_P(DataSetEditing, DeleteRefusesAnEmptyDataSetAndCancelsAnInsert) {
  WEX_REQUIRE_ABILITY(caInsert);
  WEX_REQUIRE_ABILITY(caDelete);
  TDataSet* dataSet = Open(Numbered(0));
  EXPECT_THROW_MSG(dataSet->Delete(), EDatabaseError, Named(SDataSetEmpty));
  dataSet->Insert();
  SetId(dataSet, 1);
  // The row with ID 1 has not been posted, so Delete drops it as Cancel would. The storage stays
  // empty, and the error of the earlier call is not raised, because the dataset is no longer in
  // dsBrowse.
  dataSet->Delete();
  EXPECT_EQ(dataSet->GetState(), dsBrowse);
  EXPECT_TRUE(dataSet->IsEmpty());
  EXPECT_TRUE(StoredIds(dataSet).empty());
}

TEST_P(DataSetEditing, OnNewRecordGivesDefaultsThatArePosted) {
  WEX_REQUIRE_ABILITY(caInsert);
  WEX_REQUIRE_ABILITY(caManyColumns);
  TDataSet* dataSet = Open(Numbered(2));
  // The handler runs when the state is already dsInsert. That is what lets it write fields, since
  // SetName in dsBrowse raises SNotEditing.
  dataSet->SetOnNewRecord([](TDataSet* D) {
    EXPECT_EQ(D->GetState(), dsInsert);
    SetName(D, "Default");
  });
  dataSet->Append();
  EXPECT_EQ(Name(dataSet), "Default");
  EXPECT_FALSE(dataSet->GetModified());  // defaults alone do not make the row modified
  SetId(dataSet, 3);
  dataSet->Post();
  // The third stored row carries the default although the test itself set just the ID: values from
  // the handler are posted like typed ones.
  EXPECT_EQ(Maker().StoredRows(dataSet)[2][1].AsString(), "Default");
}

TEST_P(DataSetEditing, AnOnNewRecordErrorAbandonsTheInsert) {
  WEX_REQUIRE_ABILITY(caInsert);
  TDataSet* dataSet = Open(Numbered(5));
  dataSet->MoveBy(2);
  // The exception leaves Insert with its own message. The checks after it require that the
  // half-made row is gone and ID 3, current before the call, is current again.
  dataSet->SetOnNewRecord([](TDataSet*) { throw EDatabaseError("No new rows today"); });
  EXPECT_THROW_MSG(dataSet->Insert(), EDatabaseError, "No new rows today");
  EXPECT_EQ(dataSet->GetState(), dsBrowse);
  EXPECT_EQ(Id(dataSet), 3);
  EXPECT_EQ(dataSet->GetRecordCount(), 5);
}

TEST_P(DataSetEditing, MovingPostsAModifiedRowAndCancelsAnUnmodifiedOne) {
  WEX_REQUIRE_ABILITY(caEdit);
  WEX_REQUIRE_ABILITY(caManyColumns);
  TDataSet* dataSet = Open(Numbered(3));
  Events.WatchDataSet(*dataSet);
  dataSet->Edit();
  SetName(dataSet, "Changed");
  // The name was changed, so Next posts before it scrolls. The post events must come before
  // BeforeScroll, while the edited row is still current.
  dataSet->Next();
  EXPECT_EVENTS(Events, {"BeforeEdit", "AfterEdit", "BeforePost", "AfterPost", "BeforeScroll",
                         "AfterScroll"});
  EXPECT_EQ(Maker().StoredRows(dataSet)[0][1].AsString(), "Changed");
  dataSet->Edit();
  // This edit, on ID 2, changes no value, so Next cancels it instead of posting. The two moves
  // lead from ID 1 to ID 3.
  dataSet->Next();
  EXPECT_EVENTS(Events, {"BeforeEdit", "AfterEdit", "BeforeCancel", "AfterCancel", "BeforeScroll",
                         "AfterScroll"});
  EXPECT_EQ(Id(dataSet), 3);
}

TEST_P(DataSetEditing, ValuesAreWrittenOnlyWhileEditing) {
  WEX_REQUIRE_ABILITY(caManyColumns);
  TDataSet* dataSet = Open(Numbered(2));
  EXPECT_THROW_MSG(SetName(dataSet, "x"), EDatabaseError, Named(SNotEditing));
  // Outside editing, Post is an error while Cancel further down is allowed, so calling code may
  // cancel without looking at the state first.
  EXPECT_THROW_MSG(dataSet->Post(), EDatabaseError, Named(SNotEditing));
  EXPECT_EQ(Name(dataSet), "Item 01");
  dataSet->Cancel();  // nothing to cancel: no error
  EXPECT_EQ(dataSet->GetState(), dsBrowse);
}

TEST_P(DataSetEditing, EachEventSeesTheStateOfItsMoment) {
  WEX_REQUIRE_ABILITY(caEdit);
  WEX_REQUIRE_ABILITY(caInsert);
  WEX_REQUIRE_ABILITY(caManyColumns);
  // The dataset is made but not opened, because the handlers have to be in place before Open
  // raises BeforeOpen.
  TDataSet* dataSet = Make(Numbered(2));
  // Returns a handler that records the event's name with the state read when the event fires, not
  // when the handler is made. It keeps the bare pointer, which is fine for the string literals
  // passed below.
  const auto record = [this](const char* Name) {
    return [this, Name](TDataSet* D) { Events.Record(Name, D->GetState()); };
  };
  dataSet->SetBeforeOpen(record("BeforeOpen"));
  dataSet->SetAfterOpen(record("AfterOpen"));
  dataSet->SetBeforeEdit(record("BeforeEdit"));
  dataSet->SetAfterEdit(record("AfterEdit"));
  dataSet->SetBeforePost(record("BeforePost"));
  dataSet->SetAfterPost(record("AfterPost"));
  dataSet->SetBeforeInsert(record("BeforeInsert"));
  dataSet->SetOnNewRecord(record("OnNewRecord"));
  dataSet->SetBeforeCancel(record("BeforeCancel"));
  dataSet->SetAfterCancel(record("AfterCancel"));
  dataSet->SetBeforeClose(record("BeforeClose"));
  dataSet->SetAfterClose(record("AfterClose"));
  dataSet->Open();
  dataSet->Edit();
  SetName(dataSet, "Changed");
  dataSet->Post();
  dataSet->Insert();
  dataSet->Cancel();
  dataSet->Close();
  // A Before event sees the state being left and an After event the state reached: BeforePost
  // still reads dsEdit, AfterPost already dsBrowse. OnNewRecord falls between them and sees
  // dsInsert. AfterInsert and the scroll events have no handler here, so they are missing from the
  // list.
  EXPECT_EVENTS(Events,
                {"BeforeOpen(dsInactive)", "AfterOpen(dsBrowse)", "BeforeEdit(dsBrowse)",
                 "AfterEdit(dsEdit)", "BeforePost(dsEdit)", "AfterPost(dsBrowse)",
                 "BeforeInsert(dsBrowse)", "OnNewRecord(dsInsert)", "BeforeCancel(dsInsert)",
                 "AfterCancel(dsBrowse)", "BeforeClose(dsBrowse)", "AfterClose(dsInactive)"});
}

TEST_P(DataSetEditing, RefreshKeepsTheCurrentRow) {
  TDataSet* dataSet = Open(Numbered(5));
  dataSet->MoveBy(3);
  Events.WatchDataSet(*dataSet);
  dataSet->Refresh();
  // Refreshing raises no scroll events, as ID 4 stays current.
  EXPECT_EVENTS(Events, {"BeforeRefresh", "AfterRefresh"});
  EXPECT_EQ(Id(dataSet), 4);
}

// --- The error events

// A change the storage refuses, the error event that hears of it, and what the refusal leaves.
struct TRefusal {
  // Labels the trace together with the answer.
  const char* Name;
  // What the class must be able to do for the case to run.
  TDataSetAbilities Needs;
  // Passed to RefuseNext, so it must name the change that Operation makes. Otherwise the refusal
  // would not meet the operation under test.
  TStorageChange Change;
  // Sets the error event's handler.
  std::function<void(TDataSet*, TDataSetErrorEvent)> SetHandler;
  // Brings the dataset to the point where Operation runs, then Operation itself.
  std::function<void(TDataSet*)> Prepare;
  // Must be repeatable from the failed state, because the test runs it a second time after a fail
  // or an abort.
  std::function<void(TDataSet*)> Operation;
  // The state and the stored IDs when the operation failed, and when it succeeded.
  TDataSetState FailedState;
  // For the rows of Numbered(3), with which every case starts.
  std::vector<Integer> FailedIds;
  TDataSetState DoneState;
  std::vector<Integer> DoneIds;
};

// The entries are filled by position, so they depend on the member order of TRefusal. What tells
// failure from success differs: an edit stores nothing, so its state alone changes; a deletion
// ends in dsBrowse both ways, so its IDs do; a post changes both, from dsInsert with three rows to
// dsBrowse with four.
const TRefusal Refusals[] = {
    {"edit",
     {caEdit, caRefuseEdit},
     scEdit,
     [](TDataSet* D, TDataSetErrorEvent H) { D->SetOnEditError(H); },
     [](TDataSet*) {},
     [](TDataSet* D) { D->Edit(); },
     dsBrowse,
     {1, 2, 3},
     dsEdit,
     {1, 2, 3}},
    {"post",
     {caInsert, caRefusePost},
     scPost,
     [](TDataSet* D, TDataSetErrorEvent H) { D->SetOnPostError(H); },
     [](TDataSet* D) {
       // The pending row is made during Prepare, before the refusal is armed, so that Post is the
       // sole step that can meet it. A refused post keeps dsInsert and this row, ready for another
       // attempt.
       D->Append();
       SetId(D, 4);
     },
     [](TDataSet* D) { D->Post(); },
     dsInsert,
     {1, 2, 3},
     dsBrowse,
     {1, 2, 3, 4}},
    {"delete",
     {caDelete, caRefuseDelete},
     scDelete,
     [](TDataSet* D, TDataSetErrorEvent H) { D->SetOnDeleteError(H); },
     [](TDataSet*) {},
     [](TDataSet* D) { D->Delete(); },
     dsBrowse,
     {1, 2, 3},
     dsBrowse,
     {2, 3}},
};

// Each answer of the error event to a change the storage refuses: fail raises the storage's
// error, abort the silent EAbort, retry runs the operation again (and the refusal was for one
// attempt only, so it succeeds).
TEST_P(DataSetErrorEvents, TheHandlersAnswerDecidesWhatARefusedChangeComesTo) {
  const TDataAction answers[] = {daFail, daAbort, daRetry};
  for (const TRefusal& r : Refusals) {
    // Passes over one case and goes on, so a class that can refuse deletions but not edits is
    // still tested on deletions.
    if (!CanAll(r.Needs)) continue;
    for (const TDataAction answer : answers) {
      SCOPED_TRACE(testing::Message() << r.Name << ", answer " << int(answer));
      TDataSet* dataSet = Open(Numbered(3), "");
      r.Prepare(dataSet);
      // Action is passed by reference and comes in as daFail, so a handler that leaves it alone
      // lets the storage's error through.
      r.SetHandler(dataSet, [this, answer](TDataSet*, const Exception& E, TDataAction& Action) {
        Events.Record("OnError", E.Message());
        EXPECT_EQ(Action, daFail);
        Action = answer;
      });
      // Armed after Prepare and right before the operation, because it refuses one attempt of the
      // given change.
      Maker().RefuseNext(dataSet, r.Change, "Row is locked");
      if (answer == daFail) {
        EXPECT_THROW_MSG(r.Operation(dataSet), EDatabaseError, "Row is locked");
      } else if (answer == daAbort) {
        EXPECT_THROW_MSG(r.Operation(dataSet), EAbort, SOperationAborted);
      } else {
        r.Operation(dataSet);
      }
      // One entry for every answer, daRetry included: its second attempt meets no refusal, so the
      // handler is not called again. The check has to stand before the repeated operation below.
      EXPECT_EVENTS(Events, {"OnError(Row is locked)"});
      if (answer != daRetry) {
        EXPECT_EQ(dataSet->GetState(), r.FailedState);
        EXPECT_EQ(StoredIds(dataSet), r.FailedIds);
        // The refusal is used up, so the same call now succeeds. This shows that a failed or
        // aborted change leaves the dataset usable, and it brings these answers to the end state
        // that a retry reaches at once.
        r.Operation(dataSet);
      }
      EXPECT_EQ(dataSet->GetState(), r.DoneState);
      EXPECT_EQ(StoredIds(dataSet), r.DoneIds);
    }
  }
}

TEST_P(DataSetErrorEvents, OnPostErrorMayMendTheRowAndRetry) {
  WEX_REQUIRE_ABILITY(caInsert);
  WEX_REQUIRE_ABILITY(caManyColumns);
  TTable table = Numbered(2);
  // Column 1 is Name. No refusal is armed in this test: the error comes from the rule on required
  // fields, and it reaches OnPostError all the same.
  table.Columns[1].Required = true;
  TDataSet* dataSet = Open(table);
  Events.WatchDataSet(*dataSet);
  // The row is still in dsInsert while the handler runs, so it can fill in the missing name. The
  // retry then finds a value and passes the check that failed.
  dataSet->SetOnPostError([this](TDataSet* D, const Exception& E, TDataAction& Action) {
    Events.Record("OnPostError", E.Message());
    SetName(D, "Mended");
    Action = daRetry;
  });
  dataSet->Append();
  SetId(dataSet, 3);
  dataSet->Post();
  // BeforePost appears once although the post is attempted twice: a retry repeats the operation,
  // not the event before it.
  EXPECT_EVENTS(Events,
                {"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll",
                 "BeforePost", "OnPostError(Fruit: Field 'Name' must have a value)", "AfterPost"});
  EXPECT_EQ(Maker().StoredRows(dataSet)[2][1].AsString(), "Mended");
}

// --- Rules on changes

TEST_P(DataSetFieldRules, ARequiredFieldMustHaveAValue) {
  WEX_REQUIRE_ABILITY(caInsert);
  WEX_REQUIRE_ABILITY(caManyColumns);
  TTable table = Numbered(2);
  table.Columns[1].Required = true;
  TDataSet* dataSet = Open(table);
  // The field takes the rule from the column's definition; the test does not set it on the field.
  EXPECT_TRUE(dataSet->FieldByName("Name")->GetRequired());
  dataSet->Append();
  SetId(dataSet, 3);
  EXPECT_THROW_MSG(dataSet->Post(), EDatabaseError, "Fruit: Field 'Name' must have a value");
  // The failed post keeps the pending row with its ID, so adding the name and posting again is
  // enough.
  EXPECT_EQ(dataSet->GetState(), dsInsert);
  EXPECT_EQ(StoredIds(dataSet), (std::vector<Integer>{1, 2}));
  SetName(dataSet, "Named");
  dataSet->Post();
  EXPECT_EQ(StoredIds(dataSet), (std::vector<Integer>{1, 2, 3}));
}

TEST_P(DataSetFieldRules, AReadOnlyFieldRefusesValues) {
  WEX_REQUIRE_ABILITY(caEdit);
  WEX_REQUIRE_ABILITY(caManyColumns);
  TDataSet* dataSet = Open(Numbered(2));
  TField* name = dataSet->FieldByName("Name");
  name->SetReadOnly(true);
  name->SetDisplayLabel("Fruit name");
  dataSet->Edit();
  // The message names the field by its display label, not by "Name", and has no "Fruit: " in
  // front, unlike the messages built by Named.
  EXPECT_THROW_MSG(name->SetAsString("x"), EDatabaseError, "Field 'Fruit name' cannot be modified");
  SetId(dataSet, 7);  // the other fields still take values
  dataSet->Post();
  const std::vector<TRow> rows = Maker().StoredRows(dataSet);
  EXPECT_EQ(rows[0][0].AsInteger(), 7);
  EXPECT_EQ(rows[0][1].AsString(), "Item 01");
}

TEST_P(DataSetFieldRules, AReadOnlyDataSetRefusesEveryChange) {
  TTable table = Numbered(3);
  table.ReadOnly = true;
  TDataSet* dataSet = Open(table);
  EXPECT_FALSE(dataSet->GetCanModify());
  // No ability is required here, since even a class that could not make these changes has to
  // refuse them with this same error.
  const std::function<void()> changes[] = {[&] { dataSet->Edit(); }, [&] { dataSet->Insert(); },
                                           [&] { dataSet->Append(); }, [&] { dataSet->Delete(); }};
  for (const auto& change : changes) {
    EXPECT_THROW_MSG(change(), EDatabaseError, Named(SDataSetReadOnly));
    // Checked after every refusal, so that a call that throws but leaves the dataset in dsEdit or
    // dsInsert is caught at once.
    EXPECT_EQ(dataSet->GetState(), dsBrowse);
  }
  EXPECT_EQ(WalkIds(dataSet), (std::vector<Integer>{1, 2, 3}));
  EXPECT_EQ(StoredIds(dataSet), (std::vector<Integer>{1, 2, 3}));
}

// A value of each field type goes through a post into the storage and reads back the same.
TEST_P(DataSetFieldRules, ValuesOfEveryTypeSurviveAPost) {
  WEX_REQUIRE_ABILITY(caTypedValues);
  WEX_REQUIRE_ABILITY(caEdit);
  WEX_REQUIRE_ABILITY(caInsert);
  // The whole part of a TDateTime counts days, so adding 0.5 gives 12:00. A half is exact in
  // binary, which lets the value be compared for equality after the round trip.
  const TDateTime noon = TDateTime(EncodeDate(2026, 12, 22).Value() + 0.5);
  // Bounds 0 to 2 give three bytes, filled with 0, 7 and 14. The leading zero would expose code
  // that treats the bytes as zero-terminated text.
  Variant bytes = VarArrayCreate(0, 2, varByte);
  for (Integer i = 0; i < 3; ++i) VarArrayPut(bytes, Variant(Integer(7 * i)), i);
  // The values are picked to show a too narrow conversion: 200 does not fit a signed byte,
  // 4000000000 exceeds the signed 32-bit maximum of 2147483647, and the 20 digits of the ftFMTBcd
  // value are more than a double holds. The ftVarBytes case stores three bytes in a field of size
  // 5, so padding would make it unequal.
  const struct {
    TFieldType Type;
    Integer Size;
    Variant Value;
  } cases[] = {
      {ftString, 10, "Zürich"},
      {ftFixedChar, 4, "ABCD"},
      {ftWideString, 10, u"Ωmega"},
      {ftShortint, 0, ShortInt(-100)},
      {ftByte, 0, Byte(200)},
      {ftSmallint, 0, SmallInt(-30000)},
      {ftWord, 0, Word(65535)},
      {ftInteger, 0, Integer(-2000000000)},
      {ftLongWord, 0, LongWord(4000000000u)},
      {ftLargeint, 0, Int64(1) << 50},
      {ftBoolean, 0, true},
      {ftFloat, 0, 2.5},
      {ftSingle, 0, 0.25},
      {ftExtended, 0, 1.0 / 3.0},
      {ftCurrency, 0, 12.34},
      {ftBCD, 4, Currency::FromDouble(1234.5678)},
      {ftFMTBcd, 2, StrToBcd("123456789012345678.25")},
      {ftDate, 0, EncodeDate(2026, 12, 22)},
      {ftTime, 0, EncodeTime(16, 30, 5, 250)},
      {ftDateTime, 0, noon},
      {ftTimeStamp, 0, DateTimeToSQLTimeStamp(noon)},
      {ftBytes, 3, bytes},
      {ftVarBytes, 5, bytes},
      {ftBlob, 0, bytes},
      {ftMemo, 0, "Lines\r\nof text"},
      {ftWideMemo, 0, u"Wide\r\nmemo"},
      {ftVariant, 0, 42},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(FieldTypeNames[c.Type]);
    // The table has one column and no rows, so the test does not need caManyColumns, and the
    // posted row is row 0 in the storage.
    TDataSet* dataSet = Open(TTable{{{"V", c.Type, c.Size}}, {}}, "");
    TField* field = dataSet->FieldByName("V");
    dataSet->Append();
    field->SetAsVariant(c.Value);
    dataSet->Post();
    // Compares what the field returns; the next line compares what the storage holds. Two errors
    // that cancel out between writing and reading would pass here but fail there.
    EXPECT_TRUE(field->GetAsVariant() == c.Value) << VarToStr(field->GetAsVariant());
    EXPECT_TRUE(Maker().StoredRows(dataSet).at(0).at(0) == c.Value);
    // The second half takes the same row back to null, which must reach the storage as null and
    // not as a zero or an empty value of the type.
    dataSet->Edit();
    field->Clear();
    dataSet->Post();
    EXPECT_TRUE(field->GetIsNull());
    EXPECT_TRUE(VarIsNull(Maker().StoredRows(dataSet).at(0).at(0)));
  }
}

TEST_P(DataSetFieldRules, StoredTextLongerThanItsFieldReadsCut) {
  WEX_REQUIRE_ABILITY(caManyColumns);
  WEX_REQUIRE_ABILITY(caTypedValues);
  // The rows are put in with the table, so the cut must happen on reading. Size 3 counts bytes:
  // "Z" takes one and "ü" two. Size 2 counts UTF-16 units: after "a" one is left, too few for the
  // surrogate pair, so it is dropped whole.
  TDataSet* dataSet = Open(
      TTable{{{"Short", ftString, 3}, {"Wide", ftWideString, 2}}, {{"Zürich", u"a\U0001F600b"}}});
  EXPECT_EQ(dataSet->FieldByName("Short")->GetAsString(), "Zü");
  EXPECT_EQ(dataSet->FieldByName("Wide")->GetAsWideString(), u"a");
}

TEST_P(DataSetFieldRules, TextLongerThanTheFieldIsCutWithoutSplittingACharacter) {
  WEX_REQUIRE_ABILITY(caInsert);
  WEX_REQUIRE_ABILITY(caManyColumns);
  WEX_REQUIRE_ABILITY(caTypedValues);
  TDataSet* dataSet = Open(TTable{{{"Short", ftString, 3}, {"Wide", ftWideString, 2}}, {}});
  dataSet->Append();
  dataSet->FieldByName("Short")->SetAsString("Zürich");  // "Z", "ü" (2 bytes), then no room
  dataSet->FieldByName("Wide")->SetAsWideString(u"a\U0001F600b");  // "a", then a surrogate pair
  dataSet->Post();
  EXPECT_EQ(dataSet->FieldByName("Short")->GetAsString(), "Zü");
  EXPECT_EQ(dataSet->FieldByName("Wide")->GetAsWideString(), u"a");
  // The storage holds the short text as well, so here the cut is made before the value is stored
  // and not just when it is read back.
  EXPECT_EQ(Maker().StoredRows(dataSet)[0][0].AsString(), "Zü");
}

}  // namespace

// The names here must match the first argument of the TEST_P cases above.
WEX_DEFINE_DATASET_SUITE(DataSetEditing)
WEX_DEFINE_DATASET_SUITE(DataSetErrorEvents)
WEX_DEFINE_DATASET_SUITE(DataSetFieldRules)

}  // namespace wextest
