// Conversions of a variant into each kind: the As… members, VarAsType and VarToStr.
//
// Each converter takes the target kind it works for, so that an error names the kind the
// caller asked for (VarAsType to varSmallInt goes through the integer converter and still says
// "SmallInt").
#include <cmath>
#include <limits>
#include <type_traits>

#include "rtl/system/conversions.h"
#include "rtl/system/exceptions.h"
#include "rtl/system/messages.h"
#include "rtl/system/unicode.h"
#include "rtl/system/variant_internal.h"

namespace rtl {

// Converts by a switch on the kind held, with one converter per target type, shared by the As
// members and VarAsType. Integer targets take two steps: IntegerOf rounds any source to a sign and
// a 64-bit magnitude, then Narrow checks the range of the target. Texts are brought to UTF-8 and
// parsed, exact forms being tried before floating point. Scalar, stamp and interface converters
// turn a blank value into their default result, subject to NullStrictConvert. A source without a
// suitable form raises a cast error, and one out of range an overflow error.
void RaiseCastError(TVarType From, TVarType To) {
  throw EVariantTypeCastError(SVarTypeCastError, {VarTypeAsText(From), VarTypeAsText(To)});
}

void RaiseOverflow(TVarType From, TVarType To) {
  throw EVariantOverflowError(SVarOverflow, {VarTypeAsText(From), VarTypeAsText(To)});
}

// Sign and magnitude together span both Int64 and UInt64, which no single built-in integer of that
// width does. For example, -5 becomes {true, 5}.
TVarInteger TVarInteger::FromInt64(Int64 Value) {
  // 0 - x in unsigned arithmetic is the magnitude of a negative x, Int64's minimum included.
  const UInt64 bits = static_cast<UInt64>(Value);
  return Value < 0 ? TVarInteger{true, 0 - bits} : TVarInteger{false, bits};
}

int Compare(const TVarInteger& A, const TVarInteger& B) {
  // A zero magnitude may carry a negative sign, as IntegerFromBcd gives for -0.4, and must still
  // equal plain zero.
  const bool aNegative = A.Negative && A.Magnitude != 0;
  const bool bNegative = B.Negative && B.Magnitude != 0;
  if (aNegative != bNegative) return aNegative ? -1 : 1;
  if (A.Magnitude == B.Magnitude) return 0;
  const bool aLarger = A.Magnitude > B.Magnitude;
  // Among negatives the larger magnitude is the smaller number: for -3 against -5, aLarger is
  // false and aNegative true, so the result is 1.
  return aLarger != aNegative ? 1 : -1;
}

// V must hold an integer kind or Boolean. Other kinds are not rejected here and would fall into
// the signed branch, so callers test the kind first.
TVarInteger HeldInteger(const Variant& V) {
  switch (V.VarType()) {
    case varByte:
    case varWord:
    case varLongWord:
    case varUInt64:
      return {false, VariantAccess::UInt(V)};
    default:  // the signed kinds and Boolean
      return TVarInteger::FromInt64(VariantAccess::Int(V));
  }
}

namespace {

// Built once, on first use. Fixed settings keep the decimal text independent of the current
// locale, as IntegerFromBcd looks for '.' and ToBcd reads back digits it has just written.
const TFormatSettings& InvariantSettings() {
  static const TFormatSettings settings = TFormatSettings::Invariant();
  return settings;
}

// True for a value that converts as empty: empty, or Null while the Null switch is off.
// Null while it is true raises the conversion error.
bool IsBlank(const Variant& V, TVarType To) {
  if (V.VarType() == varEmpty) return true;
  if (V.VarType() != varNull) return false;
  if (NullStrictConvertInEffect()) RaiseCastError(varNull, To);
  return true;
}

// The UTF-8 form of a text kind.
String Utf8Of(const Variant& V) {
  // Callers must have established that V is a text, since any kind but varString is read as a
  // WideString.
  return V.VarType() == varString ? VariantAccess::Value<String>(V)
                                  : Utf16ToUtf8(VariantAccess::Value<WideString>(V));
}

double RoundHalfEven(double X) {
  // std::round takes halves away from zero, so an exact half is rounded at half its size, where it
  // is no longer a tie: 2.5 becomes 1.25, then 1, then 2, while 3.5 becomes 1.75, then 2, then 4.
  if (std::fabs(X - std::trunc(X)) == 0.5) return 2.0 * std::round(X / 2.0);
  return std::round(X);
}

TVarInteger IntegerFromDouble(double X, TVarType From, TVarType To) {
  // NaN and the infinities have no integer form and count as overflow.
  if (!std::isfinite(X)) RaiseOverflow(From, To);
  const double rounded = RoundHalfEven(X);
  const double magnitude = std::fabs(rounded);
  // Checked before the cast, because converting a double of 2^64 or more to UInt64 is undefined
  // behaviour. The sign is left for Narrow to judge.
  if (magnitude >= 18446744073709551616.0) RaiseOverflow(From, To);  // 2^64
  return {rounded < 0, static_cast<UInt64>(magnitude)};
}

TVarInteger IntegerFromCurrency(Currency Value) {
  const Int64 raw = Value.Raw();
  Int64 units = raw / Currency::Scale;
  const Int64 rest = raw % Currency::Scale;  // the sign of raw
  const Int64 half = Currency::Scale / 2;
  const Int64 restMagnitude = rest < 0 ? -rest : rest;
  // Done on the raw integer, so no precision is lost through a double. Division truncates toward
  // zero, hence the step away from zero: 2.5 stays 2 because 2 is even, 3.5 becomes 4, and -3.5
  // goes from -3 to -4.
  if (restMagnitude > half || (restMagnitude == half && units % 2 != 0)) units += raw < 0 ? -1 : 1;
  return TVarInteger::FromInt64(units);
}

// Reads the decimal text of the number and rounds its fraction, halves to even.
TVarInteger IntegerFromBcd(const TBcd& Value, TVarType To) {
  const String text = BcdToStr(Value, InvariantSettings());
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) ++i;
  UInt64 magnitude = 0;
  constexpr UInt64 max = std::numeric_limits<UInt64>::max();
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    const UInt64 digit = static_cast<UInt64>(text[i] - '0');
    // Tests for overflow without causing it. With 1844674407370955161 read so far, a next digit of
    // 5 gives exactly the UInt64 maximum and passes, while a 6 lowers the quotient to
    // 1844674407370955160 and raises.
    if (magnitude > (max - digit) / 10) RaiseOverflow(varBcd, To);
    magnitude = magnitude * 10 + digit;
  }
  if (i + 1 < text.size() && text[i] == '.') {
    const char first = text[i + 1];
    const bool restNonZero = text.find_first_not_of('0', i + 2) != String::npos;
    // Above a half rounds up, and an exact half only when the whole part is odd: 2.50 gives 2,
    // 2.501 gives 3 and 3.5 gives 4. Digits after the first matter only when that one is 5.
    if (first > '5' || (first == '5' && (restNonZero || magnitude % 2 != 0))) {
      // Adding one to the maximum would wrap to zero and pass the later range check.
      if (magnitude == max) RaiseOverflow(varBcd, To);
      ++magnitude;
    }
  }
  return {negative, magnitude};
}

