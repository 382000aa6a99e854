/*
 * Carries a dataset's state and events to whatever displays or follows it. Events enter at
 * TDataSource::DataEvent, which refreshes the source's state, passes the event to its links and
 * then runs its own handlers. A link derives its active and editing flags from the source's state
 * and keeps a window of rows, beginning at FFirstRecord, over the dataset's buffered rows.
 * TMasterDataLink narrows those events to changes of the named master fields and tells the detail
 * through two handlers.
 */
#include "rtl/db/data_source.h"

#include <algorithm>

#include "rtl/classes/exception_handler.h"
#include "rtl/classes/messages.h"
#include "rtl/db/field.h"
#include "rtl/db/messages.h"
#include "rtl/typinfo/register.h"

namespace rtl {

RTL_IMPLEMENT_CLASS(TDataSource)
RTL_IMPLEMENT_CLASS(TDataLink)
RTL_IMPLEMENT_CLASS(TMasterDataLink)

RTL_PUBLISHED(TDataSource) {
  P.Property("AutoEdit", &TDataSource::GetAutoEdit, &TDataSource::SetAutoEdit).Default(true);
  P.Property("DataSet", &TDataSource::GetDataSet, &TDataSource::SetDataSet);
  P.Property("Enabled", &TDataSource::GetEnabled, &TDataSource::SetEnabled).Default(true);
  P.Property("OnDataChange", &TDataSource::GetOnDataChange, &TDataSource::SetOnDataChange);
  P.Property("OnStateChange", &TDataSource::GetOnStateChange, &TDataSource::SetOnStateChange);
  P.Property("OnUpdateData", &TDataSource::GetOnUpdateData, &TDataSource::SetOnUpdateData);
}

// --- TDataSource

TDataSource::TDataSource(TComponent* AOwner) : TComponent(AOwner) {}

TDataSource::~TDataSource() {
  // Sets csDestroying, on which SetState skips the source's own handlers; the links are still
  // told.
  Destroying();
  // A link that leaves may run application code (a detail posts its pending row): an error there
  // goes to the exception handler, never out of the destructor. Each link is detached before its
  // callbacks run, so the loop ends.
  while (!FDataLinks.empty()) {
    try {
      FDataLinks.back()->SetDataSource(nullptr);
    } catch (...) {
      ApplicationHandleException(this);
    }
  }
  try {
    SetDataSet(nullptr);
  } catch (...) {
    ApplicationHandleException(this);
  }
}

void TDataSource::SetDataSet(TDataSet* Value) {
  if (Value == FDataSet) return;
  // Checked before anything changes, so a refused dataset leaves the old connection in place.
  if (Value != nullptr && IsLinkedTo(Value)) DatabaseError(SCircularDataLink, this);
  if (FDataSet != nullptr) {
    FDataSet->RemoveFreeNotification(this);
    TDataSet* old = FDataSet;
    // Cleared before the old dataset is told, so code it calls back finds the source already
    // detached.
    FDataSet = nullptr;
    old->RemoveDataSource(this);
  }
  if (Value != nullptr) {
    FDataSet = Value;
    Value->FreeNotification(this);
    Value->AddDataSource(this);
  }
  UpdateState();
}

// Needs no comparison with the old value: SetState returns at once when the resulting state is the
// same.
void TDataSource::SetEnabled(bool Value) {
  FEnabled = Value;
  UpdateState();
}

void TDataSource::Edit() {
  if (FAutoEdit && FState == dsBrowse && FDataSet != nullptr) FDataSet->Edit();
}

// Climbs from DataSet to its master source, to that source's dataset, and so on. If detail D takes
// its master from this source, the first step already meets this source, and SetDataSet(D) is
// refused. The visited list ends the climb on a loop that does not pass through this source.
bool TDataSource::IsLinkedTo(const TDataSet* DataSet) const {
  std::vector<const TDataSource*> visited;
  for (const TDataSource* source = DataSet != nullptr ? DataSet->GetDataSource() : nullptr;
       source != nullptr;) {
    if (source == this) return true;
    if (std::find(visited.begin(), visited.end(), source) != visited.end()) return false;
    visited.push_back(source);
    const TDataSet* master = source->GetDataSet();
    source = master != nullptr ? master->GetDataSource() : nullptr;
  }
  return false;
}

void TDataSource::Notification(TComponent* AComponent, TOperation Operation) {
  Inherited::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FDataSet) SetDataSet(nullptr);
}

