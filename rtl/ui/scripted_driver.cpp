/*
 * Answers the program's dialogs from a queue prepared beforehand instead of asking a person. The
 * Answer and Cancel methods, and LoadScript for scripts written as text, all end in callbacks
 * appended to FAnswers. Each question method takes the front one through Next, which insists on
 * the matching kind, and then runs it. Answers must therefore be queued in the order the program
 * asks, including questions raised by the actions on a modal form. A missing, mismatched or
 * impossible answer raises EUIScriptError.
 */
#include "rtl/ui/scripted_driver.h"

#include "rtl/classes/exception_handler.h"
#include "rtl/classes/string_list.h"
#include "rtl/system/conversions.h"
#include "rtl/system/format.h"
#include "rtl/system/text.h"
#include "rtl/ui/form.h"
#include "rtl/ui/form_actions.h"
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

// Takes the front answer off the queue if it holds a T. On an empty queue or another kind it
// raises and leaves the queue as it was.
template <class T>
T TScriptedUIDriver::Next(const String& Question) {
  if (FAnswers.empty()) throw EUIScriptError(SScriptExhausted, {Question});
  T* answer = std::get_if<T>(&FAnswers.front());
  if (answer == nullptr) {
    throw EUIScriptError(SScriptUnexpected, {kQuestionKinds[FAnswers.front().index()], Question});
  }
  // Moved out and popped before the caller runs it, because running it may ask further questions,
  // which must find the next answer at the front.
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

void TScriptedUIDriver::AnswerShowModal(const std::vector<String>& Actions) {
  std::vector<TFormAction> parsed;
  for (const String& text : Actions) {
    // Parsing now makes a misspelt action fail when it is queued, before any form is shown, and
    // nothing is queued then.
    try {
      parsed.push_back(ParseFormAction(text));
    } catch (const EFormActionError& e) {
      throw EUIScriptError(e.Message());
    }
  }
  // The original texts travel along with the parsed actions, index for index, so that errors can
  // quote them.
  AnswerShowModal([parsed = std::move(parsed), Actions](TCustomForm& Form) {
    TFormActions person(Form);
    for (std::size_t i = 0; i < parsed.size(); ++i) {
      // Checked before each action, so the last one may set the result. With "press OK" followed
      // by another action, the second raises once OK has closed the form.
      if (Form.GetModalResult() != mrNone) {
        throw EUIScriptError(SScriptActionsLeft, {Actions[i], Form.GetCaption()});
      }
      try {
        person.Perform(parsed[i]);
      } catch (const EFormActionError& e) {
        throw EUIScriptError(SScriptActionFailed, {Actions[i], e.Message()});
      } catch (...) {
        // An error from the program's own code goes to the application's handler, as it would with
        // a person at the form. The remaining actions are dropped and the form's result so far is
        // the answer.
        ApplicationHandleException(&Form);
        return Form.GetModalResult();
      }
    }
    return Form.GetModalResult();
  });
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
  // Open and save callbacks share one type; the wrappers make them separate alternatives, so that
  // Next can tell them apart.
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
  // The index is not checked here, as the items are known only when the question comes; ChooseItem
  // checks it.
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
    // The callback receives the current lines, so they are cleared first to replace the text and
    // not extend it.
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
  // Which result dismisses a box depends on its buttons, so it is worked out when the box is
  // shown. MessageDlg still checks it against them.
  AnswerMessageDlg([](const String&, TMsgDlgType, TMsgDlgButtons Buttons) {
    return DismissModalResult(Buttons);
  });
}

void TScriptedUIDriver::CancelOpenFile() {
  // An optional without a value stands for a cancelled dialog.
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

// --- Scripts as text

namespace {

// The words of a script line: the first, lower-cased by SameText's rule, and the rest.
struct TScriptLine {
  // Word must stay the first field: SplitScriptLine's braces and LoadScript's structured binding
  // go by position.
  String Word;
  String Rest;
};

TScriptLine SplitScriptLine(const String& Line) {
  String text = Trim(Line);
  // Only the first space separates, so the rest keeps its inner spaces and its case: "Open My
  // File.txt" gives "open" and "My File.txt".
  std::size_t blank = text.find(' ');
  if (blank == String::npos) return {LowerCase(text), String()};
  return {LowerCase(text.substr(0, blank)), Trim(text.substr(blank + 1))};
}

}  // namespace

void TScriptedUIDriver::LoadScript(const TStrings& Lines) {
  // Answers gather in a separate driver first, so an error on a late line leaves this driver's
  // queue untouched.
  TScriptedUIDriver parsed;
  const Integer count = Lines.GetCount();
  Integer next = 0;
  // The lines after the current one up to "end", which is taken too.
  auto block = [&](bool Trimmed) {
    // Advances the same counter as the main loop, which then resumes after "end".
    std::vector<String> lines;
    while (next < count) {
      String line = Lines.Get(next++);
      // Compared trimmed in both modes, so a text block cannot contain a line that reads just
      // "end".
      if (SameText(Trim(line), "end")) return lines;
      lines.push_back(Trimmed ? Trim(line) : line);
    }
    throw EUIScriptError(SScriptBlockNotEnded);
  };
  while (next < count) {
    // Taken before the counter moves on and counted from 1. A block that never ends is thus
    // reported at its opening line.
    const Integer lineNo = next + 1;
    const String trimmed = Trim(Lines.Get(next++));
    if (trimmed.empty() || trimmed.starts_with('#')) continue;
    auto [word, rest] = SplitScriptLine(trimmed);
    try {
      TModalResult result = mrNone;
      Integer index = 0;
      if (word == "modal" && rest.empty()) {
        std::vector<String> actions;
        // Blank lines and # lines are skipped among actions, whereas a text block keeps them as
        // content.
        for (String& action : block(true)) {
          if (!action.empty() && !action.starts_with('#')) actions.push_back(std::move(action));
        }
        parsed.AnswerShowModal(actions);
      } else if (word == "modal" && TryCaptionToModalResult(rest, result)) {
        parsed.AnswerShowModal(result);
      } else if (word == "message" && TryCaptionToModalResult(rest, result)) {
        parsed.AnswerMessageDlg(result);
      } else if (word == "open" && !rest.empty()) {
        parsed.AnswerOpenFile(rest);
      } else if (word == "save" && !rest.empty()) {
        parsed.AnswerSaveFile(rest);
      } else if (word == "input") {
        // Nothing after the word is allowed and answers with an empty value.
        parsed.AnswerInputQuery(rest);
      } else if (word == "choose" && TryStrToInt(rest, index)) {
        parsed.AnswerChooseItem(index);
      } else if (word == "text" && rest.empty()) {
        // Lines are kept untrimmed, since indentation is part of the text.
        parsed.AnswerEditText(block(false));
      } else if (word == "cancel") {
        parsed.QueueCancel(LowerCase(rest));
      } else {
        throw EUIScriptError(SScriptUnknownLine, {trimmed});
      }
    } catch (const EUIScriptError& e) {
      // Also catches errors from the block, the action parser and QueueCancel, so each gets its
      // line number.
      throw EUIScriptError(SScriptLine, {lineNo, e.Message()});
    }
  }
  // Appended behind the answers already queued, in script order.
  for (TAnswer& answer : parsed.FAnswers) FAnswers.push_back(std::move(answer));
}

// Kind is compared exactly, so the caller passes it in lower case.
void TScriptedUIDriver::QueueCancel(const String& Kind) {
  if (Kind == "modal") return CancelShowModal();
  if (Kind == "message") return CancelMessageDlg();
  if (Kind == "open") return CancelOpenFile();
  if (Kind == "save") return CancelSaveFile();
  if (Kind == "input") return CancelInputQuery();
  if (Kind == "choose") return CancelChooseItem();
  if (Kind == "text") return CancelEditText();
  throw EUIScriptError(SScriptUnknownCancel, {Kind});
}

// --- Answering

TModalResult TScriptedUIDriver::ShowModal(TCustomForm& Form) {
  auto answer = Next<TShowModalAnswer>(NameQuestion(SModalFormQuestion, Form.GetCaption()));
  return answer(Form);
}

TModalResult TScriptedUIDriver::MessageDlg(const String& Text, TMsgDlgType DlgType,
                                           TMsgDlgButtons Buttons) {
  String question = NameQuestion(SMessageBoxQuestion, Text);
  auto answer = Next<TMessageDlgAnswer>(question);
  TModalResult result = answer(Text, DlgType, Buttons);
  // Walks the buttons by number from mbYes to mbHelp and accepts the result only if a button on
  // this box gives it. mrNone is refused even if some button maps to it.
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
  // The answer works on a copy, so Value stays as it was when the answer cancels or throws.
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
  // With 3 items, 0 to 2 pass and 3 raises; Index is written only after this check.
  if (chosen < 0 || chosen >= Items.GetCount()) {
    throw EUIScriptError(SScriptNoSuchItem, {chosen, question, Items.GetCount()});
  }
  Index = chosen;
  return true;
}

bool TScriptedUIDriver::EditText(const String& Caption, TStrings& Lines) {
  auto answer = Next<TEditTextAnswer>(NameQuestion(SEditTextQuestion, Caption));
  // Edits go to a copy that replaces Lines only once confirmed, so a cancelled edit leaves them
  // alone.
  TStringList edited;
  edited.Assign(&Lines);
  if (!answer(Caption, edited)) return false;
  Lines.Assign(&edited);
  return true;
}

}  // namespace rtl
