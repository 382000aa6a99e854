/*
 * Checks which driver answers the message functions and how dialog buttons map to modal results.
 * One driver is active at a time; guards nest and restore the previous one at the end of their
 * scope, and a scripted driver supplies queued answers in place of a user.
 */
#include "rtl/ui/ui_driver.h"

#include <gtest/gtest.h>

#include "rtl/system/exceptions.h"
#include "rtl/ui/scripted_driver.h"
#include "testing/expect_throw.h"

namespace {

using namespace rtl;

TEST(UIDriver, AGuardInstallsADriverAndPutsTheOldOneBack) {
  IUIDriver* standard = &UIDriver();
  TScriptedUIDriver outer;
  TScriptedUIDriver inner;
  {
    TUIDriverGuard useOuter(outer);
    EXPECT_EQ(&UIDriver(), &outer);
    {
      TUIDriverGuard useInner(inner);
      EXPECT_EQ(&UIDriver(), &inner);
    }
    EXPECT_EQ(&UIDriver(), &outer);
  }
  EXPECT_EQ(&UIDriver(), standard);
  // The call returns the driver it replaces, and nil brings the standard one back.
  EXPECT_EQ(SetUIDriver(&outer), standard);
  EXPECT_EQ(SetUIDriver(nullptr), &outer);
  EXPECT_EQ(&UIDriver(), standard);
}

TEST(UIDriver, TheMessageFunctionsAskTheActiveDriver) {
  TScriptedUIDriver script;
  TUIDriverGuard use(script);
  script.AnswerMessageDlg([](const String& Text, TMsgDlgType DlgType, TMsgDlgButtons Buttons) {
    EXPECT_EQ(Text, "Done.");
    EXPECT_EQ(DlgType, mtCustom);
    EXPECT_EQ(Buttons, TMsgDlgButtons{mbOK});
    return mrOk;
  });
  ShowMessage("Done.");
  script.AnswerInputQuery("Lime");
  String value;
  EXPECT_TRUE(InputQuery("Fruit", "Name", value));
  EXPECT_EQ(value, "Lime");
  EXPECT_THROW_MSG(MessageDlg("Help?", mtInformation, {mbHelp}), EInvalidArgument,
                   "A message box needs a button besides Help");
  // Both queued answers are used up, and the refused Help box needed none.
  EXPECT_EQ(script.GetPendingCount(), 0);
}

TEST(ModalResults, ButtonsAndDismissal) {
  EXPECT_EQ(ButtonModalResult(mbOK), mrOk);
  EXPECT_EQ(ButtonModalResult(mbYesToAll), mrYesToAll);
  EXPECT_EQ(ButtonModalResult(mbHelp), mrNone);

  struct TCase {
    TMsgDlgButtons Buttons;
    TModalResult Dismissed;
  };
  // Cancel wins where it is offered; without it, Yes and No dismiss as No, and OK with Help as OK.
  const TCase cases[] = {
      {mbYesNoCancel, mrCancel},     {{mbYes, mbNo}, mrNo},          {{mbOK, mbHelp}, mrOk},
      {mbAbortRetryIgnore, mrAbort}, {{mbRetry, mbIgnore}, mrRetry},
  };
  for (const auto& c : cases) EXPECT_EQ(DismissModalResult(c.Buttons), c.Dismissed);

  EXPECT_EQ(ModalResultCaption(mrOk), "OK");
  EXPECT_EQ(ModalResultCaption(mrNoToAll), "No to All");
  EXPECT_EQ(ModalResultCaption(mrNone), "None");
  // A result without a caption of its own shows as its number.
  EXPECT_EQ(ModalResultCaption(42), "42");
}

}  // namespace
