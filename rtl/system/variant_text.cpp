// In-place access to a variant's text: length, the address of its characters, and read-only
// views.
#include "rtl/system/exceptions.h"
#include "rtl/system/messages.h"
#include "rtl/system/variant_internal.h"

namespace rtl {

namespace {

void CheckText(const Variant& V) {
  if (!VarIsStr(V)) throw EVariantInvalidArgError(SVarNotText, {VarTypeAsText(V.VarType())});
}

// The text of a variant of kind Type, read in place.
template <class T>
std::basic_string_view<typename T::value_type> ViewOf(const Variant& V, TVarType Type) {
  // Value casts the block unchecked, so the kind must match exactly; text of the other width is
  // refused, not converted.
  if (V.VarType() != Type) {
    throw EVariantInvalidArgError(SVarNotTextOfType,
                                  {VarTypeAsText(V.VarType()), VarTypeAsText(Type)});
  }
  // The view points into V's block and holds only while that block lives and its text stays
  // unchanged.
  return VariantAccess::Value<T>(V);
}

}  // namespace

void VarStrSetLength(Variant& V, Integer Length) {
  CheckText(V);
  // Tested before the cast, which would turn -1 into a huge unsigned length.
  if (Length < 0) throw EVariantInvalidArgError(SVarTextLength, {Length});
  // Resizing can move the characters, which would leave an address from VarStrLock dangling.
  if (VariantAccess::Block(V)->Locks != 0) throw EVariantArrayLockedError(SVarTextLocked);
  const auto length = static_cast<std::size_t>(Length);
  if (V.VarType() == varString) {
    // A shared block is cloned first, so other variants keep their length.
    VariantAccess::UniqueValue<String>(V).resize(length);
  } else {
    VariantAccess::UniqueValue<WideString>(V).resize(length);
  }
}

void* VarStrLock(Variant& V) {
  CheckText(V);
  // The block becomes V's own before the address is taken, so writes reach no other variant.
  if (V.VarType() == varString) return VariantAccess::LockValue<String>(V).data();
  return VariantAccess::LockValue<WideString>(V).data();
}

void VarStrUnlock(Variant& V) {
  CheckText(V);
  VariantAccess::Unlock(V);
}

std::string_view VarStrView(const Variant& V) { return ViewOf<String>(V, varString); }

std::u16string_view VarWideStrView(const Variant& V) {
  return ViewOf<WideString>(V, varWideString);
}

}  // namespace rtl
