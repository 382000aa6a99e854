// Windowed controls that frame other controls: TGroupBox, a frame with a caption on its edge,
// and TPanel, a plain area that may show a caption in its middle.
//
//   auto* frame = new TGroupBox(Form);
//   frame->SetParent(Form);
//   frame->SetCaption(" Assign Data From ");
//   auto* list = new TListBox(Form);
//   list->SetParent(frame);                    // shown inside the frame
//
// Both publish what a windowed control does, and OnClick.
#pragma once

#include "rtl/ui/control.h"

namespace rtl {

class WEXRTL_API TGroupBox : public TWinControl {
  RTL_DECLARE_CLASS(TGroupBox, TWinControl)

 public:
  explicit TGroupBox(TComponent* AOwner);
  ~TGroupBox() override;
};

class WEXRTL_API TPanel : public TWinControl {
  RTL_DECLARE_CLASS(TPanel, TWinControl)

 public:
  explicit TPanel(TComponent* AOwner);
  ~TPanel() override;
};

}  // namespace rtl
