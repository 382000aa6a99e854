/*
 * Checks a driver that answers dialogs and modal forms from a queue instead of a user. Answers are
 * queued first, and each question then takes the one at the front if it is of the same kind. An
 * answer can be a value, a function that sees the question, or, for forms, a list of actions
 * carried out on the shown form; LoadScript queues the same answers from lines of text. Tests call
 * the driver directly, or install it with TUIDriverGuard so that ShowModal and MessageDlg reach
 * it.
 */
#include "rtl/ui/scripted_driver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dialog_fixture.h"
#include "rtl/classes/string_list.h"
#include "rtl/ui/form.h"
#include "testing/event_recorder.h"
#include "testing/expect_throw.h"
#include "testing/recording_exception_handler.h"

namespace {

using namespace rtl;

TEST(ScriptedDriver, AnswersInTheOrderQueued) {
  TScriptedUIDriver script;
  script.AnswerMessageDlg(mrNo);
  script.AnswerOpenFile("orders.txt");
  script.AnswerInputQuery("Lime");
  script.AnswerChooseItem(1);
  script.AnswerEditText({"a", "b"});
  script.AnswerSaveFile("copy.csv");
  EXPECT_EQ(script.GetPendingCount(), 6);

  // The questions follow the order of the queue exactly; one asked out of turn would be refused,
  // as a later test shows.
  EXPECT_EQ(script.MessageDlg("Replace?", mtConfirmation, {mbYes, mbNo}), mrNo);
  EXPECT_EQ(script.OpenFileDialog({}), "orders.txt");
  String value = "Apple";
  EXPECT_TRUE(script.InputQuery("Fruit", "Name", value));
  EXPECT_EQ(value, "Lime");
  TStringList items;
  items.SetCommaText("Orders,Parts");
  Integer index = -1;
  EXPECT_TRUE(script.ChooseItem("Assign Data From", items, index));
  EXPECT_EQ(index, 1);
  TStringList lines;
  lines.Add("old");
  EXPECT_TRUE(script.EditText("DataPacket", lines));
  // The answer replaces the caller's lines, so "old" is gone instead of standing before "a".
  EXPECT_EQ(lines.GetCommaText(), "a,b");
  EXPECT_EQ(script.SaveFileDialog({}), "copy.csv");
  EXPECT_EQ(script.GetPendingCount(), 0);
}

TEST(ScriptedDriver, AnswerFunctionsSeeTheQuestion) {
  TScriptedUIDriver script;
  script.AnswerOpenFile([](const TFileDialogParams& Params) {
    EXPECT_EQ(Params.DefaultExt, "txt");
    EXPECT_EQ(Params.InitialDir, "/data/");
    EXPECT_EQ(Params.Options, (TOpenOptions{ofPathMustExist, ofFileMustExist}));
    return std::optional<String>("/data/a.txt");
  });
  script.AnswerShowModal([](TCustomForm& Form) {
    EXPECT_EQ(Form.GetCaption(), "Form1.Data1 Assign");
    return mrOk;
  });
  TFileDialogParams params;
  params.DefaultExt = "txt";
  params.InitialDir = "/data/";
  params.Options = {ofPathMustExist, ofFileMustExist};
  EXPECT_EQ(script.OpenFileDialog(params), "/data/a.txt");
  TForm form(nullptr);
  form.SetCaption("Form1.Data1 Assign");
  // Asks the driver itself and not the form, so no guard is needed here.
  EXPECT_EQ(script.ShowModal(form), mrOk);
}

TEST(ScriptedDriver, CancellationsLeaveTheCallersValuesAlone) {
  TScriptedUIDriver script;
  script.CancelShowModal();
  script.CancelMessageDlg();
  script.CancelMessageDlg();
  script.CancelOpenFile();
  script.CancelSaveFile();
  script.CancelInputQuery();
  script.CancelChooseItem();
  // The function clears lines that are not the caller's own: as it returns false, the caller's
  // list must still hold "kept" at the end.
  script.AnswerEditText([](const String&, TStrings& Lines) {
    Lines.Clear();  // changed, then cancelled
    return false;
  });

  TForm form(nullptr);
  EXPECT_EQ(script.ShowModal(form), mrCancel);
  EXPECT_EQ(script.MessageDlg("Save?", mtConfirmation, mbYesNoCancel), mrCancel);
  // Cancelling a box gives mrCancel where there is a Cancel button, as above, and mrNo where there
  // are only Yes and No.
  EXPECT_EQ(script.MessageDlg("Delete?", mtConfirmation, {mbYes, mbNo}), mrNo);
  EXPECT_EQ(script.OpenFileDialog({}), std::nullopt);
  EXPECT_EQ(script.SaveFileDialog({}), std::nullopt);
  String value = "kept";
  EXPECT_FALSE(script.InputQuery("Fruit", "Name", value));
  EXPECT_EQ(value, "kept");
  TStringList items;
  items.Add("Orders");
  Integer index = 0;
  EXPECT_FALSE(script.ChooseItem("Assign Data From", items, index));
  EXPECT_EQ(index, 0);
  TStringList lines;
  lines.Add("kept");
  EXPECT_FALSE(script.EditText("DataPacket", lines));
  EXPECT_EQ(lines.GetCommaText(), "kept");
}

TEST(ScriptedDriver, AnUnexpectedQuestionIsAnErrorNamingItAndConsumesNothing) {
  TScriptedUIDriver script;
  TForm form(nullptr);
  form.SetCaption("About Wexbase Components");
  EXPECT_THROW_MSG(script.ShowModal(form), EUIScriptError,
                   "The script has no answer left for a modal form \"About Wexbase Components\"");

  script.AnswerOpenFile("a.txt");
  EXPECT_THROW_MSG(
      script.MessageDlg("Select an open DataSet to assign data from.", mtInformation, {mbOK}),
      EUIScriptError,
      "The script expects an open-file dialog next, not a message box \"Select an "
      "open DataSet to assign data from.\"");
  // Without a title the message names only the kind of dialog; once Title is set, it is added in
  // quotes.
  TFileDialogParams params;
  EXPECT_THROW_MSG(script.SaveFileDialog(params), EUIScriptError,
                   "The script expects an open-file dialog next, not a save-file dialog");
  params.Title = "Export";
  EXPECT_THROW_MSG(
      script.SaveFileDialog(params), EUIScriptError,
      "The script expects an open-file dialog next, not a save-file dialog \"Export\"");
  // Three questions of the wrong kind have failed by now, and the open-file answer is still there
  // for the question it was meant for.
  EXPECT_EQ(script.GetPendingCount(), 1);
  EXPECT_EQ(script.OpenFileDialog(params), "a.txt");
}

TEST(ScriptedDriver, AnAnswerTheQuestionCannotTakeIsAnError) {
  TScriptedUIDriver script;
  script.AnswerMessageDlg(mrYes);
  EXPECT_THROW_MSG(script.MessageDlg("Done.", mtInformation, {mbOK, mbHelp}), EUIScriptError,
                   "The script answers Yes to a message box \"Done.\", which has no such button");
  // The refused Yes must be gone from the queue, or the next error would name it again instead of
  // None. So an answer of the right kind is consumed even when it does not fit, unlike one of the
  // wrong kind.
  script.AnswerMessageDlg(mrNone);
  EXPECT_THROW_MSG(script.MessageDlg("Done.", mtInformation, {mbOK, mbHelp}), EUIScriptError,
                   "The script answers None to a message box \"Done.\", which has no such button");

  TStringList items;
  items.SetCommaText("Orders,Parts");
  Integer index = -1;
  // Items count from 0, so 2 is one past the end of a list of two; the caller's index stays at -1.
  script.AnswerChooseItem(2);
  EXPECT_THROW_MSG(script.ChooseItem("Sources", items, index), EUIScriptError,
                   "The script chooses item 2 of a list of choices \"Sources\", which has 2 items");
  EXPECT_EQ(index, -1);
}

}  // namespace

