// The providers over the running user interface: the components a form owns, the controls on a
// panel and the screen's forms as rows, read through their published properties; rows are
// never inserted or deleted.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/list/wex_component_providers.h"
#include "provider_data.h"
#include "rtl/db/db_error.h"
#include "rtl/ui/button.h"
#include "rtl/ui/containers.h"
#include "rtl/ui/edits.h"
#include "rtl/ui/form.h"
#include "rtl/ui/label.h"
#include "testing/expect_throw.h"

namespace list_test {
namespace {

// The form owns all five objects, while the two buttons sit on the left panel and the edit on the
// right. Owner and parent thus give different rows: the form's components are five, the left
// panel's controls two. The raw pointers own nothing; the form frees what they point to.
class ComponentProviders : public ::testing::Test {
 protected:
  ComponentProviders() {
    FForm->SetName("OrderForm");
    FLeft = New<TPanel>("LeftPanel", FForm.get());
    FRight = New<TPanel>("RightPanel", FForm.get());
    FOk = New<TButton>("OkButton", FLeft);
    FCancel = New<TButton>("CancelButton", FLeft);
    FNote = New<TEdit>("NoteEdit", FRight);
  }

  // A control of class C named Name, owned by the form and placed on Parent.
  template <class C>
  C* New(const char* Name, TWinControl* Parent) {
    // The owner is the form whatever Parent is, so a control on a panel still counts as a
    // component of the form, and its place among the rows follows the order of the calls to New.
    auto* control = new C(FForm.get());
    control->SetName(Name);
    control->SetParent(Parent);
    return control;
  }

  std::unique_ptr<TForm> FForm = std::make_unique<TForm>(nullptr);
  TPanel* FLeft;
  TPanel* FRight;
  TButton* FOk;
  TButton* FCancel;
  TEdit* FNote;
};

TEST_F(ComponentProviders, TheComponentsOfAFormAreRowsInCreationOrder) {
  TWexComponentsProvider provider(nullptr);
  provider.SetAddClassField(true);
  auto data = OpenOver(provider, FForm.get());
  EXPECT_EQ(Column(*data, "Name"), (std::vector<String>{"LeftPanel", "RightPanel", "OkButton",
                                                        "CancelButton", "NoteEdit"}));
  EXPECT_EQ(Column(*data, "_Class"),
            (std::vector<String>{"TPanel", "TPanel", "TButton", "TButton", "TEdit"}));
}

TEST_F(ComponentProviders, NothingIsCachedBetweenReads) {
  TWexComponentsProvider provider(nullptr);
  auto data = OpenOver(provider, FForm.get());
  // One component goes and one comes, so the count stays at five and only the names can tell a
  // fresh read from a remembered one. FNote dangles from here on and must not be used again in
  // this test.
  delete FNote;
  New<TButton>("HelpButton", FRight);
  data->Refresh();
  EXPECT_EQ(Column(*data, "Name"), (std::vector<String>{"LeftPanel", "RightPanel", "OkButton",
                                                        "CancelButton", "HelpButton"}));
}

TEST_F(ComponentProviders, TheControlsOfAPanelAreOnlyThosePlacedOnIt) {
  TWexControlsProvider provider(nullptr);
  auto data = OpenOver(provider, FLeft);
  EXPECT_EQ(Column(*data, "Name"), (std::vector<String>{"OkButton", "CancelButton"}));
  EXPECT_NE(data->FindField("Caption"), nullptr);  // TControl's properties
  // A label is a control but cannot hold others, so the provider refuses it as an instance
  // although it accepts the panel.
  auto* caption = New<TLabel>("CaptionLabel", FLeft);
  EXPECT_THROW_MSG(provider.SetInstance(caption), EDatabaseError,
                   "'TLabel' is not a valid class type - expected 'TWinControl'");
}

TEST_F(ComponentProviders, ANarrowedItemClassLeavesOtherRowsEmpty) {
  TWexControlsProvider provider(nullptr);
  // The item class narrows what can be read, not which rows exist: a control of another class
  // keeps its row, with null fields.
  provider.SetItemClass(TEdit::StaticClass());
  // The button joins the right panel after the edit, which makes it the second row.
  FOk->SetParent(FRight);
  auto data = OpenOver(provider, FRight);
  EXPECT_EQ(data->FieldByName("Name")->GetAsString(), "NoteEdit");
  data->Next();
  EXPECT_TRUE(data->FieldByName("Name")->GetIsNull());  // the button
}

TEST_F(ComponentProviders, TheScreenShowsOneRowPerForm) {
  TForm second(nullptr);
  second.SetName("SecondForm");
  TWexScreenFormsProvider provider(nullptr);
  auto data = OpenOver(provider, Screen());
  // The expected names come from the screen itself, so forms alive elsewhere do no harm. Only the
  // last one, made in this test, is known by name.
  std::vector<String> expected;
  for (Integer i = 0; i < Screen()->GetFormCount(); ++i)
    expected.push_back(Screen()->GetForm(i)->GetName());
  EXPECT_EQ(Column(*data, "Name"), expected);
  EXPECT_GE(expected.size(), 2u);
  EXPECT_EQ(expected.back(), "SecondForm");
}

TEST_F(ComponentProviders, RowsAreNeverInsertedOrDeleted) {
  TWexComponentsProvider components(nullptr);
  TWexControlsProvider controls(nullptr);
  TWexScreenFormsProvider forms(nullptr);
  // The first pair spells out its type, from which the type of the whole list is deduced; the bare
  // braces after it convert to that type.
  for (auto [provider, instance] :
       {std::pair<TWexCustomDataProvider*, TObject*>{&components, FForm.get()},
        {&controls, FLeft},
        {&forms, Screen()}}) {
    SCOPED_TRACE(provider->ClassName());
    auto data = OpenOver(*provider, instance);
    const Integer rows = data->GetRecordCount();
    // Append itself succeeds; the refusal comes at Post, as an EAbort that leaves the dataset in
    // dsInsert. Cancel has to end that state before Delete can be tried on an existing row.
    data->Append();
    EXPECT_THROW(data->Post(), EAbort);
    EXPECT_EQ(data->GetState(), dsInsert);
    data->Cancel();
    EXPECT_THROW(data->Delete(), EAbort);
    // Refresh reads the container again, so the count compared is that of the real objects and not
    // of rows the dataset still held.
    data->Refresh();
    EXPECT_EQ(data->GetRecordCount(), rows);
  }
}

}  // namespace
}  // namespace list_test
