/*
 * Keeps an ordered list of named getters and resolves a name on an object to the object its getter
 * returns. TWexPropertyList is the static front: it validates arguments, obtains the shared
 * TPropertyList from the holder and tolerates its absence. TPropertyList owns the entries and
 * searches them backwards. TListPropertyRegistration ties one entry to its own lifetime by
 * remembering the entry's address.
 */
#include "core/list/wex_property_list.h"

#include <algorithm>

#include "core/list/wex_registry_holder_internal.h"
#include "rtl/classes/messages.h"
#include "rtl/db/dataset.h"
#include "rtl/db/field_defs.h"
#include "rtl/db/fields.h"
#include "rtl/system/exceptions.h"
#include "rtl/system/text.h"
#include "rtl/ui/control.h"

namespace wex {

using namespace rtl;

namespace {

// Constant initialisation makes the holder ready before dynamic initialisers run, so registrations
// at namespace scope can use it in whatever order they execute.
constinit TRegistryHolder<TPropertyList> PropertyListHolder;

TDataSet* AsDataSet(TObject* Instance) { return static_cast<TDataSet*>(Instance); }

// An entry's getter is only called for an instance of its owner class (Find checks the class).
TObject* FieldDefListOf(TObject* Instance) { return AsDataSet(Instance)->GetFieldDefList(); }
TObject* FieldDefsOf(TObject* Instance) { return AsDataSet(Instance)->GetFieldDefs(); }
TObject* FieldListOf(TObject* Instance) { return AsDataSet(Instance)->GetFieldList(); }
TObject* FieldsOf(TObject* Instance) { return AsDataSet(Instance)->GetFields(); }
TObject* ParentOf(TObject* Instance) { return static_cast<TControl*>(Instance)->GetParent(); }
TObject* OwnerOf(TObject* Instance) { return static_cast<TComponent*>(Instance)->GetOwner(); }

}  // namespace

// Uses Add directly, because RegisterListProperty would ask for the shared registry while that
// registry is still being constructed.
TPropertyList::TPropertyList() {
  const TClass dataSet = TDataSet::StaticClass();
  Add(dataSet, "FieldDefList", TFieldDefList::StaticClass(), &FieldDefListOf);
  Add(dataSet, "FieldDefs", TFieldDefs::StaticClass(), &FieldDefsOf);
  Add(dataSet, "FieldList", TFieldList::StaticClass(), &FieldListOf);
  Add(dataSet, "Fields", TFields::StaticClass(), &FieldsOf);
  Add(TControl::StaticClass(), "Parent", TWinControl::StaticClass(), &ParentOf);
  Add(TComponent::StaticClass(), "Owner", TComponent::StaticClass(), &OwnerOf);
}

TPropertyList::~TPropertyList() = default;

TPropertyItem* TPropertyList::Add(TClass OwnerClass, std::string_view PropName, TClass PropClass,
                                  TWexPropertyGetter PropertyGetter) {
  // Each entry has its own allocation, so the pointer returned stays valid when the vector grows
  // or other entries are erased. Duplicates are not rejected: the newer one hides the older until
  // it is removed.
  FItems.push_back(std::make_unique<TPropertyItem>(
      TPropertyItem{OwnerClass, PropClass, String(PropName), PropertyGetter}));
  return FItems.back().get();
}

TPropertyItem* TPropertyList::Find(TClass OwnerClass, std::string_view PropName) const {
  if (OwnerClass == nullptr) return nullptr;
  // The newest match wins, not the one with the closest class. If "Parent" is registered later for
  // TComponent, a lookup on a control finds that entry before the built-in one for TControl.
  for (auto it = FItems.rbegin(); it != FItems.rend(); ++it) {
    TPropertyItem& item = **it;
    if (item.OwnerClass != nullptr && OwnerClass->InheritsFrom(item.OwnerClass) &&
        SameName(item.PropName, PropName))
      return &item;
  }
  return nullptr;
}

void TPropertyList::Remove(TClass OwnerClass, std::string_view PropName) {
  const auto found = std::find_if(FItems.rbegin(), FItems.rend(), [&](const auto& Item) {
    return Item->OwnerClass == OwnerClass && SameName(Item->PropName, PropName);
  });
  // A reverse iterator's base lies one element past the one it refers to, hence the extra step.
  // With five entries and a match at index 3, found.base() is at index 4 and next(found).base() at
  // index 3, the entry to erase.
  if (found != FItems.rend()) FItems.erase(std::next(found).base());
}

const TPropertyItem& TPropertyList::GetItem(Integer Index) const {
  if (Index < 0 || Index >= GetCount()) throw EListError(SListIndexError, {Index});
  return *FItems[static_cast<std::size_t>(Index)];
}

// Matches by identity rather than by name, so a registration removes its own entry even if a newer
// one has the same class and name.
void TPropertyList::Remove(const TPropertyItem* Item) {
  std::erase_if(FItems, [&](const auto& Held) { return Held.get() == Item; });
}

TPropertyList* TWexPropertyList::GetPropertyList() { return PropertyListHolder.Get(); }

TPropertyItem* TWexPropertyList::RegisterListProperty(TClass OwnerClass, std::string_view PropName,
                                                      TClass PropClass,
                                                      TWexPropertyGetter PropertyGetter) {
  // Refusing nulls here lets GetPropertyNames and GetPropertyValue use a registered entry's
  // classes and getter without testing them.
  if (OwnerClass == nullptr || PropName.empty() || PropClass == nullptr ||
      PropertyGetter == nullptr)
    return nullptr;
  TPropertyList* list = GetPropertyList();
  return list ? list->Add(OwnerClass, PropName, PropClass, PropertyGetter) : nullptr;
}

void TWexPropertyList::UnRegisterListProperty(TClass OwnerClass, std::string_view PropName) {
  if (OwnerClass == nullptr || PropName.empty()) return;
  if (TPropertyList* list = GetPropertyList()) list->Remove(OwnerClass, PropName);
}

TObject* TWexPropertyList::GetPropertyValue(TObject* Instance, std::string_view PropName,
                                            TClass MinClass) {
  TPropertyList* list = GetPropertyList();
  const TPropertyItem* item =
      list && Instance ? list->Find(Instance->ClassType(), PropName) : nullptr;
  if (item == nullptr) return nullptr;
  TObject* value = item->PropertyGetter(Instance);
  // The value is tested against the caller's MinClass only; the entry's declared PropClass is not
  // compared with what the getter returned.
  return MinClass == nullptr || Is(value, MinClass) ? value : nullptr;
}

void TWexPropertyList::GetPropertyNames(TStrings* List, TClass OwnerClass, TClass PropClass) {
  TPropertyList* list = GetPropertyList();
  if (List == nullptr || list == nullptr) return;
  for (Integer i = list->GetCount() - 1; i >= 0; --i) {
    const TPropertyItem& item = list->GetItem(i);
    // The two filters run in opposite directions: the owner may be an ancestor of the requested
    // class, the property class a descendant. For TDataSet with a nil PropClass and only the
    // built-in entries, the result is Owner, Fields, FieldList, FieldDefs, FieldDefList; Parent is
    // skipped because a dataset is not a control.
    if (OwnerClass != nullptr && !OwnerClass->InheritsFrom(item.OwnerClass)) continue;
    if (PropClass != nullptr && !item.PropClass->InheritsFrom(PropClass)) continue;
    if (List->IndexOf(item.PropName) < 0) List->Add(item.PropName);
  }
}

TListPropertyRegistration::TListPropertyRegistration(TClass OwnerClass, std::string_view PropName,
                                                     TClass PropClass,
                                                     TWexPropertyGetter PropertyGetter)
    : FItem(TWexPropertyList::RegisterListProperty(OwnerClass, PropName, PropClass,
                                                   PropertyGetter)) {}

TListPropertyRegistration::~TListPropertyRegistration() {
  if (FItem == nullptr) return;
  // The registry is asked for again, not remembered, because it may already be gone at unload; its
  // entries went with it, so null leaves nothing to remove.
  if (TPropertyList* list = TWexPropertyList::GetPropertyList()) list->Remove(FItem);
}

}  // namespace wex
