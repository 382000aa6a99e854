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

// What the two fields share, written once over the value each keeps (TValue: Currency for
// TBCDField, TBcd for TFMTBCDField): Precision, the TBcd native buffer, and every conversion,
// which goes through that value. Only those two instantiations exist. The template has no
// metaclass of its own: to the class registry both fields descend from TNumericField.
template <class TValue>
class WEXRTL_API TDecimalField : public TNumericField {
 public:
  ~TDecimalField() override;

  // The native form is a TBcd (34 bytes); TBCDField's convenient form is a Currency.
  Integer GetDataSize() const override;
  // 0 to the type's largest precision (TBCDField::MaxPrecision, MaxBcdDigits), 0 meaning the
  // largest; EDatabaseError (SInvalidFieldPrecision) outside. The dataset must be closed.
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
  // A field of DataType with Size decimals and Precision 0.
  TDecimalField(TComponent* AOwner, TFieldType DataType, Integer Size);

  String TypeText(bool DisplayText) const override;
  Integer GetDefaultWidth() const override;
  // 0 to the type's most decimals: 4 for TBCDField, MaxBcdPlaces for TFMTBCDField.
  void CheckTypeSize(Integer Value) const override;
  // The value; false for Null.
  bool GetValue(TValue& Value) const;

 private:
  // Writes Value rounded to Size decimals, halves to even; a value with more integer digits
  // than Precision - Size allow raises SFieldRangeError.
  void Store(const TValue& Value);

  Integer FPrecision = 0;
};

extern template class TDecimalField<Currency>;
extern template class TDecimalField<TBcd>;

class WEXRTL_API TBCDField : public TDecimalField<Currency> {
  RTL_DECLARE_CLASS(TBCDField, TDecimalField<Currency>)

 public:
  // Size 4, Precision 0.
  explicit TBCDField(TComponent* AOwner);
  ~TBCDField() override;

  // The most digits a Currency holds, and so the largest Precision.
  static constexpr Integer MaxPrecision = 19;
};

class WEXRTL_API TFMTBCDField : public TDecimalField<TBcd> {
  RTL_DECLARE_CLASS(TFMTBCDField, TDecimalField<TBcd>)

 public:
  // Size 8, Precision 0.
  explicit TFMTBCDField(TComponent* AOwner);
  ~TFMTBCDField() override;
};

}  // namespace rtl
