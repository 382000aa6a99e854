// Reading and writing published properties: the checks every access makes, then one call
// through the property's accessor (publishing_internal.h).
#include <cmath>
#include <limits>

#include "rtl/system/messages.h"
#include "rtl/typinfo/messages.h"
#include "rtl/typinfo/publishing_internal.h"
#include "rtl/typinfo/typinfo.h"

namespace rtl {

namespace detail {

// Only a finite value beyond Single's range raises: 1e39 does, while an infinity or a NaN passes
// through as itself. A magnitude too small for Single raises nothing and rounds to zero, as 1e-50
// does.
Single VariantToSingle(const Variant& Value) {
  const double value = Value.AsDouble();
  // The comparison is made in double, before the narrowing. Without the isfinite test an infinity
  // would compare greater than the maximum and raise.
  if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<Single>::max())
    throw EVariantOverflowError(SVarOverflow, {VarTypeAsText(Value.VarType()), "Single"});
  return static_cast<Single>(value);
}

}  // namespace detail

namespace {

// The ways of reading and writing a property, each for some kinds.
enum TAccessWay : Byte { awOrdinal, awFloat, awString, awVariant, awObject, awInterface, awEvent };

// The string way takes all four string kinds, so the narrow and the wide functions work on any of
// them and the variant does the conversion. IsDefaultPropValue uses the same test to recognise a
// string property.
bool Accepts(TAccessWay Way, TTypeKind Kind) {
  switch (Way) {
    case awOrdinal:
      return TOrdinalTypeInfo::Holds(Kind);
    case awFloat:
      return Kind == tkFloat;
    case awString:
      return Kind == tkUString || Kind == tkLString || Kind == tkString || Kind == tkWString;
    case awVariant:
      return Kind == tkVariant;
    case awObject:
      return Kind == tkClass;
    case awInterface:
      return Kind == tkInterface;
    case awEvent:
      return Kind == tkMethod;
  }
  return false;
}

// Indexed by the way's value, so the texts must stand in the order of TAccessWay: awOrdinal is 0
// and gives "an ordinal", awEvent is 6 and gives "an event".
const char* Describe(TAccessWay Way) {
  static constexpr const char* descriptions[] = {
      "an ordinal", "a float", "a string", "a variant", "an object", "an interface", "an event"};
  return descriptions[Way];
}

const String& OwnerName(PPropInfo PropInfo) { return PropInfo->OwnerClass()->ClassName(); }

// The instance, once it is known to be one the property applies to.
const TObject& CheckedInstance(const TObject* Instance, PPropInfo PropInfo) {
  // The property is checked before the instance because the messages of the next two checks need
  // its name.
  if (PropInfo == nullptr) throw EPropertyError(SNoPropInfo);
  if (Instance == nullptr) throw EPropertyError(SNilInstance, {PropInfo->Name()});
  // The accessors are called with a plain TObject, so the object's class is matched here against
  // the class that publishes the property. An instance of a descendant passes.
  if (!Instance->InheritsFrom(PropInfo->OwnerClass()))
    throw EPropertyError(SPropertyOfOtherClass,
                         {PropInfo->Name(), OwnerName(PropInfo), Instance->ClassName()});
  return *Instance;
}

// PropInfo must not be nil here; callers check it first, most of them through CheckedInstance.
void CheckWay(PPropInfo PropInfo, TAccessWay Way) {
  if (!Accepts(Way, PropInfo->Kind()))
    throw EPropertyConvertError(
        SPropertyKindMismatch,
        {PropInfo->Name(), OwnerName(PropInfo), PropInfo->PropType()->Name(), Describe(Way)});
}

// Has to run before SetterOf, which dereferences the setter, and that is nil for a read-only
// property.
void CheckWritable(PPropInfo PropInfo) {
  if (!PropInfo->IsWritable())
    throw EPropertyError(SReadOnlyProperty, {PropInfo->Name(), OwnerName(PropInfo)});
}

// The instance to read a property of the given way from.
const TObject& Source(const TObject* Instance, PPropInfo PropInfo, TAccessWay Way) {
  const TObject& source = CheckedInstance(Instance, PropInfo);
  CheckWay(PropInfo, Way);
  return source;
}

// The instance to write a property of the given way to.
TObject& Target(TObject* Instance, PPropInfo PropInfo, TAccessWay Way) {
  // The result is dropped because it is a const reference; the caller's own non-const pointer is
  // returned once the checks have passed.
  CheckedInstance(Instance, PropInfo);
  CheckWay(PropInfo, Way);
  CheckWritable(PropInfo);
  return *Instance;
}

// The accessors, as the carrier their property's kind uses.
template <class Carrier>
const detail::TGetter<Carrier>& GetterOf(PPropInfo PropInfo) {
  // The cast is unchecked, so Carrier must be the one the kind uses for reading: Int64 for
  // ordinals, TObject* for objects, TMethod for events and Variant for the rest.
  return static_cast<const detail::TGetter<Carrier>&>(PropInfo->Getter());
}
// Events are read and written with different carriers: TMethod comes out,
// detail::TMethodAssignment goes in. The other kinds use the same carrier both ways.
template <class Carrier>
const detail::TSetter<Carrier>& SetterOf(PPropInfo PropInfo) {
  return static_cast<const detail::TSetter<Carrier>&>(*PropInfo->Setter());
}

// A read and a write through the accessors, once the checks have passed.
template <class Carrier>
Carrier Read(const TObject* Instance, PPropInfo PropInfo, TAccessWay Way) {
  const TObject& source = Source(Instance, PropInfo, Way);
  return GetterOf<Carrier>(PropInfo).Get(source);
}
// Carrier is deduced from Value, so the argument's type picks the setter cast to. That is why
// SetFloatProp and SetStrProp wrap their value in a Variant: a bare double would select
// TSetter<double>.
template <class Carrier>
void Write(TObject* Instance, PPropInfo PropInfo, TAccessWay Way, const Carrier& Value) {
  TObject& target = Target(Instance, PropInfo, Way);
  SetterOf<Carrier>(PropInfo).Set(target, Value);
}

// Both bounds are included: a type running from 0 to 255 takes 255 and refuses 256.
void CheckOrdinalRange(const TOrdinalTypeInfo& Type, Int64 Value) {
  if (Value < Type.MinValue() || Value > Type.MaxValue())
    throw EPropertyConvertError(SOrdinalOutOfRange,
                                {Value, Type.Name(), Type.MinValue(), Type.MaxValue()});
}

// The views of a property's type, once its kind is checked.
const TOrdinalTypeInfo& OrdinalType(PPropInfo PropInfo) {
  return static_cast<const TOrdinalTypeInfo&>(*PropInfo->PropType());
}

// Gives the variant the kind of the property's own type, so a Byte property reads as varByte and
// not as varInt64. Kinds without a case of their own come back as Int64.
Variant OrdinalVariant(Int64 Value, TVarType VarType) {
  switch (VarType) {
    case varShortInt:
      return Variant(static_cast<ShortInt>(Value));
    case varSmallInt:
      return Variant(static_cast<SmallInt>(Value));
    case varInteger:
      return Variant(static_cast<Integer>(Value));
    case varByte:
      return Variant(static_cast<Byte>(Value));
    case varWord:
      return Variant(static_cast<Word>(Value));
    case varLongWord:
      return Variant(static_cast<LongWord>(Value));
    case varBoolean:
      return Variant(Value != 0);
    default:
      return Variant(Value);
  }
}

// An ordinal property's value from a variant: a name or a set's text, a Boolean, or a number
// within the type's range.
Int64 VariantToOrdinal(const TOrdinalTypeInfo& Type, const Variant& Value) {
  // Boolean is handled before text, so a text for a Boolean property is converted by AsBoolean and
  // never looked up as an enumeration name.
  if (Type.VarType() == varBoolean) return Value.AsBoolean() ? 1 : 0;
  if (VarIsStr(Value)) {
    // A text for an enumeration must be a name IndexOf finds; there is no second try as a number.
    // A text for a plain integer type matches neither branch and goes on to AsInt64 and the range
    // check.
    if (const auto* enumeration = Type.As<TEnumTypeInfo>()) {
      const String name = Value.AsString();
      const Integer found = enumeration->IndexOf(name);
      if (found < 0) throw EPropertyConvertError(SUnknownEnumName, {name, Type.Name()});
      return found;
    }
    if (Type.Kind() == tkSet) return StringToSet(&Type, Value.AsString());
  }
  const Int64 ordinal = Value.AsInt64();
  CheckOrdinalRange(Type, ordinal);
  return ordinal;
}

// Null, empty, a nil object reference and 0 are the forms of nil.
bool IsNilForm(const Variant& Value) {
  // The VarIsOrdinal test comes before AsInt64 so that a text is not converted here: the integer 0
  // means nil, the text "0" does not.
  return VarIsNull(Value) || VarIsClear(Value) || (VarIsOrdinal(Value) && Value.AsInt64() == 0);
}

// Writes an object of the declared class (or nil) into a class-kind property.
void WriteObject(TObject& Target, PPropInfo PropInfo, TObject* Value) {
  // Checks the value only; the caller must already have checked the instance and that the property
  // is writable. Nil fits every declared class, and so does an object of a descendant.
  const TClass declared = GetObjectPropClass(PropInfo);
  if (Value != nullptr && !Value->InheritsFrom(declared))
    throw EPropertyConvertError(SObjectClassMismatch, {PropInfo->Name(), OwnerName(PropInfo),
                                                       declared->ClassName(), Value->ClassName()});
  SetterOf<TObject*>(PropInfo).Set(Target, Value);
}

// Only a check: the interface obtained here is released on return, and the caller writes the
// variant itself. A nil interface passes, since it clears the property.
void CheckInterface(PPropInfo PropInfo, const Variant& Value) {
  const TInterfacePtr<IInterface> intf = Value.AsInterface();
  const auto& type = static_cast<const TInterfaceTypeInfo&>(*PropInfo->PropType());
  if (intf && !Supports(intf.Get(), type.Guid()))
    throw EPropertyConvertError(SInterfaceNotSupported,
                                {PropInfo->Name(), OwnerName(PropInfo), type.Name()});
}

}  // namespace

