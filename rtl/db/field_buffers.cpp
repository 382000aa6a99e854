/*
 * Moves field values between Variants and raw buffers, choosing the byte layout from the field's
 * data type. Dates, times, ftBCD and the byte types have two layouts, plain and native, and
 * NativeFormat says which one a buffer holds; the other types have one. VariantToFieldBuffer and
 * FieldBufferToVariant hand native values of those types to the dataset's DataConvert, while
 * DefaultDataConvert translates directly between the two layouts. No state is kept here, so a
 * buffer must be read with the same field type and format flag it was written with, and the caller
 * must supply enough room.
 */
#include "rtl/db/field_buffers.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "rtl/db/bcd_fields.h"
#include "rtl/db/dataset.h"
#include "rtl/db/db_error.h"
#include "rtl/db/field.h"
#include "rtl/db/field_internal.h"
#include "rtl/db/messages.h"
#include "rtl/system/bcd.h"
#include "rtl/system/interface.h"
#include "rtl/system/messages.h"
#include "rtl/system/sqltimestamp.h"
#include "rtl/system/unicode.h"
#include "rtl/system/variant.h"

namespace rtl {

// --- Text buffers

void StrToFieldBuffer(std::string_view Text, Integer Size, void* Buffer) {
  // A negative Size counts as 0, which leaves just the terminator. Buffer therefore needs room for
  // Size bytes plus one.
  const std::string_view cut = Utf8Truncate(Text, static_cast<std::size_t>(Size > 0 ? Size : 0));
  char* out = static_cast<char*>(Buffer);
  std::memcpy(out, cut.data(), cut.size());
  out[cut.size()] = '\0';
}

// Reads up to the first NUL with no length limit, so the buffer must be terminated, as
// StrToFieldBuffer does.
String FieldBufferToStr(const void* Buffer) { return String(static_cast<const char*>(Buffer)); }

// Size counts UTF-16 units, not bytes: a Size of 10 can fill 20 bytes plus 2 for the terminator.
void WideStrToFieldBuffer(std::u16string_view Text, Integer Size, void* Buffer) {
  const std::u16string_view cut =
      Utf16Truncate(Text, static_cast<std::size_t>(Size > 0 ? Size : 0));
  // The buffer may not be aligned for char16_t: copy bytes.
  auto* out = static_cast<Byte*>(Buffer);
  std::memcpy(out, cut.data(), cut.size() * sizeof(char16_t));
  const char16_t terminator = 0;
  std::memcpy(out + cut.size() * sizeof(char16_t), &terminator, sizeof terminator);
}

// Field buffers store no text length, only a terminator. An embedded NUL would silently shorten
// the value, so "ab", NUL, "cd" would read back as "ab"; the text is rejected before it is stored.
void CheckFieldText(const TField& Field, std::string_view Text) {
  if (Text.find('\0') != std::string_view::npos) {
    DatabaseErrorFmt(SNulInFieldText, {Field.GetDisplayName()});
  }
}

void CheckFieldText(const TField& Field, std::u16string_view Text) {
  if (Text.find(u'\0') != std::u16string_view::npos) {
    DatabaseErrorFmt(SNulInFieldText, {Field.GetDisplayName()});
  }
}

WideString FieldBufferToWideStr(const void* Buffer) {
  const auto* in = static_cast<const Byte*>(Buffer);
  WideString result;
  // Each unit is copied out through memcpy because the buffer may sit at an odd address. The loop
  // ends only at a zero unit, so an unterminated buffer would be read past its end.
  for (;; in += sizeof(char16_t)) {
    char16_t unit;
    std::memcpy(&unit, in, sizeof unit);
    if (unit == 0) return result;
    result.push_back(unit);
  }
}

// --- The 80-bit extended form
//
// Bytes 0 to 7 hold the 64-bit significand (bit 63 the explicit integer bit), bytes 8 and 9 the
// sign (bit 15) and the exponent biased by 16383. A double's 52-bit fraction moves up by 11 bits
// and its exponent is re-biased; subnormal doubles are normalised, since the extended exponent
// reaches far lower.

namespace {

constexpr int DoubleBias = 1023;
constexpr int ExtendedBias = 16383;

void StoreExtended(bool Negative, std::uint16_t Exponent, std::uint64_t Significand, void* Buffer) {
  auto* out = static_cast<Byte*>(Buffer);
  // Shifting writes the low byte first whatever the byte order of the host, so the ten bytes come
  // out the same everywhere.
  for (int i = 0; i < 8; ++i) out[i] = static_cast<Byte>(Significand >> (8 * i));
  const std::uint16_t top = static_cast<std::uint16_t>((Negative ? 0x8000 : 0) | Exponent);
  out[8] = static_cast<Byte>(top);
  out[9] = static_cast<Byte>(top >> 8);
}

}  // namespace

// Splits the double into sign, exponent and fraction and rebuilds them in the wider form. Nothing
// is rounded, as 64 significand bits hold the double's 53. For 1.0 the exponent 1023 becomes 16383
// and the significand is just bit 63.
void DoubleToExtended(double Value, void* Buffer) {
  const auto bits = std::bit_cast<std::uint64_t>(Value);
  const bool negative = (bits >> 63) != 0;
  const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
  std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (exponent == 0x7FF) {  // infinity or NaN: all exponent bits, integer bit set
    StoreExtended(negative, 0x7FFF, (std::uint64_t{1} << 63) | (fraction << 11), Buffer);
  } else if (exponent == 0 && fraction == 0) {
    // Zero has no leading bit to normalise, so it is handled before the subnormals; its sign is
    // kept.
    StoreExtended(negative, 0, 0, Buffer);
  } else if (exponent == 0) {  // subnormal double: normalise
    // Moves the leading one up to bit 63 and lowers the exponent to match. The smallest subnormal,
    // 2^-1074, has fraction 1 and shift 63, giving 16383 - 1023 + 12 - 63 = 15309, which is 16383
    // - 1074.
    const int shift = std::countl_zero(fraction);
    StoreExtended(negative, static_cast<std::uint16_t>(ExtendedBias - DoubleBias + 12 - shift),
                  fraction << shift, Buffer);
  } else {
    StoreExtended(negative, static_cast<std::uint16_t>(exponent - DoubleBias + ExtendedBias),
                  (std::uint64_t{1} << 63) | (fraction << 11), Buffer);
  }
}

// Reassembles the significand and exponent, deals with the special values, then rounds once by
// hand to the precision the result can hold. Rounding in a single step matters: going to 53 bits
// first and then again to a subnormal could give a different last bit.
double ExtendedToDouble(const void* Buffer) {
  const auto* in = static_cast<const Byte*>(Buffer);
  std::uint64_t significand = 0;
  for (int i = 7; i >= 0; --i) significand = (significand << 8) | in[i];
  const std::uint16_t top = static_cast<std::uint16_t>(in[8] | (in[9] << 8));
  const bool negative = (top & 0x8000) != 0;
  const int exponent = top & 0x7FFF;
  const double sign = negative ? -1.0 : 1.0;
  if (exponent == 0x7FFF) {
    // The integer bit must be set; a zero fraction is an infinity, anything else NaN.
    if ((significand >> 63) == 1 && (significand << 1) == 0)
      return sign * std::numeric_limits<double>::infinity();
    return std::numeric_limits<double>::quiet_NaN();
  }
  // Unnormal numbers (exponent set, integer bit clear) are invalid operands to the x87.
  if (exponent != 0 && (significand >> 63) == 0) return std::numeric_limits<double>::quiet_NaN();
  // Must come before the search for the leading bit, which a zero significand lacks. Multiplying
  // by the sign keeps a negative zero negative.
  if (significand == 0) return sign * 0.0;
  // value = significand × 2^(exponent - bias - 63), denormals having exponent 1 - bias.
  const int scale = (exponent == 0 ? 1 : exponent) - ExtendedBias - 63;
  // Round the 64-bit significand to the 53 bits a double holds, at the position the result's
  // exponent allows (fewer for a result in the double's subnormal range), halves to even.
  const int top_bit = 63 - std::countl_zero(significand);
  // For 1.0 the scale is -63 and the leading bit is 63, so this is 0.
  const int result_exponent = top_bit + scale;  // of the leading bit
  int keep = 53;                                // significant bits kept
  // Below 2^-1022 a double loses one bit of precision for each step down. A leading bit at 2^-1074
  // leaves keep = 1, and one at 2^-1075 leaves 0, where only rounding up can give a nonzero
  // result.
  if (result_exponent < -1022) keep = 53 - (-1022 - result_exponent);
  if (keep <= 0) {
    // Below half the smallest subnormal (or exactly half: ties to even gives 0), or rounding up
    // to the smallest subnormal.
    const bool round_up = keep == 0 && (significand & ~(std::uint64_t{1} << top_bit)) != 0;
    return sign * (round_up ? std::numeric_limits<double>::denorm_min() : 0.0);
  }
  // A normal result has its leading bit at 63 and keeps 53 bits, so 11 are dropped. As keep is at
  // least 1 here, the shifts below stay under 64.
  const int drop = top_bit + 1 - keep;
  std::uint64_t kept = significand;
  int kept_scale = scale;
  if (drop > 0) {
    kept = significand >> drop;
    const std::uint64_t rest = significand & ((std::uint64_t{1} << drop) - 1);
    const std::uint64_t half = std::uint64_t{1} << (drop - 1);
    // With 11 bits dropped, half is 1024. A remainder of exactly 1024 leaves an even kept
    // unchanged and raises an odd one, while 1025 raises either.
    if (rest > half || (rest == half && (kept & 1) != 0)) ++kept;
    // Each dropped bit doubles the weight of the ones left. For 1.0, kept is 2^52 and the scale
    // goes from -63 to -52.
    kept_scale = scale + drop;
  }
  // kept has at most 54 bits and scales exactly; ldexp overflows to infinity as it should.
  return sign * std::ldexp(static_cast<double>(kept), kept_scale);
}

// --- Date and time native forms

namespace {

// 1 January 0001 is day 1 of the native date; 31 December 9999 is day 3652059.
constexpr Integer MaxNativeDate = 3652059;

void CheckNativeDate(Integer Days) {
  if (Days < 1 || Days > MaxNativeDate) throw EConvertError(SDateEncodeError);
}

// The date part as a day number (1 January 0001 is day 1) and the time part in milliseconds,
// after rounding to the millisecond (DateOf and TimeOf check the range).
void SplitDateTime(TDateTime Value, Integer& Days, Integer& MSecs) {
  // DateDelta shifts the day count of TDateTime to the native one; JoinDateTime subtracts it
  // again.
  Days = static_cast<Integer>(DateOf(Value).Value()) + DateDelta;
  MSecs = static_cast<Integer>(std::lround(TimeOf(Value).Value() * MSecsPerDay));
  // A time a fraction of a millisecond before midnight can round to 86400000, a full day. It
  // becomes 0 on the following day, so MSecs stays below MSecsPerDay.
  if (MSecs >= MSecsPerDay) {  // rounding carried into the next day
    MSecs -= MSecsPerDay;
    ++Days;
  }
}

// Only the day is checked here; callers must pass MSecs already reduced to a time within the day.
TDateTime JoinDateTime(Integer Days, Integer MSecs) {
  CheckNativeDate(Days);
  return ComposeDateTime(TDateTime(Days - DateDelta),
                         TDateTime(static_cast<double>(MSecs) / MSecsPerDay));
}

}  // namespace

Integer DateTimeToNativeDate(TDateTime Value) {
  Integer days, msecs;
  // The time is removed before splitting, so a value just before midnight cannot round into the
  // next day's number.
  SplitDateTime(DateOf(Value), days, msecs);
  return days;
}

TDateTime NativeDateToDateTime(Integer Days) { return JoinDateTime(Days, 0); }

// The day is discarded, including a carry from rounding: a time that rounds up to midnight returns
// 0, which NativeTimeToDateTime accepts, whereas 86400000 would be refused.
Integer DateTimeToNativeTime(TDateTime Value) {
  Integer days, msecs;
  SplitDateTime(Value, days, msecs);
  return msecs;
}

TDateTime NativeTimeToDateTime(Integer MSecs) {
  if (MSecs < 0 || MSecs >= MSecsPerDay) throw EConvertError(STimeEncodeError);
  return TDateTime(static_cast<double>(MSecs) / MSecsPerDay);
}

double DateTimeToNativeDateTime(TDateTime Value) {
  Integer days, msecs;
  SplitDateTime(Value, days, msecs);
  // Day 1 at noon gives 86400000 + 43200000 = 129600000. Converting days to double first keeps the
  // product out of Integer arithmetic, and even day 3652059 gives about 3.2e14, well within the
  // whole numbers a double holds exactly.
  return static_cast<double>(days) * MSecsPerDay + msecs;
}

TDateTime NativeDateTimeToDateTime(double MSecs) {
  // NaN would pass the range test below, since both comparisons are false for it, and would then
  // reach the cast to Integer.
  if (!std::isfinite(MSecs)) throw EConvertError(SDateEncodeError);
  // The day is found and range-checked as a double, because casting an out-of-range double to
  // Integer is undefined. 86401000 gives day 1 with 1000 ms left; 86399999 gives day 0 and is
  // refused.
  const double days = std::floor(MSecs / MSecsPerDay);
  if (days < 1 || days > MaxNativeDate) throw EConvertError(SDateEncodeError);
  const double rest = MSecs - days * MSecsPerDay;
  return JoinDateTime(static_cast<Integer>(days), static_cast<Integer>(std::lround(rest)));
}

// --- Conversions between the forms

namespace {

// Copies bytes rather than dereferencing, as the source may not be aligned for T. This suits only
// trivially copyable types, so Variants and interface pointers are assigned through typed pointers
// instead.
template <class T>
T Load(const void* Source) {
  T value;
  std::memcpy(&value, Source, sizeof value);
  return value;
}

// The number of bytes written follows from the argument's type, so callers must pass exactly the
// type the buffer layout expects, with a cast where needed.
template <class T>
void StoreValue(void* Dest, T Value) {
  std::memcpy(Dest, &Value, sizeof Value);
}

void BcdToNative(const TField& Field, const void* Source, void* Dest) {
  const auto* bcdField = dynamic_cast<const TBCDField*>(&Field);
  // A precision of 32 is used when the field is not a TBCDField or has no positive precision set.
  // The field's size is passed on as the scale.
  const Integer precision =
      bcdField && bcdField->GetPrecision() > 0 ? bcdField->GetPrecision() : 32;
  StoreValue(Dest, NormalizeBcd(CurrToBcd(Load<Currency>(Source)), precision, Field.GetSize()));
}

// Source is a Variant. Values longer than the field's size are cut; shorter ones are zero-filled
// for ftBytes, or preceded by a Word count for ftVarBytes. Two bytes in a field of size 4 become
// those bytes and two zeros, or the count 2 and those bytes, with the tail left untouched.
void BytesToNative(const TField& Field, const void* Source, void* Dest) {
  const TBytes bytes = field_detail::VariantToBytes(*static_cast<const Variant*>(Source));
  const std::size_t size = static_cast<std::size_t>(Field.GetSize());
  const std::size_t count = std::min(bytes.size(), size);
  auto* out = static_cast<Byte*>(Dest);
  if (Field.GetDataType() == ftVarBytes) {
    StoreValue(out, static_cast<Word>(count));
    out += sizeof(Word);
  } else {
    std::memset(out + count, 0, size - count);
  }
  std::memcpy(out, bytes.data(), count);
}

// An ftBytes value comes back at the full field size, padding zeros included, because its original
// length is not stored. ftVarBytes restores the length from its prefix.
void NativeToBytes(const TField& Field, const void* Source, void* Dest) {
  const auto* in = static_cast<const Byte*>(Source);
  std::size_t count = static_cast<std::size_t>(Field.GetSize());
  if (Field.GetDataType() == ftVarBytes) {
    // Limiting the stored count to the field's size keeps the read inside the field's data.
    count = std::min<std::size_t>(Load<Word>(in), count);
    in += sizeof(Word);
  }
  *static_cast<Variant*>(Dest) = field_detail::BytesToVariant(in, count);
}

// Decides whether a buffer holds a live Variant, which must be copied by assignment and not as raw
// bytes. The byte types do so only in the plain format; their native form is plain bytes.
bool IsVariantBuffer(TFieldType Type, bool NativeFormat) {
  switch (Type) {
    case ftBytes:
    case ftVarBytes:
      return !NativeFormat;
    case ftBlob:
    case ftMemo:
    case ftGraphic:
    case ftFmtMemo:
    case ftParadoxOle:
    case ftDBaseOle:
    case ftTypedBinary:
    case ftOraBlob:
    case ftOraClob:
    case ftWideMemo:
    case ftVariant:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Only types whose plain and native layouts differ need a case here. A type added to
// DefaultDataConvert with a separate plain form needs one too, or CopyFieldBuffer would copy the
// wrong number of bytes.
Integer FieldBufferSize(const TField& Field, bool NativeFormat) {
  if (NativeFormat) return Field.GetDataSize();
  switch (Field.GetDataType()) {
    case ftDate:
    case ftTime:
    case ftDateTime:
      return sizeof(double);
    case ftBCD:
      return sizeof(Currency);
    case ftBytes:
    case ftVarBytes:
      return sizeof(Variant);
    default:
      return Field.GetDataSize();
  }
}

// Variants and interface pointers are assigned so that ownership is tracked, which means Dest must
// already hold a constructed object of that type. Other types are copied as bytes, and the two
// buffers may overlap.
void CopyFieldBuffer(const TField& Field, const void* Source, void* Dest, bool NativeFormat) {
  const TFieldType type = Field.GetDataType();
  if (IsVariantBuffer(type, NativeFormat)) {
    *static_cast<Variant*>(Dest) = *static_cast<const Variant*>(Source);
  } else if (type == ftInterface) {
    *static_cast<TInterfacePtr<IInterface>*>(Dest) =
        *static_cast<const TInterfacePtr<IInterface>*>(Source);
  } else if (type == ftIDispatch) {
    *static_cast<TInterfacePtr<IDispatch>*>(Dest) =
        *static_cast<const TInterfacePtr<IDispatch>*>(Source);
  } else {
    std::memmove(Dest, Source, static_cast<std::size_t>(FieldBufferSize(Field, NativeFormat)));
  }
}

// Converts plain to native when ToNative is true, otherwise the reverse. The plain side is a
// double for dates and times, a Currency for ftBCD and a Variant for the byte types.
void DefaultDataConvert(const TField& Field, const void* Source, void* Dest, bool ToNative) {
  switch (Field.GetDataType()) {
    case ftDate:
      if (ToNative)
        StoreValue(Dest, DateTimeToNativeDate(TDateTime(Load<double>(Source))));
      else
        StoreValue(Dest, NativeDateToDateTime(Load<Integer>(Source)).Value());
      return;
    case ftTime:
      if (ToNative)
        StoreValue(Dest, DateTimeToNativeTime(TDateTime(Load<double>(Source))));
      else
        StoreValue(Dest, NativeTimeToDateTime(Load<Integer>(Source)).Value());
      return;
    case ftDateTime:
      if (ToNative)
        StoreValue(Dest, DateTimeToNativeDateTime(TDateTime(Load<double>(Source))));
      else
        StoreValue(Dest, NativeDateTimeToDateTime(Load<double>(Source)).Value());
      return;
    case ftBCD:
      if (ToNative)
        BcdToNative(Field, Source, Dest);
      else
        StoreValue(Dest, BcdToCurr(Load<TBcd>(Source)));
      return;
    case ftBytes:
    case ftVarBytes:
      if (ToNative)
        BytesToNative(Field, Source, Dest);
      else
        NativeToBytes(Field, Source, Dest);
      return;
    case ftUnknown:
    case ftADT:
    case ftArray:
    case ftDataSet:
      DatabaseErrorFmt(SUnknownFieldType, {Field.GetDisplayName()});
    default:
      // Every type with two layouts has been handled above, so the direction no longer matters and
      // a copy is enough.
      CopyFieldBuffer(Field, Source, Dest, true);
  }
}

// --- Between a Variant and a field's buffer

namespace {

// An integer of a narrower type. A value the type cannot hold raises the variant's overflow
// error instead of wrapping around into another number.
template <class T>
T NarrowOrdinal(const Variant& Value, TVarType Kind) {
  // Kind must name the same type as T, since the range check is made against Kind. Without it,
  // 70000 cast to a Word would become 4464.
  return static_cast<T>(VarAsType(Value, Kind).AsInt64());
}

// The buffer of the types without a case of their own in the conversions below (the blob types
// and ftVariant) is a Variant holding the value; every other type has none.
void CheckVariantBuffer(const TDataSet& DataSet, const TField& Field) {
  // Has to run before the buffer is treated as a Variant; doing that to a buffer holding something
  // else would corrupt memory.
  if (!HasVariantConversion(Field.GetDataType()))
    DatabaseErrorFmt(SUnknownFieldType, {Field.GetDisplayName()}, &DataSet);
}

}  // namespace

// Types not listed count as convertible. A new field type whose buffer is not a Variant needs
// either an entry here or its own case in both conversions below, or the default branches will
// treat its buffer as one.
bool HasVariantConversion(TFieldType Type) {
  switch (Type) {
    case ftUnknown:
    case ftCursor:
    case ftADT:
    case ftArray:
    case ftReference:
    case ftDataSet:
    case ftOraInterval:
    case ftConnection:
    case ftParams:
    case ftStream:
    case ftObject:
      return false;
    default:
      return true;
  }
}

// For the types assigned as Variants or interface pointers, Buffer must already contain a
// constructed object, as assignment releases the old value. The other types overwrite raw bytes.
void VariantToFieldBuffer(TDataSet& DataSet, TField& Field, const Variant& Value, void* Buffer,
                          bool NativeFormat) {
  switch (Field.GetDataType()) {
    case ftString:
    case ftFixedChar:
    case ftGuid: {
      const String text = Value.AsString();
      // Runs on the full text, before truncation, so a NUL beyond the field's size is refused as
      // well.
      CheckFieldText(Field, text);
      StrToFieldBuffer(text, Field.GetSize(), Buffer);
      return;
    }
    case ftWideString:
    case ftFixedWideChar: {
      const WideString text = Value.AsWideString();
      CheckFieldText(Field, text);
      WideStrToFieldBuffer(text, Field.GetSize(), Buffer);
      return;
    }
    case ftInteger:
    case ftAutoInc:
      StoreValue(Buffer, Value.AsInteger());
      return;
    case ftLongWord:
      StoreValue(Buffer, NarrowOrdinal<LongWord>(Value, varLongWord));
      return;
    case ftSmallint:
      StoreValue(Buffer, NarrowOrdinal<SmallInt>(Value, varSmallInt));
      return;
    case ftWord:
      StoreValue(Buffer, NarrowOrdinal<Word>(Value, varWord));
      return;
    case ftShortint:
      StoreValue(Buffer, NarrowOrdinal<ShortInt>(Value, varShortInt));
      return;
    case ftByte:
      StoreValue(Buffer, NarrowOrdinal<Byte>(Value, varByte));
      return;
    case ftLargeint:
      StoreValue(Buffer, Value.AsInt64());
      return;
    case ftBoolean:
      // True is stored as -1, all bits set, in two bytes. Reading back accepts any nonzero value
      // as true.
      StoreValue(Buffer, static_cast<SmallInt>(Value.AsBoolean() ? -1 : 0));
      return;
    case ftFloat:
    case ftCurrency:
      StoreValue(Buffer, Value.AsDouble());
      return;
    case ftSingle:
      // Narrowing to float loses digits: 0.1 reads back as about 0.10000000149.
      StoreValue(Buffer, static_cast<float>(Value.AsDouble()));
      return;
    case ftExtended:
      DoubleToExtended(Value.AsDouble(), Buffer);
      return;
    case ftDate:
    case ftTime:
    case ftDateTime: {
      const double number = Value.AsDateTime().Value();
      if (NativeFormat) {
        // The source is passed as a double, the plain form that the date and time cases of
        // DefaultDataConvert load.
        DataSet.DataConvert(&Field, &number, Buffer, true);
      } else {
        StoreValue(Buffer, number);
      }
      return;
    }
    case ftTimeStamp:
    case ftOraTimeStamp:
      StoreValue(Buffer, Value.AsSQLTimeStamp());
      return;
    case ftTimeStampOffset:
      StoreValue(Buffer, Value.AsSQLTimeStampOffset());
      return;
    case ftBCD: {
      const Currency amount = Value.AsCurrency();
      if (NativeFormat) {
        DataSet.DataConvert(&Field, &amount, Buffer, true);
      } else {
        StoreValue(Buffer, amount);
      }
      return;
    }
    case ftFMTBcd:
      StoreValue(Buffer, Value.AsBcd());
      return;
    case ftInterface:
      *static_cast<TInterfacePtr<IInterface>*>(Buffer) = Value.AsInterface();
      return;
    case ftIDispatch:
      *static_cast<TInterfacePtr<IDispatch>*>(Buffer) = Value.AsDispatch();
      return;
    case ftBytes:
    case ftVarBytes:
      if (NativeFormat) {
        // The Variant itself is passed, not its bytes, because BytesToNative reads its source as a
        // Variant.
        DataSet.DataConvert(&Field, &Value, Buffer, true);
      } else {
        *static_cast<Variant*>(Buffer) = Value;
      }
      return;
    default:
      CheckVariantBuffer(DataSet, Field);
      *static_cast<Variant*>(Buffer) = Value;
      return;
  }
}

// Mirrors VariantToFieldBuffer case by case, so a layout changed in one must be changed in the
// other. Text is read up to its terminator, and the byte types come back as a Variant in either
// format.
Variant FieldBufferToVariant(TDataSet& DataSet, TField& Field, const void* Buffer,
                             bool NativeFormat) {
  switch (Field.GetDataType()) {
    case ftString:
    case ftFixedChar:
    case ftGuid:
      return FieldBufferToStr(Buffer);
    case ftWideString:
    case ftFixedWideChar:
      return FieldBufferToWideStr(Buffer);
    case ftInteger:
    case ftAutoInc:
      return Load<Integer>(Buffer);
    case ftLongWord:
      return Load<LongWord>(Buffer);
    case ftSmallint:
      return Load<SmallInt>(Buffer);
    case ftWord:
      return Load<Word>(Buffer);
    case ftShortint:
      return Load<ShortInt>(Buffer);
    case ftByte:
      return Load<Byte>(Buffer);
    case ftLargeint:
      return Load<Int64>(Buffer);
    case ftBoolean:
      return Load<SmallInt>(Buffer) != 0;
    case ftFloat:
    case ftCurrency:
      return Load<double>(Buffer);
    case ftSingle:
      return static_cast<double>(Load<float>(Buffer));
    case ftExtended:
      return ExtendedToDouble(Buffer);
    case ftDate:
    case ftTime:
    case ftDateTime: {
      double number = 0;
      if (NativeFormat) {
        DataSet.DataConvert(&Field, Buffer, &number, false);
      } else {
        number = Load<double>(Buffer);
      }
      return TDateTime(number);
    }
    case ftTimeStamp:
    case ftOraTimeStamp:
      return Load<TSQLTimeStamp>(Buffer);
    case ftTimeStampOffset:
      return Load<TSQLTimeStampOffset>(Buffer);
    case ftBCD: {
      Currency amount;
      if (NativeFormat) {
        DataSet.DataConvert(&Field, Buffer, &amount, false);
      } else {
        amount = Load<Currency>(Buffer);
      }
      return amount;
    }
    case ftFMTBcd:
      return Load<TBcd>(Buffer);
    case ftInterface:
      return static_cast<const TInterfacePtr<IInterface>*>(Buffer)->Get();
    case ftIDispatch:
      return static_cast<const TInterfacePtr<IDispatch>*>(Buffer)->Get();
    case ftBytes:
    case ftVarBytes: {
      if (!NativeFormat) return *static_cast<const Variant*>(Buffer);
      // DataConvert assigns into this Variant, so it has to be a constructed one, not raw storage.
      Variant bytes;
      DataSet.DataConvert(&Field, Buffer, &bytes, false);
      return bytes;
    }
    default:
      // Rejects unsupported types before the buffer is read as a Variant, matching the check made
      // when writing.
      CheckVariantBuffer(DataSet, Field);
      return *static_cast<const Variant*>(Buffer);
  }
}

}  // namespace rtl
