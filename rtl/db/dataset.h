// TDataSet: the buffered record cursor that every dataset of the platform and of the product is
// built on. A descendant says how to fetch rows (the cursor protocol, the protected Internal…
// operations and GetRecord); the framework keeps a ring of record buffers for the rows that data
// links show, moves through the rows, runs the editing protocol with its events, computes
// calculated and lookup fields, and tells the attached data sources what changed.
//
//   Orders->Open();
//   TField* price = Orders->FieldByName("Price");
//   for (Orders->First(); !Orders->GetEof(); Orders->Next()) total += price->GetAsCurrency();
//   Orders->Edit();
//   Orders->FieldByName("Paid")->SetAsBoolean(true);
//   Orders->Post();                               // BeforePost, InternalPost, AfterPost
//
// The ring. The dataset keeps GetBufferCount() record buffers for the rows the data links can
// see (the largest BufferCount of the attached links, at least 1), plus a temporary buffer (the
// one right after the last filled buffer, TempBuffer) and a calculation buffer (CalcBuffer).
// GetBufferedRecordCount() of them hold rows (0 to GetBufferCount()); GetActiveRecord() is the
// one the fields read in browse and edit states; GetCurrentRecord() is the one the descendant's
// cursor stands on, or -1 when that is unknown. The ring is an index ring: moving one row
// further at the ring's edge rotates it and costs no allocation.
//
// What a descendant provides. Its InternalOpen allocates what the cursor needs, sets up the
// field definitions (FieldDefs), creates the fields when GetDefaultFields() is true
// (CreateFields), binds them (BindFields(true)) and sets GetBookmarkSize(); InternalClose undoes
// that (BindFields(false), DestroyFields when GetDefaultFields()), and also runs after an
// InternalOpen that raised, so it must cope with what that left. GetRecord fills a buffer with
// the row before, at or after its cursor and, on success, calls GetCalcFields(Buffer). The other
// Internal… operations move its cursor (InternalFirst before the first row, InternalLast after
// the last, InternalSetToRecord onto a buffer's row, InternalGotoBookmark onto a bookmark's),
// and GetFieldData/SetFieldData read and write a field's value in the buffer the state selects.
// The framework's own defaults are stated where each is declared.
//
// Destruction. ~TDataSet cannot reach a descendant's overrides (C++ has already destroyed that
// part), so a concrete descendant calls Destroying() and Close() first thing in its destructor.
// The dataset destroys its fields (DestroyFields), detaches its data sources and leaves the
// parent of its DataSetField.
//
// Events fire only through the protected virtual DoBefore…/DoAfter…/DoOn… operations, in the
// order each operation states. Everything here runs on the thread that uses the components.
//
// Publishing. TDataSet publishes nothing of its own: each concrete dataset publishes the
// properties and events it offers (Active, AutoCalcFields, Filtered, ObjectView, FieldDefs,
// BeforeOpen, …) in its own order and with its own defaults, through the public accessors below.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "rtl/classes/component.h"
#include "rtl/classes/event.h"
#include "rtl/classes/stream.h"
#include "rtl/db/db_error.h"
#include "rtl/db/db_types.h"
#include "rtl/system/variant.h"

namespace rtl {

class TDataLink;
class TDataSet;
class TDataSetField;
class TDataSource;
class TField;
class TFieldDefList;
class TFieldDefs;
class TFieldList;
class TFields;
class TStrings;

// A bookmark: the bytes a descendant uses to find a row again (GetBookmarkSize() of them).
// Empty means no bookmark.
using TBookmark = std::vector<Byte>;

// The argument of a data event, by event: deFieldChange and deRecordChange a TField* (nil for
// the whole record), deDataSetScroll the number of rows the ring moved toward the end of the data
// (negative toward the start), deFocusControl a TField** (see TDataLink::FocusControl), the
// others 0. DataEventInfo and DataEventField convert a field to and from it.
using TDataEventInfo = std::intptr_t;
inline TDataEventInfo DataEventInfo(const TField* Field) {
  return reinterpret_cast<TDataEventInfo>(Field);
}
inline TField* DataEventField(TDataEventInfo Info) { return reinterpret_cast<TField*>(Info); }

using TDataSetNotifyEvent = TEvent<void(TDataSet* DataSet)>;
// E is the error that made the operation fail (any rtl::Exception but the silent EAbort, which
// is never offered); Action starts as daFail (re-raise), daAbort raises the silent EAbort
// instead, daRetry runs the operation again.
using TDataSetErrorEvent = TEvent<void(TDataSet* DataSet, const Exception& E, TDataAction& Action)>;
// Accept starts as true; a handler sets it false to hide the row.
using TFilterRecordEvent = TEvent<void(TDataSet* DataSet, bool& Accept)>;

// IsWriteState: the states in which field values may be written (a descendant's SetFieldData
// decides with it). IsEditState: the states a user edits in.
inline bool IsWriteState(TDataSetState State) {
  switch (State) {
    case dsEdit:
    case dsInsert:
    case dsSetKey:
    case dsCalcFields:
    case dsFilter:
    case dsNewValue:
    case dsInternalCalc:
      return true;
    default:
      return false;
  }
}
inline bool IsEditState(TDataSetState State) {
  return State == dsEdit || State == dsInsert || State == dsSetKey;
}

class WEXRTL_API TDataSet : public TComponent {
  RTL_DECLARE_CLASS(TDataSet, TComponent)

