// TMemoryDataSet: a dataset whose rows live in memory, one Variant per column. The tests, the
// demonstration and the benchmarks use it; it is also the smallest complete example of a dataset
// class written on the framework's record-cursor protocol.
//
//   auto* fruit = new wextest::TMemoryDataSet(Form);
//   fruit->GetFieldDefs()->Add("Name", rtl::ftString, 20);
//   fruit->GetFieldDefs()->Add("Stock", rtl::ftInteger);
//   fruit->SetRows({{"Apple", 12}, {"Pear", 3}});
//   fruit->Open();                                  // fields made from the definitions
//   fruit->Last();
//   fruit->Edit();
//   fruit->FieldByName("Stock")->SetAsInteger(4);
//   fruit->Post();                                  // fruit->GetRows()[1][1] is now 4
//
// Columns are the field definitions, in order; each row holds one value per column (Null for no
// value). When a dataset opens without definitions but with persistent data fields, it makes
// one definition per data field. Columns of object types (ftADT, ftArray, ftDataSet) and of
// types without a value buffer are refused on open.
//
// Record buffers hold a header (the row's identity and bookmark flag) and one Variant per field
// of the flattened field list; a field finds its Variant through its Offset, set on open.
// Calculated and lookup fields live only in the buffers. Posting copies the data fields of the
// buffer into the row; nothing reaches the rows before that.
//
// Bookmarks are row identities: each row gets a number of its own when it is stored, so a
// bookmark keeps naming its row when rows before it are inserted or deleted, and stops being
// valid when its row is deleted (GotoBookmark then raises SRecordNotFound). CompareBookmarks
// orders bookmarks by their rows' positions.
//
// While Filtered is true and OnFilterRecord is assigned, GetRecord shows only the rows the
// handler accepts, and RecNo, RecordCount, Locate and Lookup count and search those rows only
// (by running the filter over the rows). An error raised by the handler goes to the application's
// exception handler and hides the row. Locate and Lookup compare the key fields' values: exactly
// (VarSameValue), or with loCaseInsensitive ignoring the case of texts (AnsiSameText) and with
// loPartialKey letting the last key value be a prefix of a text. Several key fields take a
// variant array of as many values (SFieldValuesMismatch otherwise).
//
// RecNo is 1-based; SetRecNo refuses a number outside 1 to RecordCount (SRecNoOutOfRange), and
// any number on an empty dataset (SDataSetEmpty). A value a column's type cannot hold (70000 in an
// ftSmallint column) raises the variant's overflow error when it is read, rather than wrap.
#pragma once

#include <string_view>
#include <vector>

#include "rtl/db/dataset.h"
#include "rtl/system/variant.h"

namespace wextest {

// Messages of the test dataset.
inline constexpr char SRowWidthMismatch[] = "Row %d holds %d values for %d columns";
inline constexpr char SColumnTypeNotSupported[] =
    "Column '%s' of type %s cannot be kept in a memory dataset";
inline constexpr char SRecNoOutOfRange[] = "Record number %d is outside 1 to %d";

// One row: a value per column, in the order of the field definitions.
using TMemoryRow = std::vector<rtl::Variant>;

class TMemoryDataSet : public rtl::TDataSet {
  RTL_DECLARE_CLASS(TMemoryDataSet, rtl::TDataSet)

 public:
  explicit TMemoryDataSet(rtl::TComponent* AOwner);
  ~TMemoryDataSet() override;

  // The rows as stored now. SetRows replaces them and needs a closed dataset (SDataSetOpen);
  // their widths are checked against the columns on open (SRowWidthMismatch).
  std::vector<TMemoryRow> GetRows() const;
  void SetRows(std::vector<TMemoryRow> Rows);

  // A read-only dataset refuses Edit, Insert, Append and Delete (SDataSetReadOnly). Published,
  // default false; the class is registered, so a form file can make one by name.
  bool GetReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value) { FReadOnly = Value; }
  bool GetCanModify() const override { return !FReadOnly; }

  rtl::Integer GetRecNo() override;
  void SetRecNo(rtl::Integer Value) override;
  rtl::Integer GetRecordCount() const override;

  bool BookmarkValid(const rtl::TBookmark& Bookmark) override;
  rtl::Integer CompareBookmarks(const rtl::TBookmark& Bookmark1,
                                const rtl::TBookmark& Bookmark2) override;

  // Reads and writes the value of Field in the buffer the state selects: the active record in
  // browse and edit states (none in browse state on an empty dataset), the calculation buffer
  // while calculated fields are computed, the buffer under test while filtering. Writing needs
  // an editing, calculation or filter state (SNotEditing); a read-only data field is refused
  // while editing (SFieldReadOnly) and every data field is validated (TField::Validate).
  using rtl::TDataSet::GetFieldData;
  using rtl::TDataSet::SetFieldData;
  bool GetFieldData(rtl::TField* Field, void* Buffer) override;
  bool GetFieldData(rtl::TField* Field, void* Buffer, bool NativeFormat) override;
  void SetFieldData(rtl::TField* Field, const void* Buffer) override;
  void SetFieldData(rtl::TField* Field, const void* Buffer, bool NativeFormat) override;