// Any value as an integer, rounded, before the range check of the target.
TVarInteger IntegerOf(const Variant& V, TVarType To) {
  // The default value is zero, so a blank variant becomes 0 in each integer kind.
  if (IsBlank(V, To)) return {};
  const TVarType from = V.VarType();
  switch (from) {
    case varDouble:
    case varDate:
      return IntegerFromDouble(VariantAccess::Dbl(V), from, To);
    case varCurrency:
      return IntegerFromCurrency(Currency::FromRaw(VariantAccess::Int(V)));
    case varBcd:
      return IntegerFromBcd(VariantAccess::Value<TBcd>(V), To);
    case varString:
    case varWideString: {
      // Whole numbers in text arrive as integers and keep all their digits. Only a text such as
      // "2.5" comes back as a double and is rounded, here to 2. Errors still name the text kind as
      // the source.
      const Variant number = TextAsNumber(V, To);
      if (number.VarType() == varDouble)
        return IntegerFromDouble(VariantAccess::Dbl(number), from, To);
      return HeldInteger(number);
    }
    default:
      if (VarIsOrdinal(V)) return HeldInteger(V);
      RaiseCastError(from, To);
  }
}

// The integer in the range of T, or EVariantOverflowError.
template <class T>
T Narrow(const TVarInteger& Value, TVarType From, TVarType To) {
  using Limits = std::numeric_limits<T>;
  // A negative zero counts as zero, so that -0.4 held as a BCD can still become an unsigned 0.
  const bool negative = Value.Negative && Value.Magnitude != 0;
  bool fits;
  if constexpr (std::is_signed_v<T>) {
    // A signed type reaches one further below zero than above it: with a maximum of 127 the limit
    // is 128 for a negative value, so -128 fits and 128 does not.
    const UInt64 limit = static_cast<UInt64>(Limits::max()) + (negative ? 1 : 0);
    fits = Value.Magnitude <= limit;
  } else {
    fits = !negative && Value.Magnitude <= Limits::max();
  }
  if (!fits) RaiseOverflow(From, To);
  // Unsigned negation, then the modular conversion to T, gives the negative values exactly.
  return static_cast<T>(negative ? 0 - Value.Magnitude : Value.Magnitude);
}

