// TDataSet beyond what the conformance suite checks through the cursor protocol: temporary
// states and their nesting, controls disabled and the one notification owed afterwards, the
// error events' actions, block reading, calculated fields, field values by lists, and the
// framework's defaults and refusals.
#include "rtl/db/dataset.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "counting_destroy_fields.h"
#include "rtl/db/data_source.h"
#include "rtl/db/field.h"
#include "rtl/db/field_defs.h"
#include "rtl/db/fields.h"
#include "rtl/db/messages.h"
#include "rtl/db/numeric_fields.h"
#include "rtl/db/object_fields.h"
#include "testing/event_recorder.h"
#include "testing/expect_throw.h"
#include "testing/memory_dataset.h"

namespace {

using rtl::Integer;
using rtl::TDataSet;
using wextest::TEventRecorder;
using wextest::TMemoryDataSet;
using wextest::TRecordingDataLink;

// The memory dataset with the framework's protected state operations opened up, and editing,
// posting and deleting that fail the next few times they are asked to.
class TProbeDataSet : public TMemoryDataSet {
 public:
  using TDataSet::GetBlockReadSize;
  using TDataSet::RestoreState;
  using TDataSet::SetBlockReadSize;
  using TDataSet::SetTempState;
  using TMemoryDataSet::TMemoryDataSet;

  // Each counter says how many of the coming calls to its operation fail. A failing call uses one
  // up, so a value of 1 makes the first attempt throw and lets a retry through.
  Integer EditFailures = 0, PostFailures = 0, DeleteFailures = 0;
  // These count the attempts, failed ones included: one failure followed by a successful retry
  // leaves 2.
  Integer EditCalls = 0, PostCalls = 0, DeleteCalls = 0;
  // The failures raise the silent EAbort instead of an EDatabaseError.
  bool FailSilently = false;

 protected:
  // The attempt comes before the inherited work, so a simulated failure leaves the memory dataset
  // as it was. Posting and deleting below keep the same order.
  void InternalEdit() override {
    Attempt(EditCalls, EditFailures);
    TMemoryDataSet::InternalEdit();
  }
  void InternalPost() override {
    Attempt(PostCalls, PostFailures);
    TMemoryDataSet::InternalPost();
  }
  void InternalDelete() override {
    Attempt(DeleteCalls, DeleteFailures);
    TMemoryDataSet::InternalDelete();
  }

 private:
  // The counters come in by reference so that the three operations can share this. The call is
  // counted before the failure is decided. With Failures at 1, the first call leaves Calls 1 and
  // Failures 0 and throws; the second leaves Calls 2 and returns.
  void Attempt(Integer& Calls, Integer& Failures) {
    ++Calls;
    if (Failures > 0) {
      --Failures;
      // Abort throws, so the database error below is not reached when failures are silent.
      if (FailSilently) rtl::Abort();
      // Passing the dataset puts its name in front of the message, which gives "Numbers: Row is
      // locked".
      rtl::DatabaseError("Row is locked", this);
    }
  }
};

// Every test starts with a closed dataset of four rows behind a data source. A test that needs
// rows opens it itself, after making any setting that has to be in place before opening.
class DataSetFixture : public ::testing::Test {
 protected:
  DataSetFixture() {
    // The messages expected throughout the tests begin with this name.
    FDataSet->SetName("Numbers");
    FDataSet->GetFieldDefs()->Add("ID", rtl::ftInteger);
    FDataSet->GetFieldDefs()->Add("Name", rtl::ftString, 20);
    // Values stand in the order of the field definitions above, ID and then Name, so
    // GetRows()[0][1] is the name in the first row.
    FDataSet->SetRows({{1, "one"}, {2, "two"}, {3, "three"}, {4, "four"}});
    FSource->SetDataSet(FDataSet);
  }

  Integer CurrentID() const { return FDataSet->FieldByName("ID")->GetAsInteger(); }

