// Component and property editors: the bases' behaviour, the standard editors of each kind, and
// their own editing through the user-interface driver.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "design_fixture.h"
#include "rtl/design/messages.h"
#include "rtl/typinfo/typinfo.h"
#include "rtl/ui/scripted_driver.h"
#include "testing/expect_throw.h"

namespace {

using namespace rtl;
using namespace designtest;

// Verb 0 counts; the base's Edit runs it.
class TCountingEditor : public TComponentEditor {
 public:
  using TComponentEditor::TComponentEditor;
  // With a count of one, index 0 is the sole valid verb.
  Integer GetVerbCount() override { return 1; }
  String GetVerb(Integer) override { return "&Count"; }
  // Recording the index rather than a bare count lets the test see which verb Edit chose.
  void ExecuteVerb(Integer Index) override { Runs.push_back(Index); }
  std::vector<Integer> Runs;
};

using ComponentEditor = DesignedFormTest;

TEST_F(ComponentEditor, EditRunsTheFirstVerbWhenThereIsOne) {
  TCountingEditor editor(Widget1, Designer.Get());
  editor.Edit();
  EXPECT_EQ(editor.Runs, (std::vector<Integer>{0}));
  // The default editor has no verbs, so Edit must check the count before it runs verb 0.
  TDefaultEditor plain(Widget1, Designer.Get());
  EXPECT_EQ(plain.GetVerbCount(), 0);
  plain.Edit();  // nothing to run
  EXPECT_EQ(plain.GetDesigner(), Designer.Get());
  EXPECT_EQ(plain.GetComponent(), Widget1);
}

using PropertyEditor = DesignedFormTest;

// The property is looked up on the first component, so the selection must not be empty and the
// first must publish the name.
std::unique_ptr<TPropertyEditor> EditorOf(IDesigner* Designer, TDesignerSelections Components,
                                          const char* Name) {
  return GetPropertyEditor(Designer, Components, FindPropInfo(Components[0], Name));
}

// The editor hands over its values one by one through the callback; collecting them keeps their
// order for the comparisons.
std::vector<String> Values(TPropertyEditor& Editor) {
  std::vector<String> values;
  Editor.GetValues([&](const String& S) { values.push_back(S); });
  return values;
}

TEST_F(PropertyEditor, TextsAreReadFromTheFirstAndWrittenToEveryComponent) {
  // Widget2 keeps its size of 0, so reading "3" below proves that the first component supplies the
  // text.
  Widget1->SetSize(3);
  auto size = EditorOf(Designer.Get(), {Widget1, Widget2}, "Size");
  EXPECT_EQ(size->GetValue(), "3");
  EXPECT_TRUE(size->GetAttributes().Contains(paMultiSelect));
  size->SetValue("12");
  EXPECT_EQ(Widget1->GetSize(), 12);
  EXPECT_EQ(Widget2->GetSize(), 12);
  EXPECT_TRUE(Designer->GetModified());

  Designer->SetModified(false);
  // The text is converted before anything is written, so a failed conversion leaves the designer
  // unmodified.
  EXPECT_THROW(size->SetValue("many"), EVariantTypeCastError);
  EXPECT_FALSE(Designer->GetModified());
  // An empty selection is refused by the constructor itself. The property info still comes from
  // Widget1, which is how the message can name Caption.
  EXPECT_THROW_MSG(TStringProperty(Designer.Get(), {}, FindPropInfo(Widget1, "Caption")),
                   EInvalidArgument, "No components to edit property Caption of");
}

TEST_F(PropertyEditor, EnumerationsSetsAndObjectsShowAsTheirKindsDo) {
  auto style = EditorOf(Designer.Get(), {Widget1}, "Style");
  EXPECT_TRUE(style->GetAttributes().Contains(paValueList));
  // The list holds every border style in order of declaration, so index 3 is bsDialog.
  EXPECT_EQ(Values(*style).size(), 6u);
  EXPECT_EQ(Values(*style)[3], "bsDialog");
  style->SetValue("bsDialog");
  EXPECT_EQ(Widget1->GetStyle(), bsDialog);

  auto icons = EditorOf(Designer.Get(), {Widget1}, "Icons");
  // A set is written as its member names in brackets, and reading it back gives the same text.
  icons->SetValue("[biSystemMenu,biHelp]");
  EXPECT_EQ(icons->GetValue(), "[biSystemMenu,biHelp]");

  auto font = EditorOf(Designer.Get(), {Widget1}, "Font");
  // An object property shows its class name in parentheses; its contents are edited through
  // sub-properties, so setting a text is an error.
  EXPECT_EQ(font->GetValue(), "(TFont)");
  EXPECT_TRUE(font->GetAttributes().Contains(paSubProperties));
  EXPECT_THROW_MSG(font->SetValue("Arial"), EPropertyError,
                   "Property Font holds an object and takes no text");
}

TEST_F(PropertyEditor, AReferenceIsTheNameTheDesignerGivesIt) {
  auto partner = EditorOf(Designer.Get(), {Widget1}, "Partner");
  // The form itself is missing from the list: the designer offers the components of its root, not
  // the root.
  EXPECT_EQ(Values(*partner), (std::vector<String>{"Widget1", "Widget2"}));
  partner->SetValue("Widget2");
  EXPECT_EQ(Widget1->GetPartner(), Widget2);
  EXPECT_EQ(partner->GetValue(), "Widget2");
  EXPECT_THROW_MSG(partner->SetValue("Nobody"), EPropertyError,
                   "The designer offers no component named 'Nobody'");
  // The name is resolved before the property is written, so the earlier partner survives the
  // refusal.
  EXPECT_EQ(Widget1->GetPartner(), Widget2);
  partner->SetValue("");
  EXPECT_EQ(Widget1->GetPartner(), nullptr);
}

TEST_F(PropertyEditor, AnEventBindsToAPublishedMethodOfTheRoot) {
  auto onPing = EditorOf(Designer.Get(), {Widget1, Widget2}, "OnPing");
  onPing->SetValue("WidgetPinged");
  EXPECT_EQ(onPing->GetValue(), "WidgetPinged");
  // The handler is bound to the root form as its instance. Widget2 is checked because it is the
  // second selected component, which a write to the first alone would miss.
  EXPECT_EQ(Widget2->GetOnPing().GetData(), Form);
  // A name that the form does not publish as a method is refused.
  EXPECT_THROW(onPing->SetValue("NoSuchMethod"), EPropertyError);
  onPing->SetValue("");
  EXPECT_FALSE(static_cast<bool>(Widget1->GetOnPing()));
}

TEST_F(PropertyEditor, EditAsksThroughTheDriverAndSetsAConfirmedAnswer) {
  TScriptedUIDriver script;
  // Declared after the script, so it is destroyed before the driver it refers to.
  TUIDriverGuard use(script);
  auto style = EditorOf(Designer.Get(), {Widget1}, "Style");
  // Index arrives at the present value and carries the choice back; returning true confirms it,
  // and the editor then sets bsSingle.
  script.AnswerChooseItem([](const String& Caption, const TStrings& Items, Integer& Index) {
    EXPECT_EQ(Caption, "Style");
    EXPECT_EQ(Items.Get(Index), "bsNone");  // the value now is proposed
    Index = Items.IndexOf("bsSingle");
    return true;
  });
  style->Edit();
  EXPECT_EQ(Widget1->GetStyle(), bsSingle);

  auto caption = EditorOf(Designer.Get(), {Widget1}, "Caption");
  // Answers are used in the order they are queued: the first Edit gets "Hello", the second the
  // cancellation.
  script.AnswerInputQuery("Hello");
  script.CancelInputQuery();
  caption->Edit();
  EXPECT_EQ(Widget1->GetCaption(), "Hello");
  // The first Edit has marked the designer modified, so the flag is reset to let the last check
  // speak for the cancelled one.
  Designer->SetModified(false);
  caption->Edit();  // cancelled: nothing changes
  EXPECT_EQ(Widget1->GetCaption(), "Hello");
  EXPECT_FALSE(Designer->GetModified());
}

}  // namespace
