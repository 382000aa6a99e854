// Locate and lookup of TWexCustomData. Like filtering and the framework's find operations, they
// have no query of their own: they run through the record filter of GetRecord, which fetches
// the candidate rows one after another and asks the detail filter, the locate test and
// OnFilterRecord about each. A locate is a scan from the first row with the locate test
// switched on.
//
// When the locate test is the only one and the key fields are integer or text fields searched
// for integers or texts, the scan compares the values the data events answer directly
// (ScanKeyValues): it asks the same data events in the same order and leaves the same row in the
// buffer, only without reading each row through the fields.
#include <algorithm>

#include "core/data/wex_custom_data.h"
#include "core/data/wex_definition_internal.h"
#include "core/data/wex_index_list.h"
#include "core/data/wex_key_match_internal.h"
#include "core/data/wex_record_buffer_internal.h"
#include "rtl/db/field.h"
#include "rtl/system/text.h"

namespace wex {

using namespace rtl;

namespace {

// The fields a locate's key names, as GetFieldValue finds them: the field of one name, or the
// fields of a ';'-separated list in their order. Find answers the field of one name.
template <class TFind>
std::vector<TField*> KeyFieldsOf(std::string_view Names, bool OneName, TFind&& Find) {
  if (OneName) return {Find(Names)};
  std::vector<TField*> fields;
  for (std::size_t pos = 0; pos < Names.size();)
    fields.push_back(Find(ExtractFieldName(Names, pos)));
  return fields;
}

}  // namespace

// While the record filter tests a row, its data events may run a locate or lookup in this same
// dataset. That call sets up a locate of its own, moves the cursor and fetches into the temporary
// buffer, which is the row under test; the outer scan goes on from its cursor, with its test, on
// the values of its row, so all three are put back as they were, however the inner call ends.
class TWexCustomData::TNestedLocateScope {
 public:
  explicit TNestedLocateScope(TWexCustomData& Data) : FData(Data), FRow(Data.FFilterBuffer) {
    if (FRow == nullptr) return;
    FLocate = FData.FLocate;
    FRecordNumber = FData.GetRecordNumber();
    FRowNumber = record_buffer::RowNumberOf(FRow);
    FFlag = record_buffer::FlagOf(FRow);
    const Variant* slots = record_buffer::SlotsOf(FRow);
    FSlots.assign(slots, slots + record_buffer::SlotCountOf(FData.FRecordSize));
  }
  ~TNestedLocateScope() {
    if (FRow == nullptr) return;
    FData.FLocate = std::move(FLocate);
    record_buffer::SetRowNumber(FRow, FRowNumber);
    record_buffer::SetFlag(FRow, FFlag);
    std::move(FSlots.begin(), FSlots.end(), record_buffer::SlotsOf(FRow));
    FData.SetRecordNumber(FRecordNumber);
    // The inner call may have left the cursor on a record of the ring; now it stands elsewhere.
    FData.CursorPosChanged();
  }
  TNestedLocateScope(const TNestedLocateScope&) = delete;
  TNestedLocateScope& operator=(const TNestedLocateScope&) = delete;

