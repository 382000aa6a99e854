// The native buffer forms of field values (the table in field.h), for datasets that read and
// write them: text buffers cut to a field's Size, the 80-bit extended form, the conversion
// between the native and the convenient forms of the date, time, BCD and byte types that
// TDataSet::DataConvert performs by default, and the conversion between a value held as a
// Variant and a field's buffer.
//
//   char buffer[6];                                 // a field of Size 5
//   StrToFieldBuffer("Zürich", 5, buffer);          // "Zür" plus "ich" cut without splitting
//                                                   // the two bytes of "ü": "Zür\0" (4 bytes)
//   FieldBufferToStr(buffer);                       // "Zür"
#pragma once

#include <string_view>

#include "rtl/db/db_types.h"
#include "rtl/system/datetime.h"
#include "rtl/system/export.h"
#include "rtl/system/types.h"

namespace rtl {

class TDataSet;
class TField;
class Variant;

// --- Text buffers. The writers copy at most Size bytes (UTF-8) or Size units (UTF-16) of Text,
// never ending inside a character, and terminate them with a 0; Buffer has room for Size + 1
// bytes or units. A negative Size counts as 0. The readers take the text up to the first 0.
WEXRTL_API void StrToFieldBuffer(std::string_view Text, Integer Size, void* Buffer);
WEXRTL_API String FieldBufferToStr(const void* Buffer);
WEXRTL_API void WideStrToFieldBuffer(std::u16string_view Text, Integer Size, void* Buffer);
WEXRTL_API WideString FieldBufferToWideStr(const void* Buffer);
// Raises EDatabaseError (SNulInFieldText, naming Field) when Text holds a NUL character, at which
// the readers would cut the value; writers of a field's value check it first.
WEXRTL_API void CheckFieldText(const TField& Field, std::string_view Text);
WEXRTL_API void CheckFieldText(const TField& Field, std::u16string_view Text);

// --- The 80-bit x87 extended form of ftExtended: 64-bit significand with explicit integer bit,
// 15-bit exponent, sign, little-endian, 10 bytes. Every double converts exactly; reading rounds
// to the nearest double (halves to even) and gives an infinity for a value beyond the double
// range, a signed zero below it (after gradual underflow), and NaN for NaN and for the
// encodings the x87 itself treats as invalid.
inline constexpr Integer ExtendedSize = 10;
WEXRTL_API void DoubleToExtended(double Value, void* Buffer);
WEXRTL_API double ExtendedToDouble(const void* Buffer);

// --- Date and time native forms (see field.h). Values outside 1 January 0001 to 31 December
// 9999 raise EConvertError (SDateEncodeError); so does a native date below day 1.
WEXRTL_API Integer DateTimeToNativeDate(TDateTime Value);
WEXRTL_API TDateTime NativeDateToDateTime(Integer Days);
WEXRTL_API Integer DateTimeToNativeTime(TDateTime Value);
WEXRTL_API TDateTime NativeTimeToDateTime(Integer MSecs);
WEXRTL_API double DateTimeToNativeDateTime(TDateTime Value);
WEXRTL_API TDateTime NativeDateTimeToDateTime(double MSecs);

// Converts Source into Dest between the convenient form (ToNative true: Source is convenient)
// and the native form of Field's DataType, as the table of field.h gives them. For ftBCD the
// native TBcd has the field's Precision (0: 32) and Size decimals; a value that does not fit
// raises EOverflow. For ftBytes and ftVarBytes a byte array longer than Size is cut to Size
// (Dest has no room for more); a value that is not a byte array converts as the variant type
// converts it to one (text gives its bytes), else EVariantTypeCastError. For the types whose two
// forms are the same the buffer is copied (a Variant or interface buffer as a counted copy).
// Fields without a buffer raise EDatabaseError (SUnknownFieldType).
WEXRTL_API void DefaultDataConvert(const TField& Field, const void* Source, void* Dest,
                                   bool ToNative);

// Copies a buffer of Field's type in the given form: bytes for plain forms, a counted copy
// for Variant and interface buffers (Dest is a constructed object of that type).
WEXRTL_API void CopyFieldBuffer(const TField& Field, const void* Source, void* Dest,
                                bool NativeFormat);

// Bytes of Field's buffer in the given form (GetDataSize for the native form).
WEXRTL_API Integer FieldBufferSize(const TField& Field, bool NativeFormat);

// --- A value between a Variant and a field's buffer, for datasets that keep their values as
// Variants. Reading converts the value as the variant type converts it to the field's type,
// with its errors (EVariantTypeCastError, and the variant's overflow error for an integer that
// the field's width cannot hold: it never wraps around); a text is cut to the field's Size
// without splitting a character. The types with two forms (dates and times, BCD, bytes) reach
// and leave the native form through DataSet.DataConvert, so that a dataset's own conversion
// applies.
//
//   if (Buffer != nullptr) VariantToFieldBuffer(*this, *Field, value, Buffer, NativeFormat);
//   slot = FieldBufferToVariant(*this, *Field, Buffer, NativeFormat);

// True for the types these conversions know: every type with a value buffer (the table of
// field.h), ftOraTimeStamp as ftTimeStamp. False for ftUnknown, the types whose value is made
// of child fields (ftADT, ftArray, ftDataSet) and those that hold no value (ftCursor,
// ftReference, ftOraInterval, ftConnection, ftParams, ftStream, ftObject).
WEXRTL_API bool HasVariantConversion(TFieldType Type);

// Writes Value into Buffer in Field's native form (NativeFormat) or its convenient form. Value
// is neither Null nor empty: a dataset answers that there is no value instead. A type without
// a conversion raises EDatabaseError (SUnknownFieldType) with DataSet as the component; a
// dataset that reports such types in words of its own asks HasVariantConversion first.
WEXRTL_API void VariantToFieldBuffer(TDataSet& DataSet, TField& Field, const Variant& Value,
                                     void* Buffer, bool NativeFormat);
// The value that Buffer holds in Field's native form (NativeFormat) or its convenient form; the
// errors are those above.
WEXRTL_API Variant FieldBufferToVariant(TDataSet& DataSet, TField& Field, const void* Buffer,
                                        bool NativeFormat);

}  // namespace rtl
