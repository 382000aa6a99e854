/*
 * Supplies the base behaviour of component editors: no verbs, and empty actions that a descendant
 * overrides.
 */
#include "rtl/design/component_editor.h"

namespace rtl {

RTL_IMPLEMENT_CLASS(TComponentEditor)
RTL_IMPLEMENT_CLASS(TDefaultEditor)

TComponentEditor::TComponentEditor(TComponent* AComponent, IDesigner* ADesigner)
    : FComponent(AComponent), FDesigner(ADesigner) {}

TComponentEditor::~TComponentEditor() = default;

void TComponentEditor::Edit() {
  // Both calls are virtual, so a descendant that adds verbs gets its verb 0 on a double-click
  // without overriding Edit.
  if (GetVerbCount() > 0) ExecuteVerb(0);
}

Integer TComponentEditor::GetVerbCount() { return 0; }

String TComponentEditor::GetVerb(Integer) { return String(); }

void TComponentEditor::ExecuteVerb(Integer) {}

void TComponentEditor::PrepareItem(Integer, IMenuItem*) {}

void TComponentEditor::Copy() {}

TDefaultEditor::~TDefaultEditor() = default;

}  // namespace rtl
