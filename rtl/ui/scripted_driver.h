// TScriptedUIDriver: a driver that answers from a script, for tests and for hosts that run
// without a person. Answers are queued in the order the questions will come; each question
// takes the next answer, which must be for a question of its kind.
//
//   TScriptedUIDriver script;
//   script.AnswerOpenFile("/data/orders.txt");
//   script.AnswerMessageDlg([](const String& Text, TMsgDlgType, TMsgDlgButtons) {
//     EXPECT_EQ(Text, "Replace the rows?");
//     return mrYes;
//   });
//   TUIDriverGuard use(script);
//   RunTheCommand();
//   EXPECT_EQ(script.GetPendingCount(), 0);
//
// A question that finds no answer left, or an answer for another kind of question, raises
// EUIScriptError naming both ("The script expects an open-file dialog next, not a message box
// \"Replace the rows?\"") and consumes nothing. An answer that the question cannot take, a
// button the message box does not offer or an item outside the list, raises EUIScriptError too.
// Answers given as functions see the question's arguments; the driver applies what they answer
// only when they confirm, so a cancelled input, choice or text leaves the caller's value alone.
//
// A modal form can be answered by what a person does to it (form_actions.h):
//
//   script.AnswerShowModal({"pick DataList Orders", "press OKButton"});
//
// The actions run in order on the shown form. One that the form does not allow (a disabled
// button, an unknown item) raises EUIScriptError. An error raised by a handler of the form is
// reported to the application's exception handler, as a person would see it, and ends this
// answer with the form open: the form then takes the next answer. So does an answer whose
// actions leave the form open. Actions left after the form closed raise EUIScriptError.
//
// Scripts as text (LoadScript), one answer per line; blank lines and lines beginning with '#'
// are skipped, words compare ignoring case:
//
//   modal OK                      the modal result of the form's closing, by its caption
//   modal                         actions on the form, one per line, up to "end"
//     pick DataList Orders
//     press OKButton
//   end
//   message Yes                   the button of a message box, by its caption
//   open /data/orders.txt         the file chosen in an open-file dialog
//   save /data/orders.csv         ... in a save-file dialog
//   input Some text               the line entered in an input query
//   choose 2                      the index (from 0) of the item chosen
//   text                          the new lines of a text editor, up to "end"
//     first line
//   end
//   cancel KIND                   cancels the next question of KIND: modal, message, open,
//                                 save, input, choose or text
//
// A line that is none of these raises EUIScriptError "Script line N: ..." and queues nothing.
#pragma once

#include <deque>
#include <functional>
#include <initializer_list>
#include <variant>
#include <vector>

#include "rtl/system/exceptions.h"
#include "rtl/ui/ui_driver.h"

namespace rtl {

WEXRTL_DECLARE_EXCEPTION(EUIScriptError, Exception);

class WEXRTL_API TScriptedUIDriver : public IUIDriver {
 public:
  // Answers that look at the question first. Each is called with the question's arguments and
  // answers as the driver's operation does.
  using TShowModalAnswer = std::function<TModalResult(TCustomForm& Form)>;
  using TMessageDlgAnswer =
      std::function<TModalResult(const String& Text, TMsgDlgType DlgType, TMsgDlgButtons Buttons)>;
  using TFileDialogAnswer = std::function<std::optional<String>(const TFileDialogParams& Params)>;
  using TInputQueryAnswer =
      std::function<bool(const String& Caption, const String& Prompt, String& Value)>;
  using TChooseItemAnswer =
      std::function<bool(const String& Caption, const TStrings& Items, Integer& Index)>;
  using TEditTextAnswer = std::function<bool(const String& Caption, TStrings& Lines)>;

  TScriptedUIDriver();
  ~TScriptedUIDriver() override;

  // Queue one answer each. The plain forms answer the value given: a modal result, a button's
  // modal result, a file name, a line of input, the index of an item, the new lines of a text.
  void AnswerShowModal(TModalResult Result);
  void AnswerShowModal(TShowModalAnswer Answer);
  // Actions in the text form of form_actions.h; a text that is no action raises EUIScriptError
  // here, before anything is queued.
  void AnswerShowModal(const std::vector<String>& Actions);
  void AnswerMessageDlg(TModalResult Result);
  void AnswerMessageDlg(TMessageDlgAnswer Answer);
  void AnswerOpenFile(const String& FileName);
  void AnswerOpenFile(TFileDialogAnswer Answer);
  void AnswerSaveFile(const String& FileName);
  void AnswerSaveFile(TFileDialogAnswer Answer);
  void AnswerInputQuery(const String& Value);
  void AnswerInputQuery(TInputQueryAnswer Answer);
  void AnswerChooseItem(Integer Index);
  void AnswerChooseItem(TChooseItemAnswer Answer);
  void AnswerEditText(std::vector<String> Lines);
  void AnswerEditText(TEditTextAnswer Answer);

  // Queues a cancellation: a modal form closed with mrCancel, a message box dismissed
  // (DismissModalResult), a dialog, input, choice or editor cancelled.
  void CancelShowModal();
  void CancelMessageDlg();
  void CancelOpenFile();
  void CancelSaveFile();
  void CancelInputQuery();
  void CancelChooseItem();
  void CancelEditText();

  // Queues the answers of a text script (see above), all or none.
  void LoadScript(const TStrings& Lines);

  // The answers not asked for yet.
  Integer GetPendingCount() const { return static_cast<Integer>(FAnswers.size()); }

  TModalResult ShowModal(TCustomForm& Form) override;
  TModalResult MessageDlg(const String& Text, TMsgDlgType DlgType, TMsgDlgButtons Buttons) override;
  std::optional<String> OpenFileDialog(const TFileDialogParams& Params) override;
  std::optional<String> SaveFileDialog(const TFileDialogParams& Params) override;
  bool InputQuery(const String& Caption, const String& Prompt, String& Value) override;
  bool ChooseItem(const String& Caption, const TStrings& Items, Integer& Index) override;
  bool EditText(const String& Caption, TStrings& Lines) override;

 private:
  // Open- and save-file answers have one signature; the tag tells them apart.
  struct TOpenFileAnswer {
    TFileDialogAnswer Answer;
  };
  struct TSaveFileAnswer {
    TFileDialogAnswer Answer;
  };
  using TAnswer =
      std::variant<TShowModalAnswer, TMessageDlgAnswer, TOpenFileAnswer, TSaveFileAnswer,
                   TInputQueryAnswer, TChooseItemAnswer, TEditTextAnswer>;

  // Queues the cancellation of a question of Kind, as a script names it.
  void QueueCancel(const String& Kind);
  // Takes the next answer, which must be of kind T; Question names the question for the error.
  template <class T>
  T Next(const String& Question);

  std::deque<TAnswer> FAnswers;
};

}  // namespace rtl
