// The row objects of the conformance runs: one Variant property for each column name the
// dataset conformance suite uses, so that an object-backed dataset shows any of its tables
// through field definitions made from the table's columns. A Variant property holds every
// value a field can take unchanged. A collection item, so that collections hold it too.
#pragma once

#include <vector>

#include "testing/dataset_conformance.h"
#include "rtl/classes/collection.h"
#include "rtl/system/variant.h"

namespace wextest {

class TConformanceRow : public rtl::TCollectionItem {
  RTL_DECLARE_CLASS(TConformanceRow, rtl::TCollectionItem)

 public:
  // The values of Row under the names of Columns; a column the class has no property for
  // raises EPropertyError.
  void SetValues(const std::vector<TColumn>& Columns, const TRow& Row);
  TRow Values(const std::vector<TColumn>& Columns) const;

  // A new row holds Null in every column, as a new row of a table does.
  rtl::Variant FID = rtl::Null(), FName = rtl::Null(), FColorID = rtl::Null(), FColor = rtl::Null(),
               FOrderID = rtl::Null(), FV = rtl::Null(), FShort = rtl::Null(), FWide = rtl::Null();
};

}  // namespace wextest