template <class T>
T ToIntegral(const Variant& V, TVarType To) {
  // Rounding comes before the range check: for a Byte, 255.4 becomes 255 and fits, while 255.5
  // rounds to 256 and overflows.
  return Narrow<T>(IntegerOf(V, To), V.VarType(), To);
}

// Stamp and text conversions of the other units raise EConvertError for values that have no
// such form; a variant reports that as its own conversion error.
template <class F>
auto Converting(TVarType From, TVarType To, F&& Convert) {
  // Only these two exception families are translated; anything else passes through unchanged.
  // Convert must do its work inside the call, since an exception thrown while its arguments are
  // prepared outside would not be caught here.
  try {
    return Convert();
  } catch (const EConvertError&) {
    RaiseCastError(From, To);
  } catch (const EMathError&) {
    RaiseOverflow(From, To);
  }
}

TDateTime ToDate(const Variant& V, TVarType To) {
  if (IsBlank(V, To)) return TDateTime();
  const TVarType from = V.VarType();
  switch (from) {
    case varString:
    case varWideString:
      return Converting(from, To, [&] { return StrToDateTime(Utf8Of(V)); });
    case varSQLTimeStamp:
      return Converting(
          from, To, [&] { return SQLTimeStampToDateTime(VariantAccess::Value<TSQLTimeStamp>(V)); });
    case varSQLTimeStampOffset:
      return Converting(from, To, [&] {
        return SQLTimeStampOffsetToDateTime(VariantAccess::Value<TSQLTimeStampOffset>(V));
      });
    default:
      return TDateTime(ToDouble(V, To));
  }
}

Currency ToCurrency(const Variant& V, TVarType To) {
  if (IsBlank(V, To)) return Currency();
  const TVarType from = V.VarType();
  switch (from) {
    case varCurrency:
      return Currency::FromRaw(VariantAccess::Int(V));
    case varDouble:
    case varDate:
      return Converting(from, To, [&] { return Currency::FromDouble(VariantAccess::Dbl(V)); });
    case varBcd:
      return Converting(from, To, [&] { return BcdToCurr(VariantAccess::Value<TBcd>(V)); });
    case varString:
    case varWideString: {
      const String text = Utf8Of(V);
      Currency exact;
      // The exact decimal reading comes first, so amounts do not pass through a double. The
      // floating-point route serves texts that TryStrToCurr turns down but TryStrToFloat accepts.
      if (TryStrToCurr(text, exact)) return exact;
      double number;
      if (!TryStrToFloat(text, number)) RaiseCastError(from, To);
      return Converting(from, To, [&] { return Currency::FromDouble(number); });
    }
    default: {
      if (!VarIsOrdinal(V)) RaiseCastError(from, To);
      // An unsigned value above Int64's maximum is refused here, before FromInt receives it.
      const Int64 units = Narrow<Int64>(HeldInteger(V), from, To);
      return Converting(from, To, [&] { return Currency::FromInt(units); });
    }
  }
}

