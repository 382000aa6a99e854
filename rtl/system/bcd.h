// TBcd: an exact decimal number of up to 64 digits, in a fixed 34-byte form that field
// buffers hold (the native form of a BCD field).
//
// Layout: Precision is the number of digits held (1 to 64); SignSpecialPlaces keeps the sign
// in bit 7 (set: negative) and the number of digits after the decimal point in bits 0 to 5
// (0 to Precision); Fraction holds the digits as packed nibbles, most significant first, two to
// a byte, high nibble first. Unused nibbles are zero. Zero is Precision 1, digit 0, positive.
//
//   TBcd price = StrToBcd("1234.5600");
//   BcdToStr(price);                 // "1234.56"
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

// Text: an optional sign, digits and an optional decimal part with the settings' decimal
// separator. BcdToStr writes no trailing decimal zeros and no exponent.
WEXRTL_API String BcdToStr(const TBcd& Value, const TFormatSettings& Settings = FormatSettings());
WEXRTL_API TBcd StrToBcd(std::string_view Text, const TFormatSettings& Settings = FormatSettings());
WEXRTL_API bool TryStrToBcd(std::string_view Text, TBcd& Value,
                            const TFormatSettings& Settings = FormatSettings());

// Numbers. BcdToCurr rounds beyond four decimals (halves to even) and raises EOverflow out of
// range; DoubleToBcd takes the shortest decimal text that reads back as the same double.
WEXRTL_API TBcd CurrToBcd(Currency Value);
WEXRTL_API Currency BcdToCurr(const TBcd& Value);
WEXRTL_API TBcd IntegerToBcd(Int64 Value);
WEXRTL_API TBcd DoubleToBcd(double Value);
WEXRTL_API double BcdToDouble(const TBcd& Value);

// Arithmetic, exact; EOverflow when a result needs more than 64 digits.
WEXRTL_API TBcd BcdAdd(const TBcd& A, const TBcd& B);
WEXRTL_API TBcd BcdSubtract(const TBcd& A, const TBcd& B);
WEXRTL_API TBcd BcdMultiply(const TBcd& A, const TBcd& B);

// -1, 0 or 1 by value: 1.50 and 1.5 are equal, as are +0 and -0.
WEXRTL_API int BcdCompare(const TBcd& A, const TBcd& B);
inline bool operator==(const TBcd& A, const TBcd& B) { return BcdCompare(A, B) == 0; }

}  // namespace rtl