 public:
  // The largest record size the framework's 16-bit record size can report.
  static constexpr Integer MaxRecordSize = 65535;

  explicit TDataSet(TComponent* AOwner);
  ~TDataSet() override;

  // --- Opening and closing.
  // Open: BeforeOpen, OpenCursor (which calls InternalOpen), the ring filled, state dsBrowse,
  // the nested datasets opened, AfterOpen, and AfterScroll when there are rows. An error while
  // opening the cursor leaves the dataset closed (CloseCursor) and propagates. Close:
  // BeforeClose, state dsInactive, the nested datasets closed, CloseCursor (InternalClose),
  // AfterClose; a pending edit is dropped. While the component is read from a form file,
  // SetActive only remembers the value; Loaded opens.
  void Open() { SetActive(true); }
  void Close() { SetActive(false); }
  bool GetActive() const { return FState != dsInactive && FState != dsOpening; }
  virtual void SetActive(bool Value);
  TDataSetState GetState() const { return FState; }

  // --- Moving. Each starts with CheckBrowseMode (the closed-dataset error when inactive; a
  // pending edit is posted or cancelled) and BeforeScroll, and ends with AfterScroll, also when
  // fetching a row raised.
  // First and Last refill the ring from the start or the end and send deDataSetChange.
  void First();
  void Last();
  // Moves Distance rows (negative: back) and answers how many it moved (negative when back);
  // it stops at the end or the start, setting Eof or Bof. Sends deDataSetScroll, or
  // deDataSetChange when the ring gained rows.
  Integer MoveBy(Integer Distance);
  void Next() { MoveBy(1); }
  void Prior() { MoveBy(-1); }
  // Bof: at the first row (after First, or after moving back past it). Eof: the same at the
  // end. Both are true for an empty or closed dataset.
  bool GetBof() const { return FBof; }
  bool GetEof() const { return FEof; }
  // No rows buffered, or inactive; an inserted row counts as a row.
  bool IsEmpty() const { return FActiveRecord >= FBufferedCount; }
  // CheckBrowseMode, BeforeRefresh, UpdateCursorPos, InternalRefresh, Resync([]),
  // AfterRefresh.
  void Refresh();

  // The descendant's record number (1-based) and row count; the base answers -1 (unknown) and
  // its SetRecNo does nothing.
  virtual Integer GetRecNo();
  virtual void SetRecNo(Integer Value);
  virtual Integer GetRecordCount() const;

  // --- Bookmarks.
  // The active row's bookmark, or an empty one when the active buffer holds no row of the
  // descendant (inactive, empty, an inserted row).
  TBookmark GetBookmark();
  // CheckBrowseMode, BeforeScroll, InternalGotoBookmark, Resync([rmCenter]), AfterScroll. A
  // bookmark that is empty or not GetBookmarkSize() bytes long raises SInvalidBookmark before
  // anything happens.
  void GotoBookmark(const TBookmark& Bookmark);
  void SetBookmark(const TBookmark& Bookmark) { GotoBookmark(Bookmark); }
  // The descendant's answers; the base answers false and 0.
  virtual bool BookmarkValid(const TBookmark& Bookmark);
  virtual Integer CompareBookmarks(const TBookmark& Bookmark1, const TBookmark& Bookmark2);

