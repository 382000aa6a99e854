// TWexCustomData: a dataset that holds no rows of its own. It implements the platform's record
// cursor on top of a row count and six data operations; the application (through the events
// of TWexData) or a descendant class (by overriding the DoOn… operations) says how many rows
// there are, delivers the value of a field of a row on request, and is told of posted values,
// inserted rows and deleted rows.
//
//   TWexData* data = new TWexData(Form);
//   data->GetFieldDefs()->Add("Name", ftString, 40);
//   data->SetOnCountRecords([&](TDataSet*, Integer& Count) { Count = people.size(); });
//   data->SetOnGetFieldData([&](TDataSet*, Integer Index, TField* Field, Variant& Data) {
//     Data = people[Index].Name;
//   });
//   data->Open();                     // asks for the count only; rows are fetched when shown
//
// Two numbers identify a row. The row number is its 0-based position in the order the dataset
// presents (what a record buffer's header and a bookmark hold, RecNo - 1); the record index is
// its position in the application's storage (what every data operation receives as Index).
// They differ only while the dataset is sorted: the record index is then the index list's
// entry at the row number.
//
// The record buffer: a header of a 32-bit row number, an 8-bit bookmark flag and three zero
// bytes, then one Variant value slot per field of the flattened FieldList. A slot is empty
// (not fetched yet), Null, or a value; a data field's value is asked for the first time it is
// read from a buffer and served from the slot afterwards. A bookmark is the 4-byte row number.
//
// A field's slot is its position in the flattened field list when the cursor opened; the
// position it notes in the list now (TField::GetFieldListIndex) leads to it, also after fields
// moved or were freed. Companion classes: TWexIndexList keeps the sorted order
// (wex_index_list.h), TWexBlobStream reads and writes blob values in place (wex_blob_stream.h),
// TWexDataFormat, TWexDataPacket and TWexDataAssign carry rows as text (wex_data_packet.h).
//
// Everything runs on the thread that uses the component; nothing is locked.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/data/wex_data_events.h"
#include "core/data/wex_data_packet.h"
#include "core/export.h"
#include "rtl/classes/created_on_first_use.h"
#include "rtl/classes/list.h"
#include "rtl/db/data_source.h"
#include "rtl/db/dataset.h"
#include "rtl/typinfo/type_registry.h"

namespace wex {

class TWexDataAssign;
class TWexIndexList;
class TWexRowWriter;
class TWexSortKeys;
class TTypedKeyTest;

class WEXCORE_API TWexCustomData : public rtl::TDataSet {
  RTL_DECLARE_CLASS(TWexCustomData, rtl::TDataSet)

 public:
  explicit TWexCustomData(rtl::TComponent* AOwner);
  // Closes the dataset when it is active, then frees the data packet, the data format, the
  // data-assign list, the modified-fields list, the master link, the key list and the index
  // list, in that order.
  ~TWexCustomData() override;

  // --- Rows and positions.
  // The number of rows. Writing it is allowed only while the dataset is closed (the
  // framework's open-dataset error otherwise); a negative value becomes 0. A descendant whose
  // data changed while open calls RefreshDataSet instead.
  rtl::Integer GetRecordCount() const override;
  virtual void SetRecordCount(rtl::Integer Value);
  rtl::Integer GetRecNo() override;
  void SetRecNo(rtl::Integer Value) override;
  // The record index of the active row (of the row under calculation in dsCalcFields).
  virtual rtl::Integer GetRecordIndex();
  // The dataset that owns this one's DataSetField, while open.
  TWexCustomData* GetParentDataSet() const { return FParentDataSet; }
  // Recounts the rows (CountRecords) and moves to the first; nothing while closed.
  virtual void RefreshDataSet();
  // What a nested dataset does when its parent moves to another row: reopens.
  virtual void RefreshDataSetField();

  // A layout change with changed fields resynchronises; a parent's scroll reopens a nested
  // dataset; then the framework's handling.
  void DataEvent(rtl::TDataEvent Event, rtl::TDataEventInfo Info) override;