  // Members are destroyed in reverse order. The recorder stands first so that it outlives the
  // dataset, whose event handlers may write to it until the end.
  TEventRecorder FEvents;
  // The form owns the dataset and the data source below, which is why they are plain pointers that
  // nobody deletes. It has to be declared before them because their initialisers use it.
  std::unique_ptr<rtl::TComponent> FForm = std::make_unique<rtl::TComponent>(nullptr);
  TProbeDataSet* FDataSet = new TProbeDataSet(FForm.get());
  rtl::TDataSource* FSource = new rtl::TDataSource(FForm.get());
};

// --- Temporary states

using FrameworkTempState = DataSetFixture;

// SetTempState returns the state it replaced and the caller hands that back to RestoreState, so
// nested states must be undone in reverse order. Here the state goes from browse to calculating to
// filtering, and back the same way.
TEST_F(FrameworkTempState, NestsAndRestoresWithoutTellingTheLinks) {
  TRecordingDataLink link(FEvents, "link");
  link.SetDataSource(FSource);
  FDataSet->Open();
  FEvents.Clear();

  const rtl::TDataSetState outer = FDataSet->SetTempState(rtl::dsCalcFields);
  EXPECT_EQ(outer, rtl::dsBrowse);
  const rtl::TDataSetState inner = FDataSet->SetTempState(rtl::dsFilter);
  EXPECT_EQ(inner, rtl::dsCalcFields);
  EXPECT_EQ(FDataSet->GetState(), rtl::dsFilter);
  EXPECT_TRUE(FDataSet->GetActive());
  // Raised inside a temporary state, this event is dropped rather than postponed: nothing has
  // reached the link even after both states are restored.
  FDataSet->DataEvent(rtl::deDataSetChange, 0);
  FDataSet->RestoreState(inner);
  EXPECT_EQ(FDataSet->GetState(), rtl::dsCalcFields);
  // One level is still in force after the inner restore, so this event is dropped as well.
  FDataSet->DataEvent(rtl::deDataSetChange, 0);
  FDataSet->RestoreState(outer);
  EXPECT_EQ(FDataSet->GetState(), rtl::dsBrowse);
  EXPECT_EVENTS(FEvents, {});
  EXPECT_EQ(FSource->GetState(), rtl::dsBrowse);

  // The same event gets through once the last temporary state is gone, which shows that the
  // restores undid the suppression completely.
  FDataSet->DataEvent(rtl::deDataSetChange, 0);
  EXPECT_EVENTS(FEvents, {"link.DataSetChanged"});
}

// The dataset was not opened, so the saved state is dsInactive and restoring must lead back to it,
// not to browsing.
TEST_F(FrameworkTempState, AnOpeningStateIsNotActive) {
  const rtl::TDataSetState saved = FDataSet->SetTempState(rtl::dsOpening);
  EXPECT_FALSE(FDataSet->GetActive());
  FDataSet->RestoreState(saved);
  EXPECT_EQ(FDataSet->GetState(), rtl::dsInactive);
}

// --- Controls disabled

using FrameworkControls = DataSetFixture;

// Disabling is counted: two calls need two enables, and the notification waits for the second. Two
// moves, an edit, a field change and a post then reach the link as a single event.
TEST_F(FrameworkControls, EverythingSuppressedBecomesOneChangeAtTheLastEnable) {
  // The link gets a window of two rows, which makes its position in the buffer visible later in
  // the test.
  TRecordingDataLink link(FEvents, "link", 2);
  link.SetDataSource(FSource);
  FDataSet->Open();
  FEvents.Clear();

  FDataSet->DisableControls();
  FDataSet->DisableControls();
  EXPECT_TRUE(FDataSet->ControlsDisabled());
  FDataSet->Next();
  FDataSet->Next();
  FDataSet->Edit();
  FDataSet->FieldByName("Name")->SetAsString("THREE");
  FDataSet->Post();
  // This takes the count from two to one, so the controls are still disabled and nothing may be
  // sent.
  FDataSet->EnableControls();
  EXPECT_EVENTS(FEvents, {});
  FDataSet->EnableControls();
  EXPECT_EVENTS(FEvents, {"link.DataSetChanged"});
  EXPECT_FALSE(FDataSet->ControlsDisabled());
  // The window caught up with the rows it missed.
  EXPECT_EQ(link.GetActiveRecord(), 1);
  EXPECT_EQ(CurrentID(), 3);

  // Nothing happens between the two calls, so no notification is owed. Finding the list empty
  // without clearing it also shows that EXPECT_EVENTS empties the recorder after comparing.
  FDataSet->DisableControls();
  FDataSet->EnableControls();
  EXPECT_EVENTS(FEvents, {});
  FDataSet->EnableControls();  // one too many does nothing
  EXPECT_EVENTS(FEvents, {});
}

// Closing is passed on at once although controls are disabled, while the reopening waits for
// EnableControls. It then arrives as a change of activity and not as a plain DataSetChanged.
TEST_F(FrameworkControls, AClosedDataSetIsSeenAtOnceAndOnlyTheStateIsOwed) {
  TRecordingDataLink link(FEvents, "link");
  link.SetDataSource(FSource);
  FDataSet->Open();
  FEvents.Clear();

  FDataSet->DisableControls();
  FDataSet->Close();
  EXPECT_EVENTS(FEvents, {"link.ActiveChanged(False)"});
  FDataSet->Open();
  EXPECT_EVENTS(FEvents, {});
  FDataSet->EnableControls();
  EXPECT_EVENTS(FEvents, {"link.ActiveChanged(True)"});
}

// The layout change outranks the scrolls on either side of it: the later Next must not turn the
// owed event back into a plain data change.
TEST_F(FrameworkControls, ASuppressedLayoutChangeIsOwedAsALayoutChange) {
  TRecordingDataLink link(FEvents, "link");
  link.SetDataSource(FSource);
  FDataSet->Open();
  FEvents.Clear();

  FDataSet->DisableControls();
  FDataSet->Next();
  FDataSet->DataEvent(rtl::deLayoutChange, 0);
  FDataSet->Next();
  FDataSet->EnableControls();
  EXPECT_EVENTS(FEvents, {"link.LayoutChanged"});
}

// --- Error events: fail, abort, retry

struct TErrorCase {
  // This text serves the trace that tells a failing round from the others.
  const char* Operation;
  // A function rather than a pointer to the setter: g++ 12 with the sanitizers called the setter
  // through such a pointer, read from this table, with a wrong this.
  std::function<void(TDataSet&, rtl::TDataSetErrorEvent)> SetHandler;
  // Pointers to members let the table name a counter before there is any dataset; the test applies
  // them to its own one with ->*.
  Integer TProbeDataSet::*Failures;
  Integer TProbeDataSet::*Calls;
  // Prepare brings the freshly opened dataset into the state the operation starts from, and Run
  // performs the operation that is made to fail.
  std::function<void(TProbeDataSet&)> Prepare;
  std::function<void(TProbeDataSet&)> Run;
  // The state that a failed or aborted operation must leave. A refused post stays in dsEdit, so
  // the pending change is kept; a refused edit or delete stays in dsBrowse.
  rtl::TDataSetState StateAfterFailure;
  // This must be false after a failure and true after a retry, so each predicate tests something
  // that the operation itself changes.
  std::function<bool(TProbeDataSet&)> Succeeded;
};

// One entry for each operation that has an error event of its own. The predicates rely on the four
// rows that the test restores before each round.
const TErrorCase ErrorCases[] = {
    {"Edit", [](TDataSet& D, rtl::TDataSetErrorEvent E) { D.SetOnEditError(std::move(E)); }, &TProbeDataSet::EditFailures, &TProbeDataSet::EditCalls,
     [](TProbeDataSet&) {}, [](TProbeDataSet& D) { D.Edit(); }, rtl::dsBrowse,
     [](TProbeDataSet& D) { return D.GetState() == rtl::dsEdit; }},
    {"Post", [](TDataSet& D, rtl::TDataSetErrorEvent E) { D.SetOnPostError(std::move(E)); }, &TProbeDataSet::PostFailures, &TProbeDataSet::PostCalls,
     [](TProbeDataSet& D) {
       // A post needs a pending change. The new name is also what its predicate looks for in the
       // stored rows.
       D.Edit();
       D.FieldByName("Name")->SetAsString("uno");
     },
     [](TProbeDataSet& D) { D.Post(); }, rtl::dsEdit,
     [](TProbeDataSet& D) { return D.GetState() == rtl::dsBrowse && D.GetRows()[0][1] == "uno"; }},
    {"Delete", [](TDataSet& D, rtl::TDataSetErrorEvent E) { D.SetOnDeleteError(std::move(E)); }, &TProbeDataSet::DeleteFailures,
     &TProbeDataSet::DeleteCalls, [](TProbeDataSet&) {}, [](TProbeDataSet& D) { D.Delete(); },
     rtl::dsBrowse, [](TProbeDataSet& D) { return D.GetRows().size() == 3; }},
};

using FrameworkErrorActions = DataSetFixture;

// Three operations with three actions make nine rounds on one dataset, so each round must start
// from the same rows and clean up its own handler and edit.
TEST_F(FrameworkErrorActions, TheHandlersActionDecidesWhatTheFailureBecomes) {
  for (const TErrorCase& test : ErrorCases) {
    for (const rtl::TDataAction action : {rtl::daFail, rtl::daAbort, rtl::daRetry}) {
      SCOPED_TRACE(std::string(test.Operation) + " with action " + std::to_string(action));
      // The rows are put back while the dataset is closed. Without this, a delete that succeeded
      // on retry would leave three rows for the following round.
      FDataSet->Close();
      FDataSet->SetRows({{1, "one"}, {2, "two"}, {3, "three"}, {4, "four"}});
      FDataSet->Open();
      test.Prepare(*FDataSet);
      std::vector<std::string> seen;
      test.SetHandler(
          *FDataSet, [&](TDataSet* DataSet, const rtl::Exception& E, rtl::TDataAction& Action) {
            EXPECT_EQ(DataSet, FDataSet);
            // The handler is entered with daFail already set, so one that leaves the action alone
            // lets the error through.
            EXPECT_EQ(Action, rtl::daFail);
            seen.push_back(E.Message());
            // The action is a reference, and what the handler writes here decides how the dataset
            // goes on.
            Action = action;
          });
      // One failure is enough for every action. The handler gives the same answer each time, so
      // under daRetry the second attempt has to succeed for the loop to end.
      FDataSet->*test.Failures = 1;
      FDataSet->*test.Calls = 0;

      switch (action) {
        case rtl::daFail:
          // daFail lets the original error out with its message unchanged.
          EXPECT_THROW_MSG(test.Run(*FDataSet), rtl::EDatabaseError, "Numbers: Row is locked");
          break;
        case rtl::daAbort:
          // daAbort replaces the error with the silent EAbort, so the caller no longer sees the
          // database message, though the handler did.
          EXPECT_THROW_MSG(test.Run(*FDataSet), rtl::EAbort, "Operation aborted");
          break;
        case rtl::daRetry:
          test.Run(*FDataSet);
          break;
      }
      // The handler is asked once per failure. Under daRetry the second attempt succeeds and does
      // not ask again, so there is still one message.
      EXPECT_EQ(seen, std::vector<std::string>{"Numbers: Row is locked"});
      if (action == rtl::daRetry) {
        EXPECT_EQ(FDataSet->*test.Calls, 2);
        EXPECT_TRUE(test.Succeeded(*FDataSet));
      } else {
        EXPECT_EQ(FDataSet->*test.Calls, 1);
        EXPECT_EQ(FDataSet->GetState(), test.StateAfterFailure);
        EXPECT_FALSE(test.Succeeded(*FDataSet));
      }
      // The handler holds references to this round's seen and action, so it must be removed before
      // they go out of scope.
      test.SetHandler(*FDataSet, nullptr);
      // A failed post and a successful edit both leave the dataset editing; cancelling drops that
      // before the next round closes it.
      FDataSet->Cancel();
    }
  }
}

// EAbort passes straight through to the caller even though a handler is installed. The row
// survives because the failure is thrown before the inherited delete runs.
TEST_F(FrameworkErrorActions, TheSilentAbortIsNeverOfferedToAHandler) {
  FDataSet->Open();
  bool asked = false;
  FDataSet->SetOnDeleteError(
      [&](TDataSet*, const rtl::Exception&, rtl::TDataAction&) { asked = true; });
  FDataSet->FailSilently = true;
  FDataSet->DeleteFailures = 1;
  EXPECT_THROW_MSG(FDataSet->Delete(), rtl::EAbort, "Operation aborted");
  EXPECT_FALSE(asked);
  EXPECT_EQ(FDataSet->GetRows().size(), 4u);
}

// --- Inserting, checking browse mode, required fields

using FrameworkEditing = DataSetFixture;

// An exception from OnNewRecord undoes the insert: the dataset is browsing again on row 2, still
// with four rows, and the events that would follow a completed insert do not appear.
TEST_F(FrameworkEditing, AnInsertWhoseNewRecordHandlerFailsIsAbandoned) {
  FDataSet->Open();
  FDataSet->Next();
  FEvents.WatchDataSet(*FDataSet);
  FDataSet->SetOnNewRecord([this](TDataSet*) {
    FEvents.Record("OnNewRecord");
    // No component is passed here, so the message carries no dataset name in front.
    rtl::DatabaseError("No new rows today");
  });
  EXPECT_THROW_MSG(FDataSet->Insert(), rtl::EDatabaseError, "No new rows today");
  EXPECT_EVENTS(FEvents, {"BeforeInsert", "BeforeScroll", "OnNewRecord"});
  EXPECT_EQ(FDataSet->GetState(), rtl::dsBrowse);
  EXPECT_EQ(CurrentID(), 2);
  EXPECT_EQ(FDataSet->GetRows().size(), 4u);
}

// The Modified flag decides what ends the edit: a changed record is posted and an untouched one is
// cancelled. A closed dataset is refused before either is considered.
TEST_F(FrameworkEditing, CheckBrowseModePostsAModifiedRecordAndCancelsAnother) {
  EXPECT_THROW_MSG(FDataSet->CheckBrowseMode(), rtl::EDatabaseError,
                   "Numbers: Cannot perform this operation on a closed dataset");
  FDataSet->Open();
  FEvents.WatchDataSet(*FDataSet);
  FDataSet->Edit();
  FDataSet->FieldByName("Name")->SetAsString("uno");
  EXPECT_TRUE(FDataSet->GetModified());
  FEvents.Clear();
  FDataSet->CheckBrowseMode();
  EXPECT_EVENTS(FEvents, {"BeforePost", "AfterPost"});
  EXPECT_EQ(FDataSet->GetRows()[0][1], "uno");

  FDataSet->Edit();
  FEvents.Clear();
  FDataSet->CheckBrowseMode();
  EXPECT_EVENTS(FEvents, {"BeforeCancel", "AfterCancel"});
  EXPECT_EQ(FDataSet->GetState(), rtl::dsBrowse);
}

// With no row to edit, Edit turns into an insert, so code that calls it cannot assume dsEdit
// afterwards.
TEST_F(FrameworkEditing, EditingAnEmptyDataSetInserts) {
  FDataSet->SetRows({});
  FDataSet->Open();
  FDataSet->Edit();
  EXPECT_EQ(FDataSet->GetState(), rtl::dsInsert);
  // Cancel drops the inserted row and leaves the dataset empty again, which is what makes the
  // Delete after it fail.
  EXPECT_THROW_MSG(
      {
        FDataSet->Cancel();
        FDataSet->Delete();
      },
      rtl::EDatabaseError, "Numbers: Cannot perform this operation on an empty dataset");
}

TEST_F(FrameworkEditing, ARequiredFieldLeftNullIsRefusedAndFocused) {
  // Definition 1 is Name. The flag is set before opening because the fields are made from the
  // definitions at that time.
  FDataSet->GetFieldDefs()->GetFieldDef(1)->SetRequired(true);
  TRecordingDataLink link(FEvents, "link");
  link.SetDataSource(FSource);
  FDataSet->Open();
  FDataSet->Append();
  FDataSet->FieldByName("ID")->SetAsInteger(5);
  FEvents.Clear();
  EXPECT_THROW_MSG(FDataSet->Post(), rtl::EDatabaseError,
                   "Numbers: Field 'Name' must have a value");
  // The link is first asked to hand over its pending input, since that could still fill the field.
  // Then the missing value is found and the focus sent to it. The dataset stays in dsInsert, so
  // the value can be supplied and the post repeated.
  EXPECT_EVENTS(FEvents, {"link.UpdateData", "link.CheckBrowseMode", "link.FocusControl(Name)"});
  EXPECT_EQ(FDataSet->GetState(), rtl::dsInsert);
}

TEST_F(FrameworkEditing, AFieldChangeMarksTheRecordAndFiresTheFieldsOnChange) {
  FDataSet->Open();
  rtl::TField* name = FDataSet->FieldByName("Name");
  name->SetOnChange([this](rtl::TField* Sender) { FEvents.Record("OnChange", Sender); });
  FDataSet->Edit();
  // Entering the edit state does not count as a modification; the assignment below does.
  EXPECT_FALSE(FDataSet->GetModified());
  name->SetAsString("uno");
  EXPECT_EVENTS(FEvents, {"OnChange(Name)"});
  EXPECT_TRUE(FDataSet->GetModified());
}

// --- Block reading

using FrameworkBlockRead = DataSetFixture;

// While a block read is on, moves change the current row but send nothing to the links. Setting
// the size back to 0 returns to browsing and sends one change for everything missed. Two moves
// from the first row end on ID 3.
TEST_F(FrameworkBlockRead, MovesWithoutTellingTheLinksUntilItEnds) {
  EXPECT_THROW_MSG(FDataSet->SetBlockReadSize(10), rtl::EDatabaseError,
                   "Numbers: Cannot perform this operation on a closed dataset");
  TRecordingDataLink link(FEvents, "link");
  link.SetDataSource(FSource);
  FDataSet->Open();
  FEvents.Clear();

  FDataSet->SetBlockReadSize(10);
  EXPECT_EQ(FDataSet->GetState(), rtl::dsBlockRead);
  FDataSet->Next();
  FDataSet->Next();
  EXPECT_EQ(CurrentID(), 3);
  EXPECT_EVENTS(FEvents, {});
  FDataSet->SetBlockReadSize(0);
  EXPECT_EQ(FDataSet->GetState(), rtl::dsBrowse);
  EXPECT_EVENTS(FEvents, {"link.DataSetChanged"});

  FDataSet->SetBlockReadSize(10);
  FDataSet->Edit();  // editing ends the block read first
  EXPECT_EQ(FDataSet->GetBlockReadSize(), 0);
  // The first event closes the block read; the other two come from the edit that follows it.
  EXPECT_EVENTS(FEvents,
                {"link.DataSetChanged", "link.EditingChanged(True)", "link.RecordChanged(nil)"});
}

// --- Calculated fields

class FrameworkCalcFields : public DataSetFixture {
 protected:
  // Persistent fields: the two data fields and a calculated "Twice" (ID × 2).
  FrameworkCalcFields() {
    // The fields belong to the form and exist before the dataset opens, so opening uses them
    // instead of making default ones. That is what leaves room for a calculated field.
    for (Integer i = 0; i < FDataSet->GetFieldDefs()->GetCount(); ++i) {
      FDataSet->GetFieldDefs()->GetFieldDef(i)->CreateField(FForm.get());
    }
    auto* twice = new rtl::TIntegerField(FForm.get());
    twice->SetFieldName("Twice");
    twice->SetFieldKind(rtl::fkCalculated);
    twice->SetDataSet(FDataSet);
    // Assigning Twice in here does not run the handler again: the first test below counts exactly
    // one run for one change of ID.
    FDataSet->SetOnCalcFields([this](TDataSet* DataSet) {
      ++FCalculations;
      DataSet->FieldByName("Twice")->SetAsInteger(DataSet->FieldByName("ID")->GetAsInteger() * 2);
    });
  }

