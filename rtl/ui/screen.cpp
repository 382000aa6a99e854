/*
 * Keeps the lists of existing forms and data modules and answers lookups over them. The lists hold
 * bare pointers that the friend classes add and remove. FShown orders forms by last showing, which
 * yields the active form, and FindScreenRoot lets form files refer to other roots by name.
 */
#include "rtl/ui/screen.h"

#include <algorithm>

#include "rtl/classes/messages.h"
#include "rtl/streaming/component_names.h"
#include "rtl/system/text.h"
#include "rtl/ui/data_module.h"
#include "rtl/ui/form.h"

namespace rtl {

RTL_IMPLEMENT_CLASS(TScreen)

namespace {

template <class T>
void Erase(std::vector<T*>& List, const T* Item) {
  // std::remove only moves the kept items forward, in their order; erase then cuts the tail. An
  // absent item changes nothing.
  List.erase(std::remove(List.begin(), List.end(), Item), List.end());
}

template <class T>
T* At(const std::vector<T*>& List, Integer Index) {
  if (Index < 0 || Index >= static_cast<Integer>(List.size())) {
    throw EListError(SListIndexError, {Index});
  }
  return List[Index];
}

// The finder of form files' references to other roots. An unnamed root is never found.
TComponent* FindScreenRoot(std::string_view Name) {
  if (Name.empty()) return nullptr;
  for (TComponent* root : Screen()->GetRoots()) {
    if (SameText(root->GetName(), Name)) return root;
  }
  return nullptr;
}

}  // namespace

TScreen::TScreen() : TComponent(nullptr) { RegisterFindGlobalComponentProc(FindScreenRoot); }

TScreen::~TScreen() { UnRegisterFindGlobalComponentProc(FindScreenRoot); }

TCustomForm* TScreen::GetForm(Integer Index) const { return At(FForms, Index); }

TDataModule* TScreen::GetDataModule(Integer Index) const { return At(FDataModules, Index); }

std::vector<TComponent*> TScreen::GetRoots() const {
  std::vector<TComponent*> roots(FForms.begin(), FForms.end());
  roots.insert(roots.end(), FDataModules.begin(), FDataModules.end());
  return roots;
}

TCustomForm* TScreen::GetActiveForm() const {
  // Searches from the most recent end. Hidden forms stay in FShown and are skipped, so no update
  // is needed when one hides.
  auto shown = std::find_if(FShown.rbegin(), FShown.rend(),
                            [](const TCustomForm* form) { return form->GetVisible(); });
  return shown != FShown.rend() ? *shown : nullptr;
}

void TScreen::AddForm(TCustomForm* Form) { FForms.push_back(Form); }

void TScreen::RemoveForm(TCustomForm* Form) {
  Erase(FForms, Form);
  // A form may be in both lists; leaving it in either would keep a dangling pointer.
  Erase(FShown, Form);
}

void TScreen::ActivateForm(TCustomForm* Form) {
  // Removing the form before appending it keeps it in the list just once.
  Erase(FShown, Form);
  FShown.push_back(Form);
}

void TScreen::AddDataModule(TDataModule* DataModule) { FDataModules.push_back(DataModule); }

void TScreen::RemoveDataModule(TDataModule* DataModule) { Erase(FDataModules, DataModule); }

TScreen* Screen() {
  // Built on the first call. The constructor must not call Screen() itself, as that would re-enter
  // this initialisation.
  static TScreen screen;
  return &screen;
}

}  // namespace rtl
