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

// Whether C's class has a Notification of its own. A class that declares no metaclass of its
// own cannot be told apart from its ancestor, so it is taken to have one.
bool HasOwnNotification(const TComponent* C) {
  const TClass cls = C->ClassType();
  return cls->OverridesNotification() || !cls->DescribesExactly(C);
}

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
  // Comes first because the handlers called below may ask for FreeNotification: with the flag set
  // such a request is ignored, so the emptied lists stay empty.
  FDestructing = true;
  Destroying();
  // Needs FOwner still set, to tell which watchers the owner will reach. The owner's own notice
  // follows from RemoveComponent, the last step.
  ReleaseFreeNotifications();
  DestroyComponents();
  if (FOwner != nullptr) FOwner->RemoveComponent(this);
}

void TComponent::ReleaseFreeNotifications() {
  // The owner's notification, sent when this component leaves it, reaches the owner and the
  // components in its tree that hear removals; watchers among them hear of the destruction from
  // it, the others here.
  while (!FFreeNotifies.empty()) {
    TComponent* watcher = FFreeNotifies.back();
    FFreeNotifies.pop_back();
    Erase(watcher->FWatched, this);
    const bool toldByOwner = FOwner != nullptr && watcher->IsReachedByRemovalsOf(FOwner);
    if (!toldByOwner) watcher->Notification(this, opRemove);
  }
  while (!FWatched.empty()) {
    TComponent* watched = FWatched.back();
    FWatched.pop_back();
    Erase(watched->FFreeNotifies, this);
  }
}

bool TComponent::IsReachedByRemovalsOf(TComponent* Root) {
  for (TComponent* c = this; c != Root; c = c->FOwner) {
    if (c->FOwner == nullptr) return false;
    c->FOwner->SortOutJoinedComponents();
    if (!c->FHearsRemovals) return false;
  }
  return true;
}

TComponent* TComponent::GetComponent(Integer Index) const {
  if (Index < 0 || Index >= GetComponentCount()) throw EListError(SListIndexError, {Index});
  return FComponents.At(Index);
}

Integer TComponent::GetComponentIndex() const {
  return FOwner != nullptr ? FOwner->FComponents.IndexOf(this) : -1;
}

void TComponent::InsertComponent(TComponent* AComponent) {
  if (AComponent == nullptr || AComponent->FOwner == this) return;
  if (AComponent == this || IsOwnedBy(AComponent)) throw EComponentError(SCircularOwnership);
  ValidateRename(AComponent, AComponent->FName);
  if (AComponent->FOwner != nullptr) AComponent->FOwner->RemoveComponent(AComponent);
  FComponents.Add(AComponent);
  if (!AComponent->FName.empty()) FComponentNames.emplace(NameKey(AComponent->FName), AComponent);
  if (AComponent->FNotifyOnInsert) FInsertListeners.push_back(AComponent);
  AComponent->FOwner = this;
  if (FComponents.Count() == 1 && FOwner != nullptr) FOwner->UpdateRemovalListener(this);
  if (FComponentState.Contains(csDesigning)) AComponent->SetDesigning(true);
  Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
  if (AComponent == nullptr || AComponent->FOwner != this) return;
  if (AComponent->FHearsRemovals) {
    FRemovalListeners.erase(ListenerAtOrAfter(AComponent->FSlot));
    ++FRemovalListenerEdits;
    AComponent->FHearsRemovals = false;
  }
  AComponent->FSortedOut = false;
  FComponents.Remove(AComponent);
  if (!AComponent->FName.empty()) FComponentNames.erase(NameKey(AComponent->FName));
  if (AComponent->FNotifyOnInsert) Erase(FInsertListeners, AComponent);
  AComponent->FOwner = nullptr;
  if (FComponents.Empty() && FOwner != nullptr) FOwner->UpdateRemovalListener(this);
  Notification(AComponent, opRemove);
}

