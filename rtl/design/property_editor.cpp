/*
 * Reads and writes one published property of the selected components as text, with a variant of
 * the editor for each kind of property. The base class does the whole job through the type
 * information: it reads the first component, writes every one and then notifies the designer. The
 * standard editors override only the steps in which their kind differs, and Edit reaches those
 * overrides through virtual calls. StandardPropertyEditorClass picks the editor for a property's
 * kind, which the registry uses when no registered editor fits.
 */
#include "rtl/design/property_editor.h"

#include "rtl/classes/messages.h"
#include "rtl/classes/string_list.h"
#include "rtl/design/messages.h"
#include "rtl/typinfo/register.h"
#include "rtl/typinfo/typinfo.h"
#include "rtl/ui/ui_driver.h"

namespace rtl {

RTL_IMPLEMENT_CLASS(TPropertyEditor)
RTL_IMPLEMENT_CLASS(TStringProperty)
RTL_IMPLEMENT_CLASS(TIntegerProperty)
RTL_IMPLEMENT_CLASS(TFloatProperty)
RTL_IMPLEMENT_CLASS(TEnumProperty)
RTL_IMPLEMENT_CLASS(TSetProperty)
RTL_IMPLEMENT_CLASS(TClassProperty)
RTL_IMPLEMENT_CLASS(TComponentProperty)
RTL_IMPLEMENT_CLASS(TMethodProperty)

// --- TPropertyEditor

TPropertyEditor::TPropertyEditor(IDesigner* ADesigner, const TDesignerSelections& AComponents,
                                 PPropInfo APropInfo)
    : FDesigner(ADesigner), FComponents(AComponents), FPropInfo(APropInfo) {
  // GetValue reads component 0 without a check of its own, so an empty selection has to be stopped
  // here.
  if (FComponents.empty()) throw EInvalidArgument(SNoComponentsToEdit, {APropInfo->Name()});
}

TPropertyEditor::~TPropertyEditor() = default;

TPropertyAttributes TPropertyEditor::GetAttributes() {
  TPropertyAttributes attributes{paMultiSelect};
  if (!FPropInfo->IsWritable()) attributes.Include(paReadOnly);
  return attributes;
}

String TPropertyEditor::GetValue() { return VarToStr(GetPropValue(FComponents[0], FPropInfo)); }

// The designer is told once, after the last write; when a component refuses the value, the
// exception skips both the remaining components and Modified.
void TPropertyEditor::SetValue(const String& Value) {
  for (TPersistent* component : FComponents) SetPropValue(component, FPropInfo, Value);
  Modified();
}

void TPropertyEditor::GetValues(const TGetStrProc&) {}

void TPropertyEditor::Edit() {
  if (GetAttributes().Contains(paValueList)) {
    TStringList values;
    GetValues([&values](const String& S) { values.Add(S); });
    // Sorting has to come before IndexOf, because the index must match the list the person sees.
    // With the values "Name", "ID" and the current value "Name", the index is 0 before sorting and
    // 1 after it.
    if (GetAttributes().Contains(paSortList)) values.Sort();
    Integer index = values.IndexOf(GetValue());
    // The index goes in as the current choice and comes back as the new one; an unconfirmed dialog
    // sets nothing.
    if (UIDriver().ChooseItem(GetName(), values, index)) SetValue(values.Get(index));
    return;
  }
  String value = GetValue();
  if (UIDriver().InputQuery(GetName(), SPropertyValuePrompt, value)) SetValue(value);
}

TPersistent* TPropertyEditor::GetComponent(Integer Index) const {
  if (Index < 0 || Index >= GetComponentCount()) throw EListError(SListIndexError, {Index});
  return FComponents[Index];
}

// An editor made without a designer still works; the notification is then dropped.
void TPropertyEditor::Modified() {
  if (FDesigner) FDesigner->Modified();
}

// --- The standard editors

TStringProperty::~TStringProperty() = default;
TIntegerProperty::~TIntegerProperty() = default;
TFloatProperty::~TFloatProperty() = default;

TEnumProperty::~TEnumProperty() = default;

// Adds to the inherited attributes instead of replacing them, so a property that cannot be written
// keeps paReadOnly.
TPropertyAttributes TEnumProperty::GetAttributes() {
  TPropertyAttributes attributes = Inherited::GetAttributes();
  attributes.Include(paValueList);
  return attributes;
}

void TEnumProperty::GetValues(const TGetStrProc& Proc) {
  const auto* type = GetPropInfo()->PropType()->As<TEnumTypeInfo>();
  // The counter is an Int64 so that it can step past the highest value: for a maximum of 255 it
  // reaches 256 and the loop ends, where a byte would wrap to 0.
  for (Int64 v = type->MinValue(); v <= type->MaxValue(); ++v) Proc(type->GetName(v));
}

TSetProperty::~TSetProperty() = default;

String TSetProperty::GetValue() {
  return SetToString(GetPropInfo()->PropType(), GetOrdProp(GetComponent(0), GetPropInfo()), true);
}

TClassProperty::~TClassProperty() = default;

// Replaces the inherited set: paReadOnly holds here even for a writable property, since SetValue
// accepts no text.
TPropertyAttributes TClassProperty::GetAttributes() {
  return {paMultiSelect, paSubProperties, paReadOnly};
}

// The class comes from the property's declaration, not from the object it holds now, so no
// component is read.
String TClassProperty::GetValue() {
  return "(" + GetObjectPropClass(GetPropInfo())->ClassName() + ")";
}

void TClassProperty::SetValue(const String&) { throw EPropertyError(SNoTextValue, {GetName()}); }

TComponentProperty::~TComponentProperty() = default;

TPropertyAttributes TComponentProperty::GetAttributes() {
  TPropertyAttributes attributes = Inherited::GetAttributes();
  attributes.Include(paValueList);
  attributes.Include(paSortList);
  return attributes;
}

// The text is empty when the reference is nil, when the object is no component, and when there is
// no designer to name it.
String TComponentProperty::GetValue() {
  auto* component = dynamic_cast<TComponent*>(GetObjectProp(GetComponent(0), GetPropInfo()));
  if (component == nullptr || GetDesigner() == nullptr) return String();
  return GetDesigner()->GetComponentName(component);
}

void TComponentProperty::SetValue(const String& Value) {
  TObject* component = nullptr;
  if (!Value.empty()) {
    // The name is resolved once, before the first write, so an unknown name leaves all the
    // components unchanged. Without a designer every name counts as unknown.
    component = GetDesigner() != nullptr ? GetDesigner()->GetComponent(Value) : nullptr;
    if (component == nullptr) throw EPropertyError(SNoSuchComponentName, {Value});
  }
  for (Integer i = 0; i < GetComponentCount(); ++i) {
    SetObjectProp(GetComponent(i), GetPropInfo(), component);
  }
  Modified();
}

void TComponentProperty::GetValues(const TGetStrProc& Proc) {
  if (GetDesigner() != nullptr) {
    GetDesigner()->GetComponentNames(GetObjectPropClass(GetPropInfo()), Proc);
  }
}

TMethodProperty::~TMethodProperty() = default;

String TMethodProperty::GetValue() { return GetMethodProp(GetComponent(0), GetPropInfo()).Name; }

// All the components get the same root and method name, so three selected buttons end up sharing
// one handler. Without a designer the root is nil.
void TMethodProperty::SetValue(const String& Value) {
  TComponent* root = GetDesigner() != nullptr ? GetDesigner()->GetRoot() : nullptr;
  for (Integer i = 0; i < GetComponentCount(); ++i) {
    SetMethodProp(GetComponent(i), GetPropInfo(), root, Value);
  }
  Modified();
}

TPropertyEditorClass StandardPropertyEditorClass(PPropInfo APropInfo) {
  switch (APropInfo->Kind()) {
    case tkInteger:
    case tkInt64:
    case tkChar:
    case tkWChar:
      return PropertyEditorClass<TIntegerProperty>();
    case tkFloat:
      return PropertyEditorClass<TFloatProperty>();
    case tkEnumeration:
      return PropertyEditorClass<TEnumProperty>();
    case tkSet:
      return PropertyEditorClass<TSetProperty>();
    case tkClass:
      // A reference to another component is chosen by name from the designer, whereas any other
      // object is shown through its own properties.
      if (GetObjectPropClass(APropInfo)->InheritsFrom(TComponent::StaticClass())) {
        return PropertyEditorClass<TComponentProperty>();
      }
      return PropertyEditorClass<TClassProperty>();
    case tkMethod:
      return PropertyEditorClass<TMethodProperty>();
    case tkString:
    case tkLString:
    case tkWString:
    case tkUString:
      return PropertyEditorClass<TStringProperty>();
    // Kinds without an editor of their own get the base class, which converts through text and
    // offers no list.
    default:
      return PropertyEditorClass<TPropertyEditor>();
  }
}

}  // namespace rtl
