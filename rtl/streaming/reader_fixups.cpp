/*
 * Holds component references that could not be resolved when their form file was read, because
 * they name a root not known yet. A finishing read adds them to one process-wide list, and each
 * later resolve searches again, takes out those now found and sets them. The list's keeper is
 * itself a component, so that destruction notices reach it and drop the entries of whatever is
 * going away. A root carries csFixups as long as an entry names it, so every removal rechecks the
 * mark.
 */
#include "rtl/streaming/reader_fixups_internal.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "rtl/classes/exception_handler.h"
#include "rtl/streaming/component_names.h"
#include "rtl/streaming/reader.h"
#include "rtl/typinfo/typinfo.h"

namespace rtl {

namespace {

struct TWaitingReference {
  TComponent* Root;
  TComponent* Component;
  TPersistent* Instance;
  const TPropInfo* PropInfo;
  String Reference;
};

// Keeps the waiting references and hears of the destruction of the roots and components they
// belong to.
class TFixupWatcher final : public TComponent {
 public:
  TFixupWatcher() : TComponent(nullptr) {}

  std::vector<TWaitingReference> Waiting;

  bool Waits(const TComponent* Root) const {
    return std::any_of(Waiting.begin(), Waiting.end(),
                       [Root](const TWaitingReference& Entry) { return Entry.Root == Root; });
  }

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove) TGlobalFixups::Forget(AComponent);
  }
};

TFixupWatcher& Watcher() {
  static TFixupWatcher watcher;
  return watcher;
}

}  // namespace

// Either the root or the component may be destroyed first, so the watcher asks both for notice.
void TGlobalFixups::Add(TComponent* Root, TComponent* Component, TPersistent* Instance,
                        const TPropInfo* PropInfo, const String& Reference) {
  TFixupWatcher& watcher = Watcher();
  watcher.Waiting.push_back({Root, Component, Instance, PropInfo, Reference});
  Root->FreeNotification(&watcher);
  Component->FreeNotification(&watcher);
  TReader::MarkFixups(Root, true);
}

void TGlobalFixups::Forget(TComponent* Gone) {
  TFixupWatcher& watcher = Watcher();
  std::vector<TComponent*> roots;
  std::erase_if(watcher.Waiting, [&](const TWaitingReference& Entry) {
    if (Entry.Root != Gone && Entry.Component != Gone) return false;
    roots.push_back(Entry.Root);
    return true;
  });
  // A root may be listed several times here, which does no harm: clearing the mark twice changes
  // nothing. One that still has other entries keeps it.
  for (TComponent* root : roots) {
    if (!watcher.Waits(root)) TReader::MarkFixups(root, false);
  }
}

void TGlobalFixups::Resolve() {
  TFixupWatcher& watcher = Watcher();
  // Taken out of the list before any is set: a setter may read another form, which resolves
  // again.
  std::vector<std::pair<TWaitingReference, TComponent*>> found;
  std::erase_if(watcher.Waiting, [&](const TWaitingReference& Entry) {
    TComponent* target = FindComponentReference(Entry.Reference, Entry.Root);
    if (target != nullptr) found.emplace_back(Entry, target);
    return target != nullptr;
  });
  for (const auto& [entry, target] : found) {
    // With two references waiting and one found, the root stays marked until the second is found
    // or dropped.
    if (!watcher.Waits(entry.Root)) TReader::MarkFixups(entry.Root, false);
    try {
      SetObjectProp(entry.Instance, entry.PropInfo, target);
    } catch (...) {
      // Caught for each reference, so that one failing setter does not keep the rest from being
      // set.
      ApplicationHandleException(entry.Component);
    }
  }
}

}  // namespace rtl