// --- Lists and lookups

const TPropList& GetPropList(TClass AClass) {
  // A static empty list, because the function returns a reference that must outlive the call.
  static const TPropList none;
  const TClassTypeInfo* info = GetClassTypeInfo(AClass);
  return info ? info->Properties() : none;
}

const TPropList& GetPropList(const TObject* Instance) {
  return GetPropList(Instance ? Instance->ClassType() : nullptr);
}

PPropInfo GetPropInfo(TClass AClass, std::string_view PropName, TTypeKinds Kinds) {
  const TClassTypeInfo* info = GetClassTypeInfo(AClass);
  return info ? info->FindProperty(PropName, Kinds) : nullptr;
}

PPropInfo GetPropInfo(const TObject* Instance, std::string_view PropName, TTypeKinds Kinds) {
  return GetPropInfo(Instance ? Instance->ClassType() : nullptr, PropName, Kinds);
}

// The raising counterpart of GetPropInfo, for callers that need the property to exist. A nil class
// raises too and is named "nil" in the message.
PPropInfo FindPropInfo(TClass AClass, std::string_view PropName) {
  if (PPropInfo found = GetPropInfo(AClass, PropName)) return found;
  throw EPropertyError(SUnknownProperty, {PropName, AClass ? AClass->ClassName() : String("nil")});
}

