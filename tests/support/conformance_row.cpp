/*
 * Copies table cells to and from a row object's published Variant properties. SetValues and Values
 * find each property by column name at run time, so a field without a registration here cannot be
 * reached by them.
 */
#include "conformance_row.h"

#include "rtl/typinfo/register.h"
#include "rtl/typinfo/typinfo.h"

namespace wextest {

using namespace rtl;

RTL_IMPLEMENT_CLASS(TConformanceRow)
RTL_PUBLISHED(TConformanceRow) {
  using C = TConformanceRow;
  P.Property("ID", &C::FID, &C::FID);
  P.Property("Name", &C::FName, &C::FName);
  P.Property("ColorID", &C::FColorID, &C::FColorID);
  P.Property("Color", &C::FColor, &C::FColor);
  P.Property("OrderID", &C::FOrderID, &C::FOrderID);
  P.Property("V", &C::FV, &C::FV);
  P.Property("Short", &C::FShort, &C::FShort);
  P.Property("Wide", &C::FWide, &C::FWide);
}

void TConformanceRow::SetValues(const std::vector<TColumn>& Columns, const TRow& Row) {
  // Cells pair with columns by position, so Row needs at least as many cells as Columns; further
  // ones are ignored.
  for (std::size_t i = 0; i < Columns.size(); ++i) {
    SetVariantProp(this, FindPropInfo(this, Columns[i].Name), Row.at(i));
  }
}

TRow TConformanceRow::Values(const std::vector<TColumn>& Columns) const {
  TRow row;
  for (const TColumn& column : Columns) {
    row.push_back(GetVariantProp(this, FindPropInfo(this, column.Name)));
  }
  return row;
}

}  // namespace wextest
