// The component editor of every data provider: one verb, "Wexbase Components", which, like a
// double-click, shows the about box.
#pragma once

#include "rtl/design/component_editor.h"

namespace wex {

class TWexDataProviderEditor : public rtl::TDefaultEditor {
  RTL_DECLARE_CLASS(TWexDataProviderEditor, rtl::TDefaultEditor)

 public:
  using rtl::TDefaultEditor::TDefaultEditor;
  ~TWexDataProviderEditor() override;

  void Edit() override;
  rtl::Integer GetVerbCount() override;
  rtl::String GetVerb(rtl::Integer Index) override;
  void ExecuteVerb(rtl::Integer Index) override;
};

}  // namespace wex