bool ToBoolean(const Variant& V, TVarType To) {
  if (IsBlank(V, To)) return false;
  const TVarType from = V.VarType();
  switch (from) {
    case varDouble:
    case varDate:
      // Nothing is rounded: 0.4 is true, although the same value converted to an integer is 0. NaN
      // also differs from 0 and gives true.
      return VariantAccess::Dbl(V) != 0;
    case varCurrency:
      return VariantAccess::Int(V) != 0;
    case varBcd:
      return BcdCompare(VariantAccess::Value<TBcd>(V), TBcd()) != 0;
    case varString:
    case varWideString: {
      bool value;
      // Texts must be ones TryStrToBool accepts; they are not tried as numbers first.
      if (!TryStrToBool(Utf8Of(V), value)) RaiseCastError(from, To);
      return value;
    }
    default:
      if (!VarIsOrdinal(V)) RaiseCastError(from, To);
      return HeldInteger(V).Magnitude != 0;
  }
}

String ToString(const Variant& V, TVarType To) {
  if (IsBlank(V, To)) return String();
  const TVarType from = V.VarType();
  switch (from) {
    case varString:
    case varWideString:
      return Utf8Of(V);
    case varBoolean:
      return BoolToStr(VariantAccess::Int(V) != 0);
    case varDouble:
      return FloatToStr(VariantAccess::Dbl(V));
    case varDate:
      return DateTimeToStr(TDateTime(VariantAccess::Dbl(V)));
    case varCurrency:
      return CurrToStr(Currency::FromRaw(VariantAccess::Int(V)));
    case varBcd:
      return BcdToStr(VariantAccess::Value<TBcd>(V));
    case varSQLTimeStamp:
      return Converting(
          from, To, [&] { return SQLTimeStampToStr("", VariantAccess::Value<TSQLTimeStamp>(V)); });
    case varSQLTimeStampOffset:
      return Converting(from, To, [&] {
        return SQLTimeStampOffsetToStr("", VariantAccess::Value<TSQLTimeStampOffset>(V));
      });
    case varArray | varByte: {
      // The bytes become the text as they are, without a check that they form valid UTF-8.
      // ToByteArray does the reverse for a text.
      const auto& bytes = VariantAccess::Array<Byte>(V).Elements;
      return String(bytes.begin(), bytes.end());
    }
    default: {
      if (!IsIntegerKind(from)) RaiseCastError(from, To);
      const TVarInteger value = HeldInteger(V);
      // A negative value is printed from the signed field because Magnitude has lost the sign. The
      // others go through the unsigned form, which also covers UInt64 values beyond Int64's
      // maximum.
      return value.Negative ? IntToStr(VariantAccess::Int(V)) : UIntToStr(value.Magnitude);
    }
  }
}

WideString ToWideString(const Variant& V, TVarType To) {
  if (V.VarType() == varWideString) return VariantAccess::Value<WideString>(V);
  // Every other kind goes through its UTF-8 text, so the blank rules and cast errors are those of
  // ToString, and a byte array is decoded as UTF-8.
  return Utf8ToUtf16(ToString(V, To));
}