  // --- Editing. The states, events and errors each operation goes through:
  // Edit: nothing in dsEdit or dsInsert; Insert on an empty dataset; otherwise CheckBrowseMode,
  //   CheckCanModify, BeforeEdit, InternalEdit (under OnEditError), the calculated fields, state
  //   dsEdit, deRecordChange, AfterEdit.
  // Insert: CheckBrowseMode, CheckCanModify, BeforeInsert, BeforeScroll; a fresh buffer at the
  //   active position (the rows after it move down; InternalInitRecord, ClearCalcFields, flag
  //   bfInserted, then bfBOF on an empty dataset or else the bookmark of the row that was
  //   active); InternalInsert; state dsInsert; OnNewRecord; deDataSetChange; AfterInsert;
  //   AfterScroll. When OnNewRecord raises, the insert is abandoned (state dsBrowse, Resync([]))
  //   and the error propagates.
  // Append: as Insert, but the ring is emptied, the fresh buffer comes first with flag bfEOF and
  //   the last rows are fetched before it.
  // Post: UpdateRecord; in dsEdit or dsInsert: deCheckBrowseMode, BeforePost, InternalPost
  //   (under OnPostError), state dsBrowse, Resync([]), AfterPost. Outside the edit states it
  //   raises SNotEditing (UpdateRecord's check).
  // Cancel: in dsEdit or dsInsert: deCheckBrowseMode, BeforeCancel, UpdateCursorPos,
  //   InternalCancel, state dsBrowse, Resync([]), AfterCancel, and AfterScroll when an insert was
  //   cancelled. Otherwise nothing (dsSetKey returns to dsBrowse).
  // Delete: Cancel in dsInsert or dsSetKey; on an empty dataset SDataSetEmpty; otherwise
  //   CheckCanModify, deCheckBrowseMode, BeforeDelete, BeforeScroll, UpdateCursorPos,
  //   InternalDelete (under OnDeleteError), state dsBrowse, Resync([]), AfterDelete,
  //   AfterScroll.
  // Edit, Insert, Append and Delete on a dataset whose GetCanModify() is false raise
  // SDataSetReadOnly; on a closed dataset SDataSetClosed.
  void Edit();
  void Insert();
  void Append();
  virtual void Post();
  virtual void Cancel();
  void Delete();
  // Closed: SDataSetClosed. In dsEdit, dsInsert or dsSetKey: deCheckBrowseMode, then Post when
  // the record was modified, else Cancel. Otherwise nothing.
  void CheckBrowseMode();
  // Asks the links to write pending edits into the fields (deUpdateRecord). SNotEditing
  // outside the states that write values.
  void UpdateRecord();
  // A data field was written since the edit or insert began.
  bool GetModified() const { return FModified; }
  // Whether the dataset can be changed at all; the base answers true.
  virtual bool GetCanModify() const;

  // --- Data links.
  // While disabled (the calls nest), the data sources hear nothing; the last EnableControls
  // sends one deDataSetChange when anything was suppressed (deLayoutChange when that included a
  // layout change), or deUpdateState when only the state changed. A dataset closed while
  // disabled is seen as closed at once.
  void DisableControls();
  void EnableControls();
  bool ControlsDisabled() const { return FDisableCount > 0; }
  // The data source of this dataset's master, when it has one; nil in the base.
  virtual TDataSource* GetDataSource() const;
  // True when DataSource's dataset is this dataset, or is linked to it through the master data
  // sources of the datasets on the way. Circular chains end the walk. False for nil.
  bool IsLinkedTo(const TDataSource* DataSource) const;

  // Tells the dataset's own machinery and then its data sources about Event (see TDataEvent and
  // TDataEventInfo): a field change marks the record modified and recomputes calculated fields;
  // deDataSetChange and deDataSetScroll send deParentScroll to the open nested datasets;
  // deLayoutChange and deFieldListChange mark the field list for rebuilding; deCheckBrowseMode
  // brings the nested datasets to browse mode. Data sources do not hear events while controls
  // are disabled, during a temporary state or in dsBlockRead.
  virtual void DataEvent(TDataEvent Event, TDataEventInfo Info);

  // --- Fields. The dataset owns its TFields, TFieldList, TFieldDefs and TFieldDefList.
  TFields* GetFields() const { return FFields.get(); }
  // Hands Proc the persistent fields Root owns: a form file stores them inside the dataset's
  // entry.
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
  // The flattened list of every field, object fields' children included; made on first use
  // from GetFieldListClass().
  TFieldList* GetFieldList() const;
  TFieldDefs* GetFieldDefs() const { return FFieldDefs.get(); }
  void SetFieldDefs(const TFieldDefs* Value);
  // The flattened list of every field definition.
  TFieldDefList* GetFieldDefList() const { return FFieldDefList.get(); }
  // The field of that name (case-insensitive; a child of an object field by its full name
  // "Parent.Child"), or nil. FieldByName raises SFieldNotFound instead of answering nil.
  TField* FindField(std::string_view FieldName) const;
  TField* FieldByName(std::string_view FieldName) const;
  // Appends to List the fields named in a ';'-separated list, in its order (SFieldNotFound for
  // a name that is no field).
  void GetFieldList(std::vector<TField*>& List, std::string_view FieldNames) const;
  // Replaces List's lines with the names of the top-level fields, or of the field definitions
  // when there are no fields.
  void GetFieldNames(TStrings& List) const;
  // Destroys every field through DestroyFields (so a descendant's own DestroyFields runs), for
  // code outside the dataset's class. On an open dataset SDataSetOpen, as CheckInactive raises
  // it (while designing, the dataset is closed first instead).
  void RemoveFields();
  // FieldValues: the value of one field, or a variant array (bounds 0 to n - 1) of the values
  // of a ';'-separated list. Writing takes the same shapes: a list needs an array of exactly
  // that many values (SFieldValuesMismatch).
  Variant GetFieldValue(std::string_view FieldNames) const;
  void SetFieldValue(std::string_view FieldNames, const Variant& Value);
  // True while the fields were made from the definitions by the current open (there were no
  // persistent fields when it began).
  bool GetDefaultFields() const { return FDefaultFields; }
  // True: the fields of object types show as object fields with children (Fields holds the
  // parents only); false: every field is top-level.
  bool GetObjectView() const { return FObjectView; }
  void SetObjectView(bool Value);
  // Whether OnCalcFields runs for rows fetched while opening or browsing and after each change
  // of a data field (default true); see GetCalcFields.
  bool GetAutoCalcFields() const { return FAutoCalcFields; }
  void SetAutoCalcFields(bool Value) { FAutoCalcFields = Value; }

