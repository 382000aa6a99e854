// TObject, the root of the platform's classes, and TMetaClass, the run-time description of a
// class: its name, its parent, how to make an instance of it, and the reflection facility's
// table of its published members. TClass is a reference to a metaclass; the registry finds
// classes by name, which is how form files name the classes of the objects they hold.
//
// Each class declares its metaclass in one line at its definition and defines it in its source:
//
//   class TShape : public TComponent {
//     RTL_DECLARE_CLASS(TShape, TComponent)
//    public:
//     explicit TShape(TComponent* AOwner);
//   };
//   RTL_IMPLEMENT_CLASS(TShape)              // in the source, inside the class's namespace
//
//   RegisterClass(TShape::StaticClass());    // or RTL_REGISTER_CLASS(TShape) in the source
//   TClass c = FindClass("TShape");
//   TComponent* s = c->Create(Form);         // the virtual constructor: a TShape owned by Form
//
// A class that does not declare its metaclass shares its parent's: it reports the parent's
// name, and its metaclass makes instances of the parent. A class template declares it with
// RTL_DECLARE_CLASS_TEMPLATE, and each of its instantiations then has a metaclass of its own
// that reports the template's name with its arguments, "TRefusingDataSet<TMemoryDataSet>".
//
// The metaclasses and the registry belong to the thread that uses the components (see
// component.h); nothing here takes a lock.
#pragma once

#include <initializer_list>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "rtl/system/exceptions.h"
#include "rtl/system/export.h"
#include "rtl/system/types.h"

namespace rtl {

class TObject;
class TComponent;
class TMetaClass;
// The reflection facility's description of a class's published members (rtl/typinfo).
class TTypeInfo;

using TClass = TMetaClass*;

// FindClass could not find a class of that name.
WEXRTL_DECLARE_EXCEPTION(EClassNotFound, EFilerError);

class WEXRTL_API TMetaClass {
 public:
  // Makes a new instance; AOwner is passed on to a component class's constructor and is nil for
  // any other class.
  using TFactory = TObject* (*)(TComponent* AOwner);

  // The factory RTL_IMPLEMENT_CLASS gives class T: none for an abstract class or one without a
  // suitable constructor, T(AOwner) for a component class, T() for any other.
  template <class T>
  static constexpr TFactory FactoryOf();

  // Name is the class's bare name ("TComponent"), or a template's with its arguments
  // ("TObjectList<TCustomer>"); Parent is nil only for TObject. TypeId is the C++ type the
  // metaclass describes (nil when there is none), and OverridesNotification says whether that
  // type overrides TComponent::Notification; the declaration macros below work both out.
  TMetaClass(String Name, TClass Parent, TFactory Factory, const std::type_info* TypeId = nullptr,
             bool OverridesNotification = false);
  TMetaClass(const TMetaClass&) = delete;
  TMetaClass& operator=(const TMetaClass&) = delete;

  const String& ClassName() const { return FClassName; }
  TClass ClassParent() const { return FClassParent; }
  // True when this class is AClass or descends from it; false for a nil AClass.
  bool InheritsFrom(const TMetaClass* AClass) const;
  // False for an abstract class and for one that has no constructor its metaclass can call.
  bool CanCreate() const { return FFactory != nullptr; }

  // The virtual constructor. Create() makes an instance without owner (a component class gets a
  // nil owner); Create(AOwner) makes a component owned by AOwner and is for component classes
  // only. A class that cannot be created raises EInvalidOperation, Create(AOwner) on a class
  // that is not a component class EInvalidCast; the caller owns what it gets unless AOwner does.
  TObject* Create() const;
  TComponent* Create(TComponent* AOwner) const;

  // Whether Obj is an instance of exactly the C++ type this metaclass was declared for, rather
  // than of a descendant that shares it (one that declares no metaclass of its own).
  bool DescribesExactly(const TObject* Obj) const;
  // Whether instances of the class have their own Notification (component.h): the component
  // model tells only those, and the components owning others, of removals in their owner's
  // tree. A class whose Notification cannot be told apart (overloaded) counts as having one.
  bool OverridesNotification() const { return FOverridesNotification; }

