/*
 * Implements the date, time and time-stamp fields as conversions around one stored value per
 * field. The TDateTimeField family works with a day count held in a double, and its date and time
 * variants replace only the text conversions. The stamp fields share the TStampField template,
 * which reaches the routines of its stamp type through overloaded helpers. Reads pass through
 * GetValue, whose false result means null, before converting to the requested type. Converted
 * writes meet in SetAsDateTime or WriteStamp, where a value is trimmed or checked before it is
 * stored.
 */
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

// Counts UTF-16 units, not UTF-8 bytes, so an accented letter stored in two bytes adds 1 to the
// width.
Integer TextWidth(const String& Text) { return static_cast<Integer>(Utf8ToUtf16(Text).size()); }

}  // namespace

// --- TDateTimeField

TDateTimeField::TDateTimeField(TComponent* AOwner) : TDateTimeField(AOwner, ftDateTime) {}

// The descendants pass ftDate or ftTime here. That type later decides the native size and which
// part of a value SetAsDateTime keeps.
TDateTimeField::TDateTimeField(TComponent* AOwner, TFieldType DataType) : TField(AOwner) {
  SetDataType(DataType);
}

TDateTimeField::~TDateTimeField() = default;

Integer TDateTimeField::GetDataSize() const {
  // This is the native size: a double for ftDateTime, an Integer for dates and times. GetValue and
  // SetAsDateTime still work with a double for all three, because they ask for the convenient
  // form.
  return GetDataType() == ftDateTime ? sizeof(double) : sizeof(Integer);
}

void TDateTimeField::SetDisplayFormat(const String& Value) {
  // Setting the same format again returns early and so sends no change notification.
  if (Value == FDisplayFormat) return;
  FDisplayFormat = Value;
  PropertyChanged(false);
}

bool TDateTimeField::GetValue(TDateTime& Value) const {
  double days;
  // The false asks for the convenient form, which has to be a double whatever the field's type.
  // For a null field Value is left untouched.
  if (!ReadPlain(*this, days, false)) return false;
  Value = TDateTime(days);
  return true;
}

// A null field yields a default TDateTime, the same as a field that really holds that value. Code
// that must tell them apart has to use GetValue.
TDateTime TDateTimeField::GetAsDateTime() const {
  TDateTime value;
  GetValue(value);
  return value;
}

void TDateTimeField::SetAsDateTime(TDateTime Value) {
  // A date field drops the time and a time field drops the date. Given 31 December 2000 23:59:59,
  // the first keeps 31 December 2000 and the second 23:59:59.
  if (GetDataType() == ftDate)
    Value = DateOf(Value);
  else if (GetDataType() == ftTime)
    Value = TimeOf(Value);
  const double days = Value.Value();
  // The value is passed both as a TDateTime and as the address of its double. That address is a
  // local variable's, so it is good only during the call.
  WriteValue(TDateTime(days), &days, false);
}

double TDateTimeField::GetAsFloat() const { return GetAsDateTime().Value(); }
void TDateTimeField::SetAsFloat(double Value) { SetAsDateTime(TDateTime(Value)); }

Variant TDateTimeField::GetAsVariant() const {
  TDateTime value;
  return GetValue(value) ? Variant(value) : Null();
}

void TDateTimeField::SetAsVariant(const Variant& Value) {
  // SetNullOrText returns true when it has dealt with the value itself, as it does for null and
  // text; only what remains is converted as a date.
  if (!SetNullOrText(Value)) SetAsDateTime(Value.AsDateTime());
}

String TDateTimeField::GetAsString() const {
  TDateTime value;
  return GetValue(value) ? DateTimeText(value) : String();
}

// SetFromText is given one function to parse and one to store. Parsing goes through
// TryTextToDateTime, so date and time fields apply their own rules, and storing through
// SetAsDateTime, so the unwanted part is still dropped.
void TDateTimeField::SetAsString(const String& Value) {
  SetFromText<TDateTime>(
      Value, [this](const String& Text, TDateTime& Date) { return TryTextToDateTime(Text, Date); },
      [this](TDateTime Date) { SetAsDateTime(Date); });
}

TSQLTimeStamp TDateTimeField::GetAsSQLTimeStamp() const {
  TDateTime value;
  return GetValue(value) ? DateTimeToSQLTimeStamp(value) : TSQLTimeStamp();
}

void TDateTimeField::SetAsSQLTimeStamp(const TSQLTimeStamp& Value) {
  // A default stamp stands for null in both directions: GetAsSQLTimeStamp returns it for a null
  // field, and writing it clears the field.
  if (Value == TSQLTimeStamp())
    Clear();
  else
    SetAsDateTime(SQLTimeStampToDateTime(Value));
}

