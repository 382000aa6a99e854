// One-dimensional variant arrays: creation, bounds, elements, re-dimensioning and locking.
#include <limits>

#include "rtl/system/exceptions.h"
#include "rtl/system/messages.h"
#include "rtl/system/variant_internal.h"

namespace rtl {

namespace {

// Stores an array as a low bound plus a vector of elements and derives the high bound from the
// vector's size, so the two cannot disagree. Elements are either bytes or variants, and
// IsByteArray decides which block type is read. Access by index goes through PositionOf, which
// checks kind and bounds before giving a vector position. Writers ask for a unique block first, so
// a variant sharing the old one keeps its contents. While a block's lock count is not zero, its
// size cannot be changed.
bool IsByteArray(const Variant& A) { return A.VarType() == (varArray | varByte); }

void CheckArray(const Variant& A) {
  if (!VarIsArray(A)) throw EVariantInvalidArgError(SVarNotArray, {VarTypeAsText(A.VarType())});
}

void CheckDimension(Integer Dim) {
  if (Dim != 1) throw EVariantBadIndexError(SVarArrayDimension, {Dim});
}

// High may be Low - 1 (an empty array); Low - 1 must itself be a bound.
std::size_t ElementCount(Integer Low, Integer High) {
  // The sums are done in Int64 so that Low - 1 cannot overflow. The smallest Integer is refused as
  // Low because an empty array there would have no representable high bound.
  if (Low == std::numeric_limits<Integer>::min() || Int64{High} < Int64{Low} - 1) {
    throw EVariantArrayCreateError(SVarArrayBounds, {Low, High});
  }
  // Both bounds are included: -2 to 3 gives 6 elements, 1 to 0 gives none.
  return static_cast<std::size_t>(Int64{High} - Low + 1);
}

template <class E>
Integer HighOf(const detail::TVarArrayBlock<E>& Block) {
  // An empty block with Low 1 yields 0, the same Low - 1 form that ElementCount accepts.
  return static_cast<Integer>(Block.Low + static_cast<Int64>(Block.Elements.size()) - 1);
}

Integer LowOf(const Variant& A) {
  return IsByteArray(A) ? VariantAccess::Array<Byte>(A).Low : VariantAccess::Array<Variant>(A).Low;
}

Integer HighOf(const Variant& A) {
  return IsByteArray(A) ? HighOf(VariantAccess::Array<Byte>(A))
                        : HighOf(VariantAccess::Array<Variant>(A));
}

// The position of Index among the elements.
std::size_t PositionOf(const Variant& A, Integer Index) {
  // Must come before LowOf, which takes anything that is not a byte array for a variant array.
  CheckArray(A);
  const Integer low = LowOf(A);
  const Integer high = HighOf(A);
  // In an empty array high is low - 1, so every index fails here.
  if (Index < low || Index > high) throw EVariantBadIndexError(SVarArrayIndex, {Index, low, high});
  return static_cast<std::size_t>(Int64{Index} - low);
}

}  // namespace

Variant VarArrayCreate(Integer Low, Integer High, TVarType ElementType) {
  if (ElementType != varByte && ElementType != varVariant) {
    throw EVariantArrayCreateError(SVarArrayElementType, {VarTypeAsText(ElementType)});
  }
  // Bad bounds throw here, before a block is allocated.
  const std::size_t count = ElementCount(Low, High);
  if (ElementType == varByte) {
    return VariantAccess::MakeBlock(varArray | varByte,
                                    new detail::TByteArrayBlock(Low, std::vector<Byte>(count)));
  }
  return VariantAccess::MakeBlock(varArray | varVariant,
                                  new detail::TVariantArrayBlock(Low, std::vector<Variant>(count)));
}

Variant VarArrayOf(std::initializer_list<Variant> Values) {
  // The low bound is 0: three values give 0 to 2, an empty list gives 0 to -1.
  return VariantAccess::MakeBlock(varArray | varVariant,
                                  new detail::TVariantArrayBlock(0, std::vector<Variant>(Values)));
}

Integer VarArrayLowBound(const Variant& A, Integer Dim) {
  CheckArray(A);
  CheckDimension(Dim);
  return LowOf(A);
}

Integer VarArrayHighBound(const Variant& A, Integer Dim) {
  CheckArray(A);
  CheckDimension(Dim);
  return HighOf(A);
}

// Answers 0 for a value that is not an array, where the bound functions throw.
Integer VarArrayDimCount(const Variant& A) noexcept { return VarIsArray(A) ? 1 : 0; }

Variant VarArrayGet(const Variant& A, Integer Index) {
  const std::size_t position = PositionOf(A, Index);
  if (IsByteArray(A)) return VariantAccess::Array<Byte>(A).Elements[position];
  return VariantAccess::Array<Variant>(A).Elements[position];
}

Variant Variant::operator[](Integer Index) const { return VarArrayGet(*this, Index); }

void VarArrayPut(Variant& A, const Variant& Value, Integer Index) {
  const std::size_t position = PositionOf(A, Index);
  if (IsByteArray(A)) {
    // The conversion runs before the array is touched, so a value such as 300, which overflows a
    // byte, leaves A unchanged.
    const auto byte = static_cast<Byte>(VariantAccess::UInt(VarAsType(Value, varByte)));
    VariantAccess::UniqueArray<Byte>(A).Elements[position] = byte;
    return;
  }
  // Holding a copy first keeps an array put into itself from referring to itself: the copy
  // shares A's block, so A takes a block of its own before the element is stored.
  Variant element(Value);
  VariantAccess::UniqueArray<Variant>(A).Elements[position] = std::move(element);
}

void VarArrayRedim(Variant& A, Integer HighBound) {
  CheckArray(A);
  // Resizing may move the elements, which would leave a pointer handed out by VarArrayLock
  // dangling.
  if (VariantAccess::Block(A)->Locks != 0) throw EVariantArrayLockedError(SVarArrayLocked);
  // The low bound stays; elements up to the new high bound are kept, and added ones are zero bytes
  // or default variants. A HighBound of Low - 1 empties the array.
  const std::size_t count = ElementCount(LowOf(A), HighBound);
  if (IsByteArray(A)) {
    VariantAccess::UniqueArray<Byte>(A).Elements.resize(count);
  } else {
    VariantAccess::UniqueArray<Variant>(A).Elements.resize(count);
  }
}

// The pointer is to Byte or Variant elements according to the array's kind, so the caller must
// cast to the matching type. For an empty array it must not be dereferenced. Each lock needs a
// VarArrayUnlock before VarArrayRedim will work again.
void* VarArrayLock(Variant& A) {
  CheckArray(A);
  if (IsByteArray(A)) return VariantAccess::LockArray<Byte>(A).data();
  return VariantAccess::LockArray<Variant>(A).data();
}

void VarArrayUnlock(Variant& A) {
  CheckArray(A);
  VariantAccess::Unlock(A);
}

}  // namespace rtl
