// TDataSet: life cycle, states, data events and the bookkeeping of data sources and nested
// datasets. The ring lives in dataset_buffers.cpp, moving in dataset_navigation.cpp, editing in
// dataset_editing.cpp, field access in dataset_fields.cpp.
#include "rtl/db/dataset.h"

#include <algorithm>

#include "rtl/classes/exception_handler.h"
#include "rtl/db/data_source.h"
#include "rtl/db/field.h"
#include "rtl/db/field_defs.h"
#include "rtl/db/fields.h"
#include "rtl/db/messages.h"
#include "rtl/db/object_fields.h"

namespace rtl {

// Opens and closes a dataset, decides which changes its data sources and nested datasets hear
// about, and keeps the lists of both. SetActive drives the life cycle: OpenCursor prepares the
// cursor and the ring, SetState announces the new state, and the nested datasets follow. News goes
// through DataEvent, which first does the dataset's own bookkeeping and then passes the event on,
// unless a temporary state, a block read or disabled controls hold it back. DisableControls and
// EnableControls, like SetTempState and RestoreState, have to be called in pairs, or the data
// sources stay deaf.
RTL_IMPLEMENT_CLASS(TDataSet)

TDataSet::TDataSet(TComponent* AOwner)
    : TComponent(AOwner),
      FFields(std::make_unique<TFields>(this)),
      FFieldDefs(std::make_unique<TFieldDefs>(this)),
      FFieldDefList(std::make_unique<TFieldDefList>(this)) {}

TDataSet::~TDataSet() {
  Destroying();
  // A descendant closes itself in its own destructor; one that did not leaves its buffers to
  // the base's release, the only one still reachable here.
  if (FInternalOpenComplete || !FBuffers.empty()) {
    FInternalOpenComplete = false;
    // FState is assigned directly because SetState would send deUpdateState to the links while the
    // buffers are being released.
    FState = dsInactive;
    for (TRecordBuffer& buffer : FBuffers) TDataSet::FreeRecordBuffer(buffer);
    FBuffers.clear();
    TDataSet::FreeRecordBuffer(FOwnCalcBuffer);
  }
  DetachDataSources();
  if (FDataSetField) {
    // The parent walks FNestedDataSets when it opens, closes and sends events, so an entry left
    // there would point at a destroyed dataset.
    if (TDataSet* parent = FDataSetField->GetDataSet()) std::erase(parent->FNestedDataSets, this);
    FDataSetField->ReleaseNestedDataSet(this);
    FDataSetField = nullptr;
  }
  // The fields call back into the dataset while they are deleted, so they go while it is whole.
  FFields->Clear();
}

// --- Opening and closing

void TDataSet::SetActive(bool Value) {
  if (GetComponentState().Contains(csReading)) {
    FStreamedActive = Value;
    return;
  }
  if (GetActive() == Value) return;
  if (Value) {
    // BeforeOpen runs outside the try block: a handler that raises stops the open before there is
    // anything to undo.
    DoBeforeOpen();
    try {
      // FState does not change during this call, so GetActive() stays false while the first rows
      // are fetched.
      OpenCursor(false);
    } catch (...) {
      // Whatever InternalOpen left half-open is closed again; the first error is the one that
      // reaches the caller.
      try {
        CloseCursor();
      } catch (...) {
      }
      throw;
    }
    // The ring is filled by now, so links that react to deUpdateState find rows to read.
    SetState(dsBrowse);
    // The nested datasets closed with this one; they open again on its current row.
    for (std::size_t i = 0; i < FNestedDataSets.size(); ++i) FNestedDataSets[i]->Open();
    DoAfterOpen();
    if (!IsEmpty()) DoAfterScroll();
    return;
  }
  const bool destroying = GetComponentState().Contains(csDestroying);
  if (!destroying) DoBeforeClose();
  // The state changes before the buffers are freed. Since deUpdateState to dsInactive passes even
  // disabled controls, the links learn of the close while the rows still exist. No CheckBrowseMode
  // runs first, which is why a pending edit is lost.
  SetState(dsInactive);
  // Nested datasets take their rows from this dataset's current row, so they close before its
  // cursor does.
  for (std::size_t i = 0; i < FNestedDataSets.size(); ++i) FNestedDataSets[i]->Close();
  CloseCursor();
  if (!destroying) DoAfterClose();
}

void TDataSet::OpenCursor(bool InfoQuery) {
  if (FDataSetField != nullptr && FDataSetField->GetDataSet() != nullptr) {
    OpenParentDataSet(FDataSetField->GetDataSet());
  }
  if (InfoQuery) {
    InternalInitFieldDefs();
    return;
  }
  // This must be decided before InternalOpen, which creates the default fields; counted
  // afterwards, they would look like persistent ones.
  FDefaultFields = FFields->GetCount() == 0;
  InternalOpen();
  FInternalOpenComplete = true;
  UpdateBufferCount();
  FBof = true;
}

// The buffers go first, while the descendant still has what its cursor set up. FDefaultFields is
// reset last because InternalClose reads it to decide whether to destroy the fields.
void TDataSet::CloseCursor() {
  FInternalOpenComplete = false;
  FBlockReadSize = 0;
  FreeBuffers();
  InternalClose();
  FDefaultFields = false;
}

void TDataSet::OpenParentDataSet(TDataSet* ParentDataSet) {
  // A parent that is opening right now (its fields open their nested datasets while it binds
  // them) already has its cursor.
  if (!ParentDataSet->GetActive() && !ParentDataSet->IsCursorOpen()) ParentDataSet->Open();
}

void TDataSet::InitFieldDefs() {
  if (IsCursorOpen()) {
    InternalInitFieldDefs();
    return;
  }
  // dsOpening keeps GetActive() false, and the raised temporary depth keeps the data sources from
  // hearing of this brief opening. CloseCursor follows although InternalOpen did not run here, so
  // InternalClose must cope with a cursor that was never fully opened.
  const TDataSetState saved = SetTempState(dsOpening);
  try {
    OpenCursor(true);
  } catch (...) {
    try {
      CloseCursor();
    } catch (...) {
    }
    RestoreState(saved);
    throw;
  }
  CloseCursor();
  RestoreState(saved);
}

void TDataSet::DefChanged(TObject*) {}

void TDataSet::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  GetFields()->GetChildren(Proc, Root);
}

