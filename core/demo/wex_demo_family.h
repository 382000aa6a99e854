// The family of classes that each demonstration record class N (TChild, TCountry, ...) brings:
//
//   T<N>List                     an owning TObjectList of T<N>, with typed GetItem/SetItem
//   T<N>Array, P<N>Array         an application's std::vector<T<N>*>, and its address
//   TWex<N>ListProvider          a TWexListProvider whose default item class is T<N>
//   TWex<N>ArrayProvider         a TWexArrayProvider whose default item class is T<N>
//   TWex<N>List, TWex<N>Array    a TWexList and a TWexArray with that provider built in, and an
//                                OnInitInstance narrowed to T<N>List* or P<N>Array
//   TWex<N>Table                 a TWexTable with the list provider built in
//
// A unit declares its record class, then WEX_DECLARE_DEMO_FAMILY(N) in its header (with any
// extra members of T<N>List after the name) and WEX_IMPLEMENT_DEMO_FAMILY(N) in its source.
// Because the provider names the record class, an empty dataset already has the record's field
// definitions. Each dataset's CreateFor takes the family's own container (the base's would make
// a dataset of the base class).
//
// A narrowed OnInitInstance is a view of the base's handler, not a second handler: setting
// either one sets both, and a handler bound to a method by name keeps its binding through both.
// A container that the narrowed handler cannot take (a TList of another class) reaches it as nil
// and stays unchanged unless the handler gives another one.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "core/list/wex_array_provider.h"
#include "core/list/wex_list_provider.h"
#include "core/list/wex_typed_data_set.h"
#include "rtl/classes/event.h"
#include "rtl/classes/list.h"

namespace rtl {
class TDataSet;
}

namespace wex {

// How a typed list dataset's container passes between its narrowed type (a T<N>List*) and the
// base's (a TList*).
template <class TTypedList>
struct TListInstanceNarrowing {
  using TNarrow = TTypedList*;
  using TWide = rtl::TList*;
  static TNarrow ToNarrow(TWide List) { return dynamic_cast<TNarrow>(List); }
  static TWide ToWide(TNarrow List) { return List; }
};

// The same for a typed array dataset: the address of the application's std::vector<T*> and the
// base's shared view of it.
template <class TRecord>
struct TArrayInstanceNarrowing {
  using TNarrow = std::vector<TRecord*>*;
  using TWide = PObjectArray;
  static TNarrow ToNarrow(const TWide& Array) {
    if (Array == nullptr || Array->GetElementClass() != TRecord::StaticClass()) return nullptr;
    // The view answers the address of the vector it was made over, which the application
    // handed in as a non-const vector.
    return static_cast<TNarrow>(const_cast<void*>(Array->GetAddress()));
  }
  static TWide ToWide(TNarrow Array) { return Array != nullptr ? ObjectArrayOf(*Array) : nullptr; }
};

// Converts an OnInitInstance handler between the narrowed and the base signature, keeping the
// method binding; the container is converted on the way in, and back only when the handler
// replaced it.
template <class TNarrowing>
struct TInitInstanceNarrowing {
  using TNarrow = typename TNarrowing::TNarrow;
  using TWide = typename TNarrowing::TWide;
  using TNarrowEvent =
      rtl::TEvent<void(rtl::TDataSet* DataSet, TNarrow& DataInstance, rtl::TClass& ItemClass)>;
  using TWideEvent =
      rtl::TEvent<void(rtl::TDataSet* DataSet, TWide& DataInstance, rtl::TClass& ItemClass)>;

  static TWideEvent Widen(TNarrowEvent Event) { return Convert<TWideEvent, TNarrow>(Event); }
  static TNarrowEvent Narrow(TWideEvent Event) { return Convert<TNarrowEvent, TWide>(Event); }

 private:
  static TNarrow Converted(const TWide& Instance) { return TNarrowing::ToNarrow(Instance); }
  static TWide Converted(TNarrow Instance) { return TNarrowing::ToWide(Instance); }

  // Event answers the handler as TTo, whose container type differs from Event's; THeld is the
  // container type Event's handler takes.
  template <class TTo, class THeld, class TFrom>
  static TTo Convert(const TFrom& Event) {
    if (!Event) return nullptr;
    return TTo(
        [Event](rtl::TDataSet* DataSet, auto& DataInstance, rtl::TClass& ItemClass) {
          THeld held = Converted(DataInstance);
          const THeld given = held;
          Event(DataSet, held, ItemClass);
          if (held != given) DataInstance = Converted(held);
        },
        Event.GetData(), Event.GetMethodName());
  }
};

}  // namespace wex

