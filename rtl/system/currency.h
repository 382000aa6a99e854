// Currency: a fixed-point amount with four decimals, held as a signed 64-bit number of
// ten-thousandths (1.5 is 15000). Exact for addition and subtraction; overflow raises
// EOverflow instead of wrapping.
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

  constexpr Currency() = default;
  static constexpr Currency FromRaw(Int64 Raw) { return Currency(Raw); }
  // Whole units; EOverflow when the amount does not fit.
  static Currency FromInt(Int64 Units);
  // Rounded to the nearest ten-thousandth, halves to even; EOverflow outside the range and
  // for NaN or infinity.
  static Currency FromDouble(double Value);

  constexpr Int64 Raw() const { return FRaw; }
  double ToDouble() const { return static_cast<double>(FRaw) / Scale; }
  // Whole units, rounded toward zero.
  constexpr Int64 Trunc() const { return FRaw / Scale; }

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
// settings' decimal separator.
WEXRTL_API String CurrToStr(Currency Value, const TFormatSettings& Settings = FormatSettings());
// Reads an optional sign, digits, the decimal separator and up to four decimals (more are
// rounded); surrounding blanks are ignored. EConvertError for anything else or out of range.
WEXRTL_API Currency StrToCurr(std::string_view Text, const TFormatSettings& Settings = FormatSettings());
WEXRTL_API bool TryStrToCurr(std::string_view Text, Currency& Value,
                             const TFormatSettings& Settings = FormatSettings());

}  // namespace rtl
