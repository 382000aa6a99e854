/*
 * Reads and writes one column's value by passing each request on to the dataset the field belongs
 * to, and keeps the field's place, identity, presentation and lookup settings. The typed getters
 * and setters here meet in GetAsVariant and SetAsVariant, which a concrete class overrides to
 * reach GetData and SetData. A write runs from SetData to the dataset's SetFieldData, which calls
 * back Validate before storing; meanwhile FValidating turns GetData from the dataset to the
 * offered buffer. Structural setters need a closed dataset, while presentation setters also work
 * on an open one and announce the change through PropertyChanged.
 */
#include "rtl/db/field.h"

#include <algorithm>
#include <cstring>

#include "rtl/db/dataset.h"
#include "rtl/db/field_buffers.h"
#include "rtl/db/field_internal.h"
#include "rtl/db/fields.h"
#include "rtl/db/messages.h"
#include "rtl/db/object_fields.h"
#include "rtl/system/text.h"
#include "rtl/system/unicode.h"
#include "rtl/typinfo/register.h"

namespace rtl {

RTL_IMPLEMENT_CLASS(TField)

namespace field_detail {

Variant BytesToVariant(const Byte* Bytes, std::size_t Count) {
  // The upper bound is inclusive, so 3 bytes give the bounds 0 to 2, and no bytes give 0 to -1, an
  // empty array for which the copy is skipped.
  Variant result = VarArrayCreate(0, static_cast<Integer>(Count) - 1, varByte);
  if (Count > 0) {
    std::memcpy(VarArrayLock(result), Bytes, Count);
    VarArrayUnlock(result);
  }
  return result;
}

TBytes VariantToBytes(const Variant& V) {
  Variant bytes = V.VarType() == (varArray | varByte) ? V : VarAsType(V, varArray | varByte);
  // The count comes from both bounds because a caller's array need not start at 0: the bounds 1 to
  // 4 give 4 bytes.
  const Integer count = VarArrayHighBound(bytes, 1) - VarArrayLowBound(bytes, 1) + 1;
  TBytes result(static_cast<std::size_t>(count));
  if (count > 0) {
    std::memcpy(result.data(), VarArrayLock(bytes), result.size());
    VarArrayUnlock(bytes);
  }
  return result;
}

}  // namespace field_detail

using field_detail::NullOr;

TField::TField(TComponent* AOwner) : TComponent(AOwner) {}

TField::~TField() {
  // The list only refers to the field, so an entry left behind would point to a deleted object.
  if (FFields) FFields->Remove(this);
}

void TField::Assign(const TPersistent* Source) {
  if (Source == nullptr) {
    Clear();
    return;
  }
  if (const auto* field = dynamic_cast<const TField*>(Source)) {
    // Only the value is copied, not the name, size or other settings. It travels as a variant, so
    // the two fields may differ in type, and this field's own SetAsVariant does the conversion or
    // raises.
    SetAsVariant(field->GetAsVariant());
    return;
  }
  Inherited::Assign(Source);
}

// --- Where the field belongs

TDataSet* TField::GetDataSet() const {
  // A child field keeps FDataSet nil, so the answer is looked up through its parents until a
  // top-level field is reached.
  return FParentField != nullptr ? FParentField->GetDataSet() : FDataSet;
}

void TField::SetDataSet(TDataSet* ADataSet) {
  // FDataSet is nil for a child field too, so the parent is tested as well; otherwise
  // SetDataSet(nullptr) on a child would return here without detaching it.
  if (ADataSet == FDataSet && FParentField == nullptr) return;
  CheckInactive();
  if (ADataSet != nullptr) ADataSet->CheckInactive();
  // The checks that can raise come before the first change, so a refused move leaves the field in
  // its old list with its old dataset.
  if (ADataSet != nullptr) ADataSet->GetFields()->CheckFieldName(FFieldName);
  if (FFields) FFields->Remove(this);
  FParentField = nullptr;
  FDataSet = ADataSet;
  if (ADataSet != nullptr) ADataSet->GetFields()->Add(this);
}

TComponent* TField::GetParentComponent() const {
  if (FParentField != nullptr) return FParentField;
  return FDataSet;
}

void TField::SetParentComponent(TComponent* Value) {
  // A component that is neither an object field nor a dataset is ignored without an error, and the
  // field stays where it is.
  if (auto* parent = dynamic_cast<TObjectField*>(Value)) {
    SetParentField(parent);
  } else if (auto* dataSet = dynamic_cast<TDataSet*>(Value)) {
    SetDataSet(dataSet);
  }
}

void TField::SetParentField(TObjectField* AField) {
  if (AField == FParentField) return;
  // A dataset field's children are the fields of its nested dataset.
  if (auto* dataSetField = dynamic_cast<TDataSetField*>(AField)) {
    TDataSet* nested = dataSetField->GetNestedDataSet();
    if (nested == nullptr) DatabaseErrorFmt(SFieldHasNoDataSet, {dataSetField->GetDisplayName()});
    SetDataSet(nested);
    return;
  }
  CheckInactive();
  // Taken before FParentField changes, because GetDataSet goes through the parent. With AField nil
  // this is the old parent's dataset, at whose top level the field then lands; a field without a
  // dataset has no target list and joins none.
  TDataSet* dataSet = AField != nullptr ? AField->GetDataSet() : GetDataSet();
  if (dataSet != nullptr) dataSet->CheckInactive();
  TFields* target = AField != nullptr    ? AField->GetFields()
                    : dataSet != nullptr ? dataSet->GetFields()
                                         : nullptr;
  if (target != nullptr) target->CheckFieldName(FFieldName);
  if (FFields) FFields->Remove(this);
  FParentField = AField;
  // FDataSet and FParentField are never both set. GetHeldValue and SetHeldValue rely on this: they
  // take a nil FDataSet as the sign to use the buffer path, which finds the dataset through the
  // parent.
  FDataSet = AField != nullptr ? nullptr : dataSet;
  if (target != nullptr) target->Add(this);
}

Integer TField::GetIndex() const { return FFields ? FFields->IndexOf(this) : -1; }

void TField::SetIndex(Integer Value) {
  if (FFields) FFields->SetFieldIndex(this, Value);
}

// --- Identity and kind

void TField::SetFieldName(const String& Value) {
  if (Value == FFieldName) return;
  // A field in no list takes any name, even an empty one, without a check; SetDataSet and
  // SetParentField check the name when the field joins a list.
  if (FFields != nullptr) {
    CheckInactive();
    if (Value.empty()) DatabaseError(SFieldNameMissing, FFields->GetDataSet());
    const TField* other = FFields->FindField(Value);
    if (other != nullptr && other != this)
      DatabaseErrorFmt(SDuplicateFieldName, {Value}, FFields->GetDataSet());
  }
  FFieldName = Value;
  // Told only after FFieldName holds the new name, so the list sees the field as renamed.
  if (FFields != nullptr) FFields->FieldRenamed(this);
}

String TField::GetFullName() const {
  if (FParentField == nullptr) return FFieldName;
  // Works up through all the parents: a field Zip in Address in Customer gives
  // "Customer.Address.Zip".
  return FParentField->GetFullName() + "." + FFieldName;
}

void TField::SetFieldKind(TFieldKind Value) {
  if (Value == FFieldKind) return;
  CheckInactive();
  FFieldKind = Value;
}

void TField::SetKindFlag(TFieldKind Kind, bool Value) {
  // Switching a kind off acts only on a field of that kind: SetCalculated(false) on a lookup field
  // leaves it a lookup field.
  if (Value)
    SetFieldKind(Kind);
  else if (FFieldKind == Kind)
    SetFieldKind(fkData);
}

void TField::SetCalculated(bool Value) { SetKindFlag(fkCalculated, Value); }
void TField::SetLookup(bool Value) { SetKindFlag(fkLookup, Value); }

void TField::SetSize(Integer Value) {
  if (Value == FSize) return;
  CheckInactive();
  // The virtual check lets each class set its own limits. Setting the present size again returns
  // earlier, so it passes even on an open dataset.
  CheckTypeSize(Value);
  FSize = Value;
}

Integer TField::GetDataSize() const { return 0; }

void TField::SetFieldType(TFieldType Value) {
  if (Value != FDataType)
    DatabaseErrorFmt(SFieldTypeMismatch,
                     {GetDisplayName(), FieldTypeNames[FDataType], FieldTypeNames[Value]});
}

bool TField::IsBlob() const { return false; }

// --- Presentation

String TField::GetDisplayLabel() const {
  return FDisplayLabel.empty() ? FFieldName : FDisplayLabel;
}

void TField::SetDisplayLabel(const String& Value) {
  // A label equal to the field name is kept as empty, so it goes on following the name. With
  // FieldName "Price", setting the label "Price" stores nothing, and after a rename to "Cost" the
  // label reads "Cost".
  const String label = Value == FFieldName ? String() : Value;
  if (label == FDisplayLabel) return;
  FDisplayLabel = label;
  PropertyChanged(true);
}

Integer TField::GetDisplayWidth() const {
  return FDisplayWidth > 0 ? FDisplayWidth : GetDefaultWidth();
}

void TField::SetDisplayWidth(Integer Value) {
  // Limited before the comparison, so -5 on a field with no width of its own counts as no change
  // and sends no event.
  if (Value < 0) Value = 0;
  if (Value == FDisplayWidth) return;
  FDisplayWidth = Value;
  PropertyChanged(true);
}

void TField::SetAlignment(TAlignment Value) {
  if (Value == FAlignment) return;
  FAlignment = Value;
  PropertyChanged(false);
}

void TField::SetVisible(bool Value) {
  if (Value == FVisible) return;
  FVisible = Value;
  PropertyChanged(true);
}

void TField::SetReadOnly(bool Value) {
  if (Value == FReadOnly) return;
  FReadOnly = Value;
  PropertyChanged(true);
}

// --- Lookup fields

void TField::SetLookupDataSet(TDataSet* Value) {
  if (Value == FLookupDataSet) return;
  CheckInactive();
  // A field cannot look up its value in the dataset it belongs to itself. The test comes before
  // the old link is given up, so an error keeps that link.
  if (Value != nullptr && Value == GetDataSet()) DatabaseError(SCircularDataLink, this);
  if (FLookupDataSet != nullptr) FLookupDataSet->RemoveFreeNotification(this);
  FLookupDataSet = Value;
  if (Value != nullptr) Value->FreeNotification(this);
}

// Target is one of this field's own lookup strings; the three setters below share the
// closed-dataset rule through it.
void TField::SetLookupText(String& Target, const String& Value) {
  if (Value == Target) return;
  CheckInactive();
  Target = Value;
}

void TField::SetKeyFields(const String& Value) { SetLookupText(FKeyFields, Value); }
void TField::SetLookupKeyFields(const String& Value) { SetLookupText(FLookupKeyFields, Value); }
void TField::SetLookupResultField(const String& Value) { SetLookupText(FLookupResultField, Value); }

void TField::Notification(TComponent* AComponent, TOperation Operation) {
  Inherited::Notification(AComponent, Operation);
  // Sets the pointer directly rather than through SetLookupDataSet, whose CheckInactive could
  // raise while the lookup dataset is being destroyed.
  if (Operation == opRemove && AComponent == FLookupDataSet) FLookupDataSet = nullptr;
}

// --- The value

namespace {

// A text that a field's native buffer of Size gives back unchanged: none longer is cut, and
// one with a NUL is refused.
template <class View>
bool ReadsBackUnchanged(View Text, Integer Size) {
  // Size is raised to at least 0 before the cast, since a negative one would become a huge
  // unsigned limit. The zero character is made from the view's own character type, so one test
  // serves both 8-bit and 16-bit text.
  return Text.size() <= static_cast<std::size_t>(std::max(Size, Integer{0})) &&
         Text.find(typename View::value_type{}) == View::npos;
}

}  // namespace

const Variant* TField::GetHeldText(TVarType Kind) const {
  const Variant* held = GetHeldValue(Kind);
  if (held == nullptr || field_detail::IsNoValue(*held)) return held;
  // Size counts bytes for varString and UTF-16 units otherwise. With Size 4, "café" takes 5 bytes
  // in UTF-8 and so goes through the buffer, which cuts it, while the same wide text has 4 units
  // and is handed over in place.
  const bool unchanged = Kind == varString ? ReadsBackUnchanged(VarStrView(*held), FSize)
                                           : ReadsBackUnchanged(VarWideStrView(*held), FSize);
  return unchanged ? held : nullptr;
}

bool TField::SetHeldValue(const Variant& Value) {
  // OnValidate must see the offered value through GetData, which needs a buffer, so a handler
  // rules out this short way. A field without a dataset gets false here, and the error comes from
  // the SetData that follows.
  if (FOnValidate || FDataSet == nullptr) return false;
  return FDataSet->SetHeldValue(this, Value);
}

bool TField::GetData(void* Buffer, bool NativeFormat) const {
  TDataSet& dataSet = CheckDataSet();
  if (!FValidating) return dataSet.GetFieldData(const_cast<TField*>(this), Buffer, NativeFormat);
  // While OnValidate runs the field shows the value offered, in the form asked for.
  if (FValidatingBuffer == nullptr) return false;
  if (Buffer != nullptr) {
    // FValidatingNative tells the form of the offered buffer and NativeFormat the form wanted.
    // Equal forms are copied; otherwise the dataset converts, as when a date offered as a
    // TDateTime is read in native form as a day number.
    if (NativeFormat == FValidatingNative)
      CopyFieldBuffer(*this, FValidatingBuffer, Buffer, NativeFormat);
    else
      dataSet.DataConvert(const_cast<TField*>(this), FValidatingBuffer, Buffer, NativeFormat);
  }
  return true;
}

void TField::SetData(const void* Buffer, bool NativeFormat) {
  TDataSet& dataSet = CheckDataSet();
  struct TFormGuard {
    bool& Form;
    ~TFormGuard() { Form = true; }
  } guard{FSettingNative};
  // Validate takes no format argument, so the form is left here for it to pick up when
  // SetFieldData calls back. The guard puts back true even when the dataset refuses the value by
  // raising.
  FSettingNative = NativeFormat;
  dataSet.SetFieldData(this, Buffer, NativeFormat);
}

bool TField::GetIsNull() const { return !GetData(nullptr); }

void TField::Clear() { SetData(nullptr); }

void TField::Validate(const void* Buffer) {
  if (!FOnValidate) return;
  struct TValidatingGuard {
    bool& Validating;
    ~TValidatingGuard() { Validating = false; }
  } guard{FValidating};
  // The guard resets only FValidating, also when the handler raises. The buffer pointer keeps its
  // old address afterwards, so it may be read only while FValidating is true.
  FValidatingBuffer = Buffer;
  FValidatingNative = FSettingNative;
  FValidating = true;
  DoOnValidate();
}

void TField::Change() { DoOnChange(); }

void TField::DoOnChange() {
  if (FOnChange) FOnChange(this);
}

void TField::DoOnValidate() {
  if (FOnValidate) FOnValidate(this);
}

// The base class has no value of its own: every concrete class reads and writes its type.
Variant TField::GetAsVariant() const { DatabaseErrorFmt(SUnknownFieldType, {GetDisplayName()}); }

void TField::SetAsVariant(const Variant&) {
  DatabaseErrorFmt(SUnknownFieldType, {GetDisplayName()});
}

String TField::GetAsString() const { return VarToStr(GetAsVariant()); }

// A class whose SetAsVariant uses SetNullOrText must override this method too: SetNullOrText sends
// text to SetAsString, and this version sends it back to SetAsVariant, without end.
void TField::SetAsString(const String& Value) {
  if (Value.empty())
    Clear();
  else
    SetAsVariant(Value);
}

WideString TField::GetAsWideString() const { return VarToWideStr(GetAsVariant()); }

void TField::SetAsWideString(const WideString& Value) { SetAsString(Utf16ToUtf8(Value)); }

Integer TField::GetAsInteger() const {
  // The typed getters that use NullOr give a plain default for Null, here 0, so a caller who must
  // tell Null from a stored 0 has to ask GetIsNull.
  return NullOr(GetAsVariant(), Integer{0}, [](const Variant& v) { return v.AsInteger(); });
}
void TField::SetAsInteger(Integer Value) { SetAsVariant(Value); }

Int64 TField::GetAsLargeInt() const {
  return NullOr(GetAsVariant(), Int64{0}, [](const Variant& v) { return v.AsInt64(); });
}
void TField::SetAsLargeInt(Int64 Value) { SetAsVariant(Value); }

double TField::GetAsFloat() const {
  return NullOr(GetAsVariant(), 0.0, [](const Variant& v) { return v.AsDouble(); });
}
void TField::SetAsFloat(double Value) { SetAsVariant(Value); }

Currency TField::GetAsCurrency() const {
  return NullOr(GetAsVariant(), Currency(), [](const Variant& v) { return v.AsCurrency(); });
}
void TField::SetAsCurrency(Currency Value) { SetAsVariant(Value); }

bool TField::GetAsBoolean() const {
  return NullOr(GetAsVariant(), false, [](const Variant& v) { return v.AsBoolean(); });
}
void TField::SetAsBoolean(bool Value) { SetAsVariant(Value); }

TDateTime TField::GetAsDateTime() const {
  return NullOr(GetAsVariant(), TDateTime(), [](const Variant& v) { return v.AsDateTime(); });
}
void TField::SetAsDateTime(TDateTime Value) { SetAsVariant(Value); }

TSQLTimeStamp TField::GetAsSQLTimeStamp() const {
  return NullOr(GetAsVariant(), TSQLTimeStamp(),
                [](const Variant& v) { return v.AsSQLTimeStamp(); });
}
void TField::SetAsSQLTimeStamp(const TSQLTimeStamp& Value) { SetAsVariant(Value); }

TBcd TField::GetAsBCD() const {
  return NullOr(GetAsVariant(), TBcd(), [](const Variant& v) { return v.AsBcd(); });
}
void TField::SetAsBCD(const TBcd& Value) { SetAsVariant(Value); }

TBytes TField::GetAsBytes() const {
  return NullOr(GetAsVariant(), TBytes(), field_detail::VariantToBytes);
}
void TField::SetAsBytes(const TBytes& Value) { SetAsVariant(field_detail::BytesToVariant(Value)); }

String TField::GetText() const {
  if (!FOnGetText) return TypeText(false);
  // The text starts empty and is returned as the handler leaves it, with no fallback to TypeText.
  // A handler must read the value through a getter such as GetAsString, because GetText would call
  // it again.
  String text;
  FOnGetText(const_cast<TField*>(this), text, false);
  return text;
}

void TField::SetText(const String& Value) {
  // The handler replaces the conversion entirely, so it has to store the value itself; an empty
  // text reaches it too and does not clear the field on its own.
  if (FOnSetText)
    FOnSetText(this, Value);
  else
    SetAsString(Value);
}

String TField::GetDisplayText() const {
  if (!FOnGetText) return TypeText(true);
  String text;
  FOnGetText(const_cast<TField*>(this), text, true);
  return text;
}

String TField::TypeText(bool) const { return GetAsString(); }

Integer TField::GetDefaultWidth() const { return 10; }

void TField::CheckTypeSize(Integer Value) const {
  if (Value != 0) DatabaseErrorFmt(SInvalidFieldSize, {Value, GetDisplayName()});
}

String TField::GetClassDesc() const {
  std::string_view name = ClassName();
  // Each affix is removed only when present, 5 being the length of "Field": a class named TTotal
  // gives "(Total)".
  if (name.starts_with('T')) name.remove_prefix(1);
  if (name.ends_with("Field")) name.remove_suffix(5);
  String desc = "(";
  desc += name;
  desc += ')';
  return GetIsNull() ? desc : UpperCase(desc);
}

TDataSet& TField::CheckDataSet() const {
  TDataSet* dataSet = GetDataSet();
  if (dataSet == nullptr) DatabaseErrorFmt(SFieldHasNoDataSet, {GetDisplayName()});
  return *dataSet;
}

void TField::CheckInactive() const {
  // A field without a dataset passes, so it can be set up freely before it joins one.
  if (TDataSet* dataSet = GetDataSet()) dataSet->CheckInactive();
}

void TField::PropertyChanged(bool LayoutAffected) {
  TDataSet* dataSet = GetDataSet();
  // A closed dataset is told nothing; the setting is simply kept in the field.
  if (dataSet != nullptr && dataSet->GetActive())
    dataSet->DataEvent(LayoutAffected ? deLayoutChange : deDataSetChange, 0);
}

bool TField::SetNullOrText(const Variant& Value) {
  if (VarIsNull(Value) || VarIsEmpty(Value))
    Clear();
  else if (VarIsStr(Value))
    SetAsString(Value.AsString());
  else
    return false;
  return true;
}

void TField::RaiseValueError(const String& Text) const {
  DatabaseErrorFmt(SFieldValueError, {MessageQuote(Text), GetDisplayName()});
}

void TField::RaiseRangeError(const String& Value, const String& Min, const String& Max) const {
  DatabaseErrorFmt(SFieldRangeError, {Value, GetDisplayName(), Min, Max});
}

// The defaults given here repeat the initial values of the members in the class, and the two must
// change together.
RTL_PUBLISHED(TField) {
  P.Property("Alignment", &TField::GetAlignment, &TField::SetAlignment).Default(taLeftJustify);
  // The getter falls back to the field name, so its result cannot show whether a label was set;
  // the stored test looks at the member itself, and DisplayWidth works the same way.
  P.Property("DisplayLabel", &TField::GetDisplayLabel, &TField::SetDisplayLabel)
      .Stored(&TField::IsDisplayLabelStored);
  P.Property("DisplayWidth", &TField::GetDisplayWidth, &TField::SetDisplayWidth)
      .Stored(&TField::IsDisplayWidthStored);
  P.Property("FieldKind", &TField::GetFieldKind, &TField::SetFieldKind).Default(fkData);
  P.Property("FieldName", &TField::GetFieldName, &TField::SetFieldName);
  P.Property("Index", &TField::GetIndex, &TField::SetIndex).Stored(false);
  P.Property("KeyFields", &TField::GetKeyFields, &TField::SetKeyFields);
  P.Property("LookupDataSet", &TField::GetLookupDataSet, &TField::SetLookupDataSet);
  P.Property("LookupKeyFields", &TField::GetLookupKeyFields, &TField::SetLookupKeyFields);
  P.Property("LookupResultField", &TField::GetLookupResultField, &TField::SetLookupResultField);
  P.Property("ReadOnly", &TField::GetReadOnly, &TField::SetReadOnly).Default(false);
  P.Property("Required", &TField::GetRequired, &TField::SetRequired).Default(false);
  P.Property("Visible", &TField::GetVisible, &TField::SetVisible).Default(true);
  P.Property("OnChange", &TField::GetOnChange, &TField::SetOnChange);
  P.Property("OnGetText", &TField::GetOnGetText, &TField::SetOnGetText);
  P.Property("OnSetText", &TField::GetOnSetText, &TField::SetOnSetText);
  P.Property("OnValidate", &TField::GetOnValidate, &TField::SetOnValidate);
}

RTL_REGISTER_CLASS(TField);

}  // namespace rtl