  bool BookmarkValid(const rtl::TBookmark& Bookmark) override;
  rtl::Integer CompareBookmarks(const rtl::TBookmark& Bookmark1,
                                const rtl::TBookmark& Bookmark2) override;

  // --- Field values.
  // The two-argument forms are the native ones.
  bool GetFieldData(rtl::TField* Field, void* Buffer) override {
    return GetFieldData(Field, Buffer, true);
  }
  void SetFieldData(rtl::TField* Field, const void* Buffer) override {
    SetFieldData(Field, Buffer, true);
  }
  bool GetFieldData(rtl::TField* Field, void* Buffer, bool NativeFormat) override;
  // The slot itself, fetched first when it is empty (Null without a record): a typed read
  // takes the value in place. A descendant that answers GetFieldData itself overrides this too
  // (answering nil sends typed reads back to GetFieldData).
  const rtl::Variant* GetHeldValue(rtl::TField* Field) override;
  void SetFieldData(rtl::TField* Field, const void* Buffer, bool NativeFormat) override;
  bool SetHeldValue(rtl::TField* Field, const rtl::Variant& Value) override;
  std::unique_ptr<rtl::TStream> CreateBlobStream(rtl::TField* Field,
                                                 rtl::TBlobStreamMode Mode) override;

  // --- Field definitions and fields.
  rtl::TField* AddDataField(const rtl::String& FieldName, rtl::TFieldType DataType,
                            rtl::Integer Size);
  rtl::TField* AddCalcField(const rtl::String& FieldName, rtl::TFieldType DataType,
                            rtl::Integer Size);
  rtl::TField* AddLookupField(const rtl::String& FieldName, rtl::TFieldType DataType,
                              rtl::Integer Size, rtl::TDataSet* LookupDataSet,
                              const rtl::String& KeyFields, const rtl::String& LookupKeyFields,
                              const rtl::String& LookupResultField);
  void AddAllFields();
  // Tidies display labels (a leading '_' dropped) and the display widths of text fields.
  virtual void UpdateFields();
  // Empties the fields of nested datasets that have no definitions.
  void UpdateDataSetFields();
  rtl::Integer GetDefaultWidth() const { return FDefaultWidth; }
  void SetDefaultWidth(rtl::Integer Value);
  rtl::String GetInternalCalcFieldNames() const;
  void SetInternalCalcFieldNames(const rtl::String& Value);
  bool IsInternalCalcFieldNamesStored() const { return !FInternalCalcFieldNames.empty(); }
  bool GetStoreDefs() const { return FStoreDefs; }
  void SetStoreDefs(bool Value) { FStoreDefs = Value; }

  // --- Editing.
  bool GetReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value) { FReadOnly = Value; }
  bool GetCanModify() const override;

  // --- Sorting.
  bool GetSorted() const { return FIndexList != nullptr; }
  void SetSorted(bool Value);
  bool GetReversed() const { return FReversed; }
  void SetReversed(bool Value);
  // The key fields as a ';'-separated list, each name optionally followed by DESC or ASC. Read
  // back, each key field stands under its full name ("Address.City" for a child of an object
  // field), followed by " DESC" when descending; while there are no key fields yet (a closed
  // dataset without fields), the text last set or read back. A name no field has raises the
  // framework's field-not-found error and clears the keys.
  rtl::String GetIndexFieldNames() const;
  void SetIndexFieldNames(const rtl::String& Value);
  rtl::Integer GetIndexFieldCount() const;
  // True while key values are being fetched for sorting: every row's keys once at the start of
  // a full sort, the keys of the rows a repair after a post compares.
  bool GetIndexFieldState() const { return FIndexFieldState; }
  // The key field at Index; an Index outside 0 .. IndexFieldCount - 1 raises EListError
  // "List index out of bounds (%d)". SetIndexField assigns Value to that field.
  rtl::TField* GetIndexField(rtl::Integer Index) const;
  void SetIndexField(rtl::Integer Index, rtl::TField* Value);
  // Whether the key at position Index sorts descending. Any position of 0 or more may be read
  // and written, also one past the keys; positions of 32 or more share the flags of 0 to 31
  // (Index modulo 32). A negative Index raises EListError "List index out of bounds (%d)".
  bool GetIndexDescField(rtl::Integer Index) const;
  void SetIndexDescField(rtl::Integer Index, bool Value);
  // Compares two rows by record index, by the key fields or else through OnCompareRecords.
  // During a full sort it reads the keys held for the sort (fetched once per row).
  virtual rtl::Integer CompareRecords(rtl::Integer Index1, rtl::Integer Index2);
  // Compares two key values: texts case-insensitively and locale-aware, others by the variant
  // type's order. A full sort holds whole numbers, doubles and well-formed texts as keys that
  // order as this comparison does and compares other values through it; a descendant that
  // orders values otherwise overrides CompareRecords too.
  virtual rtl::Integer CompareValues(const rtl::Variant& A, const rtl::Variant& B);