// A disabled source, a missing dataset and a closed one all read as dsInactive, so links need only
// the state to know whether there are rows.
void TDataSource::UpdateState() {
  SetState(FEnabled && FDataSet != nullptr && FDataSet->GetActive() ? FDataSet->GetState()
                                                                    : dsInactive);
}

void TDataSource::SetState(TDataSetState Value) {
  if (FState == Value) return;
  const TDataSetState prior = FState;
  // Stored before the links are told, because each reads it back through GetState.
  FState = Value;
  for (std::size_t i = 0; i < FDataLinks.size(); ++i) FDataLinks[i]->UpdateState();
  if (GetComponentState().Contains(csDestroying)) return;
  DoOnStateChange();
  // Leaving dsInactive makes a whole record visible at once, hence the null field.
  if (prior == dsInactive) DoOnDataChange(nullptr);
}

void TDataSource::DataEvent(TDataEvent Event, TDataEventInfo Info) {
  // Brings the links to the current state before they receive the event. For deUpdateState that is
  // all there is to do, and an inactive source passes nothing on.
  UpdateState();
  if (Event == deUpdateState || FState == dsInactive) return;
  // By index: a link may leave while it is told.
  for (std::size_t i = 0; i < FDataLinks.size(); ++i) FDataLinks[i]->DataEvent(Event, Info);
  // The source's handlers follow the links: at deUpdateRecord the links have written their pending
  // input before OnUpdateData runs.
  switch (Event) {
    case deFieldChange:
      DoOnDataChange(DataEventField(Info));
      break;
    case deRecordChange:
    case deDataSetChange:
    case deDataSetScroll:
    case deLayoutChange:
      DoOnDataChange(nullptr);
      break;
    case deUpdateRecord:
      DoOnUpdateData();
      break;
    default:
      break;
  }
}

void TDataSource::AddDataLink(TDataLink* DataLink) {
  FDataLinks.push_back(DataLink);
  if (FDataSet != nullptr) FDataSet->UpdateBufferCount();
}

void TDataSource::RemoveDataLink(TDataLink* DataLink) {
  std::erase(FDataLinks, DataLink);
  if (FDataSet != nullptr) FDataSet->UpdateBufferCount();
}

void TDataSource::DoOnStateChange() {
  if (FOnStateChange) FOnStateChange(this);
}

void TDataSource::DoOnDataChange(TField* Field) {
  if (FOnDataChange) FOnDataChange(this, Field);
}

void TDataSource::DoOnUpdateData() {
  if (FOnUpdateData) FOnUpdateData(this);
}

// --- TDataLink

TDataLink::~TDataLink() {
  // Leaves without callbacks: the descendant's part is already gone.
  if (FDataSource != nullptr) FDataSource->RemoveDataLink(this);
}

void TDataLink::SetDataSource(TDataSource* Value) {
  if (Value == FDataSource) return;
  if (FDataSource != nullptr) {
    TDataSource* old = FDataSource;
    FDataSource = nullptr;
    old->RemoveDataLink(this);
  }
  if (Value != nullptr) {
    FDataSource = Value;
    Value->AddDataLink(this);
  }
  UpdateState();
}

TDataSet* TDataLink::GetDataSet() const {
  return FDataSource != nullptr ? FDataSource->GetDataSet() : nullptr;
}

// Counted from the window's first row: dataset row 7 in a window beginning at 5 gives 2.
Integer TDataLink::GetActiveRecord() const {
  return FActive ? GetDataSet()->FActiveRecord - FFirstRecord : 0;
}

