// Run-time type information: what the reflection facility knows about the type of a published
// property. Every type has exactly one TTypeInfo for the life of the process, so the identity of a
// declared type is its PTypeInfo, compared as a pointer:
//
//   if (PropInfo->PropType() == TypeInfo<TDate>()) ...        // a date, not any double
//   if (auto* e = PropInfo->PropType()->As<TEnumTypeInfo>())   // the view of an enumeration
//     for (Integer v = e->MinValue(); v <= e->MaxValue(); ++v) Names.Add(e->GetName(v));
//
// A TTypeInfo has a kind and a name; the views below add what the kind carries. TypeInfo<T>()
// (type_registry.h) answers the type information of a C++ type; a class's own is
// GetClassTypeInfo (class_info.h). Type information is made by the registry and never changes
// afterwards; callers hold pointers to it, never copies.
#pragma once

#include <vector>

#include "rtl/system/exceptions.h"
#include "rtl/system/export.h"
#include "rtl/system/interface.h"
#include "rtl/system/small_set.h"
#include "rtl/system/types.h"
#include "rtl/system/variant.h"

namespace rtl {

// A value that a property cannot take or give: an unknown enumeration name, a number out of
// range, a read or write of the wrong kind.
WEXRTL_DECLARE_EXCEPTION(EPropertyConvertError, EPropertyError);

enum TTypeKind : Byte {
  tkUnknown,
  tkInteger,      // integers of up to 32 bits
  tkChar,         // one-byte character
  tkEnumeration,  // an enumeration, Boolean among them
  tkFloat,        // every floating-point type, Currency and the date and time types
  tkString,       // short string (no C++ type maps to it)
  tkSet,          // a TSmallSet over an enumeration
  tkClass,        // a pointer to an object
  tkMethod,       // an event (TEvent)
  tkWChar,        // UTF-16 character
  tkLString,      // long 8-bit string (no C++ type maps to it)
  tkWString,      // WideString
  tkVariant,      // Variant
  tkArray,        // static array (no C++ type maps to it)
  tkRecord,       // record (no C++ type maps to it)
  tkInterface,    // TInterfacePtr of an interface
  tkInt64,        // 64-bit integer
  tkDynArray,     // dynamic array (no C++ type maps to it)
  tkUString,      // String, the platform's UTF-8 text
  tkClassRef,     // class reference (no C++ type maps to it)
  tkPointer,      // untyped pointer (no C++ type maps to it)
  tkProcedure,    // plain procedure (no C++ type maps to it)
};
using TTypeKinds = TSmallSet<TTypeKind>;

class TTypeInfo;
using PTypeInfo = const TTypeInfo*;

class WEXRTL_API TTypeInfo {
 public:
  TTypeInfo(TTypeKind Kind, String Name) : FKind(Kind), FName(std::move(Name)) {}
  TTypeInfo(const TTypeInfo&) = delete;
  TTypeInfo& operator=(const TTypeInfo&) = delete;
  virtual ~TTypeInfo();

  TTypeKind Kind() const { return FKind; }
  // The declared type's name: "Integer", "TDate", "Memo", "TComponent", "set of TFontStyle".
  const String& Name() const { return FName; }

  // The view of this type as View (TOrdinalTypeInfo, TEnumTypeInfo, …), or nil when the type is
  // not of a kind that View describes.
  template <class View>
  const View* As() const {
    return View::Holds(FKind) ? static_cast<const View*>(this) : nullptr;
  }

 private:
  TTypeKind FKind;
  String FName;
};

// The ordinal kinds: tkInteger, tkChar, tkWChar, tkInt64, tkEnumeration and tkSet. Every value is
// an Int64 from MinValue to MaxValue (a set's value is its element bits), read into a variant
// of kind VarType (varByte for a Byte, varBoolean for Boolean, varLongWord for a set, …).
class WEXRTL_API TOrdinalTypeInfo : public TTypeInfo {
 public:
  TOrdinalTypeInfo(TTypeKind Kind, String Name, TVarType VarType, Int64 MinValue, Int64 MaxValue)
      : TTypeInfo(Kind, std::move(Name)),
        FVarType(VarType),
        FMinValue(MinValue),
        FMaxValue(MaxValue) {}
  ~TOrdinalTypeInfo() override;
  static bool Holds(TTypeKind Kind) {
    return Kind == tkInteger || Kind == tkChar || Kind == tkWChar || Kind == tkInt64 ||
           Kind == tkEnumeration || Kind == tkSet;
  }

  TVarType VarType() const { return FVarType; }
  Int64 MinValue() const { return FMinValue; }
  Int64 MaxValue() const { return FMaxValue; }

 private:
  TVarType FVarType;
  Int64 FMinValue;
  Int64 FMaxValue;
};

// An enumeration: the values 0 to MaxValue, each with its name ("dsStrings", "True").
class WEXRTL_API TEnumTypeInfo : public TOrdinalTypeInfo {
 public:
  // Names must not be empty; Boolean is read into varBoolean, every other enumeration into
  // varInteger.
  TEnumTypeInfo(String Name, std::vector<String> Names, TVarType VarType = varInteger);
  ~TEnumTypeInfo() override;
  static bool Holds(TTypeKind Kind) { return Kind == tkEnumeration; }

  // The enumeration whose values this type takes: itself (the platform has no subranges).
  const TEnumTypeInfo* BaseType() const { return this; }
  // The name of Value; EPropertyConvertError when Value is outside MinValue to MaxValue.
  const String& GetName(Int64 Value) const;
  // The value named Name, compared ignoring the case of A to Z, or -1 when there is none.
  Integer IndexOf(std::string_view Name) const;

 private:
  std::vector<String> FNames;
};

// A set over an enumeration (CompType) of at most 32 values. MinValue is 0 and MaxValue has the
// bit of every element set, so every value in that range is a valid set.
class WEXRTL_API TSetTypeInfo : public TOrdinalTypeInfo {
 public:
  // EInvalidArgument when CompType has more than 32 values.
  explicit TSetTypeInfo(const TEnumTypeInfo* CompType);
  ~TSetTypeInfo() override;
  static bool Holds(TTypeKind Kind) { return Kind == tkSet; }

  const TEnumTypeInfo* CompType() const { return FCompType; }

 private:
  const TEnumTypeInfo* FCompType;
};

// An interface type, identified by its GUID.
class WEXRTL_API TInterfaceTypeInfo : public TTypeInfo {
 public:
  TInterfaceTypeInfo(String Name, const TGUID& Guid)
      : TTypeInfo(tkInterface, std::move(Name)), FGuid(Guid) {}
  ~TInterfaceTypeInfo() override;
  static bool Holds(TTypeKind Kind) { return Kind == tkInterface; }

  const TGUID& Guid() const { return FGuid; }

 private:
  TGUID FGuid;
};

// An event type: one per signature. Its name spells the parameters as the reflection facility
// knows their types: "procedure(TObject) of object", "procedure(TDataSet, var Integer) of
// object"; a parameter of a type it does not know shows as "untyped" (a pointer as "Pointer").
class WEXRTL_API TMethodTypeInfo : public TTypeInfo {
 public:
  explicit TMethodTypeInfo(const std::vector<String>& ParamTypeNames);
  ~TMethodTypeInfo() override;
  static bool Holds(TTypeKind Kind) { return Kind == tkMethod; }

  Integer ParamCount() const { return FParamCount; }

 private:
  Integer FParamCount;
};

}  // namespace rtl
