// The user-interface driver: every question that needs a person — a modal form, a message box,
// a file dialog, a line of input, a choice from a list, a text to edit — goes through one
// process-wide IUIDriver, so that a terminal host, a test script or another front end can answer
// it.
//
//   if (MessageDlg("Delete the record?", mtConfirmation, {mbYes, mbNo}) == mrYes) Delete();
//
//   TScriptedUIDriver script;                   // tests: answers queued in order
//   script.AnswerMessageDlg(mrYes);
//   TUIDriverGuard use(script);                 // the active driver until the guard goes
//
// The active driver is a TConsoleUIDriver on standard input and output until SetUIDriver or a
// TUIDriverGuard installs another. Drivers are not owned: whoever installs one keeps it alive
// while it is installed. Single-threaded, like every component.
#pragma once

#include <optional>

#include "rtl/classes/strings.h"
#include "rtl/system/small_set.h"
#include "rtl/typinfo/type_registry.h"

namespace rtl {

class TCustomForm;

// The answer of a modal form or a message box: which button closed it.
using TModalResult = Integer;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;
inline constexpr TModalResult mrAbort = 3;
inline constexpr TModalResult mrRetry = 4;
inline constexpr TModalResult mrIgnore = 5;
inline constexpr TModalResult mrYes = 6;
inline constexpr TModalResult mrNo = 7;
inline constexpr TModalResult mrAll = 8;
inline constexpr TModalResult mrNoToAll = 9;
inline constexpr TModalResult mrYesToAll = 10;

// The caption of a modal result's button ("OK", "No to All"); "None" for mrNone, and the number
// for a result without a button.
WEXRTL_API String ModalResultCaption(TModalResult Result);
// The inverse, ignoring case and blanks around the caption; false, with Result unchanged, for
// a text that is no caption.
WEXRTL_API bool TryCaptionToModalResult(std::string_view Caption, TModalResult& Result);

enum TMsgDlgType : Byte { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum TMsgDlgBtn : Byte {
  mbYes,
  mbNo,
  mbOK,
  mbCancel,
  mbAbort,
  mbRetry,
  mbIgnore,
  mbAll,
  mbNoToAll,
  mbYesToAll,
  mbHelp
};
using TMsgDlgButtons = TSmallSet<TMsgDlgBtn>;

inline constexpr TMsgDlgButtons mbYesNoCancel{mbYes, mbNo, mbCancel};
inline constexpr TMsgDlgButtons mbOKCancel{mbOK, mbCancel};
inline constexpr TMsgDlgButtons mbAbortRetryIgnore{mbAbort, mbRetry, mbIgnore};

// The modal result a button closes a message box with; mbHelp closes nothing (mrNone).
WEXRTL_API TModalResult ButtonModalResult(TMsgDlgBtn Button);
// The answer of a message box dismissed without a choice (escape, end of input): mrCancel when
// Cancel is offered, else mrNo, else mrOk, else the result of the first offered button.
WEXRTL_API TModalResult DismissModalResult(TMsgDlgButtons Buttons);

// Options of the file dialogs. Drivers act on ofOverwritePrompt, ofPathMustExist and
// ofFileMustExist; the others are kept for the applications and form files that set them.
enum TOpenOption : Byte {
  ofReadOnly,
  ofOverwritePrompt,
  ofHideReadOnly,
  ofNoChangeDir,
  ofShowHelp,
  ofNoValidate,
  ofAllowMultiSelect,
  ofExtensionDifferent,
  ofPathMustExist,
  ofFileMustExist,
  ofCreatePrompt,
  ofShareAware,
  ofNoReadOnlyReturn,
  ofNoTestFileCreate,
  ofNoNetworkButton,
  ofNoLongNames,
  ofOldStyleDialog,
  ofNoDereferenceLinks,
  ofEnableIncludeNotify,
  ofEnableSizing,
  ofDontAddToRecent,
  ofForceShowHidden
};
RTL_ENUMERATION(TOpenOption, ofReadOnly, ofOverwritePrompt, ofHideReadOnly, ofNoChangeDir,
                ofShowHelp, ofNoValidate, ofAllowMultiSelect, ofExtensionDifferent, ofPathMustExist,
                ofFileMustExist, ofCreatePrompt, ofShareAware, ofNoReadOnlyReturn,
                ofNoTestFileCreate, ofNoNetworkButton, ofNoLongNames, ofOldStyleDialog,
                ofNoDereferenceLinks, ofEnableIncludeNotify, ofEnableSizing, ofDontAddToRecent,
                ofForceShowHidden)
using TOpenOptions = TSmallSet<TOpenOption>;

// What a file dialog shows and how it checks the choice.
struct TFileDialogParams {
  String Title;  // empty: the driver's own ("Open", "Save As")
  // Pairs of a description and a pattern list, all separated by '|':
  // "Text files (*.txt)|*.txt|All files (*.*)|*.*".
  String Filter;
  String DefaultExt;  // added, after a '.', to a chosen name without extension; no '.' itself
  String InitialDir;  // where the dialog opens; relative names are taken from there
  String FileName;    // the name proposed at first
  TOpenOptions Options;
};

// Everything that needs a person. Each operation answers once the person is done; none may be
// asked from two threads. A driver that cannot answer raises.
class WEXRTL_API IUIDriver {
 public:
  virtual ~IUIDriver();

