// The machinery behind register.h: the type-erased accessors a TPropInfo holds, their typed
// implementations over a class's member functions and fields, typed published methods, and the
// builder that collects a class's members. Not for use outside rtl/typinfo and register.h.
//
// An accessor reads or writes a property through one carrier type, chosen by the kind of the
// property's representation:
//   ordinal (integers, characters, Boolean, enumerations, sets): Int64, a set's bits
//   float, strings, Variant, interfaces: Variant, in its native kind
//   class: TObject*
//   event: TMethod to read, TMethodAssignment to write
// The functions of typinfo.h check the instance's class, the kind, writability, ranges and
// interface support before they call an accessor, so accessors only convert and call.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "rtl/classes/event.h"
#include "rtl/classes/object.h"
#include "rtl/system/variant.h"
#include "rtl/typinfo/class_info.h"
#include "rtl/typinfo/type_registry.h"

namespace rtl::detail {

class WEXRTL_API TAccess {
 public:
  TAccess() = default;
  TAccess(const TAccess&) = delete;
  TAccess& operator=(const TAccess&) = delete;
  virtual ~TAccess();
};

template <class Carrier>
class TGetter : public TAccess {
 public:
  virtual Carrier Get(const TObject& Instance) const = 0;
};

template <class Carrier>
class TSetter : public TAccess {
 public:
  virtual void Set(TObject& Instance, const Carrier& Value) const = 0;
};

// What an event setter is given: the published method to bind and its object (Data is of the
// method's class), or a nil Method to clear the event.
struct TMethodAssignment {
  PMethodInfo Method = nullptr;
  TObject* Data = nullptr;
};

// --- Carriers and conversions, by representation.

template <class Rep>
inline constexpr bool IsOrdinalRepresentation =
    std::is_integral_v<Rep> || std::is_enum_v<Rep> || TIsSmallSet<Rep>::value;

enum class TCarrierKind { Ordinal, Value, Object, Event };

template <class Rep>
constexpr TCarrierKind CarrierKindOf() {
  if constexpr (IsOrdinalRepresentation<Rep>) {
    return TCarrierKind::Ordinal;
  } else if constexpr (CClassPointer<Rep>) {
    return TCarrierKind::Object;
  } else if constexpr (TIsEvent<Rep>::value) {
    return TCarrierKind::Event;
  } else {
    return TCarrierKind::Value;
  }
}

template <TCarrierKind Kind>
struct TCarrierTypes {
  using Get = Variant;
  using Set = Variant;
};
template <>
struct TCarrierTypes<TCarrierKind::Ordinal> {
  using Get = Int64;
  using Set = Int64;
};
template <>
struct TCarrierTypes<TCarrierKind::Object> {
  using Get = TObject*;
  using Set = TObject*;
};
template <>
struct TCarrierTypes<TCarrierKind::Event> {
  using Get = TMethod;
  using Set = TMethodAssignment;
};

// The carriers through which properties represented as Rep are read and written.
template <class Rep>
using TGetCarrier = typename TCarrierTypes<CarrierKindOf<Rep>()>::Get;
template <class Rep>
using TSetCarrier = typename TCarrierTypes<CarrierKindOf<Rep>()>::Set;

// A published method of the signature void(Args...), which makes handlers calling it.
template <class TSignature>
class TTypedMethodInfo;
template <class... Args>
class TTypedMethodInfo<void(Args...)> : public TMethodInfo {
 public:
  using TMethodInfo::TMethodInfo;
  // An event whose handler calls this method of Data, an object of OwnerClass.
  virtual TEvent<void(Args...)> Bind(TObject* Data) const = 0;
};

// Single from a variant: EVariantOverflowError for a finite value beyond its range.
WEXRTL_API Single VariantToSingle(const Variant& Value);

// A value as its carrier.
template <class Rep>
TGetCarrier<Rep> ToCarrier(const Rep& Value) {
  if constexpr (TIsSmallSet<Rep>::value) {
    return Value.Bits();
  } else if constexpr (std::is_same_v<Rep, char>) {
    return static_cast<unsigned char>(Value);
  } else if constexpr (IsOrdinalRepresentation<Rep>) {
    return static_cast<Int64>(Value);
  } else if constexpr (std::is_floating_point_v<Rep>) {
    return Variant(static_cast<double>(Value));
  } else if constexpr (std::is_same_v<Rep, TDate> || std::is_same_v<Rep, TTime>) {
    return Variant(static_cast<TDateTime>(Value));
  } else if constexpr (std::is_same_v<Rep, TInterfacePtr<IDispatch>>) {
    return Variant(Value.Get());
  } else if constexpr (TIsInterfacePtr<Rep>::value) {
    return Variant(static_cast<IInterface*>(Value.Get()));
  } else if constexpr (CClassPointer<Rep>) {
    return Value;
  } else if constexpr (TIsEvent<Rep>::value) {
    return TMethod{Value.GetData(), Value.GetMethodName(), static_cast<bool>(Value)};
  } else {
    return Variant(Value);
  }
}

// A carrier as a value. The callers checked what the conversion cannot: an ordinal's range, an
// object's class, an interface's support, a method's signature.
template <class Rep>
Rep FromCarrier(const TSetCarrier<Rep>& Value) {
  if constexpr (TIsSmallSet<Rep>::value) {
    return Rep::FromBits(static_cast<std::uint32_t>(Value));
  } else if constexpr (std::is_same_v<Rep, bool>) {
    return Value != 0;
  } else if constexpr (IsOrdinalRepresentation<Rep> || CClassPointer<Rep>) {
    return static_cast<Rep>(Value);
  } else if constexpr (TIsEvent<Rep>::value) {
    if (Value.Method == nullptr) return Rep();
    using TSignature = typename TIsEvent<Rep>::Signature;
    return static_cast<const TTypedMethodInfo<TSignature>&>(*Value.Method).Bind(Value.Data);
  } else if constexpr (std::is_same_v<Rep, Single>) {
    return VariantToSingle(Value);
  } else if constexpr (std::is_floating_point_v<Rep>) {
    return static_cast<Rep>(Value.AsDouble());
  } else if constexpr (std::is_same_v<Rep, Currency>) {
    return Value.AsCurrency();
  } else if constexpr (std::is_same_v<Rep, TDateTime> || std::is_same_v<Rep, TDate> ||
                       std::is_same_v<Rep, TTime>) {
    return Rep(Value.AsDateTime());
  } else if constexpr (std::is_same_v<Rep, String>) {
    return Value.AsString();
  } else if constexpr (std::is_same_v<Rep, WideString>) {
    return Value.AsWideString();
  } else if constexpr (std::is_same_v<Rep, Variant>) {
    return Value;
  } else {
    static_assert(TIsInterfacePtr<Rep>::value);
    Rep typed;
    Supports(Value.AsInterface(), typed);
    return typed;
  }
}

// --- Accessors over members of C.

// Reader is a const member function answering the value or a pointer to a field; its value is
// converted to Rep, the representation of the property's declared type.
template <class C, class Rep, class Reader>
class TMemberGetter final : public TGetter<TGetCarrier<Rep>> {
 public:
  explicit TMemberGetter(Reader Read) : FRead(Read) {}
  TGetCarrier<Rep> Get(const TObject& Instance) const override {
    // The caller checked that Instance is a C.
    decltype(auto) value = std::invoke(FRead, static_cast<const C&>(Instance));
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, Rep>) {
      return ToCarrier<Rep>(value);
    } else {
      return ToCarrier<Rep>(static_cast<Rep>(value));
    }
  }

