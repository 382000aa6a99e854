// Component editors: what the designer offers for a component on the designed form. The host
// makes the editor registered for the component's class (registry.h) when a person opens the
// component's menu or double-clicks it, asks it for its verbs, lets it prepare each menu entry,
// and calls it when the person chooses a verb (ExecuteVerb) or double-clicks (Edit).
//
//   class TOrdersEditor : public TComponentEditor {
//     RTL_DECLARE_CLASS(TOrdersEditor, TComponentEditor)
//    public:
//     using TComponentEditor::TComponentEditor;
//     Integer GetVerbCount() override { return 1; }
//     String GetVerb(Integer) override { return "&Clear"; }
//     void ExecuteVerb(Integer) override { Clear(); GetDesigner()->Modified(); }
//   };
//   RegisterComponentEditor(TOrders::StaticClass(), ComponentEditorClass<TOrdersEditor>());
//
// An editor lives for one use: the host frees it afterwards. It does not own its component and
// holds its designer by a counted reference. Verb captions follow the menu convention: '&' marks
// the next letter as the accelerator, a caption "-" is a separator line.
#pragma once

#include "rtl/classes/object.h"
#include "rtl/design/designer.h"

namespace rtl {

class TComponentEditor;

// How the host makes an editor of a registered class: its metaclass (for its name) and its
// constructor.
struct TComponentEditorClass {
  using TCreate = TComponentEditor* (*)(TComponent* AComponent, IDesigner* ADesigner);
  TClass Class = nullptr;
  TCreate Create = nullptr;
};

template <class E>
TComponentEditorClass ComponentEditorClass() {
  static_assert(std::is_base_of_v<TComponentEditor, E>, "a component editor class");
  return {E::StaticClass(), [](TComponent* AComponent, IDesigner* ADesigner) -> TComponentEditor* {
            return new E(AComponent, ADesigner);
          }};
}

class WEXRTL_API TComponentEditor : public TObject {
  RTL_DECLARE_CLASS(TComponentEditor, TObject)

 public:
  // AComponent is the edited component, ADesigner the designer of its root; neither may be nil.
  TComponentEditor(TComponent* AComponent, IDesigner* ADesigner);
  ~TComponentEditor() override;

  // Double-click: runs verb 0 when there is one; does nothing otherwise.
  virtual void Edit();
  // The verbs of the component's menu, 0 .. GetVerbCount() - 1. None here.
  virtual Integer GetVerbCount();
  virtual String GetVerb(Integer Index);
  virtual void ExecuteVerb(Integer Index);
  // Adjusts the host's menu entry for verb Index before the menu shows; nothing here.
  virtual void PrepareItem(Integer Index, IMenuItem* AItem);
  // Copies the component to the clipboard the host keeps; nothing here.
  virtual void Copy();

  TComponent* GetComponent() const { return FComponent; }
  IDesigner* GetDesigner() const { return FDesigner.Get(); }

 private:
  TComponent* FComponent;
  TInterfacePtr<IDesigner> FDesigner;
};

// The editor of a component without one of its own: no verbs, and a double-click does nothing.
class WEXRTL_API TDefaultEditor : public TComponentEditor {
  RTL_DECLARE_CLASS(TDefaultEditor, TComponentEditor)

 public:
  using TComponentEditor::TComponentEditor;
  ~TDefaultEditor() override;
};

}  // namespace rtl
