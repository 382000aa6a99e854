// Files and the packet of a TWexCustomData: the data format, data packet and data-assign list it
// owns and what the packet operations may do with its rows; rows into data packet lines and
// back, the columns either way takes, one field text in the packet's line format, emptying the
// packet and the rows, and the text file that backs the dataset (FileName), read after every
// open and written back on close when the rows changed.
//
// Rows are never written behind the dataset's back: every loaded row goes through Append, the
// fields' Text and Post, so it reaches the application through the data events. Each operation
// runs inside the bulk frame (wex_data_bulk_internal.h) and the packet's format exchange, and
// restores the thread's formatting settings and Null switch on every exit.
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/data/messages.h"
#include "core/data/wex_custom_data.h"
#include "core/data/wex_data_bulk_internal.h"
#include "core/data/wex_data_packet.h"
#include "core/data/wex_definition_internal.h"
#include "core/data/wex_row_writer_internal.h"
#include "core/data/wex_scoped_flag_internal.h"
#include "rtl/classes/file_stream.h"
#include "rtl/db/date_fields.h"
#include "rtl/db/db_error.h"
#include "rtl/db/field.h"
#include "rtl/db/fields.h"
#include "rtl/db/numeric_fields.h"
#include "rtl/system/files.h"
#include "rtl/system/text.h"