void TDataSet::Loaded() {
  Inherited::Loaded();
  if (!FStreamedActive) return;
  try {
    SetActive(true);
  } catch (...) {
    if (!GetComponentState().Contains(csDesigning)) throw;
    InternalHandleException();
  }
}

void TDataSet::InternalHandleException() { ApplicationHandleException(this); }

// --- States

void TDataSet::SetState(TDataSetState Value) {
  if (FState == Value) return;
  FState = Value;
  FModified = false;
  DataEvent(deUpdateState, 0);
}

// The caller keeps the answer and hands it to RestoreState, in reverse order when nested. From
// dsBrowse, dsCalcFields answers dsBrowse (depth 1) and dsFilter inside it answers dsCalcFields
// (depth 2); restoring dsCalcFields and then dsBrowse brings the depth back to 0. Restore on
// errors too, because DataEvent tells the data sources nothing while the depth is above 0.
TDataSetState TDataSet::SetTempState(TDataSetState Value) {
  const TDataSetState previous = FState;
  FState = Value;
  ++FTempStateDepth;
  return previous;
}

void TDataSet::RestoreState(TDataSetState Value) {
  FState = Value;
  if (FTempStateDepth > 0) --FTempStateDepth;
}

void TDataSet::SetBlockReadSize(Integer Value) {
  if (Value > 0) {
    CheckActive();
    FBlockReadSize = Value;
    // Only a browsing dataset enters dsBlockRead; in another state the size is stored and the
    // state stays.
    if (FState == dsBrowse) SetState(dsBlockRead);
    return;
  }
  FBlockReadSize = 0;
  if (FState == dsBlockRead) {
    // The data sources missed every move; one change brings them up to date (and to dsBrowse).
    FState = dsBrowse;
    DataEvent(deDataSetChange, 0);
  }
}

void TDataSet::EndBlockRead() {
  if (FState == dsBlockRead) SetBlockReadSize(0);
}

void TDataSet::CheckActive() const {
  if (!GetActive()) DatabaseError(SDataSetClosed, this);
}

void TDataSet::CheckInactive() {
  if (!GetActive()) return;
  if (GetComponentState().Contains(csDesigning)) {
    Close();
  } else {
    DatabaseError(SDataSetOpen, this);
  }
}

void TDataSet::CheckCanModify() const {
  if (!GetCanModify()) DatabaseError(SDataSetReadOnly, this);
}

bool TDataSet::GetCanModify() const { return true; }

// --- Data events

