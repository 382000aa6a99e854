// Currency: a fixed-point amount with four decimals, held as a signed 64-bit number of
// ten-thousandths (1.5 is 15000), from -922337203685477.5808 to 922337203685477.5807. Exact for
// addition and subtraction; multiplication and division round once, halves to even. A result
// out of range raises EOverflow instead of wrapping.
//
//   Currency price = Currency::FromDouble(19.99);
//   CurrToStr(price * Currency::FromInt(3));   // "59.97"
#pragma once

#include <compare>

#include "rtl/system/export.h"
#include "rtl/system/format_settings.h"
#include "rtl/system/types.h"

namespace rtl {

class WEXRTL_API Currency {
 public:
  static constexpr Int64 Scale = 10000;
  // Digits after the decimal point: Scale is 10^Decimals.
  static constexpr Integer Decimals = 4;

  constexpr Currency() = default;
  static constexpr Currency FromRaw(Int64 Raw) { return Currency(Raw); }
  // Whole units; EOverflow when the amount does not fit.
  static Currency FromInt(Int64 Units);
  // The exact binary value of Value rounded to the nearest ten-thousandth, halves to even
  // (0.03125 gives 0.0312). EOverflow outside the range and for NaN or infinity.
  static Currency FromDouble(double Value);

  constexpr Int64 Raw() const { return FRaw; }
  // The double nearest to the amount.
  double ToDouble() const;
  // Whole units, rounded toward zero.
  constexpr Int64 Trunc() const { return FRaw / Scale; }

  // Each raises EOverflow when the result is out of range.
  Currency operator+(Currency Other) const;
  Currency operator-(Currency Other) const;
  Currency operator*(Currency Other) const;  // rounded, halves to even
  Currency operator/(Currency Other) const;  // rounded, halves to even; EZeroDivide by zero
  Currency operator-() const;
  Currency& operator+=(Currency Other) { return *this = *this + Other; }
  Currency& operator-=(Currency Other) { return *this = *this - Other; }

  constexpr auto operator<=>(const Currency&) const = default;

 private:
  constexpr explicit Currency(Int64 Raw) : FRaw(Raw) {}
  Int64 FRaw = 0;
};

// Text with up to four decimals and no trailing zeros ("1.5", "-0.0001", "12"), using the
// settings' decimal separator (any character of the Basic Multilingual Plane, written as UTF-8).
WEXRTL_API String CurrToStr(Currency Value, const TFormatSettings& Settings = FormatSettings());
// Reads an optional sign, digits, the decimal separator and decimals, with digits on at least one
// side of the separator ("12", "-0.5", ".5", "5."); decimals beyond the fourth are rounded, halves
// to even. Surrounding blanks are ignored; thousand separators and exponents are not accepted.
// EConvertError for anything else (SInvalidCurrency) or out of range (SCurrencyOutOfRange).
WEXRTL_API Currency StrToCurr(std::string_view Text,
                              const TFormatSettings& Settings = FormatSettings());
// The same, answering false instead of raising; Value is then left alone.
WEXRTL_API bool TryStrToCurr(std::string_view Text, Currency& Value,
                             const TFormatSettings& Settings = FormatSettings());

}  // namespace rtl