PPropInfo FindPropInfo(const TObject* Instance, std::string_view PropName) {
  // Tested here because ClassType is called on the instance next; it also gives the error about a
  // nil object instead of one about an unknown property.
  if (Instance == nullptr) throw EPropertyError(SNilInstance, {PropName});
  return FindPropInfo(Instance->ClassType(), PropName);
}

TClass GetObjectPropClass(PPropInfo PropInfo) {
  if (PropInfo == nullptr) throw EPropertyError(SNoPropInfo);
  // The cast below relies on this: only a property of kind tkClass has a TClassTypeInfo as its
  // type.
  CheckWay(PropInfo, awObject);
  return static_cast<const TClassTypeInfo*>(PropInfo->PropType())->ClassType();
}

PMethodInfo FindPublishedMethod(TClass AClass, std::string_view Name) {
  const TClassTypeInfo* info = GetClassTypeInfo(AClass);
  return info ? info->FindMethod(Name) : nullptr;
}

// --- Variants

Variant GetPropValue(const TObject* Instance, PPropInfo PropInfo, bool PreferStrings) {
  // There is no CheckWay here, since every kind but events is readable as a variant. The branches
  // below choose the carrier from the kind instead.
  const TObject& source = CheckedInstance(Instance, PropInfo);
  PTypeInfo type = PropInfo->PropType();
  const TTypeKind kind = type->Kind();
  if (const auto* ordinal = type->As<TOrdinalTypeInfo>()) {
    const Int64 value = GetterOf<Int64>(PropInfo).Get(source);
    if (PreferStrings) {
      const auto* enumeration = type->As<TEnumTypeInfo>();
      // Boolean is left out, so it stays a Boolean variant even when strings are preferred.
      if (enumeration && ordinal->VarType() != varBoolean) return enumeration->GetName(value);
      if (kind == tkSet) return SetToString(type, value);
    }
    return OrdinalVariant(value, ordinal->VarType());
  }
  if (kind == tkClass) return Variant(GetterOf<TObject*>(PropInfo).Get(source));
  if (kind == tkMethod)
    throw EPropertyConvertError(SPropertyHasNoVariant,
                                {PropInfo->Name(), OwnerName(PropInfo), type->Name()});
  // The kinds left over, such as floats, strings, variants and interfaces, have Variant as their
  // carrier and need no conversion.
  return GetterOf<Variant>(PropInfo).Get(source);
}