  // --- Locate and lookup, through the record filter (as are filtering and the finds). When
  // the locate test is the only one (no OnFilterRecord in force, no master, no calculated or
  // lookup fields, LocateFilter, GetIndex, GetHeldValue and GetFieldData not replaced by a
  // descendant) and the key fields are plain integer or text fields searched for integers or
  // texts, the scan reads the key values from DoOnGetFieldData and compares them itself instead
  // of calling LocateFilter for each row; it asks the same data events, finds the same row and
  // leaves it in the same place.
  bool Locate(std::string_view KeyFields, const rtl::Variant& KeyValues,
              rtl::TLocateOptions Options) override;
  rtl::Variant Lookup(std::string_view KeyFields, const rtl::Variant& KeyValues,
                      std::string_view ResultFields) override;

  // --- Master-detail.
  rtl::TDataSource* GetDataSource() const override;
  rtl::TDataSource* GetMasterSource() const { return GetDataSource(); }
  void SetMasterSource(rtl::TDataSource* Value) { SetDataSource(Value); }
  rtl::String GetMasterFields() const;
  void SetMasterFields(const rtl::String& Value);
  rtl::String GetDetailFields() const;
  void SetDetailFields(const rtl::String& Value);
  bool IsDetailFieldsStored() const { return !FDetailFields.empty(); }
  // Re-applies the master's current key values.
  void CheckDetails();

  // --- The data packet and its text form.
  // The data-assign list, the data format and the data packet are the dataset's own, each made
  // by its factory (CreateDataAssign, CreateDataFormat, CreateDataPacket) when first asked for.
  TWexDataAssign* GetDataAssign() const;
  void SetDataAssign(const TWexDataAssign* Value);
  bool IsDataAssignStored() const;
  TWexDataFormat* GetDataFormat() const;
  void SetDataFormat(const TWexDataFormat* Value);
  TWexDataPacket* GetDataPacket() const;
  void SetDataPacket(const rtl::TStrings* Value);
  bool IsDataPacketStored() const;
  // Where the packet is kept in a form file; the packet holds the setting.
  TWexDataStorage GetDataStorage() const { return GetDataPacket()->GetDataStorage(); }
  void SetDataStorage(TWexDataStorage Value) { GetDataPacket()->SetDataStorage(Value); }
  // Rows can be read from the dataset (DataReaded) or stored into it (DataStored): TWexCustomData
  // can read them when OnCountRecords and OnGetFieldData are assigned, and store them when
  // OnSetFieldData, OnInsertRecord and OnDeleteRecord are assigned too; descendants decide.
  virtual bool GetDataReaded();
  virtual bool GetDataStored();

