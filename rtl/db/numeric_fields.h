// The number fields and the Boolean field.
//
//   TOrdinalField          the integer types, each checked against its range:
//     TIntegerField          ftInteger, 32-bit signed
//       TSmallintField       ftSmallint, 16-bit signed
//       TShortintField       ftShortint, 8-bit signed
//       TWordField           ftWord, 16-bit unsigned
//       TByteField           ftByte, 8-bit unsigned
//       TAutoIncField        ftAutoInc, 32-bit signed, numbered by the storage
//     TLongWordField         ftLongWord, 32-bit unsigned
//     TLargeintField         ftLargeint, 64-bit signed
//   TFloatField            ftFloat, a double
//     TCurrencyField         ftCurrency, a double that shows as money
//     TSingleField           ftSingle, a 32-bit float
//     TExtendedField         ftExtended, an 80-bit extended (read and written as a double)
//   TBooleanField          ftBoolean
//
//   TIntegerField* qty = …;
//   qty->SetAsString("12");               // 12; "twelve" raises SFieldValueError
//   qty->SetAsFloat(2.5);                 // 2: rounded, halves to even
//   TSmallintField* s = …;
//   s->SetAsInteger(70000);               // SFieldRangeError: -32768 to 32767
//
// Text. The edit text is the plain number (IntToStr, FloatToStr: the shortest text that reads
// back as the same double) in the process-wide formatting settings, so that it always reads back
// unchanged; the display text uses DisplayFormat when it is set (FormatFloat patterns,
// number_format.h), else the same text, except that floats show at most 15 significant digits
// and currency fields show two decimals with thousand separators. Numbers are right-aligned.
#pragma once

#include "rtl/db/field.h"

namespace rtl {

class WEXRTL_API TNumericField : public TField {
  RTL_DECLARE_CLASS(TNumericField, TField)

 public:
  explicit TNumericField(TComponent* AOwner);
  ~TNumericField() override;

  // The FormatFloat pattern of the display text; empty for the plain form.
  const String& GetDisplayFormat() const { return FDisplayFormat; }
  void SetDisplayFormat(const String& Value);

 private:
  String FDisplayFormat;
};

// The integer types, whose value is an Int64 in a buffer of 1, 2, 4 or 8 bytes.
class WEXRTL_API TOrdinalField : public TNumericField {
  RTL_DECLARE_CLASS(TOrdinalField, TNumericField)

 public:
  ~TOrdinalField() override;

  Integer GetDataSize() const override;
  // The range of the field's type.
  Int64 GetMinValue() const;
  Int64 GetMaxValue() const;

  Variant GetAsVariant() const override;
  void SetAsVariant(const Variant& Value) override;
  String GetAsString() const override;
  void SetAsString(const String& Value) override;
  Integer GetAsInteger() const override;
  void SetAsInteger(Integer Value) override;
  Int64 GetAsLargeInt() const override;
  void SetAsLargeInt(Int64 Value) override;
  double GetAsFloat() const override;
  // Rounded to the nearest integer, halves to even; NaN and infinities are range errors.
  void SetAsFloat(double Value) override;
  Currency GetAsCurrency() const override;
  void SetAsCurrency(Currency Value) override;
  bool GetAsBoolean() const override;
  void SetAsBoolean(bool Value) override;

 protected:
  TOrdinalField(TComponent* AOwner, TFieldType DataType);
  String TypeText(bool DisplayText) const override;
  Integer GetDefaultWidth() const override;
  bool GetValue(Int64& Value) const;
  // Raises SFieldRangeError unless Value lies in the type's range.
  void CheckRange(Int64 Value) const;
};

class WEXRTL_API TIntegerField : public TOrdinalField {
  RTL_DECLARE_CLASS(TIntegerField, TOrdinalField)

 public:
  explicit TIntegerField(TComponent* AOwner);
  ~TIntegerField() override;

 protected:
  TIntegerField(TComponent* AOwner, TFieldType DataType);
};

class WEXRTL_API TSmallintField : public TIntegerField {
  RTL_DECLARE_CLASS(TSmallintField, TIntegerField)

 public:
  explicit TSmallintField(TComponent* AOwner);
  ~TSmallintField() override;
};

class WEXRTL_API TShortintField : public TIntegerField {
  RTL_DECLARE_CLASS(TShortintField, TIntegerField)

 public:
  explicit TShortintField(TComponent* AOwner);
  ~TShortintField() override;
};

class WEXRTL_API TWordField : public TIntegerField {
  RTL_DECLARE_CLASS(TWordField, TIntegerField)