  bool Locate(std::string_view KeyFields, const rtl::Variant& KeyValues,
              rtl::TLocateOptions Options) override;
  rtl::Variant Lookup(std::string_view KeyFields, const rtl::Variant& KeyValues,
                      std::string_view ResultFields) override;

 protected:
  // --- The record-cursor protocol.
  rtl::TRecordBuffer AllocRecordBuffer() override;
  void FreeRecordBuffer(rtl::TRecordBuffer& Buffer) override;
  rtl::Word GetRecordSize() override;
  rtl::TGetResult GetRecord(rtl::TRecordBuffer Buffer, rtl::TGetMode GetMode,
                            bool DoCheck) override;
  void GetBookmarkData(rtl::TRecordBuffer Buffer, void* Data) override;
  void SetBookmarkData(rtl::TRecordBuffer Buffer, const void* Data) override;
  rtl::TBookmarkFlag GetBookmarkFlag(rtl::TRecordBuffer Buffer) override;
  void SetBookmarkFlag(rtl::TRecordBuffer Buffer, rtl::TBookmarkFlag Value) override;
  bool IsCursorOpen() const override { return FCursorOpen; }
  void InternalOpen() override;
  void InternalClose() override;
  void InternalFirst() override { FCursor = -1; }
  void InternalLast() override { FCursor = RowCount(); }
  void InternalSetToRecord(rtl::TRecordBuffer Buffer) override;
  void InternalGotoBookmark(const void* Bookmark) override;
  void InternalInitRecord(rtl::TRecordBuffer Buffer) override;
  // Without definitions but with persistent data fields: one definition per data field.
  void InternalInitFieldDefs() override;
  void InternalPost() override;
  void InternalDelete() override;
  void ClearCalcFields(rtl::TRecordBuffer Buffer) override;

 private:
  // A stored row: its identity (the bookmark) and its values.
  struct TStoredRow {
    rtl::Integer Id;
    TMemoryRow Values;
  };

  rtl::Integer RowCount() const { return static_cast<rtl::Integer>(FRows.size()); }
  // The position of the row with identity Id (trying Hint first), or -1.
  rtl::Integer IndexOfRow(rtl::Integer Id, rtl::Integer Hint = -1) const;
  // The row a buffer holds, or -1 when it holds none (an inserted row, a deleted one).
  rtl::Integer RowOfBuffer(rtl::TRecordBuffer Buffer) const;
  // Copies row Row into Buffer and computes its calculated fields.
  void LoadRow(rtl::TRecordBuffer Buffer, rtl::Integer Row);
  // Values with the data fields' values of Buffer written over them.
  TMemoryRow RowOfValues(rtl::TRecordBuffer Buffer, TMemoryRow Values) const;
  // Moves the cursor one row (or, for gmCurrent, stays) and fills Buffer from it; the cursor does
  // not move when there is no such row.
  rtl::TGetResult FetchRecord(rtl::TRecordBuffer Buffer, rtl::TGetMode GetMode, bool DoCheck);

  // Filtering: whether OnFilterRecord hides rows now, and whether it accepts Buffer's row (an
  // error in the handler goes to the exception handler and rejects the row).
  bool Filtering() const;
  bool Accepts(rtl::TRecordBuffer Buffer);
  // The positions of the rows the filter shows, in order.
  std::vector<rtl::Integer> VisibleRows();
  // The first visible row whose KeyFields match KeyValues, left loaded in FScratch; -1 when none.
  rtl::Integer FindRow(std::string_view KeyFields, const rtl::Variant& KeyValues,
                       rtl::TLocateOptions Options);
  // Runs Work with the fields reading and writing Buffer (state dsFilter), then restores the
  // state.
  template <class F>
  void ReadingBuffer(rtl::TRecordBuffer Buffer, F&& Work);

  // Slot Slot of Buffer; the slot of Field (its Offset), checked to be one of this dataset's.
  rtl::Variant& SlotOf(rtl::TRecordBuffer Buffer, rtl::Integer Slot) const;
  rtl::Integer SlotOfField(const rtl::TField* Field) const;
  // The buffer the current state reads and writes, or nil.
  rtl::TRecordBuffer StateBuffer() const;
  // Lays out the slots of the fields and checks the record size.
  void PrepareColumns();

  std::vector<TStoredRow> FRows;
  rtl::Integer FNextId = 1;
  bool FReadOnly = false;
  bool FCursorOpen = false;
  // The cursor: a row position, -1 before the first row, RowCount() after the last.
  rtl::Integer FCursor = -1;
  // Slots per buffer, and for each slot the column of a data field (-1: calculated or lookup).
  rtl::Integer FSlotCount = 0;
  std::vector<rtl::Integer> FSlotColumns;
  // The buffer under test while filtering.
  rtl::TRecordBuffer FFilterBuffer = nullptr;
  // A buffer of the dataset's own for scans that must not touch the ring.
  rtl::TRecordBuffer FScratch = nullptr;
};

}  // namespace wextest
