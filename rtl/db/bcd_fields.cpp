/*
 * Implements decimal dataset fields once, as the template TDecimalField, with what depends on the
 * value type gathered in TDecimalValue for Currency and TBcd. Getters read through GetValue, which
 * returns false for a field without a value, and convert the result. Setters convert a given
 * number to the field's own type and meet in Store, which rounds to the field's decimals, checks
 * the precision and raises a range error before any data is written. The two concrete classes add
 * the default sizes and the published properties.
 */
#include "rtl/db/bcd_fields.h"

#include <algorithm>

#include "rtl/db/db_error.h"
#include "rtl/db/field_internal.h"
#include "rtl/db/messages.h"
#include "rtl/db/number_format.h"
#include "rtl/system/conversions.h"
#include "rtl/system/unicode.h"
#include "rtl/typinfo/register.h"

namespace rtl {

RTL_IMPLEMENT_CLASS(TBCDField)
RTL_IMPLEMENT_CLASS(TFMTBCDField)

using field_detail::ReadPlain;

namespace {

// The largest value of IntegerDigits digits and Places decimals, "99.99", in the settings'
// decimal separator; the bounds of a BCD field's range.
String LargestText(Integer IntegerDigits, Integer Places) {
  // At least one digit stands before the separator: 3 and 2 give 999.99, 0 and 4 give 0.9999.
  String text(static_cast<std::size_t>(std::max<Integer>(IntegerDigits, 1)),
              IntegerDigits > 0 ? '9' : '0');
  if (Places > 0) {
    AppendUtf8(text, FormatSettings().DecimalSeparator);
    text.append(static_cast<std::size_t>(Places), '9');
  }
  return text;
}

// Number of digits before the decimal point of Value (0 for a value below 1).
Integer IntegerDigits(const TBcd& Value) {
  const String text = BcdToStr(Value, TFormatSettings::Invariant());
  const std::size_t start = text.starts_with('-') ? 1 : 0;
  // For a whole number find returns npos, which min turns into the end of the text. So -123.45
  // counts 3, 100 counts 3 and 0.5 counts 0; the invariant settings keep the separator a point
  // whatever the user's locale.
  const std::size_t end = std::min(text.find('.'), text.size());
  const std::string_view digits = std::string_view(text).substr(start, end - start);
  return digits == "0" ? 0 : static_cast<Integer>(digits.size());
}

// What each value type brings to TDecimalField: the form it is read and written in (a TBcd
// field keeps its native form, a Currency field its convenient one), its limits, its text, its
// conversions to and from the other forms, and its rounding to a field's decimals.
template <class TValue>
struct TDecimalValue;

template <>
struct TDecimalValue<Currency> {
  static constexpr bool NativeForm = false;
  static constexpr Integer MaxPrecision = TBCDField::MaxPrecision;
  static constexpr Integer MaxPlaces = Currency::Decimals;
  // The digits of the default display width while Precision is 0.
  static constexpr Integer WidthDigits = TBCDField::MaxPrecision;

  static String Text(Currency Value) { return CurrToStr(Value); }
  static bool TryParse(const String& Text, Currency& Value) { return TryStrToCurr(Text, Value); }
  static double ToDouble(Currency Value) { return Value.ToDouble(); }
  static Currency ToCurrency(Currency Value) { return Value; }
  static TBcd ToBcd(Currency Value) { return CurrToBcd(Value); }
  static Integer ToInteger(Currency Value) { return Variant(Value).AsInteger(); }
  static Int64 ToLargeInt(Currency Value) { return Variant(Value).AsInt64(); }

  static Currency FromVariant(const Variant& Value) { return Value.AsCurrency(); }
  static Currency FromCurrency(Currency Value) { return Value; }
  static Currency FromBcd(const TBcd& Value) { return BcdToCurr(Value); }
  static Currency FromLargeInt(Int64 Value) { return Currency::FromInt(Value); }
  // EOverflow beyond a Currency's range, whose largest value LargestFloat gives.
  static Currency FromDouble(double Value) { return Currency::FromDouble(Value); }
  static String LargestFloat() { return LargestText(15, Currency::Decimals); }

