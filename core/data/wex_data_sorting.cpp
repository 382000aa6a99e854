// Sorting of TWexCustomData: the key fields named by IndexFieldNames, the comparison of rows and
// of key values, and the switches that make, re-sort or drop the index list.
#include <algorithm>

#include "core/data/messages.h"
#include "core/data/wex_custom_data.h"
#include "core/data/wex_index_list.h"
#include "core/data/wex_scoped_flag_internal.h"
#include "core/data/wex_sort_keys_internal.h"
#include "rtl/classes/messages.h"
#include "rtl/db/field.h"
#include "rtl/db/fields.h"
#include "rtl/system/text.h"

namespace wex {

using namespace rtl;

namespace {

constexpr std::string_view DescendingSuffix = " DESC";
constexpr std::string_view AscendingSuffix = " ASC";

Integer Sign(int Value) { return (Value > 0) - (Value < 0); }

// The bit of a descending flag: positions of 32 or more share the bits of 0 to 31.
std::uint32_t DescendingBit(Integer Position) {
  if (Position < 0) throw EListError(SListIndexError, {Position});
  return std::uint32_t{1} << (Position % 32);
}

// A value as UTF-16 text: a wide text read where it is held, anything else converted into
// Buffer (Null and empty as the empty text).
std::u16string_view WideTextOf(const Variant& V, WideString& Buffer) {
  if (V.VarType() == varWideString) return VarWideStrView(V);
  Buffer = VarToWideStr(V);
  return Buffer;
}

// Two values of which one is a text, as UTF-16 texts, case-insensitively and locale-aware. Two
// 8-bit texts are compared as they are: the collation and the case folding work on code
// points, so well-formed texts come out in the order of their UTF-16 forms without being
// converted. Texts are read in place; only a value of another kind is converted.
Integer CompareTexts(const Variant& A, const Variant& B) {
  if (A.VarType() == varString && B.VarType() == varString) {
    return Sign(AnsiCompareText(VarStrView(A), VarStrView(B)));
  }
  WideString bufferA;
  WideString bufferB;
  return Sign(AnsiCompareText(WideTextOf(A, bufferA), WideTextOf(B, bufferB)));
}

// The two integer kinds whose value AsInt64 reads inline.
bool IsWholeNumber(const Variant& V) {
  return V.VarType() == varInteger || V.VarType() == varInt64;
}

}  // namespace

void TWexCustomData::SetSorted(bool Value) {
  if (Value == GetSorted()) return;
  if (GetActive()) CheckBrowseMode();
  if (Value)
    FIndexList = CreateIndexList();
  else
    FIndexList.reset();
  if (!GetActive()) return;
  if (FIndexList) FIndexList->Update();
  First();
}

void TWexCustomData::SetReversed(bool Value) {
  if (Value == FReversed) return;
  if (GetActive() && GetSorted()) {
    CheckBrowseMode();
    FReversed = Value;
    FIndexList->Update();
    First();
    return;
  }
  FReversed = Value;
}

String TWexCustomData::GetIndexFieldNames() const {
  String names;
  for (std::size_t k = 0; k < FIndexFields.size(); ++k) {
    if (k > 0) names += ';';
    names += FIndexFields[k]->GetFullName();
    if (GetIndexDescField(static_cast<Integer>(k))) names += DescendingSuffix;
  }
  if (names.empty()) return FIndexFieldNames;
  FIndexFieldNames = names;
  return names;
}

void TWexCustomData::SetIndexFieldNames(const String& Value) {
  // The same names again sort a list that a failed comparison left out of order.
  if (Value == GetIndexFieldNames() && (!FIndexList || FIndexList->IsSorted())) return;
  if (GetActive() && GetSorted()) {
    CheckBrowseMode();
    ClearIndexFields();
    FIndexFieldNames = Value;
    SetupIndexFields();
    if (Value.empty()) {
      SetSorted(false);
      return;
    }
    FIndexList->Update();
    First();
    return;
  }
  ClearIndexFields();
  FIndexFieldNames = Value;
  SetupIndexFields();
  SetSorted(!Value.empty());
}

Integer TWexCustomData::GetIndexFieldCount() const {
  return static_cast<Integer>(FIndexFields.size());
}

TField* TWexCustomData::GetIndexField(Integer Index) const {
  if (Index < 0 || Index >= GetIndexFieldCount()) throw EListError(SListIndexError, {Index});
  return FIndexFields[static_cast<std::size_t>(Index)];
}

void TWexCustomData::SetIndexField(Integer Index, TField* Value) {
  GetIndexField(Index)->Assign(Value);
}

bool TWexCustomData::GetIndexDescField(Integer Index) const {
  return (FIndexDescFields & DescendingBit(Index)) != 0;
}

void TWexCustomData::SetIndexDescField(Integer Index, bool Value) {
  if (Value)
    FIndexDescFields |= DescendingBit(Index);
  else
    FIndexDescFields &= ~DescendingBit(Index);
}

TField* TWexCustomData::IndexFieldByName(const String& Name) const {
  if (TField* field = FindField(Name)) return field;
  // "S DSC": a field and a word that is no direction; "S,D": fields separated by a comma.
  const std::size_t blank = Name.rfind(' ');
  if (blank != String::npos && FindField(Trim(std::string_view(Name).substr(0, blank)))) {
    DatabaseErrorFmt(SIndexFieldDirection,
                     {Trim(std::string_view(Name).substr(0, blank)), Name.substr(blank + 1)}, this);
  }
  if (Name.find(',') != String::npos) DatabaseErrorFmt(SIndexFieldSeparator, {Name}, this);
  return FieldByName(Name);
}

void TWexCustomData::ClearIndexFields() {
  FIndexFields.clear();
  FIndexDescFields = 0;
}

void TWexCustomData::SetupIndexFields() {
  if (!FIndexFields.empty() || FIndexFieldNames.empty() || GetFields()->GetCount() == 0) return;
  try {
    std::size_t position = 0;
    while (position < FIndexFieldNames.size()) {
      String name = ExtractFieldName(FIndexFieldNames, position);
      // The suffix is looked for anywhere in the name, in any letter case of a to z.
      const String upper = UpperCase(name);
      std::size_t suffix = upper.find(DescendingSuffix);
      if (suffix != String::npos) {
        SetIndexDescField(GetIndexFieldCount(), true);
      } else {
        suffix = upper.find(AscendingSuffix);
      }
      if (suffix != String::npos) name = Trim(std::string_view(name).substr(0, suffix));
      FIndexFields.push_back(IndexFieldByName(name));
    }
  } catch (...) {
    ClearIndexFields();
    FIndexFieldNames.clear();
    throw;
  }
}

bool TWexCustomData::IsIndexField(const TField* Field) const {
  return std::find(FIndexFields.begin(), FIndexFields.end(), Field) != FIndexFields.end();
}

void TWexCustomData::DropIndexFields(const std::function<bool(const TField*)>& Gone) {
  const auto dropped = std::find_if(FIndexFields.begin(), FIndexFields.end(), Gone);
  if (dropped == FIndexFields.end()) return;
  // From the last key to the first, so that each position is still the key's own.
  for (auto k = static_cast<Integer>(FIndexFields.size()) - 1; k >= 0; --k) {
    if (!Gone(FIndexFields[static_cast<std::size_t>(k)])) continue;
    FIndexFields.erase(FIndexFields.begin() + k);
    // The directions of the later keys move down one place with them.
    const std::uint32_t before = DescendingBit(k) - 1;
    FIndexDescFields = (FIndexDescFields & before) | ((FIndexDescFields >> 1) & ~before);
  }
  // IndexFieldNames names the remaining keys from now on, also when none remains.
  FIndexFieldNames.clear();
  GetIndexFieldNames();
}

void TWexCustomData::SortAllRows() {
  if (FIndexList) FIndexList->Update();
}

void TWexCustomData::PlacePostedRow(Integer Index, bool Inserted) {
  if (!FIndexList) return;
  if (Inserted) {
    FIndexList->Insert(Index);
  } else {
    FIndexList->Modify(Index);
  }
  // The posted row stays the current one at its new place.
  SetRecordNumber(FIndexList->IndexOf(Index));
}

void TWexCustomData::RemoveSortedRow(Integer Index) {
  if (FIndexList) FIndexList->Delete(Index);
}

std::unique_ptr<TWexIndexList> TWexCustomData::CreateIndexList() {
  return std::make_unique<TWexIndexList>(*this);
}

Integer TWexCustomData::CompareRecords(Integer Index1, Integer Index2) {
  // A full sort: the keys fetched once for it.
  if (FSortKeys != nullptr) return FSortKeys->Compare(Index1, Index2);
  Integer result = 0;
  if (FIndexFields.empty()) {
    result = Index1 - Index2;
    DoOnCompareRecords(Index1, Index2, result);
  } else {
    // A repair after a post: both rows' values come from the data operation for every
    // comparison, which IndexFieldState lets a descendant tell from a display fetch.
    const TScopedFlag keyFetch(FIndexFieldState);
    for (std::size_t k = 0; result == 0 && k < FIndexFields.size(); ++k) {
      Variant value1;
      Variant value2;
      DoOnGetFieldData(Index1, FIndexFields[k], value1);
      DoOnGetFieldData(Index2, FIndexFields[k], value2);
      result = CompareValues(value1, value2);
      if (GetIndexDescField(static_cast<Integer>(k))) result = Negated(result);
    }
  }
  return FReversed ? Negated(result) : result;
}

Integer TWexCustomData::CompareValues(const Variant& A, const Variant& B) {
  // The most common keys, compared inline as the variant type would compare them.
  if (IsWholeNumber(A) && IsWholeNumber(B)) {
    const Int64 a = A.AsInt64();
    const Int64 b = B.AsInt64();
    return (a > b) - (a < b);
  }
  if (VarIsStr(A) || VarIsStr(B)) return CompareTexts(A, B);
  // The variant type's order: Null and empty equal to each other and before everything else.
  if (A == B) return 0;
  return A > B ? 1 : -1;
}

void TWexCustomData::DoOnCompareRecords(Integer Index1, Integer Index2, Integer& Result) {
  if (FOnCompareRecords) FOnCompareRecords(this, Index1, Index2, Result);
}

}  // namespace wex
