// The component an editor works on, as the class the editor needs.
#pragma once

#include "design/messages.h"
#include "rtl/classes/component.h"
#include "rtl/system/exceptions.h"

namespace wex {

// Component as a T; EInvalidCast (SNotOfClass) when it is of another class.
template <class T>
T& ComponentAs(rtl::TPersistent* Component) {
  if (auto* result = dynamic_cast<T*>(Component)) return *result;
  auto* named = dynamic_cast<rtl::TComponent*>(Component);
  throw rtl::EInvalidCast(SNotOfClass, {named != nullptr ? named->GetName() : rtl::String(),
                                        T::StaticClass()->ClassName()});
}

}  // namespace wex
