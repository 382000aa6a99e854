// The type registry: the one TTypeInfo of every C++ type that a published property may have,
// and how the owner of a type declares it, in one line beside the type (no semicolon after it):
//
//   enum TDataStorage : Byte { dsStrings, dsStorage };
//   RTL_ENUMERATION(TDataStorage, dsStrings, dsStorage)   // the names, checked against the values
//
//   struct Memo final {};
//   RTL_NAMED_TYPE(Memo, String)                          // a string type with its own identity
//
//   RTL_INTERFACE_TYPE(IGreeter)                          // an interface with a static IID
//
//   TypeInfo<TDataStorage>()->Name();                     // "TDataStorage"
//   TypeInfo<Memo>() != TypeInfo<String>();               // true
//
// Known without a declaration: the platform's named types, Boolean (bool), ShortInt, SmallInt,
// Integer, Int64, Byte, Word, Cardinal, AnsiChar (char), WideChar, Single, Double, Extended,
// Currency, TDateTime, TDate, TTime, String, WideString, Variant, IInterface, IDispatch and
// TTypeKind; pointers to classes that declare their metaclass (TFont*); TSmallSet<E> over a
// declared enumeration ("set of E"); TEvent<void(Args...)>, one type per signature;
// TInterfacePtr<I> of a declared interface, which is the type of I. Any other type is a
// compile-time error.
//
// RTL_ENUMERATION lists every enumerator, in order, starting with the one whose value is 0; a
// list out of order does not compile. RTL_NAMED_TYPE gives a type the identity of a new named
// type whose values are held as Representation: an integer of up to 64 bits (not UInt64), a
// floating-point, date or currency type, String, WideString or Variant. The type is a tag struct
// as above, or an enumeration whose underlying type is Representation, or a class that converts
// to and from it; properties declared with it take accessors of Representation or of the type
// itself. A type alias (using TColor = Integer) is not a type of its own: to give it an identity,
// name a tag after it in a namespace of its own.
//
// Type information is made on first use and lives until the process ends; TypeInfo<T>() answers
// the same pointer in every library of the process. Not thread-safe, like the rest of the
// component model.
#pragma once

#include <concepts>
#include <initializer_list>
#include <limits>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "rtl/classes/event.h"
#include "rtl/classes/object.h"
#include "rtl/system/currency.h"
#include "rtl/system/datetime.h"
#include "rtl/system/interface.h"
#include "rtl/system/small_set.h"
#include "rtl/system/variant.h"
#include "rtl/typinfo/type_info.h"