  // Reads Field's value in the buffer the state selects into Buffer, in the field's native form
  // when NativeFormat is true and in its convenient form otherwise (see DataConvert); answers
  // false for Null (Buffer untouched). Buffer may be nil to ask only whether there is a value.
  // The base has no values: it answers false. The two-argument forms mean NativeFormat true;
  // the base's non-native forms convert through DataConvert around the native ones.
  virtual bool GetFieldData(TField* Field, void* Buffer);
  virtual bool GetFieldData(TField* Field, void* Buffer, bool NativeFormat);
  // For a dataset that keeps each value as a Variant: Field's value in the buffer the state
  // selects, handed over in place as it is held (Null or empty when there is none), so that a
  // typed read of the same kind needs neither a native buffer nor a copy. The variant stays the
  // dataset's; it is valid until the dataset next moves or changes a value. The base answers
  // nil: the field reads through GetFieldData. A class that answers it must answer what
  // GetFieldData would.
  virtual const Variant* GetHeldValue(TField* Field);
  // Writes Field's value from Buffer (nil: Null). The base raises SNotSupported.
  virtual void SetFieldData(TField* Field, const void* Buffer);
  virtual void SetFieldData(TField* Field, const void* Buffer, bool NativeFormat);
  // The write beside GetHeldValue: Field's value handed over as the Variant that its native
  // buffer converts to, so that a typed write needs no buffer; true when it was stored. The
  // base answers false: the field writes through SetFieldData. A class that answers it must do
  // what SetFieldData would (the same checks, errors, events and stored value), and a
  // descendant that writes through SetFieldData itself overrides this too. A field never asks
  // while it has an OnValidate handler, which is shown the value offered as a buffer.
  virtual bool SetHeldValue(TField* Field, const Variant& Value);
  // Converts a value between its convenient form (what TField reads and writes) and its native
  // buffer form, for the types that have two: ftDate, ftTime, ftDateTime (a double TDateTime
  // number <-> the native date, time and time-stamp numbers), ftBCD (a Currency <-> a TBcd of
  // the field's Size decimals), ftBytes and ftVarBytes (a Variant byte array <-> the raw bytes).
  // The layouts are documented in rtl/db/field.h. Other types are copied unchanged
  // (Field->GetDataSize() bytes).
  virtual void DataConvert(TField* Field, const void* Source, void* Dest, bool ToNative);
  // A stream over a blob field's value in the current record; the caller owns it. The base
  // raises SNotSupported.
  virtual std::unique_ptr<TStream> CreateBlobStream(TField* Field, TBlobStreamMode Mode);

  // --- Searching. FindFirst, FindLast, FindNext and FindPrior call FindRecord(Restart,
  // GoForward) with (true, true), (true, false), (false, true), (false, false). GetFound is the
  // last find's answer.
  bool FindFirst() { return FindRecord(true, true); }
  bool FindLast() { return FindRecord(true, false); }
  bool FindNext() { return FindRecord(false, true); }
  bool FindPrior() { return FindRecord(false, false); }
  bool GetFound() const { return FFound; }
  // Locate makes the first row whose KeyFields equal KeyValues current; Lookup answers
  // ResultFields of such a row without moving. A descendant implements them; the base raises
  // SNotSupported rather than answer "not found" for rows it never looked at.
  virtual bool Locate(std::string_view KeyFields, const Variant& KeyValues, TLocateOptions Options);
  virtual Variant Lookup(std::string_view KeyFields, const Variant& KeyValues,
                         std::string_view ResultFields);

  // --- Filtering: the framework keeps the flag and the event; a descendant's GetRecord hides
  // the rows OnFilterRecord rejects while GetFiltered() is true. Switching the flag of an open
  // dataset runs CheckBrowseMode and rereads the rows from the first (First); setting the value
  // it has changes nothing.
  bool GetFiltered() const { return FFiltered; }
  virtual void SetFiltered(bool Value);

  // --- Nested datasets. A dataset whose DataSetField is set shows the rows held in that field
  // of its parent's current row; the parent lists it among its NestedDataSets while it is set.
  // Setting it closes the dataset, and opens it again at once when the parent is open; a field
  // of this dataset itself, or of the dataset of this one's master, raises SCircularDataLink; a
  // dataset whose class does not descend from the parent's NestedDataSetClass raises
  // SNestedDataSetClass.
  TDataSetField* GetDataSetField() const { return FDataSetField; }
  virtual void SetDataSetField(TDataSetField* Value);
  // The datasets whose DataSetField is one of this dataset's fields (not owned).
  const std::vector<TDataSet*>& GetNestedDataSets() const { return FNestedDataSets; }
  // The class CreateNestedDataSet makes; nil (the default) means this dataset's own class.
  TClass GetNestedDataSetClass() const {
    return FNestedDataSetClass ? FNestedDataSetClass : ClassType();
  }
  void SetNestedDataSetClass(TClass Value) { FNestedDataSetClass = Value; }

