/*
 * Raises the errors of the array views, which run these checks before touching their vector.
 */
#include "core/list/wex_object_array.h"

#include "rtl/classes/messages.h"
#include "rtl/system/exceptions.h"

namespace wex {

using namespace rtl;

TObjectArray::~TObjectArray() = default;

// Last is inclusive: for an empty array a read passes -1 and refuses index 0, while an insertion
// passes 0 and accepts it.
void TObjectArray::CheckIndex(Integer Index, Integer Last) {
  if (Index < 0 || Index > Last) throw EListError(SListIndexError, {Index});
}

void TObjectArray::CheckElement(const TObject* Item, TClass ElementClass) {
  if (Item != nullptr && !Item->InheritsFrom(ElementClass))
    throw EInvalidCast(SListItemClassError, {Item->ClassName(), ElementClass->ClassName()});
}

}  // namespace wex