  // The reflection facility's table of this class's published members, or nil when it has none.
  // rtl/typinfo fills it; nothing else writes it.
  const TTypeInfo* ClassInfo() const { return FClassInfo; }
  void SetClassInfo(const TTypeInfo* Info) { FClassInfo = Info; }

 private:
  String FClassName;
  TClass FClassParent;
  TFactory FFactory;
  const std::type_info* FTypeId;
  bool FOverridesNotification;
  const TTypeInfo* FClassInfo = nullptr;
};

// The class that declares the member a pointer to member of type P points to.
template <class P>
struct TMemberClassOf;
template <class C, class M>
struct TMemberClassOf<M C::*> {
  using Type = C;
};

// The root class. Objects are identities: they are not copied (TPersistent::Assign copies
// content) and are destroyed through a pointer to any of their classes.
class WEXRTL_API TObject {
 public:
  // RTL_DECLARE_CLASS gives every class these; TObject declares its own.
  using ThisClass = TObject;
  static TClass StaticClass();
  virtual TClass ClassType() const;

  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject();

  const String& ClassName() const { return ClassType()->ClassName(); }
  bool InheritsFrom(const TMetaClass* AClass) const { return ClassType()->InheritsFrom(AClass); }
};

// The "is" test: Obj is an instance of AClass or of a descendant. False for a nil Obj.
inline bool Is(const TObject* Obj, const TMetaClass* AClass) {
  return Obj != nullptr && Obj->InheritsFrom(AClass);
}
template <class T>
bool Is(const TObject* Obj) {
  static_assert(std::is_same_v<typename T::ThisClass, T>, "the class must declare its metaclass");
  return Is(Obj, T::StaticClass());
}

// The registry of classes by name. Names compare ignoring the case of A to Z, as identifiers
// of form files do. Registering a class again does nothing; registering another class under a
// name already taken raises EFilerError. UnRegisterClass forgets a class (and does nothing for
// one that is not registered). A nil class is ignored.
WEXRTL_API void RegisterClass(TClass AClass);
WEXRTL_API void RegisterClasses(std::initializer_list<TClass> Classes);
WEXRTL_API void UnRegisterClass(TClass AClass);
// The registered class of that name: GetClass answers nil when there is none, FindClass raises
// EClassNotFound.
WEXRTL_API TClass GetClass(std::string_view ClassName);
WEXRTL_API TClass FindClass(std::string_view ClassName);

// Keeps a class registered while it lives: RTL_REGISTER_CLASS puts one at namespace scope of a
// source file, so that the class is registered when its library loads and forgotten when it
// unloads.
class WEXRTL_API TClassRegistration {
 public:
  explicit TClassRegistration(TClass AClass);
  TClassRegistration(const TClassRegistration&) = delete;
  TClassRegistration& operator=(const TClassRegistration&) = delete;
  ~TClassRegistration();

 private:
  TClass FClass;
};

// The class name of an instantiation of the template named Name with the classes Args:
// "Name<A1, A2>", each argument under its own class name.
template <class... Args>
String TemplateClassName(std::string_view Name) {
  static_assert((std::is_base_of_v<TObject, Args> && ...),
                "the arguments of a class template with a metaclass are classes");
  String result(Name);
  const char* separator = "<";
  ((result += separator, result += Args::StaticClass()->ClassName(), separator = ", "), ...);
  return result + ">";
}

template <class T>
constexpr TMetaClass::TFactory TMetaClass::FactoryOf() {
  if constexpr (std::is_abstract_v<T>) {
    return nullptr;
  } else if constexpr (std::is_base_of_v<TComponent, T>) {
    if constexpr (std::is_constructible_v<T, TComponent*>) {
      return [](TComponent* AOwner) -> TObject* { return new T(AOwner); };
    } else {
      return nullptr;
    }
  } else if constexpr (std::is_default_constructible_v<T>) {
    return [](TComponent*) -> TObject* { return new T(); };
  } else {
    return nullptr;
  }
}

}  // namespace rtl

