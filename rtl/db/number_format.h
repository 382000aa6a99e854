// FormatFloat: a number shown through a picture pattern, the DisplayFormat of number fields.
//
//   FormatFloat("#,##0.00", 1234.5);        // "1,234.50"
//   FormatFloat("0.###", 2.5);              // "2.5"
//   FormatFloat("#,##0;(#,##0);Zero", -7);  // "(7)"
//   FormatFloat("0.00E+00", 12345);         // "1.23E+04"
//   FormatFloat("'No.' 000", 7);            // "No. 007"
//
// Pattern characters:
//   0        a digit, always shown (a zero when the number has none there)
//   #        a digit, shown only when significant
//   .        the decimal separator (the first one; later ones are ignored)
//   ,        thousand separators between every three integer digits (anywhere in the integer
//            part of the pattern)
//   E+ E- e+ e-   scientific notation; the zeros after it give the least number of exponent
//            digits; E+ always writes the exponent's sign, E- only a minus
//   'x' "x"  literal text; any other character is copied as it stands
//   ;        separates the sections for positive numbers, negative numbers and zero
// With two sections the second is for negative numbers (and writes no minus sign of its own);
// with three the third is for zero. An empty section stands for the first. Without a
// negative section a negative number gets a minus sign in front. A value that
// rounds to zero is zero. Digits are rounded to the pattern's decimals from the exact binary
// value, halves to even. Integer digits beyond the placeholders all show at the leftmost one.
// An empty pattern gives FloatToStrF(Value, ffGeneral, 15, 0); NaN and infinities give
// FloatToStr's "NAN", "INF" and "-INF". Separators are the settings' (written as UTF-8).
#pragma once

#include <string_view>

#include "rtl/system/export.h"
#include "rtl/system/format_settings.h"
#include "rtl/system/types.h"

namespace rtl {

WEXRTL_API String FormatFloat(std::string_view Pattern, double Value,
                              const TFormatSettings& Settings = FormatSettings());

}  // namespace rtl
