/*
 * Keeps whole C++ objects, a Variant or an interface pointer, as field values: the data size is
 * the sizeof of the object, and GetData and SetData get its address. Each reader must therefore
 * pass the same type that the writer passed. The dispatch class overrides the virtual interface
 * accessors to go through its own typed pair, which lets it inherit SetAsVariant unchanged.
 */
#include "rtl/db/variant_fields.h"

#include "rtl/typinfo/register.h"

namespace rtl {

RTL_IMPLEMENT_CLASS(TVariantField)
RTL_IMPLEMENT_CLASS(TInterfaceField)
RTL_IMPLEMENT_CLASS(TIDispatchField)

// --- TVariantField

TVariantField::TVariantField(TComponent* AOwner) : TField(AOwner) { SetDataType(ftVariant); }

TVariantField::~TVariantField() = default;

Integer TVariantField::GetDataSize() const { return sizeof(Variant); }

Variant TVariantField::GetAsVariant() const {
  Variant value;
  return GetData(&value) ? value : Null();
}

void TVariantField::SetAsVariant(const Variant& Value) {
  // An empty Variant is not stored as such: it clears the field and reads back as Null.
  if (VarIsNull(Value) || VarIsEmpty(Value))
    Clear();
  else
    SetData(&Value);
}

String TVariantField::GetAsString() const { return VarToStr(GetAsVariant()); }

// --- TInterfaceField

TInterfaceField::TInterfaceField(TComponent* AOwner) : TInterfaceField(AOwner, ftInterface) {}

TInterfaceField::TInterfaceField(TComponent* AOwner, TFieldType DataType) : TField(AOwner) {
  SetDataType(DataType);
}

TInterfaceField::~TInterfaceField() = default;

// TIDispatchField inherits this for its TInterfacePtr<IDispatch>, so both pointer types must have
// the same size.
Integer TInterfaceField::GetDataSize() const { return sizeof(TInterfacePtr<IInterface>); }

TInterfacePtr<IInterface> TInterfaceField::GetAsInterface() const {
  TInterfacePtr<IInterface> value;
  // The result can be ignored: for Null the pointer simply stays nil.
  GetData(&value);
  return value;
}

void TInterfaceField::SetAsInterface(const TInterfacePtr<IInterface>& Value) { SetData(&Value); }

Variant TInterfaceField::GetAsVariant() const {
  TInterfacePtr<IInterface> value;
  return GetData(&value) ? Variant(value) : Null();
}

void TInterfaceField::SetAsVariant(const Variant& Value) {
  if (VarIsNull(Value) || VarIsEmpty(Value))
    Clear();
  else
    SetAsInterface(Value.AsInterface());
}

String TInterfaceField::TypeText(bool DisplayText) const {
  return DisplayText ? GetClassDesc() : String();
}

// --- TIDispatchField

TIDispatchField::TIDispatchField(TComponent* AOwner) : TInterfaceField(AOwner, ftIDispatch) {}

TIDispatchField::~TIDispatchField() = default;

TInterfacePtr<IDispatch> TIDispatchField::GetAsDispatch() const {
  TInterfacePtr<IDispatch> value;
  GetData(&value);
  return value;
}

void TIDispatchField::SetAsDispatch(const TInterfacePtr<IDispatch>& Value) { SetData(&Value); }

TInterfacePtr<IInterface> TIDispatchField::GetAsInterface() const { return GetAsDispatch(); }

void TIDispatchField::SetAsInterface(const TInterfacePtr<IInterface>& Value) {
  // The detour through a Variant does the conversion to IDispatch. Storing Value directly would
  // put an IInterface pointer where GetAsDispatch reads an IDispatch one.
  SetAsDispatch(Variant(Value).AsDispatch());
}

// Overridden to read the buffer with the pointer type SetAsDispatch wrote, and to give a
// varDispatch Variant.
Variant TIDispatchField::GetAsVariant() const {
  TInterfacePtr<IDispatch> value;
  return GetData(&value) ? Variant(value) : Null();
}

RTL_REGISTER_CLASS(TVariantField);
RTL_REGISTER_CLASS(TInterfaceField);
RTL_REGISTER_CLASS(TIDispatchField);

}  // namespace rtl