  // --- Events.
  const TDataSetNotifyEvent& GetBeforeOpen() const { return FBeforeOpen; }
  void SetBeforeOpen(TDataSetNotifyEvent Value) { FBeforeOpen = std::move(Value); }
  const TDataSetNotifyEvent& GetAfterOpen() const { return FAfterOpen; }
  void SetAfterOpen(TDataSetNotifyEvent Value) { FAfterOpen = std::move(Value); }
  const TDataSetNotifyEvent& GetBeforeClose() const { return FBeforeClose; }
  void SetBeforeClose(TDataSetNotifyEvent Value) { FBeforeClose = std::move(Value); }
  const TDataSetNotifyEvent& GetAfterClose() const { return FAfterClose; }
  void SetAfterClose(TDataSetNotifyEvent Value) { FAfterClose = std::move(Value); }
  const TDataSetNotifyEvent& GetBeforeInsert() const { return FBeforeInsert; }
  void SetBeforeInsert(TDataSetNotifyEvent Value) { FBeforeInsert = std::move(Value); }
  const TDataSetNotifyEvent& GetAfterInsert() const { return FAfterInsert; }
  void SetAfterInsert(TDataSetNotifyEvent Value) { FAfterInsert = std::move(Value); }
  const TDataSetNotifyEvent& GetBeforeEdit() const { return FBeforeEdit; }
  void SetBeforeEdit(TDataSetNotifyEvent Value) { FBeforeEdit = std::move(Value); }
  const TDataSetNotifyEvent& GetAfterEdit() const { return FAfterEdit; }
  void SetAfterEdit(TDataSetNotifyEvent Value) { FAfterEdit = std::move(Value); }
  const TDataSetNotifyEvent& GetBeforePost() const { return FBeforePost; }
  void SetBeforePost(TDataSetNotifyEvent Value) { FBeforePost = std::move(Value); }
  const TDataSetNotifyEvent& GetAfterPost() const { return FAfterPost; }
  void SetAfterPost(TDataSetNotifyEvent Value) { FAfterPost = std::move(Value); }
  const TDataSetNotifyEvent& GetBeforeCancel() const { return FBeforeCancel; }
  void SetBeforeCancel(TDataSetNotifyEvent Value) { FBeforeCancel = std::move(Value); }
  const TDataSetNotifyEvent& GetAfterCancel() const { return FAfterCancel; }
  void SetAfterCancel(TDataSetNotifyEvent Value) { FAfterCancel = std::move(Value); }
  const TDataSetNotifyEvent& GetBeforeDelete() const { return FBeforeDelete; }
  void SetBeforeDelete(TDataSetNotifyEvent Value) { FBeforeDelete = std::move(Value); }
  const TDataSetNotifyEvent& GetAfterDelete() const { return FAfterDelete; }
  void SetAfterDelete(TDataSetNotifyEvent Value) { FAfterDelete = std::move(Value); }
  const TDataSetNotifyEvent& GetBeforeScroll() const { return FBeforeScroll; }
  void SetBeforeScroll(TDataSetNotifyEvent Value) { FBeforeScroll = std::move(Value); }
  const TDataSetNotifyEvent& GetAfterScroll() const { return FAfterScroll; }
  void SetAfterScroll(TDataSetNotifyEvent Value) { FAfterScroll = std::move(Value); }
  const TDataSetNotifyEvent& GetBeforeRefresh() const { return FBeforeRefresh; }
  void SetBeforeRefresh(TDataSetNotifyEvent Value) { FBeforeRefresh = std::move(Value); }
  const TDataSetNotifyEvent& GetAfterRefresh() const { return FAfterRefresh; }
  void SetAfterRefresh(TDataSetNotifyEvent Value) { FAfterRefresh = std::move(Value); }
  const TDataSetNotifyEvent& GetOnCalcFields() const { return FOnCalcFields; }
  void SetOnCalcFields(TDataSetNotifyEvent Value) { FOnCalcFields = std::move(Value); }
  const TDataSetNotifyEvent& GetOnNewRecord() const { return FOnNewRecord; }
  void SetOnNewRecord(TDataSetNotifyEvent Value) { FOnNewRecord = std::move(Value); }
  const TDataSetErrorEvent& GetOnEditError() const { return FOnEditError; }
  void SetOnEditError(TDataSetErrorEvent Value) { FOnEditError = std::move(Value); }
  const TDataSetErrorEvent& GetOnPostError() const { return FOnPostError; }
  void SetOnPostError(TDataSetErrorEvent Value) { FOnPostError = std::move(Value); }
  const TDataSetErrorEvent& GetOnDeleteError() const { return FOnDeleteError; }
  void SetOnDeleteError(TDataSetErrorEvent Value) { FOnDeleteError = std::move(Value); }
  const TFilterRecordEvent& GetOnFilterRecord() const { return FOnFilterRecord; }
  void SetOnFilterRecord(TFilterRecordEvent Value) { FOnFilterRecord = std::move(Value); }