  // --- Loading and saving rows (docs/data-files.md). Rows always travel through Append, the
  // fields' Text and Post, or Delete, so they reach the data operations; each operation restores
  // the screen cursor, the controls, IndexFieldNames, Filtered, NullStrictConvert and the
  // formatting settings on every exit. A packet or source that feeds no field is refused before
  // any row is deleted.
  // Empties the packet; in the designer, a dataset without a FileName loses its rows with it.
  void ClearDataPacket();
  // Deletes every row not hidden by a master, from the last one backwards, also those the
  // filter hides. The dataset must be open.
  void ClearDataSet();
  // Reads the file (empty: FileName) into the packet and loads its lines, after deleting the
  // rows unless Append; a missing file loads the packet's lines, if any. A bad line stops the
  // load with "Error loading line ..." after rows before it were added; the cause goes to the
  // exception handler first. File errors propagate.
  void LoadFromFile(const rtl::String& FileName, bool Append);
  // Writes the rows (in index order when Sorted) to the file, replacing it only once the new
  // one is complete: on failure the old file is untouched and the error propagates. An empty
  // FileName means FileName when the rows changed or the file is missing, else nothing; after a
  // failed load the dataset's own file is never written.
  void SaveToFile(const rtl::String& FileName, bool Sorted);
  // The file that backs the dataset: read after every open, written back on close (run time
  // only) when the rows changed or it is missing; errors of both go to the exception handler.
  // Changing it on an open dataset with changed rows closes the dataset, saving to the old one.
  const rtl::String& GetFileName() const { return FFileName; }
  void SetFileName(const rtl::String& Value);
  void SetActive(bool Value) override;

  // --- Assigning from another dataset (of any class). Fields pair by name, or as DataAssign
  // maps them; the source must be open.
  // Appends the source's rows (replaces the rows unless Append), then, without a FileName or in
  // the designer, refreshes the packet. A failing row stops with "Error loading record ...".
  void LoadFromDataSet(rtl::TDataSet* DataSet, bool Append);
  // Makes the source's rows the packet's lines, the header naming this dataset's fields; the
  // rows are not touched and the dataset need not be open. On failure the packet stays as it was.
  void SaveToDataPacket(rtl::TDataSet* DataSet);

  // --- Events of the data operations.
  const TCountRecordsEvent& GetOnCountRecords() const { return FOnCountRecords; }
  void SetOnCountRecords(TCountRecordsEvent Value) { FOnCountRecords = std::move(Value); }
  const TCreateNestedEvent& GetOnCreateNested() const { return FOnCreateNested; }
  void SetOnCreateNested(TCreateNestedEvent Value) { FOnCreateNested = std::move(Value); }
  const TGetFieldDataEvent& GetOnGetFieldData() const { return FOnGetFieldData; }
  void SetOnGetFieldData(TGetFieldDataEvent Value) { FOnGetFieldData = std::move(Value); }
  const TSetFieldDataEvent& GetOnSetFieldData() const { return FOnSetFieldData; }
  void SetOnSetFieldData(TSetFieldDataEvent Value) { FOnSetFieldData = std::move(Value); }
  const TInsertRecordEvent& GetOnInsertRecord() const { return FOnInsertRecord; }
  void SetOnInsertRecord(TInsertRecordEvent Value) { FOnInsertRecord = std::move(Value); }
  const TDeleteRecordEvent& GetOnDeleteRecord() const { return FOnDeleteRecord; }
  void SetOnDeleteRecord(TDeleteRecordEvent Value) { FOnDeleteRecord = std::move(Value); }
  const TCompareRecordsEvent& GetOnCompareRecords() const { return FOnCompareRecords; }
  void SetOnCompareRecords(TCompareRecordsEvent Value) { FOnCompareRecords = std::move(Value); }

