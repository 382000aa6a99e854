// Locate and lookup of TWexCustomData. Like filtering and the framework's find operations, they
// have no query of their own: they run through the record filter of GetRecord, which fetches
// the candidate rows one after another and asks the detail filter, the locate test and
// OnFilterRecord about each. A locate is a scan from the first row with the locate test
// switched on.
#include "core/data/wex_custom_data.h"
#include "core/data/wex_key_match_internal.h"
#include "rtl/db/field.h"

namespace wex {

using namespace rtl;

void TWexCustomData::LocateFilter(bool& Accept) {
  // The key fields are found by name once per locate, on its first row, where a name that
  // finds no field fails the scan as it always has.
  if (FLocateKeyFields.empty()) {
    FLocateOneName = FLocateFields.find(';') == String::npos;
    if (FLocateOneName)
      FLocateKeyFields.push_back(FieldByName(FLocateFields));
    else
      GetFieldList(FLocateKeyFields, FLocateFields);
  }
  // One name gives its field's value, several an array of values, as GetFieldValue does.
  if (FLocateOneName) {
    Accept = KeyValuesMatch(FLocateKeyFields.front()->GetValue(), FLocateValues, FLocateOptions);
    return;
  }
  Variant values = VarArrayCreate(0, static_cast<Integer>(FLocateKeyFields.size()) - 1, varVariant);
  for (std::size_t i = 0; i < FLocateKeyFields.size(); ++i)
    VarArrayPut(values, FLocateKeyFields[i]->GetValue(), static_cast<Integer>(i));
  Accept = KeyValuesMatch(values, FLocateValues, FLocateOptions);
}

bool TWexCustomData::LocateRecord(std::string_view KeyFields, const Variant& KeyValues,
                                  TLocateOptions Options) {
  CheckBrowseMode();
  UpdateCursorPos();
  CursorPosChanged();
  TGetResult result = grError;
  try {
    FLocateFields = String(KeyFields);
    FLocateValues = KeyValues;
    FLocateOptions = Options;
    FLocateKeyFields.clear();
    FLocateFilter = true;
    SetRecordNumber(-1);
    // The record filter moves on until a row passes every test; errors of the tests (an unknown
    // key field, values that cannot be compared) it reports itself and answers grError.
    result = GetRecord(TempBuffer(), gmNext, false);
  } catch (...) {
    // What else fails here fails the scan; it is reported, not passed to the caller.
    InternalHandleException();
  }
  FLocateFilter = false;
  FLocateKeyFields.clear();
  return result == grOK;
}

bool TWexCustomData::Locate(std::string_view KeyFields, const Variant& KeyValues,
                            TLocateOptions Options) {
  DoBeforeScroll();
  const bool found = LocateRecord(KeyFields, KeyValues, Options);
  if (found) {
    // The cursor is on the found row: it becomes the current record, centred in the ring.
    Resync({rmExact, rmCenter});
    DoAfterScroll();
  }
  return found;
}

Variant TWexCustomData::Lookup(std::string_view KeyFields, const Variant& KeyValues,
                               std::string_view ResultFields) {
  if (!LocateRecord(KeyFields, KeyValues, {})) return Null();
  // The found row waits in the temporary buffer; the fields read it as the calculation buffer,
  // with its calculated fields computed.
  const TDataSetState saved = SetTempState(dsCalcFields);
  Variant result;
  try {
    CalculateFields(TempBuffer());
    result = GetFieldValue(ResultFields);
  } catch (...) {
    RestoreState(saved);
    throw;
  }
  RestoreState(saved);
  return result;
}

}  // namespace wex