// Whether the class Name overrides TComponent::Notification, for its metaclass. Expanded inside
// a member of Name, so that a protected override is within reach; the address of the member
// names the class that declares it. A class that is no component has none.
// clang-format off
#define RTL_OVERRIDES_NOTIFICATION_(Name)                                                      \
  []<class C = Name>() {                                                                       \
    if constexpr (requires { &C::Notification; }) {                                            \
      return !std::is_same_v<typename ::rtl::TMemberClassOf<decltype(&C::Notification)>::Type, \
                             ::rtl::TComponent>;                                               \
    } else {                                                                                   \
      return std::is_base_of_v<::rtl::TComponent, C>;                                          \
    }                                                                                          \
  }()
// clang-format on

// In the class body, first: declares the class's metaclass and names its base as Inherited
// (so that overrides can call Inherited::Loaded() and the like). Leaves the access private.
#define RTL_DECLARE_CLASS(Name, Base)       \
 public:                                    \
  using ThisClass = Name;                   \
  using Inherited = Base;                   \
  static ::rtl::TClass StaticClass();       \
  ::rtl::TClass ClassType() const override; \
                                            \
 private:

// In the body of a class template, first: RTL_DECLARE_CLASS for a template, whose metaclass is
// defined in place, one per instantiation. Name is the template's name, Base its base, and the
// rest its class arguments in order:
//
//   template <class Base>
//   class TRefusingDataSet : public Base {
//     RTL_DECLARE_CLASS_TEMPLATE(TRefusingDataSet, Base, Base)
//     ...
//   };                   // TRefusingDataSet<TMemoryDataSet>::StaticClass()->ClassName() is
//                        // "TRefusingDataSet<TMemoryDataSet>"
//
// Each library that instantiates the template has its own metaclass for the instantiation.
#define RTL_DECLARE_CLASS_TEMPLATE(Name, Base, ...)                                             \
 public:                                                                                        \
  using ThisClass = Name;                                                                       \
  using Inherited = Base;                                                                       \
  static ::rtl::TClass StaticClass() {                                                          \
    static_assert(std::is_base_of_v<Inherited, ThisClass>, #Name " must derive from its base"); \
    static ::rtl::TMetaClass metaClass(                                                         \
        ::rtl::TemplateClassName<__VA_ARGS__>(#Name), Inherited::StaticClass(),                 \
        ::rtl::TMetaClass::FactoryOf<ThisClass>(), &typeid(ThisClass),                          \
        RTL_OVERRIDES_NOTIFICATION_(ThisClass));                                                \
    return &metaClass;                                                                          \
  }                                                                                             \
  ::rtl::TClass ClassType() const override { return StaticClass(); }                            \
                                                                                                \
 private:

// In the class's source, inside its namespace: defines the metaclass declared above.
#define RTL_IMPLEMENT_CLASS(Name)                                                              \
  static_assert(std::is_base_of_v<Name::Inherited, Name>, #Name " must derive from its base"); \
  ::rtl::TClass Name::StaticClass() {                                                          \
    static ::rtl::TMetaClass metaClass(#Name, Name::Inherited::StaticClass(),                  \
                                       ::rtl::TMetaClass::FactoryOf<Name>(), &typeid(Name),    \
                                       RTL_OVERRIDES_NOTIFICATION_(Name));                     \
    return &metaClass;                                                                         \
  }                                                                                            \
  ::rtl::TClass Name::ClassType() const { return StaticClass(); }

// In a source file, at namespace scope: registers the class while its library is loaded.
#define RTL_REGISTER_CLASS(Name)                                                      \
  [[maybe_unused]] static const ::rtl::TClassRegistration RtlClassRegistration##Name( \
      Name::StaticClass())
