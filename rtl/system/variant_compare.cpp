// Equality and ordering of variants: one total order over Null and empty, numbers, texts and
// stamps; equality only for arrays, interfaces and object references.
#include <cmath>

#include "rtl/system/exceptions.h"
#include "rtl/system/messages.h"
#include "rtl/system/text.h"
#include "rtl/system/variant_internal.h"

namespace rtl {

namespace {

enum TCategory { catBlank, catText, catNumber, catStamp, catInterface, catObject, catArray };

TCategory CategoryOf(TVarType Type) {
  switch (Type) {
    case varEmpty:
    case varNull:
      return catBlank;
    case varString:
    case varWideString:
      return catText;
    case varSQLTimeStamp:
    case varSQLTimeStampOffset:
      return catStamp;
    case varUnknown:
    case varDispatch:
      return catInterface;
    case varObject:
      return catObject;
    default:
      return (Type & varArray) != 0 ? catArray : catNumber;
  }
}

bool IsUnordered(TCategory Category) {
  return Category == catInterface || Category == catObject || Category == catArray;
}

int Sign(int Value) { return (Value > 0) - (Value < 0); }

TVariantRelationship RelationshipOf(int Order) {
  return Order < 0 ? vrLessThan : (Order > 0 ? vrGreaterThan : vrEqual);
}

// NaN equals NaN and ranks below every other number, so that sorting stays a total order.
int CompareDoubles(double A, double B) {
  const bool aNaN = std::isnan(A);
  const bool bNaN = std::isnan(B);
  if (aNaN || bNaN) return static_cast<int>(bNaN) - static_cast<int>(aNaN);
  return (A > B) - (A < B);
}

// An integer against a currency amount, exactly: first the whole units, then the fraction.
int CompareIntegerWithCurrency(const TVarInteger& Value, Currency Amount) {
  const int byUnits = Compare(Value, TVarInteger::FromInt64(Amount.Trunc()));
  if (byUnits != 0) return byUnits;
  const Int64 fraction = Amount.Raw() % Currency::Scale;
  return (fraction < 0) - (fraction > 0);
}

bool IsExactNumber(const Variant& V) {
  return VarIsOrdinal(V) || V.VarType() == varCurrency || V.VarType() == varBcd;
}

int CompareNumbers(const Variant& A, const Variant& B) {
  if (!IsExactNumber(A) || !IsExactNumber(B)) {
    return CompareDoubles(ToDouble(A, varDouble), ToDouble(B, varDouble));
  }
  if (A.VarType() == varBcd || B.VarType() == varBcd) {
    return BcdCompare(ToBcd(A, varBcd), ToBcd(B, varBcd));
  }
  const bool aCurrency = A.VarType() == varCurrency;
  const bool bCurrency = B.VarType() == varCurrency;
  if (aCurrency && bCurrency) {
    const Int64 x = VariantAccess::Int(A);
    const Int64 y = VariantAccess::Int(B);
    return (x > y) - (x < y);
  }
  if (aCurrency) return -CompareIntegerWithCurrency(HeldInteger(B), A.AsCurrency());
  if (bCurrency) return CompareIntegerWithCurrency(HeldInteger(A), B.AsCurrency());
  return Compare(HeldInteger(A), HeldInteger(B));
}

int CompareStamps(const Variant& A, const Variant& B) {
  if (A.VarType() == varSQLTimeStamp && B.VarType() == varSQLTimeStamp) {
    return SQLTimeStampCompare(A.AsSQLTimeStamp(), B.AsSQLTimeStamp());
  }
  return SQLTimeStampOffsetCompare(A.AsSQLTimeStampOffset(), B.AsSQLTimeStampOffset());
}

bool TextsEqual(const Variant& A, const Variant& B) {
  if (A.VarType() == B.VarType()) {
    return A.VarType() == varString
               ? VariantAccess::Value<String>(A) == VariantAccess::Value<String>(B)
               : VariantAccess::Value<WideString>(A) == VariantAccess::Value<WideString>(B);
  }
  return A.AsWideString() == B.AsWideString();
}

// Ordered by the collation; texts it ranks equal but that differ go by code point, so that
// the order agrees with equality.
template <class S>
int CompareTexts(const S& A, const S& B) {
  if (A == B) return 0;
  const int order = Sign(AnsiCompareStr(A, B));
  return order != 0 ? order : (A < B ? -1 : 1);
}

int CompareTexts(const Variant& A, const Variant& B) {
  if (A.VarType() == varString && B.VarType() == varString) {
    return CompareTexts(VariantAccess::Value<String>(A), VariantAccess::Value<String>(B));
  }
  return CompareTexts(A.AsWideString(), B.AsWideString());
}

// A text compared with a number or stamp takes that kind. Integer kinds read the text as the
// number it denotes (so "1.5" is not rounded, and "300" does not overflow a ShortInt); currency
// reads it as an exact decimal.
Variant TextAsKindOf(const Variant& Text, const Variant& Other) {
  const TVarType kind = Other.VarType();
  if (IsIntegerKind(kind)) return TextAsNumber(Text, kind);
  if (kind == varCurrency) return ToBcd(Text, kind);
  return VarAsType(Text, kind);
}

// Both operands are neither blank, nor arrays, nor interfaces.
int CompareScalars(const Variant& A, const Variant& B) {
  const TCategory a = CategoryOf(A.VarType());
  const TCategory b = CategoryOf(B.VarType());
  if (a == catText && b == catText) return CompareTexts(A, B);
  if (a == catText) return CompareScalars(TextAsKindOf(A, B), B);
  if (b == catText) return CompareScalars(A, TextAsKindOf(B, A));
  if (a == catStamp && b == catStamp) return CompareStamps(A, B);
  return CompareNumbers(A, B);
}

// Interfaces derive virtually from IInterface, so one object has one IInterface address.
IInterface* IdentityOf(const Variant& V) {
  return V.VarType() == varDispatch ? VariantAccess::Dispatch(V) : VariantAccess::Unknown(V);
}

bool ArraysEqual(const Variant& A, const Variant& B) {
  const Integer low = VarArrayLowBound(A, 1);
  const Integer high = VarArrayHighBound(A, 1);
  if (low != VarArrayLowBound(B, 1) || high != VarArrayHighBound(B, 1)) return false;
  if (A.VarType() == B.VarType() && A.VarType() == (varArray | varByte)) {
    return VariantAccess::Array<Byte>(A).Elements == VariantAccess::Array<Byte>(B).Elements;
  }
  for (Int64 i = low; i <= high; ++i) {
    const auto index = static_cast<Integer>(i);
    if (VarArrayGet(A, index) != VarArrayGet(B, index)) return false;
  }
  return true;
}

[[noreturn]] void RaiseInvalidOp(const char* Message, const Variant& A, const Variant& B) {
  throw EVariantInvalidOpError(Message, {VarTypeAsText(A.VarType()), VarTypeAsText(B.VarType())});
}

}  // namespace

bool Variant::Equal(const Variant& A, const Variant& B) {
  const TCategory a = CategoryOf(A.VarType());
  const TCategory b = CategoryOf(B.VarType());
  if (a == catBlank || b == catBlank) return a == b;
  if (a == catArray && b == catArray) return ArraysEqual(A, B);
  if (a == catInterface && b == catInterface) return IdentityOf(A) == IdentityOf(B);
  if (a == catObject && b == catObject) return VariantAccess::Object(A) == VariantAccess::Object(B);
  if (IsUnordered(a) || IsUnordered(b)) RaiseInvalidOp(SVarCannotCompare, A, B);
  if (a == catText && b == catText) return TextsEqual(A, B);
  return CompareScalars(A, B) == 0;
}

TVariantRelationship VarCompareValue(const Variant& A, const Variant& B) {
  const TCategory a = CategoryOf(A.VarType());
  const TCategory b = CategoryOf(B.VarType());
  if (IsUnordered(a) || IsUnordered(b)) RaiseInvalidOp(SVarCannotOrder, A, B);
  if (a == catBlank && b == catBlank) return vrEqual;
  if (a == catBlank) return vrLessThan;
  if (b == catBlank) return vrGreaterThan;
  return RelationshipOf(CompareScalars(A, B));
}

bool VarSameValue(const Variant& A, const Variant& B) {
  const bool aBlank = CategoryOf(A.VarType()) == catBlank;
  const bool bBlank = CategoryOf(B.VarType()) == catBlank;
  if (aBlank || bBlank) return A.VarType() == B.VarType();
  return A == B;
}

}  // namespace rtl