  Integer FCalculations = 0;
};

TEST_F(FrameworkCalcFields, AreComputedForEveryFetchedRowAndAfterEachChange) {
  FDataSet->Open();
  // No link asks for a larger window, so opening fetches a single row and computes it once.
  EXPECT_EQ(FCalculations, 1);
  FDataSet->Next();
  EXPECT_EQ(FDataSet->FieldByName("Twice")->GetAsInteger(), 4);
  FDataSet->Edit();
  // Moving to row 2 has run the handler again, so the count restarts here and covers just the
  // assignments below.
  FCalculations = 0;
  FDataSet->FieldByName("ID")->SetAsInteger(21);
  EXPECT_EQ(FCalculations, 1);
  EXPECT_EQ(FDataSet->FieldByName("Twice")->GetAsInteger(), 42);
  // Name plays no part in Twice, yet the handler runs: a change to a data field recomputes without
  // asking which fields the result depends on.
  FDataSet->FieldByName("Name")->SetAsString("twenty-one");
  EXPECT_EQ(FCalculations, 2);
}

// Rows fetched while the dataset opens or browses are not computed; entering an edit is.
TEST_F(FrameworkCalcFields, WithoutAutoCalcFieldsOnlyEditingComputesThem) {
  FDataSet->SetAutoCalcFields(false);
  FDataSet->Open();
  FDataSet->Next();
  EXPECT_EQ(FCalculations, 0);
  EXPECT_TRUE(FDataSet->FieldByName("Twice")->GetIsNull());
  FDataSet->Edit();
  EXPECT_EQ(FCalculations, 1);
  EXPECT_EQ(FDataSet->FieldByName("Twice")->GetAsInteger(), 4);
  // With automatic calculation off, changing ID does not run the handler, so Twice is not brought
  // up to date with 21 here.
  FDataSet->FieldByName("ID")->SetAsInteger(21);
  EXPECT_EQ(FCalculations, 1);
}

// --- Field values by name lists

using FrameworkFieldValues = DataSetFixture;

// A single name gives the bare value. Several names, separated by semicolons with or without a
// blank, give a zero-based variant array in the order of the list, not of the fields.
TEST_F(FrameworkFieldValues, OneNameIsOneValueAndAListIsAnArray) {
  FDataSet->Open();
  FDataSet->Next();
  EXPECT_EQ(FDataSet->GetFieldValue("Name"), "two");
  const rtl::Variant values = FDataSet->GetFieldValue("ID; Name");
  ASSERT_TRUE(rtl::VarIsArray(values));
  EXPECT_EQ(rtl::VarArrayLowBound(values, 1), 0);
  EXPECT_EQ(rtl::VarArrayHighBound(values, 1), 1);
  EXPECT_EQ(values[0], 2);
  EXPECT_EQ(values[1], "two");

  FDataSet->Edit();
  // Values pair with names by position, so "zwei" goes to Name and 20 to ID, although the stored
  // row keeps ID first.
  FDataSet->SetFieldValue("Name;ID", rtl::VarArrayOf({"zwei", 20}));
  FDataSet->Post();
  EXPECT_EQ(FDataSet->GetRows()[1], (wextest::TMemoryRow{20, "zwei"}));
}

// A plain value counts as one, so 5 is refused for two fields just as three values are. The count
// is checked before any field is assigned, which is why the record is still unmodified at the end.
TEST_F(FrameworkFieldValues, ListsAndValuesMustMatch) {
  FDataSet->Open();
  FDataSet->Edit();
  EXPECT_THROW_MSG(FDataSet->SetFieldValue("ID;Name", 5), rtl::EDatabaseError,
                   "Numbers: 1 values given for the 2 fields 'ID;Name'");
  EXPECT_THROW_MSG(FDataSet->SetFieldValue("ID;Name", rtl::VarArrayOf({1, "a", "b"})),
                   rtl::EDatabaseError, "Numbers: 3 values given for the 2 fields 'ID;Name'");
  EXPECT_THROW_MSG(FDataSet->GetFieldValue("ID;Price"), rtl::EDatabaseError,
                   "Numbers: Field 'Price' not found");
  EXPECT_FALSE(FDataSet->GetModified());
}

// --- Defaults and refusals of the framework

using FrameworkDefaults = DataSetFixture;

TEST_F(FrameworkDefaults, OperationsADataSetDoesNotImplementAreRefusedByName) {
  FDataSet->Open();
  rtl::TField* name = FDataSet->FieldByName("Name");
  // The qualified name calls TDataSet's own version without virtual dispatch, so the default
  // refusal is reached whatever the memory dataset overrides.
  EXPECT_THROW_MSG(FDataSet->TDataSet::Locate("ID", 1, {}), rtl::EDatabaseError,
                   "Numbers: This dataset does not support Locate");
  EXPECT_THROW_MSG(FDataSet->TDataSet::Lookup("ID", 1, "Name"), rtl::EDatabaseError,
                   "Numbers: This dataset does not support Lookup");
  EXPECT_THROW_MSG(FDataSet->CreateBlobStream(name, rtl::bmRead), rtl::EDatabaseError,
                   "Numbers: This dataset does not support blob streams");
}

// The open check comes before the bookmark check. Neither the empty bookmark nor the one that is
// too short fires an event, so they are refused before the scroll begins.
TEST_F(FrameworkDefaults, BookmarksThatCannotNameARowAreRefusedBeforeAnythingMoves) {
  EXPECT_THROW_MSG(FDataSet->GotoBookmark(rtl::TBookmark{1, 2, 3, 4}), rtl::EDatabaseError,
                   "Numbers: Cannot perform this operation on a closed dataset");
  FDataSet->Open();
  FEvents.WatchDataSet(*FDataSet);
  EXPECT_THROW_MSG(FDataSet->GotoBookmark({}), rtl::EDatabaseError, "Numbers: Invalid bookmark");
  EXPECT_THROW_MSG(FDataSet->GotoBookmark(rtl::TBookmark{1}), rtl::EDatabaseError,
                   "Numbers: Invalid bookmark");
  EXPECT_EVENTS(FEvents, {});
}

TEST_F(FrameworkDefaults, AReadOnlyDataSetRefusesEveryChange) {
  FDataSet->SetReadOnly(true);
  FDataSet->Open();
  for (const auto& change : std::vector<std::function<void()>>{
           [&] { FDataSet->Edit(); }, [&] { FDataSet->Insert(); }, [&] { FDataSet->Append(); },
           [&] { FDataSet->Delete(); }}) {
    EXPECT_THROW_MSG(change(), rtl::EDatabaseError, "Numbers: Cannot modify a read-only dataset");
  }
  // None of the four refused calls may have left the browse state, so one check after the loop
  // covers them together.
  EXPECT_EQ(FDataSet->GetState(), rtl::dsBrowse);
}

// --- Nested datasets

TEST(FrameworkNesting, ADataSetFieldOfItselfIsCircularAndAParentListsItsNestedDataSets) {
  rtl::TComponent form(nullptr);
  auto* parent = new TMemoryDataSet(&form);
  auto* child = new TMemoryDataSet(&form);
  child->SetName("Child");
  auto* own = new rtl::TDataSetField(&form);
  own->SetFieldName("Own");
  // The field belongs to the child itself, so linking the child to it would make the dataset its
  // own parent.
  own->SetDataSet(child);
  EXPECT_THROW_MSG(child->SetDataSetField(own), rtl::EDatabaseError,
                   "Child: Circular datalinks are not allowed");

  auto* lines = new rtl::TDataSetField(&form);
  lines->SetFieldName("Lines");
  lines->SetDataSet(parent);
  // Linking sets both directions: the child knows its field, and the field's dataset lists the
  // child. Passing nullptr takes both back.
  child->SetDataSetField(lines);
  EXPECT_EQ(child->GetDataSetField(), lines);
  EXPECT_EQ(parent->GetNestedDataSets(), std::vector<TDataSet*>{child});
  child->SetDataSetField(nullptr);
  EXPECT_TRUE(parent->GetNestedDataSets().empty());

  child->SetDataSetField(lines);
  // A destroyed child must take itself off the parent's list, or the parent would keep a dangling
  // pointer.
  delete child;
  EXPECT_TRUE(parent->GetNestedDataSets().empty());
}

// A dataset that takes a field over from another is the field's nested dataset even after the
// other lets go of the field, so the field's end still reaches it.
TEST(FrameworkNesting, ADataSetThatTakesAFieldOverKeepsItWhenTheFormerOneLetsGo) {
  rtl::TComponent form(nullptr);
  auto* parent = new TMemoryDataSet(&form);
  auto* former = new TMemoryDataSet(&form);
  auto* taker = new TMemoryDataSet(&form);
  auto* lines = new rtl::TDataSetField(&form);
  lines->SetFieldName("Lines");
  lines->SetDataSet(parent);
  former->SetDataSetField(lines);
  taker->SetDataSetField(lines);
  // The field already points to the taker. The former dataset must notice this when it lets go and
  // leave that newer link in place.
  delete former;
  EXPECT_EQ(lines->GetNestedDataSet(), taker);
  // Destroying the field clears the taker's pointer to it, which works because the field still
  // knew the taker.
  delete lines;
  EXPECT_EQ(taker->GetDataSetField(), nullptr);
}

// A dataset of Count rows without values: the least of the cursor protocol, enough to carry a
// nested dataset in a dataset field.
class TRowsOnly : public TDataSet {
 public:
  TRowsOnly(rtl::TComponent* AOwner, Integer Count) : TDataSet(AOwner), FCount(Count) {}
  ~TRowsOnly() override {
    // Closing has to happen in this destructor. Close reaches InternalClose through virtual calls,
    // and once the base destructor runs they no longer dispatch to this class.
    Destroying();
    Close();
  }