  // The buffer the fields read in browse and edit states (the active record of the ring); nil
  // while the dataset is closed.
  TRecordBuffer ActiveBuffer() const {
    return FBuffers.empty() ? nullptr : GetBuffer(FActiveRecord);
  }

 protected:
  // --- The cursor protocol, for descendants. The base's defaults are stated; those without
  // one are the descendant's to write.
  // A new record buffer of GetRecordSize() zero bytes, and its release.
  virtual TRecordBuffer AllocRecordBuffer();
  virtual void FreeRecordBuffer(TRecordBuffer& Buffer);
  // The size of a record buffer. A descendant whose record would exceed MaxRecordSize refuses
  // to open (DatabaseErrorFmt(SRecordSizeTooLarge, …) from InternalOpen).
  virtual Word GetRecordSize() = 0;
  virtual TGetResult GetRecord(TRecordBuffer Buffer, TGetMode GetMode, bool DoCheck) = 0;
  virtual void GetBookmarkData(TRecordBuffer Buffer, void* Data) = 0;
  virtual void SetBookmarkData(TRecordBuffer Buffer, const void* Data) = 0;
  virtual TBookmarkFlag GetBookmarkFlag(TRecordBuffer Buffer) = 0;
  virtual void SetBookmarkFlag(TRecordBuffer Buffer, TBookmarkFlag Value) = 0;
  virtual bool IsCursorOpen() const = 0;
  virtual void InternalOpen() = 0;
  virtual void InternalClose() = 0;
  virtual void InternalFirst() = 0;
  virtual void InternalLast() = 0;
  virtual void InternalSetToRecord(TRecordBuffer Buffer) = 0;
  virtual void InternalGotoBookmark(const void* Bookmark) = 0;
  virtual void InternalInitRecord(TRecordBuffer Buffer) = 0;
  virtual void InternalInitFieldDefs() = 0;
  virtual void InternalDelete() = 0;
  // Checks the required fields: a data field that is Required, not ReadOnly and Null raises
  // SFieldRequired naming its DisplayName, after asking the controls to focus it.
  virtual void InternalPost();
  // Hooks with empty defaults.
  virtual void InternalEdit();
  virtual void InternalInsert();
  virtual void InternalCancel();
  virtual void InternalRefresh();
  // Posts Buffer as a new row (Append: at the end); the base raises SNotSupported.
  virtual void InternalAddRecord(TRecordBuffer Buffer, bool Append);
  // Hands the exception being handled to ApplicationHandleException with this dataset.
  virtual void InternalHandleException();

  // Opens the cursor: the parent of DataSetField first (OpenParentDataSet), then, with
  // InfoQuery, only InternalInitFieldDefs; otherwise GetDefaultFields() is decided and
  // InternalOpen runs. CloseCursor undoes an open: the ring is freed and InternalClose runs.
  virtual void OpenCursor(bool InfoQuery);
  virtual void CloseCursor();
  // Opens ParentDataSet when it is closed.
  void OpenParentDataSet(TDataSet* ParentDataSet);
  // Makes the field definitions current: InternalInitFieldDefs on an open cursor, otherwise an
  // information-only opening of the cursor (state dsOpening) around it. TFieldDefs::Update
  // calls it.
  void InitFieldDefs();
  // The field definitions changed (Sender is the collection); the base does nothing.
  virtual void DefChanged(TObject* Sender);

  // The field list class; the base answers TFieldList's metaclass. A descendant may return a
  // descendant of TFieldList.
  virtual TClass GetFieldListClass() const;
  // Creates a field for every definition that has none yet (top-level definitions and their
  // children when ObjectView, every definition of FieldDefList otherwise), owned by this
  // dataset. DestroyFields destroys every field.
  virtual void CreateFields();
  virtual void DestroyFields();
  // Binding: gives each data field its FieldNo from the definition of its full name
  // (SFieldNotFound when there is none, SFieldTypeMismatch when the types differ), calculated and
  // lookup fields FieldNo -1, and binds lookup fields to their lookup datasets. Unbinding
  // releases that.
  void BindFields(bool Binding);
  // Makes the nested dataset for a dataset field: an instance of NestedDataSetClass owned by the
  // field; its ObjectView becomes true, then InitNestedDataSet runs, then its DataSetField is
  // set. When any of these raises, the new dataset is freed and the error propagates.
  virtual TDataSet* CreateNestedDataSet(TDataSetField* DataSetField);
  // Lets a descendant adjust a nested dataset it is making before the dataset is linked to its
  // field (so before it can open); the base does nothing.
  virtual void InitNestedDataSet(TDataSet* NestedDataSet, TDataSetField* DataSetField);

