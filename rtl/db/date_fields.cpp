#include "rtl/db/date_fields.h"

#include "rtl/db/field_internal.h"
#include "rtl/system/datetime.h"
#include "rtl/system/exceptions.h"
#include "rtl/system/unicode.h"
#include "rtl/typinfo/register.h"

namespace rtl {

RTL_IMPLEMENT_CLASS(TDateTimeField)
RTL_IMPLEMENT_CLASS(TDateField)
RTL_IMPLEMENT_CLASS(TTimeField)
RTL_IMPLEMENT_CLASS(TSQLTimeStampField)
RTL_IMPLEMENT_CLASS(TSQLTimeStampOffsetField)

using field_detail::ReadPlain;

namespace {

// A late evening of the last day of a year: the widest text a date and a time take.
TDateTime WidestSample() {
  return ComposeDateTime(EncodeDate(2000, 12, 31), EncodeTime(23, 59, 59, 0));
}

Integer TextWidth(const String& Text) { return static_cast<Integer>(Utf8ToUtf16(Text).size()); }

bool IsNullStamp(const TSQLTimeStamp& Value) { return Value == TSQLTimeStamp(); }

}  // namespace

// --- TDateTimeField

TDateTimeField::TDateTimeField(TComponent* AOwner) : TDateTimeField(AOwner, ftDateTime) {}

TDateTimeField::TDateTimeField(TComponent* AOwner, TFieldType DataType) : TField(AOwner) {
  SetDataType(DataType);
}

TDateTimeField::~TDateTimeField() = default;

Integer TDateTimeField::GetDataSize() const {
  return GetDataType() == ftDateTime ? sizeof(double) : sizeof(Integer);
}

void TDateTimeField::SetDisplayFormat(const String& Value) {
  if (Value == FDisplayFormat) return;
  FDisplayFormat = Value;
  PropertyChanged(false);
}

bool TDateTimeField::GetValue(TDateTime& Value) const {
  double days;
  if (!ReadPlain(*this, days, false)) return false;
  Value = TDateTime(days);
  return true;
}

TDateTime TDateTimeField::GetAsDateTime() const {
  TDateTime value;
  GetValue(value);
  return value;
}

void TDateTimeField::SetAsDateTime(TDateTime Value) {
  if (GetDataType() == ftDate)
    Value = DateOf(Value);
  else if (GetDataType() == ftTime)
    Value = TimeOf(Value);
  const double days = Value.Value();
  SetData(&days, false);
}

double TDateTimeField::GetAsFloat() const { return GetAsDateTime().Value(); }
void TDateTimeField::SetAsFloat(double Value) { SetAsDateTime(TDateTime(Value)); }

Variant TDateTimeField::GetAsVariant() const {
  TDateTime value;
  return GetValue(value) ? Variant(value) : Null();
}

void TDateTimeField::SetAsVariant(const Variant& Value) {
  if (VarIsNull(Value) || VarIsEmpty(Value))
    Clear();
  else if (VarIsStr(Value))
    SetAsString(Value.AsString());
  else
    SetAsDateTime(Value.AsDateTime());
}

String TDateTimeField::GetAsString() const {
  TDateTime value;
  return GetValue(value) ? DateTimeText(value) : String();
}

void TDateTimeField::SetAsString(const String& Value) {
  if (Value.empty()) {
    Clear();
    return;
  }
  TDateTime value;
  if (!TryTextToDateTime(Value, value)) RaiseValueError(Value);
  SetAsDateTime(value);
}

TSQLTimeStamp TDateTimeField::GetAsSQLTimeStamp() const {
  TDateTime value;
  return GetValue(value) ? DateTimeToSQLTimeStamp(value) : TSQLTimeStamp();
}

void TDateTimeField::SetAsSQLTimeStamp(const TSQLTimeStamp& Value) {
  if (IsNullStamp(Value))
    Clear();
  else
    SetAsDateTime(SQLTimeStampToDateTime(Value));
}

String TDateTimeField::TypeText(bool DisplayText) const {
  TDateTime value;
  if (!GetValue(value)) return String();
  if (DisplayText && !FDisplayFormat.empty()) return FormatDateTime(FDisplayFormat, value);
  return DateTimeText(value);
}

Integer TDateTimeField::GetDefaultWidth() const { return TextWidth(DateTimeText(WidestSample())); }

String TDateTimeField::DateTimeText(TDateTime Value) const { return DateTimeToStr(Value); }

bool TDateTimeField::TryTextToDateTime(const String& Text, TDateTime& Value) const {
  return TryStrToDateTime(Text, Value);
}

TDateField::TDateField(TComponent* AOwner) : TDateTimeField(AOwner, ftDate) {}
TDateField::~TDateField() = default;
String TDateField::DateTimeText(TDateTime Value) const { return DateToStr(Value); }
bool TDateField::TryTextToDateTime(const String& Text, TDateTime& Value) const {
  return TryStrToDate(Text, Value);
}

TTimeField::TTimeField(TComponent* AOwner) : TDateTimeField(AOwner, ftTime) {}
TTimeField::~TTimeField() = default;
String TTimeField::DateTimeText(TDateTime Value) const { return TimeToStr(Value); }
bool TTimeField::TryTextToDateTime(const String& Text, TDateTime& Value) const {
  return TryStrToTime(Text, Value);
}

// --- TSQLTimeStampField

TSQLTimeStampField::TSQLTimeStampField(TComponent* AOwner) : TField(AOwner) {
  SetDataType(ftTimeStamp);
}

TSQLTimeStampField::~TSQLTimeStampField() = default;

Integer TSQLTimeStampField::GetDataSize() const { return sizeof(TSQLTimeStamp); }

void TSQLTimeStampField::SetDisplayFormat(const String& Value) {
  if (Value == FDisplayFormat) return;
  FDisplayFormat = Value;
  PropertyChanged(false);
}

bool TSQLTimeStampField::GetValue(TSQLTimeStamp& Value) const { return ReadPlain(*this, Value); }

TSQLTimeStamp TSQLTimeStampField::GetAsSQLTimeStamp() const {
  TSQLTimeStamp value;
  GetValue(value);
  return value;
}

void TSQLTimeStampField::SetAsSQLTimeStamp(const TSQLTimeStamp& Value) {
  if (IsNullStamp(Value)) {
    Clear();
    return;
  }
  if (!IsValidSQLTimeStamp(Value)) SQLTimeStampToDateTime(Value);  // raises the stamp's error
  SetData(&Value);
}

TDateTime TSQLTimeStampField::GetAsDateTime() const {
  TSQLTimeStamp value;
  return GetValue(value) ? SQLTimeStampToDateTime(value) : TDateTime();
}

void TSQLTimeStampField::SetAsDateTime(TDateTime Value) {
  SetAsSQLTimeStamp(DateTimeToSQLTimeStamp(Value));
}

Variant TSQLTimeStampField::GetAsVariant() const {
  TSQLTimeStamp value;
  return GetValue(value) ? Variant(value) : Null();
}

void TSQLTimeStampField::SetAsVariant(const Variant& Value) {
  if (VarIsNull(Value) || VarIsEmpty(Value))
    Clear();
  else if (VarIsStr(Value))
    SetAsString(Value.AsString());
  else
    SetAsSQLTimeStamp(Value.AsSQLTimeStamp());
}

String TSQLTimeStampField::GetAsString() const {
  TSQLTimeStamp value;
  return GetValue(value) ? SQLTimeStampToStr("", value) : String();
}

void TSQLTimeStampField::SetAsString(const String& Value) {
  if (Value.empty()) {
    Clear();
    return;
  }
  TSQLTimeStamp value;
  try {
    value = StrToSQLTimeStamp(Value);
  } catch (const EConvertError&) {
    RaiseValueError(Value);
  }
  SetAsSQLTimeStamp(value);
}

String TSQLTimeStampField::TypeText(bool DisplayText) const {
  TSQLTimeStamp value;
  if (!GetValue(value)) return String();
  return SQLTimeStampToStr(DisplayText ? FDisplayFormat : String(), value);
}

Integer TSQLTimeStampField::GetDefaultWidth() const {
  return TextWidth(SQLTimeStampToStr("", DateTimeToSQLTimeStamp(WidestSample())));
}

void TSQLTimeStampField::SetFieldType(TFieldType Value) {
  if (Value == ftTimeStamp || Value == ftOraTimeStamp)
    SetDataType(Value);
  else
    Inherited::SetFieldType(Value);
}

// --- TSQLTimeStampOffsetField

TSQLTimeStampOffsetField::TSQLTimeStampOffsetField(TComponent* AOwner) : TField(AOwner) {
  SetDataType(ftTimeStampOffset);
}

TSQLTimeStampOffsetField::~TSQLTimeStampOffsetField() = default;

Integer TSQLTimeStampOffsetField::GetDataSize() const { return sizeof(TSQLTimeStampOffset); }

void TSQLTimeStampOffsetField::SetDisplayFormat(const String& Value) {
  if (Value == FDisplayFormat) return;
  FDisplayFormat = Value;
  PropertyChanged(false);
}

bool TSQLTimeStampOffsetField::GetValue(TSQLTimeStampOffset& Value) const {
  return ReadPlain(*this, Value);
}

TSQLTimeStampOffset TSQLTimeStampOffsetField::GetAsSQLTimeStampOffset() const {
  TSQLTimeStampOffset value;
  GetValue(value);
  return value;
}

void TSQLTimeStampOffsetField::SetAsSQLTimeStampOffset(const TSQLTimeStampOffset& Value) {
  if (Value == TSQLTimeStampOffset()) {
    Clear();
    return;
  }
  if (!IsValidSQLTimeStampOffset(Value)) SQLTimeStampOffsetToDateTime(Value);  // its error
  SetData(&Value);
}

TDateTime TSQLTimeStampOffsetField::GetAsDateTime() const {
  TSQLTimeStampOffset value;
  return GetValue(value) ? SQLTimeStampOffsetToDateTime(value) : TDateTime();
}

void TSQLTimeStampOffsetField::SetAsDateTime(TDateTime Value) {
  SetAsSQLTimeStampOffset(DateTimeToSQLTimeStampOffset(Value));
}

TSQLTimeStamp TSQLTimeStampOffsetField::GetAsSQLTimeStamp() const {
  return SQLTimeStampOffsetToSQLTimeStamp(GetAsSQLTimeStampOffset());
}

void TSQLTimeStampOffsetField::SetAsSQLTimeStamp(const TSQLTimeStamp& Value) {
  SetAsSQLTimeStampOffset(SQLTimeStampToSQLTimeStampOffset(Value));
}

Variant TSQLTimeStampOffsetField::GetAsVariant() const {
  TSQLTimeStampOffset value;
  return GetValue(value) ? Variant(value) : Null();
}

void TSQLTimeStampOffsetField::SetAsVariant(const Variant& Value) {
  if (VarIsNull(Value) || VarIsEmpty(Value))
    Clear();
  else if (VarIsStr(Value))
    SetAsString(Value.AsString());
  else
    SetAsSQLTimeStampOffset(Value.AsSQLTimeStampOffset());
}

String TSQLTimeStampOffsetField::GetAsString() const {
  TSQLTimeStampOffset value;
  return GetValue(value) ? SQLTimeStampOffsetToStr("", value) : String();
}

void TSQLTimeStampOffsetField::SetAsString(const String& Value) {
  if (Value.empty()) {
    Clear();
    return;
  }
  TSQLTimeStampOffset value;
  try {
    value = StrToSQLTimeStampOffset(Value);
  } catch (const EConvertError&) {
    RaiseValueError(Value);
  }
  SetAsSQLTimeStampOffset(value);
}

String TSQLTimeStampOffsetField::TypeText(bool DisplayText) const {
  TSQLTimeStampOffset value;
  if (!GetValue(value)) return String();
  return SQLTimeStampOffsetToStr(DisplayText ? FDisplayFormat : String(), value);
}

Integer TSQLTimeStampOffsetField::GetDefaultWidth() const {
  return TextWidth(
      SQLTimeStampOffsetToStr("", DateTimeToSQLTimeStampOffset(WidestSample(), -14, 0)));
}

RTL_PUBLISHED(TDateTimeField) {
  P.Property("DisplayFormat", &TDateTimeField::GetDisplayFormat,
             &TDateTimeField::SetDisplayFormat);
}

RTL_PUBLISHED(TSQLTimeStampField) {
  P.Property("DisplayFormat", &TSQLTimeStampField::GetDisplayFormat,
             &TSQLTimeStampField::SetDisplayFormat);
}

RTL_PUBLISHED(TSQLTimeStampOffsetField) {
  P.Property("DisplayFormat", &TSQLTimeStampOffsetField::GetDisplayFormat,
             &TSQLTimeStampOffsetField::SetDisplayFormat);
}

RTL_REGISTER_CLASS(TDateTimeField);
RTL_REGISTER_CLASS(TDateField);
RTL_REGISTER_CLASS(TTimeField);
RTL_REGISTER_CLASS(TSQLTimeStampField);
RTL_REGISTER_CLASS(TSQLTimeStampOffsetField);

}  // namespace rtl