 public:
  explicit TWordField(TComponent* AOwner);
  ~TWordField() override;
};

class WEXRTL_API TByteField : public TIntegerField {
  RTL_DECLARE_CLASS(TByteField, TIntegerField)

 public:
  explicit TByteField(TComponent* AOwner);
  ~TByteField() override;
};

// The storage numbers the rows; the field is an integer field like any other.
class WEXRTL_API TAutoIncField : public TIntegerField {
  RTL_DECLARE_CLASS(TAutoIncField, TIntegerField)

 public:
  explicit TAutoIncField(TComponent* AOwner);
  ~TAutoIncField() override;
};

class WEXRTL_API TLongWordField : public TOrdinalField {
  RTL_DECLARE_CLASS(TLongWordField, TOrdinalField)

 public:
  explicit TLongWordField(TComponent* AOwner);
  ~TLongWordField() override;
};

class WEXRTL_API TLargeintField : public TOrdinalField {
  RTL_DECLARE_CLASS(TLargeintField, TOrdinalField)

 public:
  explicit TLargeintField(TComponent* AOwner);
  ~TLargeintField() override;
};

class WEXRTL_API TFloatField : public TNumericField {
  RTL_DECLARE_CLASS(TFloatField, TNumericField)

 public:
  explicit TFloatField(TComponent* AOwner);
  ~TFloatField() override;

  Integer GetDataSize() const override;

  Variant GetAsVariant() const override;
  void SetAsVariant(const Variant& Value) override;
  String GetAsString() const override;
  void SetAsString(const String& Value) override;
  // Rounded to the nearest integer, halves to even; beyond the Integer range SFieldRangeError.
  Integer GetAsInteger() const override;
  Int64 GetAsLargeInt() const override;
  double GetAsFloat() const override;
  // A TSingleField refuses a finite value beyond the float range (SFieldRangeError).
  void SetAsFloat(double Value) override;
  Currency GetAsCurrency() const override;
  void SetAsCurrency(Currency Value) override;
  void SetAsInteger(Integer Value) override;
  void SetAsLargeInt(Int64 Value) override;

 protected:
  TFloatField(TComponent* AOwner, TFieldType DataType);
  String TypeText(bool DisplayText) const override;
  Integer GetDefaultWidth() const override;
  bool GetValue(double& Value) const;
};

class WEXRTL_API TCurrencyField : public TFloatField {
  RTL_DECLARE_CLASS(TCurrencyField, TFloatField)

 public:
  explicit TCurrencyField(TComponent* AOwner);
  ~TCurrencyField() override;

 protected:
  String TypeText(bool DisplayText) const override;
};

class WEXRTL_API TSingleField : public TFloatField {
  RTL_DECLARE_CLASS(TSingleField, TFloatField)

 public:
  explicit TSingleField(TComponent* AOwner);
  ~TSingleField() override;
};

class WEXRTL_API TExtendedField : public TFloatField {
  RTL_DECLARE_CLASS(TExtendedField, TFloatField)

 public:
  explicit TExtendedField(TComponent* AOwner);
  ~TExtendedField() override;
};

// True or false, shown as the two texts of DisplayValues.
class WEXRTL_API TBooleanField : public TField {
  RTL_DECLARE_CLASS(TBooleanField, TField)

 public:
  explicit TBooleanField(TComponent* AOwner);
  ~TBooleanField() override;

  Integer GetDataSize() const override;

  // "TrueText;FalseText", by default "True;False"; a value without ';' is the true text alone
  // and leaves the false text empty.
  const String& GetDisplayValues() const { return FDisplayValues; }
  void SetDisplayValues(const String& Value);
  bool IsDisplayValuesStored() const;

  Variant GetAsVariant() const override;
  void SetAsVariant(const Variant& Value) override;
  bool GetAsBoolean() const override;
  void SetAsBoolean(bool Value) override;
  // The true or false text; empty for Null.
  String GetAsString() const override;
  // A text equal, ignoring case, to the start of the false or the true text (tried in that
  // order) sets that value. The empty text sets False when the false text is empty, else True
  // when the true text is empty, else clears the field. Any other text raises SFieldValueError.
  void SetAsString(const String& Value) override;
  Integer GetAsInteger() const override;
  void SetAsInteger(Integer Value) override;

 protected:
  Integer GetDefaultWidth() const override;
  bool GetValue(bool& Value) const;

 private:
  String FDisplayValues;
  String FTextValues[2];  // [false, true]
};

}  // namespace rtl
