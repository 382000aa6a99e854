// The exact decimal fields. TBCDField (ftBCD) holds a Currency amount (up to four decimals);
// TFMTBCDField (ftFMTBcd) a TBcd of up to 64 digits. For both, Size is the number of decimals
// and Precision the number of digits (0: as many as the type holds).
//
//   TBCDField* price = …;                 // Precision 6, Size 2
//   price->SetAsString("1234.567");       // 1234.57: rounded to Size decimals, halves to even
//   price->SetAsString("12345.6");        // SFieldRangeError: more than 4 integer digits
//
// Written values are rounded to Size decimals (halves to even); a value with more integer
// digits than Precision - Size allows raises SFieldRangeError. The edit text is BcdToStr's
// (CurrToStr's) plain form, the display text uses DisplayFormat when it is set.
#pragma once

#include "rtl/db/numeric_fields.h"

namespace rtl {

class WEXRTL_API TBCDField : public TNumericField {
  RTL_DECLARE_CLASS(TBCDField, TNumericField)

 public:
  // Size 4, Precision 0.
  explicit TBCDField(TComponent* AOwner);
  ~TBCDField() override;

  // The most digits a Currency holds, and so the largest Precision.
  static constexpr Integer MaxPrecision = 19;

  // The native form is a TBcd (34 bytes), the convenient one a Currency.
  Integer GetDataSize() const override;
  // 0 to MaxPrecision; 0 means MaxPrecision. EDatabaseError (SInvalidFieldPrecision) outside.
  Integer GetPrecision() const { return FPrecision; }
  void SetPrecision(Integer Value);

  Variant GetAsVariant() const override;
  void SetAsVariant(const Variant& Value) override;
  String GetAsString() const override;
  void SetAsString(const String& Value) override;
  Currency GetAsCurrency() const override;
  void SetAsCurrency(Currency Value) override;
  double GetAsFloat() const override;
  void SetAsFloat(double Value) override;
  Integer GetAsInteger() const override;
  void SetAsInteger(Integer Value) override;
  Int64 GetAsLargeInt() const override;
  void SetAsLargeInt(Int64 Value) override;
  TBcd GetAsBCD() const override;
  void SetAsBCD(const TBcd& Value) override;

 protected:
  String TypeText(bool DisplayText) const override;
  Integer GetDefaultWidth() const override;
  // 0 to 4 decimals.
  void CheckTypeSize(Integer Value) const override;
  bool GetValue(Currency& Value) const;

 private:
  Integer FPrecision = 0;
};

class WEXRTL_API TFMTBCDField : public TNumericField {
  RTL_DECLARE_CLASS(TFMTBCDField, TNumericField)

 public:
  // Size 8, Precision 0.
  explicit TFMTBCDField(TComponent* AOwner);
  ~TFMTBCDField() override;

  Integer GetDataSize() const override;
  // 0 to MaxBcdDigits; 0 means MaxBcdDigits. EDatabaseError (SInvalidFieldPrecision) outside.
  Integer GetPrecision() const { return FPrecision; }
  void SetPrecision(Integer Value);

  Variant GetAsVariant() const override;
  void SetAsVariant(const Variant& Value) override;
  String GetAsString() const override;
  void SetAsString(const String& Value) override;
  Currency GetAsCurrency() const override;
  void SetAsCurrency(Currency Value) override;
  double GetAsFloat() const override;
  void SetAsFloat(double Value) override;
  Integer GetAsInteger() const override;
  void SetAsInteger(Integer Value) override;
  Int64 GetAsLargeInt() const override;
  void SetAsLargeInt(Int64 Value) override;
  TBcd GetAsBCD() const override;
  void SetAsBCD(const TBcd& Value) override;

 protected:
  String TypeText(bool DisplayText) const override;
  Integer GetDefaultWidth() const override;
  // 0 to MaxBcdPlaces decimals.
  void CheckTypeSize(Integer Value) const override;
  bool GetValue(TBcd& Value) const;

 private:
  Integer FPrecision = 0;
};

}  // namespace rtl