  // Value rounded to Places decimals (halves to even) within Precision digits, or false when it
  // does not fit them; Largest is then the largest value that does.
  static bool Fit(Currency Value, Integer Precision, Integer Places, Currency& Fitted,
                  String& Largest) {
    // The step between two storable values in raw units. With four currency decimals and Places 2
    // it is 100; with Places at 4 or above it is 1 and nothing is rounded.
    const Int64 unit = [Places] {
      Int64 u = 1;
      for (Integer i = Places; i < Currency::Decimals; ++i) u *= 10;
      return u;
    }();
    const Int64 raw = Value.Raw();
    Int64 units = raw / unit;
    const Int64 rest = raw % unit;
    const Int64 twice = 2 * (rest < 0 ? -rest : rest);
    // Division cuts towards zero, so a remainder past half moves the result one step away from
    // zero, and an exact half does so only from an odd count. With unit 100, raw 12350 gives 123
    // rest 50 and becomes 124, while 12450 stays at 124.
    if (twice > unit || (twice == unit && units % 2 != 0)) units += raw < 0 ? -1 : 1;
    // A currency has at most 15 integer digits; a smaller precision allows fewer.
    const Integer integerDigits = std::max<Integer>(Precision - Places, 0);
    Int64 roundedRaw;
    const bool overflow = __builtin_mul_overflow(units, unit, &roundedRaw);
    // The digits are counted after rounding, since rounding can add one: 99.995 at precision 4 and
    // 2 places becomes 100.00, which has 3 integer digits where 2 are allowed, and Largest is
    // 99.99. The multiplication is checked because rounding up near the Int64 limit can leave its
    // range.
    if (overflow || (integerDigits < 15 &&
                     IntegerDigits(CurrToBcd(Currency::FromRaw(roundedRaw))) > integerDigits)) {
      Largest = LargestText(std::min<Integer>(integerDigits, 15), Places);
      return false;
    }
    Fitted = Currency::FromRaw(roundedRaw);
    return true;
  }
};

template <>
struct TDecimalValue<TBcd> {
  static constexpr bool NativeForm = true;
  static constexpr Integer MaxPrecision = MaxBcdDigits;
  static constexpr Integer MaxPlaces = MaxBcdPlaces;
  static constexpr Integer WidthDigits = 18;

  static String Text(const TBcd& Value) { return BcdToStr(Value); }
  static bool TryParse(const String& Text, TBcd& Value) { return TryStrToBcd(Text, Value); }
  static double ToDouble(const TBcd& Value) { return BcdToDouble(Value); }
  static Currency ToCurrency(const TBcd& Value) { return BcdToCurr(Value); }
  static TBcd ToBcd(const TBcd& Value) { return Value; }
  static Integer ToInteger(const TBcd& Value) { return Variant(BcdToInt64(Value)).AsInteger(); }
  static Int64 ToLargeInt(const TBcd& Value) { return BcdToInt64(Value); }

  static TBcd FromVariant(const Variant& Value) { return Value.AsBcd(); }
  static TBcd FromCurrency(Currency Value) { return CurrToBcd(Value); }
  static TBcd FromBcd(const TBcd& Value) { return Value; }
  static TBcd FromLargeInt(Int64 Value) { return IntegerToBcd(Value); }
  static TBcd FromDouble(double Value) { return DoubleToBcd(Value); }
  static String LargestFloat() { return LargestText(MaxBcdDigits, 0); }