namespace wex {

using namespace rtl;

namespace {

// The types whose values a text line does not carry: bytes and blobs (a wide memo aside),
// cursors, references and the object types, whose values are their children's. A binary
// ftOraBlob is left out as well: its raw bytes in a line would break the file's text encoding.
bool IsColumnType(TFieldType DataType) {
  switch (DataType) {
    case ftBytes:
    case ftVarBytes:
    case ftBlob:
    case ftMemo:
    case ftGraphic:
    case ftFmtMemo:
    case ftParadoxOle:
    case ftDBaseOle:
    case ftTypedBinary:
    case ftCursor:
    case ftADT:
    case ftArray:
    case ftReference:
    case ftDataSet:
    case ftOraBlob:
      return false;
    default:
      return true;
  }
}

TField* FieldAt(const TList& List, Integer Index) { return static_cast<TField*>(List.Get(Index)); }

}  // namespace

// --- Columns

void TWexCustomData::GetSaveFieldList(TList* List) {
  if (List == nullptr) return;
  const TFields& fields = *GetFields();
  for (Integer i = 0; i < fields.GetCount(); ++i) {
    TField* field = fields.GetField(i);
    if (field->GetFieldKind() == fkData && !field->GetReadOnly() &&
        IsColumnType(field->GetDataType())) {
      List->Add(field);
    }
  }
}

void TWexCustomData::GetLoadFieldList(TList* List) {
  if (List == nullptr) return;
  GetSaveFieldList(List);
  if (!GetDataPacket()->GetHeaderRow() || GetDataPacket()->GetCount() == 0) return;
  // Header column i takes the first field not yet taken whose name it holds (ignoring case), or
  // nil; the columns after the one that takes the last field are not read. The fields are found
  // by the hash of their names, so the cost grows with the header's length alone.
  std::vector<TField*> fields;
  std::unordered_multimap<std::size_t, std::size_t> positions;
  for (Integer i = 0; i < List->GetCount(); ++i) {
    fields.push_back(FieldAt(*List, i));
    positions.emplace(NameHash(fields.back()->GetFieldName()), fields.size() - 1);
  }
  std::vector<bool> taken(fields.size(), false);
  std::size_t untaken = fields.size();
  const String header = GetDataPacket()->Get(0);
  std::string_view rest = header;
  std::vector<TField*> columns;
  while (!rest.empty() && untaken > 0) {
    const String name = GetLoadFieldText(rest);
    std::optional<std::size_t> first;
    const auto [begin, end] = positions.equal_range(NameHash(name));
    for (auto entry = begin; entry != end; ++entry) {
      const std::size_t k = entry->second;
      if (!taken[k] && (!first || k < *first) && SameName(fields[k]->GetFieldName(), name)) {
        first = k;
      }
    }
    columns.push_back(first ? fields[*first] : nullptr);
    if (first) {
      taken[*first] = true;
      --untaken;
    }
  }
  while (!columns.empty() && columns.back() == nullptr) columns.pop_back();
  List->Clear();
  for (TField* column : columns) List->Add(column);
}

String TWexCustomData::PacketLine(const TList& Fields, bool Header) {
  if (!Header) return TWexRowWriter(Fields, *this).RowLine();
  const TWexLineFormat& format = GetDataPacket()->GetLineFormat();
  String line;
  for (Integer i = 0; i < Fields.GetCount(); ++i) {
    if (i > 0) line += format.Delimiter();
    line += GetSaveFieldText(FieldAt(Fields, i)->GetFieldName());
  }
  return line;
}

// --- The packet, the data format and the data-assign list

std::unique_ptr<TWexDataAssign> TWexCustomData::CreateDataAssign() {
  return std::make_unique<TWexDataAssign>();
}

std::unique_ptr<TWexDataFormat> TWexCustomData::CreateDataFormat() {
  return std::make_unique<TWexDataFormat>();
}

std::unique_ptr<TWexDataPacket> TWexCustomData::CreateDataPacket() {
  return std::make_unique<TWexDataPacket>();
}

TWexDataAssign* TWexCustomData::GetDataAssign() const { return &FDataAssign.Get(); }

TWexDataFormat* TWexCustomData::GetDataFormat() const { return &FDataFormat.Get(); }

TWexDataPacket* TWexCustomData::GetDataPacket() const { return &FDataPacket.Get(); }

void TWexCustomData::SetDataAssign(const TWexDataAssign* Value) { GetDataAssign()->Assign(Value); }

bool TWexCustomData::IsDataAssignStored() const { return GetDataAssign()->GetCount() > 0; }

void TWexCustomData::SetDataFormat(const TWexDataFormat* Value) { GetDataFormat()->Assign(Value); }

void TWexCustomData::SetDataPacket(const TStrings* Value) {
  GetDataPacket()->Assign(Value);
  // The string list's Assign takes over a sorted source's sorting, which would sort the lines
  // added later, the header among them: the packet keeps its lines in the order given.
  GetDataPacket()->SetSorted(false);
}

bool TWexCustomData::IsDataPacketStored() const { return GetDataPacket()->GetCount() > 0; }

bool TWexCustomData::GetDataReaded() { return FOnCountRecords && FOnGetFieldData; }

bool TWexCustomData::GetDataStored() {
  return FOnCountRecords && FOnGetFieldData && FOnSetFieldData && FOnInsertRecord &&
         FOnDeleteRecord;
}

void TWexCustomData::CheckDataReaded() {
  if (!GetDataReaded()) DatabaseError(SDataSetCannotRead, this);
}

void TWexCustomData::CheckDataStored() {
  if (!GetDataStored()) DatabaseError(SDataSetCannotStore, this);
}

String TWexCustomData::GetSaveFieldText(const String& S) {
  return GetDataPacket()->GetLineFormat().QuoteText(S);
}

bool TWexCustomData::QuotesSaveTextsAsDefined() const {
  return FOwnSaveFieldText != nullptr &&
         DefinitionCalled(*this, &TWexCustomData::GetSaveFieldText) == FOwnSaveFieldText;
}

String TWexCustomData::GetLoadFieldText(std::string_view& S) {
  return GetDataPacket()->GetLineFormat().TakeText(S);
}

// --- Rows and the packet

void TWexCustomData::SaveDataPacket(bool Sorted) {
  CheckDataReaded();
  TWexBulkFrame frame(nullptr, this, {.KeepIndex = Sorted});
  {
    TWexDataPacket& packet = *GetDataPacket();
    TWexPacketRollback rollback(*this);
    packet.Clear();
    packet.InitDataFormat(GetDataFormat());
    TWexDataFormatGuard exchange(packet);
    TList columns;
    GetSaveFieldList(&columns);
    {
      TUpdateGuard update(packet);
      if (packet.GetHeaderRow()) packet.Add(PacketLine(columns, true));
      TWexRowWriter rows(columns, *this);
      for (First(); !GetEof(); Next()) packet.Add(rows.RowLine());
    }
    First();
    rollback.Commit();
  }
  frame.Finish();
}

void TWexCustomData::LoadDataPacket(bool Append) {
  CheckDataStored();
  CheckBrowseMode();
  // The columns are known before the rows present are deleted, so that a packet that feeds no
  // field leaves them in place.
  TList columns;
  GetLoadFieldList(&columns);
  if (columns.GetCount() == 0) DatabaseError(SNoFieldsToLoad, this);
  if (!Append) ClearDataSet();
  TWexBulkFrame frame(nullptr, this, {.FirstOnExit = true});
  {
    const TWexDataPacket& packet = *GetDataPacket();
    TNullStrictConvertGuard nullStrict(false);
    TWexDataFormatGuard exchange(*GetDataPacket());
    Integer lineIndex = packet.GetHeaderRow() ? 1 : 0;
    String line;
    // Made once for all the rows: the closures read the line of the moment.
    const std::function<void()> load = [&] {
      TDataSet::Append();
      std::string_view rest = line;
      for (Integer j = 0; j < columns.GetCount(); ++j) {
        const String text = GetLoadFieldText(rest);
        if (TField* field = FieldAt(columns, j)) field->SetText(text);
        if (rest.empty()) break;
      }
      Post();
    };
    const std::function<void()> raiseRowError = [&] {
      DatabaseErrorFmt(SErrorLoadingLine, {lineIndex, MessageQuote(line)}, this);
    };
    for (; lineIndex < packet.GetCount(); ++lineIndex) {
      line = packet.Get(lineIndex);
      if (!line.empty()) LoadRow(load, raiseRowError);
    }
  }
  frame.Finish();
}

void TWexCustomData::LoadRow(const std::function<void()>& Load,
                             const std::function<void()>& RaiseRowError) {
  try {
    Load();
  } catch (...) {
    const std::exception_ptr cause = std::current_exception();
    if (GetState() == dsInsert) {
      try {
        Cancel();
      } catch (...) {
        InternalHandleException();
      }
    }
    InternalHandleException();
    try {
      RaiseRowError();
    } catch (Exception& rowError) {
      rowError.SetInnerException(cause);
      throw;
    }
  }
}

void TWexCustomData::ClearDataPacket() {
  GetDataPacket()->Clear();
  if (GetActive() && FFileName.empty() && IsDesigning(*this) && GetDataStored()) ClearDataSet();
}

void TWexCustomData::ClearDataSet() {
  CheckBrowseMode();
  // Rows hidden by a filter go too: only the filter tells whether there are any.
  if (IsEmpty() && !GetFiltered()) return;
  TWexBulkFrame frame(nullptr, this);
  while (!IsEmpty()) {
    Last();
    Delete();
  }
  frame.Finish();
}

// --- The backing file

void TWexCustomData::LoadFromFile(const String& FileName, bool Append) {
  if (FOpeningFile) return;
  if (IsDesigning(*this) && !GetDataStored()) return;
  const TScopedFlag opening(FOpeningFile);
  const String& name = FileName.empty() ? FFileName : FileName;
  // A file the caller names must exist (EFOpenError before anything changes); the dataset's own
  // file may not exist yet, and then the packet's lines are loaded.
  std::optional<TFileStream> file;
  if (!FileName.empty() || (!name.empty() && FileExists(name))) file.emplace(name, fmOpenRead);
  FAllowSaving = false;
  if (file) {
    GetDataPacket()->Clear();
    GetDataPacket()->InitDataFormat(GetDataFormat());
    GetDataPacket()->LoadFromStream(*file);
  }
  if (GetDataPacket()->GetCount() > 0) LoadDataPacket(Append);
  SetDataChanged(false);
  FAllowSaving = true;
  if (!KeepsRowsInPacket(*this)) GetDataPacket()->Clear();
}

void TWexCustomData::SaveToFile(const String& FileName, bool Sorted) {
  if (FOpeningFile) return;
  if (IsDesigning(*this) && !GetDataReaded()) return;
  String name = FileName;
  if (name.empty() && !FFileName.empty() && (GetDataChanged() || !FileExists(FFileName))) {
    name = FFileName;
  }
  if (name.empty()) return;
  // After a failed load the file holds rows the dataset does not: it is not overwritten.
  if (!FAllowSaving && name == FFileName) return;
  SaveDataPacket(Sorted);
  // The packet keeps the rows on the same terms whether or not the file could be written.
  const auto tidyPacket = [this] {
    if (!KeepsRowsInPacket(*this)) GetDataPacket()->Clear();
  };
  try {
    GetDataPacket()->SaveToFile(name);
  } catch (...) {
    tidyPacket();
    throw;
  }
  tidyPacket();
}

void TWexCustomData::SetFileName(const String& Value) {
  if (Value == FFileName) return;
  // Changed rows belong to the old file: closing writes them there.
  if (GetActive() && GetDataChanged()) Close();
  FFileName = Value;
  GetDataFormat()->SetFileNameStored(!Value.empty());
}

void TWexCustomData::DoAfterOpen() {
  try {
    LoadFromFile(String(), false);
  } catch (...) {
    InternalHandleException();
  }
  Inherited::DoAfterOpen();
}

void TWexCustomData::SetActive(bool Value) {
  const TComponentState state = GetComponentState();
  if (!state.Contains(csReading) && !Value && GetActive() && !FFileName.empty() &&
      !state.Contains(csDesigning)) {
    // What is being edited was never posted: it is dropped, not saved.
    if (IsEditState(GetState())) Cancel();
    try {
      SaveToFile(String(), false);
    } catch (...) {
      InternalHandleException();
    }
  }
  Inherited::SetActive(Value);
  if (!GetActive()) {
    SetDataChanged(false);
    FAllowSaving = true;
  }
}

}  // namespace wex