 protected:
  // --- The platform's cursor protocol.
  void ClearCalcFields(rtl::TRecordBuffer Buffer) override;
  void CloseCursor() override;
  void CreateFields() override;
  void DefChanged(rtl::TObject* Sender) override;
  void DoAfterOpen() override;
  void DoBeforeInsert() override;
  void DoOnNewRecord() override;
  // Fires OnCreateNested (DoOnCreateNestedDataSet) for a nested dataset being made.
  void InitNestedDataSet(rtl::TDataSet* NestedDataSet, rtl::TDataSetField* DataSetField) override;
  void InternalEdit() override;
  void OpenCursor(bool InfoQuery) override;
  rtl::TRecordBuffer AllocRecordBuffer() override;
  void FreeRecordBuffer(rtl::TRecordBuffer& Buffer) override;
  void GetBookmarkData(rtl::TRecordBuffer Buffer, void* Data) override;
  rtl::TBookmarkFlag GetBookmarkFlag(rtl::TRecordBuffer Buffer) override;
  rtl::Word GetRecordSize() override;
  void InternalAddRecord(rtl::TRecordBuffer Buffer, bool Append) override;
  void InternalDelete() override;
  void InternalFirst() override;
  void InternalGotoBookmark(const void* Bookmark) override;
  void InternalInitRecord(rtl::TRecordBuffer Buffer) override;
  void InternalLast() override;
  void InternalPost() override;
  void InternalSetToRecord(rtl::TRecordBuffer Buffer) override;
  void SetBookmarkFlag(rtl::TRecordBuffer Buffer, rtl::TBookmarkFlag Value) override;
  void SetBookmarkData(rtl::TRecordBuffer Buffer, const void* Data) override;
  rtl::TGetResult GetRecord(rtl::TRecordBuffer Buffer, rtl::TGetMode GetMode,
                            bool DoCheck) override;
  void InternalClose() override;
  void InternalHandleException() override;
  void InternalInitFieldDefs() override;
  void InternalOpen() override;
  bool IsCursorOpen() const override;

  // --- The data operations: each fires its event when one is assigned.
  virtual void DoOnCountRecords(rtl::Integer& Count);
  virtual void DoOnGetFieldData(rtl::Integer Index, rtl::TField* Field, rtl::Variant& Data);
  virtual void DoOnSetFieldData(rtl::Integer Index, rtl::TField* Field, const rtl::Variant& Data);
  virtual void DoOnInsertRecord(rtl::Integer Index);
  virtual void DoOnDeleteRecord(rtl::Integer Index);
  virtual void DoOnCompareRecords(rtl::Integer Index1, rtl::Integer Index2, rtl::Integer& Result);
  virtual void DoOnCreateNestedDataSet(rtl::TDataSet* NestedDataSet,
                                       rtl::TDataSetField* DataSetField);

  // --- Rows and positions.
  virtual rtl::Integer CountRecords();
  virtual rtl::Integer GetRecordNumber() const;
  virtual void SetRecordNumber(rtl::Integer Value);
  virtual rtl::Integer GetIndex(rtl::TRecordBuffer Buffer);

  // --- Field definitions.
  virtual rtl::String DefaultInternalCalcFieldNames() const;
  virtual void InitInternalCalcFieldDefs();

  // --- Sorting, filtering and master-detail.
  virtual std::unique_ptr<TWexIndexList> CreateIndexList();
  // The locate test of the record filter: whether the row under test has the key values.
  virtual void LocateFilter(bool& Accept);
  virtual void DetailFilter(bool& Accept);
  virtual void SetDataSource(rtl::TDataSource* Value);
  virtual bool MasterDetail(bool Value);
  virtual void MasterChanged(rtl::TObject* Sender);
  virtual void MasterDisabled(rtl::TObject* Sender);

