// The providers over the running user interface, read-only: the components a component owns
// (TWexComponentsProvider, for example everything on a form), the controls placed on a windowed
// control (TWexControlsProvider) and the application's forms (TWexScreenFormsProvider, over
// Screen()). Each row is one component, control or form, in the platform's order, and the
// columns are the published properties of TComponent, TControl or TForm (narrow them with
// SetItemClass). Nothing is cached: the next read sees what was created or freed meanwhile.
// Inserting and deleting rows abort silently: these providers never create or free user
// interface objects.
//
//   auto* provider = new TWexComponentsProvider(Form);
//   dataSet->SetDataProvider(provider);
//   dataSet->SetDataInstance(Form);              // one row per component the form owns
#pragma once

#include "core/export.h"
#include "core/list/wex_custom_list_provider.h"
#include "rtl/ui/control.h"
#include "rtl/ui/screen.h"

namespace wex {

class WEXCORE_API TWexComponentsProvider : public TWexCustomListProvider {
  RTL_DECLARE_CLASS(TWexComponentsProvider, TWexCustomListProvider)

 public:
  using TWexCustomListProvider::TWexCustomListProvider;
  ~TWexComponentsProvider() override;

  // The instance, whose owned components are the rows, or nil.
  rtl::TComponent* GetInstance() const;

  rtl::TClass GetDataClass() const override;
  rtl::TClass GetItemClass() const override;
  rtl::Integer GetItemCount() const override;
  rtl::TObject* GetItemValue(rtl::Integer Index) const override;
};

class WEXCORE_API TWexControlsProvider : public TWexCustomListProvider {
  RTL_DECLARE_CLASS(TWexControlsProvider, TWexCustomListProvider)

 public:
  using TWexCustomListProvider::TWexCustomListProvider;
  ~TWexControlsProvider() override;

  // The instance, whose placed controls are the rows, or nil.
  rtl::TWinControl* GetInstance() const;

  rtl::TClass GetDataClass() const override;
  rtl::TClass GetItemClass() const override;
  rtl::Integer GetItemCount() const override;
  rtl::TObject* GetItemValue(rtl::Integer Index) const override;
};

class WEXCORE_API TWexScreenFormsProvider : public TWexCustomListProvider {
  RTL_DECLARE_CLASS(TWexScreenFormsProvider, TWexCustomListProvider)

 public:
  using TWexCustomListProvider::TWexCustomListProvider;
  ~TWexScreenFormsProvider() override;

  // The instance, the screen whose forms are the rows, or nil.
  rtl::TScreen* GetInstance() const;

  rtl::TClass GetDataClass() const override;
  rtl::TClass GetItemClass() const override;
  rtl::Integer GetItemCount() const override;
  rtl::TObject* GetItemValue(rtl::Integer Index) const override;
};

}  // namespace wex