namespace rtl {

template <class T>
struct TTypeTag {
  using Type = T;
};

// What the declaration macros say about a type; RtlDescribeType(TTypeTag<T>) answers one.
template <class TRepresentation>
struct TNamedTypeDescription {
  using Representation = TRepresentation;
  const char* Name;
};
struct TEnumDescription {
  const char* Name;
  const char* Names;  // the enumerators as the declaration lists them, separated by commas
};
struct TInterfaceDescription {
  const char* Name;
};

template <class T>
PTypeInfo TypeInfo();

namespace detail {

template <class T>
concept CDescribed = requires {
  RtlDescribeType(TTypeTag<T>{});
};

template <class T>
struct TIsSmallSet : std::false_type {};
template <class E>
struct TIsSmallSet<TSmallSet<E>> : std::true_type {
  using Element = E;
};

template <class T>
struct TIsEvent : std::false_type {};
template <class... Args>
struct TIsEvent<TEvent<void(Args...)>> : std::true_type {
  using Signature = void(Args...);
};

template <class T>
struct TIsInterfacePtr : std::false_type {};
template <class I>
struct TIsInterfacePtr<TInterfacePtr<I>> : std::true_type {
  using Interface = I;
};

template <class T>
concept CClassPointer =
    std::is_pointer_v<T> && std::is_base_of_v<TObject, std::remove_cv_t<std::remove_pointer_t<T>>>;

// A type the registry can describe.
template <class T>
concept CReflectable = CDescribed<T> || CClassPointer<T> || TIsSmallSet<T>::value ||
    TIsEvent<T>::value || TIsInterfacePtr<T>::value;

// The C++ type that holds the values of a declared type T.
template <class T>
auto RepresentationTag() {
  if constexpr (CDescribed<T>) {
    using TDescription = decltype(RtlDescribeType(TTypeTag<T>{}));
    if constexpr (std::is_same_v<TDescription, TInterfaceDescription>) {
      return TTypeTag<TInterfacePtr<T>>{};
    } else if constexpr (std::is_same_v<TDescription, TEnumDescription>) {
      return TTypeTag<T>{};
    } else {
      return TTypeTag<typename TDescription::Representation>{};
    }
  } else {
    return TTypeTag<T>{};
  }
}
template <class T>
using RepresentationOf = typename decltype(RepresentationTag<T>())::Type;

// True when the values list the enumeration's values 0, 1, 2, … in order.
template <class E>
constexpr bool ListsValuesInOrder(std::initializer_list<E> Values) {
  Int64 expected = 0;
  for (E value : Values) {
    if (static_cast<Int64>(value) != expected++) return false;
  }
  return true;
}

// The registry: the type information of Type, made by Make on the first request.
WEXRTL_API PTypeInfo RegisteredType(const std::type_info& Type,
                                    std::unique_ptr<TTypeInfo> (*Make)());
// The type information of a class (class_info.h): GetClassTypeInfo as a PTypeInfo.
WEXRTL_API PTypeInfo ClassTypeInfoOf(TClass AClass);

// Makers of the kinds whose data the registry works out itself.
WEXRTL_API std::unique_ptr<TTypeInfo> MakeEnumType(const TEnumDescription& Description,
                                                   TVarType VarType);
WEXRTL_API std::unique_ptr<TTypeInfo> MakeSetType(PTypeInfo CompType);
WEXRTL_API std::unique_ptr<TTypeInfo> MakeMethodType(std::initializer_list<String> ParamTypeNames);

// How a parameter of an event type is named in the event type's name.
template <class P>
String ParamTypeName() {
  using T = std::remove_cvref_t<P>;
  String modifier;
  if constexpr (std::is_lvalue_reference_v<P>) {
    modifier = std::is_const_v<std::remove_reference_t<P>> ? "const " : "var ";
  }
  if constexpr (CClassPointer<T>) {
    return modifier + std::remove_cv_t<std::remove_pointer_t<T>>::StaticClass()->ClassName();
  } else if constexpr (CReflectable<T>) {
    return modifier + TypeInfo<T>()->Name();
  } else if constexpr (std::is_pointer_v<T>) {
    return modifier + "Pointer";
  } else {
    return modifier + "untyped";
  }
}

template <class TSignature>
struct TEventTypeMaker;
template <class... Args>
struct TEventTypeMaker<TEvent<void(Args...)>> {
  static std::unique_ptr<TTypeInfo> Make() { return MakeMethodType({ParamTypeName<Args>()...}); }
};

template <class Rep>
constexpr TTypeKind OrdinalKindOf() {
  if constexpr (std::is_same_v<Rep, char>) {
    return tkChar;
  } else if constexpr (std::is_same_v<Rep, char16_t>) {
    return tkWChar;
  } else {
    return sizeof(Rep) == 8 ? tkInt64 : tkInteger;
  }
}

template <class Rep>
constexpr TVarType OrdinalVarTypeOf() {
  if constexpr (std::is_same_v<Rep, char>) {
    return varByte;
  } else if constexpr (std::is_same_v<Rep, char16_t>) {
    return varWord;
  } else if constexpr (std::is_signed_v<Rep>) {
    return sizeof(Rep) == 1   ? varShortInt
           : sizeof(Rep) == 2 ? varSmallInt
           : sizeof(Rep) == 4 ? varInteger
                              : varInt64;
  } else {
    return sizeof(Rep) == 1 ? varByte : sizeof(Rep) == 2 ? varWord : varLongWord;
  }
}

template <class Rep>
inline constexpr bool IsFloatRepresentation =
    std::is_floating_point_v<Rep> || std::is_same_v<Rep, Currency> ||
    std::is_same_v<Rep, TDateTime> || std::is_same_v<Rep, TDate> || std::is_same_v<Rep, TTime>;

// A named type over Rep.
template <class Rep>
std::unique_ptr<TTypeInfo> MakeNamedType(const char* Name) {
  if constexpr (std::is_integral_v<Rep> && !std::is_same_v<Rep, bool> &&
                sizeof(Rep) <= sizeof(Int64) &&
                !(std::is_unsigned_v<Rep> && sizeof(Rep) == sizeof(Int64))) {
    // A one-byte character counts from 0 to 255, whatever the signedness of char.
    using TRange = std::conditional_t<std::is_same_v<Rep, char>, unsigned char, Rep>;
    return std::make_unique<TOrdinalTypeInfo>(OrdinalKindOf<Rep>(), Name, OrdinalVarTypeOf<Rep>(),
                                              std::numeric_limits<TRange>::min(),
                                              std::numeric_limits<TRange>::max());
  } else if constexpr (IsFloatRepresentation<Rep>) {
    return std::make_unique<TTypeInfo>(tkFloat, Name);
  } else if constexpr (std::is_same_v<Rep, String>) {
    return std::make_unique<TTypeInfo>(tkUString, Name);
  } else if constexpr (std::is_same_v<Rep, WideString>) {
    return std::make_unique<TTypeInfo>(tkWString, Name);
  } else {
    static_assert(std::is_same_v<Rep, Variant>,
                  "a named type is held as an integer of up to 64 bits (not UInt64), a "
                  "floating-point, date or currency type, String, WideString or Variant");
    return std::make_unique<TTypeInfo>(tkVariant, Name);
  }
}

template <class T>
std::unique_ptr<TTypeInfo> MakeTypeInfo() {
  if constexpr (TIsSmallSet<T>::value) {
    using E = typename TIsSmallSet<T>::Element;
    static_assert(
        requires {
          { RtlDescribeType(TTypeTag<E>{}) } -> std::same_as<TEnumDescription>;
        },
        "a set's elements must be an enumeration declared with RTL_ENUMERATION");
    return MakeSetType(TypeInfo<E>());
  } else if constexpr (TIsEvent<T>::value) {
    return TEventTypeMaker<T>::Make();
  } else {
    const auto description = RtlDescribeType(TTypeTag<T>{});
    using TDescription = std::remove_const_t<decltype(description)>;
    if constexpr (std::is_same_v<TDescription, TEnumDescription>) {
      return MakeEnumType(description, std::is_same_v<T, bool> ? varBoolean : varInteger);
    } else if constexpr (std::is_same_v<TDescription, TInterfaceDescription>) {
      return std::make_unique<TInterfaceTypeInfo>(description.Name, T::IID);
    } else {
      return MakeNamedType<typename TDescription::Representation>(description.Name);
    }
  }
}

}  // namespace detail

// The type information of T, a type the registry knows (see above).
template <class T>
PTypeInfo TypeInfo() {
  static_assert(detail::CReflectable<T>,
                "the type has no type information: declare it with RTL_ENUMERATION, "
                "RTL_NAMED_TYPE or RTL_INTERFACE_TYPE");
  if constexpr (detail::CClassPointer<T>) {
    using TClassOfT = std::remove_cv_t<std::remove_pointer_t<T>>;
    static_assert(std::is_same_v<typename TClassOfT::ThisClass, TClassOfT>,
                  "the class must declare its metaclass (RTL_DECLARE_CLASS)");
    return detail::ClassTypeInfoOf(TClassOfT::StaticClass());
  } else if constexpr (detail::TIsInterfacePtr<T>::value) {
    return TypeInfo<typename detail::TIsInterfacePtr<T>::Interface>();
  } else {
    static const PTypeInfo info = detail::RegisteredType(typeid(T), &detail::MakeTypeInfo<T>);
    return info;
  }
}

// --- The platform's named types.

constexpr TEnumDescription RtlDescribeType(TTypeTag<bool>) { return {"Boolean", "False, True"}; }
constexpr TNamedTypeDescription<char> RtlDescribeType(TTypeTag<char>) { return {"AnsiChar"}; }

}  // namespace rtl

