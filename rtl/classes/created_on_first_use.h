// TCreatedOnFirstUse<T, Owner>: an object that its owner makes through one of its own virtual
// factories the first time the object is needed, and owns from then on.
//
// A C++ constructor never reaches an override: a virtual call made while a base class is being
// constructed runs the base's definition. So a class whose companion objects come from virtual
// factories does not call them from its constructor; it holds each object in one of these and
// reaches it only through a getter, which everything (the class's own code included) uses. The
// first call of the getter runs the factory, by then on the finished object, so a descendant's
// override makes the object however the owner was created (new, its metaclass, a form file).
//
//   class TShape : public TComponent {
//    public:
//     TPen* GetPen() const { return &FPen.Get(); }
//    protected:
//     virtual std::unique_ptr<TPen> CreatePen();     // a descendant may make another pen
//    private:
//     TCreatedOnFirstUse<TPen, TShape> FPen{this, &TShape::CreatePen};
//   };
//
// A factory that answers nil, or that asks for the object it is making, raises
// EInvalidOperation naming the owner's class; nothing is kept, so the next use tries again.
// Like the components that use it, it belongs to one thread at a time.
#pragma once

#include <memory>

#include "rtl/classes/messages.h"
#include "rtl/classes/object.h"
#include "rtl/system/exceptions.h"

namespace rtl {

template <class T, class Owner>
class TCreatedOnFirstUse {
 public:
  using TFactory = std::unique_ptr<T> (Owner::*)();

  // Owner is the object whose Factory makes the object; it must outlive this holder (it is
  // normally the class that holds it as a field).
  TCreatedOnFirstUse(Owner* AOwner, TFactory Factory) : FOwner(AOwner), FFactory(Factory) {}
  ~TCreatedOnFirstUse() { Reset(); }
  TCreatedOnFirstUse(const TCreatedOnFirstUse&) = delete;
  TCreatedOnFirstUse& operator=(const TCreatedOnFirstUse&) = delete;

  // The object, made by the factory on the first call.
  T& Get() const {
    if (!FObject) Create();
    return *FObject;
  }
  // Frees the object now (an owner that frees its objects in a set order); the next Get makes
  // a new one.
  void Reset() {
    delete FObject;
    FObject = nullptr;
  }

 private:
  void Create() const {
    if (FCreating) throw EInvalidOperation(SFactoryReentered, {FOwner->ClassName()});
    FCreating = true;
    std::unique_ptr<T> made;
    try {
      made = (FOwner->*FFactory)();
    } catch (...) {
      FCreating = false;
      throw;
    }
    FCreating = false;
    if (!made) throw EInvalidOperation(SFactoryMadeNothing, {FOwner->ClassName()});
    FObject = made.release();
  }

  Owner* FOwner;
  TFactory FFactory;
  // Owned. A plain pointer, so that a class can hold the object of a class it only declares:
  // the object's class must be complete only where the holder is destroyed and Get is called.
  mutable T* FObject = nullptr;
  mutable bool FCreating = false;
};

}  // namespace rtl
