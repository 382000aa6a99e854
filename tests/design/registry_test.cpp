// The design registry: the palette in registration order, and the host's lookup rules for
// component and property editors.
#include "rtl/design/registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "design_fixture.h"
#include "rtl/design/field_link.h"
#include "rtl/typinfo/typinfo.h"
#include "rtl/ui/button.h"
#include "rtl/ui/list_box.h"

namespace {

using namespace rtl;
using namespace designtest;

// Reduces a page to its class names in the order GetPaletteEntries gives them, so one comparison
// checks both the order and that no class is listed twice.
std::vector<std::string> PageClasses(const String& Page) {
  std::vector<std::string> names;
  for (const TPaletteEntry& entry : GetPaletteEntries(Page))
    names.push_back(entry.Class->ClassName());
  return names;
}

// Editors that tell which registration the lookup chose.
class TFirstEditor : public TComponentEditor {
  RTL_DECLARE_CLASS(TFirstEditor, TComponentEditor)
 public:
  using TComponentEditor::TComponentEditor;
};
// Adds no behaviour to TComponentEditor, just as TFirstEditor does; what differs is the class
// record, and that is enough to tell two registrations for one component class apart.
class TSecondEditor : public TComponentEditor {
  RTL_DECLARE_CLASS(TSecondEditor, TComponentEditor)
 public:
  using TComponentEditor::TComponentEditor;
};
// The class shows which registration won, not how it was made: the property test also registers it
// without a name, for TPersistent*.
class TNamedProperty : public TStringProperty {
  RTL_DECLARE_CLASS(TNamedProperty, TStringProperty)
 public:
  using TStringProperty::TStringProperty;
};
// The property test uses this one with owners and names too, so read each check against the
// registration just before it.
class TAnyOwnerProperty : public TStringProperty {
  RTL_DECLARE_CLASS(TAnyOwnerProperty, TStringProperty)
 public:
  using TStringProperty::TStringProperty;
};
// The tests compare StaticClass() results, so each editor declared above needs a class record of
// its own, and these lines supply it.
RTL_IMPLEMENT_CLASS(TFirstEditor)
RTL_IMPLEMENT_CLASS(TSecondEditor)
RTL_IMPLEMENT_CLASS(TNamedProperty)
RTL_IMPLEMENT_CLASS(TAnyOwnerProperty)

using Registry = DesignTest;

TEST_F(Registry, ThePaletteKeepsPagesAndClassesInRegistrationOrder) {
  RegisterComponents("Standard", {TButton::StaticClass(), TListBox::StaticClass()});
  RegisterComponents("Widgets", {TWidget::StaticClass()});
  // Going back to a page appends to it. TFancyWidget lands after TListBox, the repeated TButton
  // keeps its first place and is not listed again, and the nullptr adds no entry. "Standard" also
  // stays ahead of "Widgets".
  RegisterComponents("Standard", {TFancyWidget::StaticClass(), TButton::StaticClass(), nullptr});
  EXPECT_EQ(GetPalettePages(), (std::vector<String>{"Standard", "Widgets"}));
  EXPECT_EQ(PageClasses("Standard"),
            (std::vector<std::string>{"TButton", "TListBox", "TFancyWidget"}));
  // The class name is matched without regard to case, and the entry knows its page.
  EXPECT_EQ(FindPaletteEntry("tfancywidget")->Page, "Standard");
  // An entry also records the module that was registering when it was made; UnRegisterModule can
  // then find it by that module.
  EXPECT_EQ(FindPaletteEntry("TFancyWidget")->Module, Module());
  EXPECT_EQ(FindPaletteEntry("TLabel"), nullptr);
}

TEST_F(Registry, ThePaletteRegistersItsClassesForFormFilesAndTakesOnlyThoseBack) {
  // The two classes start out differently: TWidget is unknown to form files, TButton is known. The
  // checks after the withdrawal depend on this contrast, so a TWidget registration left over from
  // another test would stop the test here.
  ASSERT_EQ(GetClass("TWidget"), nullptr);
  ASSERT_EQ(GetClass("TButton"), TButton::StaticClass());  // registered by its library
  RegisterComponents("Widgets", {TWidget::StaticClass(), TButton::StaticClass()});
  EXPECT_EQ(GetClass("TWidget"), TWidget::StaticClass());
  // One call put both classes on the palette, but withdrawing the module takes back just the
  // form-file registration that the call itself added. TWidget is gone again, while TButton, which
  // was registered before, can still be found.
  UnRegisterModule(Module());
  EXPECT_EQ(GetClass("TWidget"), nullptr);
  EXPECT_EQ(GetClass("TButton"), TButton::StaticClass());
  // A page goes away with its last entry.
  EXPECT_TRUE(GetPalettePages().empty());
}

TEST_F(Registry, AComponentGetsTheEditorOfItsMostDerivedClassAndTheNewestOfOne) {
  TComponent owner(nullptr);
  TWidget widget(&owner);
  TFancyWidget fancy(&owner);
  // With nothing registered the lookup falls back to TDefaultEditor.
  EXPECT_EQ(GetComponentEditorClass(&widget).Class, TDefaultEditor::StaticClass());

  RegisterComponentEditor(TFancyWidget::StaticClass(), ComponentEditorClass<TFirstEditor>());
  RegisterComponentEditor(TWidget::StaticClass(), ComponentEditorClass<TFirstEditor>());
  RegisterComponentEditor(TWidget::StaticClass(), ComponentEditorClass<TSecondEditor>());
  // This is the newest registration of the four and it fits a TWidget too, yet the next line still
  // expects TSecondEditor. The nearness of the class is weighed first, and age decides between the
  // two made for TWidget.
  RegisterComponentEditor(TComponent::StaticClass(), ComponentEditorClass<TFirstEditor>());
  EXPECT_EQ(GetComponentEditorClass(&widget).Class, TSecondEditor::StaticClass());  // newest
  // All four registrations fit a TFancyWidget. The one for its own class wins although it is the
  // oldest.
  EXPECT_EQ(GetComponentEditorClass(&fancy).Class, TFirstEditor::StaticClass());    // most derived
  // The owner is a plain TComponent, so the registrations for the derived classes do not fit it.
  EXPECT_EQ(GetComponentEditorClass(&owner).Class, TFirstEditor::StaticClass());
}

TEST_F(Registry, APropertyGetsTheMostSpecificEditorThatApplies) {
  TComponent owner(nullptr);
  TFancyWidget fancy(&owner);
  PPropInfo caption = FindPropInfo(&fancy, "Caption");
  PPropInfo font = FindPropInfo(&fancy, "Font");
  // Looks the editor up afresh on each call, so the same property can be checked again after every
  // new registration.
  auto chosen = [&](PPropInfo Prop) { return GetPropertyEditorClass(&fancy, Prop).Class; };

  // Without registrations: the standard editor of the kind.
  EXPECT_EQ(chosen(caption), TStringProperty::StaticClass());
  EXPECT_EQ(chosen(font), TClassProperty::StaticClass());
  // A reference to a component gets another standard editor than an object property such as Font.
  EXPECT_EQ(chosen(FindPropInfo(&fancy, "Partner")), TComponentProperty::StaticClass());
  EXPECT_EQ(chosen(FindPropInfo(&fancy, "Style")), TEnumProperty::StaticClass());
  EXPECT_EQ(chosen(FindPropInfo(&fancy, "Icons")), TSetProperty::StaticClass());
  EXPECT_EQ(chosen(FindPropInfo(&fancy, "OnPing")), TMethodProperty::StaticClass());

  // Any owner, every String property; then an owner; a name beats both; another name or type
  // does not apply.
  RegisterPropertyEditor(TypeInfo<String>(), nullptr, "", PropertyEditorClass<TAnyOwnerProperty>());
  // A null owner and an empty name leave both open, and even so loose a registration beats the
  // standard editor.
  EXPECT_EQ(chosen(caption), TAnyOwnerProperty::StaticClass());
  // The name is given as "caption" while the property is "Caption": names match without regard to
  // case.
  RegisterPropertyEditor(TypeInfo<String>(), TWidget::StaticClass(), "caption",
                         PropertyEditorClass<TNamedProperty>());
  // Newer than the named registration and made for a more derived owner, but without a name, so it
  // still loses to TNamedProperty.
  RegisterPropertyEditor(TypeInfo<String>(), TFancyWidget::StaticClass(), "",
                         PropertyEditorClass<TFieldLinkProperty>());
  EXPECT_EQ(chosen(caption), TNamedProperty::StaticClass());
  // This one has the right type and owner but another name; the next has the right name but the
  // type Integer. Either would bring TAnyOwnerProperty if it applied, so an unchanged result rules
  // out both.
  RegisterPropertyEditor(TypeInfo<String>(), TWidget::StaticClass(), "Other",
                         PropertyEditorClass<TAnyOwnerProperty>());
  RegisterPropertyEditor(TypeInfo<Integer>(), nullptr, "Caption",
                         PropertyEditorClass<TAnyOwnerProperty>());
  EXPECT_EQ(chosen(caption), TNamedProperty::StaticClass());
  // Of two named ones, the more derived owner; of equals, the newest.
  RegisterPropertyEditor(TypeInfo<String>(), TFancyWidget::StaticClass(), "Caption",
                         PropertyEditorClass<TAnyOwnerProperty>());
  EXPECT_EQ(chosen(caption), TAnyOwnerProperty::StaticClass());
  RegisterPropertyEditor(TypeInfo<String>(), TFancyWidget::StaticClass(), "Caption",
                         PropertyEditorClass<TNamedProperty>());
  EXPECT_EQ(chosen(caption), TNamedProperty::StaticClass());

  // An object property takes an editor registered for an ancestor of its declared class.
  RegisterPropertyEditor(TypeInfo<TPersistent*>(), nullptr, "",
                         PropertyEditorClass<TNamedProperty>());
  EXPECT_EQ(chosen(font), TNamedProperty::StaticClass());
  // Owner and name are open here and in the TPersistent* registration, which leaves the type to
  // separate them.
  RegisterPropertyEditor(TypeInfo<TFont*>(), nullptr, "", PropertyEditorClass<TAnyOwnerProperty>());
  EXPECT_EQ(chosen(font), TAnyOwnerProperty::StaticClass());  // the more derived type
}

TEST_F(Registry, WithdrawingAModuleLeavesTheOthersEntries) {
  TComponent owner(nullptr);
  TWidget widget(&owner);
  // Its address serves as the handle of a second module; the value is not used.
  static const char otherModule = 0;
  {
    // While this scope object lives, registrations and the load state are booked to otherModule.
    // After the closing brace they go to Module() again, as the separate states below show.
    TRegistrationScope other(&otherModule);
    RegisterComponentEditor(TWidget::StaticClass(), ComponentEditorClass<TFirstEditor>());
    ForceDemandLoadState(dlDisable);
  }
  RegisterComponentEditor(TWidget::StaticClass(), ComponentEditorClass<TSecondEditor>());
  ForceDemandLoadState(dlUncheck);
  EXPECT_EQ(GetDemandLoadState(Module()), dlUncheck);
  EXPECT_EQ(GetDemandLoadState(&otherModule), dlDisable);
  // Until here TSecondEditor, the newer registration for TWidget, would be chosen. Withdrawing its
  // module uncovers the older one from otherModule.
  UnRegisterModule(Module());
  EXPECT_EQ(GetComponentEditorClass(&widget).Class, TFirstEditor::StaticClass());
  // A withdrawn module loses its load state as well and reads as dlCheck again.
  EXPECT_EQ(GetDemandLoadState(Module()), dlCheck);
  UnRegisterModule(&otherModule);
  EXPECT_EQ(GetComponentEditorClass(&widget).Class, TDefaultEditor::StaticClass());
}

}  // namespace