  // --- The data packet, loading and saving rows, assigning from another dataset.
  // The factories of the data-assign list, the data format and the data packet, each called once,
  // by its getter, the first time the object is needed; a descendant's override is reached
  // however the dataset was created. Each must answer an object.
  virtual std::unique_ptr<TWexDataAssign> CreateDataAssign();
  virtual std::unique_ptr<TWexDataFormat> CreateDataFormat();
  virtual std::unique_ptr<TWexDataPacket> CreateDataPacket();
  virtual void CheckDataReaded();
  virtual void CheckDataStored();
  virtual void LoadDataPacket(bool Append);
  virtual void SaveDataPacket(bool Sorted);
  virtual void GetLoadFieldList(rtl::TList* List);
  // Takes the next field text off the front of S, a view into the line, and answers it unquoted;
  // a line is read in one pass however many columns it has.
  virtual rtl::String GetLoadFieldText(std::string_view& S);
  virtual void GetSaveFieldList(rtl::TList* List);
  virtual rtl::String GetSaveFieldText(const rtl::String& S);
  virtual void AssignDataPacket(rtl::TDataSet* DataSet);
  virtual void AssignDataSet(rtl::TDataSet* DataSet, bool Append);
  virtual void GetAssignFieldList(rtl::TDataSet* DataSet, rtl::TList* TargetFields,
                                  rtl::TList* SourceFields);

  // --- Non-virtual helpers that the engine's sources share. Each topic's fields (below) are
  // written only by its own source; the others read them through these or ask its operations.
  // The record buffer the state selects (none: false).
  bool GetRecordBuffer(rtl::TRecordBuffer& Buffer);
  // The value slot of Field in Buffer: the field's position in the flattened field list
  // (SFieldNotFound for a field that has none here).
  rtl::Variant& FieldSlot(rtl::TRecordBuffer Buffer, rtl::TField* Field);
  // Field's value in Buffer's slot, asked for through DoOnGetFieldData when the slot is empty
  // (and cached there, Null included).
  const rtl::Variant& FetchedValue(rtl::TRecordBuffer Buffer, rtl::TField* Field);
  // Records the field fingerprint and answers whether the fields changed since the last call.
  bool FieldListChanged();
  const std::vector<rtl::TField*>& GetModifiedFields() const { return FModifiedFields; }
  // Whether the rows changed since the backing file was read or written.
  bool GetDataChanged() const { return FDataChanged; }
  void SetDataChanged(bool Value) { FDataChanged = Value; }
  void InitFieldDefsFromDataSetField();
  void InitFieldDefsFromFields();
  // The key fields made from IndexFieldNames once there are fields, and dropped.
  void SetupIndexFields();
  void ClearIndexFields();
  // The key field Name names; a name that is a field and a word that is no direction, or that
  // holds a comma, gets a message saying so.
  rtl::TField* IndexFieldByName(const rtl::String& Name) const;
  TWexIndexList* GetIndexList() const { return FIndexList.get(); }
  bool LocateRecord(std::string_view KeyFields, const rtl::Variant& KeyValues,
                    rtl::TLocateOptions Options);
  rtl::TMasterDataLink* GetMasterDataLink() const { return FMasterDataLink.get(); }

 private:
  friend class TWexBlobStream;
  friend class TWexRowWriter;
  friend class TWexSortKeys;

  // The slot of a field that the list's slot table does not show there: found in the field list
  // (which is brought up to date), and the table laid out again from the list.
  rtl::Integer LaySlots(rtl::TField* Field);
  // A field freed (or taken out of the list) while the dataset is open: its slot is kept
  // unused, and no list of the dataset's keeps a pointer to it.
  void ForgetRemovedFields();
  // FetchedValue's question to DoOnGetFieldData, for a data field's empty Slot of Buffer.
  void FetchValue(rtl::TRecordBuffer Buffer, rtl::TField* Field, rtl::Variant& Slot);

  // The cursor's fetch without the record filter: fills Buffer with the row before, at or
  // after the cursor and moves the cursor onto it (grBOF and grEOF leave the cursor alone).
  rtl::TGetResult InternalGetRecord(rtl::TRecordBuffer Buffer, rtl::TGetMode GetMode, bool DoCheck);
  // Moves the cursor onto row number Row and makes Buffer that row's, every value unfetched.
  void PlaceRow(rtl::TRecordBuffer Buffer, rtl::Integer Row);

