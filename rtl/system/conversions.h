// Conversions between numbers and text, through the formatting settings.
//
//   IntToStr(-42);              // "-42"
//   StrToInt(" 17 ");           // 17 (blanks around the number are ignored)
//   FloatToStr(0.1);            // "0.1" (the shortest text that reads back as the same double)
//   FloatToStrF(1234.5, ffNumber, 15, 2);   // "1,234.50"
//
// Reading raises EConvertError with the offending text (SInvalidInteger, SInvalidFloat,
// SInvalidBoolean); the Try… forms answer false and leave the result alone.
#pragma once

#include "rtl/system/export.h"
#include "rtl/system/format_settings.h"
#include "rtl/system/types.h"

namespace rtl {

WEXRTL_API String IntToStr(Int64 Value);
WEXRTL_API String UIntToStr(UInt64 Value);
// Upper-case hexadecimal, padded with zeros to at least Digits digits.
WEXRTL_API String IntToHex(UInt64 Value, Integer Digits = 0);

// Decimal integers with an optional sign, or hexadecimal written "$FF" or "0xFF".
WEXRTL_API Integer StrToInt(std::string_view Text);
WEXRTL_API Int64 StrToInt64(std::string_view Text);
WEXRTL_API UInt64 StrToUInt64(std::string_view Text);
WEXRTL_API Integer StrToIntDef(std::string_view Text, Integer Default);
WEXRTL_API bool TryStrToInt(std::string_view Text, Integer& Value);
WEXRTL_API bool TryStrToInt64(std::string_view Text, Int64& Value);
WEXRTL_API bool TryStrToUInt64(std::string_view Text, UInt64& Value);

enum TFloatFormat : Byte { ffGeneral, ffExponent, ffFixed, ffNumber };

// FloatToStr writes the shortest text that StrToFloat reads back as the same double, in plain
// decimal notation for magnitudes from 1E-5 up to 1E15 and in exponent notation ("1.5E20",
// "2E-7") outside; NaN and infinities are "NAN", "INF" and "-INF".
WEXRTL_API String FloatToStr(double Value, const TFormatSettings& Settings = FormatSettings());
// Precision is the number of significant digits (ffGeneral, ffExponent), Digits the number of
// decimals (ffFixed, ffNumber) or of exponent digits (ffExponent).
WEXRTL_API String FloatToStrF(double Value, TFloatFormat Format, Integer Precision, Integer Digits,
                              const TFormatSettings& Settings = FormatSettings());
// Reads an optional sign, digits with the settings' decimal separator and an optional exponent;
// also "NAN", "INF" and "-INF". Blanks around the number are ignored; thousand separators are not
// accepted.
WEXRTL_API double StrToFloat(std::string_view Text, const TFormatSettings& Settings = FormatSettings());
WEXRTL_API double StrToFloatDef(std::string_view Text, double Default,
                                const TFormatSettings& Settings = FormatSettings());
WEXRTL_API bool TryStrToFloat(std::string_view Text, double& Value,
                              const TFormatSettings& Settings = FormatSettings());

// "True"/"False", or "-1"/"0" when UseBoolStrs is false. Reading accepts "True" and "False" in any
// letter case, and any integer (non-zero is true).
WEXRTL_API String BoolToStr(bool Value, bool UseBoolStrs = true);
WEXRTL_API bool StrToBool(std::string_view Text);
WEXRTL_API bool TryStrToBool(std::string_view Text, bool& Value);

}  // namespace rtl
