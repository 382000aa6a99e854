// What the classes of the object model publish. The classes layer lies below the reflection
// facility, so their publications stand here rather than beside their definitions.
#include "rtl/classes/component.h"
#include "rtl/typinfo/register.h"

namespace rtl {

// A form file writes a component's name in the head of its entry ("object Grid1: TGrid"), not
// as a property, so Name is not stored.
RTL_PUBLISHED(TComponent) {
  P.Property("Name", &TComponent::GetName, &TComponent::SetName).Stored(false);
  P.Property("Tag", &TComponent::GetTag, &TComponent::SetTag).Default(0);
}

}  // namespace rtl
