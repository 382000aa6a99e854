#include "rtl/ui/console_driver.h"

#include <algorithm>
#include <istream>
#include <ostream>

#include "rtl/classes/exception_handler.h"
#include "rtl/classes/string_list.h"
#include "rtl/system/conversions.h"
#include "rtl/system/files.h"
#include "rtl/system/format.h"
#include "rtl/system/text.h"
#include "rtl/ui/button.h"
#include "rtl/ui/containers.h"
#include "rtl/ui/edits.h"
#include "rtl/ui/form.h"
#include "rtl/ui/form_actions.h"
#include "rtl/ui/label.h"
#include "rtl/ui/list_box.h"
#include "rtl/ui/messages.h"

namespace rtl {

namespace {

// The separator goes in only once joined holds text, so empty items at the front leave no stray
// separator.
String Join(const std::vector<String>& Items, std::string_view Separator) {
  String joined;
  for (const String& item : Items) {
    if (!joined.empty()) joined += Separator;
    joined += item;
  }
  return joined;
}

const char* DialogTypeCaption(TMsgDlgType DlgType) {
  switch (DlgType) {
    case mtWarning:
      return SMsgDlgWarning;
    case mtError:
      return SMsgDlgError;
    case mtInformation:
      return SMsgDlgInformation;
    case mtConfirmation:
      return SMsgDlgConfirm;
    case mtCustom:
      // A custom dialog has no caption, and MessageDlg then prints its text without a lead.
      break;
  }
  return "";
}

// The descriptions of a filter's pairs: "Text files (*.txt)|*.txt|All files (*.*)|*.*" shows
// as "Text files (*.txt), All files (*.*)".
String FilterDescriptions(std::string_view Filter) {
  std::vector<String> descriptions;
  bool isDescription = true;
  std::size_t start = 0;
  // The segments between bars alternate between description and pattern. For "Text files
  // (*.txt)|*.txt" (24 characters) the first bar is at 18, so 0 to 17 is kept; the pattern starts
  // at 19, find meets no bar and min gives 24, and start becomes 25, which ends the loop. Empty
  // descriptions are dropped, but still take their turn in the alternation.
  while (start <= Filter.size()) {
    std::size_t bar = std::min(Filter.find('|', start), Filter.size());
    if (isDescription && bar > start) descriptions.emplace_back(Filter.substr(start, bar - start));
    isDescription = !isDescription;
    start = bar + 1;
  }
  return Join(descriptions, ", ");
}

// What a person sees of a control: "OKButton: button \"OK\", default, disabled".
String DescribeControl(const TControl& Control, const TCustomForm& Form) {
  String kind = Control.ClassName();
  String shown = Format("\"%s\"", {Control.GetText()});
  std::vector<String> flags;
  if (const auto* button = dynamic_cast<const TButton*>(&Control)) {
    kind = SConsoleButton;
    if (button->GetDefault()) flags.emplace_back(SConsoleDefault);
    if (button->GetCancel()) flags.emplace_back(SConsoleCancel);
  } else if (dynamic_cast<const TListBox*>(&Control) != nullptr) {
    kind = SConsoleListBox;
    shown.clear();
  } else if (dynamic_cast<const TMemo*>(&Control) != nullptr) {
    kind = SConsoleMemo;
    shown.clear();
  } else if (dynamic_cast<const TEdit*>(&Control) != nullptr) {
    kind = SConsoleEdit;
  } else if (dynamic_cast<const TLabel*>(&Control) != nullptr) {
    kind = SConsoleLabel;
  } else if (dynamic_cast<const TGroupBox*>(&Control) != nullptr) {
    kind = SConsoleGroupBox;
  } else if (dynamic_cast<const TPanel*>(&Control) != nullptr) {
    kind = SConsolePanel;
  }
  if (!Control.GetEnabled()) flags.emplace_back(SConsoleDisabled);
  if (Form.GetActiveControl() == &Control) flags.emplace_back(SConsoleFocused);
  String text = Control.GetName().empty() ? kind : Control.GetName() + ": " + kind;
  if (!shown.empty()) text += " " + shown;
  if (!flags.empty()) text += ", " + Join(flags, ", ");
  return text;
}

// Writes Parent's visible controls, each on a line indented by its depth, with a list box's
// items (the selected one marked '*') and a memo's lines below it.
void WriteControls(std::ostream& Out, const TWinControl& Parent, const TCustomForm& Form,
                   int Depth) {
  const String indent(static_cast<std::size_t>(Depth) * 2, ' ');
  for (Integer i = 0; i < Parent.GetControlCount(); ++i) {
    const TControl* control = Parent.GetControl(i);
    if (!control->GetVisible()) continue;
    Out << indent << DescribeControl(*control, Form) << '\n';
    if (const auto* list = dynamic_cast<const TListBox*>(control)) {
      const TStrings& items = *list->GetItems();
      for (Integer k = 0; k < items.GetCount(); ++k) {
        Out << indent << (k == list->GetItemIndex() ? "  * " : "    ") << items.Get(k) << '\n';
      }
    } else if (const auto* memo = dynamic_cast<const TMemo*>(control)) {
      const TStrings& lines = *memo->GetLines();
      for (Integer k = 0; k < lines.GetCount(); ++k)
        Out << indent << "  | " << lines.Get(k) << '\n';
    }
    if (const auto* inner = dynamic_cast<const TWinControl*>(control)) {
      WriteControls(Out, *inner, Form, Depth + 1);
    }
  }
}

// The text of an answer that names something: without blanks around it.
String Answer(const String& Line) { return Trim(Line); }

}  // namespace

TConsoleUIDriver::TConsoleUIDriver(std::istream& In, std::ostream& Out) : FIn(In), FOut(Out) {}

TConsoleUIDriver::~TConsoleUIDriver() = default;

std::optional<String> TConsoleUIDriver::Ask(const String& Prompt) {
  // The prompt has no line end, so it is flushed to be seen before the read blocks.
  FOut << Prompt << std::flush;
  String line;
  // A last line without a line end still counts as an answer; the read fails only when there is
  // nothing left to read.
  if (!std::getline(FIn, line)) {
    // The answer's line end never came: end the prompt's line here.
    FOut << '\n';
    return std::nullopt;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

std::optional<std::size_t> TConsoleUIDriver::AskChoice(const String& Prompt,
                                                       const std::vector<String>& Captions,
                                                       std::optional<std::size_t> Default) {
  String question = Prompt + " (" + Join(Captions, ", ") + ")";
  // Default, when given, must be a valid index into Captions.
  if (Default) question += " [" + Captions[*Default] + "]";
  question += ": ";
  for (;;) {
    std::optional<String> line = Ask(question);
    if (!line) return std::nullopt;
    String answer = Answer(*line);
    if (answer.empty() && Default) return Default;
    // The first match wins, so of two captions that differ only in case the second can't be
    // chosen.
    for (std::size_t i = 0; i < Captions.size(); ++i) {
      if (SameText(answer, Captions[i])) return i;
    }
    FOut << Format(SConsoleNotOneOf, {Join(Captions, ", ")}) << '\n';
  }
}

void TConsoleUIDriver::Heading(const String& Caption) {
  FOut << Format(SConsoleHeading, {Caption}) << '\n';
}

TModalResult TConsoleUIDriver::ShowModal(TCustomForm& Form) {
  Heading(Form.GetCaption());
  WriteControls(FOut, Form, Form, 1);
  FOut << SConsoleActionsHint << '\n';
  for (;;) {
    std::optional<String> line = Ask(SConsoleActionPrompt);
    if (!line) return mrCancel;
    String answer = Answer(*line);
    if (answer.empty()) continue;
    TModalResult result = mrNone;
    if (TryCaptionToModalResult(answer, result) && result != mrNone) return result;
    TFormAction action;
    try {
      action = ParseFormAction(answer);
      TFormActions(Form).Perform(action);
    } catch (const EFormActionError& e) {
      FOut << e.Message() << '\n';
      continue;
    } catch (...) {
      // A handler's error: the person sees it, and the form stays as the handler left it.
      ApplicationHandleException(&Form);
    }
    return Form.GetModalResult();
  }
}

TModalResult TConsoleUIDriver::MessageDlg(const String& Text, TMsgDlgType DlgType,
                                          TMsgDlgButtons Buttons) {
  String caption = DialogTypeCaption(DlgType);
  FOut << (caption.empty() ? Text : caption + ": " + Text) << '\n';
  std::vector<TModalResult> results;
  std::vector<String> captions;
  // mbHelp is the excluded bound and is not offered as an answer. results and captions grow
  // together, so one index serves both.
  for (Byte b = mbYes; b < mbHelp; ++b) {
    if (!Buttons.Contains(static_cast<TMsgDlgBtn>(b))) continue;
    results.push_back(ButtonModalResult(static_cast<TMsgDlgBtn>(b)));
    captions.push_back(ModalResultCaption(results.back()));
  }
  // With no button to offer there is no question to ask; AskChoice would otherwise look up caption
  // 0 in an empty list.
  if (results.empty()) return DismissModalResult(Buttons);
  std::size_t preferred = 0;
  // The later match overwrites the earlier one, so mrOk is tried last to win over mrYes. With Yes,
  // No and OK offered, preferred is first set to the index of Yes, then to that of OK; with
  // neither Yes nor OK it stays 0.
  for (TModalResult result : {mrYes, mrOk}) {
    auto found = std::find(results.begin(), results.end(), result);
    if (found != results.end()) preferred = static_cast<std::size_t>(found - results.begin());
  }
  std::optional<std::size_t> chosen = AskChoice(SConsoleAnswerLead, captions, preferred);
  return chosen ? results[*chosen] : DismissModalResult(Buttons);
}

std::optional<String> TConsoleUIDriver::OpenFileDialog(const TFileDialogParams& Params) {
  return FileDialog(Params, false);
}

std::optional<String> TConsoleUIDriver::SaveFileDialog(const TFileDialogParams& Params) {
  return FileDialog(Params, true);
}

std::optional<String> TConsoleUIDriver::FileDialog(const TFileDialogParams& Params, bool Saving) {
  Heading(!Params.Title.empty() ? Params.Title
                                : String(Saving ? SConsoleSaveTitle : SConsoleOpenTitle));
  if (!Params.Filter.empty())
    FOut << Format(SConsoleFiles, {FilterDescriptions(Params.Filter)}) << '\n';
  if (!Params.InitialDir.empty()) FOut << Format(SConsoleFolder, {Params.InitialDir}) << '\n';
  String prompt = SConsoleFileName;
  if (!Params.FileName.empty()) prompt += " [" + Params.FileName + "]";
  prompt += ": ";
  for (;;) {
    std::optional<String> line = Ask(prompt);
    if (!line) return std::nullopt;
    String name = Answer(*line);
    // The proposed name goes through the same steps as a typed one. The name is built afresh from
    // each answer, so a second try never gets the folder or extension twice.
    if (name.empty()) name = Params.FileName;
    if (name.empty()) return std::nullopt;
    if (!Params.InitialDir.empty() && !name.starts_with('/')) {
      name = IncludeTrailingPathDelimiter(Params.InitialDir) + name;
    }
    // The extension is added before the checks, so they test the name that is returned. With the
    // folder "/data", the extension "txt" and the answer "a", that name is "/data/a.txt".
    if (!Params.DefaultExt.empty() && ExtractFileExt(name).empty()) name += "." + Params.DefaultExt;

    String folder = ExtractFilePath(name);
    // The folder is checked before the file, so the message names the missing folder first. A name
    // without a folder part skips this check.
    if (Params.Options.Contains(ofPathMustExist) && !folder.empty() && !DirectoryExists(folder)) {
      FOut << Format(SConsoleFolderNotFound, {folder}) << '\n';
      continue;
    }
    if (Params.Options.Contains(ofFileMustExist) && !FileExists(name)) {
      FOut << Format(SConsoleFileNotFound, {name}) << '\n';
      continue;
    }
    if (Saving && Params.Options.Contains(ofOverwritePrompt) && FileExists(name)) {
      std::optional<std::size_t> replace =
          AskChoice(Format(SConsoleReplaceFile, {name}), {SMsgDlgYes, SMsgDlgNo}, 1);
      if (!replace) return std::nullopt;
      // Index 0 is Yes. No, also the answer to an empty line, goes back to ask for another file
      // name, while the end of input cancels the whole dialog.
      if (*replace != 0) continue;
    }
    return name;
  }
}

bool TConsoleUIDriver::InputQuery(const String& Caption, const String& Prompt, String& Value) {
  Heading(Caption);
  std::optional<String> line = Ask(Prompt + (Value.empty() ? String() : " [" + Value + "]") + ": ");
  if (!line) return false;
  // The line is taken as typed, without trimming, so a line of blanks replaces the value. An empty
  // line can't clear it.
  if (!line->empty()) Value = *line;
  return true;
}

bool TConsoleUIDriver::ChooseItem(const String& Caption, const TStrings& Items, Integer& Index) {
  Heading(Caption);
  Integer count = Items.GetCount();
  if (count == 0) {
    FOut << SConsoleNoItems << '\n';
    return false;
  }
  for (Integer i = 0; i < count; ++i) {
    FOut << (i == Index ? "* " : "  ") << (i + 1) << ". " << Items.Get(i) << '\n';
  }
  bool proposed = Index >= 0 && Index < count;
  String prompt = Format(SConsoleChoice, {count});
  if (proposed) prompt += " [" + IntToStr(Index + 1) + "]";
  prompt += ": ";
  for (;;) {
    std::optional<String> line = Ask(prompt);
    if (!line) return false;
    String answer = Answer(*line);
    Integer chosen = -1;
    if (answer.empty()) {
      if (proposed) chosen = Index;
    } else if (TryStrToInt(answer, chosen)) {
      // A number is read as a position, even if an item's text is that number. With three items
      // "3" gives index 2, while "0" and "4" give -1 and the question is asked again.
      chosen = chosen >= 1 && chosen <= count ? chosen - 1 : -1;
    } else {
      // The loop ends at the first match, so of equal items the lowest index is chosen.
      for (Integer i = 0; i < count && chosen < 0; ++i) {
        if (SameText(Items.Get(i), answer)) chosen = i;
      }
    }
    if (chosen >= 0) {
      Index = chosen;
      return true;
    }
    FOut << Format(SConsoleNotAnItem, {count}) << '\n';
  }
}

bool TConsoleUIDriver::EditText(const String& Caption, TStrings& Lines) {
  Heading(Caption);
  for (Integer i = 0; i < Lines.GetCount(); ++i) FOut << "| " << Lines.Get(i) << '\n';
  FOut << SConsoleEditHint << '\n';
  // The new text is gathered apart from Lines, so that the end of input before the closing "."
  // leaves the caller's lines as they were.
  TStringList edited;
  for (;;) {
    std::optional<String> line = Ask("");
    if (!line) return false;
    // The line is compared untrimmed: " ." is text and does not end the input.
    if (*line == ".") break;
    edited.Add(*line == ".." ? String(".") : *line);
  }
  Lines.Assign(&edited);
  return true;
}

}  // namespace rtl