  // --- Calculated and lookup fields.
  // When there are calculated or lookup fields: state dsCalcFields (temporary), CalcBuffer is
  // Buffer, ClearCalcFields, the lookup values, then OnCalcFields unless AutoCalcFields is false
  // and the dataset is opening or browsing (dsInactive, dsOpening, dsBrowse, dsBlockRead); the
  // state is restored. A descendant's GetRecord calls it; Edit computes the active record's
  // calculated fields with OnCalcFields whatever AutoCalcFields says.
  void GetCalcFields(TRecordBuffer Buffer);
  // The same work for a caller that has set dsCalcFields itself; OnCalcFields always runs.
  void CalculateFields(TRecordBuffer Buffer);
  // Empties the calculated and lookup values of Buffer; the base does nothing.
  virtual void ClearCalcFields(TRecordBuffer Buffer);
  // The room calculated and lookup fields take when each is stored as its DataSize plus a null
  // flag; 0 when there are none (then GetCalcFields does nothing).
  Integer GetCalcFieldsSize() const { return FCalcFieldsSize; }

  // --- The ring.
  Integer GetBufferCount() const { return FBufferCount; }
  Integer GetBufferedRecordCount() const { return FBufferedCount; }
  Integer GetActiveRecord() const { return FActiveRecord; }
  Integer GetCurrentRecord() const { return FCurrentRecord; }
  // Buffer Index of the ring (0 to GetBufferCount(); GetBufferedRecordCount() is TempBuffer).
  TRecordBuffer GetBuffer(Integer Index) const { return FBuffers[Slot(Index)]; }
  TRecordBuffer TempBuffer() const { return GetBuffer(FBufferedCount); }
  // The buffer whose calculated fields GetCalcFields or CalculateFields computes (or computed
  // last); the dataset's own calculation buffer until then.
  TRecordBuffer CalcBuffer() const { return FCalcBuffer; }
  // Puts the descendant's cursor on the active record's row when it is not known to be there.
  void UpdateCursorPos();
  // The cursor may stand anywhere now (the current record is unknown).
  void CursorPosChanged() { FCurrentRecord = -1; }
  // Fills the ring after its last or before its first row as far as rows go; answer how many
  // rows they fetched. The one-row forms answer whether they fetched one.
  Integer GetNextRecords();
  Integer GetPriorRecords();
  bool GetNextRecord();
  bool GetPriorRecord();
  // No rows buffered, Bof and Eof true, current record unknown.
  void ClearBuffers();
  // Rereads the rows around the active one. With rmExact the row at the cursor must still exist
  // (SRecordNotFound); otherwise the row at the cursor, or after it, or before it becomes the
  // active one (when there is none the ring is emptied). With rmCenter the active row is placed
  // in the middle of the ring, else where it was. Sends deDataSetChange.
  virtual void Resync(TResyncMode Mode);
  // Sizes the ring by the attached links' BufferCounts (at least 1) and fills it.
  void UpdateBufferCount();

  // --- States.
  // Switches to Value without events and answers the state it replaces; RestoreState puts that
  // back. They nest; data sources hear nothing in between.
  TDataSetState SetTempState(TDataSetState Value);
  void RestoreState(TDataSetState Value);
  // Sets the state and, when it changes, clears the modified flag and sends deUpdateState.
  void SetState(TDataSetState Value);
  void SetModified(bool Value) { FModified = Value; }
  void SetFound(bool Value) { FFound = Value; }
  Integer GetBookmarkSize() const { return FBookmarkSize; }
  void SetBookmarkSize(Integer Value) { FBookmarkSize = Value; }
  // dsBlockRead: while BlockReadSize is above 0 the dataset moves without telling the data
  // sources; setting it back to 0 returns to dsBrowse with one deDataSetChange.
  Integer GetBlockReadSize() const { return FBlockReadSize; }
  void SetBlockReadSize(Integer Value);

  // Raise SDataSetClosed when inactive, SDataSetOpen when active (except while designing:
  // CheckInactive then closes the dataset), SDataSetReadOnly when GetCanModify() is false.
  void CheckActive() const;
  void CheckInactive();
  void CheckCanModify() const;

  // --- Event dispatchers: each fires its event when assigned.
  virtual void DoBeforeOpen();
  virtual void DoAfterOpen();
  virtual void DoBeforeClose();
  virtual void DoAfterClose();
  virtual void DoBeforeInsert();
  virtual void DoAfterInsert();
  virtual void DoBeforeEdit();
  virtual void DoAfterEdit();
  virtual void DoBeforePost();
  virtual void DoAfterPost();
  virtual void DoBeforeCancel();
  virtual void DoAfterCancel();
  virtual void DoBeforeDelete();
  virtual void DoAfterDelete();
  virtual void DoBeforeScroll();
  virtual void DoAfterScroll();
  virtual void DoBeforeRefresh();
  virtual void DoAfterRefresh();
  virtual void DoOnCalcFields();
  virtual void DoOnNewRecord();
  virtual void DoOnEditError(const Exception& E, TDataAction& Action);
  virtual void DoOnPostError(const Exception& E, TDataAction& Action);
  virtual void DoOnDeleteError(const Exception& E, TDataAction& Action);