void TComponent::DestroyComponents() {
  // Each component leaves this list in its own destructor.
  while (!FComponents.Empty()) delete FComponents.Last();
}

// The owner works a joined component out lazily, at the first removal it passes on after the
// component joined: a component joins while the TComponent constructor runs, before its class
// is the one it is made as.
void TComponent::SortOutJoinedComponents() {
  FComponents.ForEachSinceLastVisit([this](TComponent* c) {
    c->FSortedOut = true;
    c->FOwnNotification = HasOwnNotification(c);
    c->FHearsRemovals = c->NeedsRemovals();
    // The joined components stand after all the others in the owner's list, so the listeners
    // keep the order of that list.
    if (c->FHearsRemovals) {
      FRemovalListeners.push_back(c);
      ++FRemovalListenerEdits;
    }
  });
}

void TComponent::UpdateRemovalListener(TComponent* AComponent) {
  if (!AComponent->FSortedOut) return;
  const bool hears = AComponent->NeedsRemovals();
  if (hears == AComponent->FHearsRemovals) return;
  const auto place = ListenerAtOrAfter(AComponent->FSlot);
  if (hears) {
    FRemovalListeners.insert(place, AComponent);
  } else {
    FRemovalListeners.erase(place);
  }
  ++FRemovalListenerEdits;
  AComponent->FHearsRemovals = hears;
}

std::vector<TComponent*>::iterator TComponent::ListenerAtOrAfter(std::size_t Slot) {
  return std::lower_bound(FRemovalListeners.begin(), FRemovalListeners.end(), Slot,
                          [](const TComponent* c, std::size_t s) { return c->FSlot < s; });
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
  // The holder may be AComponent itself: renaming button1 to Button1 finds the component being
  // renamed, because the search ignores case.
  if (holder != nullptr && holder != AComponent)
    throw EComponentError(SDuplicateComponentName, {NewName});
}

bool TComponent::IsOwnedBy(const TComponent* AOwner) const {
  // Starts at the owner, so a component does not count as owned by itself, and a nil AOwner
  // answers false.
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
  if (SetChildren) FComponents.ForEach([Value](TComponent* c) { c->SetDesigning(Value, true); });
}

void TComponent::FreeNotification(TComponent* AComponent) {
  // A link made once either side has begun its teardown could outlast the emptying of its lists
  // and leave a pointer to a deleted component.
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
  if (FComponents.Empty()) return;  // no one to pass it on to, as for most components
  if (Operation == opInsert) {
    // Handlers may add or remove listeners: walk from the end and stay inside the list.
    const auto count = [&] { return static_cast<Integer>(FInsertListeners.size()); };
    for (Integer i = count() - 1; i >= 0; i = std::min(i - 1, count() - 1)) {
      FInsertListeners[static_cast<std::size_t>(i)]->Notification(AComponent, Operation);
    }
    return;
  }
  SortOutJoinedComponents();
  // Last first. Handlers may add or remove components, and give one its first component or
  // take its last away: when the list changed during a step, the next listener is the one
  // before the slot of the one told last, as the list then stands (the slots keep their
  // numbers meanwhile).
  const TComponentSequence::THold hold(FComponents);
  for (auto next = FRemovalListeners.size(); next > 0;) {
    TComponent* listener = FRemovalListeners[next - 1];
    const std::size_t slot = listener->FSlot;
    const std::size_t edits = FRemovalListenerEdits;
    listener->Notification(AComponent, Operation);
    next = edits == FRemovalListenerEdits
               ? next - 1
               : static_cast<std::size_t>(ListenerAtOrAfter(slot) - FRemovalListeners.begin());
  }
}

void TComponent::Loading() { FComponentState.Include(csLoading); }

void TComponent::Loaded() { FComponentState.Exclude(csLoading); }

void TComponent::Destroying() {
  if (FComponentState.Contains(csDestroying)) return;
  FComponentState.Include(csDestroying);
  FComponents.ForEach([](TComponent* c) { c->Destroying(); });
}

}  // namespace rtl
