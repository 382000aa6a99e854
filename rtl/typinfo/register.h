// Publishing a class: the few lines, beside the class's RTL_IMPLEMENT_CLASS, that tell the
// reflection facility which properties the class publishes (and so what form files store and
// object-backed datasets show) and which of its methods a form file may bind events to.
//
//   RTL_IMPLEMENT_CLASS(TItem)
//   RTL_PUBLISHED(TItem) {
//     P.Property("Name", &TItem::GetName, &TItem::SetName).Attribute<FieldSizeAttribute>(40);
//     P.Property<Memo>("Notes", &TItem::FNotes, &TItem::FNotes);   // declared type Memo
//     P.Property("Count", &TItem::GetCount);                        // read-only
//     P.Property("Kind", &TItem::GetKind, &TItem::SetKind).Default(ikPlain);
//     P.Property("Caption", &TItem::GetCaption, &TItem::SetCaption)
//         .Stored(&TItem::IsCaptionStored);
//     P.Property("OnChange", &TItem::GetOnChange, &TItem::SetOnChange);   // an event
//     P.Method("ItemChanged", &TItem::ItemChanged);   // a handler to bind by name
//   }
//
// Property(Name, Reader, Writer): Reader is a const member function answering the value (or a
// const reference to it) or a pointer to a field; Writer, when given, a member function taking
// the value or a pointer to a field. Members of the class's bases will do. The declared type is
// the reader's value type, or the type given as template argument (a named type such as Memo,
// whose representation the accessors use). Properties are published in the order written, after
// the ancestors'; publishing an ancestor's property again (to narrow its type or change its
// default) keeps its place. Then, chained:
//   Default(Value)       for an ordinal property (integers, characters, Boolean, enumerations,
//                        sets): not stored in a form file while it has this value. Without it
//                        an ordinal property is always stored ("nodefault").
//   Stored(&C::IsXStored) or Stored(false): stored only while the function answers true.
//   Attribute<A>(Args…)  attaches a new A(Args…), A deriving TCustomAttribute.
// Method(Name, &C::Handler): Handler is a member function void(Args…), which an event of type
// TEvent<void(Args…)> can be bound to by name.
//
// Names must be identifiers and unique in their class (EInvalidArgument when the class's members
// are first used). The lines run once, the first time the class's published members are asked
// for. The accessors must be accessible where RTL_PUBLISHED stands: public, or opened to it
// with RTL_PUBLISHED_FRIEND(C) in the class body.
#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

#include "rtl/typinfo/attributes.h"
#include "rtl/typinfo/class_info.h"
#include "rtl/typinfo/publishing_internal.h"
#include "rtl/typinfo/type_registry.h"

namespace rtl {

// The chained settings of one published property (see the header comment).
template <class C, class Rep>
class TPropertyDeclaration {
 public:
  TPropertyDeclaration& Default(const Rep& Value) requires detail::IsOrdinalRepresentation<Rep> {
    FInfo.FDefault = detail::ToCarrier<Rep>(Value);
    return *this;
  }

  template <class B>
  TPropertyDeclaration& Stored(bool (B::*IsStored)() const) {
    static_assert(std::is_base_of_v<B, C>, "the stored function must be a member of the class");
    FInfo.FStored =
        std::make_unique<const detail::TStoredFunction<C, decltype(IsStored)>>(IsStored);
    return *this;
  }
  TPropertyDeclaration& Stored(bool Value) {
    FInfo.FStored = std::make_unique<const detail::TStoredConstant>(Value);
    return *this;
  }

  template <class A, class... Args>
  TPropertyDeclaration& Attribute(Args&&... Arguments) {
    static_assert(std::is_base_of_v<TCustomAttribute, A>, "an attribute derives TCustomAttribute");
    FInfo.FAttributes.push_back(std::make_unique<const A>(std::forward<Args>(Arguments)...));
    return *this;
  }

 private:
  template <class>
  friend class TPublisher;
  explicit TPropertyDeclaration(TPropInfo& Info) : FInfo(Info) {}