  // The back end of the Find… operations: CheckBrowseMode, the found flag cleared, the cursor
  // position forgotten; with Restart First (GoForward) or Last, and found unless the dataset is
  // empty; otherwise found when MoveBy(1) (GoForward) or MoveBy(-1) moved. Only the rows
  // GetRecord shows count, so a filter hides rows from the finds too.
  virtual bool FindRecord(bool Restart, bool GoForward);

  // Applies a streamed Active once the form is loaded; while designing, an error in doing so
  // goes to InternalHandleException instead of stopping the load.
  void Loaded() override;

 private:
  friend class TDataLink;
  friend class TDataSource;
  friend class TDataSetField;
  friend class TField;
  friend class TFieldDefs;
  friend class TFields;

  // Ring arithmetic: the physical slot of ring buffer Index.
  std::size_t Slot(Integer Index) const {
    std::size_t slot = FRingStart + static_cast<std::size_t>(Index);
    return slot < FBuffers.size() ? slot : slot - FBuffers.size();
  }
  void SetBufferCount(Integer Value);
  void FreeBuffers();
  void ActivateBuffers();
  // Moves ring buffer From to position To, shifting the buffers in between by one.
  void MoveBuffer(Integer From, Integer To);
  void SetCurrentRecord(Integer Index);
  // GetRecord into the temporary buffer; when it finds no row or raises, the cursor position is
  // unknown afterwards.
  bool FetchIntoTempBuffer(TGetMode GetMode);
  // Editing ends a block read first.
  void EndBlockRead();
  // Lets a data link read another row of its window (TDataLink::SetActiveRecord).
  void SetActiveRecord(Integer Value) { FActiveRecord = Value; }
  void InitRecord(TRecordBuffer Buffer);
  void BeginInsertAppend();
  void EndInsertAppend();
  // Runs Operation; on an error asks Handler (through Dispatch) what to do.
  template <class Operation, class Dispatch>
  void RunWithErrorAction(Operation&& Op, Dispatch&& Handler);
  void CalculateLookupFields();
  // GetCalcFields' work, with or without OnCalcFields.
  void ComputeCalcFields(TRecordBuffer Buffer, bool RunEvent);
  void NotifyNestedDataSets();
  void NotifyDataSources(TDataEvent Event, TDataEventInfo Info);
  void AddDataSource(TDataSource* DataSource);
  void RemoveDataSource(TDataSource* DataSource);
  void DetachDataSources();

  TDataSetState FState = dsInactive;
  std::unique_ptr<TFields> FFields;
  mutable std::unique_ptr<TFieldList> FFieldList;  // made on first use
  std::unique_ptr<TFieldDefs> FFieldDefs;
  std::unique_ptr<TFieldDefList> FFieldDefList;
  std::vector<TDataSource*> FDataSources;  // not owned; each unregisters itself
  std::vector<TDataSet*> FNestedDataSets;  // not owned
  TDataSetField* FDataSetField = nullptr;  // not owned
  TClass FNestedDataSetClass = nullptr;

  // The ring: FBuffers holds FBufferCount + 1 buffers (the last ring position is the temporary
  // buffer); ring position i is FBuffers[(FRingStart + i) mod size].
  std::vector<TRecordBuffer> FBuffers;
  std::size_t FRingStart = 0;
  Integer FBufferCount = 0;
  Integer FBufferedCount = 0;
  Integer FActiveRecord = 0;
  Integer FCurrentRecord = -1;
  TRecordBuffer FCalcBuffer = nullptr;
  TRecordBuffer FOwnCalcBuffer = nullptr;
  Integer FBookmarkSize = 0;
  Integer FCalcFieldsSize = 0;
  Integer FBlockReadSize = 0;

  Integer FDisableCount = 0;
  Integer FTempStateDepth = 0;
  TDataSetState FDisableState = dsInactive;
  // What EnableControls owes the data sources: deDataSetChange, deLayoutChange (when the layout
  // changed too), or deUpdateState for nothing.
  TDataEvent FDisabledEvent = deUpdateState;
  bool FBof = true;
  bool FEof = true;
  bool FModified = false;
  bool FFound = false;
  bool FFiltered = false;
  bool FAutoCalcFields = true;
  bool FObjectView = false;
  bool FDefaultFields = false;
  bool FInternalOpenComplete = false;
  bool FStreamedActive = false;

  TDataSetNotifyEvent FBeforeOpen, FAfterOpen, FBeforeClose, FAfterClose;
  TDataSetNotifyEvent FBeforeInsert, FAfterInsert, FBeforeEdit, FAfterEdit;
  TDataSetNotifyEvent FBeforePost, FAfterPost, FBeforeCancel, FAfterCancel;
  TDataSetNotifyEvent FBeforeDelete, FAfterDelete, FBeforeScroll, FAfterScroll;
  TDataSetNotifyEvent FBeforeRefresh, FAfterRefresh, FOnCalcFields, FOnNewRecord;
  TDataSetErrorEvent FOnEditError, FOnPostError, FOnDeleteError;
  TFilterRecordEvent FOnFilterRecord;
};

}  // namespace rtl
