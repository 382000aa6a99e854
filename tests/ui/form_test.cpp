/*
 * Runs forms against a queue of scripted answers in place of a user, and checks showing, closing,
 * release and the listing of children. A modal test queues its answers first; ShowModal then takes
 * them one by one until a result stands and the form may close. Answers given as functions run
 * while the form is up, so their expectations see the state in the middle of the call. Forms enter
 * the shared screen on creation, so each test has to leave no form behind for the next.
 */
#include "rtl/ui/form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rtl/system/exceptions.h"
#include "rtl/ui/application.h"
#include "rtl/ui/screen.h"
#include "rtl/ui/scripted_driver.h"
#include "testing/expect_throw.h"

namespace {

using namespace rtl;

// Each test runs its forms against a script of its own.
class FormTest : public ::testing::Test {
 protected:
  FormTest() : FUse(Script) {}

  // Declared before FUse because members are built in declaration order and destroyed in reverse:
  // the guard needs a constructed driver and has to go while that driver still exists.
  TScriptedUIDriver Script;

 private:
  TUIDriverGuard FUse;
};

TEST(Form, StartsHiddenInTheButtonFaceColour) {
  TForm form(nullptr);
  EXPECT_FALSE(form.GetVisible());
  EXPECT_EQ(form.GetColor(), clBtnFace);
  EXPECT_EQ(form.GetModalResult(), mrNone);
}

TEST_F(FormTest, ShowModalAnswersTheDriversResultAndShowsTheFormOnlyMeanwhile) {
  TForm owner(nullptr);
  owner.Show();
  TForm dialog(nullptr);
  dialog.SetCaption("DataSet Assign");
  Script.AnswerShowModal([&](TCustomForm& Form) {
    EXPECT_EQ(&Form, &dialog);
    EXPECT_TRUE(Form.GetVisible());
    EXPECT_TRUE(Form.IsModal());
    EXPECT_EQ(Screen()->GetActiveForm(), &dialog);
    return mrOk;
  });
  EXPECT_EQ(dialog.ShowModal(), mrOk);
  EXPECT_EQ(dialog.GetModalResult(), mrOk);
  EXPECT_FALSE(dialog.GetVisible());
  EXPECT_FALSE(dialog.IsModal());
  // With the dialog hidden again, the active form falls back to the owner, which has stayed
  // visible throughout.
  EXPECT_EQ(Screen()->GetActiveForm(), &owner);
  EXPECT_EQ(Script.GetPendingCount(), 0);
}

TEST_F(FormTest, AFormThatStaysOpenIsAskedAgain) {
  TForm dialog(nullptr);
  // One action for each expected OnClose call; a third call would take front() of an empty vector.
  std::vector<TCloseAction> actions{caNone, caHide};
  dialog.SetOnClose([&](TObject* Sender, TCloseAction& Action) {
    EXPECT_EQ(Sender, &dialog);
    EXPECT_EQ(Action, caHide);
    Action = actions.front();
    actions.erase(actions.begin());
  });
  // A handler that failed left the result at mrNone; then OnClose keeps the form open once.
  Script.AnswerShowModal(mrNone);
  Script.AnswerShowModal(mrOk);
  Script.AnswerShowModal(mrCancel);
  // A single call takes all three answers: mrNone keeps the form open without asking OnClose, mrOk
  // meets caNone, and mrCancel meets caHide and becomes the result.
  EXPECT_EQ(dialog.ShowModal(), mrCancel);
  EXPECT_TRUE(actions.empty());
}

TEST_F(FormTest, CloseOnAModalFormAnswersCancel) {
  TForm dialog(nullptr);
  Script.AnswerShowModal([](TCustomForm& Form) {
    Form.Close();
    return Form.GetModalResult();
  });
  EXPECT_EQ(dialog.ShowModal(), mrCancel);
}

TEST_F(FormTest, ShowModalRefusesAVisibleOrDisabledForm) {
  TForm form(nullptr);
  form.Show();
  // No answer is queued, so a request that got as far as the driver would fail with
  // EUIScriptError; the expected type shows that the refusal comes first.
  EXPECT_THROW_MSG(form.ShowModal(), EInvalidOperation, "Cannot make a visible window modal");
  form.Hide();
  form.SetEnabled(false);
  EXPECT_THROW_MSG(form.ShowModal(), EInvalidOperation, "Cannot make a visible window modal");
  EXPECT_EQ(Script.GetPendingCount(), 0);
}

TEST_F(FormTest, ADriverErrorReachesTheCallerAndLeavesTheFormHidden) {
  TForm form(nullptr);
  form.SetCaption("About");
  // The empty script makes the driver throw in the middle of the call, so ShowModal has to undo
  // the visible and modal states on that exit too.
  EXPECT_THROW_MSG(form.ShowModal(), EUIScriptError,
                   "The script has no answer left for a modal form \"About\"");
  EXPECT_FALSE(form.GetVisible());
  EXPECT_FALSE(form.IsModal());
}

TEST_F(FormTest, AFormThatFreesItselfOnCloseIsDestroyedWhenTheApplicationIsIdle) {
  auto* about = new TForm(Application());
  about->SetOnClose([](TObject*, TCloseAction& Action) { Action = caFree; });
  Script.AnswerShowModal(mrOk);
  EXPECT_EQ(about->ShowModal(), mrOk);
  EXPECT_EQ(Screen()->GetFormCount(), 1);  // released, not yet destroyed
  // Destroys the released form, which leaves both the screen's list and its owner's; about dangles
  // from here on.
  Application()->ProcessMessages();
  EXPECT_EQ(Screen()->GetFormCount(), 0);
  EXPECT_EQ(Application()->GetComponentCount(), 0);
}

TEST(FormClose, HidesOrReleasesAccordingToOnClose) {
  TForm form(nullptr);
  form.Show();
  form.Close();
  EXPECT_FALSE(form.GetVisible());

  form.Show();
  form.SetOnClose([](TObject*, TCloseAction& Action) { Action = caNone; });
  form.Close();
  EXPECT_TRUE(form.GetVisible());
}

TEST(FormRelease, AReleasedFormDestroyedEarlierIsForgotten) {
  auto* form = new TForm(nullptr);
  form->Release();
  form->Release();
  // Two releases are pending in name only: destroying the form must withdraw it from the release
  // queue, or the next line would free it again.
  delete form;
  Application()->ProcessMessages();  // must not touch the destroyed form
  EXPECT_EQ(Screen()->GetFormCount(), 0);
}

TEST(FormChildren, AreItsControlsThenItsOtherComponents) {
  TForm form(nullptr);
  auto* panel = new TWinControl(&form);
  panel->SetName("GroupBox");
  panel->SetParent(&form);
  auto* list = new TControl(&form);
  list->SetName("DataList");
  list->SetParent(panel);
  (new TComponent(&form))->SetName("Data1");
  auto* button = new TControl(&form);
  button->SetName("OKButton");
  button->SetParent(&form);

  std::vector<std::string> children;
  // DataList is owned by the form but placed on the panel, so it is not reported here. Data1 was
  // created before OKButton yet follows it, since controls come first.
  form.GetChildren([&](TComponent* Child) { children.push_back(Child->GetName()); }, &form);
  EXPECT_EQ(children, (std::vector<std::string>{"GroupBox", "OKButton", "Data1"}));
}

}  // namespace
