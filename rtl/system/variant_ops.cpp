// Addition of variants: concatenation of texts and addition of numbers in the widest kind
// needed.
#include <limits>

#include "rtl/system/exceptions.h"
#include "rtl/system/messages.h"
#include "rtl/system/variant_internal.h"

namespace rtl {

namespace {

bool IsAddable(const Variant& V) {
  switch (V.VarType()) {
    case varEmpty:
    case varNull:
    case varString:
    case varWideString:
    case varDouble:
    case varCurrency:
    case varDate:
    case varBcd:
      return true;
    default:
      return VarIsOrdinal(V);
  }
}

// The kinds whose sums start as a 32-bit Integer.
bool IsNarrowOrdinal(TVarType Type) { return Type != varInt64 && Type != varUInt64; }

[[noreturn]] void RaiseAddOverflow(const Variant& A, const Variant& B) {
  throw EVariantOverflowError(SVarAddOverflow,
                              {VarTypeAsText(A.VarType()), VarTypeAsText(B.VarType())});
}

// The exact sum of two integers; its kind is Integer when both operands are at most 32-bit and
// the sum fits, UInt64 when an operand is UInt64 and the sum is not negative, else Int64.
Variant AddIntegers(const Variant& A, const Variant& B) {
  const TVarInteger x = HeldInteger(A);
  const TVarInteger y = HeldInteger(B);
  TVarInteger sum;
  if (x.Negative == y.Negative) {
    if (x.Magnitude > std::numeric_limits<UInt64>::max() - y.Magnitude) RaiseAddOverflow(A, B);
    sum = {x.Negative, x.Magnitude + y.Magnitude};
  } else if (x.Magnitude >= y.Magnitude) {
    sum = {x.Negative, x.Magnitude - y.Magnitude};
  } else {
    sum = {y.Negative, y.Magnitude - x.Magnitude};
  }
  const bool negative = sum.Negative && sum.Magnitude != 0;
  if (!negative && (A.VarType() == varUInt64 || B.VarType() == varUInt64)) {
    return Variant(sum.Magnitude);
  }
  constexpr UInt64 int64Max = std::numeric_limits<Int64>::max();
  if (sum.Magnitude > int64Max + (negative ? 1 : 0)) RaiseAddOverflow(A, B);
  // Unsigned negation, then the modular conversion, gives the negative values exactly.
  const auto value = static_cast<Int64>(negative ? 0 - sum.Magnitude : sum.Magnitude);
  const bool fitsInteger =
      value >= std::numeric_limits<Integer>::min() && value <= std::numeric_limits<Integer>::max();
  if (fitsInteger && IsNarrowOrdinal(A.VarType()) && IsNarrowOrdinal(B.VarType())) {
    return Variant(static_cast<Integer>(value));
  }
  return Variant(value);
}

// A date wins over a double, a double over BCD, BCD over currency, currency over integers.
Variant AddNumbers(const Variant& A, const Variant& B) {
  const auto either = [&](TVarType Type) { return A.VarType() == Type || B.VarType() == Type; };
  if (either(varDate)) return TDateTime(ToDouble(A, varDate) + ToDouble(B, varDate));
  if (either(varDouble)) return ToDouble(A, varDouble) + ToDouble(B, varDouble);
  try {
    if (either(varBcd)) return BcdAdd(ToBcd(A, varBcd), ToBcd(B, varBcd));
    if (either(varCurrency)) return A.AsCurrency() + B.AsCurrency();
  } catch (const EMathError&) {
    RaiseAddOverflow(A, B);
  }
  return AddIntegers(A, B);
}

}  // namespace

Variant Variant::Add(const Variant& A, const Variant& B) {
  if (A.VarType() == varNull || B.VarType() == varNull) return Null();
  if (!IsAddable(A) || !IsAddable(B)) {
    throw EVariantInvalidOpError(SVarCannotAdd,
                                 {VarTypeAsText(A.VarType()), VarTypeAsText(B.VarType())});
  }
  if (A.VarType() == varEmpty) return B;
  if (B.VarType() == varEmpty) return A;
  const bool aText = VarIsStr(A);
  const bool bText = VarIsStr(B);
  if (aText && bText) {
    if (A.VarType() == varString && B.VarType() == varString) {
      return VariantAccess::Value<String>(A) + VariantAccess::Value<String>(B);
    }
    return A.AsWideString() + B.AsWideString();
  }
  if (aText) return Add(TextAsNumber(A, B.VarType()), B);
  if (bText) return Add(A, TextAsNumber(B, A.VarType()));
  return AddNumbers(A, B);
}

}  // namespace rtl
