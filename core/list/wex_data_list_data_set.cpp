// TWexCustomDataList: finding the list a component holds, re-deriving the instance, the
// candidate paths, and letting the component go.
#include "core/list/wex_data_list_data_set.h"

#include <algorithm>
#include <vector>

#include "core/list/wex_custom_list_provider.h"
#include "core/list/wex_property_list.h"
#include "rtl/classes/collection.h"
#include "rtl/classes/string_list.h"
#include "rtl/typinfo/prop_path.h"
#include "rtl/typinfo/typinfo.h"

namespace wex {

using namespace rtl;

RTL_IMPLEMENT_CLASS(TWexCustomDataList)
RTL_IMPLEMENT_CLASS(TWexDataList)
RTL_REGISTER_CLASS(TWexDataList);

namespace {

// An object of DataClass (of any class without one).
bool IsOfDataClass(const TObject* Object, TClass DataClass) {
  return Object != nullptr && (DataClass == nullptr || Is(Object, DataClass));
}

// A property class whose objects the candidate walk looks into: plain persistent objects, not
// components, string lists or collections, which are lists or own names of their own.
bool IsWalkedInto(TClass PropClass) {
  return PropClass->InheritsFrom(TPersistent::StaticClass()) &&
         !PropClass->InheritsFrom(TComponent::StaticClass()) &&
         !PropClass->InheritsFrom(TStrings::StaticClass()) &&
         !PropClass->InheritsFrom(TWideStrings::StaticClass()) &&
         !PropClass->InheritsFrom(TCollection::StaticClass());
}

// Adds to List the paths under Prefix of Instance's object properties that hold an object of
// DataClass (any object without one), and those of the plain persistent objects it holds.
// Walked holds the objects on the way, so that an object that holds itself, or one that holds
// it, is not walked again without end.
void AddListPropNames(TStrings* List, TObject* Instance, const String& Prefix, TClass DataClass,
                      std::vector<const TObject*>& Walked) {
  if (Instance == nullptr || std::ranges::find(Walked, Instance) != Walked.end()) return;
  Walked.push_back(Instance);
  for (PPropInfo prop : GetPropList(Instance)) {
    if (prop->Kind() != tkClass) continue;
    const TClass propClass = GetObjectPropClass(prop);
    const String path = Prefix + prop->Name();
    TObject* value = GetObjectProp(Instance, prop);
    if ((DataClass == nullptr || propClass->InheritsFrom(DataClass)) && value != nullptr)
      List->Add(path);
    if (IsWalkedInto(propClass)) AddListPropNames(List, value, path + ".", DataClass, Walked);
  }
  Walked.pop_back();
}

}  // namespace

TWexCustomDataList::TWexCustomDataList(TComponent* AOwner) : TWexCustomDataSet(AOwner) {}

TWexCustomDataList::~TWexCustomDataList() {
  Destroying();
  Close();
  SetListComponent(nullptr);
}

TWexDataList::~TWexDataList() = default;

TWexCustomListProvider* TWexCustomDataList::GetDataProvider() const {
  TWexCustomDataProvider* provider = TWexCustomDataSet::GetDataProvider();
  return Is<TWexCustomListProvider>(provider) ? static_cast<TWexCustomListProvider*>(provider)
                                              : nullptr;
}

void TWexCustomDataList::SetDataProvider(TWexCustomListProvider* Value) {
  TWexCustomDataSet::SetDataProvider(Value);
}

TClass TWexCustomDataList::ListDataClass() const {
  const TWexCustomListProvider* provider = GetDataProvider();
  return provider != nullptr ? provider->GetDataClass() : nullptr;
}

bool TWexCustomDataList::IsDesigningOnly() const {
  const TComponentState state = GetComponentState();
  return state.Contains(csDesigning) && !state.Contains(csLoading) && !state.Contains(csDestroying);
}

// --- Where the list is

void TWexCustomDataList::SetListComponent(TComponent* Value) {
  if (Value == FListComponent) return;
  if (Value != nullptr) CheckInactive();
  if (FListComponent != nullptr) FListComponent->RemoveFreeNotification(this);
  FListComponent = Value;
  if (FListComponent != nullptr) FListComponent->FreeNotification(this);
  if (GetComponentState().Contains(csDestroying)) return;
  FieldDefsChanged();
  UpdateInstance();
}

void TWexCustomDataList::SetListPropName(const String& Value) {
  if (Value == FListPropName) return;
  if (!Value.empty()) CheckInactive();
  FListPropName = Value;
  FieldDefsChanged();
  UpdateInstance();
}

// Reading the instance offers it to the provider again, which may drop one it refuses: the
// dataset reads as it is, not as it was.
String TWexCustomDataList::GetListClassName() const {
  const TObject* instance = const_cast<TWexCustomDataList*>(this)->GetDataInstance();
  return instance != nullptr ? instance->ClassName() : String();
}

TObject* TWexCustomDataList::GetListInstance() {
  const TClass dataClass = ListDataClass();
  if (FListComponent == nullptr) return nullptr;
  if (FListPropName.empty())
    return IsOfDataClass(FListComponent, dataClass) ? FListComponent : nullptr;
  TPropPath path(FListPropName);
  PPropInfo last = nullptr;
  TObject* holder = nullptr;
  try {
    holder = path.Walk(FListComponent, last);
  } catch (const EPropertyError&) {
    // A name on the way that is not an object property: the path does not resolve.
    return nullptr;
  }
  if (holder == nullptr) return nullptr;  // an object on the way is nil
  if (last == nullptr)
    return TWexPropertyList::GetPropertyValue(holder, path.GetLastName(), dataClass);
  if (last->Kind() != tkClass) return nullptr;
  TObject* value = GetObjectProp(holder, last);
  return IsOfDataClass(value, dataClass) ? value : nullptr;
}

void TWexCustomDataList::UpdateInstance() {
  TWexCustomDataSet::UpdateInstance();
  const TWexCustomListProvider* provider = GetDataProvider();
  if (provider == nullptr || FListComponent == nullptr) {
    if (IsDesigningOnly()) SetListPropName({});
    return;
  }
  if (!FListPropName.empty() || IsOfDataClass(FListComponent, provider->GetDataClass())) {
    try {
      TWexCustomDataSet::SetDataInstance(GetListInstance());
    } catch (const Exception&) {
      // The provider refused what was found: the dataset has no instance, as for a path that
      // does not resolve.
    }
    if (GetDataInstance() == nullptr) SetListPropName({});
    return;
  }
  if (!IsDesigningOnly()) return;
  TStringList names;
  GetListPropNames(&names);
  if (names.GetCount() == 1) SetListPropName(names.Get(0));
}

// --- The candidate paths

void TWexCustomDataList::GetListPropNames(TStrings* List) {
  const TClass dataClass = ListDataClass();
  std::vector<const TObject*> walked;
  AddListPropNames(List, FListComponent, {}, dataClass, walked);
  if (FListComponent != nullptr)
    TWexPropertyList::GetPropertyNames(List, FListComponent->ClassType(), dataClass);
}

// --- The component and the framework

void TWexCustomDataList::Notification(TComponent* AComponent, TOperation Operation) {
  TWexCustomDataSet::Notification(AComponent, Operation);
  if (Operation != opRemove || AComponent != FListComponent) return;
  if (GetComponentState().Contains(csDestroying)) {
    FListComponent = nullptr;
  } else {
    SetListComponent(nullptr);
  }
}

void TWexCustomDataList::SetDataSetField(TDataSetField* Value) {
  if (Value != nullptr) {
    Close();
    SetListComponent(nullptr);
    SetListPropName({});
  }
  TWexCustomDataSet::SetDataSetField(Value);
}

void TWexCustomDataList::DoOnInitInstance(TDataInstance& DataInstance, TClass& ItemClass) {
  // A handler given through TWexCustomDataSet's untyped OnInitInstance is asked as well.
  if (!FOnInitInstance) {
    TWexCustomDataSet::DoOnInitInstance(DataInstance, ItemClass);
    return;
  }
  TObject* instance = DataInstance.GetObject();
  FOnInitInstance(this, instance, ItemClass);
  DataInstance = instance;
}

}  // namespace wex