void TDataLink::SetActiveRecord(Integer Value) {
  // An inactive link has a record count of 0, so every value raises here and GetDataSet below is
  // not null.
  if (Value < 0 || Value >= GetRecordCount()) throw EListError(SListIndexError, {Value});
  GetDataSet()->SetActiveRecord(FFirstRecord + Value);
}

void TDataLink::CenterOnActiveRecord() {
  if (!FActive) return;
  const TDataSet* dataSet = GetDataSet();
  const Integer last = std::max(0, dataSet->FBufferedCount - FBufferCount);
  // With 5 rows in the window, 20 buffered and row 10 active, the window begins at 10 - 2 = 8;
  // with row 1 active, -1 is raised to 0.
  FFirstRecord = std::clamp(dataSet->FActiveRecord - (FBufferCount - 1) / 2, 0, last);
}

void TDataLink::SetBufferCount(Integer Value) {
  if (Value < 1) DatabaseErrorFmt(SBufferCountInvalid, {Value});
  if (Value == FBufferCount) return;
  FBufferCount = Value;
  if (TDataSet* dataSet = GetDataSet()) dataSet->UpdateBufferCount();
  if (FActive) UpdateRange(0);
}

Integer TDataLink::GetRecordCount() const {
  if (!FActive) return 0;
  return std::clamp(GetDataSet()->FBufferedCount - FFirstRecord, 0, FBufferCount);
}

void TDataLink::SetReadOnly(bool Value) {
  if (FReadOnly == Value) return;
  FReadOnly = Value;
  UpdateState();
}

bool TDataLink::Edit() {
  if (!FReadOnly && FDataSource != nullptr) FDataSource->Edit();
  // FEditing changes only through UpdateState, so the answer tells whether the link really reached
  // an edit state, not whether it asked.
  return FEditing;
}

void TDataLink::UpdateRecord() {
  // While set, DataEvent withholds RecordChanged, so the link's own writes do not come back as
  // changes to display. It is reset on an error too, or the link would stay deaf to field changes.
  FUpdating = true;
  try {
    UpdateData();
  } catch (...) {
    FUpdating = false;
    throw;
  }
  FUpdating = false;
}

void TDataLink::UpdateState() {
  const TDataSetState state = FDataSource != nullptr ? FDataSource->GetState() : dsInactive;
  SetActive(state != dsInactive);
  SetEditing(IsEditState(state) && !FReadOnly);
}

void TDataLink::SetActive(bool Value) {
  if (FActive == Value) return;
  FActive = Value;
  FFirstRecord = 0;
  // The window is placed before ActiveChanged, so the callback sees valid row numbers.
  if (Value) UpdateRange(0);
  ActiveChanged();
}

void TDataLink::SetEditing(bool Value) {
  if (FEditing == Value) return;
  FEditing = Value;
  EditingChanged();
}

// RingShift is how far the buffered rows moved toward the start; the result is how far the
// window's contents moved. With 5 rows in window and buffer, row 4 active and a shift of 1, the
// window stays at 0 and the result is 1. With no shift, 20 buffered, the window at 5 and row 10
// active, it moves to 6 and again answers 1.
Integer TDataLink::UpdateRange(Integer RingShift) {
  const TDataSet* dataSet = GetDataSet();
  const Integer active = dataSet->FActiveRecord;
  // The window starts where its rows now are, then moves as little as it must: far enough to
  // hold the active row, and no further toward the end than the buffered rows fill it.
  const Integer lowest = std::max(0, active - FBufferCount + 1);
  const Integer highest = std::max(0, std::min(active, dataSet->FBufferedCount - FBufferCount));
  // The clamp needs lowest <= highest, which holds while the active row is among the buffered
  // ones.
  const Integer first = std::clamp(FFirstRecord - RingShift, lowest, highest);
  const Integer moved = RingShift + first - FFirstRecord;
  FFirstRecord = first;
  return moved;
}

