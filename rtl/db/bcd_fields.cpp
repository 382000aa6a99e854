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
  String text(static_cast<std::size_t>(std::max<Integer>(IntegerDigits, 1)),
              IntegerDigits > 0 ? '9' : '0');
  if (Places > 0) {
    AppendUtf8(text, FormatSettings().DecimalSeparator);
    text.append(static_cast<std::size_t>(Places), '9');
  }
  return text;
}

void CheckPrecision(const TField& Field, Integer Value, Integer Max) {
  if (Value < 0 || Value > Max)
    DatabaseErrorFmt(SInvalidFieldPrecision, {Value, Field.GetDisplayName()});
}

// Number of digits before the decimal point of Value (0 for a value below 1).
Integer IntegerDigits(const TBcd& Value) {
  const String text = BcdToStr(Value, TFormatSettings::Invariant());
  const std::size_t start = text.starts_with('-') ? 1 : 0;
  const std::size_t end = std::min(text.find('.'), text.size());
  const std::string_view digits = std::string_view(text).substr(start, end - start);
  return digits == "0" ? 0 : static_cast<Integer>(digits.size());
}

}  // namespace

// --- TBCDField

TBCDField::TBCDField(TComponent* AOwner) : TNumericField(AOwner) {
  SetDataType(ftBCD);
  SetSizeUnchecked(4);
}

TBCDField::~TBCDField() = default;

Integer TBCDField::GetDataSize() const { return sizeof(TBcd); }

void TBCDField::SetPrecision(Integer Value) {
  if (Value == FPrecision) return;
  CheckInactive();
  CheckPrecision(*this, Value, MaxPrecision);
  FPrecision = Value;
}

void TBCDField::CheckTypeSize(Integer Value) const {
  if (Value < 0 || Value > Currency::Decimals)
    DatabaseErrorFmt(SInvalidFieldSize, {Value, GetDisplayName()});
}

bool TBCDField::GetValue(Currency& Value) const { return ReadPlain(*this, Value, false); }

void TBCDField::SetAsCurrency(Currency Value) {
  // Rounded to Size decimals, halves to even.
  const Int64 unit = [this] {
    Int64 u = 1;
    for (Integer i = GetSize(); i < Currency::Decimals; ++i) u *= 10;
    return u;
  }();
  const Int64 raw = Value.Raw();
  Int64 units = raw / unit;
  const Int64 rest = raw % unit;
  const Int64 twice = 2 * (rest < 0 ? -rest : rest);
  if (twice > unit || (twice == unit && units % 2 != 0)) units += raw < 0 ? -1 : 1;
  // A currency has at most 15 integer digits; a smaller precision allows fewer.
  const Integer precision = FPrecision > 0 ? FPrecision : MaxPrecision;
  const Integer integerDigits = std::max<Integer>(precision - GetSize(), 0);
  Int64 roundedRaw;
  const bool overflow = __builtin_mul_overflow(units, unit, &roundedRaw);
  if (overflow || (integerDigits < 15 &&
                   IntegerDigits(CurrToBcd(Currency::FromRaw(roundedRaw))) > integerDigits)) {
    const String largest = LargestText(std::min<Integer>(integerDigits, 15), GetSize());
    RaiseRangeError(CurrToStr(Value), "-" + largest, largest);
  }
  const Currency rounded = Currency::FromRaw(roundedRaw);
  SetData(&rounded, false);
}

Currency TBCDField::GetAsCurrency() const {
  Currency value;
  return GetValue(value) ? value : Currency();
}

Variant TBCDField::GetAsVariant() const {
  Currency value;
  return GetValue(value) ? Variant(value) : Null();
}

void TBCDField::SetAsVariant(const Variant& Value) {
  if (!SetNullOrText(Value)) SetAsCurrency(Value.AsCurrency());
}

String TBCDField::GetAsString() const {
  Currency value;
  return GetValue(value) ? CurrToStr(value) : String();
}

void TBCDField::SetAsString(const String& Value) {
  SetFromText<Currency>(
      Value, [](const String& Text, Currency& Number) { return TryStrToCurr(Text, Number); },
      [this](Currency Number) { SetAsCurrency(Number); });
}

double TBCDField::GetAsFloat() const { return GetAsCurrency().ToDouble(); }

void TBCDField::SetAsFloat(double Value) {
  Currency number;
  try {
    number = Currency::FromDouble(Value);
  } catch (const EOverflow&) {
    const String largest = LargestText(15, Currency::Decimals);
    RaiseRangeError(FloatToStr(Value), "-" + largest, largest);
  }
  SetAsCurrency(number);
}

Integer TBCDField::GetAsInteger() const { return Variant(GetAsCurrency()).AsInteger(); }
Int64 TBCDField::GetAsLargeInt() const { return Variant(GetAsCurrency()).AsInt64(); }
void TBCDField::SetAsInteger(Integer Value) { SetAsCurrency(Currency::FromInt(Value)); }
void TBCDField::SetAsLargeInt(Int64 Value) { SetAsCurrency(Currency::FromInt(Value)); }

TBcd TBCDField::GetAsBCD() const {
  Currency value;
  return GetValue(value) ? CurrToBcd(value) : TBcd();
}

