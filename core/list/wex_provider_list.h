// TWexProviderList: the process-wide registry of list providers, which says which provider
// class shows an object property as a nested dataset, chosen by owner class, property name and
// property class, optionally with the item class that provider should use. The property model
// asks it whether an object property becomes a dataset field, and a parent dataset asks it which
// provider to attach to the nested dataset.
//
//   // Every TOrders property of a TCustomer (any name) shows as a dataset of TOrder rows:
//   TWexProviderList::RegisterListProvider(TCustomer::StaticClass(), "", TOrders::StaticClass(),
//                                          TWexListProvider::StaticClass(),
//                                          TOrder::StaticClass());
//   TWexProviderList::GetProviderClass(TCustomer::StaticClass(), "Orders",
//                                      TOrders::StaticClass());   // TWexListProvider
//
// An entry without owner class matches every owner, one without name every name, one without
// property class every class. Lookups search from the newest entry to the oldest, so a later
// entry overrides an earlier one, the built-in entries included. The built-in entries, which
// make string lists, wide string lists and collections nested datasets, are added by the
// registry's constructor before anything else.
//
// The registry is made by the first call that needs it (also from a static initialiser of any
// library, whatever the order in which they run), and freed with every entry when wexcore is
// unloaded; afterwards it answers nothing and takes nothing. A unit that registers at load time
// keeps a TListProviderRegistration at namespace scope, which also removes its entry at unload.
//
// The registry only stores and answers provider classes; it never makes a provider. A class
// that is not a provider class is refused when it is registered (EInvalidCast); missing
// arguments make registering and unregistering do nothing; no lookup raises. Like the component
// model, single-threaded.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/export.h"
#include "rtl/classes/object.h"

namespace wex {

// A provider class: TWexCustomDataProvider or a descendant.
using TWexProviderClass = rtl::TClass;

struct TProviderItem {
  rtl::TClass OwnerClass;  // nil: any owner
  rtl::TClass PropClass;   // nil: any property class
  rtl::String PropName;    // empty: any name
  TWexProviderClass ProviderClass;
  rtl::TClass ProviderItemClass;  // nil: the provider's own
};

// The entries, oldest first; the list owns them.
class WEXCORE_API TProviderList {
 public:
  // Holds the built-in entries.
  TProviderList();
  TProviderList(const TProviderList&) = delete;
  TProviderList& operator=(const TProviderList&) = delete;
  ~TProviderList();

  // Appends an entry and answers it; the entry lives until it is removed or the list is freed.
  // A ProviderClass that is not nil and not a provider class raises EInvalidCast and adds
  // nothing.
  TProviderItem* Add(rtl::TClass OwnerClass, std::string_view PropName, rtl::TClass PropClass,
                     TWexProviderClass ProviderClass, rtl::TClass ProviderItemClass);
  // The newest entry that matches on all three keys (see Matches), or nil.
  TProviderItem* Find(rtl::TClass OwnerClass, std::string_view PropName,
                      rtl::TClass PropClass) const;
  // Removes the newest entry of exactly OwnerClass and PropClass (no descendants) named
  // PropName (ignoring case); at most one entry goes.
  void Remove(rtl::TClass OwnerClass, std::string_view PropName, rtl::TClass PropClass);
  // Removes Item when the list still holds it.
  void Remove(const TProviderItem* Item);

  rtl::Integer GetCount() const { return static_cast<rtl::Integer>(FItems.size()); }
  // Entry Index, 0 the oldest; EListError outside 0 .. GetCount() - 1.
  const TProviderItem& GetItem(rtl::Integer Index) const;

  // Whether Item serves a property PropName of class PropClass on an OwnerClass: its owner
  // class is nil or an ancestor of OwnerClass; its property class is nil, or an ancestor of
  // PropClass, or a generic class (a name with '<') of the same name as PropClass; its name is
  // empty or PropName (ignoring case).
  static bool Matches(const TProviderItem& Item, rtl::TClass OwnerClass, std::string_view PropName,
                      rtl::TClass PropClass);

 private:
  std::vector<std::unique_ptr<TProviderItem>> FItems;
};

class WEXCORE_API TWexProviderList {
 public:
  TWexProviderList() = delete;

  // The registry, made with its built-in entries on first use; nil once wexcore is unloading.
  static TProviderList* GetProviderList();
  // Adds an entry when ProviderClass is given and either PropClass, or both OwnerClass and
  // PropName, are; answers it (nil when nothing was added). A ProviderClass that is not a
  // provider class raises EInvalidCast, whatever the keys.
  static TProviderItem* RegisterListProvider(rtl::TClass OwnerClass, std::string_view PropName,
                                             rtl::TClass PropClass, TWexProviderClass ProviderClass,
                                             rtl::TClass ProviderItemClass = nullptr);
  // Removes the newest entry of exactly these keys, when PropClass, or both OwnerClass and
  // PropName, are given.
  static void UnRegisterListProvider(rtl::TClass OwnerClass, std::string_view PropName,
                                     rtl::TClass PropClass);
  // The provider class and the provider's item class of the matching entry, or nil.
  static TWexProviderClass GetProviderClass(rtl::TClass OwnerClass, std::string_view PropName,
                                            rtl::TClass PropClass);
  static rtl::TClass GetProviderItemClass(rtl::TClass OwnerClass, std::string_view PropName,
                                          rtl::TClass PropClass);
};

// Registers a list provider while it lives: at namespace scope of a unit, the entry is added
// when the unit's library loads and removed when it unloads.
class WEXCORE_API TListProviderRegistration {
 public:
  TListProviderRegistration(rtl::TClass OwnerClass, std::string_view PropName,
                            rtl::TClass PropClass, TWexProviderClass ProviderClass,
                            rtl::TClass ProviderItemClass = nullptr);
  TListProviderRegistration(const TListProviderRegistration&) = delete;
  TListProviderRegistration& operator=(const TListProviderRegistration&) = delete;
  ~TListProviderRegistration();

 private:
  const TProviderItem* FItem;
};

}  // namespace wex