void TDataSet::DataEvent(TDataEvent Event, TDataEventInfo Info) {
  switch (Event) {
    case deFieldChange:
      // Values written in other states, such as dsCalcFields, neither mark the record modified nor
      // reach the field's Change.
      if (TField* field = DataEventField(Info); field != nullptr && IsEditState(FState)) {
        const TFieldKind kind = field->GetFieldKind();
        if (kind == fkData || kind == fkInternalCalc) {
          FModified = true;
          // Calculated fields are recomputed before Change runs, so code it triggers sees values
          // that match the new one.
          if (FAutoCalcFields && FState != dsSetKey) GetCalcFields(ActiveBuffer());
        }
        field->Change();
      }
      break;
    case deFieldListChange:
    case deLayoutChange:
      if (FFieldList) FFieldList->SetUpdated(false);
      break;
    case dePropertyChange:
      FFieldDefs->SetUpdated(false);
      break;
    case deCheckBrowseMode:
      for (std::size_t i = 0; i < FNestedDataSets.size(); ++i) {
        if (FNestedDataSets[i]->GetActive()) FNestedDataSets[i]->CheckBrowseMode();
      }
      break;
    case deDataSetChange:
    case deDataSetScroll:
      // This happens before the returns below, so open nested datasets follow their parent even
      // while controls are disabled.
      NotifyNestedDataSets();
      break;
    default:
      break;
  }
  if (FTempStateDepth > 0) return;
  // deUpdateState still passes, since it is how the data sources learn that the block read began.
  if (FState == dsBlockRead && Event != deUpdateState) return;
  if (ControlsDisabled()) {
    // A close reaches the links at once, so that none reads a closed dataset.
    if (Event == deUpdateState && FState == dsInactive) {
      NotifyDataSources(Event, Info);
    } else if (Event == deLayoutChange) {
      FDisabledEvent = deLayoutChange;
    } else if (Event == deFieldChange || Event == deRecordChange || Event == deDataSetChange ||
               Event == deDataSetScroll) {
      // A layout change outranks the rest: deLayoutChange followed by deDataSetScroll still leaves
      // deLayoutChange owed. Events not named here, such as deUpdateRecord, are dropped for the
      // data sources and not sent later.
      if (FDisabledEvent != deLayoutChange) FDisabledEvent = deDataSetChange;
    }
    return;
  }
  NotifyDataSources(Event, Info);
}

void TDataSet::NotifyDataSources(TDataEvent Event, TDataEventInfo Info) {
  // By index: a data source may leave while it is told.
  for (std::size_t i = 0; i < FDataSources.size(); ++i) FDataSources[i]->DataEvent(Event, Info);
}

void TDataSet::NotifyNestedDataSets() {
  for (std::size_t i = 0; i < FNestedDataSets.size(); ++i) {
    if (FNestedDataSets[i]->GetActive()) FNestedDataSets[i]->DataEvent(deParentScroll, 0);
  }
}

void TDataSet::DisableControls() {
  // Only the outermost call records the state, so nested calls do not overwrite what
  // EnableControls compares with.
  if (FDisableCount++ == 0) {
    FDisableState = FState;
    FDisabledEvent = deUpdateState;
  }
}

void TDataSet::EnableControls() {
  // After two DisableControls calls the first EnableControls lowers the count to 1 and returns;
  // the second reaches 0 and notifies. A surplus call does nothing.
  if (FDisableCount == 0 || --FDisableCount > 0) return;
  // The dataset's own machinery heard every event already; only the data sources are owed one.
  if (FDisabledEvent != deUpdateState) {
    // Info is 0 because one event may stand for many, so no single field or distance would be
    // right.
    NotifyDataSources(FDisabledEvent, 0);
    return;
  }
  bool stateChanged = FState != FDisableState;
  // Comparing with FDisableState is not enough. A dataset closed and reopened while disabled is in
  // dsBrowse again, yet its sources heard the close and still show dsInactive.
  for (const TDataSource* source : FDataSources) {
    stateChanged = stateChanged || source->GetState() != (GetActive() ? FState : dsInactive);
  }
  if (stateChanged) NotifyDataSources(deUpdateState, 0);
}

// --- Data sources

TDataSource* TDataSet::GetDataSource() const { return nullptr; }

bool TDataSet::IsLinkedTo(const TDataSource* DataSource) const {
  std::vector<const TDataSet*> visited;
  for (const TDataSource* source = DataSource; source != nullptr;) {
    const TDataSet* dataSet = source->GetDataSet();
    if (dataSet == nullptr) return false;
    if (dataSet == this) return true;
    // A chain that circles without passing through this dataset would otherwise never end.
    if (std::find(visited.begin(), visited.end(), dataSet) != visited.end()) return false;
    visited.push_back(dataSet);
    source = dataSet->GetDataSource();
  }
  return false;
}

// The source is listed before the ring is resized so that its links count; RemoveDataSource
// likewise erases first, so the ring no longer allows for them.
void TDataSet::AddDataSource(TDataSource* DataSource) {
  FDataSources.push_back(DataSource);
  UpdateBufferCount();
}

void TDataSet::RemoveDataSource(TDataSource* DataSource) {
  std::erase(FDataSources, DataSource);
  UpdateBufferCount();
}

void TDataSet::DetachDataSources() {
  // Called from the destructor: an error of a source's links (a detail's pending post) goes to
  // the exception handler. Each source is detached before its callbacks run, so the loop ends.
  while (!FDataSources.empty()) {
    try {
      FDataSources.back()->SetDataSet(nullptr);
    } catch (...) {
      ApplicationHandleException(this);
    }
  }
}

