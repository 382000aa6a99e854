// TWexPropertyList: the process-wide registry of list properties, object-valued properties
// reached through a getter function instead of the type information (a dataset's Fields is not
// a published property). An entry says: on an object of this owner class, this name reaches an
// object of this class through this getter. A data-list dataset finds its container this way
// and the designer offers the names.
//
//   TWexPropertyList::RegisterListProperty(TShop::StaticClass(), "Stock", TList::StaticClass(),
//                                          [](TObject* Shop) -> TObject* {
//                                            return static_cast<TShop*>(Shop)->GetStock();
//                                          });
//   TWexPropertyList::GetPropertyValue(shop, "stock", nullptr);   // shop->GetStock()
//
// Lookups search from the newest entry to the oldest, so a later entry overrides an earlier one
// (the built-in entries included). The registry is made, with its built-in entries, by the first
// call that needs it (also from a static initialiser of any library, whatever the order in
// which they run), and freed with every entry when wexcore is unloaded; afterwards it answers
// nothing and takes nothing. A unit that registers at load time keeps a
// TListPropertyRegistration at namespace scope, which also removes its entry at unload.
//
// Bad arguments (nil classes, empty names, a nil getter) make registering and unregistering do
// nothing; no lookup raises. Like the component model, single-threaded.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/export.h"
#include "rtl/classes/object.h"
#include "rtl/classes/strings.h"

namespace wex {

// The value of a list property on Instance: a plain function.
using TWexPropertyGetter = rtl::TObject* (*)(rtl::TObject* Instance);

struct TPropertyItem {
  rtl::TClass OwnerClass;
  rtl::TClass PropClass;
  rtl::String PropName;
  TWexPropertyGetter PropertyGetter;
};

// The entries, oldest first; the list owns them.
class WEXCORE_API TPropertyList {
 public:
  // Holds the built-in entries: TDataSet's "FieldDefList", "FieldDefs", "FieldList" and
  // "Fields", TControl's "Parent" and TComponent's "Owner", in this order.
  TPropertyList();
  TPropertyList(const TPropertyList&) = delete;
  TPropertyList& operator=(const TPropertyList&) = delete;
  ~TPropertyList();

  // Appends an entry and answers it; the entry lives until it is removed or the list is freed.
  TPropertyItem* Add(rtl::TClass OwnerClass, std::string_view PropName, rtl::TClass PropClass,
                     TWexPropertyGetter PropertyGetter);
  // The newest entry whose owner class is OwnerClass or an ancestor of it and whose name is
  // PropName (ignoring case); nil for a nil OwnerClass or without a match.
  TPropertyItem* Find(rtl::TClass OwnerClass, std::string_view PropName) const;
  // Removes the newest entry of exactly OwnerClass (no descendants) named PropName (ignoring
  // case); at most one entry goes.
  void Remove(rtl::TClass OwnerClass, std::string_view PropName);
  // Removes Item when the list still holds it.
  void Remove(const TPropertyItem* Item);

  rtl::Integer GetCount() const { return static_cast<rtl::Integer>(FItems.size()); }
  // Entry Index, 0 the oldest; EListError outside 0 .. GetCount() - 1.
  const TPropertyItem& GetItem(rtl::Integer Index) const;

 private:
  std::vector<std::unique_ptr<TPropertyItem>> FItems;
};

class WEXCORE_API TWexPropertyList {
 public:
  TWexPropertyList() = delete;

  // The registry, made with its built-in entries on first use; nil once wexcore is unloading.
  static TPropertyList* GetPropertyList();
  // Adds an entry, unless an argument is nil or empty; answers it (nil when nothing was added).
  static TPropertyItem* RegisterListProperty(rtl::TClass OwnerClass, std::string_view PropName,
                                             rtl::TClass PropClass,
                                             TWexPropertyGetter PropertyGetter);
  // Removes the newest entry of exactly OwnerClass named PropName; nothing for a nil class or an
  // empty name.
  static void UnRegisterListProperty(rtl::TClass OwnerClass, std::string_view PropName);
  // The value of the list property PropName on Instance (found for Instance's class), or nil:
  // without an entry, and when MinClass is given and the value is not an object of MinClass. An
  // error of the getter reaches the caller.
  static rtl::TObject* GetPropertyValue(rtl::TObject* Instance, std::string_view PropName,
                                        rtl::TClass MinClass);
  // Adds to List, newest entry first, the name of every entry whose owner class is OwnerClass or
  // an ancestor of it (any, for a nil OwnerClass) and whose property class is PropClass or a
  // descendant of it (any, for a nil PropClass), unless List already holds the name (IndexOf).
  static void GetPropertyNames(rtl::TStrings* List, rtl::TClass OwnerClass, rtl::TClass PropClass);
};

// Registers a list property while it lives: at namespace scope of a unit, the entry is added
// when the unit's library loads and removed when it unloads.
class WEXCORE_API TListPropertyRegistration {
 public:
  TListPropertyRegistration(rtl::TClass OwnerClass, std::string_view PropName,
                            rtl::TClass PropClass, TWexPropertyGetter PropertyGetter);
  TListPropertyRegistration(const TListPropertyRegistration&) = delete;
  TListPropertyRegistration& operator=(const TListPropertyRegistration&) = delete;
  ~TListPropertyRegistration();

 private:
  const TPropertyItem* FItem;
};

}  // namespace wex