  // A write of a field value, from a buffer or held: the slot it goes to, once the state and
  // a data field's ReadOnly allow it, and storing the value there (noting a data field as
  // modified, and telling of the change in an edit state).
  rtl::Variant& WritableSlot(rtl::TField* Field);
  void StoreValue(rtl::Variant& Slot, rtl::TField* Field, rtl::Variant Value);

  // The sorted order as rows change: whether Field is a key field; every row sorted again after
  // a recount; a posted row placed (a new one, or one whose key may have moved), staying the
  // current row; a deleted row taken out. Without an index list they do nothing.
  bool IsIndexField(const rtl::TField* Field) const;
  // Drops the key fields that Gone answers true for; the rows keep their order, and the keys
  // after a dropped one keep their directions.
  void DropIndexFields(const std::function<bool(const rtl::TField*)>& Gone);
  void SortAllRows();
  void PlacePostedRow(rtl::Integer Index, bool Inserted);
  void RemoveSortedRow(rtl::Integer Index);

  // The tests the record filter runs besides OnFilterRecord: a locate's, while it scans, and a
  // detail's, while its master holds values. EndDetailFilter drops the detail's values.
  bool IsLocating() const { return FLocate.Running; }
  bool IsLocatingByKeyValues() const { return FLocate.KeyTest != nullptr; }
  bool IsDetailFiltering() const { return FDetailFilter; }
  void EndDetailFilter();

  // A locate's own comparison (wex_data_locate.cpp). LocateOperations: the definitions of the
  // operations a locate's own comparison stands in for, as this object runs them (nil where the
  // compiler cannot tell). TypedLocateTest: the typed test of the locate being set up, when it
  // can have one, with FLocate.KeyFields found for it.
  // ScanKeyValues: the record filter's scan under gmNext while the locate test is the only
  // one, fetching only the key values of each row into Buffer until one matches.
  std::array<const void*, 4> LocateOperations() const;
  std::optional<TTypedKeyTest> TypedLocateTest();
  rtl::TGetResult ScanKeyValues(rtl::TRecordBuffer Buffer, bool DoCheck);

  // Loading, saving and assigning rows. PacketLine: the packet line of Fields, their names
  // (Header) or their column texts without trailing delimiters. LoadRow runs Load, which appends
  // one row; when that fails, a row still being inserted is cancelled, the cause goes to
  // InternalHandleException, and RaiseRowError raises the operation's own error.
  rtl::String PacketLine(const rtl::TList& Fields, bool Header);
  // Whether GetSaveFieldText is still this class's, so that a save may quote each column text
  // onto its line by the packet's line format as GetSaveFieldText would, without calling it.
  bool QuotesSaveTextsAsDefined() const;
  void LoadRow(const std::function<void()>& Load, const std::function<void()>& RaiseRowError);

  // --- The engine's state, by the sources that own it.
  // The cursor, the values and editing (wex_data_cursor.cpp, wex_data_values.cpp,
  // wex_data_editing.cpp).
  bool FCursorOpen = false;
  rtl::Integer FRecordSize = 0;
  rtl::Integer FRecordCount = 0;
  rtl::Integer FRecordNumber = -1;
  // The field fingerprint is as wide as a pointer, so that two fields never share it.
  std::uintptr_t FFieldListSum = 0;
  rtl::TRecordBuffer FFilterBuffer = nullptr;
  // The field of each value slot of the record buffers, the flattened field list as it was
  // when the cursor opened; a field that leaves the list while open leaves nil behind, so that
  // the other fields keep their values and a field made later at its address gets no slot.
  std::vector<rtl::TField*> FSlotFields;
  // The slot of the field at each position of the flattened list (-1: none), so that a read
  // finds its slot at the position the field notes (TField::GetFieldListIndex) without asking
  // the field list. Emptied when the field list changes; the next read that misses it lays it
  // again.
  std::vector<rtl::Integer> FListSlots;
  TWexCustomData* FParentDataSet = nullptr;
  bool FReadOnly = false;
  std::vector<rtl::TField*> FModifiedFields;
  bool FFieldChange = false;
  bool FDataChanged = false;