 protected:
  // A buffer holds the row's number and its bookmark flag; the bookmark is the number.
  struct TRow {
    Integer Number;
    rtl::TBookmarkFlag Flag;
  };
  // The buffer is raw memory, so the row is copied out and back with memcpy instead of casting the
  // pointer.
  static TRow Row(rtl::TRecordBuffer Buffer) {
    TRow row;
    std::memcpy(&row, Buffer, sizeof row);
    return row;
  }
  static void SetRow(rtl::TRecordBuffer Buffer, TRow Value) {
    std::memcpy(Buffer, &Value, sizeof Value);
  }

  rtl::Word GetRecordSize() override { return sizeof(TRow); }
  // The cursor holds the number of the row last fetched, from 0. With three rows and the cursor at
  // -1, gmNext gives rows 0, 1 and 2 and then grEOF; gmCurrent adds 0 and reads the same row
  // again.
  rtl::TGetResult GetRecord(rtl::TRecordBuffer Buffer, rtl::TGetMode Mode, bool) override {
    const Integer next = FCursor + (Mode == rtl::gmNext ? 1 : Mode == rtl::gmPrior ? -1 : 0);
    // Running off either end returns before the cursor is stored, so a failed fetch does not move
    // it.
    if (next < 0) return rtl::grBOF;
    if (next >= FCount) return rtl::grEOF;
    FCursor = next;
    SetRow(Buffer, {next, rtl::bfCurrent});
    // Calculated fields come last because they are worked out from the row just written into the
    // buffer.
    GetCalcFields(Buffer);
    return rtl::grOK;
  }
  // The number of bytes copied must agree with the bookmark size set in InternalOpen.
  void GetBookmarkData(rtl::TRecordBuffer Buffer, void* Data) override {
    const Integer number = Row(Buffer).Number;
    std::memcpy(Data, &number, sizeof number);
  }
  void SetBookmarkData(rtl::TRecordBuffer Buffer, const void* Data) override {
    // The row is read first and written back whole, so that replacing the number keeps the flag.
    TRow row = Row(Buffer);
    std::memcpy(&row.Number, Data, sizeof row.Number);
    SetRow(Buffer, row);
  }
  rtl::TBookmarkFlag GetBookmarkFlag(rtl::TRecordBuffer Buffer) override {
    return Row(Buffer).Flag;
  }
  void SetBookmarkFlag(rtl::TRecordBuffer Buffer, rtl::TBookmarkFlag Value) override {
    SetRow(Buffer, {Row(Buffer).Number, Value});
  }
  bool IsCursorOpen() const override { return FOpen; }
  // The order matters: default fields are made from the definitions, so these are updated first,
  // and binding needs the fields to exist.
  void InternalOpen() override {
    FOpen = true;
    // One before the first row, so that the first gmNext lands on row 0.
    FCursor = -1;
    SetBookmarkSize(sizeof(Integer));
    GetFieldDefs()->Update();
    // Fields that were created beforehand, such as "Lines" in the test below, are used as they
    // are.
    if (GetDefaultFields()) CreateFields();
    BindFields(true);
  }
  // This undoes InternalOpen in reverse: fields are unbound before the default ones are destroyed.
  void InternalClose() override {
    BindFields(false);
    if (GetDefaultFields()) DestroyFields();
    FOpen = false;
  }
  void InternalFirst() override { FCursor = -1; }
  // One past the last row, so that a gmPrior fetch lands on it: with three rows, from 3 to 2.
  void InternalLast() override { FCursor = FCount; }
  void InternalSetToRecord(rtl::TRecordBuffer Buffer) override { FCursor = Row(Buffer).Number; }
  void InternalGotoBookmark(const void* Bookmark) override {
    std::memcpy(&FCursor, Bookmark, sizeof FCursor);
  }
  void InternalInitRecord(rtl::TRecordBuffer Buffer) override {
    // A new record has no place among the rows yet, so it carries -1, which is no valid row
    // number.
    SetRow(Buffer, {-1, rtl::bfInserted});
  }
  void InternalInitFieldDefs() override {}
  void InternalDelete() override { rtl::DatabaseError("These rows cannot be deleted", this); }

