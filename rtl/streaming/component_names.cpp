#include "rtl/streaming/component_names.h"

#include <algorithm>
#include <vector>

#include "rtl/streaming/form_values_internal.h"
#include "rtl/system/text.h"

namespace rtl {

namespace {

std::vector<TFindGlobalComponent>& Finders() {
  static std::vector<TFindGlobalComponent> finders;
  return finders;
}

// The component that the names Parts[First…] lead to from Start, each owned by the one before.
TComponent* Descend(TComponent* Start, const std::vector<std::string_view>& Parts,
                    std::size_t First) {
  TComponent* component = Start;
  for (std::size_t i = First; component != nullptr && i < Parts.size(); ++i)
    component = component->FindComponent(Parts[i]);
  return component;
}

}  // namespace

String GetComponentReference(const TComponent* Component, const TComponent* Root) {
  if (Component == Root) return Component->GetName();
  String path;
  const TComponent* owner = Component;
  for (; owner != nullptr && owner != Root; owner = owner->GetOwner()) {
    if (owner->GetName().empty()) return String();
    path = path.empty() ? owner->GetName() : owner->GetName() + "." + path;
  }
  if (owner == Root) return path;
  // Outside the root's tree: another root's component, or a root itself.
  owner = Component->GetOwner();
  if (owner == nullptr || owner->GetName().empty() || Component->GetName().empty())
    return Component->GetName();
  return owner->GetName() + "." + Component->GetName();
}

TComponent* FindComponentReference(std::string_view Name, TComponent* Root) {
  const std::vector<std::string_view> parts = SplitDottedName(Name);
  if (TComponent* local = Descend(Root, parts, 0)) return local;
  if (Root != nullptr && !Root->GetName().empty() && SameText(parts[0], Root->GetName())) {
    if (TComponent* own = Descend(Root, parts, 1)) return own;
  }
  return Descend(FindGlobalComponent(parts[0]), parts, 1);
}

void RegisterFindGlobalComponentProc(TFindGlobalComponent Proc) {
  auto& finders = Finders();
  if (Proc != nullptr && std::find(finders.begin(), finders.end(), Proc) == finders.end())
    finders.push_back(Proc);
}

void UnRegisterFindGlobalComponentProc(TFindGlobalComponent Proc) {
  auto& finders = Finders();
  finders.erase(std::remove(finders.begin(), finders.end(), Proc), finders.end());
}

TComponent* FindGlobalComponent(std::string_view Name) {
  for (TFindGlobalComponent finder : Finders()) {
    if (TComponent* found = finder(Name)) return found;
  }
  return nullptr;
}

}  // namespace rtl
