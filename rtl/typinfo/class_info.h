// The published members of a class: its properties (TPropInfo) and the methods a form file may
// bind an event to (TMethodInfo), held by the class's type information (TClassTypeInfo), which
// hangs on the class's metaclass (TMetaClass::ClassInfo).
//
// A class publishes its own members (register.h); its type information lists them after those
// of its ancestors. Every class has type information, made the first time it is asked for: a
// class that publishes nothing has its ancestors' members, TObject none. The members are made
// on first use and live as long as the class's publication (the life of its library), so a
// PPropInfo stays valid that long. The lists (GetPropList) are worked out on first use too, and
// again, in place, after a publication is made or ends (a library loaded or unloaded later).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "rtl/classes/object.h"
#include "rtl/system/export.h"
#include "rtl/system/types.h"
#include "rtl/typinfo/attributes.h"
#include "rtl/typinfo/type_info.h"

namespace rtl {

class TPropInfo;
class TMethodInfo;
class TClassTypeInfo;
using PPropInfo = const TPropInfo*;
using PMethodInfo = const TMethodInfo*;
// Published properties, in their published order.
using TPropList = std::vector<PPropInfo>;

template <class C, class Rep>
class TPropertyDeclaration;

namespace detail {
class TAccess;
class TClassBuilder;
struct TClassMembers;
struct TClassTable;
// Fills a class's table of published members; the class's publication (register.h) gives one.
using TPublisherFunction = std::function<void(TClassBuilder& Builder)>;
// Attaches Publisher to AClass's type information, or detaches it (nil) when the publication
// ends. Either drops the members the class published before, and every class's lists are worked
// out again on their next use.
WEXRTL_API void SetClassPublisher(TClass AClass, TPublisherFunction Publisher);
}  // namespace detail

// What an event property holds, as the reflection facility sees it.
struct TMethod {
  // The object and name of the published method the handler was bound to by name; nil and
  // empty for a handler assigned any other way (a lambda).
  TObject* Data = nullptr;
  String Name;
  // A handler is assigned, bound by name or not.
  bool Assigned = false;
};

class WEXRTL_API TPropInfo {
 public:
  TPropInfo(const TPropInfo&) = delete;
  TPropInfo& operator=(const TPropInfo&) = delete;
  ~TPropInfo();

  const String& Name() const { return FName; }
  // The declared type: compare it with TypeInfo<TDate>() and the like.
  PTypeInfo PropType() const { return FPropType; }
  TTypeKind Kind() const { return FPropType->Kind(); }
  // The class that publishes this declaration; the property applies to its instances.
  TClass OwnerClass() const { return FOwnerClass; }
  // False for a property without a write accessor (read-only).
  bool IsWritable() const { return FSetter != nullptr; }
  // The declared default of an ordinal property (its ordinal value; a set's bits), not stored
  // in a form file; none for every other property and for one declared without default.
  const std::optional<Int64>& Default() const { return FDefault; }
  const TAttributeList& Attributes() const { return FAttributes; }

  // The type-erased accessors behind the functions of typinfo.h (publishing_internal.h). Stored
  // is nil for a property always stored.
  const detail::TAccess& Getter() const { return *FGetter; }
  const detail::TAccess* Setter() const { return FSetter.get(); }
  const detail::TAccess* Stored() const { return FStored.get(); }

 private:
  friend class detail::TClassBuilder;
  template <class C, class Rep>
  friend class TPropertyDeclaration;

  TPropInfo(std::string_view Name, PTypeInfo PropType, TClass OwnerClass,
            std::unique_ptr<const detail::TAccess> Getter,
            std::unique_ptr<const detail::TAccess> Setter);

  String FName;
  PTypeInfo FPropType;
  TClass FOwnerClass;
  std::unique_ptr<const detail::TAccess> FGetter;
  std::unique_ptr<const detail::TAccess> FSetter;
  std::unique_ptr<const detail::TAccess> FStored;
  std::optional<Int64> FDefault;
  TAttributeList FAttributes;
};

// A published method: a handler an event property of the signature Signature can be bound to.
class WEXRTL_API TMethodInfo {
 public:
  TMethodInfo(const TMethodInfo&) = delete;
  TMethodInfo& operator=(const TMethodInfo&) = delete;
  virtual ~TMethodInfo();

  const String& Name() const { return FName; }
  // The type of the events it can handle (a TMethodTypeInfo).
  PTypeInfo Signature() const { return FSignature; }
  TClass OwnerClass() const { return FOwnerClass; }

 protected:
  TMethodInfo(std::string_view Name, PTypeInfo Signature, TClass OwnerClass)
      : FName(Name), FSignature(Signature), FOwnerClass(OwnerClass) {}

 private:
  String FName;
  PTypeInfo FSignature;
  TClass FOwnerClass;
};

class WEXRTL_API TClassTypeInfo : public TTypeInfo {
 public:
  // Made by GetClassTypeInfo, once per class.
  explicit TClassTypeInfo(TClass AClass);
  ~TClassTypeInfo() override;
  static bool Holds(TTypeKind Kind) { return Kind == tkClass; }

  TClass ClassType() const { return FClass; }
  // The parent class's type information; nil for TObject.
  const TClassTypeInfo* ParentInfo() const;

  // The published properties: the ancestors' first, each class's in the order it publishes
  // them. A property a descendant publishes again under the same name replaces the ancestor's
  // in the ancestor's place.
  const TPropList& Properties() const;
  // The property of that name (compared ignoring the case of A to Z), or nil; with Kinds, only
  // a property of one of those kinds.
  PPropInfo FindProperty(std::string_view Name, TTypeKinds Kinds = {}) const;
  // The published method of that name (compared ignoring the case of A to Z) of this class or
  // an ancestor, or nil.
  PMethodInfo FindMethod(std::string_view Name) const;

 private:
  friend void detail::SetClassPublisher(TClass AClass, detail::TPublisherFunction Publisher);

  // The members this class publishes, made by its publisher on first use.
  const detail::TClassMembers& Members() const;
  // The lists and indexes of all members, the parent's first, worked out on first use and
  // after each publication.
  const detail::TClassTable& Table() const;

  TClass FClass;
  detail::TPublisherFunction FPublisher;
  mutable std::unique_ptr<detail::TClassMembers> FMembers;
  const std::unique_ptr<detail::TClassTable> FTable;
};

// The type information of AClass (made on first request and hung on its metaclass); nil for a
// nil class.
WEXRTL_API const TClassTypeInfo* GetClassTypeInfo(TClass AClass);

}  // namespace rtl
