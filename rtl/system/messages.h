// Messages of the system layer. Each is a named constant: callers and tests rely on the exact
// text, so a wording changes only here. %-directives are Format's.
#pragma once

namespace rtl {

inline constexpr char SOperationAborted[] = "Operation aborted";

// --- Format and formatting settings


inline constexpr char SFormatInvalid[] = "Format '%s' invalid or incompatible with argument";
inline constexpr char SFormatMissingArgument[] = "No argument for format '%s'";

// --- Number and text conversions
inline constexpr char SInvalidInteger[] = "'%s' is not a valid integer value";
inline constexpr char SInvalidFloat[] = "'%s' is not a valid floating point value";
inline constexpr char SInvalidBoolean[] = "'%s' is not a valid boolean value";

// --- Unicode, text and files

// --- Dates, times and SQL time stamps
inline constexpr char SInvalidDate[] = "'%s' is not a valid date";
inline constexpr char SInvalidTime[] = "'%s' is not a valid time";
inline constexpr char SInvalidDateTime[] = "'%s' is not a valid date and time";
inline constexpr char SDateEncodeError[] = "Invalid argument to date encode";
inline constexpr char STimeEncodeError[] = "Invalid argument to time encode";

// --- Currency and BCD

// --- Variants and interfaces

}  // namespace rtl