  // Shows Form modally until the person closes it; answers the modal result it closed with.
  // mrNone means that the form stays open, and the form asks again (see TCustomForm). A driver
  // may act on the form while it is shown (enter texts, run the handlers of its controls).
  virtual TModalResult ShowModal(TCustomForm& Form) = 0;

  // Shows Text with the buttons (at least one besides mbHelp) and answers the chosen button's
  // modal result, or DismissModalResult(Buttons) when the person dismisses it.
  virtual TModalResult MessageDlg(const String& Text, TMsgDlgType DlgType,
                                  TMsgDlgButtons Buttons) = 0;

  // Ask for a file name to open or to save under; answer it, or nothing when the person
  // cancels.
  virtual std::optional<String> OpenFileDialog(const TFileDialogParams& Params) = 0;
  virtual std::optional<String> SaveFileDialog(const TFileDialogParams& Params) = 0;

  // Asks for one line of text, proposing Value; true with Value replaced when the person
  // confirms, false with Value unchanged when they cancel.
  virtual bool InputQuery(const String& Caption, const String& Prompt, String& Value) = 0;

  // Asks the person to choose one of Items, proposing Index (-1 for none); true with Index set
  // to the chosen item's, false with Index unchanged when they cancel. With no items nothing
  // can be chosen and the answer is false.
  virtual bool ChooseItem(const String& Caption, const TStrings& Items, Integer& Index) = 0;

  // Lets the person edit Lines as a text of several lines; true with Lines replaced when they
  // confirm, false with Lines unchanged when they cancel.
  virtual bool EditText(const String& Caption, TStrings& Lines) = 0;
};

// The active driver; SetUIDriver installs Driver (nil: the standard console driver) and answers
// the one it replaces.
WEXRTL_API IUIDriver& UIDriver();
WEXRTL_API IUIDriver* SetUIDriver(IUIDriver* Driver);

// Installs a driver for its lifetime and then puts back the one it replaced.
class WEXRTL_API TUIDriverGuard {
 public:
  explicit TUIDriverGuard(IUIDriver& Driver) : FPrevious(SetUIDriver(&Driver)) {}
  TUIDriverGuard(const TUIDriverGuard&) = delete;
  TUIDriverGuard& operator=(const TUIDriverGuard&) = delete;
  ~TUIDriverGuard() { SetUIDriver(FPrevious); }

 private:
  IUIDriver* FPrevious;
};

// The message box of the active driver. Buttons without one besides mbHelp raise
// EInvalidArgument.
WEXRTL_API TModalResult MessageDlg(const String& Text, TMsgDlgType DlgType, TMsgDlgButtons Buttons);
// Text with an OK button.
WEXRTL_API void ShowMessage(const String& Text);
// The active driver's InputQuery.
WEXRTL_API bool InputQuery(const String& Caption, const String& Prompt, String& Value);

}  // namespace rtl
