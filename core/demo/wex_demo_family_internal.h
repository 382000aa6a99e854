// The definitions of a demonstration family (wex_demo_family.h), for its unit's source:
// metaclasses (the providers' and datasets' registered, so that form files name them), the
// providers' item class, the datasets' CreateFor and built-in providers and narrowed
// OnInitInstance, and what the datasets publish beyond their base's: DataProvider, read-only,
// under its narrowed type, and for the list and the array OnInitInstance under its narrowed type,
// each in the base's place.
#pragma once

#include <memory>

#include "core/demo/wex_demo_family.h"
#include "rtl/design/registry.h"
#include "rtl/typinfo/register.h"

namespace wex {

// A dataset of class D owned by AOwner over ADataInstance; when the instance is refused, the
// dataset is freed again and the error propagates.
template <class D, class TInstance>
D* CreateDemoDataSet(rtl::TComponent* AOwner, TInstance ADataInstance) {
  // The unique_ptr guards the dataset only from its construction until release below. If a raw
  // pointer were held here, an exception from SetDataInstance would leave this function with
  // nobody returning or deleting the half-prepared dataset. D must be constructible from an owner
  // pointer alone, which the family's classes get by inheriting their base's constructors. If the
  // constructor itself throws, there is no dataset yet and the guard has nothing to free. D is
  // named explicitly by CreateFor, while TInstance is deduced from the argument.
  auto dataSet = std::make_unique<D>(AOwner);
  // The instance is set after construction because only a complete D dispatches virtual calls to
  // its own overrides, CreateDataProvider among them; the same calls made inside a base
  // constructor would stop at the base's version. It also has to come before release, while the
  // guard can still free the dataset. Only the pointer is passed on here, not a copy of the
  // container, and null goes through unchanged: TWexItemsList::CreateFor(owner, nullptr) arrives
  // as a null TItemsList*, still typed, because CreateFor's parameter fixed the type.
  dataSet->SetDataInstance(ADataInstance);
  // Giving up the guard must be the last step, since nothing frees the dataset on an error after
  // it. Returning get() instead would hand out a dangling pointer, because the unique_ptr would
  // delete the dataset as the function ends. The caller receives a plain pointer to an object that
  // AOwner owns, so it must not put it in a second smart pointer while that owner is in charge.
  // With a null AOwner nothing here arranges for its deletion, and that duty falls to the caller.
  return dataSet.release();
}

}  // namespace wex

