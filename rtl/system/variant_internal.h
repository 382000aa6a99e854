// The variant's storage as its implementation sees it: the shared blocks, access to a variant's
// payload, and the conversion helpers that comparison and addition share. Not for other units.
#pragma once

#include <vector>

#include "rtl/system/variant.h"

namespace rtl {

namespace detail {

// A block holding one value: a text, a BCD number or a stamp.
template <class T>
struct TVarValueBlock final : TVarBlock {
  explicit TVarValueBlock(T V) : Value(std::move(V)) {}
  TVarBlock* Clone() const override { return new TVarValueBlock(Value); }
  T Value;
};

// A block holding a one-dimensional array, Low to Low + Elements.size() - 1.
template <class E>
struct TVarArrayBlock final : TVarBlock {
  TVarArrayBlock(Integer L, std::vector<E> Items) : Low(L), Elements(std::move(Items)) {}
  TVarBlock* Clone() const override { return new TVarArrayBlock(Low, Elements); }
  Integer Low;
  std::vector<E> Elements;
};

using TByteArrayBlock = TVarArrayBlock<Byte>;
using TVariantArrayBlock = TVarArrayBlock<Variant>;

}  // namespace detail

// The implementation's view of a variant's payload.
struct VariantAccess {
  static Int64 Int(const Variant& V) { return V.FData.Int; }
  static UInt64 UInt(const Variant& V) { return V.FData.UInt; }
  static double Dbl(const Variant& V) { return V.FData.Dbl; }
  static IInterface* Unknown(const Variant& V) { return V.FData.Unknown; }
  static IDispatch* Dispatch(const Variant& V) { return V.FData.Dispatch; }
  static TObject* Object(const Variant& V) { return V.FData.Object; }
  static detail::TVarBlock* Block(const Variant& V) { return V.FData.Block; }

  static Variant MakeNull() { return Variant(varNull, Variant::stScalar, {.Int = 0}); }
  // Takes ownership of Block (its count is 1).
  static Variant MakeBlock(TVarType Type, detail::TVarBlock* Block) {
    return Variant(Type, Variant::stBlock, {.Block = Block});
  }
  template <class T>
  static Variant MakeValue(TVarType Type, T Value) {
    return MakeBlock(Type, new detail::TVarValueBlock<T>(std::move(Value)));
  }

  // The value held by a block kind, read-only.
  template <class T>
  static const T& Value(const Variant& V) {
    return static_cast<const detail::TVarValueBlock<T>*>(V.FData.Block)->Value;
  }
  template <class E>
  static const detail::TVarArrayBlock<E>& Array(const Variant& V) {
    return *static_cast<const detail::TVarArrayBlock<E>*>(V.FData.Block);
  }

  // The block, made V's own first (copy-on-write), for a change in place.
  static detail::TVarBlock& UniqueBlock(Variant& V);
  template <class T>
  static T& UniqueValue(Variant& V) {
    return static_cast<detail::TVarValueBlock<T>&>(UniqueBlock(V)).Value;
  }
  template <class E>
  static detail::TVarArrayBlock<E>& UniqueArray(Variant& V) {
    return static_cast<detail::TVarArrayBlock<E>&>(UniqueBlock(V));
  }

  // Locking: the block is made V's own and its lock count raised; the answer is what the
  // caller's address points into. Unlock raises EVariantInvalidOpError when V is not locked.
  template <class T>
  static T& LockValue(Variant& V) {
    T& value = UniqueValue<T>(V);
    ++V.FData.Block->Locks;
    return value;
  }
  template <class E>
  static std::vector<E>& LockArray(Variant& V) {
    std::vector<E>& elements = UniqueArray<E>(V).Elements;
    ++V.FData.Block->Locks;
    return elements;
  }
  static void Unlock(Variant& V);
};

// --- Shared by conversion, comparison and addition.

[[noreturn]] void RaiseCastError(TVarType From, TVarType To);
[[noreturn]] void RaiseOverflow(TVarType From, TVarType To);

// The integer kinds (Boolean not included).
bool IsIntegerKind(TVarType Type);

// An integer as sign and magnitude, so that every integer kind (UInt64 too) fits one form.
struct TVarInteger {
  bool Negative = false;
  UInt64 Magnitude = 0;

  static TVarInteger FromInt64(Int64 Value);
  // -1, 0 or 1.
  friend int Compare(const TVarInteger& A, const TVarInteger& B);
};

// The value of an integer kind or Boolean as it is held, without rounding.
TVarInteger HeldInteger(const Variant& V);

// A text read as the number it denotes: varInt64 or varUInt64 for an integer, else varDouble.
// EVariantTypeCastError naming NameAs when the text is not a number.
Variant TextAsNumber(const Variant& Text, TVarType NameAs);

// Conversions that name Target in their errors, for callers converting on another kind's behalf.
double ToDouble(const Variant& V, TVarType Target);
TBcd ToBcd(const Variant& V, TVarType Target);

}  // namespace rtl
