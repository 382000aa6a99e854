#include "rtl/system/currency.h"

#include <cmath>
#include <limits>

#include "rtl/system/conversions.h"
#include "rtl/system/decimal_digits_internal.h"
#include "rtl/system/exceptions.h"
#include "rtl/system/messages.h"
#include "rtl/system/text.h"

namespace rtl {

namespace {

using decimal_internal::TDecimalDigits;

// A product or a scaled dividend of two amounts needs up to 127 bits.
__extension__ typedef __int128 Int128;

bool FitsRaw(Int128 Raw) {
  return Raw >= std::numeric_limits<Int64>::min() && Raw <= std::numeric_limits<Int64>::max();
}

Currency CheckedResult(Int128 Raw) {
  if (!FitsRaw(Raw)) throw EOverflow(SCurrencyOverflow);
  return Currency::FromRaw(static_cast<Int64>(Raw));
}

// Numerator / Denominator rounded to the nearest integer, halves to even.
Int128 RoundedQuotient(Int128 Numerator, Int128 Denominator) {
  Int128 quotient = Numerator / Denominator;
  const Int128 remainder = Numerator % Denominator;
  if (remainder != 0) {
    const Int128 twiceRemainder = remainder < 0 ? -2 * remainder : 2 * remainder;
    const Int128 divisor = Denominator < 0 ? -Denominator : Denominator;
    if (twiceRemainder > divisor || (twiceRemainder == divisor && quotient % 2 != 0)) {
      // The remainder has the sign of the numerator: away from zero is toward the exact quotient.
      quotient += (remainder < 0) == (Denominator < 0) ? 1 : -1;
    }
  }
  return quotient;
}

}  // namespace

Currency Currency::FromInt(Int64 Units) {
  const Int128 raw = Int128{Units} * Scale;
  if (!FitsRaw(raw)) throw EOverflow(SCurrencyOutOfRange, {IntToStr(Units)});
  return Currency(static_cast<Int64>(raw));
}

Currency Currency::FromDouble(double Value) {
  // Every amount lies below 2^50; this also turns away NaN and the infinities.
  if (!(std::fabs(Value) < 0x1p50)) throw EOverflow(SCurrencyOutOfRange, {FloatToStr(Value)});
  // Value is exactly Mantissa × 2^-Shift with a 53-bit integer mantissa (frexp normalises
  // subnormals too), so the amount Mantissa × Scale / 2^Shift is rounded once, from the exact
  // binary value. Within that range Shift is at least 3.
  int exponent = 0;
  const double fraction = std::frexp(Value, &exponent);
  const auto mantissa = static_cast<Int64>(std::ldexp(fraction, 53));
  const int shift = 53 - exponent;
  // Mantissa × Scale is below 2^67: beyond this shift the quotient is far below one half.
  constexpr int maxShift = 100;
  if (shift > maxShift) return Currency();
  const Int128 raw = RoundedQuotient(Int128{mantissa} * Scale, Int128{1} << shift);
  if (!FitsRaw(raw)) throw EOverflow(SCurrencyOutOfRange, {FloatToStr(Value)});
  return Currency(static_cast<Int64>(raw));
}

double Currency::ToDouble() const {
  // Up to 2^53 the amount and the scale are exact doubles and one division rounds correctly.
  // Beyond, the cast would round a first time, so the decimal digits are read instead.
  constexpr Int64 exactLimit = Int64{1} << 53;
  if (FRaw >= -exactLimit && FRaw <= exactLimit) return static_cast<double>(FRaw) / Scale;
  decimal_internal::TInt64DigitBuffer buffer;
  return decimal_internal::NearestDouble(decimal_internal::Int64ToDigits(FRaw, Decimals, buffer));
}

Currency Currency::operator+(Currency Other) const {
  return CheckedResult(Int128{FRaw} + Other.FRaw);
}

Currency Currency::operator-(Currency Other) const {
  return CheckedResult(Int128{FRaw} - Other.FRaw);
}

Currency Currency::operator*(Currency Other) const {
  return CheckedResult(RoundedQuotient(Int128{FRaw} * Other.FRaw, Scale));
}

Currency Currency::operator/(Currency Other) const {
  if (Other.FRaw == 0) throw EZeroDivide(SCurrencyZeroDivide);
  return CheckedResult(RoundedQuotient(Int128{FRaw} * Scale, Other.FRaw));
}

Currency Currency::operator-() const { return CheckedResult(-Int128{FRaw}); }

String CurrToStr(Currency Value, const TFormatSettings& Settings) {
  decimal_internal::TInt64DigitBuffer buffer;
  String text;
  decimal_internal::AppendDecimalText(
      text, decimal_internal::Int64ToDigits(Value.Raw(), Currency::Decimals, buffer),
      Settings.DecimalSeparator);
  return text;
}

Currency StrToCurr(std::string_view Text, const TFormatSettings& Settings) {
  TDecimalDigits digits;
  if (!decimal_internal::ScanDecimalText(Text, Settings.DecimalSeparator, digits)) {
    throw EConvertError(SInvalidCurrency, {Text});
  }
  Int64 raw = 0;
  if (!decimal_internal::ScaleToInt64(digits, Currency::Decimals, raw)) {
    throw EConvertError(SCurrencyOutOfRange, {Trim(Text)});
  }
  return Currency::FromRaw(raw);
}

bool TryStrToCurr(std::string_view Text, Currency& Value, const TFormatSettings& Settings) {
  TDecimalDigits digits;
  Int64 raw = 0;
  if (!decimal_internal::ScanDecimalText(Text, Settings.DecimalSeparator, digits) ||
      !decimal_internal::ScaleToInt64(digits, Currency::Decimals, raw)) {
    return false;
  }
  Value = Currency::FromRaw(raw);
  return true;
}

}  // namespace rtl
