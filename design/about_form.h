// The about box of the design package, which the dataset editor's and the provider editor's
// "Wexbase Components" verb open: the product's name in large bold type, its version and an OK
// button. The box belongs to the application and frees itself when it closes; it has no name,
// so that a box released but not yet destroyed does not stop the next one.
#pragma once

#include "rtl/ui/form.h"

namespace wex {

class TWexAboutForm : public rtl::TForm {
  RTL_DECLARE_CLASS(TWexAboutForm, rtl::TForm)

 public:
  explicit TWexAboutForm(rtl::TComponent* AOwner);
  ~TWexAboutForm() override;

 protected:
  // Frees the box once it closes.
  void DoOnClose(rtl::TCloseAction& Action) override;
};

// Makes a TWexAboutForm owned by the application and shows it modally.
void ShowAboutForm();

}  // namespace wex
