// TWexFieldList: the flattened field list of every TWexCustomData (its GetFieldListClass). It is
// the platform's TFieldList with a table of field identities kept sorted beside it, so that
// IndexOfObject, which finds the value slot of a field on every read and write of a value, is a
// bisection instead of a scan of the list.
//
//   TFieldList* list = dataSet->GetFieldList();      // a TWexFieldList
//   list->IndexOfObject(dataSet->FieldByName("Name"));   // its position, found by bisection
//
// The table is rebuilt whenever the list is (UpdateList), so it is always in step with the list.
// A field's identity is its object's address taken as a number of the full pointer width, so two
// fields never share one. The list refers to the fields; it owns none of them.
#pragma once

#include <cstdint>
#include <vector>

#include "core/export.h"
#include "rtl/db/fields.h"

namespace wex {

// One entry of the identity table: a field object's identity and its position in the list.
struct TWexFieldItem {
  std::uintptr_t Value;
  rtl::Integer Index;
};

class WEXCORE_API TWexFieldList : public rtl::TFieldList {
  RTL_DECLARE_CLASS(TWexFieldList, rtl::TFieldList)

 public:
  using rtl::TFieldList::TFieldList;
  ~TWexFieldList() override;

  // The position of AObject in the list, or -1 when it is not in it (nil included). Brings the
  // list up to date first, as every reader of the list does.
  rtl::Integer IndexOfObject(const rtl::TObject* AObject) const override;

 protected:
  // The platform's rebuild of the names and objects, then the identity table from them.
  void UpdateList() override;

  // The bisection behind IndexOfObject, over the table as it stands.
  rtl::Integer FindObject(const rtl::TObject* AObject) const;
  // Sorts entries L .. R of the table by identity.
  void QuickSort(rtl::Integer L, rtl::Integer R);

 private:
  // Sorted by Value; one entry per position of the list.
  std::vector<TWexFieldItem> FList;
  rtl::Integer FCount = 0;
};

}  // namespace wex
