// Conversions between numbers and text, through the formatting settings.
//
//   IntToStr(-42);              // "-42"
//   StrToInt(" 17 ");           // 17 (blanks around the number are ignored)
//   FloatToStr(0.1);            // "0.1" (the shortest text that reads back as the same double)
//   FloatToStrF(1234.5, ffNumber, 15, 2);   // "1,234.50"
//
// Reading raises EConvertError with the offending text as given (SInvalidInteger, SInvalidFloat,
// SInvalidBoolean); the Try… forms answer false and leave the result alone. Blanks around a
// number (code points up to U+0020, as Trim removes them) are ignored.
#pragma once

#include "rtl/system/export.h"
#include "rtl/system/format_settings.h"
#include "rtl/system/types.h"

namespace rtl {

WEXRTL_API String IntToStr(Int64 Value);
WEXRTL_API String UIntToStr(UInt64 Value);
// Upper-case hexadecimal, padded with zeros to at least Digits digits.
WEXRTL_API String IntToHex(UInt64 Value, Integer Digits = 0);

// Decimal integers with an optional sign, or hexadecimal written "$FF" or "0xFF" (either letter
// case, after the sign if any). Hexadecimal is a value like decimal, not a bit pattern:
// StrToInt("$FFFFFFFF") is out of range, StrToUInt64("$FFFFFFFFFFFFFFFF") is the largest value.
// A value outside the result's range is an error, never wrapped.
WEXRTL_API Integer StrToInt(std::string_view Text);
WEXRTL_API Int64 StrToInt64(std::string_view Text);
WEXRTL_API UInt64 StrToUInt64(std::string_view Text);
WEXRTL_API Integer StrToIntDef(std::string_view Text, Integer Default);
WEXRTL_API bool TryStrToInt(std::string_view Text, Integer& Value);
WEXRTL_API bool TryStrToInt64(std::string_view Text, Int64& Value);
WEXRTL_API bool TryStrToUInt64(std::string_view Text, UInt64& Value);

enum TFloatFormat : Byte { ffGeneral, ffExponent, ffFixed, ffNumber };

// FloatToStr writes the shortest text that StrToFloat reads back as the same double, in plain
// decimal notation for magnitudes from 1E-5 to below 1E15 and in exponent notation ("1.5E20",
// "2E-7", "1E15") outside, never grouped; NaN and infinities are "NAN", "INF" and "-INF".
// Negative zero is written "0".
WEXRTL_API String FloatToStr(double Value, const TFormatSettings& Settings = FormatSettings());
// FloatToStr's text appended to Text, for writers of many numbers.
WEXRTL_API void AppendFloatToStr(String& Text, double Value,
                                 const TFormatSettings& Settings = FormatSettings());
// FloatToStrF rounds Value to Precision significant digits (clamped to 1..17), correctly from
// its exact binary value, halves to even:
//   ffGeneral   as FloatToStr, plain while the number has at most Precision integer digits;
//               exponents have at least Digits digits and a sign only when negative ("1.23E6").
//   ffExponent  d.ddd with Precision digits, "E", the exponent's sign and at least Digits
//               exponent digits: (1.5, ffExponent, 4, 2) is "1.500E+00".
//   ffFixed     Digits decimals, padded with zeros beyond the Precision digits:
//               (1.0 / 3, ffFixed, 4, 6) is "0.333300". A number with more integer digits than
//               Precision is written as ffGeneral does ("1E20").
//   ffNumber    ffFixed with thousand separators: (1234.5, ffNumber, 15, 2) is "1,234.50".
// A negative Digits counts as 0; a value that rounds to zero has no minus sign.
WEXRTL_API String FloatToStrF(double Value, TFloatFormat Format, Integer Precision, Integer Digits,
                              const TFormatSettings& Settings = FormatSettings());
// Reads an optional sign, digits with the settings' decimal separator (digits on at least one
// side of it) and an optional exponent ("E", an optional sign, digits); also "NAN", "INF",
// "+INF" and "-INF" in any letter case. Thousand separators are not accepted. A number too
// small for a double reads as zero (of its sign); one too large is an error. A separator that
// is a digit, a sign or the letter E cannot be told from the number and is not supported.
WEXRTL_API double StrToFloat(std::string_view Text,
                             const TFormatSettings& Settings = FormatSettings());
WEXRTL_API double StrToFloatDef(std::string_view Text, double Default,
                                const TFormatSettings& Settings = FormatSettings());
WEXRTL_API bool TryStrToFloat(std::string_view Text, double& Value,
                              const TFormatSettings& Settings = FormatSettings());

// "True"/"False", or "-1"/"0" when UseBoolStrs is false. Reading accepts "True" and "False" in any
// letter case, and any integer StrToInt64 reads (non-zero is true), blanks around them ignored.
WEXRTL_API String BoolToStr(bool Value, bool UseBoolStrs = true);
WEXRTL_API bool StrToBool(std::string_view Text);
WEXRTL_API bool TryStrToBool(std::string_view Text, bool& Value);

}  // namespace rtl
