// TConsoleUIDriver: a driver that asks on a terminal, or on any pair of text streams, so that a
// person or a program piping answers can follow. It writes each question to the output stream
// and reads one line of answer at a time from the input stream; an answer it cannot take is
// explained and the question asked again. The end of input is cancellation.
//
//   TConsoleUIDriver console(std::cin, std::cout);
//   TUIDriverGuard use(console);
//
// The questions, as written (answers are compared ignoring case and blanks around them):
//
//   Message box:   "Confirm: Delete the record?"  then  "Answer (Yes, No) [Yes]: "
//                  A button's caption chooses it; an empty line chooses the one in brackets (OK,
//                  else Yes, else the first). The end of input answers DismissModalResult.
//   Modal form:    "== About ==" and the form's visible controls, indented by depth, each as
//                  'OKButton: button "OK", default, disabled' (a list box's items below it, the
//                  selected one marked '*'; a memo's lines after "| "), a line that names
//                  the actions, then "Action: ". An
//                  action of form_actions.h ("pick DataList Orders", "press OKButton") is done
//                  on the form, which is shown again while it stays open; a modal result's
//                  caption ("OK") closes it with that result. An action the form does not allow
//                  is explained and asked again; an error raised by a handler goes to the
//                  application's exception handler, and the form stays open.
//   File dialog:   "== Open ==" (or the title), "Files: Text files (*.txt), …" from the filter,
//                  "Folder: …" when there is an initial folder, then "File name: " or
//                  "File name [proposed]: ". An empty line takes the proposed name, or cancels
//                  when there is none. A relative name is taken from the initial folder, and the
//                  default extension added to a name without one. With ofFileMustExist or
//                  ofPathMustExist a missing file or folder is refused; with ofOverwritePrompt
//                  an existing file asks "… already exists. Replace it? (Yes, No) [No]: ".
//   Input query:   "== Caption ==" then "Prompt [value]: "; an empty line keeps the value.
//   Choice:        "== Caption ==", the items numbered from 1 (the proposed one marked '*'),
//                  then "Choice (1-N) [k]: ". A number or an item's text chooses; an empty line
//                  takes the proposed item when there is one.
//   Text editor:   "== Caption ==", the lines each after "| ", then the new text is read line by
//                  line up to a line holding only "."; a line ".." stands for a line ".".
//
// The streams are the caller's and must outlive the driver.
#pragma once

#include <iosfwd>
#include <vector>

#include "rtl/ui/ui_driver.h"

namespace rtl {

class WEXRTL_API TConsoleUIDriver : public IUIDriver {
 public:
  TConsoleUIDriver(std::istream& In, std::ostream& Out);
  ~TConsoleUIDriver() override;

  TModalResult ShowModal(TCustomForm& Form) override;
  TModalResult MessageDlg(const String& Text, TMsgDlgType DlgType, TMsgDlgButtons Buttons) override;
  std::optional<String> OpenFileDialog(const TFileDialogParams& Params) override;
  std::optional<String> SaveFileDialog(const TFileDialogParams& Params) override;
  bool InputQuery(const String& Caption, const String& Prompt, String& Value) override;
  bool ChooseItem(const String& Caption, const TStrings& Items, Integer& Index) override;
  bool EditText(const String& Caption, TStrings& Lines) override;

 private:
  // Writes Prompt and reads one line, without its line end (and a CR before it); nothing at
  // the end of input.
  std::optional<String> Ask(const String& Prompt);
  // Asks until the answer is one of Captions (ignoring case and blanks around it), or empty
  // when Default is not; answers its index, Default's for an empty line, nothing at the end of
  // input.
  std::optional<std::size_t> AskChoice(const String& Prompt, const std::vector<String>& Captions,
                                       std::optional<std::size_t> Default);
  // The file dialogs' common run; Saving adds the overwrite question.
  std::optional<String> FileDialog(const TFileDialogParams& Params, bool Saving);
  // Writes "== Caption ==" on a line of its own.
  void Heading(const String& Caption);

  std::istream& FIn;
  std::ostream& FOut;
};

}  // namespace rtl