// Expand once per family inside namespace wex, since the definitions use unqualified names and a
// second expansion would define them twice. With N as Items, T##N##List becomes TItemsList. The
// record class's own RTL_IMPLEMENT_CLASS and RTL_PUBLISHED stay with the unit. CreateDataProvider
// passes a null owner because the returned unique_ptr already owns the provider. GetDataProvider
// qualifies its inner call with the base class, as it would otherwise call itself, and answers
// null for a provider outside the family's class. GetOnInitInstance wraps a non-empty handler anew
// on each call, so one set and read back passes through two conversions.
#define WEX_IMPLEMENT_DEMO_FAMILY(N)                                                              \
  T##N##List::~T##N##List() = default;                                                            \
  RTL_IMPLEMENT_CLASS(T##N##List)                                                                 \
                                                                                                  \
  TWex##N##ListProvider::~TWex##N##ListProvider() = default;                                      \
  RTL_IMPLEMENT_CLASS(TWex##N##ListProvider)                                                      \
  RTL_REGISTER_CLASS(TWex##N##ListProvider);                                                      \
  ::rtl::TClass TWex##N##ListProvider::GetItemClass() const { return T##N::StaticClass(); }       \
                                                                                                  \
  TWex##N##ArrayProvider::~TWex##N##ArrayProvider() = default;                                    \
  RTL_IMPLEMENT_CLASS(TWex##N##ArrayProvider)                                                     \
  RTL_REGISTER_CLASS(TWex##N##ArrayProvider);                                                     \
  ::rtl::TClass TWex##N##ArrayProvider::GetItemClass() const { return T##N::StaticClass(); }      \
                                                                                                  \
  TWex##N##List::~TWex##N##List() = default;                                                      \
  RTL_IMPLEMENT_CLASS(TWex##N##List)                                                              \
  RTL_REGISTER_CLASS(TWex##N##List);                                                              \
  TWex##N##List* TWex##N##List::CreateFor(::rtl::TComponent* AOwner, T##N##List* ADataInstance) { \
    return CreateDemoDataSet<TWex##N##List>(AOwner, ADataInstance);                               \
  }                                                                                               \
  TWex##N##ListProvider* TWex##N##List::GetDataProvider() const {                                 \
    return dynamic_cast<TWex##N##ListProvider*>(TWexList::GetDataProvider());                     \
  }                                                                                               \
  TInit##N##ListInstanceEvent TWex##N##List::GetOnInitInstance() const {                          \
    return TInitInstanceNarrowing<TListInstanceNarrowing<T##N##List>>::Narrow(                    \
        TWexList::GetOnInitInstance());                                                           \
  }                                                                                               \
  void TWex##N##List::SetOnInitInstance(TInit##N##ListInstanceEvent Value) {                      \
    TWexList::SetOnInitInstance(                                                                  \
        TInitInstanceNarrowing<TListInstanceNarrowing<T##N##List>>::Widen(std::move(Value)));     \
  }                                                                                               \
  std::unique_ptr<TWexListProvider> TWex##N##List::CreateDataProvider() {                         \
    return std::make_unique<TWex##N##ListProvider>(nullptr);                                      \
  }                                                                                               \
  RTL_PUBLISHED(TWex##N##List) {                                                                  \
    P.Property("DataProvider", &TWex##N##List::GetDataProvider);                                  \
    P.Property("OnInitInstance", &TWex##N##List::GetOnInitInstance,                               \
               &TWex##N##List::SetOnInitInstance);                                                \
  }                                                                                               \
                                                                                                  \
  TWex##N##Array::~TWex##N##Array() = default;                                                    \
  RTL_IMPLEMENT_CLASS(TWex##N##Array)                                                             \
  RTL_REGISTER_CLASS(TWex##N##Array);                                                             \
  TWex##N##Array* TWex##N##Array::CreateFor(::rtl::TComponent* AOwner,                            \
                                            P##N##Array ADataInstance) {                          \
    return CreateDemoDataSet<TWex##N##Array>(AOwner, ADataInstance);                              \
  }                                                                                               \
  TWex##N##ArrayProvider* TWex##N##Array::GetDataProvider() const {                               \
    return dynamic_cast<TWex##N##ArrayProvider*>(TWexArray::GetDataProvider());                   \
  }                                                                                               \
  TInit##N##ArrayInstanceEvent TWex##N##Array::GetOnInitInstance() const {                        \
    return TInitInstanceNarrowing<TArrayInstanceNarrowing<T##N>>::Narrow(                         \
        TWexArray::GetOnInitInstance());                                                          \
  }                                                                                               \
  void TWex##N##Array::SetOnInitInstance(TInit##N##ArrayInstanceEvent Value) {                    \
    TWexArray::SetOnInitInstance(                                                                 \
        TInitInstanceNarrowing<TArrayInstanceNarrowing<T##N>>::Widen(std::move(Value)));          \
  }                                                                                               \
  std::unique_ptr<TWexArrayProvider> TWex##N##Array::CreateDataProvider() {                       \
    return std::make_unique<TWex##N##ArrayProvider>(nullptr);                                     \
  }                                                                                               \
  RTL_PUBLISHED(TWex##N##Array) {                                                                 \
    P.Property("DataProvider", &TWex##N##Array::GetDataProvider);                                 \
    P.Property("OnInitInstance", &TWex##N##Array::GetOnInitInstance,                              \
               &TWex##N##Array::SetOnInitInstance);                                               \
  }                                                                                               \
                                                                                                  \
  TWex##N##Table::~TWex##N##Table() = default;                                                    \
  RTL_IMPLEMENT_CLASS(TWex##N##Table)                                                             \
  RTL_REGISTER_CLASS(TWex##N##Table);                                                             \
  TWex##N##Table* TWex##N##Table::CreateFor(::rtl::TComponent* AOwner) {                          \
    return new TWex##N##Table(AOwner);                                                            \
  }                                                                                               \
  TWex##N##ListProvider* TWex##N##Table::GetDataProvider() const {                                \
    return dynamic_cast<TWex##N##ListProvider*>(TWexTable::GetDataProvider());                    \
  }                                                                                               \
  std::unique_ptr<TWexListProvider> TWex##N##Table::CreateDataProvider() {                        \
    return std::make_unique<TWex##N##ListProvider>(nullptr);                                      \
  }                                                                                               \
  RTL_PUBLISHED(TWex##N##Table) { P.Property("DataProvider", &TWex##N##Table::GetDataProvider); }

// The Register<N>Components of a unit whose family N the palette shows on its own: the list,
// array and table datasets, then the list and array providers.
#define WEX_IMPLEMENT_DEMO_REGISTER(N)                                                     \
  void Register##N##Components() {                                                         \
    ::rtl::RegisterComponents(                                                             \
        "Wexsample", {TWex##N##List::StaticClass(), TWex##N##Array::StaticClass(),         \
                      TWex##N##Table::StaticClass(), TWex##N##ListProvider::StaticClass(), \
                      TWex##N##ArrayProvider::StaticClass()});                             \
  }
