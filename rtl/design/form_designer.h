// TFormDesigner: the host's designer of one root (a form or a data module), the IDesigner its
// editors talk to. It offers the root's components by name and those of the other forms and
// data modules on the screen by their root's name and their own, and counts the changes the
// editors announce, so that the host knows the root must be saved.
//
//   TInterfacePtr<TFormDesigner> designer(new TFormDesigner(Form));
//   auto editor = GetComponentEditor(Form->FindComponent("Data1"), designer.Get());
//   editor->ExecuteVerb(0);
//   if (designer->GetModified()) Save(Form);
//
// The designer does not own its root, which must outlive it; it marks the root and all it owns
// as designed (csDesigning) while it lives.
#pragma once

#include <functional>

#include "rtl/design/designer.h"

namespace rtl {

class WEXRTL_API TFormDesigner : public TInterfacedObject, public IDesigner {
 public:
  explicit TFormDesigner(TComponent* ARoot);

  TComponent* GetRoot() override { return FRoot; }
  void GetComponentNames(TClass AClass, const TGetStrProc& Proc) override;
  TComponent* GetComponent(const String& Name) override;
  String GetComponentName(TComponent* Component) override;
  void Modified() override;

  // True after Modified, until the host clears it (once the root is saved).
  bool GetModified() const { return FModified; }
  void SetModified(bool Value) { FModified = Value; }
  // Called after each Modified, for a host that shows the change at once.
  void SetOnModified(std::function<void()> Handler) { FOnModified = std::move(Handler); }

  bool QueryInterface(const TGUID& InterfaceID, void*& Obj) override;

 protected:
  ~TFormDesigner() override;

 private:
  TComponent* FRoot;
  bool FModified = false;
  std::function<void()> FOnModified;
};

}  // namespace rtl