// A stamp of either form from the other form, a text or a date.
template <class TStamp, class TOther, class FFromOther, class FFromText, class FFromDate>
TStamp ToStamp(const Variant& V, TVarType To, FFromOther FromOther, FFromText FromText,
               FFromDate FromDate) {
  // To must be the kind whose stored type is TStamp, and TOther the type of the other stamp kind,
  // because the switch picks the stored type to read by comparing kinds alone.
  if (IsBlank(V, To)) return TStamp();
  const TVarType from = V.VarType();
  switch (from) {
    case varSQLTimeStamp:
    case varSQLTimeStampOffset:
      if (from == To) return VariantAccess::Value<TStamp>(V);
      return FromOther(VariantAccess::Value<TOther>(V));
    case varString:
    case varWideString:
      return Converting(from, To, [&] { return FromText(Utf8Of(V)); });
    case varDouble:
    case varDate:
      return Converting(from, To, [&] { return FromDate(TDateTime(VariantAccess::Dbl(V))); });
    // Integers, currency and BCD end here, although ToDate accepts them; of the numeric kinds,
    // only varDouble and varDate are read as dates.
    default:
      RaiseCastError(from, To);
  }
}

TSQLTimeStamp ToSQLTimeStamp(const Variant& V, TVarType To) {
  return ToStamp<TSQLTimeStamp, TSQLTimeStampOffset>(
      V, To, SQLTimeStampOffsetToSQLTimeStamp, [](const String& T) { return StrToSQLTimeStamp(T); },
      DateTimeToSQLTimeStamp);
}

TSQLTimeStampOffset ToSQLTimeStampOffset(const Variant& V, TVarType To) {
  return ToStamp<TSQLTimeStampOffset, TSQLTimeStamp>(
      V, To, SQLTimeStampToSQLTimeStampOffset,
      [](const String& T) { return StrToSQLTimeStampOffset(T); },
      [](TDateTime D) { return DateTimeToSQLTimeStampOffset(D); });
}

TInterfacePtr<IInterface> ToInterface(const Variant& V, TVarType To) {
  // A blank variant gives a null interface rather than an error.
  if (IsBlank(V, To)) return nullptr;
  switch (V.VarType()) {
    case varUnknown:
      return VariantAccess::Unknown(V);
    case varDispatch:
      return VariantAccess::Dispatch(V);
    default:
      RaiseCastError(V.VarType(), To);
  }
}

TInterfacePtr<IDispatch> ToDispatch(const Variant& V, TVarType To) {
  if (IsBlank(V, To)) return nullptr;
  switch (V.VarType()) {
    case varDispatch:
      return VariantAccess::Dispatch(V);
    case varUnknown: {
      TInterfacePtr<IDispatch> dispatch;
      IInterface* unknown = VariantAccess::Unknown(V);
      // A null interface passes through as a null dispatch. An object that exists but does not
      // support IDispatch is a cast error, so a null result does not hide a failed query.
      if (unknown != nullptr && !Supports(unknown, dispatch)) RaiseCastError(varUnknown, To);
      return dispatch;
    }
    default:
      RaiseCastError(V.VarType(), To);
  }
}

TObject* ToObject(const Variant& V, TVarType To) {
  if (IsBlank(V, To)) return nullptr;
  if (V.VarType() != varObject) RaiseCastError(V.VarType(), To);
  return VariantAccess::Object(V);
}

Variant ToByteArray(const Variant& V, TVarType To) {
  // There is no blank test, so empty and Null raise a cast error whatever NullStrictConvert says.
  switch (V.VarType()) {
    case varString:
    case varWideString: {
      const String text = Utf8Of(V);
      return VariantAccess::MakeBlock(
          To, new detail::TByteArrayBlock(0, std::vector<Byte>(text.begin(), text.end())));
    }
    case varArray | varVariant: {
      const auto& source = VariantAccess::Array<Variant>(V);
      std::vector<Byte> bytes;
      bytes.reserve(source.Elements.size());
      // Each element is converted under the integer rules, so one holding 300 raises an overflow
      // that names the element's kind and not the array's. The new block is made after all have
      // succeeded, and it keeps the source's low bound.
      for (const Variant& element : source.Elements)
        bytes.push_back(ToIntegral<Byte>(element, varByte));
      return VariantAccess::MakeBlock(To,
                                      new detail::TByteArrayBlock(source.Low, std::move(bytes)));
    }
    default:
      RaiseCastError(V.VarType(), To);
  }
}

