// The members of TWexCustomData that carry its rows as text: the data format, data packet and
// data-assign list it owns, what the packet operations may do with its rows, and one field
// text in the line format of its packet.
#include "core/data/messages.h"
#include "core/data/wex_custom_data.h"
#include "core/data/wex_data_packet.h"
#include "rtl/db/db_error.h"

namespace wex {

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

String TWexCustomData::GetLoadFieldText(String& S) {
  std::string_view rest = S;
  String text = GetDataPacket()->GetLineFormat().TakeText(rest);
  S.erase(0, S.size() - rest.size());
  return text;
}

}  // namespace wex
