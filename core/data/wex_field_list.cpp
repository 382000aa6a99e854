#include "core/data/wex_field_list.h"

#include <algorithm>

namespace wex {

using namespace rtl;

namespace {

std::uintptr_t IdentityOf(const TObject* AObject) {
  return reinterpret_cast<std::uintptr_t>(AObject);
}

}  // namespace

RTL_IMPLEMENT_CLASS(TWexFieldList)

TWexFieldList::~TWexFieldList() = default;

Integer TWexFieldList::IndexOfObject(const TObject* AObject) const {
  GetCount();  // rebuilds the list, and with it the table, when it is out of date
  return FindObject(AObject);
}

void TWexFieldList::UpdateList() {
  Inherited::UpdateList();
  // While UpdateList runs the list reads as it stands, without starting another update.
  FCount = GetCount();
  FList.resize(static_cast<std::size_t>(FCount));
  for (Integer i = 0; i < FCount; ++i) {
    FList[static_cast<std::size_t>(i)] = {IdentityOf(GetObject(i)), i};
  }
  if (FCount > 1) QuickSort(0, FCount - 1);
}

Integer TWexFieldList::FindObject(const TObject* AObject) const {
  const std::uintptr_t identity = IdentityOf(AObject);
  const auto end = FList.begin() + FCount;
  const auto found = std::lower_bound(
      FList.begin(), end, identity,
      [](const TWexFieldItem& Item, std::uintptr_t Value) { return Item.Value < Value; });
  return found != end && found->Value == identity ? found->Index : -1;
}

void TWexFieldList::QuickSort(Integer L, Integer R) {
  std::sort(FList.begin() + L, FList.begin() + R + 1,
            [](const TWexFieldItem& A, const TWexFieldItem& B) { return A.Value < B.Value; });
}

}  // namespace wex