Variant ToVariantArray(const Variant& V, TVarType To) {
  if (V.VarType() != (varArray | varByte)) RaiseCastError(V.VarType(), To);
  const auto& source = VariantAccess::Array<Byte>(V);
  // Each byte becomes a variant of its own. The low bound carries over, so a byte array from 1 to
  // 3 stays 1 to 3.
  std::vector<Variant> elements(source.Elements.begin(), source.Elements.end());
  return VariantAccess::MakeBlock(To,
                                  new detail::TVariantArrayBlock(source.Low, std::move(elements)));
}

}  // namespace

Variant TextAsNumber(const Variant& Text, TVarType NameAs) {
  const String text = Utf8Of(Text);
  Int64 signedValue;
  // The order matters: signed, then unsigned, then floating point. "18446744073709551615" fails
  // the first and is held exactly by the second; as a double it would round up to 2^64 and then
  // overflow in IntegerFromDouble. NameAs serves the error text only and does not influence the
  // result's kind.
  if (TryStrToInt64(text, signedValue)) return Variant(signedValue);
  UInt64 unsignedValue;
  if (TryStrToUInt64(text, unsignedValue)) return Variant(unsignedValue);
  double floatValue;
  if (TryStrToFloat(text, floatValue)) return Variant(floatValue);
  RaiseCastError(Text.VarType(), NameAs);
}

double ToDouble(const Variant& V, TVarType To) {
  if (IsBlank(V, To)) return 0;
  const TVarType from = V.VarType();
  switch (from) {
    case varDouble:
    case varDate:
      return VariantAccess::Dbl(V);
    case varCurrency:
      return Currency::FromRaw(VariantAccess::Int(V)).ToDouble();
    case varBcd:
      return BcdToDouble(VariantAccess::Value<TBcd>(V));
    case varString:
    case varWideString: {
      double value;
      if (!TryStrToFloat(Utf8Of(V), value)) RaiseCastError(from, To);
      return value;
    }
    case varSQLTimeStamp:
    case varSQLTimeStampOffset:
      // Stamps convert by way of their date value, with To passed on so that an error still names
      // the kind asked for.
      return ToDate(V, To).Value();
    default: {
      if (!VarIsOrdinal(V)) RaiseCastError(from, To);
      const TVarInteger value = HeldInteger(V);
      // A double holds integers exactly up to 2^53; larger magnitudes may be rounded here.
      const double magnitude = static_cast<double>(value.Magnitude);
      return value.Negative ? -magnitude : magnitude;
    }
  }
}

TBcd ToBcd(const Variant& V, TVarType To) {
  if (IsBlank(V, To)) return TBcd();
  const TVarType from = V.VarType();
  switch (from) {
    case varBcd:
      return VariantAccess::Value<TBcd>(V);
    case varCurrency:
      return CurrToBcd(Currency::FromRaw(VariantAccess::Int(V)));
    case varDouble:
    case varDate: {
      const double value = VariantAccess::Dbl(V);
      // NaN and the infinities have no decimal form. From a double they count as overflow, while a
      // text that reads as one is a cast error below.
      if (!std::isfinite(value)) RaiseOverflow(from, To);
      return Converting(from, To, [&] { return DoubleToBcd(value); });
    }
    case varString:
    case varWideString: {
      const String text = Utf8Of(V);
      TBcd exact;
      // Tried first to keep every decimal digit; a double in between could change a text such as
      // "0.1".
      if (TryStrToBcd(text, exact)) return exact;
      double number;
      if (!TryStrToFloat(text, number) || !std::isfinite(number)) RaiseCastError(from, To);
      return Converting(from, To, [&] { return DoubleToBcd(number); });
    }
    default: {
      if (!VarIsOrdinal(V)) RaiseCastError(from, To);
      const TVarInteger value = HeldInteger(V);
      if (value.Negative) return IntegerToBcd(VariantAccess::Int(V));
      // Values that are not negative go through decimal text because a UInt64 may exceed the Int64
      // range: 18446744073709551615 could not be passed as an Int64.
      return StrToBcd(UIntToStr(value.Magnitude), InvariantSettings());
    }
  }
}