 private:
  Integer FCount;
  Integer FCursor = -1;
  bool FOpen = false;
};

// A nested dataset that counts the times its parent tells it that it moved.
class TNestedProbe : public TMemoryDataSet {
 public:
  using TMemoryDataSet::TMemoryDataSet;
  Integer ParentScrolls = 0;

  // The event is passed on after counting, so the nested dataset still reacts to it as usual.
  void DataEvent(rtl::TDataEvent Event, rtl::TDataEventInfo Info) override {
    if (Event == rtl::deParentScroll) ++ParentScrolls;
    TMemoryDataSet::DataEvent(Event, Info);
  }
};

TEST(FrameworkNesting, NestedDataSetsFollowTheirParentsRowsAndItsOpening) {
  rtl::TComponent form(nullptr);
  auto* parent = new TRowsOnly(&form, 3);
  parent->GetFieldDefs()->Add("Lines", rtl::ftDataSet);
  auto* lines =
      dynamic_cast<rtl::TDataSetField*>(parent->GetFieldDefs()->GetFieldDef(0)->CreateField(&form));
  ASSERT_NE(lines, nullptr);
  auto* child = new TNestedProbe(&form);
  child->GetFieldDefs()->Add("Qty", rtl::ftInteger);
  child->SetDataSetField(lines);

  parent->Open();
  EXPECT_TRUE(child->GetActive());
  // Opening may notify the child too, so the count restarts and covers just the two moves below.
  child->ParentScrolls = 0;
  parent->Next();
  parent->Last();
  // One notification per move of the parent, however far it goes: Last counts the same as Next.
  EXPECT_EQ(child->ParentScrolls, 2);
  parent->Close();
  EXPECT_FALSE(child->GetActive());
  parent->Open();
  EXPECT_TRUE(child->GetActive());
}

// A dataset that looks at each nested dataset it makes before the framework links it to its
// field, and refuses it while Refuse is set.
class TNestingParent : public TMemoryDataSet {
 public:
  using TMemoryDataSet::TMemoryDataSet;

