// The reflection facility: the published properties of an object, found by name and read and
// written without knowing its class, as form files and object-backed datasets do.
//
//   for (PPropInfo p : GetPropList(item))                  // ancestors' first
//     Print(p->Name(), VarToStr(GetPropValue(item, p)));  // "ikPlain", "fsBold,fsItalic"
//   SetPropValue(item, "Kind", "ikSpecial");               // text for enumerations and sets
//   SetOrdProp(item, "Count", 3);
//   TObject* font = GetObjectProp(item, "Font", TFont::StaticClass());
//
// A class publishes its members with RTL_PUBLISHED (register.h); the types of its properties
// are described by the type registry (type_registry.h).
//
// Every function that takes a PPropInfo checks it against the instance: a nil PropInfo, a nil
// instance or an instance that is not of the property's class raises EPropertyError, and so
// does a name the instance's class does not publish (SUnknownProperty). Reading or writing a
// property as a kind it is not (GetOrdProp of a string property), and a value it cannot take,
// raise EPropertyConvertError; writing a read-only property raises EPropertyError. Conversions
// of variants raise the variant layer's errors. A failed write leaves the property as it was.
//
// Cost: a lookup by name hashes the name once and allocates nothing; a read through a PPropInfo
// is one call through the property's accessor. Ordinal and float reads allocate nothing.
//
// Like the component model, single-threaded.
#pragma once

#include <string_view>

#include "rtl/classes/object.h"
#include "rtl/system/export.h"
#include "rtl/system/interface.h"
#include "rtl/system/types.h"
#include "rtl/system/variant.h"
#include "rtl/typinfo/attributes.h"
#include "rtl/typinfo/class_info.h"
#include "rtl/typinfo/type_info.h"
#include "rtl/typinfo/type_registry.h"