// --- Nested datasets

void TDataSet::SetDataSetField(TDataSetField* Value) {
  if (Value == FDataSetField) return;
  TDataSet* parent = Value != nullptr ? Value->GetDataSet() : nullptr;
  if (parent != nullptr) {
    const TDataSource* parentMaster = parent->GetDataSource();
    if (parent == this || (parentMaster != nullptr && parentMaster->GetDataSet() == this)) {
      DatabaseError(SCircularDataLink, this);
    }
    if (!InheritsFrom(parent->GetNestedDataSetClass())) {
      DatabaseErrorFmt(SNestedDataSetClass, {parent->GetNestedDataSetClass()->ClassName()}, this);
    }
  }
  // All checks are done by now, so a refused field leaves the old link and the open dataset
  // untouched. The dataset closes while it is still attached to its old parent.
  if (GetActive()) Close();
  if (FDataSetField != nullptr) {
    if (TDataSet* oldParent = FDataSetField->GetDataSet()) {
      std::erase(oldParent->FNestedDataSets, this);
    }
    FDataSetField->ReleaseNestedDataSet(this);
  }
  FDataSetField = Value;
  if (Value == nullptr) return;
  Value->AssignNestedDataSet(this);
  if (parent != nullptr) {
    parent->FNestedDataSets.push_back(this);
    // Open comes last because OpenCursor reads FDataSetField to find the parent.
    if (parent->GetActive()) Open();
  }
}

TDataSet* TDataSet::CreateNestedDataSet(TDataSetField* DataSetField) {
  TComponent* made = GetNestedDataSetClass()->Create(DataSetField);
  auto* nested = dynamic_cast<TDataSet*>(made);
  try {
    // The check stands inside the try block so that an object of the wrong class is deleted as
    // well.
    if (nested == nullptr) {
      DatabaseErrorFmt(SNestedDataSetClass, {TDataSet::StaticClass()->ClassName()}, this);
    }
    nested->SetObjectView(true);
    InitNestedDataSet(nested, DataSetField);
    // Linking comes last because it opens the nested dataset at once when the parent is open.
    nested->SetDataSetField(DataSetField);
  } catch (...) {
    delete made;
    throw;
  }
  return nested;
}

void TDataSet::InitNestedDataSet(TDataSet*, TDataSetField*) {}

// --- Event dispatchers

namespace {

void Fire(const TDataSetNotifyEvent& Event, TDataSet* DataSet) {
  if (Event) Event(DataSet);
}

}  // namespace

void TDataSet::DoBeforeOpen() { Fire(FBeforeOpen, this); }
void TDataSet::DoAfterOpen() { Fire(FAfterOpen, this); }
void TDataSet::DoBeforeClose() { Fire(FBeforeClose, this); }
void TDataSet::DoAfterClose() { Fire(FAfterClose, this); }
void TDataSet::DoBeforeInsert() { Fire(FBeforeInsert, this); }
void TDataSet::DoAfterInsert() { Fire(FAfterInsert, this); }
void TDataSet::DoBeforeEdit() { Fire(FBeforeEdit, this); }
void TDataSet::DoAfterEdit() { Fire(FAfterEdit, this); }
void TDataSet::DoBeforePost() { Fire(FBeforePost, this); }
void TDataSet::DoAfterPost() { Fire(FAfterPost, this); }
void TDataSet::DoBeforeCancel() { Fire(FBeforeCancel, this); }
void TDataSet::DoAfterCancel() { Fire(FAfterCancel, this); }
void TDataSet::DoBeforeDelete() { Fire(FBeforeDelete, this); }
void TDataSet::DoAfterDelete() { Fire(FAfterDelete, this); }
void TDataSet::DoBeforeScroll() { Fire(FBeforeScroll, this); }
void TDataSet::DoAfterScroll() { Fire(FAfterScroll, this); }
void TDataSet::DoBeforeRefresh() { Fire(FBeforeRefresh, this); }
void TDataSet::DoAfterRefresh() { Fire(FAfterRefresh, this); }
void TDataSet::DoOnCalcFields() { Fire(FOnCalcFields, this); }
void TDataSet::DoOnNewRecord() { Fire(FOnNewRecord, this); }

// Without a handler Action keeps the value the caller gave it, and so it is for the two
// dispatchers below.
void TDataSet::DoOnEditError(const Exception& E, TDataAction& Action) {
  if (FOnEditError) FOnEditError(this, E, Action);
}

void TDataSet::DoOnPostError(const Exception& E, TDataAction& Action) {
  if (FOnPostError) FOnPostError(this, E, Action);
}

void TDataSet::DoOnDeleteError(const Exception& E, TDataAction& Action) {
  if (FOnDeleteError) FOnDeleteError(this, E, Action);
}

}  // namespace rtl