// At namespace scope, in the namespace of Type: declares the enumeration Type with the names of
// its values, which are listed in order from 0.
#define RTL_ENUMERATION(Type, ...)                                                            \
  [[maybe_unused]] constexpr ::rtl::TEnumDescription RtlDescribeType(::rtl::TTypeTag<Type>) { \
    static_assert(::rtl::detail::ListsValuesInOrder<Type>({__VA_ARGS__}),                     \
                  #Type ": list every value by name, in order from the value 0");             \
    return {#Type, #__VA_ARGS__};                                                             \
  }

// At namespace scope, in the namespace of Type: declares Type as a named type of its own whose
// values are held as Representation.
#define RTL_NAMED_TYPE(Type, Representation)                                               \
  [[maybe_unused]] constexpr ::rtl::TNamedTypeDescription<Representation> RtlDescribeType( \
      ::rtl::TTypeTag<Type>) {                                                             \
    return {#Type};                                                                        \
  }

// At namespace scope, in the namespace of Type: declares the interface Type (which has a static
// IID) by its name.
#define RTL_INTERFACE_TYPE(Type)                                                                   \
  [[maybe_unused]] constexpr ::rtl::TInterfaceDescription RtlDescribeType(::rtl::TTypeTag<Type>) { \
    return {#Type};                                                                                \
  }

namespace rtl {

RTL_NAMED_TYPE(ShortInt, ShortInt)
RTL_NAMED_TYPE(SmallInt, SmallInt)
RTL_NAMED_TYPE(Integer, Integer)
RTL_NAMED_TYPE(Int64, Int64)
RTL_NAMED_TYPE(Byte, Byte)
RTL_NAMED_TYPE(Word, Word)
RTL_NAMED_TYPE(Cardinal, Cardinal)
RTL_NAMED_TYPE(WideChar, WideChar)
RTL_NAMED_TYPE(Single, Single)
RTL_NAMED_TYPE(Double, Double)
RTL_NAMED_TYPE(Extended, Extended)
RTL_NAMED_TYPE(Currency, Currency)
RTL_NAMED_TYPE(TDateTime, TDateTime)
RTL_NAMED_TYPE(TDate, TDate)
RTL_NAMED_TYPE(TTime, TTime)
RTL_NAMED_TYPE(String, String)
RTL_NAMED_TYPE(WideString, WideString)
RTL_NAMED_TYPE(Variant, Variant)
RTL_INTERFACE_TYPE(IInterface)
RTL_INTERFACE_TYPE(IDispatch)

RTL_ENUMERATION(TTypeKind, tkUnknown, tkInteger, tkChar, tkEnumeration, tkFloat, tkString, tkSet,
                tkClass, tkMethod, tkWChar, tkLString, tkWString, tkVariant, tkArray, tkRecord,
                tkInterface, tkInt64, tkDynArray, tkUString, tkClassRef, tkPointer, tkProcedure)

}  // namespace rtl
