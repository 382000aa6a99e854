// The assign-data dialog as a person uses it: what it lists and enables, OK, Enter and
// double-click, Help, Cancel, and an assignment that fails.
#include "design/assign_data_form.h"

#include <gtest/gtest.h>

#include "plugin_fixture.h"
#include "rtl/ui/button.h"
#include "rtl/ui/containers.h"
#include "rtl/ui/form_actions.h"
#include "rtl/ui/list_box.h"
#include "rtl/ui/screen.h"

namespace {

using namespace rtl;
using plugintest::PluginTest;
using wex::TWexAssignDataForm;
using wextest::Lines;

using AssignDataFormTest = PluginTest;

// What the dialog showed when the script answered it.
struct TShown {
  String Caption;
  std::vector<String> Items;
  // -2 is neither an entry's index nor the -1 a list box gives for no selection, so a TShown that
  // the script never filled cannot pass for a real one.
  Integer ItemIndex = -2;
  bool ListEnabled = false;
  bool OKEnabled = false;
  // Name of the active control, empty when the dialog has none.
  String Focused;
};

// Finds the controls by component name and copies what they show, so the test can compare after
// the dialog has closed. The casts are to references: a control of another class throws
// std::bad_cast instead of yielding null.
TShown Look(TCustomForm& Form) {
  auto& list = dynamic_cast<TListBox&>(*Form.FindComponent("DataList"));
  TShown shown{Form.GetCaption(),
               Lines(*list.GetItems()),
               list.GetItemIndex(),
               list.GetEnabled(),
               dynamic_cast<TControl&>(*Form.FindComponent("OKButton")).GetEnabled(),
               Form.GetActiveControl() ? Form.GetActiveControl()->GetName() : String()};
  return shown;
}

TEST_F(AssignDataFormTest, IsLaidOutAsDesigned) {
  // Built but not shown. The fixture has datasets to offer, yet the list and OK are still disabled
  // and the caption lacks the target's name: filling, enabling and naming come after construction.
  TWexAssignDataForm form(Application(), false, Target, Designer.Get());
  EXPECT_EQ(form.GetName(), "WexAssignDataForm");
  EXPECT_EQ(form.GetCaption(), "DataSet Assign");
  EXPECT_EQ(form.GetClientWidth(), 254);
  EXPECT_EQ(form.GetClientHeight(), 191);
  EXPECT_EQ(form.GetBorderStyle(), bsDialog);
  EXPECT_EQ(form.GetBorderIcons(), TBorderIcons{biSystemMenu});
  EXPECT_EQ(form.GetPosition(), poScreenCenter);
  EXPECT_EQ(form.GetGroupBox()->GetCaption(), " Assign Data From ");
  EXPECT_EQ(form.GetDataList()->GetParent(), form.GetGroupBox());
  EXPECT_TRUE(form.GetDataList()->GetSorted());
  EXPECT_FALSE(form.GetDataList()->GetEnabled());
  struct TButtonCase {
    TButton* Button;
    const char* Caption;
    Integer Left;
    TModalResult Result;
    bool Enabled;
    Integer TabOrder;
  };
  // The buttons are 75 wide and 4 apart: 11 + 75 + 4 = 90 and 90 + 75 + 4 = 169. Help carries
  // mrNone, so its click does not end the dialog.
  for (const TButtonCase& c : {TButtonCase{form.GetOKButton(), "OK", 11, mrOk, false, 1},
                               TButtonCase{form.GetCancelButton(), "Cancel", 90, mrCancel, true, 2},
                               TButtonCase{form.GetHelpButton(), "Help", 169, mrNone, true, 3}}) {
    SCOPED_TRACE(c.Caption);
    EXPECT_EQ(c.Button->GetCaption(), c.Caption);
    EXPECT_EQ(c.Button->GetLeft(), c.Left);
    EXPECT_EQ(c.Button->GetTop(), 153);
    EXPECT_EQ(c.Button->GetWidth(), 75);
    EXPECT_EQ(c.Button->GetModalResult(), c.Result);
    EXPECT_EQ(c.Button->GetEnabled(), c.Enabled);
    EXPECT_EQ(c.Button->GetTabOrder(), c.TabOrder);
  }
  EXPECT_TRUE(form.GetOKButton()->GetDefault());
  EXPECT_TRUE(form.GetCancelButton()->GetCancel());
}

TEST_F(AssignDataFormTest, ListsTheOtherDatasetsSortedQualifyingThoseOfOtherModules) {
  TShown shown;
  // Queued before the call, because AssignDataSet returns once its modal dialog has been answered.
  // The function's return value becomes the dialog's result.
  Script.AnswerShowModal([&](TCustomForm& Dialog) {
    shown = Look(Dialog);
    return mrCancel;
  });
  EXPECT_FALSE(wex::AssignDataSet(Target, Designer.Get()));
  EXPECT_EQ(shown.Caption, "Form1.Data1 Assign");
  // The target is not listed; its namesake on the data module is, qualified.
  EXPECT_EQ(shown.Items,
            (std::vector<String>{"Colours", "DataModule2.Data1", "DataModule2.Orders"}));
  // The first entry is preselected, so OK can be used at once. Orders is listed although it is
  // closed: being open is not a condition for being offered.
  EXPECT_EQ(shown.ItemIndex, 0);
  EXPECT_TRUE(shown.ListEnabled);
  EXPECT_TRUE(shown.OKEnabled);
  EXPECT_EQ(shown.Focused, "DataList");
}

TEST_F(AssignDataFormTest, WithoutCandidatesOnlyCancelCanBeUsed) {
  // Destroying the module takes Namesake and Orders with it, which leaves the target as the sole
  // dataset. The fixture's pointers to the destroyed objects dangle from here on, so the test must
  // keep to Target.
  ModuleHolder.reset();
  delete Colours;
  TShown shown;
  Script.AnswerShowModal([&](TCustomForm& Dialog) {
    shown = Look(Dialog);
    TFormActions person(Dialog);
    // Both ways to confirm are tried, the click and Enter in the list. The driver throws for a
    // disabled control instead of ignoring the action.
    EXPECT_THROW(person.Press("OKButton"), EFormActionError);
    EXPECT_THROW(person.PressKey("DataList", '\r'), EFormActionError);
    person.Press("CancelButton");
    return Dialog.GetModalResult();
  });
  EXPECT_FALSE(wex::AssignDataPacket(Target, Designer.Get()));
  EXPECT_EQ(shown.Caption, "Form1.Data1.DataPacket Assign");
  EXPECT_TRUE(shown.Items.empty());
  EXPECT_FALSE(shown.ListEnabled);
  EXPECT_FALSE(shown.OKEnabled);
  // With the list and OK disabled, the focus goes to Cancel rather than to the list.
  EXPECT_EQ(shown.Focused, "CancelButton");
  EXPECT_EQ(Target->GetDataPacket()->GetCount(), 0);
}

TEST_F(AssignDataFormTest, OKWithNothingChosenKeepsTheDialogOpenInsteadOfAnsweringOK) {
  TWexAssignDataForm form(Application(), false, Target, Designer.Get());
  form.SetModalResult(mrOk);  // as the button sets it before its handler runs
  // The handler is called directly because OK is disabled here and could not be pressed. It has to
  // take back the mrOk already set, or the modal loop would end with nothing assigned.
  form.OKButtonClick(form.GetOKButton());
  EXPECT_EQ(form.GetModalResult(), mrNone);
  EXPECT_TRUE(Lines(*Target->GetListInstance()).empty());
}

TEST_F(AssignDataFormTest, OKEnterAndDoubleClickAssignTheChosenDatasetsRows) {
  for (const std::vector<String>& actions :
       {std::vector<String>{"pick DataList DataModule2.Data1", "press OKButton"},
        std::vector<String>{"pick DataList DataModule2.Data1", "key DataList enter"},
        std::vector<String>{"dblclick DataList DataModule2.Data1"}}) {
    SCOPED_TRACE(actions.back());
    // Empties the target so that the rows of the previous pass cannot satisfy the check of this
    // one.
    Target->ClearDataSet();
    Script.AnswerShowModal(actions);
    EXPECT_TRUE(wex::AssignDataSet(Target, Designer.Get()));
    EXPECT_EQ(Lines(*Target->GetListInstance()), (std::vector<String>{"One", "Two"}));
    EXPECT_EQ(Script.GetPendingCount(), 0);
  }
  EXPECT_TRUE(Errors.empty());
}

TEST_F(AssignDataFormTest, PacketModeFillsTheDataPacketAndLeavesTheRows) {
  Script.AnswerShowModal({"press OKButton"});
  EXPECT_TRUE(wex::AssignDataPacket(Target, Designer.Get()));
  // Colours is the first entry, selected when the dialog opens.
  EXPECT_EQ(Target->GetDataPacket()->GetCount(), 4);
  // Colours has three rows but the packet has four lines; the last row is at index 3, so one line
  // comes before the rows.
  EXPECT_EQ(Target->GetDataPacket()->Get(3), "Blue");
  EXPECT_TRUE(Lines(*Target->GetListInstance()).empty());
}

TEST_F(AssignDataFormTest, HelpShowsTheHintAndLeavesTheDialogOpen) {
  // Both ShowModal answers serve the same dialog: after Help it is still open and takes the cancel
  // as its next answer. Had Help closed it, the cancel would stay pending and the count below
  // would not be 0.
  Script.AnswerShowModal({"press HelpButton"});
  Script.AnswerMessageDlg([](const String& Text, TMsgDlgType Type, TMsgDlgButtons Buttons) {
    EXPECT_EQ(Text, "Select an open DataSet to assign data from.");
    EXPECT_EQ(Type, mtInformation);
    EXPECT_EQ(Buttons, TMsgDlgButtons{mbOK});
    return mrOk;
  });
  Script.CancelShowModal();
  EXPECT_FALSE(wex::AssignDataSet(Target, Designer.Get()));
  EXPECT_EQ(Script.GetPendingCount(), 0);
}

TEST_F(AssignDataFormTest, AFailingAssignmentResetsTheCursorAndKeepsTheDialogOpen) {
  TShown afterError;
  // Orders is closed, so assigning from it raises. The error goes to the application's exception
  // handler, which the fixture collects in Errors, and the dialog then takes the second answer.
  Script.AnswerShowModal({"pick DataList DataModule2.Orders", "press OKButton"});
  Script.AnswerShowModal([&](TCustomForm& Dialog) {
    afterError = Look(Dialog);
    EXPECT_EQ(Screen()->GetCursor(), crDefault);
    // The dialog is still usable after the error: this second choice succeeds and ends it, which
    // is why the single AssignDataSet call returns true.
    TFormActions(Dialog).DoubleClick("DataList", "Colours");
    return Dialog.GetModalResult();
  });
  EXPECT_TRUE(wex::AssignDataSet(Target, Designer.Get()));
  EXPECT_EQ(Errors,
            (std::vector<String>{"Orders: Cannot perform this operation on a closed dataset"}));
  // The selection stays on the entry that failed.
  EXPECT_EQ(afterError.Items[afterError.ItemIndex], "DataModule2.Orders");
  EXPECT_EQ(Lines(*Target->GetListInstance()), (std::vector<String>{"Red", "Green", "Blue"}));
}

}  // namespace
