// What an item class says about the fields its published properties become, beyond their
// types: FieldSizeAttribute sets the size of a string field, FieldInvisibleAttribute makes the
// field invisible, and the string types Memo and WideMemo make a property a memo field.
//
//   RTL_PUBLISHED(TCustomer) {
//     P.Property("Name", &TCustomer::FName, &TCustomer::FName).Attribute<FieldSizeAttribute>(40);
//     P.Property("Key", &TCustomer::FKey, &TCustomer::FKey).Attribute<FieldInvisibleAttribute>();
//     P.Property<Memo>("Notes", &TCustomer::FNotes, &TCustomer::FNotes);   // a String field
//   }
#pragma once

#include "core/export.h"
#include "rtl/typinfo/attributes.h"
#include "rtl/typinfo/type_registry.h"

namespace wex {

class WEXCORE_API FieldSizeAttribute : public rtl::TCustomAttribute {
  RTL_DECLARE_CLASS(FieldSizeAttribute, rtl::TCustomAttribute)

 public:
  explicit FieldSizeAttribute(rtl::Integer Value) : FValue(Value) {}
  ~FieldSizeAttribute() override;

  rtl::Integer GetValue() const { return FValue; }

 private:
  rtl::Integer FValue;
};

class WEXCORE_API FieldInvisibleAttribute : public rtl::TCustomAttribute {
  RTL_DECLARE_CLASS(FieldInvisibleAttribute, rtl::TCustomAttribute)

 public:
  FieldInvisibleAttribute() = default;
  ~FieldInvisibleAttribute() override;
};

// A String property declared as Memo becomes an ftMemo field, a WideString one declared as
// WideMemo an ftWideMemo field; their values are ordinary texts.
struct Memo final {};
RTL_NAMED_TYPE(Memo, rtl::String)
struct WideMemo final {};
RTL_NAMED_TYPE(WideMemo, rtl::WideString)

}  // namespace wex
