/*
 * Answers the driver's questions from a queue of callables. The Answer and Cancel methods append
 * one entry each, the plain forms by wrapping their value in a lambda for the overload that takes
 * a function. A question method takes the front entry through Next, calls it with its own
 * arguments, and checks or copies back the answer where the kind of question needs it. The order
 * of queueing is therefore the order in which the questions must be asked.
 */
#include "rtl/ui/scripted_driver.h"

#include "rtl/classes/string_list.h"
#include "rtl/system/format.h"
#include "rtl/ui/form.h"
#include "rtl/ui/messages.h"

namespace rtl {

EUIScriptError::~EUIScriptError() = default;

namespace {

// The kinds of question, in the order of TScriptedUIDriver::TAnswer's alternatives.
constexpr const char* kQuestionKinds[] = {
    SModalFormQuestion,  SMessageBoxQuestion, SOpenFileQuestion, SSaveFileQuestion,
    SInputQueryQuestion, SChooseItemQuestion, SEditTextQuestion,
};

// 'a message box "Delete the record?"', or the kind alone when there is no text to name.
String NameQuestion(const char* Kind, const String& Text) {
  return Text.empty() ? String(Kind) : Format("%s \"%s\"", {Kind, Text});
}

}  // namespace

TScriptedUIDriver::TScriptedUIDriver() = default;

TScriptedUIDriver::~TScriptedUIDriver() = default;

// Both checks come before the removal, so a failed call leaves the queue as it was. The entry is
// moved out and popped before the caller runs it: an answer that asks another question itself gets
// the following entry, and one that throws is already used up.
template <class T>
T TScriptedUIDriver::Next(const String& Question) {
  if (FAnswers.empty()) throw EUIScriptError(SScriptExhausted, {Question});
  T* answer = std::get_if<T>(&FAnswers.front());
  if (answer == nullptr) {
    // index() is the position of the alternative in TAnswer, so kQuestionKinds has to change
    // together with that variant.
    throw EUIScriptError(SScriptUnexpected, {kQuestionKinds[FAnswers.front().index()], Question});
  }
  T taken = std::move(*answer);
  FAnswers.pop_front();
  return taken;
}

// --- Queueing answers

void TScriptedUIDriver::AnswerShowModal(TModalResult Result) {
  AnswerShowModal([Result](TCustomForm&) { return Result; });
}

void TScriptedUIDriver::AnswerShowModal(TShowModalAnswer Answer) {
  FAnswers.emplace_back(std::move(Answer));
}

void TScriptedUIDriver::AnswerMessageDlg(TModalResult Result) {
  AnswerMessageDlg([Result](const String&, TMsgDlgType, TMsgDlgButtons) { return Result; });
}

void TScriptedUIDriver::AnswerMessageDlg(TMessageDlgAnswer Answer) {
  FAnswers.emplace_back(std::move(Answer));
}

void TScriptedUIDriver::AnswerOpenFile(const String& FileName) {
  AnswerOpenFile([FileName](const TFileDialogParams&) { return std::optional<String>(FileName); });
}

void TScriptedUIDriver::AnswerOpenFile(TFileDialogAnswer Answer) {
  // std::get_if needs a type that occurs once in the variant; the bare function type shared by
  // both file dialogs would occur twice and not compile.
  FAnswers.emplace_back(TOpenFileAnswer{std::move(Answer)});
}

void TScriptedUIDriver::AnswerSaveFile(const String& FileName) {
  AnswerSaveFile([FileName](const TFileDialogParams&) { return std::optional<String>(FileName); });
}

void TScriptedUIDriver::AnswerSaveFile(TFileDialogAnswer Answer) {
  FAnswers.emplace_back(TSaveFileAnswer{std::move(Answer)});
}

void TScriptedUIDriver::AnswerInputQuery(const String& Value) {
  AnswerInputQuery([Value](const String&, const String&, String& Edited) {
    Edited = Value;
    return true;
  });
}

void TScriptedUIDriver::AnswerInputQuery(TInputQueryAnswer Answer) {
  FAnswers.emplace_back(std::move(Answer));
}

void TScriptedUIDriver::AnswerChooseItem(Integer Index) {
  AnswerChooseItem([Index](const String&, const TStrings&, Integer& Chosen) {
    Chosen = Index;
    return true;
  });
}

void TScriptedUIDriver::AnswerChooseItem(TChooseItemAnswer Answer) {
  FAnswers.emplace_back(std::move(Answer));
}

void TScriptedUIDriver::AnswerEditText(std::vector<String> Lines) {
  AnswerEditText([Lines = std::move(Lines)](const String&, TStrings& Edited) {
    // Edited arrives holding the caller's lines, so it is emptied before the new ones are added.
    Edited.Clear();
    for (const String& line : Lines) Edited.Add(line);
    return true;
  });
}

void TScriptedUIDriver::AnswerEditText(TEditTextAnswer Answer) {
  FAnswers.emplace_back(std::move(Answer));
}

void TScriptedUIDriver::CancelShowModal() { AnswerShowModal(mrCancel); }

void TScriptedUIDriver::CancelMessageDlg() {
  // The result depends on the buttons, which are known only once the question comes: {mbYes, mbNo}
  // gives mrNo, {mbOK} gives mrOk.
  AnswerMessageDlg([](const String&, TMsgDlgType, TMsgDlgButtons Buttons) {
    return DismissModalResult(Buttons);
  });
}

void TScriptedUIDriver::CancelOpenFile() {
  AnswerOpenFile([](const TFileDialogParams&) { return std::optional<String>(); });
}

void TScriptedUIDriver::CancelSaveFile() {
  AnswerSaveFile([](const TFileDialogParams&) { return std::optional<String>(); });
}

void TScriptedUIDriver::CancelInputQuery() {
  AnswerInputQuery([](const String&, const String&, String&) { return false; });
}

void TScriptedUIDriver::CancelChooseItem() {
  AnswerChooseItem([](const String&, const TStrings&, Integer&) { return false; });
}

void TScriptedUIDriver::CancelEditText() {
  AnswerEditText([](const String&, TStrings&) { return false; });
}

// --- Answering

TModalResult TScriptedUIDriver::ShowModal(TCustomForm& Form) {
  auto answer = Next<TShowModalAnswer>(NameQuestion(SModalFormQuestion, Form.GetCaption()));
  // Unlike in MessageDlg, the result is passed on unchecked, mrNone included.
  return answer(Form);
}

TModalResult TScriptedUIDriver::MessageDlg(const String& Text, TMsgDlgType DlgType,
                                           TMsgDlgButtons Buttons) {
  String question = NameQuestion(SMessageBoxQuestion, Text);
  auto answer = Next<TMessageDlgAnswer>(question);
  TModalResult result = answer(Text, DlgType, Buttons);
  // Accepts the result only if an offered button closes the box with it: with {mbYes, mbNo}, mrYes
  // passes and mrOk falls through to the error. The test for mrNone keeps an offered mbHelp from
  // matching, as that is its result.
  for (Byte b = mbYes; b <= mbHelp; ++b) {
    auto button = static_cast<TMsgDlgBtn>(b);
    if (Buttons.Contains(button) && ButtonModalResult(button) == result && result != mrNone) {
      return result;
    }
  }
  throw EUIScriptError(SScriptNotAButton, {ModalResultCaption(result), question});
}

std::optional<String> TScriptedUIDriver::OpenFileDialog(const TFileDialogParams& Params) {
  return Next<TOpenFileAnswer>(NameQuestion(SOpenFileQuestion, Params.Title)).Answer(Params);
}

std::optional<String> TScriptedUIDriver::SaveFileDialog(const TFileDialogParams& Params) {
  return Next<TSaveFileAnswer>(NameQuestion(SSaveFileQuestion, Params.Title)).Answer(Params);
}

bool TScriptedUIDriver::InputQuery(const String& Caption, const String& Prompt, String& Value) {
  auto answer = Next<TInputQueryAnswer>(NameQuestion(SInputQueryQuestion, Caption));
  // The answer edits a copy, so Value keeps its text even when the answer changes the copy and
  // then cancels or throws.
  String edited = Value;
  if (!answer(Caption, Prompt, edited)) return false;
  Value = std::move(edited);
  return true;
}

bool TScriptedUIDriver::ChooseItem(const String& Caption, const TStrings& Items, Integer& Index) {
  String question = NameQuestion(SChooseItemQuestion, Caption);
  auto answer = Next<TChooseItemAnswer>(question);
  Integer chosen = Index;
  if (!answer(Caption, Items, chosen)) return false;
  // Checked only on confirmation. With 3 items, 0 to 2 pass; a proposed -1 that the answer leaves
  // alone raises, as does a confirmed choice from an empty list.
  if (chosen < 0 || chosen >= Items.GetCount()) {
    throw EUIScriptError(SScriptNoSuchItem, {chosen, question, Items.GetCount()});
  }
  Index = chosen;
  return true;
}

bool TScriptedUIDriver::EditText(const String& Caption, TStrings& Lines) {
  auto answer = Next<TEditTextAnswer>(NameQuestion(SEditTextQuestion, Caption));
  TStringList edited;
  // Filled from Lines so that the answer can see and alter the present text before anything is
  // written back.
  edited.Assign(&Lines);
  if (!answer(Caption, edited)) return false;
  Lines.Assign(&edited);
  return true;
}

}  // namespace rtl
