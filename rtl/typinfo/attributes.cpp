/*
 * Finds a property through its class's type information and hands back its attribute list by
 * reference.
 */
#include "rtl/typinfo/attributes.h"

#include "rtl/typinfo/class_info.h"

namespace rtl {

RTL_IMPLEMENT_CLASS(TCustomAttribute)

TCustomAttribute::~TCustomAttribute() = default;

const TAttributeList& GetPropAttributes(TClass AClass, std::string_view PropName) {
  // Static, so the reference returned for a miss outlives the call.
  static const TAttributeList none;
  const TClassTypeInfo* info = GetClassTypeInfo(AClass);
  PPropInfo property = info ? info->FindProperty(PropName) : nullptr;
  return property ? property->Attributes() : none;
}

}  // namespace rtl
