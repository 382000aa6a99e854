// The assign-data dialog: fills a designed TWexCustomData from another dataset the designer
// offers, either its data packet (AssignDataPacket) or its rows (AssignDataSet).
//
//   if (wex::AssignDataSet(data1, designer)) ...   // "Form1.Data1 Assign"
//
// The dialog lists the datasets the designer offers, sorted, except the target itself: those of
// the target's owner by their names, the others as "Owner.Name". With none, the list and OK
// stay disabled and Cancel has the focus; otherwise the first entry is selected and the list has
// the focus. OK, Enter in the list or a double-click on an entry runs the assignment; while it
// runs the screen shows the hourglass. An assignment that fails restores the cursor, keeps the
// dialog open with its list and selection, and lets the error reach the caller (the host shows
// it); the person can pick another source or cancel. OK is enabled only while an entry is
// selected, so the dialog never answers true without a source.
#pragma once

#include "core/data/wex_custom_data.h"
#include "rtl/design/designer.h"
#include "rtl/ui/form.h"

namespace rtl {
class TButton;
class TGroupBox;
class TListBox;
}  // namespace rtl

namespace wex {

// Open the dialog on DataSet (placed on a root that Designer designs) and answer whether the
// person confirmed an assignment with OK.
bool AssignDataPacket(TWexCustomData* DataSet, rtl::IDesigner* Designer);
bool AssignDataSet(TWexCustomData* DataSet, rtl::IDesigner* Designer);

class TWexAssignDataForm : public rtl::TForm {
  RTL_DECLARE_CLASS(TWexAssignDataForm, rtl::TForm)

 public:
  // The dialog for DataSet, in packet mode (DataPacket) or dataset mode, with its controls laid
  // out; neither DataSet nor Designer may be nil.
  TWexAssignDataForm(rtl::TComponent* AOwner, bool DataPacket, TWexCustomData* DataSet,
                     rtl::IDesigner* Designer);
  ~TWexAssignDataForm() override;

  // Fills the list, shows the dialog modally and answers whether it closed with OK.
  bool Edit();
  // Receives each name the designer offers and lists it (see above).
  void CheckComponent(const rtl::String& Name);

  // The controls' handlers.
  void OKButtonClick(rtl::TObject* Sender);
  void HelpButtonClick(rtl::TObject* Sender);
  void DataListDblClick(rtl::TObject* Sender);
  void DataListKeyPress(rtl::TObject* Sender, char& Key);

  rtl::TGroupBox* GetGroupBox() const { return FGroupBox; }
  rtl::TListBox* GetDataList() const { return FDataList; }
  rtl::TButton* GetOKButton() const { return FOKButton; }
  rtl::TButton* GetCancelButton() const { return FCancelButton; }
  rtl::TButton* GetHelpButton() const { return FHelpButton; }

 private:
  // OK follows the list's selection.
  void UpdateOKButton();

  rtl::TGroupBox* FGroupBox;
  rtl::TListBox* FDataList;
  rtl::TButton* FOKButton;
  rtl::TButton* FCancelButton;
  rtl::TButton* FHelpButton;
  bool FDataPacket;
  TWexCustomData* FDataSet;
  rtl::TInterfacePtr<rtl::IDesigner> FDesigner;
};

}  // namespace wex