  // Field definitions (wex_data_fielddefs.cpp).
  bool FStoreDefs = false;
  bool FInitCreateFields = false;
  rtl::String FInternalCalcFieldNames;
  rtl::Integer FDefaultWidth = 30;

  // Sorting (wex_data_sorting.cpp).
  bool FReversed = false;
  std::vector<rtl::TField*> FIndexFields;
  // The text last given or built: reading IndexFieldNames keeps the text it builds from the
  // key fields (hence mutable), and the keys are made again from it after closing cleared them.
  mutable rtl::String FIndexFieldNames;
  bool FIndexFieldState = false;
  std::uint32_t FIndexDescFields = 0;
  std::unique_ptr<TWexIndexList> FIndexList;
  // The keys held for the full sort that is running, if any (not owned).
  const TWexSortKeys* FSortKeys = nullptr;
  // This class's CompareRecords, noted while constructing: a sort compares held keys without
  // calling CompareRecords only while the object's is still this one (TWexSortKeys).
  const void* FOwnCompareRecords = nullptr;

  // Filtering and locate (wex_data_locate.cpp).
  // The locate that is running, if any: its key, values and options, whether the key is one
  // name (whose value is the field's, not an array), the fields it names (found on the first
  // row a locate tests, or before the scan for a typed test) and its typed test, if it has one
  // (not owned).
  struct TLocateState {
    bool Running = false;
    rtl::String Fields;
    rtl::Variant Values;
    rtl::TLocateOptions Options;
    bool OneName = false;
    std::vector<rtl::TField*> KeyFields;
    const TTypedKeyTest* KeyTest = nullptr;
  };
  TLocateState FLocate;
  // Puts aside the locate that is running, the row its record filter tests and the cursor
  // while a data event runs a locate or lookup of its own, and puts them back after.
  class TNestedLocateScope;
  // This class's LocateOperations, noted while constructing: a locate compares the key values
  // itself only while the object's are still these.
  std::array<const void*, 4> FOwnLocateOperations{};

  // Master-detail (wex_data_master.cpp).
  std::unique_ptr<rtl::TMasterDataLink> FMasterDataLink;
  bool FDetailFilter = false;
  rtl::String FDetailFields;
  rtl::Variant FDetailValues;

  // Files and the packet (wex_data_files.cpp, wex_data_copy.cpp).
  rtl::TCreatedOnFirstUse<TWexDataAssign, TWexCustomData> FDataAssign{
      this, &TWexCustomData::CreateDataAssign};
  rtl::TCreatedOnFirstUse<TWexDataFormat, TWexCustomData> FDataFormat{
      this, &TWexCustomData::CreateDataFormat};
  rtl::TCreatedOnFirstUse<TWexDataPacket, TWexCustomData> FDataPacket{
      this, &TWexCustomData::CreateDataPacket};
  rtl::String FFileName;
  bool FOpeningFile = false;
  bool FAllowSaving = true;
  // This class's GetSaveFieldText, noted while constructing (QuotesSaveTextsAsDefined).
  const void* FOwnSaveFieldText = nullptr;

  // The events of the data operations.
  TCountRecordsEvent FOnCountRecords;
  TCreateNestedEvent FOnCreateNested;
  TGetFieldDataEvent FOnGetFieldData;
  TSetFieldDataEvent FOnSetFieldData;
  TInsertRecordEvent FOnInsertRecord;
  TDeleteRecordEvent FOnDeleteRecord;
  TCompareRecordsEvent FOnCompareRecords;
};

// TWexCustomData with its properties published for the designer and for form files; it adds
// nothing else.
class WEXCORE_API TWexData : public TWexCustomData {
  RTL_DECLARE_CLASS(TWexData, TWexCustomData)

 public:
  using TWexCustomData::TWexCustomData;
  ~TWexData() override;
};

}  // namespace wex
