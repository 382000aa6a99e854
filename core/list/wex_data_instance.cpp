/*
 * Turns whatever an instance holds into a class name for messages.
 */
#include "core/list/wex_data_instance.h"

namespace wex {

using namespace rtl;

String TDataInstance::GetClassName() const {
  // Each constructor sets at most one pointer, so the order of these tests is free.
  if (FObject != nullptr) return FObject->ClassName();
  if (FArray != nullptr) return "TObjectArray<" + FArray->GetElementClass()->ClassName() + ">";
  return "nil";
}

}  // namespace wex