String TDateTimeField::TypeText(bool DisplayText) const {
  TDateTime value;
  if (!GetValue(value)) return String();
  // The display format applies to display text only. Text for editing keeps the default form,
  // which matches what TryTextToDateTime parses.
  if (DisplayText && !FDisplayFormat.empty()) return FormatDateTime(FDisplayFormat, value);
  return DateTimeText(value);
}

// The sample goes through DateTimeText, so a date field measures a date alone and a time field a
// time alone. FDisplayFormat has no influence on the result.
Integer TDateTimeField::GetDefaultWidth() const { return TextWidth(DateTimeText(WidestSample())); }

String TDateTimeField::DateTimeText(TDateTime Value) const { return DateTimeToStr(Value); }

bool TDateTimeField::TryTextToDateTime(const String& Text, TDateTime& Value) const {
  return TryStrToDateTime(Text, Value);
}

TDateField::TDateField(TComponent* AOwner) : TDateTimeField(AOwner, ftDate) {}
TDateField::~TDateField() = default;
String TDateField::DateTimeText(TDateTime Value) const { return DateToStr(Value); }
// Replaces the parser that the inherited SetAsString uses; the text counterpart is DateTimeText
// above, and the two must agree on the format.
bool TDateField::TryTextToDateTime(const String& Text, TDateTime& Value) const {
  return TryStrToDate(Text, Value);
}

TTimeField::TTimeField(TComponent* AOwner) : TDateTimeField(AOwner, ftTime) {}
TTimeField::~TTimeField() = default;
String TTimeField::DateTimeText(TDateTime Value) const { return TimeToStr(Value); }
bool TTimeField::TryTextToDateTime(const String& Text, TDateTime& Value) const {
  return TryStrToTime(Text, Value);
}

// --- The time-stamp fields

namespace {

// The operations that differ between the two stamp types.
String StampToStr(std::string_view Fmt, const TSQLTimeStamp& Value) {
  return SQLTimeStampToStr(Fmt, Value);
}
String StampToStr(std::string_view Fmt, const TSQLTimeStampOffset& Value) {
  return SQLTimeStampOffsetToStr(Fmt, Value);
}
// The result is an out parameter because overloads cannot differ by return type alone; the type of
// Value picks the routine.
void StrToStamp(std::string_view Text, TSQLTimeStamp& Value) { Value = StrToSQLTimeStamp(Text); }
void StrToStamp(std::string_view Text, TSQLTimeStampOffset& Value) {
  Value = StrToSQLTimeStampOffset(Text);
}
TDateTime StampToDateTime(const TSQLTimeStamp& Value) { return SQLTimeStampToDateTime(Value); }
TDateTime StampToDateTime(const TSQLTimeStampOffset& Value) {
  return SQLTimeStampOffsetToDateTime(Value);
}
void DateTimeToStamp(TDateTime Date, TSQLTimeStamp& Value) { Value = DateTimeToSQLTimeStamp(Date); }
void DateTimeToStamp(TDateTime Date, TSQLTimeStampOffset& Value) {
  Value = DateTimeToSQLTimeStampOffset(Date);
}
bool IsValidStamp(const TSQLTimeStamp& Value) { return IsValidSQLTimeStamp(Value); }
bool IsValidStamp(const TSQLTimeStampOffset& Value) { return IsValidSQLTimeStampOffset(Value); }
void VariantToStamp(const Variant& From, TSQLTimeStamp& Value) { Value = From.AsSQLTimeStamp(); }
void VariantToStamp(const Variant& From, TSQLTimeStampOffset& Value) {
  Value = From.AsSQLTimeStampOffset();
}

}  // namespace

template <class TStamp>
TStampField<TStamp>::TStampField(TComponent* AOwner, TFieldType DataType) : TField(AOwner) {
  SetDataType(DataType);
}

template <class TStamp>
TStampField<TStamp>::~TStampField() = default;

template <class TStamp>
void TStampField<TStamp>::SetDisplayFormat(const String& Value) {
  if (Value == FDisplayFormat) return;
  FDisplayFormat = Value;
  PropertyChanged(false);
}

template <class TStamp>
bool TStampField<TStamp>::GetValue(TStamp& Value) const {
  return ReadPlain(*this, Value);
}

template <class TStamp>
TStamp TStampField<TStamp>::ReadStamp() const {
  // The braces give value a defined content, so a null field returns an empty stamp.
  TStamp value{};
  GetValue(value);
  return value;
}

