// TDataSet: the editing protocol (Edit, Insert, Append, Post, Cancel, Delete) and its error
// events.
#include "rtl/db/dataset.h"
#include "rtl/db/field.h"
#include "rtl/db/fields.h"
#include "rtl/db/messages.h"

namespace rtl {

// The operation runs until it succeeds or the handler's action says otherwise: daFail raises
// the error again, daAbort raises the silent EAbort, daRetry runs the operation once more. The
// silent EAbort itself is never offered to the handler.
template <class Operation, class Dispatch>
void TDataSet::RunWithErrorAction(Operation&& Op, Dispatch&& Handler) {
  // An exception that is not derived from Exception leaves the loop at once, without the handler
  // being asked. Every way out other than success is a throw, so code placed after a call to this
  // method runs only once the operation has worked.
  for (;;) {
    try {
      Op();
      return;
    } catch (const EAbort&) {
      throw;
    } catch (const Exception& e) {
      // daFail is preset, so a handler that leaves the action alone gets the original error raised
      // again, with its own type.
      TDataAction action = daFail;
      Handler(e, action);
      if (action == daFail) throw;
      if (action == daAbort) Abort();
    }
  }
}

// Already editing or inserting is no error and changes nothing. With no buffered row there is
// nothing to edit, so Insert takes over and the dataset ends in dsInsert, without the edit events.
void TDataSet::Edit() {
  if (FState == dsEdit || FState == dsInsert) return;
  if (FBufferedCount == 0) {
    Insert();
    return;
  }
  CheckBrowseMode();
  CheckCanModify();
  EndBlockRead();
  DoBeforeEdit();
  // The state changes only after this succeeds, so a failed InternalEdit leaves the dataset out of
  // dsEdit.
  RunWithErrorAction([this] { InternalEdit(); },
                     [this](const Exception& E, TDataAction& Action) { DoOnEditError(E, Action); });
  ComputeCalcFields(ActiveBuffer(), true);
  SetState(dsEdit);
  DataEvent(deRecordChange, 0);
  DoAfterEdit();
}

void TDataSet::InitRecord(TRecordBuffer Buffer) {
  InternalInitRecord(Buffer);
  ClearCalcFields(Buffer);
  SetBookmarkFlag(Buffer, bfInserted);
}

void TDataSet::BeginInsertAppend() {
  CheckBrowseMode();
  CheckCanModify();
  EndBlockRead();
  DoBeforeInsert();
  DoBeforeScroll();
}

void TDataSet::EndInsertAppend() {
  // The state is set before the event so that OnNewRecord can fill in field values. If the handler
  // raises, the cursor, state and buffers go back to browsing and the new row is gone.
  SetState(dsInsert);
  try {
    DoOnNewRecord();
  } catch (...) {
    UpdateCursorPos();
    SetState(dsBrowse);
    Resync({});
    throw;
  }
  // Reset after OnNewRecord, so default values do not count as changes: CheckBrowseMode then
  // cancels an untouched new row instead of posting it.
  FModified = false;
  DataEvent(deDataSetChange, 0);
  DoAfterInsert();
  DoAfterScroll();
}

void TDataSet::Insert() {
  BeginInsertAppend();
  // Read before MoveBuffer, because afterwards the active buffer is the new row. The new row later
  // takes over this bookmark, which ties it to the place where it was inserted.
  const TBookmark current = GetBookmark();
  MoveBuffer(FBufferedCount, FActiveRecord);
  const TRecordBuffer buffer = ActiveBuffer();
  InitRecord(buffer);
  if (FBufferedCount == 0) {
    SetBookmarkFlag(buffer, bfBOF);
  } else if (!current.empty()) {
    SetBookmarkData(buffer, current.data());
  }
  // In a full ring the count stays the same, as the new row takes the place of one already
  // counted.
  if (FBufferedCount < FBufferCount) ++FBufferedCount;
  InternalInsert();
  EndInsertAppend();
}

void TDataSet::Append() {
  BeginInsertAppend();
  // The new row is first alone in the ring, at index 0 and counted; GetPriorRecords then brings in
  // the rows that precede it.
  ClearBuffers();
  const TRecordBuffer buffer = GetBuffer(0);
  InitRecord(buffer);
  SetBookmarkFlag(buffer, bfEOF);
  FBufferedCount = 1;
  FBof = false;
  GetPriorRecords();
  InternalInsert();
  EndInsertAppend();
}

void TDataSet::Post() {
  UpdateRecord();
  if (FState == dsEdit || FState == dsInsert) {
    DataEvent(deCheckBrowseMode, 0);
    DoBeforePost();
    // On daFail or daAbort an exception skips the rest, so the dataset stays in dsEdit or dsInsert
    // and Post can be called again.
    RunWithErrorAction(
        [this] { InternalPost(); },
        [this](const Exception& E, TDataAction& Action) { DoOnPostError(E, Action); });
    SetState(dsBrowse);
    Resync({});
    DoAfterPost();
  } else if (FState == dsSetKey) {
    SetState(dsBrowse);
  }
}

void TDataSet::Cancel() {
  if (FState == dsEdit || FState == dsInsert) {
    DataEvent(deCheckBrowseMode, 0);
    DoBeforeCancel();
    // Must be read before SetState overwrites it; only a cancelled insert moves to another row and
    // so needs the scroll event.
    const bool cancelsInsert = FState == dsInsert;
    UpdateCursorPos();
    InternalCancel();
    SetState(dsBrowse);
    Resync({});
    DoAfterCancel();
    if (cancelsInsert) DoAfterScroll();
  } else if (FState == dsSetKey) {
    SetState(dsBrowse);
  }
}

void TDataSet::Delete() {
  CheckActive();
  // A row being inserted is not stored yet, so deleting it means cancelling it.
  if (FState == dsInsert || FState == dsSetKey) {
    Cancel();
    return;
  }
  if (FBufferedCount == 0) DatabaseError(SDataSetEmpty, this);
  CheckCanModify();
  EndBlockRead();
  DataEvent(deCheckBrowseMode, 0);
  DoBeforeDelete();
  DoBeforeScroll();
  RunWithErrorAction(
      [this] {
        // Part of the operation, so that each daRetry positions the cursor again.
        UpdateCursorPos();
        InternalDelete();
      },
      [this](const Exception& E, TDataAction& Action) { DoOnDeleteError(E, Action); });
  SetState(dsBrowse);
  Resync({});
  DoAfterDelete();
  DoAfterScroll();
}

void TDataSet::CheckBrowseMode() {
  CheckActive();
  if (!IsEditState(FState)) return;
  DataEvent(deCheckBrowseMode, 0);
  // Comes before the test of FModified, since a listener may still write its pending value into
  // the record here.
  UpdateRecord();
  if (FModified) {
    Post();
  } else {
    Cancel();
  }
}

void TDataSet::UpdateRecord() {
  if (!IsWriteState(FState)) DatabaseError(SNotEditing, this);
  DataEvent(deUpdateRecord, 0);
}

// Stores nothing: it raises for the first required, writable data field that is null.
void TDataSet::InternalPost() {
  TFieldList* fields = GetFieldList();
  for (Integer i = 0; i < fields->GetCount(); ++i) {
    TField* field = fields->GetField(i);
    if (field->GetRequired() && !field->GetReadOnly() && field->GetFieldKind() == fkData &&
        field->GetIsNull()) {
      TField* focus = field;
      // The event carries the address of a local variable, valid only during this call.
      DataEvent(deFocusControl, reinterpret_cast<TDataEventInfo>(&focus));
      DatabaseErrorFmt(SFieldRequired, {field->GetDisplayName()}, this);
    }
  }
}

void TDataSet::InternalEdit() {}
void TDataSet::InternalInsert() {}
void TDataSet::InternalCancel() {}
void TDataSet::InternalRefresh() {}

void TDataSet::InternalAddRecord(TRecordBuffer, bool) {
  DatabaseErrorFmt(SNotSupported, {"adding records"}, this);
}

}  // namespace rtl