namespace rtl {

// --- Lists and lookups. A nil class has no properties.

WEXRTL_API const TPropList& GetPropList(TClass AClass);
WEXRTL_API const TPropList& GetPropList(const TObject* Instance);
// The published property PropName (ignoring the case of A to Z), of one of Kinds when they are
// given; nil when there is none.
WEXRTL_API PPropInfo GetPropInfo(TClass AClass, std::string_view PropName, TTypeKinds Kinds = {});
WEXRTL_API PPropInfo GetPropInfo(const TObject* Instance, std::string_view PropName,
                                 TTypeKinds Kinds = {});
// The same, raising EPropertyError (SUnknownProperty) when there is none.
WEXRTL_API PPropInfo FindPropInfo(TClass AClass, std::string_view PropName);
WEXRTL_API PPropInfo FindPropInfo(const TObject* Instance, std::string_view PropName);
// The declared class of a class-kind property.
WEXRTL_API TClass GetObjectPropClass(PPropInfo PropInfo);
// The published method Name of AClass or an ancestor, or nil.
WEXRTL_API PMethodInfo FindPublishedMethod(TClass AClass, std::string_view Name);

// --- Any property as a variant.

// The value in its variant form: integers, characters, floats, Currency (varCurrency), dates
// (varDate), strings, Variant, Int64 and interfaces as themselves; Boolean as a Boolean; an
// object as an object reference (varObject, holding nil for nil). With PreferStrings an enumeration
// reads as its value's name and a set as its elements' names joined by commas ("fsBold,fsItalic"),
// without as their ordinal values. An event has no variant form (EPropertyConvertError).
WEXRTL_API Variant GetPropValue(const TObject* Instance, PPropInfo PropInfo,
                                bool PreferStrings = true);
// The inverse: the value converted to the property's type by the variant rules. An enumeration
// takes a value's name (any letter case of A to Z) or its ordinal value, a set a text as
// SetToString writes it (with or without brackets) or its bits; an ordinal outside its type's
// range is refused. An object property takes an object reference of its declared class, or nil
// (Null, empty, a nil reference or 0); an event only unassigned (Null or empty): objects and
// handlers are never made from numbers and texts. The
// write runs with NullStrictConvert false, so that Null writes the type's empty value (0, "",
// False, the first enumeration value, the empty set, nil); the caller's setting is restored on
// every exit.
WEXRTL_API void SetPropValue(TObject* Instance, PPropInfo PropInfo, const Variant& Value);

// --- By kind. Each raises EPropertyConvertError for a property of another kind.

// Ordinal kinds (integers, characters, enumerations, sets, Int64) as their ordinal value; a
// value outside the type's range is refused.
WEXRTL_API Int64 GetOrdProp(const TObject* Instance, PPropInfo PropInfo);
WEXRTL_API void SetOrdProp(TObject* Instance, PPropInfo PropInfo, Int64 Value);
// Float kinds (floats, Currency, dates) as a double.
WEXRTL_API double GetFloatProp(const TObject* Instance, PPropInfo PropInfo);
WEXRTL_API void SetFloatProp(TObject* Instance, PPropInfo PropInfo, double Value);
// String kinds, converted between UTF-8 and UTF-16 as needed.
WEXRTL_API String GetStrProp(const TObject* Instance, PPropInfo PropInfo);
WEXRTL_API void SetStrProp(TObject* Instance, PPropInfo PropInfo, const String& Value);
WEXRTL_API WideString GetWideStrProp(const TObject* Instance, PPropInfo PropInfo);
WEXRTL_API void SetWideStrProp(TObject* Instance, PPropInfo PropInfo, const WideString& Value);
// A property of type Variant.
WEXRTL_API Variant GetVariantProp(const TObject* Instance, PPropInfo PropInfo);
WEXRTL_API void SetVariantProp(TObject* Instance, PPropInfo PropInfo, const Variant& Value);
// A class-kind property. GetObjectProp answers nil when MinClass is given and the object is not
// of it. SetObjectProp takes nil or an object of the declared class.
WEXRTL_API TObject* GetObjectProp(const TObject* Instance, PPropInfo PropInfo,
                                  TClass MinClass = nullptr);
WEXRTL_API void SetObjectProp(TObject* Instance, PPropInfo PropInfo, TObject* Value);
// An interface property. SetInterfaceProp takes nil or an interface that supports the declared
// one.
WEXRTL_API TInterfacePtr<IInterface> GetInterfaceProp(const TObject* Instance, PPropInfo PropInfo);
WEXRTL_API void SetInterfaceProp(TObject* Instance, PPropInfo PropInfo, IInterface* Value);
// An event. SetMethodProp binds it to the published method MethodName of Data (searched in
// Data's class and its ancestors), which must have the event's signature; an empty MethodName
// clears the event. EPropertyError for a nil Data or a method Data's class does not publish,
// EPropertyConvertError for a method of another signature.
WEXRTL_API TMethod GetMethodProp(const TObject* Instance, PPropInfo PropInfo);
WEXRTL_API void SetMethodProp(TObject* Instance, PPropInfo PropInfo, TObject* Data,
                              std::string_view MethodName);

// --- Storing in a form file. The form writer (writer.h) combines the two answers below. A
// property that IsStoredProp refuses is never written. Otherwise an ordinal property with a
// declared default is written when its value differs from that default, even when a stored
// function says yes; any other scalar property is written when it has a stored function (which
// then decides alone: an empty caption whose default is another text is kept), or else when
// IsDefaultPropValue says no. An ordinal property without a declared default is therefore
// always written. In an inherited form the stored ones are written when they differ from the
// ancestor's instead. Objects, references and events follow the writer's own rules.

// The property's stored function or constant; true for a property declared without one.
WEXRTL_API bool IsStoredProp(const TObject* Instance, PPropInfo PropInfo);
// True when the value is the one a form file leaves out: for an ordinal property its declared
// default (never, for one without default); 0 for a float; empty for a string; unassigned for
// a Variant and an event; nil for an object and an interface. A stored function is not asked.
WEXRTL_API bool IsDefaultPropValue(const TObject* Instance, PPropInfo PropInfo);

// --- Enumerations and sets. EInvalidArgument for a type of another kind.

// The name of Value (EPropertyConvertError outside the type's range), and the value of Name
// (ignoring the case of A to Z), or -1 when there is none.
WEXRTL_API const String& GetEnumName(PTypeInfo EnumType, Int64 Value);
WEXRTL_API Integer GetEnumValue(PTypeInfo EnumType, std::string_view Name);
// The names of the elements of the set Value, in the order of their values, joined by commas
// ("fsBold,fsItalic"), in brackets when Brackets is true; EPropertyConvertError for bits outside
// the set's type.
WEXRTL_API String SetToString(PTypeInfo SetType, Int64 Value, bool Brackets = false);
// The inverse: names separated by commas, optionally in brackets, blanks around them ignored;
// an empty text (or "[]") is the empty set. EPropertyConvertError for an unknown name or a
// malformed text.
WEXRTL_API Int64 StringToSet(PTypeInfo SetType, std::string_view Text);

// --- The same by name (FindPropInfo, then the function above).

inline Variant GetPropValue(const TObject* Instance, std::string_view PropName,
                            bool PreferStrings = true) {
  return GetPropValue(Instance, FindPropInfo(Instance, PropName), PreferStrings);
}
inline void SetPropValue(TObject* Instance, std::string_view PropName, const Variant& Value) {
  SetPropValue(Instance, FindPropInfo(Instance, PropName), Value);
}
inline Int64 GetOrdProp(const TObject* Instance, std::string_view PropName) {
  return GetOrdProp(Instance, FindPropInfo(Instance, PropName));
}
inline void SetOrdProp(TObject* Instance, std::string_view PropName, Int64 Value) {
  SetOrdProp(Instance, FindPropInfo(Instance, PropName), Value);
}
inline String GetStrProp(const TObject* Instance, std::string_view PropName) {
  return GetStrProp(Instance, FindPropInfo(Instance, PropName));
}
inline void SetStrProp(TObject* Instance, std::string_view PropName, const String& Value) {
  SetStrProp(Instance, FindPropInfo(Instance, PropName), Value);
}
inline TObject* GetObjectProp(const TObject* Instance, std::string_view PropName,
                              TClass MinClass = nullptr) {
  return GetObjectProp(Instance, FindPropInfo(Instance, PropName), MinClass);
}
inline void SetObjectProp(TObject* Instance, std::string_view PropName, TObject* Value) {
  SetObjectProp(Instance, FindPropInfo(Instance, PropName), Value);
}
inline TInterfacePtr<IInterface> GetInterfaceProp(const TObject* Instance,
                                                  std::string_view PropName) {
  return GetInterfaceProp(Instance, FindPropInfo(Instance, PropName));
}
inline void SetInterfaceProp(TObject* Instance, std::string_view PropName, IInterface* Value) {
  SetInterfaceProp(Instance, FindPropInfo(Instance, PropName), Value);
}
inline void SetMethodProp(TObject* Instance, std::string_view PropName, TObject* Data,
                          std::string_view MethodName) {
  SetMethodProp(Instance, FindPropInfo(Instance, PropName), Data, MethodName);
}

}  // namespace rtl