void TDataLink::DataEvent(TDataEvent Event, TDataEventInfo Info) {
  if (Event == deUpdateState) {
    UpdateState();
    return;
  }
  if (!FActive) return;
  switch (Event) {
    case deFieldChange:
    case deRecordChange:
      if (!FUpdating) RecordChanged(DataEventField(Info));
      break;
    case deDataSetChange:
      UpdateRange(0);
      DataSetChanged();
      break;
    case deDataSetScroll:
      // For a scroll, Info carries the ring shift, and the link hears the distance its own window
      // moved.
      DataSetScrolled(UpdateRange(static_cast<Integer>(Info)));
      break;
    case deLayoutChange:
      UpdateRange(0);
      LayoutChanged();
      break;
    case deUpdateRecord:
      UpdateRecord();
      break;
    case deCheckBrowseMode:
      CheckBrowseMode();
      break;
    case deFocusControl:
      // Info is the address of a field pointer shared by all links: one that sets it to null keeps
      // the later ones from being asked.
      if (auto* field = reinterpret_cast<TField**>(Info); field != nullptr && *field != nullptr) {
        FocusControl(*field);
      }
      break;
    default:
      break;
  }
}

void TDataLink::ActiveChanged() {}
void TDataLink::DataSetChanged() {}
// A descendant that cannot use the distance treats a scroll as a full change.
void TDataLink::DataSetScrolled(Integer) { DataSetChanged(); }
void TDataLink::RecordChanged(TField*) {}
void TDataLink::LayoutChanged() { DataSetChanged(); }
void TDataLink::EditingChanged() {}
void TDataLink::UpdateData() {}
void TDataLink::CheckBrowseMode() {}
void TDataLink::FocusControl(TField*&) {}

// --- TMasterDataLink

TMasterDataLink::TMasterDataLink(TDataSet* DataSet) : FDetailDataSet(DataSet) {}

TMasterDataLink::~TMasterDataLink() = default;

void TMasterDataLink::SetFieldNames(const String& Value) {
  if (FFieldNames == Value) return;
  FFieldNames = Value;
  ActiveChanged();
}

// Without a detail dataset the handlers are always called; a closed or dying detail is left alone.
bool TMasterDataLink::DetailListens() const {
  return FDetailDataSet == nullptr || (FDetailDataSet->GetActive() &&
                                       !FDetailDataSet->GetComponentState().Contains(csDestroying));
}

void TMasterDataLink::ResolveFields() {
  FFields.clear();
  if (!GetActive() || FFieldNames.empty()) return;
  try {
    GetDataSet()->GetFieldList(FFields, FFieldNames);
  } catch (...) {
    // A failed lookup may have added some fields already; the list holds all of the named fields
    // or none.
    FFields.clear();
    throw;
  }
}

void TMasterDataLink::ActiveChanged() {
  try {
    // Resolved even when the detail does not listen, so the fields are ready for RecordChanged
    // once it does.
    ResolveFields();
  } catch (...) {
    // The detail lets go of the master's values before it hears why.
    if (DetailListens()) DoOnMasterDisable();
    throw;
  }
  if (!DetailListens()) return;
  if (GetActive() && !FFields.empty()) {
    DoOnMasterChange();
  } else {
    DoOnMasterDisable();
  }
}

void TMasterDataLink::DataSetChanged() { RecordChanged(nullptr); }

void TMasterDataLink::RecordChanged(TField* Field) {
  // In dsSetKey the fields hold a search key being entered, not a master record to follow.
  if (!DetailListens() || FFields.empty() || GetDataSource()->GetState() == dsSetKey) return;
  // A null field stands for the whole record; otherwise only a change to one of the linking fields
  // concerns the detail.
  if (Field == nullptr || std::find(FFields.begin(), FFields.end(), Field) != FFields.end()) {
    DoOnMasterChange();
  }
}

// A new layout may have replaced the field objects, so the names are resolved again.
void TMasterDataLink::LayoutChanged() { ActiveChanged(); }

void TMasterDataLink::DoOnMasterChange() {
  if (FOnMasterChange) FOnMasterChange(this);
}

void TMasterDataLink::DoOnMasterDisable() {
  if (FOnMasterDisable) FOnMasterDisable(this);
}

}  // namespace rtl