// --- Modal forms answered by actions, and scripts as text

namespace {

using uitest::TSourceDialog;

TEST(ScriptedDriverActions, ActOnTheShownFormUntilItCloses) {
  TScriptedUIDriver script;
  script.AnswerShowModal({"pick DataList Orders", "press OKButton"});
  // Declared after the script, so it is destroyed first and the driver is still there when the
  // guard lets go of it.
  TUIDriverGuard use(script);
  TSourceDialog dialog({"Customers", "Orders"});
  EXPECT_EQ(dialog.ShowModal(), mrOk);
  EXPECT_EQ(dialog.Assigned, (std::vector<std::string>{"Orders"}));
  EXPECT_EQ(script.GetPendingCount(), 0);
}

TEST(ScriptedDriverActions, AHandlersErrorIsReportedAndTheFormTakesTheNextAnswer) {
  wextest::TEventRecorder events;
  wextest::TRecordingExceptionHandler handler(events);
  TScriptedUIDriver script;
  // With Refuse set, pressing OKButton raises an error in the dialog's handler. That error is
  // reported, "press CancelButton" is dropped, and the form stays open to take the second answer.
  script.AnswerShowModal({"pick DataList Orders", "press OKButton", "press CancelButton"});
  script.AnswerShowModal({"press CancelButton"});
  TUIDriverGuard use(script);
  TSourceDialog dialog({"Orders"});
  dialog.Refuse = true;
  EXPECT_EQ(dialog.ShowModal(), mrCancel);
  // The rest of the first answer was not done: the error ended it.
  EXPECT_EVENTS(events, {"HandleException(SourceDialog, Cannot assign from Orders)"});
  EXPECT_EQ(dialog.DataList->GetItemIndex(), 0);
  // If the first answer had run on to its own "press CancelButton", the form would have closed
  // there and the second answer would still be queued.
  EXPECT_EQ(script.GetPendingCount(), 0);
}

TEST(ScriptedDriverActions, ScriptMistakesAreScriptErrors) {
  // An unknown action is refused when it is queued, before any form is shown.
  EXPECT_THROW_MSG(TScriptedUIDriver().AnswerShowModal({"wave"}), EUIScriptError,
                   "'wave' is no action: press, pick, dblclick, type, key, focus or close, with "
                   "what it needs");
  TSourceDialog dialog({"Orders"});
  TScriptedUIDriver script;
  TUIDriverGuard use(script);
  // The first action can be done; the second fails because the list holds only "Orders". Unlike a
  // handler's error, a script mistake is not reported and passed over but leaves ShowModal as an
  // exception.
  script.AnswerShowModal({"press HelpButton", "pick DataList Parts"});
  EXPECT_THROW_MSG(dialog.ShowModal(), EUIScriptError,
                   "The script's action 'pick DataList Parts' cannot be done: List DataList has "
                   "no item 'Parts'");
  // The same dialog is shown again, which works only because the failure above hid it and used up
  // its answer. CancelButton closes the form here, so the action after it has nothing left to act
  // on.
  script.AnswerShowModal({"press CancelButton", "press OKButton"});
  EXPECT_THROW_MSG(dialog.ShowModal(), EUIScriptError,
                   "The script's action 'press OKButton' comes after form \"Choose a Source\" "
                   "closed");
}

// Callers pass *Lines(...) straight to a function: the temporary pointer lives until the end of
// the full expression, so the list is valid during the call and must not be kept beyond it.
std::unique_ptr<TStringList> Lines(std::initializer_list<const char*> Texts) {
  auto lines = std::make_unique<TStringList>();
  for (const char* text : Texts) lines->Add(text);
  return lines;
}

TEST(ScriptedDriverText, QueuesEveryKindOfAnswer) {
  TScriptedUIDriver script;
  script.LoadScript(
      *Lines({"# a dialog, then the files", "modal", "  pick DataList Orders", "  press OKButton",
              "end", "", "message no", "open /data/a.txt", "save /data/b.csv", "input Lime",
              "choose 1", "text", "  kept blanks", "end", "cancel open", "modal cancel"}));
  // The two blocks count as one answer each, next to seven single lines; the comment line and the
  // blank one queue nothing.
  EXPECT_EQ(script.GetPendingCount(), 9);
  TUIDriverGuard use(script);
  TSourceDialog dialog({"Orders"});
  EXPECT_EQ(dialog.ShowModal(), mrOk);
  EXPECT_EQ(MessageDlg("Replace?", mtConfirmation, {mbYes, mbNo}), mrNo);
  EXPECT_EQ(script.OpenFileDialog({}), "/data/a.txt");
  EXPECT_EQ(script.SaveFileDialog({}), "/data/b.csv");
  String value;
  EXPECT_TRUE(script.InputQuery("Fruit", "Name", value));
  EXPECT_EQ(value, "Lime");
  Integer index = -1;
  EXPECT_TRUE(script.ChooseItem("Pick", *Lines({"a", "b"}), index));
  EXPECT_EQ(index, 1);
  TStringList text;
  EXPECT_TRUE(script.EditText("Notes", text));
  // A text block keeps its lines as written, leading blanks included, whereas the indentation of
  // actions in a modal block is ignored.
  EXPECT_EQ(text.Get(0), "  kept blanks");
  EXPECT_EQ(script.OpenFileDialog({}), std::nullopt);
  // Takes the "modal cancel" line: the dialog, closed with mrOk above, is shown a second time.
  EXPECT_EQ(dialog.ShowModal(), mrCancel);
}

TEST(ScriptedDriverText, ABadLineNamesItsNumberAndQueuesNothing) {
  struct TCase {
    std::initializer_list<const char*> Script;
    const char* Message;
  };
  const TCase cases[] = {
      {{"open a.txt", "jump"}, "Script line 2: 'jump' is no answer"},
      {{"message Perhaps"}, "Script line 1: 'message Perhaps' is no answer"},
      {{"", "modal", "  press OKButton"}, "Script line 2: the block has no line \"end\""},
      {{"modal", "  wave", "end"},
       "Script line 1: 'wave' is no action: press, pick, dblclick, type, key, focus or close, "
       "with what it needs"},
      {{"cancel everything"},
       "Script line 1: 'everything' is no question: modal, message, open, save, input, choose "
       "or text"},
  };
  for (const TCase& c : cases) {
    TScriptedUIDriver script;
    EXPECT_THROW_MSG(script.LoadScript(*Lines(c.Script)), EUIScriptError, c.Message);
    // In the first case "open a.txt" is a good line, yet it must not be queued either: a script is
    // taken whole or not at all.
    EXPECT_EQ(script.GetPendingCount(), 0);
  }
}

}  // namespace
