/*
 * Fetches the key values of a dataset's rows up front, packs each key into a typed column and can
 * turn the first key into 64-bit leads, so that a sort need not go back to the dataset for each
 * comparison. The constructor works key by key and ColumnOf picks each column's form; past the
 * memory limit nothing stays held. A TScope then lends the held keys to the dataset for the length
 * of one sort.
 */
#include <algorithm>
#include <bit>
#include <cmath>
#include <string_view>

#include "core/data/wex_custom_data.h"
#include "core/data/wex_definition_internal.h"
#include "core/data/wex_scoped_flag_internal.h"
#include "core/data/wex_sort_keys_internal.h"
#include "rtl/system/text.h"

namespace wex {

using namespace rtl;

namespace {

bool IsNoValue(const Variant& V) { return VarIsNull(V) || VarIsEmpty(V); }

// Marks which rows have a value, when some row has none.
template <class TColumn>
void NotePresence(TColumn& Column, const std::vector<Variant>& Values) {
  // Present stays empty when every row has a value, so readers must test HasAbsent before indexing
  // it.
  Column.HasAbsent = std::any_of(Values.begin(), Values.end(), IsNoValue);
  if (!Column.HasAbsent) return;
  Column.Present.resize(Values.size());
  for (std::size_t r = 0; r < Values.size(); ++r) Column.Present[r] = !IsNoValue(Values[r]);
}

}  // namespace

TWexSortKeys::TWexSortKeys(TWexCustomData& DataSet, Integer Count)
    : FDataSet(DataSet), FReversed(DataSet.FReversed) {
  if (DataSet.FIndexFields.empty() || Count <= 0) return;
  const auto rows = static_cast<std::size_t>(Count);
  // The fetched values of one key take 16 bytes a row before they become their column.
  if (rows > MaxBytes / sizeof(Variant)) return;
  std::size_t bytes = 0;
  const TScopedFlag keyFetch(DataSet.FIndexFieldState);
  for (TField* field : DataSet.FIndexFields) {
    std::vector<Variant> values(rows);
    for (std::size_t row = 0; row < rows; ++row)
      DataSet.DoOnGetFieldData(static_cast<Integer>(row), field, values[row]);
    FColumns.push_back(ColumnOf(std::move(values)));
    FColumns.back().Descending =
        DataSet.GetIndexDescField(static_cast<Integer>(FColumns.size() - 1));
    bytes += BytesOf(FColumns.back());
    // Checked after each key, so a sort that is too large stops fetching early; FHeld stays false
    // and TScope then installs no keys.
    if (bytes > MaxBytes) {
      FColumns.clear();
      return;
    }
  }
  FHeld = true;
  const void* compareRecords = DefinitionCalled(DataSet, &TWexCustomData::CompareRecords);
  // Leads bypass CompareRecords, so they are allowed only while the definition that would be
  // called is the dataset's own; a null answer rules them out too.
  FCanSortByLeads = compareRecords != nullptr && compareRecords == DataSet.FOwnCompareRecords &&
                    bytes + rows * sizeof(TLead) <= MaxBytes;
}

TWexSortKeys::~TWexSortKeys() = default;

TWexSortKeys::TColumn TWexSortKeys::ColumnOf(std::vector<Variant>&& Values) {
  // Rows without a value pass every test, so a key with no values at all becomes a kWhole column
  // whose rows are all absent.
  const auto all = [&](auto&& Test) {
    for (const Variant& v : Values)
      if (!IsNoValue(v) && !Test(v)) return false;
    return true;
  };
  TColumn column;
  const std::size_t rows = Values.size();
  if (all([](const Variant& V) { return V.VarType() == varInteger || V.VarType() == varInt64; })) {
    column.Kind = kWhole;
    column.Wholes.resize(rows);
    for (std::size_t r = 0; r < rows; ++r)
      if (!IsNoValue(Values[r])) column.Wholes[r] = Values[r].AsInt64();
    NotePresence(column, Values);
    return column;
  }
  // A NaN is neither above nor below any number, so Order would call it equal to all of them; one
  // such value sends the whole key to kValue.
  if (all([](const Variant& V) { return V.VarType() == varDouble && !std::isnan(V.AsDouble()); })) {
    column.Kind = kDouble;
    column.Doubles.resize(rows);
    for (std::size_t r = 0; r < rows; ++r)
      if (!IsNoValue(Values[r])) column.Doubles[r] = Values[r].AsDouble();
    NotePresence(column, Values);
    return column;
  }
  if (all([](const Variant& V) {
        return V.VarType() == varString || V.VarType() == varWideString;
      })) {
    // Null and empty compare as the empty text does.
    column.Kind = kText;
    column.Offsets.reserve(rows + 1);
    column.Prefixes.reserve(rows);
    column.Offsets.push_back(0);
    String key;
    bool wellFormed = true;
    for (std::size_t r = 0; r < rows && wellFormed; ++r) {
      const Variant& v = Values[r];
      if (IsNoValue(v))
        wellFormed = TryAnsiTextSortKey(std::string_view(), key);
      else if (v.VarType() == varString)
        wellFormed = TryAnsiTextSortKey(VarStrView(v), key);
      else
        wellFormed = TryAnsiTextSortKey(VarWideStrView(v), key);
      // A key shorter than eight bytes is padded on the right: the bytes 61 62 hex give
      // 0x6162000000000000.
      std::uint64_t prefix = 0;
      for (std::size_t i = 0; i < 8; ++i)
        prefix = prefix << 8 | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0U);
      column.Prefixes.push_back(prefix);
      column.Pool.insert(column.Pool.end(), key.begin(), key.end());
      // Offsets are 32-bit: a pool beyond them is held as values instead.
      wellFormed = wellFormed && column.Pool.size() <= UINT32_MAX;
      column.Offsets.push_back(static_cast<std::uint32_t>(column.Pool.size()));
    }
    if (wellFormed) return column;
    // Drops the half-built text column; Values is still intact, since it is moved from only below.
    column = TColumn{};
  }
  column.Kind = kValue;
  column.Values = std::move(Values);
  return column;
}

