// Fixed-notation number text shared by the conversions and Format; not part of the platform's
// public face. Format's %f and %n write every digit a value has, where FloatToStrF would limit
// them to a precision, and write integer arguments without passing them through a double.
#pragma once

#include "rtl/system/format_settings.h"
#include "rtl/system/types.h"

namespace rtl::detail {

// Value in fixed notation with exactly Decimals decimals (correctly rounded from the double's
// exact value), grouped by the thousand separator when Grouped; "NAN", "INF", "-INF" for the
// special values. A value that rounds to zero has no minus sign.
String FloatToFixedText(double Value, Integer Decimals, bool Grouped,
                        const TFormatSettings& Settings);

// The same for the integer -Magnitude (Negative) or Magnitude, exactly.
String IntegerToFixedText(bool Negative, UInt64 Magnitude, Integer Decimals, bool Grouped,
                          const TFormatSettings& Settings);

}  // namespace rtl::detail
