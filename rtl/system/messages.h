// Messages of the system layer. Each is a named constant: callers and tests rely on the exact
// text, so a wording changes only here. %-directives are Format's.
#pragma once

namespace rtl {

// There is no directive here, so it is used without arguments, unlike the messages whose %s or %d
// must be matched in number, kind and order.
inline constexpr char SOperationAborted[] = "Operation aborted";

// --- Format and formatting settings
inline constexpr char SFormatInvalid[] = "Format '%s' invalid or incompatible with argument";
// The argument is the format text itself, since there is no value to show.
inline constexpr char SFormatMissingArgument[] = "No argument for format '%s'";
inline constexpr char SUnknownLocale[] = "Unknown locale '%s'";

// --- Number and text conversions
inline constexpr char SInvalidInteger[] = "'%s' is not a valid integer value";
inline constexpr char SInvalidFloat[] = "'%s' is not a valid floating point value";
inline constexpr char SInvalidBoolean[] = "'%s' is not a valid boolean value";

// --- Unicode, text and files
inline constexpr char SInvalidUtf8[] = "Invalid UTF-8 sequence at byte offset %d";
// The offset counts 16-bit units, so a character above U+FFFF earlier in the text adds two to it.
// The UTF-8 message counts bytes instead.
inline constexpr char SInvalidUtf16[] = "Unpaired UTF-16 surrogate at unit offset %d";
// CheckIcu in text.cpp fills this with the symbolic name from u_errorName, not with a sentence.
inline constexpr char SUnicodeServiceFailed[] = "Unicode text service failed: %s";
// IcuLength in text.cpp raises this for lengths above 2,147,483,647. The length is passed as
// Int64, because a value that gets here cannot fit in 32 bits. Code units are bytes for UTF-8 and
// 16-bit units for UTF-16.
inline constexpr char STextTooLongForCollation[] =
    "Text of %d code units is too long for locale-aware comparison or case mapping";

// --- Dates, times and SQL time stamps
inline constexpr char SInvalidDate[] = "'%s' is not a valid date";
inline constexpr char SInvalidTime[] = "'%s' is not a valid time";
inline constexpr char SInvalidDateTime[] = "'%s' is not a valid date and time";
inline constexpr char SDateEncodeError[] = "Invalid argument to date encode";
inline constexpr char STimeEncodeError[] = "Invalid argument to time encode";
inline constexpr char SDateDecodeError[] = "Invalid argument to date decode";
inline constexpr char SInvalidMonth[] = "%d is not a valid month";
inline constexpr char SDateFormatRecursive[] = "Date and time format '%s' refers to itself";
// The argument is either the text that could not be read or the parts of a bad stamp, so month 13
// shows as '2024-13-01 00:00:00.000'.
inline constexpr char SInvalidSQLTimeStamp[] = "'%s' is not a valid SQL time stamp";
// The stamp is shown with its own offset, before conversion. '0001-01-01 00:00:00.000 +01:00' is
// an example, as its instant falls one hour before year 1.
inline constexpr char SSQLTimeStampUTCRange[] = "'%s' lies outside years 1 to 9999 in UTC";

// --- Currency and BCD
inline constexpr char SInvalidCurrency[] = "'%s' is not a valid currency value";
inline constexpr char SCurrencyOutOfRange[] = "%s is out of the currency range";
inline constexpr char SCurrencyOverflow[] = "Currency overflow";
inline constexpr char SCurrencyZeroDivide[] = "Currency division by zero";
inline constexpr char SInvalidBcd[] = "'%s' is not a valid BCD value";
inline constexpr char SBcdOutOfRange[] =
    "%s is out of the BCD range of 64 digits with at most 63 decimals";
// This describes a result, so it has no value to quote, whereas SBcdOutOfRange names the value.
inline constexpr char SBcdOverflow[] =
    "BCD overflow: the result needs more than 64 digits or 63 decimals";
inline constexpr char SBcdOutOfInt64Range[] = "%s is out of the 64-bit integer range";
inline constexpr char SBcdPrecisionOverflow[] = "%s does not fit in %d digits with %d decimals";
// The precision comes first and the decimals second.
inline constexpr char SBcdInvalidPrecision[] = "Invalid BCD precision %d with %d decimals";
inline constexpr char SBcdLayoutPrecision[] =
    "Invalid BCD layout: precision %d is not between 1 and 64";
// The decimals come first here and the precision second, the reverse of SBcdInvalidPrecision. Both
// are integers, so swapped arguments would still format and merely mislead.
inline constexpr char SBcdLayoutPlaces[] = "Invalid BCD layout: %d decimals exceed precision %d";
inline constexpr char SBcdLayoutReservedBit[] =
    "Invalid BCD layout: reserved bit 6 of the sign byte is set";
// The position of the nibble comes first, then its content. A nibble holds 0 to 15, so 10 to 15
// are the values that are not digits.
inline constexpr char SBcdLayoutDigit[] = "Invalid BCD layout: nibble %d holds %d, not a digit";
inline constexpr char SBcdLayoutPadding[] = "Invalid BCD layout: unused nibble %d is not zero";

// --- Variants and interfaces
inline constexpr char SInvalidGUID[] = "'%s' is not a valid GUID value";
// The source type comes first and the target type second, as in SVarOverflow.
inline constexpr char SVarTypeCastError[] = "Could not convert variant of type (%s) into type (%s)";
inline constexpr char SVarOverflow[] = "Overflow while converting variant of type (%s) into type (%s)";
inline constexpr char SVarAddOverflow[] = "Overflow while adding variants of type (%s) and (%s)";
inline constexpr char SVarCannotCompare[] = "Variants of type (%s) and (%s) cannot be compared";
inline constexpr char SVarCannotOrder[] = "Variants of type (%s) and (%s) cannot be ordered";
inline constexpr char SVarCannotAdd[] = "Variants of type (%s) and (%s) cannot be added";
inline constexpr char SVarNotArray[] = "Variant of type (%s) is not an array";
inline constexpr char SVarNotText[] = "Variant of type (%s) is not a text";
inline constexpr char SVarArrayDimension[] = "Variant arrays have one dimension, not %d";
// The arguments are the index, the low bound and the high bound: index 5 in an array 0..4 gives "5
// out of bounds (0..4)".
inline constexpr char SVarArrayIndex[] = "Variant array index %d out of bounds (%d..%d)";
inline constexpr char SVarArrayBounds[] = "Variant array bounds %d..%d are invalid";
inline constexpr char SVarArrayElementType[] = "Variant arrays of type (%s) are not supported";
inline constexpr char SVarArrayLocked[] = "Variant array is locked";
inline constexpr char SVarTextLocked[] = "Variant text is locked";
inline constexpr char SVarNotLocked[] = "Variant is not locked";
inline constexpr char SVarTextLength[] = "Variant text length %d is invalid";

// --- Variant text views
inline constexpr char SVarNotTextOfType[] = "Variant of type (%s) is not a text of type (%s)";

}  // namespace rtl
