/*
 * Tests the user interface driver that shows dialogs as text and takes typed lines as answers. A
 * test queues its input first, runs one or more dialogs, and compares both the results and the
 * text written. Successive dialogs take their lines from the same stream in order, and once the
 * input runs out a dialog must end as dismissed instead of asking for ever. The output collects
 * over the whole test, so a comparison made at the end covers every dialog before it.
 */
#include "rtl/ui/console_driver.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "dialog_fixture.h"
#include "rtl/classes/string_list.h"
#include "rtl/system/format.h"
#include "rtl/ui/form.h"
#include "temp_folder.h"
#include "testing/event_recorder.h"
#include "testing/recording_exception_handler.h"

namespace {

using namespace rtl;
using uitest::TSourceDialog;

// A console driver over string streams: In holds the answers, Out collects what it wrote.
class ConsoleDriver : public ::testing::Test {
 protected:
  void Answer(const std::string& Lines) { FIn.str(Lines); }
  std::string Written() const { return FOut.str(); }

 private:
  std::istringstream FIn;
  std::ostringstream FOut;

 protected:
  // Has to follow the two streams it is built on: members are initialised in the order of
  // declaration and destroyed in reverse, so the streams exist for as long as the driver does.
  TConsoleUIDriver Console{FIn, FOut};
};

TEST_F(ConsoleDriver, MessageBoxTakesAButtonsCaptionInAnyCase) {
  // Blanks around the answer are dropped as well, so "  no " picks No although Yes is the proposed
  // button.
  Answer("  no \n");
  EXPECT_EQ(Console.MessageDlg("Delete the record?", mtConfirmation, {mbYes, mbNo}), mrNo);
  EXPECT_EQ(Written(),
            "Confirm: Delete the record?\n"
            "Answer (Yes, No) [Yes]: ");
}

TEST_F(ConsoleDriver, MessageBoxExplainsAWrongAnswerAndAsksAgain) {
  Answer("maybe\r\nno to all\n");
  // The prompt does not keep the order the buttons are passed in: Cancel comes before No to All.
  // Help is passed but not offered as an answer.
  EXPECT_EQ(Console.MessageDlg("Replace?", mtWarning, {mbYes, mbNoToAll, mbCancel, mbHelp}),
            mrNoToAll);
  EXPECT_EQ(Written(),
            "Warning: Replace?\n"
            "Answer (Yes, Cancel, No to All) [Yes]: "
            "Please answer one of: Yes, Cancel, No to All\n"
            "Answer (Yes, Cancel, No to All) [Yes]: ");
}

TEST_F(ConsoleDriver, MessageBoxTakesTheDefaultForAnEmptyLineAndDismissesAtTheEnd) {
  Answer("\n");
  EXPECT_EQ(
      Console.MessageDlg("Select an open DataSet to assign data from.", mtInformation, {mbOK}),
      mrOk);
  EXPECT_EQ(Written(),
            "Information: Select an open DataSet to assign data from.\n"
            "Answer (OK) [OK]: ");
  // The end of input.
  EXPECT_EQ(Console.MessageDlg("Save?", mtCustom, mbYesNoCancel), mrCancel);
  EXPECT_EQ(Console.MessageDlg("Delete?", mtError, {mbYes, mbNo}), mrNo);
}

TEST_F(ConsoleDriver, ModalFormShowsItsControlsAndDoesWhatThePersonTypes) {
  TSourceDialog dialog({"Orders", "Customers"});
  // The list shows Customers before Orders, whatever the order given above, so index 0 is
  // Customers.
  dialog.DataList->SetItemIndex(0);
  dialog.CancelButton->SetFocus();
  // A hidden control must be missing from the text, as the expected output below has no
  // HelpButton.
  dialog.HelpButton->SetVisible(false);
  // The empty line only brings the prompt again, "wave" brings the explanation, the pick selects
  // Orders and shows the form anew, and pressing OKButton closes it with mrOk.
  Answer("\nwave\npick DataList Orders\npress OKButton\n");
  // The form's own ShowModal goes through the driver in use, so Console is installed for the rest
  // of the test.
  TUIDriverGuard use(Console);
  EXPECT_EQ(dialog.ShowModal(), mrOk);
  // The slots are the parts that change between the two displays: the focus mark of the list, its
  // items with the selected one starred, and the focus mark of CancelButton. The pick moves both
  // focus and selection.
  const std::string shown =
      "== Choose a Source ==\n"
      "  GroupBox: group box \" Assign Data From \"\n"
      "    DataList: list box%s\n"
      "%s"
      "  OKButton: button \"OK\", default\n"
      "  CancelButton: button \"Cancel\", cancel%s\n"
      "(press NAME, pick NAME ITEM, dblclick NAME ITEM, type NAME TEXT, key NAME KEY, focus "
      "NAME, or a result: OK, Cancel, ...)\n";
  EXPECT_EQ(Written(),
            Format(shown, {"", "      * Customers\n        Orders\n", ", focused"}) +
                "Action: Action: "
                "'wave' is no action: press, pick, dblclick, type, key, focus or close, with what "
                "it needs\n"
                "Action: " +
                // Shown again while it stays open, with the focus and selection it has now.
                Format(shown, {", focused", "        Customers\n      * Orders\n", ""}) +
                "Action: ");
  EXPECT_EQ(dialog.Assigned, (std::vector<std::string>{"Orders"}));
}

TEST_F(ConsoleDriver, ModalFormReportsAHandlersErrorAndStaysOpen) {
  wextest::TEventRecorder events;
  wextest::TRecordingExceptionHandler handler(events);
  TSourceDialog dialog({"Orders"});
  dialog.Refuse = true;
  // Called directly, the driver's ShowModal returns mrNone after an action that leaves the form
  // open, and the caller has to call it again to go on.
  Answer("pick DataList Orders\nkey DataList enter\ncancel\n");
  EXPECT_EQ(Console.ShowModal(dialog), mrNone);  // the pick: shown again
  EXPECT_EQ(Console.ShowModal(dialog), mrNone);  // Enter clicked OK, which refused
  // The error raised by the OK handler goes to the exception handler and does not leave ShowModal.
  EXPECT_EVENTS(events, {"HandleException(SourceDialog, Cannot assign from Orders)"});
  EXPECT_EQ(Console.ShowModal(dialog), mrCancel);  // a modal result's caption
  EXPECT_EQ(Console.ShowModal(dialog), mrCancel);  // the end of input
}

TEST_F(ConsoleDriver, FileDialogAddsTheFolderAndTheDefaultExtension) {
  TFileDialogParams params;
  params.Filter = "Text files (*.txt)|*.txt|CSV files (*.csv)|*.csv|All files (*.*)|*.*";
  params.DefaultExt = "txt";
  params.InitialDir = "/data";
  Answer("orders\n/tmp/parts.csv\n");
  // "orders" has neither folder nor extension and gets both, giving /data/orders.txt. The second
  // answer is a full path with an extension and stays as typed.
  EXPECT_EQ(Console.OpenFileDialog(params), "/data/orders.txt");
  EXPECT_EQ(Console.OpenFileDialog(params), "/tmp/parts.csv");
  EXPECT_EQ(Written(),
            "== Open ==\n"
            "Files: Text files (*.txt), CSV files (*.csv), All files (*.*)\n"
            "Folder: /data\n"
            "File name: "
            "== Open ==\n"
            "Files: Text files (*.txt), CSV files (*.csv), All files (*.*)\n"
            "Folder: /data\n"
            "File name: ");
}

TEST_F(ConsoleDriver, FileDialogTakesTheProposedNameOrCancels) {
  TFileDialogParams params;
  params.Title = "Export";
  params.FileName = "rows.txt";
  Answer("\n");
  EXPECT_EQ(Console.SaveFileDialog(params), "rows.txt");
  EXPECT_EQ(Written(), "== Export ==\nFile name [rows.txt]: ");
  EXPECT_EQ(Console.SaveFileDialog(params), std::nullopt);  // the end of input
  params.FileName.clear();
  Answer("\n");
  EXPECT_EQ(Console.SaveFileDialog(params), std::nullopt);  // nothing proposed
}

TEST_F(ConsoleDriver, FileDialogRefusesMissingFilesAndFoldersWhenTheyMustExist) {
  wextest::TTempFolder folder;
  std::ofstream(folder.Path("present.txt")) << "x";
  TFileDialogParams params;
  params.InitialDir = folder.Path("");
  params.Options = {ofPathMustExist, ofFileMustExist};
  // One call reads all three lines: the first names a missing file, the second a missing folder,
  // which is reported as such and not as a missing file, and the third exists.
  Answer("missing.txt\nnone/present.txt\npresent.txt\n");
  EXPECT_EQ(Console.OpenFileDialog(params), folder.Path("present.txt"));
  std::string written = Written();
  EXPECT_NE(written.find("File not found: " + folder.Path("missing.txt") + "\n"),
            std::string::npos);
  EXPECT_NE(written.find("Folder not found: " + folder.Path("none/") + "\n"), std::string::npos);
}

TEST_F(ConsoleDriver, SaveDialogAsksBeforeReplacingAFile) {
  wextest::TTempFolder folder;
  std::ofstream(folder.Path("rows.txt")) << "x";
  TFileDialogParams params;
  params.InitialDir = folder.Path("");
  params.Options = {ofOverwritePrompt};
  // The empty line answers the question with its default, No, which leads back to the file name;
  // the second round ends with yes.
  Answer("rows.txt\n\nrows.txt\nyes\n");
  EXPECT_EQ(Console.SaveFileDialog(params), folder.Path("rows.txt"));
  std::string question = folder.Path("rows.txt") + " already exists. Replace it? (Yes, No) [No]: ";
  std::string written = Written();
  std::size_t first = written.find(question);
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(written.find(question, first + 1), std::string::npos);  // No, then asked again
}

TEST_F(ConsoleDriver, InputQueryKeepsTheValueForAnEmptyLine) {
  Answer("Lime\n\n");
  String value = "Apple";
  // The value is both the proposal and the result, so the second prompt offers Lime, and an empty
  // line keeps it while still counting as accepted.
  EXPECT_TRUE(Console.InputQuery("Fruit", "Name", value));
  EXPECT_EQ(value, "Lime");
  EXPECT_TRUE(Console.InputQuery("Fruit", "Name", value));
  EXPECT_EQ(value, "Lime");
  EXPECT_FALSE(Console.InputQuery("Fruit", "Name", value));  // the end of input
  EXPECT_EQ(value, "Lime");
  EXPECT_EQ(Written(),
            "== Fruit ==\nName [Apple]: "
            "== Fruit ==\nName [Lime]: "
            "== Fruit ==\nName [Lime]: \n");
}

TEST_F(ConsoleDriver, ChooseItemTakesANumberAnItemsTextOrTheProposedItem) {
  TStringList items;
  items.SetCommaText("Orders,DataModule2.Parts");
  // There are two items, so "3" is out of range and "x" matches nothing; each brings the
  // explanation. The item's text then matches in any case, the empty line takes the proposed item,
  // and "1" picks index 0, since the choices are numbered from 1.
  Answer("3\nx\ndatamodule2.parts\n\n1\n");
  Integer index = 0;
  EXPECT_TRUE(Console.ChooseItem("Assign Data From", items, index));
  EXPECT_EQ(index, 1);
  EXPECT_TRUE(Console.ChooseItem("Assign Data From", items, index));
  EXPECT_EQ(index, 1);
  index = -1;
  EXPECT_TRUE(Console.ChooseItem("Assign Data From", items, index));
  EXPECT_EQ(index, 0);
  EXPECT_FALSE(Console.ChooseItem("Assign Data From", items, index));  // the end of input
  EXPECT_EQ(index, 0);
  std::string first =
      "== Assign Data From ==\n"
      "* 1. Orders\n"
      "  2. DataModule2.Parts\n"
      "Choice (1-2) [1]: "
      "Please answer a number from 1 to 2, or an item's text\n"
      "Choice (1-2) [1]: "
      "Please answer a number from 1 to 2, or an item's text\n"
      "Choice (1-2) [1]: ";
  // Only the output of the first call is compared; the later calls append to it.
  EXPECT_EQ(Written().substr(0, first.size()), first);
}

TEST_F(ConsoleDriver, ChooseItemFromNoItemsCancelsWithoutAsking) {
  TStringList items;
  // An answer is waiting, yet no prompt may appear: without items there is no valid choice to ask
  // for.
  Answer("1\n");
  Integer index = -1;
  EXPECT_FALSE(Console.ChooseItem("Assign Data From", items, index));
  EXPECT_EQ(Written(), "== Assign Data From ==\n(no items)\n");
}

TEST_F(ConsoleDriver, EditTextReadsLinesUpToALoneDot) {
  TStringList lines;
  lines.SetCommaText("ID,Name");
  // The ".." line becomes a single dot, the empty line is kept as text, and the lone dot ends the
  // input before "ignored". The three lines replace the two old ones.
  Answer("ID;Name\n..\n\n.\nignored\n");
  EXPECT_TRUE(Console.EditText("DataPacket", lines));
  EXPECT_EQ(lines.GetCount(), 3);
  EXPECT_EQ(lines.Get(0), "ID;Name");
  EXPECT_EQ(lines.Get(1), ".");
  EXPECT_EQ(lines.Get(2), "");
  EXPECT_EQ(
      Written(),
      "== DataPacket ==\n| ID\n| Name\n"
      "Type the new text; a line holding only \".\" ends it, a line \"..\" stands for \".\":\n");
}

TEST_F(ConsoleDriver, EditTextCancelledByTheEndOfInputChangesNothing) {
  TStringList lines;
  lines.Add("kept");
  // The input ends without the closing dot, so the line already typed must not reach the list.
  Answer("new line\n");
  EXPECT_FALSE(Console.EditText("DataPacket", lines));
  EXPECT_EQ(lines.GetCount(), 1);
  EXPECT_EQ(lines.Get(0), "kept");
}

}  // namespace
