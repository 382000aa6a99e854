// Attributes: objects attached to a published property where its class publishes it, that tell
// the code walking the property something the type does not (the width of the field it becomes,
// that the field is hidden). Any class deriving TCustomAttribute is an attribute:
//
//   class FieldSizeAttribute : public TCustomAttribute {
//    public:
//     explicit FieldSizeAttribute(Integer Value) : FValue(Value) {}
//     Integer GetValue() const { return FValue; }
//    private:
//     Integer FValue;
//   };
//   P.Property("Name", &TItem::GetName, &TItem::SetName).Attribute<FieldSizeAttribute>(40);
//
//   if (auto* size = FindAttribute<FieldSizeAttribute>(GetPropAttributes(TItem::StaticClass(),
//                                                                          "Name")))
//     size->GetValue();   // 40
//
// The property's type information owns its attributes; they live as long as the class's
// publication and never change.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "rtl/classes/object.h"
#include "rtl/system/export.h"

namespace rtl {

class WEXRTL_API TCustomAttribute : public TObject {
  RTL_DECLARE_CLASS(TCustomAttribute, TObject)

 public:
  TCustomAttribute() = default;
  ~TCustomAttribute() override;
};

// A property's attributes, in the order its publication declares them.
using TAttributeList = std::vector<std::unique_ptr<const TCustomAttribute>>;

// The attributes of the property PropName as AClass publishes it (found as GetPropInfo finds
// it, so an inherited property's are those its declaring class gave it). Empty when AClass is
// nil or has no such property.
WEXRTL_API const TAttributeList& GetPropAttributes(TClass AClass, std::string_view PropName);

// The first attribute of class A (or a descendant of A) in Attributes, or nil.
template <class A>
const A* FindAttribute(const TAttributeList& Attributes) {
  for (const auto& attribute : Attributes) {
    if (auto* found = dynamic_cast<const A*>(attribute.get())) return found;
  }
  return nullptr;
}

}  // namespace rtl
