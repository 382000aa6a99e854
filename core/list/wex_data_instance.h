// TDataInstance: what an object-backed dataset and its provider hold as their instance, the
// container whose rows they show. It knows what it holds: nothing, an object (a list, a
// collection, a single row object, a component), or an application's array of object pointers
// (a view of its std::vector<T*>, wex_object_array.h). Nothing is ever cast back from an
// untyped address on a guess.
//
//   dataSet->SetDataInstance(&customers);            // a TList, a TCollection, any object
//   dataSet->SetDataInstance(&customerArray);        // a std::vector<TCustomer*>
//   dataSet->SetDataInstance(nullptr);               // none
//
//   const TDataInstance& instance = provider->GetInstance();
//   if (TObject* object = instance.GetObject()) ...   // nil unless it holds an object
//   if (TObjectArray* array = instance.GetArray()) ...
//
// Two holders are equal when they hold the same object, or views of the same vector. A holder
// owns nothing: the application keeps the container alive while a dataset shows it.
#pragma once

#include <cstddef>
#include <type_traits>
#include <vector>

#include "core/export.h"
#include "core/list/wex_object_array.h"
#include "rtl/classes/object.h"

namespace wex {

class WEXCORE_API TDataInstance {
 public:
  TDataInstance() = default;
  TDataInstance(std::nullptr_t) {}
  TDataInstance(rtl::TObject* Object) : FObject(Object) {}
  TDataInstance(PObjectArray Array) : FArray(std::move(Array)) {}
  // The address of an application's array variable.
  template <class T>
  requires std::is_base_of_v<rtl::TObject, T> TDataInstance(std::vector<T*>* Array)
      : FArray(Array ? ObjectArrayOf(*Array) : nullptr) {}

  bool IsNil() const { return FObject == nullptr && FArray == nullptr; }
  explicit operator bool() const { return !IsNil(); }

  // The object held; nil for none and for an array.
  rtl::TObject* GetObject() const { return FObject; }
  // The array held; nil for none and for an object.
  TObjectArray* GetArray() const { return FArray.get(); }

  // The class name messages show: the object's class, "TObjectArray<T>" for an array of T,
  // "nil" for none.
  rtl::String GetClassName() const;

  friend bool operator==(const TDataInstance& A, const TDataInstance& B) {
    return A.FObject == B.FObject && A.ArrayAddress() == B.ArrayAddress();
  }

 private:
  const void* ArrayAddress() const { return FArray ? FArray->GetAddress() : nullptr; }

  rtl::TObject* FObject = nullptr;
  PObjectArray FArray;
};

}  // namespace wex