 private:
  TWexCustomData& FData;
  const TRecordBuffer FRow;  // the row under test; nil when no record filter runs
  TLocateState FLocate;
  Integer FRecordNumber = -1;
  Integer FRowNumber = -1;
  TBookmarkFlag FFlag = bfCurrent;
  std::vector<Variant> FSlots;
};

void TWexCustomData::LocateFilter(bool& Accept) {
  // The key fields are found by name once per locate, on its first row, where a name that
  // finds no field fails the scan as it always has.
  if (FLocate.KeyFields.empty()) {
    FLocate.KeyFields = KeyFieldsOf(FLocate.Fields, FLocate.OneName,
                                    [this](std::string_view Name) { return FieldByName(Name); });
  }
  // One name gives its field's value, several an array of values, as GetFieldValue does.
  if (FLocate.OneName) {
    Accept = KeyValuesMatch(FLocate.KeyFields.front()->GetValue(), FLocate.Values, FLocate.Options);
    return;
  }
  Variant values =
      VarArrayCreate(0, static_cast<Integer>(FLocate.KeyFields.size()) - 1, varVariant);
  for (std::size_t i = 0; i < FLocate.KeyFields.size(); ++i)
    VarArrayPut(values, FLocate.KeyFields[i]->GetValue(), static_cast<Integer>(i));
  Accept = KeyValuesMatch(values, FLocate.Values, FLocate.Options);
}

std::array<const void*, 4> TWexCustomData::LocateOperations() const {
  using TGetFieldData = bool (TWexCustomData::*)(TField*, void*, bool);
  return {DefinitionCalled(*this, &TWexCustomData::LocateFilter),
          DefinitionCalled(*this, &TWexCustomData::GetIndex),
          DefinitionCalled(*this, &TWexCustomData::GetHeldValue),
          DefinitionCalled(*this, static_cast<TGetFieldData>(&TWexCustomData::GetFieldData))};
}

std::optional<TTypedKeyTest> TWexCustomData::TypedLocateTest() {
  // A descendant's own test, record indexes or values are asked for every row; calculated and
  // lookup fields are computed for every row the record filter fetches; an order a failed
  // comparison left unsorted is sorted again when the first row is read.
  const TWexIndexList* indexList = GetIndexList();
  if (FOwnLocateOperations[0] == nullptr || LocateOperations() != FOwnLocateOperations ||
      GetCalcFieldsSize() != 0 || (indexList != nullptr && !indexList->IsSorted())) {
    return std::nullopt;
  }
  std::vector<TField*> fields = KeyFieldsOf(
      FLocate.Fields, FLocate.OneName, [this](std::string_view Name) { return FindField(Name); });
  // A name that finds no field is the ordinary test's error, raised on the first row.
  if (std::find(fields.begin(), fields.end(), nullptr) != fields.end()) return std::nullopt;
  std::optional<TTypedKeyTest> test = TTypedKeyTest::For(fields, FLocate.Values, FLocate.Options);
  if (test) FLocate.KeyFields = std::move(fields);
  return test;
}

TGetResult TWexCustomData::ScanKeyValues(TRecordBuffer Buffer, bool DoCheck) {
  // Rows are walked in the order shown, each row's record index read from the index list
  // (sorted, by TypedLocateTest) as GetIndex reads it. Each key field's slot in Buffer takes the
  // row's value as a read through the field would fetch it, one field after the other; a row
  // the typed test cannot decide goes through the ordinary test, which reads the values fetched
  // from the slots and fetches the rest.
  // A locate or lookup a data event runs puts the test, the key fields and the row back.
  const TTypedKeyTest& test = *FLocate.KeyTest;
  const std::vector<TField*>& fields = FLocate.KeyFields;
  std::vector<Variant*> values;
  for (TField* field : fields) values.push_back(&FieldSlot(Buffer, field));
  const Variant noValue = Null();
  const Integer count = GetRecordCount();
  const TWexIndexList* indexList = GetIndexList();
  TGetResult result = InternalGetRecord(Buffer, gmNext, DoCheck);
  Integer row = GetRecordNumber();
  while (result == grOK) {
    const Integer index =
        indexList != nullptr && row < indexList->GetCount() ? indexList->GetItem(row) : row;
    bool accept = true;
    for (std::size_t k = 0; k < values.size(); ++k) {
      Variant& value = *values[k];
      if (VarIsEmpty(value)) {  // a field named twice is fetched once
        value = noValue;
        DoOnGetFieldData(index, fields[k], value);
        if (VarIsEmpty(value)) value = noValue;
      }
      const TTypedKeyTest::TAnswer answer = test.PairAnswer(k, value);
      if (answer == TTypedKeyTest::tkUndecided) {
        accept = true;  // as the record filter hands the row to its tests
        LocateFilter(accept);
        break;
      }
      accept = accept && answer == TTypedKeyTest::tkMatch;
    }
    if (accept) break;
    // The next row, placed as the cursor's fetch places it; there are no calculated fields to
    // compute and the owner's row cannot go while the scan runs.
    if (++row < count) {
      PlaceRow(Buffer, row);
    } else {
      result = grEOF;
    }
  }
  return result;
}

bool TWexCustomData::LocateRecord(std::string_view KeyFields, const Variant& KeyValues,
                                  TLocateOptions Options) {
  CheckBrowseMode();
  UpdateCursorPos();
  CursorPosChanged();
  TGetResult result = grError;
  try {
    FLocate.Fields = String(KeyFields);
    FLocate.Values = KeyValues;
    FLocate.Options = Options;
    FLocate.OneName = FLocate.Fields.find(';') == String::npos;
    FLocate.KeyFields.clear();
    const std::optional<TTypedKeyTest> keyTest = TypedLocateTest();
    FLocate.KeyTest = keyTest ? &*keyTest : nullptr;
    FLocate.Running = true;
    SetRecordNumber(-1);
    // The record filter moves on until a row passes every test; errors of the tests (an unknown
    // key field, values that cannot be compared) it reports itself and answers grError.
    result = GetRecord(TempBuffer(), gmNext, false);
  } catch (...) {
    // What else fails here fails the scan; it is reported, not passed to the caller.
    InternalHandleException();
  }
  FLocate = {};
  return result == grOK;
}

bool TWexCustomData::Locate(std::string_view KeyFields, const Variant& KeyValues,
                            TLocateOptions Options) {
  const TNestedLocateScope outer(*this);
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
  const TNestedLocateScope outer(*this);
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
