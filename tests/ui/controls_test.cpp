// The dialog controls: buttons, list boxes, text controls, frames and labels, the tab order and
// the focus, fonts that follow their parent, and all of them through a form file.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dialog_fixture.h"
#include "rtl/classes/memory_stream.h"
#include "rtl/streaming/form_file.h"
#include "rtl/ui/edits.h"
#include "rtl/ui/label.h"
#include "testing/expect_throw.h"

namespace {

using namespace rtl;
using uitest::TSourceDialog;

// Writes the component to memory and copies exactly as many bytes as the stream holds, so no
// terminating zero is needed. Two forms can then be compared as plain text.
String FormText(TComponent* Root) {
  TMemoryStream stream;
  WriteComponent(stream, Root);
  return String(static_cast<const char*>(stream.GetMemory()),
                static_cast<std::size_t>(stream.GetSize()));
}

std::unique_ptr<TComponent> ReadFormText(std::string_view Text) {
  TMemoryStream stream;
  stream.WriteBuffer(Text.data(), static_cast<Integer>(Text.size()));
  // Writing leaves the position at the end; without going back, the reader would find nothing to
  // read.
  stream.SetPosition(0);
  return std::unique_ptr<TComponent>(ReadComponent(stream));
}

// Gives the names in tab order, for the controls placed directly on Parent; those inside a group
// box belong to the group box's own list.
std::vector<std::string> TabNames(const TWinControl& Parent) {
  std::vector<std::string> names;
  for (const TWinControl* control : Parent.GetTabList()) names.push_back(control->GetName());
  return names;
}

TEST(Button, AClickSetsTheFormsModalResultBeforeItsHandlerRuns) {
  TSourceDialog dialog({"Orders"});
  TModalResult seen = -1;
  // This replaces the dialog's own handler, which would look up the selected source, and none is
  // selected here. Reading the result inside the handler is what proves the order: -1 would remain
  // if it never ran.
  dialog.OKButton->SetOnClick([&](TObject*) { seen = dialog.GetModalResult(); });
  dialog.OKButton->Click();
  EXPECT_EQ(seen, mrOk);
  EXPECT_EQ(dialog.GetModalResult(), mrOk);

  // A button without a modal result leaves the form's alone.
  dialog.SetModalResult(mrNone);
  bool clicked = false;
  dialog.HelpButton->SetOnClick([&](TObject*) { clicked = true; });
  dialog.HelpButton->Click();
  EXPECT_TRUE(clicked);
  EXPECT_EQ(dialog.GetModalResult(), mrNone);
}

TEST(ListBox, KeepsItsItemsSortedAndItsSelectionInsideThem) {
  TSourceDialog dialog({"Orders", "DataModule2.Orders", "Customers"});
  TListBox& list = *dialog.DataList;
  // Sorting puts Customers at 0, DataModule2.Orders at 1 and Orders at 2, whatever order they were
  // given in.
  EXPECT_EQ(list.GetItems()->GetCommaText(), "Customers,DataModule2.Orders,Orders");
  EXPECT_EQ(list.GetItemIndex(), -1);

  list.SetItemIndex(2);
  EXPECT_THROW_MSG(list.SetItemIndex(3), EListError, "List index out of bounds (3)");
  EXPECT_THROW_MSG(list.SetItemIndex(-2), EListError, "List index out of bounds (-2)");
  EXPECT_EQ(list.GetItemIndex(), 2);

  // The selection is kept as an index and does not move with its item: Orders goes from 2 to 1,
  // but index 2 is now past the two items left, so nothing is selected.
  list.GetItems()->Delete(0);
  EXPECT_EQ(list.GetItemIndex(), -1);  // the selection left the list
  list.SetItemIndex(1);
  // Parts sorts to the end, at 2, so index 1 still means Orders.
  list.GetItems()->Add("Parts");
  EXPECT_EQ(list.GetItemIndex(), 1);  // still inside it
  list.GetItems()->Clear();
  EXPECT_EQ(list.GetItemIndex(), -1);
}

TEST(ListBox, APickSelectsAndFiresOnClick) {
  TSourceDialog dialog({"Orders", "Customers"});
  // Neither an index nor the -1 of an empty selection, so it shows that the handler has not run.
  Integer seen = -2;
  dialog.DataList->SetOnClick([&](TObject*) { seen = dialog.DataList->GetItemIndex(); });
  dialog.DataList->Pick(1);
  EXPECT_EQ(seen, 1);
  seen = -2;
  EXPECT_THROW(dialog.DataList->Pick(5), EListError);
  EXPECT_EQ(seen, -2);  // a refused pick fires nothing
}

TEST(TextControls, TypingTakesKeysInAsAnEditOrAMemoDoes) {
  struct TCase {
    const char* Name;
    bool Memo;
    const char* Start;
    std::string Keys;
    const char* Text;
  };
  // The two bytes C3 BC are one character in UTF-8, and a single backspace must take both. A
  // memo's text ends each line with a line break: Enter after "one" begins a second line, which
  // "two" fills, while Enter and then backspace adds an empty line and takes it away again.
  const TCase cases[] = {
      {"edit adds printable keys", false, "Or", "ders", "Orders"},
      {"edit backspace takes a whole character", false, "Gr\xC3\xBC", "\b", "Gr"},
      {"edit leaves Enter to the form", false, "a", "\r", "a"},
      {"edit backspace on nothing", false, "", "\b\b", ""},
      {"memo Enter begins a line", true, "one\r\n", "\rtwo", "one\r\ntwo\r\n"},
      {"memo backspace joins the empty last line", true, "one\r\n", "\r\b", "one\r\n"},
      {"memo typing into no lines", true, "", "x", "x\r\n"},
  };
  for (const TCase& c : cases) {
    TForm form(nullptr);
    // The two controls are different classes, so one branch is cast to the common base to give the
    // conditional a single type.
    TCustomEdit* edit = c.Memo
                            ? static_cast<TCustomEdit*>(CreateControl<TMemo>(&form, "Memo1", &form))
                            : CreateControl<TEdit>(&form, "Edit1", &form);
    // Needed even for an empty start, because naming the control has already made its text the
    // same as its name.
    edit->SetText(c.Start);
    // Each key is a fresh copy, since a key press may change the character it is handed.
    for (char key : c.Keys) edit->KeyPress(key);
    EXPECT_EQ(edit->GetText(), c.Text) << c.Name;
  }
}

TEST(TextControls, HandlersSeeEveryKeyAndAReadOnlyControlTakesNone) {
  TForm form(nullptr);
  auto* edit = CreateControl<TEdit>(&form, "Edit1", &form);
  edit->SetText("");
  std::string changes;
  edit->SetOnChange([&](TObject*) { changes += "c"; });
  edit->SetOnKeyPress([](TObject*, char& Key) {
    if (Key == 'x') Key = 0;  // swallowed
    if (Key == 'a') Key = 'A';
  });
  // The handler turns "a" into "A", zeroes "x" and lets "b" through. The swallowed key changes no
  // text and so fires no OnChange, which leaves two changes for three keys.
  for (char key : std::string("axb")) edit->KeyPress(key);
  EXPECT_EQ(edit->GetText(), "Ab");
  EXPECT_EQ(changes, "cc");

  edit->SetReadOnly(true);
  char key = 'z';
  edit->KeyPress(key);
  EXPECT_EQ(edit->GetText(), "Ab");
  EXPECT_EQ(key, 'z');  // left to the form
}

TEST(TextControls, AMemosTextIsItsLines) {
  TForm form(nullptr);
  auto* memo = CreateControl<TMemo>(&form, "Memo1", &form);
  // A lone line feed is enough to split lines on the way in; on the way out each line, the last
  // included, ends in a carriage return and line feed.
  memo->SetText("one\ntwo");
  EXPECT_EQ(memo->GetLines()->GetCount(), 2);
  EXPECT_EQ(memo->GetText(), "one\r\ntwo\r\n");
  memo->GetLines()->Add("three");
  EXPECT_EQ(memo->GetText(), "one\r\ntwo\r\nthree\r\n");
}

TEST(TabOrder, FollowsPlacingAndMovesTheOthers) {
  TSourceDialog dialog({"Orders"});
  EXPECT_EQ(TabNames(dialog),
            (std::vector<std::string>{"GroupBox", "OKButton", "CancelButton", "HelpButton"}));
  // HelpButton goes to the front and pushes the others back by one; then GroupBox moves from
  // second to last, and the two buttons behind it close up.
  dialog.HelpButton->SetTabOrder(0);
  dialog.GroupBox->SetTabOrder(99);  // past the end: the end
  EXPECT_EQ(TabNames(dialog),
            (std::vector<std::string>{"HelpButton", "OKButton", "CancelButton", "GroupBox"}));
  EXPECT_EQ(dialog.CancelButton->GetTabOrder(), 2);
  EXPECT_THROW_MSG(dialog.OKButton->SetTabOrder(-1), EInvalidArgument, "Invalid tab order -1");
  // The gap closes by itself. The dialog's OKButton pointer is not reset, so it must not be used
  // after this.
  delete dialog.OKButton;
  EXPECT_EQ(TabNames(dialog), (std::vector<std::string>{"HelpButton", "CancelButton", "GroupBox"}));
}

TEST(Focus, TheActiveControlMustBeOnTheFormAndAbleToTakeTheFocus) {
  TSourceDialog dialog({});
  TSourceDialog other({"Orders"});
  EXPECT_THROW_MSG(dialog.SetActiveControl(other.DataList), EInvalidOperation,
                   "Control DataList is not on form SourceDialog");
  // A dialog built without sources starts with OK disabled, which is the reason for this refusal.
  EXPECT_THROW_MSG(dialog.SetActiveControl(dialog.OKButton), EInvalidOperation,
                   "Cannot focus OKButton: it is disabled, invisible or on no form");
  dialog.GroupBox->SetVisible(false);
  // The list itself is still visible and enabled; the hidden group box around it is enough to
  // refuse.
  EXPECT_THROW(dialog.DataList->SetFocus(), EInvalidOperation);  // a hidden parent
  EXPECT_EQ(dialog.GetActiveControl(), nullptr);

  dialog.CancelButton->SetFocus();
  EXPECT_TRUE(dialog.CancelButton->Focused());
  // The form must let go of a control that dies while focused, or its active control would point
  // at freed memory.
  delete dialog.CancelButton;
  EXPECT_EQ(dialog.GetActiveControl(), nullptr);
}

TEST(ParentFont, AControlShowsItsParentsFontUntilItGetsItsOwn) {
  TSourceDialog dialog({"Orders"});
  dialog.GetFont()->SetSize(10);
  EXPECT_EQ(dialog.DataList->GetFont()->GetSize(), 10);  // through the group box
  EXPECT_TRUE(dialog.DataList->GetParentFont());
  // Changing the control's font, not calling SetParentFont, is what cuts the tie. The size of 10
  // it had from the form at that moment becomes its own.
  dialog.OKButton->GetFont()->SetStyle({fsBold});
  EXPECT_FALSE(dialog.OKButton->GetParentFont());
  dialog.GetFont()->SetSize(12);
  EXPECT_EQ(dialog.OKButton->GetFont()->GetSize(), 10);  // its own font stays
  EXPECT_EQ(dialog.CancelButton->GetFont()->GetSize(), 12);
  // Following the parent again drops the control's own values, the bold style among them.
  dialog.OKButton->SetParentFont(true);
  EXPECT_EQ(dialog.OKButton->GetFont()->GetStyle(), TFontStyles{});
}

// A dialog as a designer lays it out, with every control and setting a form file stores.
void BuildDialog(TForm& Form) {
  Form.SetName("WexAssignDataForm");
  // The last two numbers are width and height; the 191 comes back as ClientHeight in the form's
  // text.
  Form.SetBounds(261, 157, 254, 191);
  Form.SetCaption("DataSet Assign");
  Form.SetBorderStyle(bsDialog);
  Form.SetBorderIcons({biSystemMenu});
  Form.SetPosition(poScreenCenter);
  auto* group = CreateControl<TGroupBox>(&Form, "GroupBox", &Form);
  group->SetCaption(" Assign Data From ");
  auto* list = CreateControl<TListBox>(&Form, "DataList", group);
  list->SetEnabled(false);
  list->SetSorted(true);
  list->GetItems()->Add("Orders");
  // Must follow the Add: index 0 is out of bounds while the list is empty.
  list->SetItemIndex(0);
  auto* memo = CreateControl<TMemo>(&Form, "Notes", &Form);  // its text follows its name, "Notes"
  memo->GetLines()->Add("first");
  auto* edit = CreateControl<TEdit>(&Form, "Filter", &Form);
  edit->SetText("Ord");
  auto* ok = CreateControl<TButton>(&Form, "OKButton", &Form);
  ok->SetCaption("OK");
  ok->SetDefault(true);
  ok->SetModalResult(mrOk);
  auto* cancel = CreateControl<TButton>(&Form, "CancelButton", &Form);
  cancel->SetCaption("Cancel");
  cancel->SetCancel(true);
  cancel->SetModalResult(mrCancel);
  // Puts Cancel ahead of controls created before it, so the tab order differs from the order of
  // creation and has to survive the file by itself.
  cancel->SetTabOrder(0);
  auto* label = CreateControl<TLabel>(&Form, "Hint", &Form);
  label->SetFocusControl(edit);
  CreateControl<TPanel>(&Form, "Bottom", &Form);
  // Comes after Cancel has been placed, since a form refuses an active control that is not on it.
  Form.SetActiveControl(cancel);
}

TEST(ControlsFormFile, ADialogReadsBackAsItWasWritten) {
  TForm dialog(nullptr);
  BuildDialog(dialog);
  const String text = FormText(&dialog);
  // Each line is searched for as a substring with its line end, so the leading spaces are a
  // minimum: four of them also match an entry nested deeper.
  for (const char* line :
       {"  BorderIcons = [biSystemMenu]\r\n", "  BorderStyle = bsDialog\r\n",
        "  ClientHeight = 191\r\n", "  Position = poScreenCenter\r\n",
        "  ActiveControl = CancelButton\r\n", "      Items.Strings = (\r\n        'Orders')\r\n",
        "    ItemIndex = 0\r\n", "    Lines.Strings = (\r\n      'Notes'\r\n      'first')\r\n",
        "    Text = 'Ord'\r\n", "    Default = True\r\n", "    ModalResult = 2\r\n",
        "    FocusControl = Filter\r\n"}) {
    EXPECT_NE(text.find(line), String::npos) << line;
  }
  // The line break and exactly two spaces tie the search to the form's own properties; controls on
  // it are indented further and may have a Width.
  EXPECT_EQ(text.find("\r\n  Width = "), String::npos);  // a form stores its client size

  std::unique_ptr<TComponent> read = ReadFormText(text);
  // Writing the dialog that was read and comparing the texts covers every stored setting at once,
  // beyond the lines sampled above.
  EXPECT_EQ(FormText(read.get()), text);
  auto& form = dynamic_cast<TForm&>(*read);
  EXPECT_EQ(form.GetActiveControl()->GetName(), "CancelButton");
  // DataList is missing because it is on the group box, and Hint because a label is not in the tab
  // order.
  EXPECT_EQ(TabNames(form), (std::vector<std::string>{"CancelButton", "GroupBox", "Notes", "Filter",
                                                      "OKButton", "Bottom"}));
  // The form finds the list by name although it is placed on the group box.
  auto* list = dynamic_cast<TListBox*>(form.FindComponent("DataList"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetParent()->GetName(), "GroupBox");
  EXPECT_EQ(list->GetItemIndex(), 0);
}

TEST(ControlsFormFile, TheTabOrderDoesNotDependOnTheOrderOfTheEntries) {
  // A stands first but asks for position 2, which does not exist until B and C have been read too.
  std::unique_ptr<TComponent> read = ReadFormText(
      "object Dialog: TForm\r\n"
      "  object A: TButton\r\n    TabOrder = 2\r\n  end\r\n"
      "  object B: TButton\r\n    TabOrder = 0\r\n  end\r\n"
      "  object C: TButton\r\n    TabOrder = 1\r\n  end\r\n"
      "end\r\n");
  EXPECT_EQ(TabNames(dynamic_cast<TForm&>(*read)), (std::vector<std::string>{"B", "C", "A"}));
}

}  // namespace
