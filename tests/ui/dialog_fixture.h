// A small modal dialog as a designer's editors build them, for the tests of the controls, the
// actions a person takes and the drivers: a group box around a sorted list of sources, and
// the buttons OK (default, modal result OK, disabled until a source is chosen), Cancel (cancel,
// modal result Cancel) and Help. OK's click handler records the chosen source, or raises
// while Refuse is set, putting the modal result back to none first, as a dialog that keeps
// itself open does.
#pragma once

#include <string>
#include <vector>

#include "rtl/system/exceptions.h"
#include "rtl/ui/button.h"
#include "rtl/ui/containers.h"
#include "rtl/ui/form.h"
#include "rtl/ui/list_box.h"

namespace uitest {

class TSourceDialog : public rtl::TForm {
 public:
  explicit TSourceDialog(std::vector<rtl::String> Sources) : rtl::TForm(nullptr) {
    SetName("SourceDialog");
    SetCaption("Choose a Source");
    GroupBox = rtl::CreateControl<rtl::TGroupBox>(this, "GroupBox", this);
    GroupBox->SetCaption(" Assign Data From ");
    DataList = rtl::CreateControl<rtl::TListBox>(this, "DataList", GroupBox);
    DataList->SetSorted(true);
    for (const rtl::String& source : Sources) DataList->GetItems()->Add(source);
    OKButton = rtl::CreateControl<rtl::TButton>(this, "OKButton", this);
    OKButton->SetCaption("OK");
    OKButton->SetDefault(true);
    OKButton->SetModalResult(rtl::mrOk);
    OKButton->SetEnabled(!Sources.empty());
    OKButton->SetOnClick([this](rtl::TObject*) { OKButtonClick(); });
    CancelButton = rtl::CreateControl<rtl::TButton>(this, "CancelButton", this);
    CancelButton->SetCaption("Cancel");
    CancelButton->SetCancel(true);
    CancelButton->SetModalResult(rtl::mrCancel);
    HelpButton = rtl::CreateControl<rtl::TButton>(this, "HelpButton", this);
    HelpButton->SetCaption("Help");
  }

  rtl::TGroupBox* GroupBox;
  rtl::TListBox* DataList;
  rtl::TButton* OKButton;
  rtl::TButton* CancelButton;
  rtl::TButton* HelpButton;
  // What OK assigned from, in order, and whether it refuses.
  std::vector<std::string> Assigned;
  bool Refuse = false;

 private:
  void OKButtonClick() {
    if (Refuse) {
      SetModalResult(rtl::mrNone);
      throw rtl::EInvalidOperation("Cannot assign from " + Selected());
    }
    Assigned.push_back(Selected());
  }

  rtl::String Selected() const { return DataList->GetItems()->Get(DataList->GetItemIndex()); }
};

}  // namespace uitest
