// Construction, storage sharing and the kind tests of Variant.
#include "rtl/system/variant.h"

#include <iterator>

#include "rtl/system/conversions.h"
#include "rtl/system/exceptions.h"
#include "rtl/system/messages.h"
#include "rtl/system/variant_internal.h"

namespace rtl {

// Block-backed variants are built here, made sole owners of their storage before a change in
// place, and asked about their kind. Text constructors funnel into the rvalue constructor of their
// width, which hands the text to MakeValue. The Null switch is one process-wide flag with a
// per-thread chain of guards in front of it; the innermost guard wins.
bool NullStrictConvert = true;

namespace {
// The innermost guard's value on this thread; null outside every guard.
thread_local const bool* ThreadNullStrictConvert = nullptr;
}  // namespace

bool NullStrictConvertInEffect() noexcept {
  return ThreadNullStrictConvert != nullptr ? *ThreadNullStrictConvert : NullStrictConvert;
}

// The thread's pointer aims into this object and FOuter keeps the previous one, so guards must end
// in reverse order on their own thread. With the flag true, a guard of false and one of true
// inside it, the thread reads true, then false, then the flag again.
TNullStrictConvertGuard::TNullStrictConvertGuard(bool Value)
    : FValue(Value), FOuter(ThreadNullStrictConvert) {
  ThreadNullStrictConvert = &FValue;
}

TNullStrictConvertGuard::~TNullStrictConvertGuard() { ThreadNullStrictConvert = FOuter; }

namespace detail {
// Virtual because DropStorage deletes blocks through this base type.
TVarBlock::~TVarBlock() = default;
}  // namespace detail

Variant::Variant(const char* V) : Variant(std::string_view(V ? V : "")) {}
Variant::Variant(std::string_view V) : Variant(String(V)) {}
// The temporary selects the String&& overload; passing V itself would delegate back to this
// constructor.
Variant::Variant(const String& V) : Variant(String(V)) {}
Variant::Variant(String&& V) : Variant(VariantAccess::MakeValue(varString, std::move(V))) {}
Variant::Variant(const char16_t* V) : Variant(std::u16string_view(V ? V : u"")) {}
Variant::Variant(std::u16string_view V) : Variant(WideString(V)) {}
Variant::Variant(const WideString& V) : Variant(WideString(V)) {}
Variant::Variant(WideString&& V) : Variant(VariantAccess::MakeValue(varWideString, std::move(V))) {}
Variant::Variant(const TBcd& V) : Variant(VariantAccess::MakeValue(varBcd, V)) {}
Variant::Variant(const TSQLTimeStamp& V) : Variant(VariantAccess::MakeValue(varSQLTimeStamp, V)) {}
Variant::Variant(const TSQLTimeStampOffset& V)
    : Variant(VariantAccess::MakeValue(varSQLTimeStampOffset, V)) {}

// The copy constructor has already copied the source's pointer without counting it, so overwriting
// it releases nothing.
void Variant::CopyLockedBlock() { FData.Block = FData.Block->Clone(); }

detail::TVarBlock& VariantAccess::UniqueBlock(Variant& V) {
  detail::TVarBlock* block = V.FData.Block;
  // Acquire pairs with the release in DropStorage: former sharers have finished with the block
  // before it is changed in place.
  if (block->Refs.load(std::memory_order_acquire) != 1) {
    // If Clone throws, V is untouched. After the swap, own drops V's former reference.
    Variant own(V.FType, Variant::stBlock, {.Block = block->Clone()});
    V.Swap(own);
  }
  return *V.FData.Block;
}

void VariantAccess::Unlock(Variant& V) {
  Integer& locks = V.FData.Block->Locks;
  if (locks == 0) throw EVariantInvalidOpError(SVarNotLocked);
  --locks;
}

Variant Null() noexcept { return VariantAccess::MakeNull(); }

// Null is not clear: it falls to the default.
bool VarIsClear(const Variant& V) noexcept {
  switch (V.VarType()) {
    case varEmpty:
      return true;
    case varUnknown:
      return VariantAccess::Unknown(V) == nullptr;
    case varDispatch:
      return VariantAccess::Dispatch(V) == nullptr;
    case varObject:
      return VariantAccess::Object(V) == nullptr;
    default:
      return false;
  }
}

// Relies on the integer kinds being contiguous, 2 to 9; an array kind, with 0x2000 set, lies above
// the range.
bool IsIntegerKind(TVarType Type) { return Type >= varShortInt && Type <= varUInt64; }

bool VarIsOrdinal(const Variant& V) noexcept {
  return IsIntegerKind(V.VarType()) || V.VarType() == varBoolean;
}

bool VarIsNumeric(const Variant& V) noexcept {
  switch (V.VarType()) {
    case varDouble:
    case varCurrency:
    case varBcd:
      return true;
    default:
      return VarIsOrdinal(V);
  }
}

String VarTypeAsText(TVarType Type) {
  static constexpr const char* names[] = {"Empty",
                                          "Null",
                                          "ShortInt",
                                          "SmallInt",
                                          "Integer",
                                          "Int64",
                                          "Byte",
                                          "Word",
                                          "LongWord",
                                          "UInt64",
                                          "Boolean",
                                          "Double",
                                          "Currency",
                                          "Date",
                                          "String",
                                          "WideString",
                                          "Bcd",
                                          "SQLTimeStamp",
                                          "SQLTimeStampOffset",
                                          "Unknown",
                                          "Dispatch",
                                          "Variant",
                                          "Object"};
  // Catches a missing name, not two in the wrong order: the kind's value is the index.
  static_assert(std::size(names) == varObject + 1);
  const TVarType element = Type & varTypeMask;
  // 0x2006 gives "Array Byte"; 0x4004 has a stray bit and 0x0777 exceeds varObject, so both print
  // as hex and never index the table.
  const bool known = (Type & ~(varTypeMask | varArray)) == 0 && element <= varObject;
  String text = !known ? "$" : ((Type & varArray) != 0 ? "Array " : "");
  text += known ? String(names[element]) : IntToHex(Type, 4);
  return text;
}

}  // namespace rtl
