#include "core/list/wex_component_providers.h"

#include "core/list/wex_provider_publishing_internal.h"
#include "rtl/ui/form.h"

namespace wex {

using namespace rtl;

// --- TWexComponentsProvider

RTL_IMPLEMENT_CLASS(TWexComponentsProvider)
RTL_REGISTER_CLASS(TWexComponentsProvider);
RTL_PUBLISHED(TWexComponentsProvider) { PublishProviderOptions(P); }

TWexComponentsProvider::~TWexComponentsProvider() = default;

TComponent* TWexComponentsProvider::GetInstance() const { return InstanceAs<TComponent>(); }

TClass TWexComponentsProvider::GetDataClass() const { return TComponent::StaticClass(); }

TClass TWexComponentsProvider::GetItemClass() const { return TComponent::StaticClass(); }

Integer TWexComponentsProvider::GetItemCount() const {
  const TComponent* owner = GetInstance();
  return owner ? owner->GetComponentCount() : 0;
}

TObject* TWexComponentsProvider::GetItemValue(Integer Index) const {
  const TComponent* owner = GetInstance();
  return owner ? owner->GetComponent(Index) : nullptr;
}

// --- TWexControlsProvider

RTL_IMPLEMENT_CLASS(TWexControlsProvider)
RTL_REGISTER_CLASS(TWexControlsProvider);
RTL_PUBLISHED(TWexControlsProvider) { PublishProviderOptions(P); }

TWexControlsProvider::~TWexControlsProvider() = default;

TWinControl* TWexControlsProvider::GetInstance() const { return InstanceAs<TWinControl>(); }

TClass TWexControlsProvider::GetDataClass() const { return TWinControl::StaticClass(); }

TClass TWexControlsProvider::GetItemClass() const { return TControl::StaticClass(); }

Integer TWexControlsProvider::GetItemCount() const {
  const TWinControl* parent = GetInstance();
  return parent ? parent->GetControlCount() : 0;
}

TObject* TWexControlsProvider::GetItemValue(Integer Index) const {
  const TWinControl* parent = GetInstance();
  return parent ? parent->GetControl(Index) : nullptr;
}

// --- TWexScreenFormsProvider

RTL_IMPLEMENT_CLASS(TWexScreenFormsProvider)
RTL_REGISTER_CLASS(TWexScreenFormsProvider);
RTL_PUBLISHED(TWexScreenFormsProvider) { PublishProviderOptions(P); }

TWexScreenFormsProvider::~TWexScreenFormsProvider() = default;

TScreen* TWexScreenFormsProvider::GetInstance() const { return InstanceAs<TScreen>(); }

TClass TWexScreenFormsProvider::GetDataClass() const { return TScreen::StaticClass(); }

TClass TWexScreenFormsProvider::GetItemClass() const { return TForm::StaticClass(); }

Integer TWexScreenFormsProvider::GetItemCount() const {
  const TScreen* screen = GetInstance();
  return screen ? screen->GetFormCount() : 0;
}

TObject* TWexScreenFormsProvider::GetItemValue(Integer Index) const {
  const TScreen* screen = GetInstance();
  return screen ? screen->GetForm(Index) : nullptr;
}

}  // namespace wex