  // A snapshot of the values at the time of the call, because the link to the field is made
  // afterwards and could no longer be seen as missing.
  struct TSeen {
    TDataSet* NestedDataSet;
    rtl::TDataSetField* Field;
    bool ObjectView;
    rtl::TDataSetField* LinkedField;
  };
  std::vector<TSeen> Seen;
  bool Refuse = false;

 protected:
  // The entry is stored before the refusal is thrown, so refused datasets are counted in Seen as
  // well.
  void InitNestedDataSet(TDataSet* NestedDataSet, rtl::TDataSetField* DataSetField) override {
    Seen.push_back({NestedDataSet, DataSetField, NestedDataSet->GetObjectView(),
                    NestedDataSet->GetDataSetField()});
    if (Refuse) rtl::DatabaseError("Nested dataset refused", this);
  }
};

// The field belongs to the parent but has no nested dataset yet; the first GetNestedDataSet call
// in a test makes one.
class FrameworkNestedCreation : public ::testing::Test {
 protected:
  FrameworkNestedCreation() {
    FParent->SetName("Orders");
    FLines->SetFieldName("Lines");
    FLines->SetDataSet(FParent);
  }

  rtl::TComponent FForm{nullptr};
  TNestingParent* FParent = new TNestingParent(&FForm);
  rtl::TDataSetField* FLines = new rtl::TDataSetField(&FForm);
};

// The hook runs in the middle of the creation: object view is already on, while the link to the
// field is still null. Once the call returns, the link exists in both directions.
TEST_F(FrameworkNestedCreation, ADescendantSeesTheNewDataSetBetweenObjectViewAndItsLink) {
  TDataSet* nested = FLines->GetNestedDataSet();
  ASSERT_EQ(FParent->Seen.size(), 1u);
  EXPECT_EQ(FParent->Seen[0].NestedDataSet, nested);
  EXPECT_EQ(FParent->Seen[0].Field, FLines);
  EXPECT_TRUE(FParent->Seen[0].ObjectView);
  EXPECT_EQ(FParent->Seen[0].LinkedField, nullptr);
  EXPECT_EQ(nested->GetDataSetField(), FLines);
  EXPECT_EQ(FParent->GetNestedDataSets(), std::vector<TDataSet*>{nested});
}

TEST_F(FrameworkNestedCreation, ADataSetTheDescendantRefusesIsFreedAndNeverLinked) {
  FParent->Refuse = true;
  EXPECT_THROW_MSG(FLines->GetNestedDataSet(), rtl::EDatabaseError,
                   "Orders: Nested dataset refused");
  // The field owns the datasets it makes, so a component count of 0 shows that the refused one is
  // gone and not merely unlinked.
  EXPECT_EQ(FLines->GetComponentCount(), 0);
  EXPECT_TRUE(FParent->GetNestedDataSets().empty());

  FParent->Refuse = false;
  // The failure leaves nothing behind that blocks a second try: a new dataset is made and shown to
  // the hook, which is why Seen holds two entries. The pointer in the first entry is dangling by
  // now and must not be followed.
  TDataSet* nested = FLines->GetNestedDataSet();
  ASSERT_NE(nested, nullptr);
  EXPECT_EQ(FParent->Seen.size(), 2u);
  EXPECT_EQ(FLines->GetComponentCount(), 1);
}

TEST(FrameworkFields, RemoveFieldsRunsTheDataSetsOwnDestroyFieldsWhileItIsClosed) {
  rtl::TComponent form(nullptr);
  auto* stock = new wextest::TCountingDestroyFields<TMemoryDataSet>(&form);
  stock->SetName("Stock");
  auto* quantity = new rtl::TIntegerField(&form);
  quantity->SetFieldName("Qty");
  quantity->SetDataSet(stock);
  // Calling through the base type means the count can rise only if RemoveFields reaches the
  // derived DestroyFields by virtual dispatch.
  TDataSet& dataSet = *stock;

  stock->Open();
  // The refusal comes before any work: the dataset stays open, its field remains and DestroyFields
  // has not run.
  EXPECT_THROW_MSG(dataSet.RemoveFields(), rtl::EDatabaseError,
                   "Stock: Cannot perform this operation on an open dataset");
  EXPECT_TRUE(stock->GetActive());
  EXPECT_EQ(stock->GetFields()->GetCount(), 1);
  EXPECT_EQ(stock->DestroyCalls, 0);

  // While designing the dataset is closed instead of refused.
  stock->SetDesigning(true);
  dataSet.RemoveFields();
  EXPECT_FALSE(stock->GetActive());
  EXPECT_EQ(stock->GetFields()->GetCount(), 0);
  // Exactly one call in total, so closing the dataset on the way did not add one of its own.
  EXPECT_EQ(stock->DestroyCalls, 1);
}

}  // namespace
