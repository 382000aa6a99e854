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

  // Takes the next answer, which must be of kind T; Question names the question for the error.
  template <class T>
  T Next(const String& Question);

  std::deque<TAnswer> FAnswers;
};

}  // namespace rtl