void TBCDField::SetAsBCD(const TBcd& Value) { SetAsCurrency(BcdToCurr(Value)); }

String TBCDField::TypeText(bool DisplayText) const {
  Currency value;
  if (!GetValue(value)) return String();
  if (DisplayText && !GetDisplayFormat().empty())
    return FormatFloat(GetDisplayFormat(), value.ToDouble());
  return CurrToStr(value);
}

Integer TBCDField::GetDefaultWidth() const {
  return (FPrecision > 0 ? FPrecision : MaxPrecision) + 2;
}

// --- TFMTBCDField

TFMTBCDField::TFMTBCDField(TComponent* AOwner) : TNumericField(AOwner) {
  SetDataType(ftFMTBcd);
  SetSizeUnchecked(8);
}

TFMTBCDField::~TFMTBCDField() = default;

Integer TFMTBCDField::GetDataSize() const { return sizeof(TBcd); }

void TFMTBCDField::SetPrecision(Integer Value) {
  if (Value == FPrecision) return;
  CheckInactive();
  CheckPrecision(*this, Value, MaxBcdDigits);
  FPrecision = Value;
}

void TFMTBCDField::CheckTypeSize(Integer Value) const {
  if (Value < 0 || Value > MaxBcdPlaces)
    DatabaseErrorFmt(SInvalidFieldSize, {Value, GetDisplayName()});
}

bool TFMTBCDField::GetValue(TBcd& Value) const { return ReadPlain(*this, Value); }

void TFMTBCDField::SetAsBCD(const TBcd& Value) {
  const Integer precision = FPrecision > 0 ? FPrecision : MaxBcdDigits;
  const Integer places = std::min(GetSize(), std::min(precision, MaxBcdPlaces));
  TBcd stored;
  try {
    stored = NormalizeBcd(Value, precision, places);
  } catch (const EOverflow&) {
    const String largest = LargestText(precision - places, places);
    RaiseRangeError(BcdToStr(Value), "-" + largest, largest);
  }
  SetData(&stored);
}

TBcd TFMTBCDField::GetAsBCD() const {
  TBcd value;
  return GetValue(value) ? value : TBcd();
}

Variant TFMTBCDField::GetAsVariant() const {
  TBcd value;
  return GetValue(value) ? Variant(value) : Null();
}

void TFMTBCDField::SetAsVariant(const Variant& Value) {
  if (!SetNullOrText(Value)) SetAsBCD(Value.AsBcd());
}

String TFMTBCDField::GetAsString() const {
  TBcd value;
  return GetValue(value) ? BcdToStr(value) : String();
}

void TFMTBCDField::SetAsString(const String& Value) {
  SetFromText<TBcd>(
      Value, [](const String& Text, TBcd& Number) { return TryStrToBcd(Text, Number); },
      [this](const TBcd& Number) { SetAsBCD(Number); });
}

Currency TFMTBCDField::GetAsCurrency() const { return BcdToCurr(GetAsBCD()); }
void TFMTBCDField::SetAsCurrency(Currency Value) { SetAsBCD(CurrToBcd(Value)); }
double TFMTBCDField::GetAsFloat() const { return BcdToDouble(GetAsBCD()); }

void TFMTBCDField::SetAsFloat(double Value) {
  TBcd number;
  try {
    number = DoubleToBcd(Value);
  } catch (const EOverflow&) {
    const String largest = LargestText(MaxBcdDigits, 0);
    RaiseRangeError(FloatToStr(Value), "-" + largest, largest);
  }
  SetAsBCD(number);
}

Integer TFMTBCDField::GetAsInteger() const { return Variant(GetAsLargeInt()).AsInteger(); }
Int64 TFMTBCDField::GetAsLargeInt() const { return BcdToInt64(GetAsBCD()); }
void TFMTBCDField::SetAsInteger(Integer Value) { SetAsBCD(IntegerToBcd(Value)); }
void TFMTBCDField::SetAsLargeInt(Int64 Value) { SetAsBCD(IntegerToBcd(Value)); }

String TFMTBCDField::TypeText(bool DisplayText) const {
  TBcd value;
  if (!GetValue(value)) return String();
  if (DisplayText && !GetDisplayFormat().empty())
    return FormatFloat(GetDisplayFormat(), BcdToDouble(value));
  return BcdToStr(value);
}

Integer TFMTBCDField::GetDefaultWidth() const { return (FPrecision > 0 ? FPrecision : 18) + 2; }

RTL_PUBLISHED(TBCDField) {
  P.Property("Precision", &TBCDField::GetPrecision, &TBCDField::SetPrecision).Default(0);
  P.Property("Size", &TBCDField::GetSize, &TBCDField::SetSize).Default(4);
}

RTL_PUBLISHED(TFMTBCDField) {
  P.Property("Precision", &TFMTBCDField::GetPrecision, &TFMTBCDField::SetPrecision).Default(0);
  P.Property("Size", &TFMTBCDField::GetSize, &TFMTBCDField::SetSize).Default(8);
}

RTL_REGISTER_CLASS(TBCDField);
RTL_REGISTER_CLASS(TFMTBCDField);

}  // namespace rtl
