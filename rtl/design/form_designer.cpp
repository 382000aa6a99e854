/*
 * Names a root's components for the editors, resolves those names and records changes. The root's
 * own components go by their bare names, those of other named roots on the screen by root name,
 * dot and component name. The root itself is left out in both directions.
 */
#include "rtl/design/form_designer.h"

#include "rtl/streaming/component_names.h"
#include "rtl/ui/screen.h"

namespace rtl {

namespace {

// Calls Proc with each named component of Root of class AClass, prefixed by Prefix.
void OfferComponents(const TComponent& Root, TClass AClass, const String& Prefix,
                     const TGetStrProc& Proc) {
  for (Integer i = 0; i < Root.GetComponentCount(); ++i) {
    const TComponent* component = Root.GetComponent(i);
    // An unnamed component is skipped, since no name could lead back to it.
    if (!component->GetName().empty() && Is(component, AClass)) {
      Proc(Prefix + component->GetName());
    }
  }
}

}  // namespace

// ARoot is used at once, so it must not be null.
TFormDesigner::TFormDesigner(TComponent* ARoot) : FRoot(ARoot) { FRoot->SetDesigning(true); }

TFormDesigner::~TFormDesigner() = default;

void TFormDesigner::GetComponentNames(TClass AClass, const TGetStrProc& Proc) {
  OfferComponents(*FRoot, AClass, String(), Proc);
  for (TComponent* root : Screen()->GetRoots()) {
    if (root != FRoot && !root->GetName().empty()) {
      OfferComponents(*root, AClass, root->GetName() + ".", Proc);
    }
  }
}

TComponent* TFormDesigner::GetComponent(const String& Name) {
  TComponent* found = FindComponentReference(Name, FRoot);
  return found != FRoot ? found : nullptr;
}

String TFormDesigner::GetComponentName(TComponent* Component) {
  if (Component == nullptr || Component == FRoot || Component->GetName().empty()) return String();
  TComponent* owner = Component->GetOwner();
  if (owner == FRoot) return Component->GetName();
  if (owner == nullptr || owner->GetName().empty()) return String();
  return owner->GetName() + "." + Component->GetName();
}

void TFormDesigner::Modified() {
  // Set before the handler runs, so that the handler sees GetModified true and, if it saves and
  // clears the flag, the flag stays cleared.
  FModified = true;
  if (FOnModified) FOnModified();
}

bool TFormDesigner::QueryInterface(const TGUID& InterfaceID, void*& Obj) {
  return AnswerInterface<IDesigner>(this, InterfaceID, Obj) ||
         TInterfacedObject::QueryInterface(InterfaceID, Obj);
}

}  // namespace rtl