template <class TStamp>
void TStampField<TStamp>::WriteStamp(const TStamp& Value) {
  // An empty stamp means null. This test comes first, so such a stamp clears the field and does
  // not reach the validity check.
  if (Value == TStamp()) {
    Clear();
    return;
  }
  if (!IsValidStamp(Value)) StampToDateTime(Value);  // raises the stamp's own error
  SetData(&Value);
}

template <class TStamp>
TDateTime TStampField<TStamp>::GetAsDateTime() const {
  TStamp value;
  // Null becomes a default TDateTime, as in TDateTimeField.
  return GetValue(value) ? StampToDateTime(value) : TDateTime();
}

template <class TStamp>
void TStampField<TStamp>::SetAsDateTime(TDateTime Value) {
  TStamp stamp;
  DateTimeToStamp(Value, stamp);
  WriteStamp(stamp);
}

template <class TStamp>
Variant TStampField<TStamp>::GetAsVariant() const {
  TStamp value;
  return GetValue(value) ? Variant(value) : Null();
}

template <class TStamp>
void TStampField<TStamp>::SetAsVariant(const Variant& Value) {
  // Null and text are settled first, so VariantToStamp sees only the remaining kinds of value. Its
  // result still goes through the checks in WriteStamp.
  if (SetNullOrText(Value)) return;
  TStamp stamp;
  VariantToStamp(Value, stamp);
  WriteStamp(stamp);
}

template <class TStamp>
String TStampField<TStamp>::GetAsString() const {
  TStamp value;
  return GetValue(value) ? StampToStr("", value) : String();
}

template <class TStamp>
void TStampField<TStamp>::SetAsString(const String& Value) {
  SetFromText<TStamp>(
      Value,
      [](const String& Text, TStamp& Stamp) {
        // SetFromText expects a yes or no from the parser, while StrToStamp reports bad text by
        // raising. Only EConvertError is turned into false; other exceptions pass through to the
        // caller.
        try {
          StrToStamp(Text, Stamp);
          return true;
        } catch (const EConvertError&) {
          return false;
        }
      },
      [this](const TStamp& Stamp) { WriteStamp(Stamp); });
}

template <class TStamp>
String TStampField<TStamp>::TypeText(bool DisplayText) const {
  TStamp value;
  if (!GetValue(value)) return String();
  // Text for editing is formatted as in GetAsString, so FDisplayFormat affects only what is
  // displayed.
  return StampToStr(DisplayText ? FDisplayFormat : String(), value);
}

template <class TStamp>
Integer TStampField<TStamp>::GetDefaultWidth() const {
  TStamp widest;
  // The sample is turned into the field's own stamp type before measuring, so whatever that type
  // adds to its default text counts toward the width.
  DateTimeToStamp(WidestSample(), widest);
  return TextWidth(StampToStr("", widest));
}

// The template's members are defined in this source file, so other units can link only to the two
// instantiations made here. Another stamp type would need its own line here and a full set of the
// helper overloads above.
template class TStampField<TSQLTimeStamp>;
template class TStampField<TSQLTimeStampOffset>;

TSQLTimeStampField::TSQLTimeStampField(TComponent* AOwner)
    : TStampField<TSQLTimeStamp>(AOwner, ftTimeStamp) {}

TSQLTimeStampField::~TSQLTimeStampField() = default;

void TSQLTimeStampField::SetFieldType(TFieldType Value) {
  // Both types use the same TSQLTimeStamp value, so the field can switch between them. Other types
  // go to the inherited method.
  if (Value == ftTimeStamp || Value == ftOraTimeStamp)
    SetDataType(Value);
  else
    Inherited::SetFieldType(Value);
}

TSQLTimeStampOffsetField::TSQLTimeStampOffsetField(TComponent* AOwner)
    : TStampField<TSQLTimeStampOffset>(AOwner, ftTimeStampOffset) {}

TSQLTimeStampOffsetField::~TSQLTimeStampOffsetField() = default;

TSQLTimeStamp TSQLTimeStampOffsetField::GetAsSQLTimeStamp() const {
  // The stored value is an offset stamp, so plain stamps are converted on the way out here and on
  // the way in below.
  return SQLTimeStampOffsetToSQLTimeStamp(GetAsSQLTimeStampOffset());
}

void TSQLTimeStampOffsetField::SetAsSQLTimeStamp(const TSQLTimeStamp& Value) {
  SetAsSQLTimeStampOffset(SQLTimeStampToSQLTimeStampOffset(Value));
}

RTL_PUBLISHED(TDateTimeField) {
  P.Property("DisplayFormat", &TDateTimeField::GetDisplayFormat, &TDateTimeField::SetDisplayFormat);
}

// The two stamp classes publish DisplayFormat separately, since the template they share is not
// itself published.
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