 private:
  Reader FRead;
};

// Writer is a member function taking the value or a pointer to a field of type V.
template <class C, class V, class Rep, class Writer>
class TMemberSetter final : public TSetter<TSetCarrier<Rep>> {
 public:
  explicit TMemberSetter(Writer Write) : FWrite(Write) {}
  void Set(TObject& Instance, const TSetCarrier<Rep>& Value) const override {
    C& target = static_cast<C&>(Instance);
    if constexpr (std::is_member_object_pointer_v<Writer>) {
      std::invoke(FWrite, target) = static_cast<V>(FromCarrier<Rep>(Value));
    } else {
      std::invoke(FWrite, target, static_cast<V>(FromCarrier<Rep>(Value)));
    }
  }

 private:
  Writer FWrite;
};

// A stored function: a const member function answering whether the property is stored.
template <class C, class IsStored>
class TStoredFunction final : public TGetter<bool> {
 public:
  explicit TStoredFunction(IsStored Function) : FFunction(Function) {}
  bool Get(const TObject& Instance) const override {
    return std::invoke(FFunction, static_cast<const C&>(Instance));
  }

 private:
  IsStored FFunction;
};

class WEXRTL_API TStoredConstant final : public TGetter<bool> {
 public:
  explicit TStoredConstant(bool Stored) : FStored(Stored) {}
  ~TStoredConstant() override;
  bool Get(const TObject&) const override { return FStored; }

 private:
  bool FStored;
};

// A published method of C: Handler, a member function of C or of one of its bases.
template <class C, class B, class... Args>
class TMemberMethodInfo final : public TTypedMethodInfo<void(Args...)> {
 public:
  using THandler = void (B::*)(Args...);
  TMemberMethodInfo(std::string_view Name, THandler Handler)
      : TTypedMethodInfo<void(Args...)>(Name, TypeInfo<TEvent<void(Args...)>>(), C::StaticClass()),
        FHandler(Handler) {}

  TEvent<void(Args...)> Bind(TObject* Data) const override {
    C* target = static_cast<C*>(Data);
    THandler handler = FHandler;
    return TEvent<void(Args...)>(
        [target, handler](Args... Arguments) {
          (target->*handler)(std::forward<Args>(Arguments)...);
        },
        Data, this->Name());
  }

 private:
  THandler FHandler;
};

// Collects the members one class publishes, checking their names.
class WEXRTL_API TClassBuilder {
 public:
  explicit TClassBuilder(TClass AClass) : FClass(AClass) {}

  // Adds a property; Setter is nil for a read-only one. EInvalidArgument for a name that is not
  // an identifier or that this class publishes already.
  TPropInfo& AddProperty(std::string_view Name, PTypeInfo PropType,
                         std::unique_ptr<const TAccess> Getter,
                         std::unique_ptr<const TAccess> Setter);
  // Adds a method, with the same checks of its name.
  void AddMethod(std::unique_ptr<const TMethodInfo> Method);

  std::vector<std::unique_ptr<TPropInfo>>& Properties() { return FProperties; }
  std::vector<std::unique_ptr<const TMethodInfo>>& Methods() { return FMethods; }

 private:
  void CheckName(std::string_view Name) const;

  TClass FClass;
  std::vector<std::unique_ptr<TPropInfo>> FProperties;
  std::vector<std::unique_ptr<const TMethodInfo>> FMethods;
};

}  // namespace rtl::detail
