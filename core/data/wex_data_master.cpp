// Master-detail linking of TWexCustomData. The detail keeps all its rows and hides, through the
// record filter of GetRecord, those whose DetailFields differ from the master's current
// MasterFields values. The master link reports when those values may have changed; the detail
// then takes them and reads its rows again from the first.
#include "core/data/wex_custom_data.h"
#include "core/data/wex_key_match_internal.h"
#include "rtl/db/fields.h"
#include "rtl/db/messages.h"

namespace wex {

using namespace rtl;

namespace {

// Whether the master's key values are still those the detail filter holds. Values that cannot
// be compared with them (the master fields were changed to fields of another type) are new.
bool SameMasterValues(const Variant& Values, const Variant& Held) {
  try {
    return SameKeyValues(Values, Held);
  } catch (const EVariantError&) {
    return false;
  }
}

}  // namespace

TDataSource* TWexCustomData::GetDataSource() const { return FMasterDataLink->GetDataSource(); }

void TWexCustomData::SetDataSource(TDataSource* Value) {
  if (IsLinkedTo(Value)) DatabaseError(SCircularDataLink, this);
  FMasterDataLink->SetDataSource(Value);
}

String TWexCustomData::GetMasterFields() const { return FMasterDataLink->GetFieldNames(); }

void TWexCustomData::SetMasterFields(const String& Value) {
  try {
    FMasterDataLink->SetFieldNames(Value);
    // The same names on both sides are kept once, as MasterFields.
    if (!Value.empty() && Value == FDetailFields) FDetailFields.clear();
  } catch (...) {
    // A closed detail has no filter to drop (closing dropped it).
    if (GetActive()) MasterDisabled(this);
    throw;
  }
}

String TWexCustomData::GetDetailFields() const {
  return FDetailFields.empty() ? GetMasterFields() : FDetailFields;
}

void TWexCustomData::SetDetailFields(const String& Value) {
  if (Value == GetDetailFields()) return;
  FDetailFields = Value;
  if (!FMasterDataLink->GetActive() || GetMasterFields().empty()) return;
  try {
    MasterChanged(this);
  } catch (...) {
    MasterDisabled(this);
    throw;
  }
}

bool TWexCustomData::MasterDetail(bool Value) {
  if (!Value) {
    if (!FDetailFilter) return false;
    EndDetailFilter();
    return true;
  }
  const String masterFields = GetMasterFields();
  // Without an open master there are no values to filter by.
  if (masterFields.empty() || !FMasterDataLink->GetActive()) return false;
  const String detailFields = GetDetailFields();
  GetFields()->CheckFieldNames(detailFields);
  Variant values = FMasterDataLink->GetDataSet()->GetFieldValue(masterFields);
  if (FDetailFilter && SameMasterValues(values, FDetailValues)) return false;
  FDetailValues = std::move(values);
  FDetailFilter = true;
  return true;
}

void TWexCustomData::EndDetailFilter() {
  FDetailValues = Unassigned();
  FDetailFilter = false;
}

void TWexCustomData::DetailFilter(bool& Accept) {
  Accept = SameKeyValues(GetFieldValue(GetDetailFields()), FDetailValues);
}

void TWexCustomData::MasterChanged(TObject*) {
  if (!GetActive()) return;
  CheckBrowseMode();
  if (MasterDetail(true)) First();
}

void TWexCustomData::MasterDisabled(TObject*) {
  try {
    CheckBrowseMode();
  } catch (...) {
    // The master is gone whatever becomes of the pending row: the filter ends now, and every
    // row shows once that row is posted or cancelled.
    MasterDetail(false);
    throw;
  }
  if (MasterDetail(false)) Refresh();
}

void TWexCustomData::CheckDetails() { MasterChanged(nullptr); }

}  // namespace wex
