// TObjectArray: an application's array of object pointers, seen through its own element type.
// An array provider shows the elements of a std::vector<T*> as rows and inserts and deletes
// elements in place, in the application's vector:
//
//   std::vector<TCustomer*> customers = {...};
//   PObjectArray array = ObjectArrayOf(customers);   // a view of the vector, not a copy
//   array->GetItem(0);                               // customers[0], as a TObject*
//   array->Insert(1, new TCustomer());               // customers grows by one
//   array->Insert(0, new TOrder());                  // EInvalidCast: not a TCustomer
//
// The view reads and changes the vector as a std::vector<T*>, never as a vector of another
// element type, so an element that is put in is checked against T first. The application owns
// the vector and keeps it alive while a view of it is in use; the view owns no element.
#pragma once

#include <memory>
#include <type_traits>
#include <vector>

#include "core/export.h"
#include "rtl/classes/object.h"

namespace wex {

class WEXCORE_API TObjectArray {
 public:
  TObjectArray() = default;
  TObjectArray(const TObjectArray&) = delete;
  TObjectArray& operator=(const TObjectArray&) = delete;
  virtual ~TObjectArray();

  virtual rtl::Integer GetCount() const = 0;
  // The element at Index; EListError outside 0 .. GetCount() - 1.
  virtual rtl::TObject* GetItem(rtl::Integer Index) const = 0;
  // Puts Item at Index (0 .. GetCount()); the elements from Index on move up by one. EListError
  // for another index, EInvalidCast for an Item that is not of the element class (nil is
  // accepted); either leaves the array as it was.
  virtual void Insert(rtl::Integer Index, rtl::TObject* Item) = 0;
  // Removes the element at Index (EListError outside the array); the elements after it move
  // down by one. The element itself is left alone.
  virtual void Delete(rtl::Integer Index) = 0;
  // The class of the elements (T).
  virtual rtl::TClass GetElementClass() const = 0;
  // The application's vector: two views of one vector answer the same address.
  virtual const void* GetAddress() const = 0;

 protected:
  // The errors the views raise, kept out of the template.
  // EListError unless 0 <= Index <= Last.
  static void CheckIndex(rtl::Integer Index, rtl::Integer Last);
  // EInvalidCast unless Item is nil or of ElementClass.
  static void CheckElement(const rtl::TObject* Item, rtl::TClass ElementClass);
};

// The view of a std::vector<T*>, T a class that declares its metaclass.
template <class T>
class TObjectArrayOf final : public TObjectArray {
  static_assert(std::is_same_v<typename T::ThisClass, T>,
                "the element class must declare its metaclass (RTL_DECLARE_CLASS)");

 public:
  explicit TObjectArrayOf(std::vector<T*>& Array) : FArray(Array) {}

  rtl::Integer GetCount() const override { return static_cast<rtl::Integer>(FArray.size()); }
  rtl::TObject* GetItem(rtl::Integer Index) const override {
    CheckIndex(Index, GetCount() - 1);
    return FArray[static_cast<std::size_t>(Index)];
  }
  void Insert(rtl::Integer Index, rtl::TObject* Item) override {
    CheckIndex(Index, GetCount());
    CheckElement(Item, T::StaticClass());
    FArray.insert(FArray.begin() + Index, static_cast<T*>(Item));
  }
  void Delete(rtl::Integer Index) override {
    CheckIndex(Index, GetCount() - 1);
    FArray.erase(FArray.begin() + Index);
  }
  rtl::TClass GetElementClass() const override { return T::StaticClass(); }
  const void* GetAddress() const override { return &FArray; }

 private:
  std::vector<T*>& FArray;
};

// The address of an application's array: a shared view of its vector.
using PObjectArray = std::shared_ptr<TObjectArray>;

template <class T>
PObjectArray ObjectArrayOf(std::vector<T*>& Array) {
  return std::make_shared<TObjectArrayOf<T>>(Array);
}

}  // namespace wex
