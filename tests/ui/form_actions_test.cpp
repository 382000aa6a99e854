// What a person does to a shown form: each action checks what the person could see first, and
// the handlers' errors reach the caller.
#include "rtl/ui/form_actions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog_fixture.h"
#include "rtl/ui/edits.h"
#include "testing/expect_throw.h"

namespace {

using namespace rtl;
using uitest::TSourceDialog;

TEST(FormActionText, ReadsEachActionWithWhatItNeeds) {
  struct TCase {
    const char* Line;
    TFormActionKind Kind;
    const char* Control;
    const char* Argument;
  };
  // The action word is taken in any case, and spaces around the parts are dropped while those
  // inside the argument stay, as in "two words". For close, the word that follows is the argument
  // and never a control.
  const TCase cases[] = {
      {"press OKButton", fakPress, "OKButton", ""},
      {"  PICK DataList  DataModule2.Orders ", fakPick, "DataList", "DataModule2.Orders"},
      {"dblclick DataList #0", fakDblClick, "DataList", "#0"},
      {"type Filter two words", fakType, "Filter", "two words"},
      {"key DataList enter", fakKey, "DataList", "enter"},
      {"focus CancelButton", fakFocus, "CancelButton", ""},
      {"close", fakClose, "", ""},
      {"close OK", fakClose, "", "OK"},
  };
  for (const TCase& c : cases) {
    TFormAction action = ParseFormAction(c.Line);
    EXPECT_EQ(action.Kind, c.Kind) << c.Line;
    EXPECT_EQ(action.Control, c.Control) << c.Line;
    EXPECT_EQ(action.Argument, c.Argument) << c.Line;
  }
  // In turn: no word at all, an unknown action, a missing control, a missing argument, and
  // something extra after an action that takes only a control.
  for (const char* bad : {"", "jump OKButton", "press", "pick DataList", "press OK extra"}) {
    EXPECT_THROW(ParseFormAction(bad), EFormActionError) << bad;
  }
  EXPECT_THROW_MSG(ParseFormAction("wave"), EFormActionError,
                   "'wave' is no action: press, pick, dblclick, type, key, focus or close, with "
                   "what it needs");
}

TEST(FormActions, RefuseWhatAPersonCouldNotDoAndChangeNothing) {
  TSourceDialog dialog({"Orders"});
  TFormActions person(dialog);
  // The dialog has a source, so OK starts enabled and must be disabled by hand.
  dialog.OKButton->SetEnabled(false);
  EXPECT_THROW_MSG(person.Press("OKButton"), EFormActionError, "Control OKButton is disabled");
  EXPECT_THROW_MSG(person.Press("Nothing"), EFormActionError,
                   "Form \"Choose a Source\" has no control Nothing");
  EXPECT_THROW_MSG(person.Press("DataList"), EFormActionError,
                   "Control DataList is a TListBox, not a TButton");
  EXPECT_THROW_MSG(person.Pick("DataList", "Parts"), EFormActionError,
                   "List DataList has no item 'Parts'");
  // Positions after # count from 0, so a list of one item has only #0.
  EXPECT_THROW(person.Pick("DataList", "#1"), EFormActionError);
  // Hides the list through its parent; the list's own visible setting is not touched.
  dialog.GroupBox->SetVisible(false);
  EXPECT_THROW_MSG(person.Pick("DataList", "Orders"), EFormActionError,
                   "Control DataList is not visible");
  // A refused action must leave no trace: no selection, no modal result and no run of OK's
  // handler.
  EXPECT_EQ(dialog.DataList->GetItemIndex(), -1);
  EXPECT_EQ(dialog.GetModalResult(), mrNone);
  EXPECT_TRUE(dialog.Assigned.empty());
}

TEST(FormActions, PickingAndPressingRunTheHandlersAsClicksDo) {
  TSourceDialog dialog({"Orders", "Customers"});
  TFormActions person(dialog);
  // Sorted, Customers is at 0 and Orders at 1. The dialog later records the item's own spelling,
  // "Orders", and not the one typed here.
  person.Pick("DataList", "orders");  // an item's text in any case
  EXPECT_EQ(dialog.DataList->GetItemIndex(), 1);
  person.Press("OKButton");
  EXPECT_EQ(dialog.GetModalResult(), mrOk);
  EXPECT_EQ(dialog.Assigned, (std::vector<std::string>{"Orders"}));

  dialog.SetModalResult(mrNone);
  std::vector<std::string> seen;
  dialog.DataList->SetOnDblClick(
      [&](TObject*) { seen.push_back(dialog.DataList->GetItems()->Get(0)); });
  // #0 picks by position, so the handler finds Customers, the first in sorted order.
  person.DoubleClick("DataList", "#0");
  EXPECT_EQ(seen, (std::vector<std::string>{"Customers"}));
}

TEST(FormActions, EnterAndEscapeLeftToTheFormClickItsDefaultAndCancelButtons) {
  TSourceDialog dialog({"Orders"});
  TFormActions person(dialog);
  // OK's handler reads the selected item, so one has to be picked before Enter can reach the
  // button.
  person.Pick("DataList", "Orders");
  person.PressKey("DataList", VK_RETURN);
  EXPECT_EQ(dialog.Assigned, (std::vector<std::string>{"Orders"}));
  EXPECT_TRUE(dialog.DataList->Focused());

  // A list that clicks OK itself on Enter: OK runs once, not again as the default button.
  dialog.SetModalResult(mrNone);
  // The handler leaves Key as it is, so OK running once does not rest on the key being swallowed.
  dialog.DataList->SetOnKeyPress([&](TObject*, char& Key) {
    if (Key == VK_RETURN && dialog.OKButton->GetEnabled()) dialog.OKButton->Click();
  });
  person.Perform(ParseFormAction("key DataList enter"));
  // One entry from the first Enter and one from this; a third would mean that the default button
  // clicked as well.
  EXPECT_EQ(dialog.Assigned, (std::vector<std::string>{"Orders", "Orders"}));

  dialog.SetModalResult(mrNone);
  // The list's handler reacts to Enter alone, so Escape goes on to the form and clicks Cancel.
  person.Perform(ParseFormAction("key DataList escape"));
  EXPECT_EQ(dialog.GetModalResult(), mrCancel);
}

TEST(FormActions, TypingFocusesTheControlAndTypesEveryCharacter) {
  TSourceDialog dialog({});
  auto* filter = new TEdit(&dialog);
  filter->SetName("Filter");
  filter->SetParent(&dialog);
  // Clears the text "Filter" that came with the name; the typed characters would otherwise be
  // added to it.
  filter->SetText("");
  TFormActions person(dialog);
  // All after the control's name is typed, the space included; the backspace then takes the last
  // "s" from "Or ders".
  person.Perform(ParseFormAction("type Filter Or ders"));
  person.Perform(ParseFormAction("key Filter backspace"));
  EXPECT_EQ(filter->GetText(), "Or der");
  EXPECT_EQ(dialog.GetActiveControl(), filter);
  EXPECT_THROW_MSG(person.Perform(ParseFormAction("key Filter tab")), EFormActionError,
                   "'tab' is no key: enter, escape, backspace, space or one character");
}

TEST(FormActions, AHandlersErrorReachesTheCallerWithTheFormLeftOpen) {
  TSourceDialog dialog({"Orders"});
  dialog.Refuse = true;
  TFormActions person(dialog);
  person.Pick("DataList", "Orders");
  // The handler's own exception arrives with its type, not turned into an EFormActionError, so a
  // caller can tell a failing handler from an action that was refused.
  EXPECT_THROW_MSG(person.Press("OKButton"), EInvalidOperation, "Cannot assign from Orders");
  // The click had set mrOk before the handler ran; the handler put it back to none before raising,
  // which keeps the dialog open.
  EXPECT_EQ(dialog.GetModalResult(), mrNone);
  // Without an argument, close gives the result of Cancel.
  person.Perform(ParseFormAction("close"));
  EXPECT_EQ(dialog.GetModalResult(), mrCancel);
  EXPECT_THROW_MSG(person.Perform(ParseFormAction("close Maybe")), EFormActionError,
                   "'Maybe' is no modal result");
}

}  // namespace