Integer Variant::ConvertToInteger() const { return ToIntegral<Integer>(*this, varInteger); }
Int64 Variant::ConvertToInt64() const { return ToIntegral<Int64>(*this, varInt64); }
UInt64 Variant::AsUInt64() const { return ToIntegral<UInt64>(*this, varUInt64); }
double Variant::ConvertToDouble() const { return ToDouble(*this, varDouble); }
Currency Variant::AsCurrency() const { return ToCurrency(*this, varCurrency); }
bool Variant::AsBoolean() const { return ToBoolean(*this, varBoolean); }
TDateTime Variant::AsDateTime() const { return ToDate(*this, varDate); }
String Variant::AsString() const { return ToString(*this, varString); }
WideString Variant::AsWideString() const { return ToWideString(*this, varWideString); }
TSQLTimeStamp Variant::AsSQLTimeStamp() const { return ToSQLTimeStamp(*this, varSQLTimeStamp); }
TSQLTimeStampOffset Variant::AsSQLTimeStampOffset() const {
  return ToSQLTimeStampOffset(*this, varSQLTimeStampOffset);
}
TBcd Variant::AsBcd() const { return ToBcd(*this, varBcd); }
TInterfacePtr<IInterface> Variant::AsInterface() const { return ToInterface(*this, varUnknown); }
TInterfacePtr<IDispatch> Variant::AsDispatch() const { return ToDispatch(*this, varDispatch); }
TObject* Variant::AsObject() const { return ToObject(*this, varObject); }

Variant VarAsType(const Variant& V, TVarType Type) {
  if (V.VarType() == Type) return V;
  switch (Type) {
    case varEmpty:
    case varNull:
      if (V.VarType() != varEmpty && V.VarType() != varNull) RaiseCastError(V.VarType(), Type);
      return Type == varEmpty ? Unassigned() : Null();
    case varShortInt:
      return ToIntegral<ShortInt>(V, Type);
    case varSmallInt:
      return ToIntegral<SmallInt>(V, Type);
    case varInteger:
      return ToIntegral<Integer>(V, Type);
    case varInt64:
      return ToIntegral<Int64>(V, Type);
    case varByte:
      return ToIntegral<Byte>(V, Type);
    case varWord:
      return ToIntegral<Word>(V, Type);
    case varLongWord:
      return ToIntegral<LongWord>(V, Type);
    case varUInt64:
      return ToIntegral<UInt64>(V, Type);
    case varBoolean:
      return ToBoolean(V, Type);
    case varDouble:
      return ToDouble(V, Type);
    case varCurrency:
      return ToCurrency(V, Type);
    case varDate:
      return ToDate(V, Type);
    case varString:
      return ToString(V, Type);
    case varWideString:
      return ToWideString(V, Type);
    case varBcd:
      return ToBcd(V, Type);
    case varSQLTimeStamp:
      return ToSQLTimeStamp(V, Type);
    case varSQLTimeStampOffset:
      return ToSQLTimeStampOffset(V, Type);
    case varUnknown:
      return ToInterface(V, Type);
    case varDispatch:
      return ToDispatch(V, Type);
    case varObject:
      return Variant(ToObject(V, Type));
    case varArray | varByte:
      return ToByteArray(V, Type);
    case varArray | varVariant:
      return ToVariantArray(V, Type);
    default:
      RaiseCastError(V.VarType(), Type);
  }
}

String VarToStr(const Variant& V) {
  // Null gives an empty text even while NullStrictConvert is true, where AsString would raise.
  // Other values follow AsString, including its errors.
  if (V.VarType() == varNull) return String();
  return V.AsString();
}

WideString VarToWideStr(const Variant& V) {
  // The same exception for Null as in VarToStr, needed because AsWideString also applies
  // NullStrictConvert.
  if (V.VarType() == varNull) return WideString();
  return V.AsWideString();
}

}  // namespace rtl
