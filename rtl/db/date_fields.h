// The date and time fields.
//
//   TDateTimeField           ftDateTime, a TDateTime
//     TDateField             ftDate, the date part only
//     TTimeField             ftTime, the time of day only
//   TSQLTimeStampField       ftTimeStamp, a TSQLTimeStamp
//   TSQLTimeStampOffsetField ftTimeStampOffset, a TSQLTimeStampOffset
//
//   TDateField* born = …;
//   born->SetAsString("2026-12-22");          // read by the short date format of the settings
//   born->SetAsDateTime(Now());               // keeps only the date
//   born->GetDisplayText();                   // DisplayFormat ("dd mmm yyyy") when set
//
// The edit text is the settings' own form (DateTimeToStr, DateToStr, TimeToStr,
// SQLTimeStampToStr), which reads back unchanged; the display text uses DisplayFormat when it is
// set (FormatDateTime patterns), else the same form. Null reads as the date-time 0 and the null
// time stamp; writing the null time stamp clears a field. Text that is not a date raises
// SFieldValueError, a stamp that is not valid the stamp's EConvertError.
#pragma once

#include "rtl/db/field.h"

namespace rtl {

class WEXRTL_API TDateTimeField : public TField {
  RTL_DECLARE_CLASS(TDateTimeField, TField)

 public:
  explicit TDateTimeField(TComponent* AOwner);
  ~TDateTimeField() override;

  Integer GetDataSize() const override;
  // The FormatDateTime pattern of the display text; empty for the plain form.
  const String& GetDisplayFormat() const { return FDisplayFormat; }
  void SetDisplayFormat(const String& Value);

  Variant GetAsVariant() const override;
  void SetAsVariant(const Variant& Value) override;
  String GetAsString() const override;
  void SetAsString(const String& Value) override;
  TDateTime GetAsDateTime() const override;
  // TDateField keeps the date part, TTimeField the time part.
  void SetAsDateTime(TDateTime Value) override;
  double GetAsFloat() const override;
  void SetAsFloat(double Value) override;
  TSQLTimeStamp GetAsSQLTimeStamp() const override;
  void SetAsSQLTimeStamp(const TSQLTimeStamp& Value) override;

 protected:
  TDateTimeField(TComponent* AOwner, TFieldType DataType);
  String TypeText(bool DisplayText) const override;
  Integer GetDefaultWidth() const override;
  bool GetValue(TDateTime& Value) const;
  // The settings' own text of Value for this type, and the reverse.
  virtual String DateTimeText(TDateTime Value) const;
  virtual bool TryTextToDateTime(const String& Text, TDateTime& Value) const;

 private:
  String FDisplayFormat;
};

class WEXRTL_API TDateField : public TDateTimeField {
  RTL_DECLARE_CLASS(TDateField, TDateTimeField)

 public:
  explicit TDateField(TComponent* AOwner);
  ~TDateField() override;

 protected:
  String DateTimeText(TDateTime Value) const override;
  bool TryTextToDateTime(const String& Text, TDateTime& Value) const override;
};

class WEXRTL_API TTimeField : public TDateTimeField {
  RTL_DECLARE_CLASS(TTimeField, TDateTimeField)

 public:
  explicit TTimeField(TComponent* AOwner);
  ~TTimeField() override;

 protected:
  String DateTimeText(TDateTime Value) const override;
  bool TryTextToDateTime(const String& Text, TDateTime& Value) const override;
};

// What the two time-stamp fields share, over their stamp type (TSQLTimeStamp or
// TSQLTimeStampOffset): the stamp itself is the native buffer, its text comes from the settings
// (SQLTimeStampToStr and its offset form), DisplayFormat serves the display text.
template <class TStamp>
class WEXRTL_API TStampField : public TField {
 public:
  ~TStampField() override;

  Integer GetDataSize() const override { return sizeof(TStamp); }
  // The FormatDateTime pattern of the display text; empty for the plain form.
  const String& GetDisplayFormat() const { return FDisplayFormat; }
  void SetDisplayFormat(const String& Value);

  Variant GetAsVariant() const override;
  void SetAsVariant(const Variant& Value) override;
  String GetAsString() const override;
  void SetAsString(const String& Value) override;
  TDateTime GetAsDateTime() const override;
  void SetAsDateTime(TDateTime Value) override;

 protected:
  TStampField(TComponent* AOwner, TFieldType DataType);
  String TypeText(bool DisplayText) const override;
  Integer GetDefaultWidth() const override;
  bool GetValue(TStamp& Value) const;
  // The value, the null stamp for Null; writing the null stamp clears the field, a stamp that is
  // not valid raises its EConvertError (SInvalidSQLTimeStamp).
  TStamp ReadStamp() const;
  void WriteStamp(const TStamp& Value);

 private:
  String FDisplayFormat;
};

extern template class WEXRTL_API TStampField<TSQLTimeStamp>;
extern template class WEXRTL_API TStampField<TSQLTimeStampOffset>;

class WEXRTL_API TSQLTimeStampField : public TStampField<TSQLTimeStamp> {
  RTL_DECLARE_CLASS(TSQLTimeStampField, TStampField<TSQLTimeStamp>)

 public:
  explicit TSQLTimeStampField(TComponent* AOwner);
  ~TSQLTimeStampField() override;

  TSQLTimeStamp GetAsSQLTimeStamp() const override { return ReadStamp(); }
  void SetAsSQLTimeStamp(const TSQLTimeStamp& Value) override { WriteStamp(Value); }

 protected:
  // ftTimeStamp or ftOraTimeStamp.
  void SetFieldType(TFieldType Value) override;
};

// The local date and time with its offset from UTC; the text form appends " +hh:nn". As a
// date-time or a stamp without offset it is the local date and time as written (writing one
// gives the offset 0).
class WEXRTL_API TSQLTimeStampOffsetField : public TStampField<TSQLTimeStampOffset> {
  RTL_DECLARE_CLASS(TSQLTimeStampOffsetField, TStampField<TSQLTimeStampOffset>)

 public:
  explicit TSQLTimeStampOffsetField(TComponent* AOwner);
  ~TSQLTimeStampOffsetField() override;

  TSQLTimeStampOffset GetAsSQLTimeStampOffset() const { return ReadStamp(); }
  void SetAsSQLTimeStampOffset(const TSQLTimeStampOffset& Value) { WriteStamp(Value); }
  TSQLTimeStamp GetAsSQLTimeStamp() const override;
  void SetAsSQLTimeStamp(const TSQLTimeStamp& Value) override;
};

}  // namespace rtl
