// Fields whose value is any Variant (TVariantField, ftVariant) or an interface reference
// (TInterfaceField, ftInterface; TIDispatchField, ftIDispatch).
//
//   TVariantField* any = …;
//   any->SetAsVariant(VarArrayOf({1, "a"}));    // stored as it is
//   any->GetAsString();                         // VarToStr's text; an array raises its error
//
// A variant field stores what it is given (an empty value counts as Null) and reads it back
// unchanged; its text is VarToStr's. An interface field's value is a varUnknown (varDispatch)
// Variant holding the reference; writing converts the value to an interface (AsInterface,
// AsDispatch), so a nil interface is a value, not Null. Its display text is its class
// description, "(INTERFACE)" or "(Interface)"; its edit text is empty, and writing the empty
// text clears it.
#pragma once

#include "rtl/db/field.h"
#include "rtl/system/interface.h"

namespace rtl {

class WEXRTL_API TVariantField : public TField {
  RTL_DECLARE_CLASS(TVariantField, TField)

 public:
  explicit TVariantField(TComponent* AOwner);
  ~TVariantField() override;

  Integer GetDataSize() const override;

  Variant GetAsVariant() const override;
  void SetAsVariant(const Variant& Value) override;
  String GetAsString() const override;
};

class WEXRTL_API TInterfaceField : public TField {
  RTL_DECLARE_CLASS(TInterfaceField, TField)

 public:
  explicit TInterfaceField(TComponent* AOwner);
  ~TInterfaceField() override;

  Integer GetDataSize() const override;

  // The reference; nil for Null.
  virtual TInterfacePtr<IInterface> GetAsInterface() const;
  virtual void SetAsInterface(const TInterfacePtr<IInterface>& Value);

  Variant GetAsVariant() const override;
  void SetAsVariant(const Variant& Value) override;

 protected:
  TInterfaceField(TComponent* AOwner, TFieldType DataType);
  String TypeText(bool DisplayText) const override;
};

class WEXRTL_API TIDispatchField : public TInterfaceField {
  RTL_DECLARE_CLASS(TIDispatchField, TInterfaceField)

 public:
  explicit TIDispatchField(TComponent* AOwner);
  ~TIDispatchField() override;

  TInterfacePtr<IDispatch> GetAsDispatch() const;
  void SetAsDispatch(const TInterfacePtr<IDispatch>& Value);
  TInterfacePtr<IInterface> GetAsInterface() const override;
  // An interface that does not offer IDispatch raises the variant type's conversion error.
  void SetAsInterface(const TInterfacePtr<IInterface>& Value) override;

  Variant GetAsVariant() const override;
};

}  // namespace rtl