std::uint64_t TWexSortKeys::LeadOf(const TColumn& Column, std::size_t Row) {
  constexpr std::uint64_t signBit = std::uint64_t{1} << 63;
  switch (Column.Kind) {
    case kWhole:
    case kDouble: {
      if (Column.HasAbsent && !Column.Present[Row]) return 0;
      // Flipping the sign bit makes the unsigned order the signed one: -1 gives 0x7FFFFFFFFFFFFFFF
      // and 0 gives 0x8000000000000000. The least Int64 gives 0, as an absent row does, and that
      // tie is left to Compare.
      if (Column.Kind == kWhole) return std::bit_cast<std::uint64_t>(Column.Wholes[Row]) ^ signBit;
      // -0 is 0 (they compare equal); a negative double's bits count down as it grows.
      const double value = Column.Doubles[Row] == 0 ? 0.0 : Column.Doubles[Row];
      const auto bits = std::bit_cast<std::uint64_t>(value);
      // -2.0 gives 0x3FFFFFFFFFFFFFFF, -1.0 gives 0x400FFFFFFFFFFFFF and 1.0 gives
      // 0xBFF0000000000000, which ascend as the numbers do.
      return (bits & signBit) != 0 ? ~bits : bits | signBit;
    }
    case kText:
      return Column.Prefixes[Row];
    case kValue:
      break;
  }
  return 0;
}

std::vector<TWexSortKeys::TLead> TWexSortKeys::Leads(const Integer* Order, Integer Count) const {
  // Needs at least one column, so call it only when CanSortByLeads is true.
  const TColumn& first = FColumns.front();
  // Descending turns the order of the bits, as does Reversed.
  const std::uint64_t flip = first.Descending != FReversed ? ~std::uint64_t{0} : 0;
  std::vector<TLead> leads(static_cast<std::size_t>(Count));
  for (std::size_t k = 0; k < leads.size(); ++k) {
    const Integer index = Order[k];
    leads[k] = {LeadOf(first, static_cast<std::size_t>(index)) ^ flip, index};
  }
  return leads;
}

std::size_t TWexSortKeys::BytesOf(const TColumn& Column) {
  return Column.Present.capacity() + Column.Wholes.capacity() * sizeof(Int64) +
         Column.Doubles.capacity() * sizeof(double) + Column.Pool.capacity() +
         Column.Offsets.capacity() * sizeof(std::uint32_t) +
         Column.Prefixes.capacity() * sizeof(std::uint64_t) +
         Column.Values.capacity() * sizeof(Variant);
}

std::size_t TWexSortKeys::GetBytes() const {
  std::size_t bytes = 0;
  for (const TColumn& column : FColumns) bytes += BytesOf(column);
  return bytes;
}

Integer TWexSortKeys::CompareValues(const Variant& A, const Variant& B) const {
  return FDataSet.CompareValues(A, B);
}

TWexSortKeys::TScope::TScope(TWexCustomData& DataSet, const TWexSortKeys& Keys)
    : FDataSet(DataSet) {
  // Only the address is kept, so Keys must outlive the scope.
  FDataSet.FSortKeys = Keys.IsHeld() ? &Keys : nullptr;
}

// Clears the pointer instead of restoring an earlier one, so two scopes on one dataset must not
// overlap.
TWexSortKeys::TScope::~TScope() { FDataSet.FSortKeys = nullptr; }

}  // namespace wex
