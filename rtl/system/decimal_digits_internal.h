// Plain decimal numbers as strings of ASCII digits: the common ground of Currency and TBcd for
// reading and writing text and for rounding to a number of decimals. Not part of the public
// interface.
#pragma once

#include <array>

#include "rtl/system/types.h"

namespace rtl::decimal_internal {

// A decimal number by its digits, "-12.50" being Negative, "12" and "50". The views refer to
// the caller's storage. Either part may be empty; an empty integer part reads as zero.
struct TDecimalDigits {
  bool Negative = false;
  std::string_view IntegerDigits;
  std::string_view FractionDigits;

  // The digit of weight 10^Weight (0 outside the digits held).
  int DigitAt(int Weight) const;
};

// Reads blanks, an optional '+' or '-', digits, optionally the separator (written in UTF-8)
// followed by more digits, and blanks; at least one digit must be present. False for anything
// else. The result's views refer to Text.
bool ScanDecimalText(std::string_view Text, WideChar DecimalSeparator, TDecimalDigits& Digits);

// Digits without their leading or trailing zeros.
std::string_view WithoutLeadingZeros(std::string_view Digits);
std::string_view WithoutTrailingZeros(std::string_view Digits);

// Appends Digits as plain text: a '-' unless the value is zero, the integer digits without
// leading zeros ("0" when none remain), and the separator with the fraction digits when any
// remain after dropping trailing zeros.
void AppendDecimalText(String& Out, const TDecimalDigits& Digits, WideChar DecimalSeparator);

// Whether a number cut after its last kept digit rounds away from zero, halves to even. Dropped
// holds the cut-off digits, the first of them in tenths of the last kept digit.
bool RoundsAwayFromZero(std::string_view Dropped, bool LastKeptIsOdd);

// The double nearest to Digits, ties to even.
double NearestDouble(const TDecimalDigits& Digits);

// Digits × 10^Places as a signed 64-bit number, rounded halves to even; false when out of range.
bool ScaleToInt64(const TDecimalDigits& Digits, int Places, Int64& Value);

// The digits of Value / 10^Places (Places 0 to 19), written into Out: the inverse of
// ScaleToInt64. The fraction has exactly Places digits.
using TInt64DigitBuffer = std::array<char, 20>;
TDecimalDigits Int64ToDigits(Int64 Value, int Places, TInt64DigitBuffer& Out);

}  // namespace rtl::decimal_internal
