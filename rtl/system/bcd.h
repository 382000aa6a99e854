// TBcd: an exact decimal number of up to 64 digits, in a fixed 34-byte form that field
// buffers hold (the native form of a BCD field).
//
// Layout: Precision is the number of digits held (1 to 64); SignSpecialPlaces keeps the sign
// in bit 7 (set: negative), bit 6 clear, and the number of digits after the decimal point in
// bits 0 to 5 (0 to Precision, so at most 63); Fraction holds the digits as packed nibbles, most
// significant first, two to a byte, high nibble first. Unused nibbles are zero. Zero is
// Precision 1, digit 0, positive. A layout may hold leading zeros (as a field of a fixed
// precision does) and a negative zero; both read as the plain value.
//
// Every function checks the layout of the values it is given and raises EInvalidArgument
// (the SBcdLayout… messages) for one that breaks these rules, rather than reading garbage.
//
// Values these functions make keep the decimals they were written or computed with
// (StrToBcd("1.50") holds two, a sum the larger number of its operands, a product the sum of
// theirs) and hold no leading zeros; where that would exceed 64 digits or 63 decimals, trailing
// decimal zeros are dropped. A zero result is always the plain zero above.
//
//   TBcd price = StrToBcd("1234.5600");
//   BcdToStr(price);                 // "1234.56"
//   BcdScale(price);                 // 4
//   BcdToCurr(price);                // Currency 1234.56
#pragma once

#include "rtl/system/currency.h"
#include "rtl/system/export.h"
#include "rtl/system/format_settings.h"
#include "rtl/system/types.h"

namespace rtl {

struct TBcd {
  Byte Precision = 1;
  Byte SignSpecialPlaces = 0;
  Byte Fraction[32] = {};
};
static_assert(sizeof(TBcd) == 34);

inline constexpr Integer MaxBcdDigits = 64;
inline constexpr Integer MaxBcdPlaces = 63;

// The number of digits after the decimal point.
inline Integer BcdScale(const TBcd& Value) { return Value.SignSpecialPlaces & 0x3F; }

// Raises EInvalidArgument when Value's layout breaks the rules above: for checking a value
// read from a buffer where it is read.
WEXRTL_API void CheckBcd(const TBcd& Value);

// Text: an optional sign, digits and an optional decimal part with the settings' decimal
// separator (digits on at least one side of it; surrounding blanks are ignored). BcdToStr
// writes no trailing decimal zeros, no exponent and no sign for zero. StrToBcd raises
// EConvertError for other text (SInvalidBcd) and for a value of more than 64 digits or 63
// decimals (SBcdOutOfRange); TryStrToBcd answers false instead and leaves Value alone.
WEXRTL_API String BcdToStr(const TBcd& Value, const TFormatSettings& Settings = FormatSettings());
WEXRTL_API TBcd StrToBcd(std::string_view Text, const TFormatSettings& Settings = FormatSettings());
WEXRTL_API bool TryStrToBcd(std::string_view Text, TBcd& Value,
                            const TFormatSettings& Settings = FormatSettings());

// Numbers. CurrToBcd gives four decimals. BcdToCurr and BcdToInt64 round beyond four and zero
// decimals (halves to even) and raise EOverflow out of range. DoubleToBcd takes the shortest
// decimal text that reads back as the same double, and raises EOverflow for NaN, infinities and
// values that need more than 64 digits or 63 decimals (1E64, 1E-64). BcdToDouble gives the
// nearest double.
WEXRTL_API TBcd CurrToBcd(Currency Value);
WEXRTL_API Currency BcdToCurr(const TBcd& Value);
WEXRTL_API TBcd IntegerToBcd(Int64 Value);
WEXRTL_API Int64 BcdToInt64(const TBcd& Value);
WEXRTL_API TBcd DoubleToBcd(double Value);
WEXRTL_API double BcdToDouble(const TBcd& Value);

// Value in the layout of a field with Precision digits, Places of them decimals: rounded to
// Places decimals (halves to even) and padded with leading zeros, so that the result holds
// exactly Precision digits. EOverflow when the integer part needs more than Precision - Places
// digits; EInvalidArgument unless 1 <= Precision <= 64 and 0 <= Places <= min(Precision, 63).
WEXRTL_API TBcd NormalizeBcd(const TBcd& Value, Integer Precision, Integer Places);

// Arithmetic, exact; EOverflow when a result needs more than 64 digits or 63 decimals.
WEXRTL_API TBcd BcdAdd(const TBcd& A, const TBcd& B);
WEXRTL_API TBcd BcdSubtract(const TBcd& A, const TBcd& B);
WEXRTL_API TBcd BcdMultiply(const TBcd& A, const TBcd& B);

// -1, 0 or 1 by value: 1.50 and 1.5 are equal, as are +0 and -0.
WEXRTL_API int BcdCompare(const TBcd& A, const TBcd& B);
inline bool operator==(const TBcd& A, const TBcd& B) { return BcdCompare(A, B) == 0; }

}  // namespace rtl
