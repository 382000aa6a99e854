// TWexPickList: the list it shows, the field layout, and the rows answered from the list's lines.
#include "core/pick/wex_pick_list.h"

#include "rtl/db/field_defs.h"

namespace wex {

using namespace rtl;

namespace {

constexpr char DefaultListFieldName[] = "Item";
constexpr Integer DefaultListFieldSize = 20;
// The internal list's delimiter: a character no typed text holds, so that a TWexPickText line
// parts at it and nowhere else.
constexpr WideChar InternalDelimiter = 27;

}  // namespace

RTL_IMPLEMENT_CLASS(TWexPickList)
RTL_REGISTER_CLASS(TWexPickList);

TWexPickList::TWexPickList(TComponent* AOwner)
    : TWexCustomData(AOwner),
      FListFieldName(DefaultListFieldName),
      FListFieldSize(DefaultListFieldSize) {}

TWexPickList::~TWexPickList() {
  // Closing may save the rows, which reads the list: close while it and the overrides are here.
  Destroying();
  Close();
  FreeListInstance();
}

// --- The list

TStrings* TWexPickList::GetListInstance() {
  if (FListInstance == nullptr) {
    FListInternal = std::make_unique<TStringList>();
    FListInternal->SetDelimiter(InternalDelimiter);
    FListInstance = FListInternal.get();
  }
  return FListInstance;
}

void TWexPickList::SetListInstance(TStrings* Value) {
  CheckInactive();
  // Handing back the list held would free an internal list and keep its address.
  if (Value != nullptr && Value == FListInstance) return;
  FreeListInstance();
  FListInstance = Value;
}

void TWexPickList::FreeListInstance() {
  FListInstance = nullptr;
  FListInternal.reset();
}

// --- The layout

void TWexPickList::SetListFieldName(const String& Value) {
  ChangeLayout(FListFieldName, Value.empty() ? String(DefaultListFieldName) : Value);
}

bool TWexPickList::IsListFieldNameStored() const { return FListFieldName != DefaultListFieldName; }

void TWexPickList::SetListFieldSize(Integer Value) {
  ChangeLayout(FListFieldSize, Value <= 0 ? DefaultListFieldSize : Value);
}

void TWexPickList::InternalInitFieldDefs() {
  if (GetFieldDefs()->GetCount() == 0) {
    InitFieldDefsFromList();
  } else {
    TWexCustomData::InternalInitFieldDefs();
  }
}

void TWexPickList::InitFieldDefsFromList() {
  GetFieldDefs()->Add(FListFieldName, ftString, FListFieldSize);
}

// --- Rows

bool TWexPickList::GetDataReaded() { return true; }

bool TWexPickList::GetDataStored() { return true; }

void TWexPickList::DoOnCountRecords(Integer& Count) { Count = GetListInstance()->GetCount(); }

void TWexPickList::DoOnGetFieldData(Integer Index, TField*, Variant& Data) {
  Data = GetListInstance()->Get(Index);
}

void TWexPickList::DoOnSetFieldData(Integer Index, TField*, const Variant& Data) {
  GetListInstance()->Put(Index, VarToStr(Data));
}

void TWexPickList::DoOnInsertRecord(Integer Index) { GetListInstance()->Insert(Index, ""); }

void TWexPickList::DoOnDeleteRecord(Integer Index) { GetListInstance()->Delete(Index); }

}  // namespace wex