void SetPropValue(TObject* Instance, PPropInfo PropInfo, const Variant& Value) {
  CheckedInstance(Instance, PropInfo);
  CheckWritable(PropInfo);
  // Declared before the first conversion and kept in scope to the end, so that it covers both the
  // conversions made here and those made inside the setters.
  TNullStrictConvertGuard nullAsEmpty(false);
  PTypeInfo type = PropInfo->PropType();
  const TTypeKind kind = type->Kind();
  if (const auto* ordinal = type->As<TOrdinalTypeInfo>()) {
    // The value is converted before Set is called, so a text or number that does not fit raises
    // and leaves the property as it was.
    SetterOf<Int64>(PropInfo).Set(*Instance, VariantToOrdinal(*ordinal, Value));
  } else if (kind == tkClass) {
    // Nil forms are tested first, so Null or 0 clears the property while another number, such as
    // 5, ends in the error below.
    if (IsNilForm(Value)) {
      SetterOf<TObject*>(PropInfo).Set(*Instance, nullptr);
    } else if (Value.VarType() == varObject) {
      WriteObject(*Instance, PropInfo, Value.AsObject());
    } else {
      throw EPropertyConvertError(SObjectFromVariant, {PropInfo->Name(), OwnerName(PropInfo)});
    }
  } else if (kind == tkMethod) {
    // An event can only be cleared through a variant; binding one needs an object and a method
    // name, which SetMethodProp takes.
    if (!VarIsNull(Value) && !VarIsEmpty(Value))
      throw EPropertyConvertError(SPropertyHasNoVariant,
                                  {PropInfo->Name(), OwnerName(PropInfo), type->Name()});
    SetterOf<detail::TMethodAssignment>(PropInfo).Set(*Instance, {});
  } else {
    if (kind == tkInterface) CheckInterface(PropInfo, Value);
    SetterOf<Variant>(PropInfo).Set(*Instance, Value);
  }
}

// --- By kind

Int64 GetOrdProp(const TObject* Instance, PPropInfo PropInfo) {
  return Read<Int64>(Instance, PropInfo, awOrdinal);
}

// Spelled out instead of calling Write because the range check has to come between the property
// checks and the setter.
void SetOrdProp(TObject* Instance, PPropInfo PropInfo, Int64 Value) {
  TObject& target = Target(Instance, PropInfo, awOrdinal);
  CheckOrdinalRange(OrdinalType(PropInfo), Value);
  SetterOf<Int64>(PropInfo).Set(target, Value);
}

double GetFloatProp(const TObject* Instance, PPropInfo PropInfo) {
  return Read<Variant>(Instance, PropInfo, awFloat).AsDouble();
}

void SetFloatProp(TObject* Instance, PPropInfo PropInfo, double Value) {
  Write(Instance, PropInfo, awFloat, Variant(Value));
}

String GetStrProp(const TObject* Instance, PPropInfo PropInfo) {
  return Read<Variant>(Instance, PropInfo, awString).AsString();
}

void SetStrProp(TObject* Instance, PPropInfo PropInfo, const String& Value) {
  Write(Instance, PropInfo, awString, Variant(Value));
}

WideString GetWideStrProp(const TObject* Instance, PPropInfo PropInfo) {
  return Read<Variant>(Instance, PropInfo, awString).AsWideString();
}

void SetWideStrProp(TObject* Instance, PPropInfo PropInfo, const WideString& Value) {
  Write(Instance, PropInfo, awString, Variant(Value));
}

Variant GetVariantProp(const TObject* Instance, PPropInfo PropInfo) {
  return Read<Variant>(Instance, PropInfo, awVariant);
}