  TPropInfo& FInfo;
};

namespace detail {
// The template argument of Property when the declared type is the reader's value type.
struct TReaderType;

// Whether accessors of type V can hold the values of a type represented as Rep without losing
// any: V is Rep, or an enumeration whose underlying type is Rep, or a class type that converts
// to and from Rep (a number of another size would cut values).
template <class V, class Rep>
constexpr bool AccessorTypeFits() {
  if constexpr (std::is_same_v<V, Rep>) {
    return true;
  } else if constexpr (std::is_enum_v<V>) {
    return std::is_same_v<std::underlying_type_t<V>, Rep>;
  } else if constexpr (std::is_arithmetic_v<V> || std::is_arithmetic_v<Rep>) {
    return false;
  } else {
    return requires(V v, Rep r) {
      static_cast<Rep>(v);
      static_cast<V>(r);
    };
  }
}
}  // namespace detail

// What RTL_PUBLISHED hands its lines as P.
template <class C>
class TPublisher {
  static_assert(std::is_same_v<typename C::ThisClass, C>,
                "a class that publishes must declare its metaclass (RTL_DECLARE_CLASS)");

 public:
  explicit TPublisher(detail::TClassBuilder& Builder) : FBuilder(Builder) {}

  template <class Declared = detail::TReaderType, class Reader, class Writer = std::nullptr_t>
  auto Property(std::string_view Name, Reader Read, Writer Write = nullptr) {
    static_assert(std::is_member_pointer_v<Reader>,
                  "the reader is a const member function or a pointer to a field");
    static_assert(std::is_invocable_v<Reader, const C&>,
                  "the reader must be a const member of the class or of one of its bases");
    using V = std::remove_cvref_t<std::invoke_result_t<Reader, const C&>>;
    using D = std::conditional_t<std::is_same_v<Declared, detail::TReaderType>, V, Declared>;
    static_assert(detail::CReflectable<D>,
                  "the property's type has no type information: declare it with "
                  "RTL_ENUMERATION, RTL_NAMED_TYPE or RTL_INTERFACE_TYPE");
    using Rep = detail::RepresentationOf<D>;
    static_assert(detail::AccessorTypeFits<V, Rep>(),
                  "the accessors' type must be the declared type's representation, an "
                  "enumeration over it, or a type that converts to and from it");

    std::unique_ptr<const detail::TAccess> setter;
    if constexpr (!std::is_null_pointer_v<Writer>) {
      static_assert(std::is_member_object_pointer_v<Writer> || std::is_invocable_v<Writer, C&, V>,
                    "the writer is a member function taking the value or a pointer to a field");
      setter = std::make_unique<const detail::TMemberSetter<C, V, Rep, Writer>>(Write);
    }
    TPropInfo& info = FBuilder.AddProperty(
        Name, TypeInfo<D>(), std::make_unique<const detail::TMemberGetter<C, Rep, Reader>>(Read),
        std::move(setter));
    return TPropertyDeclaration<C, Rep>(info);
  }

  // The same publication seen through a base class B, so that code written once for B (a
  // catalogue of the properties B's descendants may publish) publishes B's accessors into C.
  template <class B>
  requires std::is_base_of_v<B, C> TPublisher<B> AsBase()
  const { return TPublisher<B>(FBuilder); }

  template <class B, class... Args>
  void Method(std::string_view Name, void (B::*Handler)(Args...)) {
    static_assert(std::is_base_of_v<B, C>, "the method must be a member of the class");
    FBuilder.AddMethod(
        std::make_unique<const detail::TMemberMethodInfo<C, B, Args...>>(Name, Handler));
  }

 private:
  detail::TClassBuilder& FBuilder;
};

// Attaches a class's publication to its type information while it lives: RTL_PUBLISHED makes
// one at namespace scope, so that the class publishes while its library is loaded.
template <class C>
class TPublication {
 public:
  using TDescribe = void (*)(TPublisher<C>& P);

  explicit TPublication(TDescribe Describe) : FClass(C::StaticClass()) {
    detail::SetClassPublisher(FClass, [Describe](detail::TClassBuilder& Builder) {
      TPublisher<C> publisher(Builder);
      Describe(publisher);
    });
  }
  ~TPublication() { detail::SetClassPublisher(FClass, nullptr); }
  TPublication(const TPublication&) = delete;
  TPublication& operator=(const TPublication&) = delete;

 private:
  TClass FClass;
};

}  // namespace rtl

// In the class's source, at namespace scope inside its namespace, followed by the lines in
// braces: publishes the members of Name (see above).
#define RTL_PUBLISHED(Name)                                                                        \
  void RtlPublish##Name(::rtl::TPublisher<Name>& P);                                               \
  [[maybe_unused]] static const ::rtl::TPublication<Name> RtlPublication##Name(&RtlPublish##Name); \
  void RtlPublish##Name([[maybe_unused]] ::rtl::TPublisher<Name>& P)

// In the class body: lets RTL_PUBLISHED(Name) use the class's protected and private members.
#define RTL_PUBLISHED_FRIEND(Name) friend void RtlPublish##Name(::rtl::TPublisher<Name>& P)