  static bool Fit(const TBcd& Value, Integer Precision, Integer Places, TBcd& Fitted,
                  String& Largest) {
    // Decimals cannot exceed the precision: precision 3 with 8 places is treated as 3 places, and
    // the limit then reads 0.999.
    const Integer places = std::min(Places, std::min(Precision, MaxBcdPlaces));
    try {
      Fitted = NormalizeBcd(Value, Precision, places);
      return true;
    } catch (const EOverflow&) {
      Largest = LargestText(Precision - places, places);
      return false;
    }
  }
};

}  // namespace

// --- TDecimalField

template <class TValue>
TDecimalField<TValue>::TDecimalField(TComponent* AOwner, TFieldType DataType, Integer Size)
    : TNumericField(AOwner) {
  SetDataType(DataType);
  // Size is the number of decimals here, not bytes: Store passes it to Fit as Places.
  SetSizeUnchecked(Size);
}

template <class TValue>
TDecimalField<TValue>::~TDecimalField() = default;

template <class TValue>
Integer TDecimalField<TValue>::GetDataSize() const {
  // The data size is that of a TBcd for a Currency field as well. NativeForm, passed along when
  // reading and writing, tells whether the value is already in the native form.
  return sizeof(TBcd);
}

template <class TValue>
void TDecimalField<TValue>::SetPrecision(Integer Value) {
  if (Value == FPrecision) return;
  CheckInactive();
  // 0 is allowed and stands for no precision of its own: Store then applies MaxPrecision and
  // GetDefaultWidth uses WidthDigits.
  if (Value < 0 || Value > TDecimalValue<TValue>::MaxPrecision)
    DatabaseErrorFmt(SInvalidFieldPrecision, {Value, GetDisplayName()});
  FPrecision = Value;
}

template <class TValue>
void TDecimalField<TValue>::CheckTypeSize(Integer Value) const {
  if (Value < 0 || Value > TDecimalValue<TValue>::MaxPlaces)
    DatabaseErrorFmt(SInvalidFieldSize, {Value, GetDisplayName()});
}

template <class TValue>
Integer TDecimalField<TValue>::GetDefaultWidth() const {
  return (FPrecision > 0 ? FPrecision : TDecimalValue<TValue>::WidthDigits) + 2;
}

template <class TValue>
bool TDecimalField<TValue>::GetValue(TValue& Value) const {
  return ReadPlain(*this, Value, TDecimalValue<TValue>::NativeForm);
}

template <class TValue>
void TDecimalField<TValue>::Store(const TValue& Value) {
  using Form = TDecimalValue<TValue>;
  const Integer precision = FPrecision > 0 ? FPrecision : Form::MaxPrecision;
  TValue fitted;
  String largest;
  // RaiseRangeError must not return, because fitted holds no rounded value when Fit fails. The
  // range is symmetric, so the lower bound is the largest text with a minus sign.
  if (!Form::Fit(Value, precision, GetSize(), fitted, largest))
    RaiseRangeError(Form::Text(Value), "-" + largest, largest);
  SetData(&fitted, Form::NativeForm);
}

template <class TValue>
Variant TDecimalField<TValue>::GetAsVariant() const {
  TValue value;
  return GetValue(value) ? Variant(value) : Null();
}

template <class TValue>
void TDecimalField<TValue>::SetAsVariant(const Variant& Value) {
  if (!SetNullOrText(Value)) Store(TDecimalValue<TValue>::FromVariant(Value));
}

template <class TValue>
String TDecimalField<TValue>::GetAsString() const {
  TValue value;
  return GetValue(value) ? TDecimalValue<TValue>::Text(value) : String();
}

template <class TValue>
void TDecimalField<TValue>::SetAsString(const String& Value) {
  SetFromText<TValue>(Value, TDecimalValue<TValue>::TryParse,
                      [this](const TValue& Number) { Store(Number); });
}

template <class TValue>
Currency TDecimalField<TValue>::GetAsCurrency() const {
  TValue value;
  // A field without a value reads as zero here and in the other numeric getters; a caller that
  // must tell the two apart can use GetAsVariant, which returns Null.
  return GetValue(value) ? TDecimalValue<TValue>::ToCurrency(value) : Currency();
}

template <class TValue>
void TDecimalField<TValue>::SetAsCurrency(Currency Value) {
  Store(TDecimalValue<TValue>::FromCurrency(Value));
}

template <class TValue>
double TDecimalField<TValue>::GetAsFloat() const {
  TValue value;
  return GetValue(value) ? TDecimalValue<TValue>::ToDouble(value) : 0.0;
}

template <class TValue>
void TDecimalField<TValue>::SetAsFloat(double Value) {
  using Form = TDecimalValue<TValue>;
  TValue number;
  try {
    number = Form::FromDouble(Value);
  } catch (const EOverflow&) {
    const String largest = Form::LargestFloat();
    RaiseRangeError(FloatToStr(Value), "-" + largest, largest);
  }
  // Outside the try block, so that the handler above deals with conversion overflow alone. That
  // error quotes LargestFloat, whereas Store quotes the limit of the field's precision and
  // decimals.
  Store(number);
}

template <class TValue>
Integer TDecimalField<TValue>::GetAsInteger() const {
  TValue value;
  return GetValue(value) ? TDecimalValue<TValue>::ToInteger(value) : 0;
}

template <class TValue>
void TDecimalField<TValue>::SetAsInteger(Integer Value) {
  Store(TDecimalValue<TValue>::FromLargeInt(Value));
}

template <class TValue>
Int64 TDecimalField<TValue>::GetAsLargeInt() const {
  TValue value;
  return GetValue(value) ? TDecimalValue<TValue>::ToLargeInt(value) : 0;
}

template <class TValue>
void TDecimalField<TValue>::SetAsLargeInt(Int64 Value) {
  Store(TDecimalValue<TValue>::FromLargeInt(Value));
}

template <class TValue>
TBcd TDecimalField<TValue>::GetAsBCD() const {
  TValue value;
  return GetValue(value) ? TDecimalValue<TValue>::ToBcd(value) : TBcd();
}

template <class TValue>
void TDecimalField<TValue>::SetAsBCD(const TBcd& Value) {
  Store(TDecimalValue<TValue>::FromBcd(Value));
}

template <class TValue>
String TDecimalField<TValue>::TypeText(bool DisplayText) const {
  using Form = TDecimalValue<TValue>;
  TValue value;
  if (!GetValue(value)) return String();
  // A display format works on a double, so digits beyond a double's precision can be lost in the
  // displayed text; without a format, or when DisplayText is false, the value's own conversion is
  // used.
  if (DisplayText && !GetDisplayFormat().empty())
    return FormatFloat(GetDisplayFormat(), Form::ToDouble(value));
  return Form::Text(value);
}

// The member bodies live in this source, so other units link against these two instantiations.
// Another value type would need a TDecimalValue specialization and a line here.
template class TDecimalField<Currency>;
template class TDecimalField<TBcd>;

// --- TBCDField and TFMTBCDField

TBCDField::TBCDField(TComponent* AOwner) : TDecimalField(AOwner, ftBCD, 4) {}

TBCDField::~TBCDField() = default;

TFMTBCDField::TFMTBCDField(TComponent* AOwner) : TDecimalField(AOwner, ftFMTBcd, 8) {}

TFMTBCDField::~TFMTBCDField() = default;

RTL_PUBLISHED(TBCDField) {
  P.Property("Precision", &TBCDField::GetPrecision, &TBCDField::SetPrecision).Default(0);
  // The default must match the size 4 that the constructor sets: the form writer omits a value
  // equal to its default, and reading then relies on the constructor to supply it. The same ties
  // the 8 below to its constructor.
  P.Property("Size", &TBCDField::GetSize, &TBCDField::SetSize).Default(4);
}

RTL_PUBLISHED(TFMTBCDField) {
  P.Property("Precision", &TFMTBCDField::GetPrecision, &TFMTBCDField::SetPrecision).Default(0);
  P.Property("Size", &TFMTBCDField::GetSize, &TFMTBCDField::SetSize).Default(8);
}

RTL_REGISTER_CLASS(TBCDField);
RTL_REGISTER_CLASS(TFMTBCDField);

}  // namespace rtl