void SetVariantProp(TObject* Instance, PPropInfo PropInfo, const Variant& Value) {
  Write(Instance, PropInfo, awVariant, Value);
}

// An object that is not of MinClass gives nil and no error, so nil does not prove that the
// property is empty. Pass a nil MinClass to get the object whatever its class.
TObject* GetObjectProp(const TObject* Instance, PPropInfo PropInfo, TClass MinClass) {
  TObject* object = Read<TObject*>(Instance, PropInfo, awObject);
  return MinClass == nullptr || Is(object, MinClass) ? object : nullptr;
}

void SetObjectProp(TObject* Instance, PPropInfo PropInfo, TObject* Value) {
  WriteObject(Target(Instance, PropInfo, awObject), PropInfo, Value);
}

TInterfacePtr<IInterface> GetInterfaceProp(const TObject* Instance, PPropInfo PropInfo) {
  return Read<Variant>(Instance, PropInfo, awInterface).AsInterface();
}

void SetInterfaceProp(TObject* Instance, PPropInfo PropInfo, IInterface* Value) {
  // The kind must be checked before CheckInterface, which casts the property's type to
  // TInterfaceTypeInfo unchecked.
  TObject& target = Target(Instance, PropInfo, awInterface);
  const Variant value(Value);
  CheckInterface(PropInfo, value);
  SetterOf<Variant>(PropInfo).Set(target, value);
}

TMethod GetMethodProp(const TObject* Instance, PPropInfo PropInfo) {
  return Read<TMethod>(Instance, PropInfo, awEvent);
}

void SetMethodProp(TObject* Instance, PPropInfo PropInfo, TObject* Data,
                   std::string_view MethodName) {
  TObject& target = Target(Instance, PropInfo, awEvent);
  const auto& setter = SetterOf<detail::TMethodAssignment>(PropInfo);
  // An empty name unbinds the event, and Data is then ignored, so it may be nil.
  if (MethodName.empty()) {
    setter.Set(target, {});
    return;
  }
  if (Data == nullptr) throw EPropertyError(SBindToNilObject, {PropInfo->Name(), MethodName});
  // Looked up from the object's actual class, so inherited methods are found and the case of A to
  // Z does not matter.
  PMethodInfo method = FindPublishedMethod(Data->ClassType(), MethodName);
  if (method == nullptr) throw EPropertyError(SUnknownMethod, {Data->ClassName(), MethodName});
  // The same signature is the same event type, so the method's handler fits the event.
  if (method->Signature() != PropInfo->PropType())
    throw EPropertyConvertError(
        SMethodSignatureMismatch,
        {method->Name(), method->OwnerClass()->ClassName(), method->Signature()->Name(),
         PropInfo->Name(), PropInfo->PropType()->Name()});
  setter.Set(target, {method, Data});
}

// --- Storing

bool IsStoredProp(const TObject* Instance, PPropInfo PropInfo) {
  // Answers only for the stored accessor. Whether the value equals its default is a separate
  // question, answered by IsDefaultPropValue.
  const TObject& source = CheckedInstance(Instance, PropInfo);
  const detail::TAccess* stored = PropInfo->Stored();
  return stored == nullptr || static_cast<const detail::TGetter<bool>*>(stored)->Get(source);
}

bool IsDefaultPropValue(const TObject* Instance, PPropInfo PropInfo) {
  const TObject& source = CheckedInstance(Instance, PropInfo);
  const TTypeKind kind = PropInfo->Kind();
  if (TOrdinalTypeInfo::Holds(kind)) {
    const auto& declared = PropInfo->Default();
    // An ordinal property declared without a default never counts as default, not even at 0.
    // TComponent's Tag declares 0, so a Tag of 0 is default and a Tag of 5 is not.
    return declared && GetterOf<Int64>(PropInfo).Get(source) == *declared;
  }
  if (kind == tkClass) return GetterOf<TObject*>(PropInfo).Get(source) == nullptr;
  if (kind == tkMethod) return !GetterOf<TMethod>(PropInfo).Get(source).Assigned;
  const Variant value = GetterOf<Variant>(PropInfo).Get(source);
  // The kinds from here on ignore any declared default: a float is default at zero, a string when
  // empty, and the rest when the variant is clear.
  if (kind == tkFloat) return value.AsDouble() == 0;
  if (Accepts(awString, kind)) return VarToStr(value).empty();
  return VarIsClear(value);
}

}  // namespace rtl
