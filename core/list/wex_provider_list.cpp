/*
 * Maps an object property, by owner class, property name and property class, to the provider class
 * that shows it as a nested dataset. The static functions check their arguments and work on one
 * shared list from ProviderListHolder, doing nothing or answering nil when the holder gives none.
 * Entries stay in the order they were added, and that order is the precedence, because lookups and
 * removal by key both start at the newest. A registration object remembers its own entry and takes
 * out that one when it is destroyed.
 */
#include "core/list/wex_provider_list.h"

#include <algorithm>

#include "core/list/messages.h"
#include "core/list/wex_custom_data_provider.h"
#include "core/list/wex_provider_builtins_internal.h"
#include "core/list/wex_registry_holder_internal.h"
#include "rtl/classes/messages.h"
#include "rtl/system/exceptions.h"
#include "rtl/system/text.h"

namespace wex {

using namespace rtl;

namespace {

// Being constant-initialised, the holder is ready before any dynamic initialiser runs, so other
// units may register from theirs.
constinit TRegistryHolder<TProviderList> ProviderListHolder;

// A lookup without an owner class finds only entries that have none either.
bool OwnerMatches(TClass Entry, TClass OwnerClass) {
  return Entry == nullptr || (OwnerClass != nullptr && OwnerClass->InheritsFrom(Entry));
}

// A generic class has one metaclass per instantiation, so a class named with '<' also matches an
// entry's class of the same name.
bool PropClassMatches(TClass Entry, TClass PropClass) {
  if (Entry == nullptr) return true;
  if (PropClass == nullptr) return false;
  if (PropClass->InheritsFrom(Entry)) return true;
  const String& name = PropClass->ClassName();
  // Here the names must be equal, case included, and ancestors are not tried; InheritsFrom has
  // already covered descent between identical metaclasses.
  return name.find('<') != String::npos && name == Entry->ClassName();
}

bool NameMatches(const String& Entry, std::string_view PropName) {
  return Entry.empty() || (!PropName.empty() && SameName(Entry, PropName));
}

// Unregistering needs a property class, or an owner class and a name.
bool NamesAnEntry(TClass OwnerClass, std::string_view PropName, TClass PropClass) {
  // An owner class alone is not enough, as such an entry would claim every property of that class.
  // Registering applies the same test.
  return PropClass != nullptr || (OwnerClass != nullptr && !PropName.empty());
}

// An entry's class is made into the provider of a nested dataset: any other class is a mistake
// of the registering unit, told at once rather than found later as a dataset without provider.
// A nil class is no provider, which an entry may say.
void CheckProviderClass(TClass ProviderClass) {
  if (ProviderClass != nullptr &&
      !ProviderClass->InheritsFrom(TWexCustomDataProvider::StaticClass()))
    throw EInvalidCast(SNotProviderClass, {ProviderClass->ClassName()});
}

}  // namespace

TProviderList::TProviderList() { AddBuiltInProviders(*this); }

TProviderList::~TProviderList() = default;

TProviderItem* TProviderList::Add(TClass OwnerClass, std::string_view PropName, TClass PropClass,
                                  TWexProviderClass ProviderClass, TClass ProviderItemClass) {
  // The check comes before the entry is stored, so a refused class leaves the list unchanged.
  CheckProviderClass(ProviderClass);
  // Each entry has its own allocation, so the pointer handed out stays valid while the vector
  // grows or other entries are erased; TListProviderRegistration relies on this.
  FItems.push_back(std::make_unique<TProviderItem>(
      TProviderItem{OwnerClass, PropClass, String(PropName), ProviderClass, ProviderItemClass}));
  return FItems.back().get();
}

bool TProviderList::Matches(const TProviderItem& Item, TClass OwnerClass, std::string_view PropName,
                            TClass PropClass) {
  return OwnerMatches(Item.OwnerClass, OwnerClass) && PropClassMatches(Item.PropClass, PropClass) &&
         NameMatches(Item.PropName, PropName);
}

TProviderItem* TProviderList::Find(TClass OwnerClass, std::string_view PropName,
                                   TClass PropClass) const {
  // The first match from the end wins, with no weighing of how specific it is: a newer entry for
  // any name hides an older one for "Orders" when both match.
  for (auto it = FItems.rbegin(); it != FItems.rend(); ++it) {
    if (Matches(**it, OwnerClass, PropName, PropClass)) return it->get();
  }
  return nullptr;
}

void TProviderList::Remove(TClass OwnerClass, std::string_view PropName, TClass PropClass) {
  const auto found = std::find_if(FItems.rbegin(), FItems.rend(), [&](const auto& Item) {
    // Keys are compared for equality rather than with Matches, so a nil owner class here removes
    // only an entry registered without one.
    return Item->OwnerClass == OwnerClass && Item->PropClass == PropClass &&
           SameName(Item->PropName, PropName);
  });
  // A reverse iterator's base is one past its element, hence the extra step: with the match at
  // index 1, found.base() is index 2 and std::next(found).base() is index 1.
  if (found != FItems.rend()) FItems.erase(std::next(found).base());
}

const TProviderItem& TProviderList::GetItem(Integer Index) const {
  if (Index < 0 || Index >= GetCount()) throw EListError(SListIndexError, {Index});
  return *FItems[static_cast<std::size_t>(Index)];
}

void TProviderList::Remove(const TProviderItem* Item) {
  // The entry is found by address, not by keys, so another one registered with the same keys
  // stays.
  std::erase_if(FItems, [&](const auto& Held) { return Held.get() == Item; });
}

TProviderList* TWexProviderList::GetProviderList() { return ProviderListHolder.Get(); }

TProviderItem* TWexProviderList::RegisterListProvider(TClass OwnerClass, std::string_view PropName,
                                                      TClass PropClass,
                                                      TWexProviderClass ProviderClass,
                                                      TClass ProviderItemClass) {
  // Checked before the keys, so a wrong class raises even when the missing keys would make the
  // call do nothing.
  CheckProviderClass(ProviderClass);
  if (ProviderClass == nullptr || !NamesAnEntry(OwnerClass, PropName, PropClass)) return nullptr;
  TProviderList* list = GetProviderList();
  return list ? list->Add(OwnerClass, PropName, PropClass, ProviderClass, ProviderItemClass)
              : nullptr;
}

void TWexProviderList::UnRegisterListProvider(TClass OwnerClass, std::string_view PropName,
                                              TClass PropClass) {
  if (!NamesAnEntry(OwnerClass, PropName, PropClass)) return;
  if (TProviderList* list = GetProviderList()) list->Remove(OwnerClass, PropName, PropClass);
}

TWexProviderClass TWexProviderList::GetProviderClass(TClass OwnerClass, std::string_view PropName,
                                                     TClass PropClass) {
  TProviderList* list = GetProviderList();
  const TProviderItem* item = list ? list->Find(OwnerClass, PropName, PropClass) : nullptr;
  return item ? item->ProviderClass : nullptr;
}

TClass TWexProviderList::GetProviderItemClass(TClass OwnerClass, std::string_view PropName,
                                              TClass PropClass) {
  TProviderList* list = GetProviderList();
  const TProviderItem* item = list ? list->Find(OwnerClass, PropName, PropClass) : nullptr;
  // Nil has two meanings here: no entry matched, or the matching entry names no item class and the
  // provider uses its own.
  return item ? item->ProviderItemClass : nullptr;
}

TListProviderRegistration::TListProviderRegistration(TClass OwnerClass, std::string_view PropName,
                                                     TClass PropClass,
                                                     TWexProviderClass ProviderClass,
                                                     TClass ProviderItemClass)
    : FItem(TWexProviderList::RegisterListProvider(OwnerClass, PropName, PropClass, ProviderClass,
                                                   ProviderItemClass)) {}

TListProviderRegistration::~TListProviderRegistration() {
  if (FItem == nullptr) return;
  // When the registry is already gone, its entries went with it, so FItem is left untouched.
  if (TProviderList* list = TWexProviderList::GetProviderList()) list->Remove(FItem);
}

}  // namespace wex
