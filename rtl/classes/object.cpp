#include "rtl/classes/object.h"

#include <unordered_map>
#include <utility>

#include "rtl/classes/component.h"
#include "rtl/classes/messages.h"
#include "rtl/system/text.h"

namespace rtl {

EClassNotFound::~EClassNotFound() = default;

TMetaClass::TMetaClass(String Name, TClass Parent, TFactory Factory, const std::type_info* TypeId,
                       bool OverridesNotification)
    : FClassName(std::move(Name)),
      FClassParent(Parent),
      FFactory(Factory),
      FTypeId(TypeId),
      FOverridesNotification(OverridesNotification) {}

bool TMetaClass::DescribesExactly(const TObject* Obj) const {
  return FTypeId != nullptr && typeid(*Obj) == *FTypeId;
}

// The walk starts at this class itself, so a class inherits from itself; a nil AClass matches no
// link.
bool TMetaClass::InheritsFrom(const TMetaClass* AClass) const {
  for (const TMetaClass* c = this; c != nullptr; c = c->FClassParent) {
    if (c == AClass) return true;
  }
  return false;
}

TObject* TMetaClass::Create() const {
  if (!CanCreate()) throw EInvalidOperation(SCannotCreateClass, {FClassName});
  return FFactory(nullptr);
}

TComponent* TMetaClass::Create(TComponent* AOwner) const {
  if (!InheritsFrom(TComponent::StaticClass()))
    throw EInvalidCast(SNotComponentClass, {FClassName});
  if (!CanCreate()) throw EInvalidOperation(SCannotCreateClass, {FClassName});
  // A component class's metaclass descends from TComponent's, and its factory makes exactly
  // that class, so the object is a TComponent.
  return static_cast<TComponent*>(FFactory(AOwner));
}

TClass TObject::StaticClass() {
  static TMetaClass metaClass("TObject", nullptr, TMetaClass::FactoryOf<TObject>(),
                              &typeid(TObject));
  return &metaClass;
}

TClass TObject::ClassType() const { return StaticClass(); }

TObject::~TObject() = default;

namespace {

// Registered classes by their name in upper case (A to Z), so that lookups ignore that case.
std::unordered_map<String, TClass>& Registry() {
  // Built on first use, so registrations during static initialization find it ready. As it is
  // complete before the registration object that first needed it, it is destroyed after that
  // object.
  static std::unordered_map<String, TClass> registry;
  return registry;
}

}  // namespace

void RegisterClass(TClass AClass) {
  if (AClass == nullptr) return;
  // try_emplace leaves an existing entry alone. TShape and TSHAPE share the key TSHAPE, so
  // comparing the pointers tells a repeated registration from a clash.
  auto [entry, added] = Registry().try_emplace(UpperCase(AClass->ClassName()), AClass);
  if (!added && entry->second != AClass) throw EFilerError(SDuplicateClass, {AClass->ClassName()});
}

void RegisterClasses(std::initializer_list<TClass> Classes) {
  // If one class clashes, those before it in the list stay registered.
  for (TClass c : Classes) RegisterClass(c);
}

void UnRegisterClass(TClass AClass) {
  if (AClass == nullptr) return;
  auto entry = Registry().find(UpperCase(AClass->ClassName()));
  // The pointer is compared as well, so a class whose name is held by another one does not remove
  // that other entry.
  if (entry != Registry().end() && entry->second == AClass) Registry().erase(entry);
}

TClass GetClass(std::string_view ClassName) {
  auto entry = Registry().find(UpperCase(ClassName));
  return entry == Registry().end() ? nullptr : entry->second;
}

TClass FindClass(std::string_view ClassName) {
  TClass found = GetClass(ClassName);
  if (found == nullptr) throw EClassNotFound(SClassNotFound, {ClassName});
  return found;
}

TClassRegistration::TClassRegistration(TClass AClass) : FClass(AClass) { RegisterClass(AClass); }

TClassRegistration::~TClassRegistration() { UnRegisterClass(FClass); }

}  // namespace rtl
