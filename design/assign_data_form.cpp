#include "design/assign_data_form.h"

#include <memory>

#include "design/component_cast.h"
#include "design/messages.h"
#include "rtl/system/format.h"
#include "rtl/system/text.h"
#include "rtl/ui/application.h"
#include "rtl/ui/button.h"
#include "rtl/ui/containers.h"
#include "rtl/ui/list_box.h"
#include "rtl/ui/screen.h"

namespace wex {

using namespace rtl;

RTL_IMPLEMENT_CLASS(TWexAssignDataForm)

namespace {

// The hourglass while an assignment runs; the default cursor again on every exit.
class THourGlass {
 public:
  THourGlass() { Screen()->SetCursor(crHourGlass); }
  THourGlass(const THourGlass&) = delete;
  THourGlass& operator=(const THourGlass&) = delete;
  ~THourGlass() { Screen()->SetCursor(crDefault); }
};

TButton* CreateButton(TForm* Form, const char* Name, const char* Caption, Integer Left,
                      TModalResult Result, Integer TabOrder) {
  auto* button = CreateControl<TButton>(Form, Name, Form);
  button->SetBounds(Left, 153, 75, 25);
  button->SetCaption(Caption);
  button->SetModalResult(Result);
  button->SetTabOrder(TabOrder);
  return button;
}

// "Owner.Name" of the target, or its name alone when it has no owner.
String QualifiedName(const TComponent& Component) {
  const TComponent* owner = Component.GetOwner();
  return owner == nullptr ? Component.GetName() : owner->GetName() + "." + Component.GetName();
}

bool RunAssignForm(bool DataPacket, TWexCustomData* DataSet, IDesigner* Designer) {
  auto form = std::make_unique<TWexAssignDataForm>(Application(), DataPacket, DataSet, Designer);
  const TComponent* owner = DataSet->GetOwner();
  form->SetCaption(Format(DataPacket ? SAssignDataPacketCaption : SAssignDataSetCaption,
                          {owner != nullptr ? owner->GetName() : String(),
                           owner != nullptr ? String(".") : String(), DataSet->GetName()}));
  return form->Edit();
}

}  // namespace

bool AssignDataPacket(TWexCustomData* DataSet, IDesigner* Designer) {
  return RunAssignForm(true, DataSet, Designer);
}

bool AssignDataSet(TWexCustomData* DataSet, IDesigner* Designer) {
  return RunAssignForm(false, DataSet, Designer);
}

TWexAssignDataForm::TWexAssignDataForm(TComponent* AOwner, bool DataPacket, TWexCustomData* DataSet,
                                       IDesigner* Designer)
    : TForm(AOwner), FDataPacket(DataPacket), FDataSet(DataSet), FDesigner(Designer) {
  SetName("WexAssignDataForm");
  SetBounds(261, 157, 254, 191);
  SetBorderStyle(bsDialog);
  SetBorderIcons({biSystemMenu});
  SetCaption(SAssignFormCaption);
  SetColor(clBtnFace);
  SetParentFont(true);
  SetPosition(poScreenCenter);
  SetTextHeight(13);

  FGroupBox = CreateControl<TGroupBox>(this, "GroupBox", this);
  FGroupBox->SetBounds(9, 3, 235, 143);
  FGroupBox->SetCaption(SAssignDataFrom);
  FGroupBox->SetTabOrder(0);

  FDataList = CreateControl<TListBox>(this, "DataList", FGroupBox);
  FDataList->SetBounds(8, 19, 218, 115);
  FDataList->SetEnabled(false);
  FDataList->SetItemHeight(13);
  FDataList->SetSorted(true);
  FDataList->SetTabOrder(0);
  FDataList->SetOnClick([this](TObject*) { UpdateOKButton(); });
  FDataList->SetOnDblClick([this](TObject* Sender) { DataListDblClick(Sender); });
  FDataList->SetOnKeyPress([this](TObject* Sender, char& Key) { DataListKeyPress(Sender, Key); });

  FOKButton = CreateButton(this, "OKButton", SOKCaption, 11, mrOk, 1);
  FOKButton->SetDefault(true);
  FOKButton->SetEnabled(false);
  FOKButton->SetOnClick([this](TObject* Sender) { OKButtonClick(Sender); });
  FCancelButton = CreateButton(this, "CancelButton", SCancelCaption, 90, mrCancel, 2);
  FCancelButton->SetCancel(true);
  FHelpButton = CreateButton(this, "HelpButton", SHelpCaption, 169, mrNone, 3);
  FHelpButton->SetOnClick([this](TObject* Sender) { HelpButtonClick(Sender); });
}

TWexAssignDataForm::~TWexAssignDataForm() = default;

bool TWexAssignDataForm::Edit() {
  FDataList->GetItems()->Clear();
  FDesigner->GetComponentNames(TDataSet::StaticClass(),
                               [this](const String& Name) { CheckComponent(Name); });
  if (FDataList->GetItems()->GetCount() == 0) {
    SetActiveControl(FCancelButton);
  } else {
    FDataList->SetEnabled(true);
    FDataList->SetItemIndex(0);
    UpdateOKButton();
    SetActiveControl(FDataList);
  }
  return ShowModal() == mrOk;
}

void TWexAssignDataForm::CheckComponent(const String& Name) {
  TComponent* component = FDesigner->GetComponent(Name);
  // A name that finds no component with an owner is not offered.
  if (component == nullptr || component->GetOwner() == nullptr) return;
  if (component->GetOwner() != FDataSet->GetOwner()) {
    FDataList->GetItems()->Add(QualifiedName(*component));
  } else if (AnsiCompareText(component->GetName(), FDataSet->GetName()) != 0) {
    FDataList->GetItems()->Add(component->GetName());
  }
}

void TWexAssignDataForm::OKButtonClick(TObject*) {
  Integer index = FDataList->GetItemIndex();
  // Nothing chosen, nothing assigned: the dialog stays open rather than answer OK.
  if (index < 0) return SetModalResult(mrNone);
  try {
    THourGlass hourGlass;
    String name = FDataList->GetItems()->Get(index);
    auto* source = &ComponentAs<TDataSet>(FDesigner->GetComponent(name));
    if (FDataPacket) {
      FDataSet->SaveToDataPacket(source);
    } else {
      FDataSet->LoadFromDataSet(source, false);
    }
  } catch (...) {
    SetModalResult(mrNone);
    throw;
  }
}

void TWexAssignDataForm::HelpButtonClick(TObject*) {
  MessageDlg(SAssignHelp, mtInformation, {mbOK});
}

void TWexAssignDataForm::DataListDblClick(TObject*) {
  if (FOKButton->GetEnabled()) FOKButton->Click();
}

void TWexAssignDataForm::DataListKeyPress(TObject*, char& Key) {
  if (Key != '\r' || !FOKButton->GetEnabled()) return;
  Key = 0;
  FOKButton->Click();
}

void TWexAssignDataForm::UpdateOKButton() { FOKButton->SetEnabled(FDataList->GetItemIndex() >= 0); }

}  // namespace wex
