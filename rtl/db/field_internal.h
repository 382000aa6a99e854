// Helpers the field units share; not for use outside rtl/db's field sources.
#pragma once

#include <type_traits>

#include "rtl/db/field.h"
#include "rtl/system/variant.h"

namespace rtl::field_detail {

// A byte array variant (bounds 0 to n - 1) holding Bytes, and the bytes of a byte array.
Variant BytesToVariant(const Byte* Bytes, std::size_t Count);
inline Variant BytesToVariant(const TBytes& Bytes) {
  return BytesToVariant(Bytes.data(), Bytes.size());
}
// The bytes of V: a byte array's elements, anything else converted to a byte array first.
TBytes VariantToBytes(const Variant& V);

// Reads a plain value of type T (an integer, float or other trivially copyable native form)
// through Field's GetData; false for Null.
template <class T>
bool ReadPlain(const TField& Field, T& Value, bool NativeFormat = true) {
  static_assert(std::is_trivially_copyable_v<T>);
  T buffer{};
  if (!Field.GetData(&buffer, NativeFormat)) return false;
  Value = buffer;
  return true;
}

// Null and empty: a field's value is missing.
inline bool IsNoValue(const Variant& V) { return VarIsNull(V) || VarIsEmpty(V); }

// The variant's conversion of V, or Empty for Null and empty (the zero value of the form).
template <class T, class F>
T NullOr(const Variant& V, T Empty, F&& Convert) {
  if (IsNoValue(V)) return Empty;
  return Convert(V);
}

}  // namespace rtl::field_detail
