/*
 * Routes the free question functions through one process-wide driver pointer. A single table ties
 * each button to its modal result and caption, and the conversions between them index or scan that
 * table. The pointer starts at a console driver built on first use, so a question asked before
 * SetUIDriver still reaches a driver.
 */
#include "rtl/ui/ui_driver.h"

#include <iostream>

#include "rtl/system/conversions.h"
#include "rtl/system/exceptions.h"
#include "rtl/system/text.h"
#include "rtl/ui/console_driver.h"
#include "rtl/ui/messages.h"

namespace rtl {

namespace {

struct TButtonInfo {
  TMsgDlgBtn Button;
  TModalResult Result;
  const char* Caption;
};

// In the order of TMsgDlgBtn.
constexpr TButtonInfo kButtons[] = {
    {mbYes, mrYes, SMsgDlgYes},
    {mbNo, mrNo, SMsgDlgNo},
    {mbOK, mrOk, SMsgDlgOK},
    {mbCancel, mrCancel, SMsgDlgCancel},
    {mbAbort, mrAbort, SMsgDlgAbort},
    {mbRetry, mrRetry, SMsgDlgRetry},
    {mbIgnore, mrIgnore, SMsgDlgIgnore},
    {mbAll, mrAll, SMsgDlgAll},
    {mbNoToAll, mrNoToAll, SMsgDlgNoToAll},
    {mbYesToAll, mrYesToAll, SMsgDlgYesToAll},
    {mbHelp, mrNone, SMsgDlgHelp},
};

IUIDriver& ConsoleDriver() {
  static TConsoleUIDriver driver(std::cin, std::cout);
  return driver;
}

// Returns the pointer by reference, so that SetUIDriver can assign through it.
IUIDriver*& ActiveDriver() {
  static IUIDriver* driver = &ConsoleDriver();
  return driver;
}

}  // namespace

IUIDriver::~IUIDriver() = default;

String ModalResultCaption(TModalResult Result) {
  // Without this early answer, mrNone would match the mbHelp row and come out as the Help caption.
  if (Result == mrNone) return SModalResultNone;
  for (const auto& info : kButtons) {
    if (info.Result == Result) return info.Caption;
  }
  return IntToStr(Result);
}

bool TryCaptionToModalResult(std::string_view Caption, TModalResult& Result) {
  const String caption = Trim(Caption);
  if (SameText(caption, SModalResultNone)) {
    Result = mrNone;
    return true;
  }
  for (const auto& info : kButtons) {
    // Rows with mrNone are skipped, so the Help caption is no match and leaves Result unchanged.
    if (info.Result != mrNone && SameText(caption, info.Caption)) {
      Result = info.Result;
      return true;
    }
  }
  return false;
}

// Indexes by the enum value, so kButtons needs one row per button in enum order: mbRetry is 5, and
// row 5 gives mrRetry.
TModalResult ButtonModalResult(TMsgDlgBtn Button) { return kButtons[Button].Result; }

TModalResult DismissModalResult(TMsgDlgButtons Buttons) {
  for (TMsgDlgBtn preferred : {mbCancel, mbNo, mbOK}) {
    if (Buttons.Contains(preferred)) return ButtonModalResult(preferred);
  }
  // For Abort, Retry and Ignore no preferred button is offered, so table order decides and the
  // answer is mrAbort.
  for (const auto& info : kButtons) {
    if (info.Result != mrNone && Buttons.Contains(info.Button)) return info.Result;
  }
  return mrCancel;
}

IUIDriver& UIDriver() { return *ActiveDriver(); }

IUIDriver* SetUIDriver(IUIDriver* Driver) {
  // Read before the assignment below, and never nil, so a guard can hand it back later.
  IUIDriver* previous = ActiveDriver();
  ActiveDriver() = Driver != nullptr ? Driver : &ConsoleDriver();
  return previous;
}

TModalResult MessageDlg(const String& Text, TMsgDlgType DlgType, TMsgDlgButtons Buttons) {
  // Taking mbHelp out first makes a box with Help alone count as empty, since no button could
  // close it.
  if ((Buttons - TMsgDlgButtons{mbHelp}).Empty()) throw EInvalidArgument(SNoDialogButton);
  return UIDriver().MessageDlg(Text, DlgType, Buttons);
}

void ShowMessage(const String& Text) { MessageDlg(Text, mtCustom, {mbOK}); }

bool InputQuery(const String& Caption, const String& Prompt, String& Value) {
  return UIDriver().InputQuery(Caption, Prompt, Value);
}

}  // namespace rtl
