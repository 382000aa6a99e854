/*
 * Converts the values of number and boolean fields between their stored form and the types callers
 * ask for. Whole-number fields pass values through Int64, floating fields through double and
 * boolean fields through bool; a GetValue for each family reads the value and reports null, and
 * one central setter (SetAsLargeInt, SetAsFloat or SetAsBoolean) writes it. The other getters and
 * setters are built on these, so range checks and rounding stay in few places. The data type given
 * in the constructor steers size, limits and conversion, so it has to be set before a value is
 * read or written.
 */
#include "rtl/db/numeric_fields.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

#include "rtl/db/field_buffers.h"
#include "rtl/db/field_internal.h"
#include "rtl/db/number_format.h"
#include "rtl/system/conversions.h"
#include "rtl/system/text.h"
#include "rtl/system/unicode.h"
#include "rtl/typinfo/register.h"

namespace rtl {

RTL_IMPLEMENT_CLASS(TNumericField)
RTL_IMPLEMENT_CLASS(TOrdinalField)
RTL_IMPLEMENT_CLASS(TIntegerField)
RTL_IMPLEMENT_CLASS(TSmallintField)
RTL_IMPLEMENT_CLASS(TShortintField)
RTL_IMPLEMENT_CLASS(TWordField)
RTL_IMPLEMENT_CLASS(TByteField)
RTL_IMPLEMENT_CLASS(TAutoIncField)
RTL_IMPLEMENT_CLASS(TLongWordField)
RTL_IMPLEMENT_CLASS(TLargeintField)
RTL_IMPLEMENT_CLASS(TFloatField)
RTL_IMPLEMENT_CLASS(TCurrencyField)
RTL_IMPLEMENT_CLASS(TSingleField)
RTL_IMPLEMENT_CLASS(TExtendedField)
RTL_IMPLEMENT_CLASS(TBooleanField)

using field_detail::IsNoValue;
using field_detail::ReadPlain;

// --- TNumericField

TNumericField::TNumericField(TComponent* AOwner) : TField(AOwner) { SetAlignment(taRightJustify); }

TNumericField::~TNumericField() = default;

// An unchanged pattern returns early, so that setting the same value again sends no change notice.
void TNumericField::SetDisplayFormat(const String& Value) {
  if (Value == FDisplayFormat) return;
  FDisplayFormat = Value;
  PropertyChanged(false);
}

// --- TOrdinalField

namespace {

// Limits, both inclusive, and size in bytes of a type's native form. Int64 can hold the limits of
// each type used here, LongWord's 4294967295 included.
struct TOrdinalRange {
  Int64 Min;
  Int64 Max;
  Integer Size;
};

template <class T>
constexpr TOrdinalRange RangeOf() {
  return {std::numeric_limits<T>::min(), static_cast<Int64>(std::numeric_limits<T>::max()),
          static_cast<Integer>(sizeof(T))};
}

// Data size, range checks and default width are taken from here. A type without a case counts as
// Integer, here and in the switches of OrdinalKind, GetValue, SetAsLargeInt and GetAsVariant, so a
// new type needs its case in each of them.
TOrdinalRange OrdinalRange(TFieldType Type) {
  switch (Type) {
    case ftShortint:
      return RangeOf<ShortInt>();
    case ftByte:
      return RangeOf<Byte>();
    case ftSmallint:
      return RangeOf<SmallInt>();
    case ftWord:
      return RangeOf<Word>();
    case ftLongWord:
      return RangeOf<LongWord>();
    case ftLargeint:
      return RangeOf<Int64>();
    default:  // ftInteger, ftAutoInc
      return RangeOf<Integer>();
  }
}

// Copies the bytes instead of casting the pointer, which keeps clear of alignment and aliasing
// rules. T decides how the value is widened: the byte FF becomes -1 as a ShortInt but 255 as a
// Byte.
template <class T>
Int64 LoadAs(const Byte* Buffer) {
  T value;
  std::memcpy(&value, Buffer, sizeof value);
  return static_cast<Int64>(value);
}

// Currency to the nearest integer, halves to even.
Int64 RoundCurrency(Currency Value) {
  // Works on the scaled integer, so no binary fraction is involved. With a Scale of 10000, 2.5 is
  // raw 25000: whole 2, rest 5000, a tie, and 2 is even, so the result is 2; 3.5 gives 4 and -3.5
  // gives -4.
  const Int64 raw = Value.Raw();
  Int64 whole = raw / Currency::Scale;
  const Int64 rest = raw % Currency::Scale;
  const Int64 twice = 2 * (rest < 0 ? -rest : rest);
  // The sign comes from raw because whole may have lost it: -0.7 has whole 0 and must become -1.
  if (twice > Currency::Scale || (twice == Currency::Scale && whole % 2 != 0))
    whole += raw < 0 ? -1 : 1;
  return whole;
}

// The variant kind an ordinal field's value has (GetAsVariant).
TVarType OrdinalKind(TFieldType DataType) {
  // Keep these kinds in step with the types GetAsVariant builds and SetAsLargeInt writes: GetValue
  // asks for the held value under this kind.
  switch (DataType) {
    case ftShortint:
      return varShortInt;
    case ftByte:
      return varByte;
    case ftSmallint:
      return varSmallInt;
    case ftWord:
      return varWord;
    case ftLongWord:
      return varLongWord;
    case ftLargeint:
      return varInt64;
    default:
      return varInteger;
  }
}

}  // namespace

TOrdinalField::TOrdinalField(TComponent* AOwner, TFieldType DataType) : TNumericField(AOwner) {
  SetDataType(DataType);
}

TOrdinalField::~TOrdinalField() = default;

Integer TOrdinalField::GetDataSize() const { return OrdinalRange(GetDataType()).Size; }
Int64 TOrdinalField::GetMinValue() const { return OrdinalRange(GetDataType()).Min; }
Int64 TOrdinalField::GetMaxValue() const { return OrdinalRange(GetDataType()).Max; }

// Prefers the value held as a Variant and reads the buffer only when there is none. Returns false
// for null and then leaves Value untouched, which GetAsLargeInt relies on.
bool TOrdinalField::GetValue(Int64& Value) const {
  if (const Variant* held = GetHeldValue(OrdinalKind(GetDataType()))) {
    if (IsNoValue(*held)) return false;
    Value = held->AsInt64();
    return true;
  }
  // Eight bytes fit the largest native form, Int64; LoadAs takes only as many leading bytes as the
  // type has.
  alignas(8) Byte buffer[8] = {};
  if (!GetData(buffer)) return false;
  switch (GetDataType()) {
    case ftShortint:
      Value = LoadAs<ShortInt>(buffer);
      break;
    case ftByte:
      Value = LoadAs<Byte>(buffer);
      break;
    case ftSmallint:
      Value = LoadAs<SmallInt>(buffer);
      break;
    case ftWord:
      Value = LoadAs<Word>(buffer);
      break;
    case ftLongWord:
      Value = LoadAs<LongWord>(buffer);
      break;
    case ftLargeint:
      Value = LoadAs<Int64>(buffer);
      break;
    default:
      Value = LoadAs<Integer>(buffer);
  }
  return true;
}

// The limits themselves are allowed. On a Byte field 255 passes, while 256 raises an error that
// names the value and the limits 0 and 255.
void TOrdinalField::CheckRange(Int64 Value) const {
  const TOrdinalRange range = OrdinalRange(GetDataType());
  if (Value < range.Min || Value > range.Max)
    RaiseRangeError(IntToStr(Value), IntToStr(range.Min), IntToStr(range.Max));
}

void TOrdinalField::SetAsLargeInt(Int64 Value) {
  // Has to come before the narrowing casts below, which would silently drop the high bits: 300
  // would be stored in a Byte field as 44.
  CheckRange(Value);
  // The native form of the type is its buffer and, as a Variant, its held value.
  const auto store = [this](auto Native) { WriteValue(Native, &Native); };
  // The cast in each case picks the type of Native, and with it both the Variant's kind and the
  // number of bytes behind the pointer.
  switch (GetDataType()) {
    case ftShortint:
      store(static_cast<ShortInt>(Value));
      break;
    case ftByte:
      store(static_cast<Byte>(Value));
      break;
    case ftSmallint:
      store(static_cast<SmallInt>(Value));
      break;
    case ftWord:
      store(static_cast<Word>(Value));
      break;
    case ftLongWord:
      store(static_cast<LongWord>(Value));
      break;
    case ftLargeint:
      store(Value);
      break;
    default:
      store(static_cast<Integer>(Value));
  }
}

// Null reads as 0, and so as 0 or false in the float, currency and boolean getters built on this
// one. Only GetValue and GetAsVariant tell null from a stored zero.
Int64 TOrdinalField::GetAsLargeInt() const {
  Int64 value = 0;
  GetValue(value);
  return value;
}

// Narrows the value back to the field's own type, so the Variant's kind shows what the field
// stores. The casts lose nothing, as GetValue read the value from that same type.
Variant TOrdinalField::GetAsVariant() const {
  Int64 value;
  if (!GetValue(value)) return Null();
  switch (GetDataType()) {
    case ftShortint:
      return Variant(static_cast<ShortInt>(value));
    case ftByte:
      return Variant(static_cast<Byte>(value));
    case ftSmallint:
      return Variant(static_cast<SmallInt>(value));
    case ftWord:
      return Variant(static_cast<Word>(value));
    case ftLongWord:
      return Variant(static_cast<LongWord>(value));
    case ftLargeint:
      return Variant(value);
    default:
      return Variant(static_cast<Integer>(value));
  }
}

// SetNullOrText returns true when it has dealt with the value. Doubles, dates and currency amounts
// go through the field's own rounding setters, so 2.5 is stored as 2 whichever of these kinds
// carries it.
void TOrdinalField::SetAsVariant(const Variant& Value) {
  if (SetNullOrText(Value)) return;
  if (Value.VarType() == varDouble || Value.VarType() == varDate)
    SetAsFloat(Value.AsDouble());
  else if (Value.VarType() == varCurrency)
    SetAsCurrency(Value.AsCurrency());
  else
    SetAsLargeInt(Value.AsInt64());
}

String TOrdinalField::GetAsString() const {
  Int64 value;
  return GetValue(value) ? IntToStr(value) : String();
}

// The setter handed over is SetAsLargeInt, so a number given as text meets the same range check as
// one set directly.
void TOrdinalField::SetAsString(const String& Value) {
  SetFromText<Int64>(
      Value, [](const String& Text, Int64& Number) { return TryStrToInt64(Text, Number); },
      [this](Int64 Number) { SetAsLargeInt(Number); });
}

Integer TOrdinalField::GetAsInteger() const {
  Int64 value;
  if (!GetValue(value)) return 0;
  // Only ftLongWord and ftLargeint values can fall outside this range, for example 3000000000.
  if (value >= std::numeric_limits<Integer>::min() && value <= std::numeric_limits<Integer>::max())
    return static_cast<Integer>(value);
  // Beyond 32 bits: the variant type's overflow error, naming the stored kind.
  return GetAsVariant().AsInteger();
}

void TOrdinalField::SetAsInteger(Integer Value) { SetAsLargeInt(Value); }

double TOrdinalField::GetAsFloat() const { return static_cast<double>(GetAsLargeInt()); }

void TOrdinalField::SetAsFloat(double Value) {
  const TOrdinalRange range = OrdinalRange(GetDataType());
  const double rounded = std::nearbyint(Value);  // the default rounding: halves to even
  // range.Max + 1 is exact as a double for every type (2^63 for Largeint).
  if (!(rounded >= static_cast<double>(range.Min) &&
        rounded < static_cast<double>(range.Max) + 1.0))
    RaiseRangeError(FloatToStr(Value), IntToStr(range.Min), IntToStr(range.Max));
  // Converting a double outside Int64's range is undefined in C++, so this cast depends on the
  // check above.
  SetAsLargeInt(static_cast<Int64>(rounded));
}

Currency TOrdinalField::GetAsCurrency() const { return Currency::FromInt(GetAsLargeInt()); }

void TOrdinalField::SetAsCurrency(Currency Value) { SetAsLargeInt(RoundCurrency(Value)); }

bool TOrdinalField::GetAsBoolean() const { return GetAsLargeInt() != 0; }

// True is stored as 1 here, whereas TBooleanField writes -1.
void TOrdinalField::SetAsBoolean(bool Value) { SetAsLargeInt(Value ? 1 : 0); }

// Null gives an empty text in both forms. DisplayFormat affects only the display text; the other
// form keeps plain digits, which SetAsString can read back.
String TOrdinalField::TypeText(bool DisplayText) const {
  Int64 value;
  if (!GetValue(value)) return String();
  if (DisplayText && !GetDisplayFormat().empty())
    return FormatFloat(GetDisplayFormat(), static_cast<double>(value));
  return IntToStr(value);
}

// The length of the longer limit, sign included: 11 for Integer (-2147483648), 3 for Byte (255).
Integer TOrdinalField::GetDefaultWidth() const {
  const TOrdinalRange range = OrdinalRange(GetDataType());
  return static_cast<Integer>(std::max(IntToStr(range.Min).size(), IntToStr(range.Max).size()));
}

TIntegerField::TIntegerField(TComponent* AOwner) : TOrdinalField(AOwner, ftInteger) {}
// Lets the narrower fields and TAutoIncField pass their own type. TLongWordField and
// TLargeintField, whose values can exceed an Integer, derive from TOrdinalField directly.
TIntegerField::TIntegerField(TComponent* AOwner, TFieldType DataType)
    : TOrdinalField(AOwner, DataType) {}
TIntegerField::~TIntegerField() = default;

TSmallintField::TSmallintField(TComponent* AOwner) : TIntegerField(AOwner, ftSmallint) {}
TSmallintField::~TSmallintField() = default;
TShortintField::TShortintField(TComponent* AOwner) : TIntegerField(AOwner, ftShortint) {}
TShortintField::~TShortintField() = default;
TWordField::TWordField(TComponent* AOwner) : TIntegerField(AOwner, ftWord) {}
TWordField::~TWordField() = default;
TByteField::TByteField(TComponent* AOwner) : TIntegerField(AOwner, ftByte) {}
TByteField::~TByteField() = default;
TAutoIncField::TAutoIncField(TComponent* AOwner) : TIntegerField(AOwner, ftAutoInc) {}
TAutoIncField::~TAutoIncField() = default;
TLongWordField::TLongWordField(TComponent* AOwner) : TOrdinalField(AOwner, ftLongWord) {}
TLongWordField::~TLongWordField() = default;
TLargeintField::TLargeintField(TComponent* AOwner) : TOrdinalField(AOwner, ftLargeint) {}
TLargeintField::~TLargeintField() = default;

// --- TFloatField

namespace {

// The shortest text that reads back as the same float.
String SingleToStr(float Value) {
  // Tries 6, 7 and 8 digits and keeps the first text that converts back to Value. 0.1 is done at 6
  // digits, while 16777216 needs 8, since 7 digits give 16777220. Nine digits are enough for any
  // float, so the last line needs no test; NaN, which equals nothing, ends there too.
  for (Integer digits = 6; digits < 9; ++digits) {
    const String text = FloatToStrF(Value, ffGeneral, digits, 0);
    double back;
    if (TryStrToFloat(text, back) && static_cast<float>(back) == Value) return text;
  }
  return FloatToStrF(Value, ffGeneral, 9, 0);
}

}  // namespace

TFloatField::TFloatField(TComponent* AOwner) : TFloatField(AOwner, ftFloat) {}

TFloatField::TFloatField(TComponent* AOwner, TFieldType DataType) : TNumericField(AOwner) {
  SetDataType(DataType);
}

TFloatField::~TFloatField() = default;

Integer TFloatField::GetDataSize() const {
  switch (GetDataType()) {
    case ftSingle:
      return sizeof(float);
    case ftExtended:
      return ExtendedSize;
    // ftCurrency lands here along with ftFloat: a currency field stores a double, not the scaled
    // integer of Currency.
    default:
      return sizeof(double);
  }
}

// Only ftFloat asks for a value held as a Variant; the other types go straight to the buffer, each
// in its own native form.
bool TFloatField::GetValue(double& Value) const {
  if (const Variant* held = GetDataType() == ftFloat ? GetHeldValue(varDouble) : nullptr) {
    if (IsNoValue(*held)) return false;
    Value = held->AsDouble();
    return true;
  }
  switch (GetDataType()) {
    case ftSingle: {
      float value;
      if (!ReadPlain(*this, value)) return false;
      Value = value;
      return true;
    }
    case ftExtended: {
      Byte buffer[ExtendedSize];
      if (!GetData(buffer)) return false;
      // Precision beyond that of a double is lost here, so reading an extended value and writing
      // it back may change it.
      Value = ExtendedToDouble(buffer);
      return true;
    }
    default:
      return ReadPlain(*this, Value);
  }
}

void TFloatField::SetAsFloat(double Value) {
  switch (GetDataType()) {
    case ftSingle: {
      // Doubles up to half a float step above FLT_MAX still round to it (the shortest text of
      // FLT_MAX reads back as one of them); from there on they would become infinite.
      constexpr double singleLimit = FLT_MAX + 0x1p103;
      // Infinities and NaN skip the check and are stored as such. The limit lies midway between
      // FLT_MAX and 2^128, where a tie rounds to infinity, hence >= and not >.
      if (std::isfinite(Value) && std::fabs(Value) >= singleLimit)
        RaiseRangeError(FloatToStr(Value), FloatToStr(-FLT_MAX), FloatToStr(FLT_MAX));
      const float value = static_cast<float>(Value);
      // The Variant gets the value already narrowed to float, so that it agrees with the buffer:
      // for 0.1 both hold 0.100000001490116...
      WriteValue(static_cast<double>(value), &value);
      return;
    }
    case ftExtended: {
      Byte buffer[ExtendedSize];
      DoubleToExtended(Value, buffer);
      // Passes the buffer alone, with no Variant beside it as in the other cases.
      SetData(buffer);
      return;
    }
    default:
      WriteValue(Value, &Value);
  }
}

double TFloatField::GetAsFloat() const {
  double value = 0;
  GetValue(value);
  return value;
}

Variant TFloatField::GetAsVariant() const {
  double value;
  return GetValue(value) ? Variant(value) : Null();
}

void TFloatField::SetAsVariant(const Variant& Value) {
  if (!SetNullOrText(Value)) SetAsFloat(Value.AsDouble());
}

// A single needs its own conversion: widened to double, 0.1 is 0.100000001490116..., and
// FloatToStr would bring out those extra digits.
String TFloatField::GetAsString() const {
  double value;
  if (!GetValue(value)) return String();
  return GetDataType() == ftSingle ? SingleToStr(static_cast<float>(value)) : FloatToStr(value);
}

void TFloatField::SetAsString(const String& Value) {
  SetFromText<double>(
      Value, [](const String& Text, double& Number) { return TryStrToFloat(Text, Number); },
      [this](double Number) { SetAsFloat(Number); });
}

// Goes through a Variant, so a fraction or a value too large for the result follows the Variant's
// conversion rules, not a check of the field. Null gives 0.
Integer TFloatField::GetAsInteger() const {
  double value;
  return GetValue(value) ? Variant(value).AsInteger() : 0;
}

Int64 TFloatField::GetAsLargeInt() const {
  double value;
  return GetValue(value) ? Variant(value).AsInt64() : 0;
}

Currency TFloatField::GetAsCurrency() const {
  double value;
  return GetValue(value) ? Currency::FromDouble(value) : Currency();
}

// Ending in SetAsFloat gives these setters the range check and narrowing of a single field too. An
// Int64 beyond 2^53 may be rounded to the nearest double.
void TFloatField::SetAsCurrency(Currency Value) { SetAsFloat(Value.ToDouble()); }
void TFloatField::SetAsInteger(Integer Value) { SetAsFloat(Value); }
void TFloatField::SetAsLargeInt(Int64 Value) { SetAsFloat(static_cast<double>(Value)); }

// Text that is not for display comes from GetAsString, untouched by DisplayFormat. Without a
// pattern the display text is cut to 15 significant digits, or 7 for a single, which hides the
// noise of binary fractions.
String TFloatField::TypeText(bool DisplayText) const {
  double value;
  if (!GetValue(value)) return String();
  if (!DisplayText) return GetAsString();
  if (!GetDisplayFormat().empty()) return FormatFloat(GetDisplayFormat(), value);
  return FloatToStrF(value, ffGeneral, GetDataType() == ftSingle ? 7 : 15, 0);
}

Integer TFloatField::GetDefaultWidth() const { return 15; }

TCurrencyField::TCurrencyField(TComponent* AOwner) : TFloatField(AOwner, ftCurrency) {}
TCurrencyField::~TCurrencyField() = default;

String TCurrencyField::TypeText(bool DisplayText) const {
  double value;
  if (DisplayText && GetDisplayFormat().empty() && GetValue(value))
    return FloatToStrF(value, ffNumber, 15, 2);
  return Inherited::TypeText(DisplayText);
}

TSingleField::TSingleField(TComponent* AOwner) : TFloatField(AOwner, ftSingle) {}
TSingleField::~TSingleField() = default;
TExtendedField::TExtendedField(TComponent* AOwner) : TFloatField(AOwner, ftExtended) {}
TExtendedField::~TExtendedField() = default;

// --- TBooleanField

namespace {
// Both the initial setting and the value IsDisplayValuesStored compares with, so an unchanged
// field does not store the property.
constexpr char DefaultDisplayValues[] = "True;False";
}

TBooleanField::TBooleanField(TComponent* AOwner) : TField(AOwner) {
  SetDataType(ftBoolean);
  // Uses the setter rather than the field itself, because the setter also fills FTextValues, on
  // which the text conversions depend.
  SetDisplayValues(DefaultDisplayValues);
}

TBooleanField::~TBooleanField() = default;

Integer TBooleanField::GetDataSize() const { return sizeof(SmallInt); }

// The text for true comes first but is kept at index 1, so that the value can serve as the index:
// "Yes;No" puts "Yes" at 1 and "No" at 0. Without a ';' the false text is empty; after the first
// one, further ';' belong to the false text.
void TBooleanField::SetDisplayValues(const String& Value) {
  const std::size_t separator = Value.find(';');
  FDisplayValues = Value;
  FTextValues[1] = Value.substr(0, separator);
  FTextValues[0] = separator == String::npos ? String() : Value.substr(separator + 1);
  PropertyChanged(false);
}

bool TBooleanField::IsDisplayValuesStored() const { return FDisplayValues != DefaultDisplayValues; }

bool TBooleanField::GetValue(bool& Value) const {
  if (const Variant* held = GetHeldValue(varBoolean)) {
    if (IsNoValue(*held)) return false;
    Value = held->AsBoolean();
    return true;
  }
  SmallInt flag;
  if (!ReadPlain(*this, flag)) return false;
  // Any nonzero flag counts as true, not just the -1 that SetAsBoolean writes.
  Value = flag != 0;
  return true;
}

// Null reads as false, since GetValue leaves the variable alone when there is no value.
bool TBooleanField::GetAsBoolean() const {
  bool value = false;
  GetValue(value);
  return value;
}

void TBooleanField::SetAsBoolean(bool Value) {
  const SmallInt flag = Value ? -1 : 0;
  WriteValue(Value, &flag);
}

Variant TBooleanField::GetAsVariant() const {
  bool value;
  return GetValue(value) ? Variant(value) : Null();
}

void TBooleanField::SetAsVariant(const Variant& Value) {
  if (!SetNullOrText(Value)) SetAsBoolean(Value.AsBoolean());
}

// Null gives an empty text, which looks the same as false when the false text is empty.
String TBooleanField::GetAsString() const {
  bool value;
  return GetValue(value) ? FTextValues[value ? 1 : 0] : String();
}

// Accepts any beginning of a display text, ignoring case, so "t" sets true with the default texts.
// The false text is tried first and wins when both match: with "Near;Not", "n" sets false. A text
// that begins neither is refused.
void TBooleanField::SetAsString(const String& Value) {
  // Must be handled before the prefix tests, because an empty text begins every text. It stands
  // for the value whose display text is empty, false before true, and clears the field when
  // neither is.
  if (Value.empty()) {
    if (FTextValues[0].empty())
      SetAsBoolean(false);
    else if (FTextValues[1].empty())
      SetAsBoolean(true);
    else
      Clear();
  } else if (AnsiStartsText(Value, FTextValues[0])) {
    SetAsBoolean(false);
  } else if (AnsiStartsText(Value, FTextValues[1])) {
    SetAsBoolean(true);
  } else {
    RaiseValueError(Value);
  }
}

Integer TBooleanField::GetAsInteger() const { return GetAsBoolean() ? 1 : 0; }
void TBooleanField::SetAsInteger(Integer Value) { SetAsBoolean(Value != 0); }

// Counts UTF-16 units instead of UTF-8 bytes, so accented letters do not widen the column: "Größe"
// counts 5, not 7.
Integer TBooleanField::GetDefaultWidth() const {
  return static_cast<Integer>(
      std::max(Utf8ToUtf16(FTextValues[0]).size(), Utf8ToUtf16(FTextValues[1]).size()));
}

// The default named here has to stay equal to the alignment the constructor sets; otherwise a
// value left out as the default would not be the one a new field starts with.
RTL_PUBLISHED(TNumericField) {
  P.Property("Alignment", &TNumericField::GetAlignment, &TNumericField::SetAlignment)
      .Default(taRightJustify);
  P.Property("DisplayFormat", &TNumericField::GetDisplayFormat, &TNumericField::SetDisplayFormat);
}

RTL_PUBLISHED(TBooleanField) {
  P.Property("DisplayValues", &TBooleanField::GetDisplayValues, &TBooleanField::SetDisplayValues)
      .Stored(&TBooleanField::IsDisplayValuesStored);
}

// Registers the concrete field classes; the shared bases TNumericField and TOrdinalField are not
// among them.
RTL_REGISTER_CLASS(TIntegerField);
RTL_REGISTER_CLASS(TSmallintField);
RTL_REGISTER_CLASS(TShortintField);
RTL_REGISTER_CLASS(TWordField);
RTL_REGISTER_CLASS(TByteField);
RTL_REGISTER_CLASS(TAutoIncField);
RTL_REGISTER_CLASS(TLongWordField);
RTL_REGISTER_CLASS(TLargeintField);
RTL_REGISTER_CLASS(TFloatField);
RTL_REGISTER_CLASS(TCurrencyField);
RTL_REGISTER_CLASS(TSingleField);
RTL_REGISTER_CLASS(TExtendedField);
RTL_REGISTER_CLASS(TBooleanField);

}  // namespace rtl
