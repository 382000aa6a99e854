#include "rtl/classes/component.h"

#include <algorithm>

#include "rtl/classes/messages.h"
#include "rtl/system/text.h"

namespace rtl {

EComponentError::~EComponentError() = default;

RTL_IMPLEMENT_CLASS(TComponent)

namespace {

bool Contains(const std::vector<TComponent*>& List, const TComponent* Item) {
  return std::find(List.begin(), List.end(), Item) != List.end();
}

// Removes the last occurrence of Item; answers whether there was one. Searching from the end
// makes taking components away last first (as DestroyComponents does) cost nothing per item.
bool Erase(std::vector<TComponent*>& List, const TComponent* Item) {
  const auto found = std::find(List.rbegin(), List.rend(), Item);
  if (found == List.rend()) return false;
  List.erase(std::next(found).base());
  return true;
}

String NameKey(std::string_view Name) { return LowerCase(Name); }

}  // namespace

TComponent::TComponent(TComponent* AOwner) {
  if (AOwner == nullptr) return;
  try {
    AOwner->InsertComponent(this);
  } catch (...) {
    // A notification handler failed. No destructor runs for an object whose constructor
    // throws, so undo here what the insertion (and the handlers) did.
    Teardown();
    throw;
  }
}

TComponent::~TComponent() { Teardown(); }

void TComponent::Teardown() {
  FDestructing = true;
  Destroying();
  ReleaseFreeNotifications();
  DestroyComponents();
  if (FOwner != nullptr) FOwner->RemoveComponent(this);
}

void TComponent::ReleaseFreeNotifications() {
  // The owner's notification, sent when this component leaves it, reaches the owner and every
  // component in its tree; watchers there hear of the destruction from it, the others here.
  while (!FFreeNotifies.empty()) {
    TComponent* watcher = FFreeNotifies.back();
    FFreeNotifies.pop_back();
    Erase(watcher->FWatched, this);
    bool toldByOwner = FOwner != nullptr && (watcher == FOwner || watcher->IsOwnedBy(FOwner));
    if (!toldByOwner) watcher->Notification(this, opRemove);
  }
  while (!FWatched.empty()) {
    TComponent* watched = FWatched.back();
    FWatched.pop_back();
    Erase(watched->FFreeNotifies, this);
  }
}

TComponent* TComponent::GetComponent(Integer Index) const {
  if (Index < 0 || Index >= GetComponentCount()) throw EListError(SListIndexError, {Index});
  return FComponents[Index];
}

Integer TComponent::GetComponentIndex() const {
  if (FOwner == nullptr) return -1;
  const auto& siblings = FOwner->FComponents;
  return static_cast<Integer>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void TComponent::InsertComponent(TComponent* AComponent) {
  if (AComponent == nullptr || AComponent->FOwner == this) return;
  if (AComponent == this || IsOwnedBy(AComponent)) throw EComponentError(SCircularOwnership);
  ValidateRename(AComponent, AComponent->FName);
  if (AComponent->FOwner != nullptr) AComponent->FOwner->RemoveComponent(AComponent);
  FComponents.push_back(AComponent);
  if (!AComponent->FName.empty()) FComponentNames.emplace(NameKey(AComponent->FName), AComponent);
  if (AComponent->FNotifyOnInsert) FInsertListeners.push_back(AComponent);
  AComponent->FOwner = this;
  if (FComponentState.Contains(csDesigning)) AComponent->SetDesigning(true);
  Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
  if (AComponent == nullptr || AComponent->FOwner != this) return;
  Erase(FComponents, AComponent);
  if (!AComponent->FName.empty()) FComponentNames.erase(NameKey(AComponent->FName));
  if (AComponent->FNotifyOnInsert) Erase(FInsertListeners, AComponent);
  AComponent->FOwner = nullptr;
  Notification(AComponent, opRemove);
}

void TComponent::DestroyComponents() {
  // Each component leaves this list in its own destructor.
  while (!FComponents.empty()) delete FComponents.back();
}

TComponent* TComponent::FindComponent(std::string_view AName) const {
  if (AName.empty()) return nullptr;
  const auto found = FComponentNames.find(NameKey(AName));
  return found != FComponentNames.end() ? found->second : nullptr;
}

void TComponent::SetName(const String& NewName) {
  if (NewName == FName) return;
  if (!NewName.empty() && !IsValidIdent(NewName))
    throw EComponentError(SInvalidComponentName, {NewName});
  if (FOwner != nullptr) {
    FOwner->ValidateRename(this, NewName);
    auto& names = FOwner->FComponentNames;
    if (!FName.empty()) names.erase(NameKey(FName));
    if (!NewName.empty()) names.emplace(NameKey(NewName), this);
  }
  FName = NewName;
}

void TComponent::SetNotifyOnInsert(bool Value) {
  if (Value == FNotifyOnInsert) return;
  FNotifyOnInsert = Value;
  if (FOwner == nullptr) return;
  if (Value) {
    FOwner->FInsertListeners.push_back(this);
  } else {
    Erase(FOwner->FInsertListeners, this);
  }
}

void TComponent::ValidateRename(const TComponent* AComponent, const String& NewName) const {
  const TComponent* holder = FindComponent(NewName);
  if (holder != nullptr && holder != AComponent)
    throw EComponentError(SDuplicateComponentName, {NewName});
}

bool TComponent::IsOwnedBy(const TComponent* AOwner) const {
  for (const TComponent* o = FOwner; o != nullptr; o = o->FOwner) {
    if (o == AOwner) return true;
  }
  return false;
}

void TComponent::SetSubComponent(bool IsSubComponent) {
  if (IsSubComponent) {
    FComponentStyle.Include(csSubComponent);
  } else {
    FComponentStyle.Exclude(csSubComponent);
  }
}

void TComponent::SetDesigning(bool Value, bool SetChildren) {
  if (Value) {
    FComponentState.Include(csDesigning);
  } else {
    FComponentState.Exclude(csDesigning);
  }
  if (SetChildren) {
    for (TComponent* c : FComponents) c->SetDesigning(Value, true);
  }
}

void TComponent::FreeNotification(TComponent* AComponent) {
  if (AComponent == nullptr || AComponent == this || FDestructing || AComponent->FDestructing)
    return;
  if (Contains(FFreeNotifies, AComponent)) return;
  FFreeNotifies.push_back(AComponent);
  AComponent->FWatched.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
  if (AComponent != nullptr && Erase(FFreeNotifies, AComponent)) Erase(AComponent->FWatched, this);
}

void TComponent::Updating() { FComponentState.Include(csUpdating); }

void TComponent::Updated() { FComponentState.Exclude(csUpdating); }

TComponent* TComponent::GetParentComponent() const { return nullptr; }

bool TComponent::HasParent() const { return false; }

void TComponent::GetChildren(const TGetChildProc&, TComponent*) {}

TComponent* TComponent::GetChildOwner() { return nullptr; }

void TComponent::SetParentComponent(TComponent*) {}

bool TComponent::ReadError(const String&, const Exception&) { return false; }

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
  const std::vector<TComponent*>& told = Operation == opInsert ? FInsertListeners : FComponents;
  // Handlers may add or remove components: walk from the end and stay inside the list.
  const auto count = [&] { return static_cast<Integer>(told.size()); };
  for (Integer i = count() - 1; i >= 0; i = std::min(i - 1, count() - 1)) {
    told[static_cast<std::size_t>(i)]->Notification(AComponent, Operation);
  }
}

void TComponent::Loading() { FComponentState.Include(csLoading); }

void TComponent::Loaded() { FComponentState.Exclude(csLoading); }

void TComponent::Destroying() {
  if (FComponentState.Contains(csDestroying)) return;
  FComponentState.Include(csDestroying);
  for (TComponent* c : FComponents) c->Destroying();
}

}  // namespace rtl