// The declarations of family N, after the record class T<N>; the optional rest are further
// members of T<N>List.
#define WEX_DECLARE_DEMO_FAMILY(N, ...)                                                     \
  class WEXCORE_API T##N##List : public ::rtl::TObjectListOf<T##N> {                        \
    RTL_DECLARE_CLASS(T##N##List, ::rtl::TObjectList)                                       \
                                                                                            \
   public:                                                                                  \
    using TObjectListOf::TObjectListOf;                                                     \
    ~T##N##List() override;                                                                 \
    __VA_ARGS__                                                                             \
  };                                                                                        \
                                                                                            \
  using T##N##Array = std::vector<T##N*>;                                                   \
  using P##N##Array = T##N##Array*;                                                         \
  using TInit##N##ListInstanceEvent =                                                       \
      TInitInstanceNarrowing<TListInstanceNarrowing<T##N##List>>::TNarrowEvent;             \
  using TInit##N##ArrayInstanceEvent =                                                      \
      TInitInstanceNarrowing<TArrayInstanceNarrowing<T##N>>::TNarrowEvent;                  \
                                                                                            \
  class WEXCORE_API TWex##N##ListProvider : public TWexListProvider {                       \
    RTL_DECLARE_CLASS(TWex##N##ListProvider, TWexListProvider)                              \
                                                                                            \
   public:                                                                                  \
    using TWexListProvider::TWexListProvider;                                               \
    ~TWex##N##ListProvider() override;                                                      \
    /* T<N>. */                                                                             \
    ::rtl::TClass GetItemClass() const override;                                            \
  };                                                                                        \
                                                                                            \
  class WEXCORE_API TWex##N##ArrayProvider : public TWexArrayProvider {                     \
    RTL_DECLARE_CLASS(TWex##N##ArrayProvider, TWexArrayProvider)                            \
                                                                                            \
   public:                                                                                  \
    using TWexArrayProvider::TWexArrayProvider;                                             \
    ~TWex##N##ArrayProvider() override;                                                     \
    /* T<N>. */                                                                             \
    ::rtl::TClass GetItemClass() const override;                                            \
  };                                                                                        \
                                                                                            \
  class WEXCORE_API TWex##N##List : public TWexList {                                       \
    RTL_DECLARE_CLASS(TWex##N##List, TWexList)                                              \
                                                                                            \
   public:                                                                                  \
    using TWexList::TWexList;                                                               \
    ~TWex##N##List() override;                                                              \
    /* A dataset over ADataInstance (nil: none yet). */                                     \
    static TWex##N##List* CreateFor(::rtl::TComponent* AOwner, T##N##List* ADataInstance);  \
    TWex##N##ListProvider* GetDataProvider() const;                                         \
    TInit##N##ListInstanceEvent GetOnInitInstance() const;                                  \
    void SetOnInitInstance(TInit##N##ListInstanceEvent Value);                              \
                                                                                            \
   protected:                                                                               \
    std::unique_ptr<TWexListProvider> CreateDataProvider() override;                        \
  };                                                                                        \
                                                                                            \
  class WEXCORE_API TWex##N##Array : public TWexArray {                                     \
    RTL_DECLARE_CLASS(TWex##N##Array, TWexArray)                                            \
                                                                                            \
   public:                                                                                  \
    using TWexArray::TWexArray;                                                             \
    ~TWex##N##Array() override;                                                             \
    /* A dataset over the application's vector ADataInstance (nil: none yet). */            \
    static TWex##N##Array* CreateFor(::rtl::TComponent* AOwner, P##N##Array ADataInstance); \
    TWex##N##ArrayProvider* GetDataProvider() const;                                        \
    TInit##N##ArrayInstanceEvent GetOnInitInstance() const;                                 \
    void SetOnInitInstance(TInit##N##ArrayInstanceEvent Value);                             \
                                                                                            \
   protected:                                                                               \
    std::unique_ptr<TWexArrayProvider> CreateDataProvider() override;                       \
  };                                                                                        \
                                                                                            \
  class WEXCORE_API TWex##N##Table : public TWexTable {                                     \
    RTL_DECLARE_CLASS(TWex##N##Table, TWexTable)                                            \
                                                                                            \
   public:                                                                                  \
    using TWexTable::TWexTable;                                                             \
    ~TWex##N##Table() override;                                                             \
    static TWex##N##Table* CreateFor(::rtl::TComponent* AOwner);                            \
    TWex##N##ListProvider* GetDataProvider() const;                                         \
                                                                                            \
   protected:                                                                               \
    std::unique_ptr<TWexListProvider> CreateDataProvider() override;                        \
  };
