// Property editors: how the designer shows and changes one published property of the selected
// components. The host makes the editor registered for the property (registry.h), or the
// standard one of the property's kind, and asks it for its attributes, its value as text, the
// values it offers, and to set a value or run its own editing (Edit).
//
//   class TFieldNameProperty : public TStringProperty {
//     RTL_DECLARE_CLASS(TFieldNameProperty, TStringProperty)
//    public:
//     using TStringProperty::TStringProperty;
//     TPropertyAttributes GetAttributes() override { return {paValueList, paSortList}; }
//     void GetValues(const TGetStrProc& Proc) override { Proc("ID"); Proc("Name"); }
//   };
//   RegisterPropertyEditor(TypeInfo<String>(), TOrders::StaticClass(), "KeyField",
//                          PropertyEditorClass<TFieldNameProperty>());
//
// An editor works on one or several components (with paMultiSelect) that all publish the
// property; it reads the first and writes all, then tells the designer (Modified). Errors of a
// write (a value the property refuses) reach the caller and leave the components as the
// property's setter left them. Like component editors, a property editor lives for one use.
//
// The standard editors, by the property's kind: TStringProperty for texts, TIntegerProperty
// for integers and characters, TFloatProperty for floats, dates and currency, TEnumProperty for
// enumerations (Boolean among them), TSetProperty for sets, TComponentProperty for a reference
// to a component, TClassProperty for an object the component owns, TMethodProperty for an
// event.
#pragma once

#include <vector>

#include "rtl/classes/persistent.h"
#include "rtl/design/designer.h"
#include "rtl/system/small_set.h"
#include "rtl/typinfo/class_info.h"
#include "rtl/typinfo/type_registry.h"

namespace rtl {

// What the designer may do with a property.
enum TPropertyAttribute : Byte {
  paValueList,              // offers a list of values (GetValues)
  paSubProperties,          // has properties of its own (an object)
  paDialog,                 // Edit shows a dialog
  paMultiSelect,            // may be edited with several components selected
  paAutoUpdate,             // each change of the text is set at once
  paSortList,               // the values are shown sorted
  paReadOnly,               // the text cannot be typed
  paRevertable,             // can be reset to the ancestor's value
  paFullWidthName,          // the name takes the whole row
  paVolatileSubProperties,  // the sub-properties change with the value
  paVCL,                    // a property of the visual framework
  paNotNestable,            // not shown among another's sub-properties
  paDisplayReadOnly,        // shown as read-only
  paCustomDropDown,         // the editor draws its own list
  paValueEditable,          // the value may be typed although it offers a list
};
RTL_ENUMERATION(TPropertyAttribute, paValueList, paSubProperties, paDialog, paMultiSelect,
                paAutoUpdate, paSortList, paReadOnly, paRevertable, paFullWidthName,
                paVolatileSubProperties, paVCL, paNotNestable, paDisplayReadOnly, paCustomDropDown,
                paValueEditable)
using TPropertyAttributes = TSmallSet<TPropertyAttribute>;

class TPropertyEditor;

// The components whose property is edited.
using TDesignerSelections = std::vector<TPersistent*>;

// How the host makes an editor of a registered class.
struct TPropertyEditorClass {
  using TCreate = TPropertyEditor* (*)(IDesigner* ADesigner, const TDesignerSelections& AComponents,
                                       PPropInfo APropInfo);
  TClass Class = nullptr;
  TCreate Create = nullptr;
};

template <class E>
TPropertyEditorClass PropertyEditorClass() {
  static_assert(std::is_base_of_v<TPropertyEditor, E>, "a property editor class");
  return {E::StaticClass(),
          [](IDesigner* ADesigner, const TDesignerSelections& AComponents, PPropInfo APropInfo)
              -> TPropertyEditor* { return new E(ADesigner, AComponents, APropInfo); }};
}

class WEXRTL_API TPropertyEditor : public TObject {
  RTL_DECLARE_CLASS(TPropertyEditor, TObject)

 public:
  // AComponents (at least one) all publish APropInfo; ADesigner is the designer of their root.
  // No components raise EInvalidArgument.
  TPropertyEditor(IDesigner* ADesigner, const TDesignerSelections& AComponents,
                  PPropInfo APropInfo);
  ~TPropertyEditor() override;

  // paMultiSelect and, for a read-only property, paReadOnly.
  virtual TPropertyAttributes GetAttributes();
  // The property's value of the first component as text, and a text set on every component
  // (converted by the property's type; see rtl/typinfo/typinfo.h).
  virtual String GetValue();
  virtual void SetValue(const String& Value);
  // Calls Proc once for each value offered (with paValueList); none here.
  virtual void GetValues(const TGetStrProc& Proc);
  // The editor's own editing. Here: with paValueList the person chooses one of the values
  // (the driver's ChooseItem), otherwise edits the text (InputQuery); a confirmed answer is set
  // with SetValue.
  virtual void Edit();

  const String& GetName() const { return FPropInfo->Name(); }
  PPropInfo GetPropInfo() const { return FPropInfo; }
  Integer GetComponentCount() const { return static_cast<Integer>(FComponents.size()); }
  // The edited component Index; EListError outside 0 .. GetComponentCount() - 1.
  TPersistent* GetComponent(Integer Index) const;
  IDesigner* GetDesigner() const { return FDesigner.Get(); }
  // Tells the designer that the root changed.
  void Modified();

 private:
  TInterfacePtr<IDesigner> FDesigner;
  TDesignerSelections FComponents;
  PPropInfo FPropInfo;
};

class WEXRTL_API TStringProperty : public TPropertyEditor {
  RTL_DECLARE_CLASS(TStringProperty, TPropertyEditor)

 public:
  using TPropertyEditor::TPropertyEditor;
  ~TStringProperty() override;
};

class WEXRTL_API TIntegerProperty : public TPropertyEditor {
  RTL_DECLARE_CLASS(TIntegerProperty, TPropertyEditor)

 public:
  using TPropertyEditor::TPropertyEditor;
  ~TIntegerProperty() override;
};

class WEXRTL_API TFloatProperty : public TPropertyEditor {
  RTL_DECLARE_CLASS(TFloatProperty, TPropertyEditor)

 public:
  using TPropertyEditor::TPropertyEditor;
  ~TFloatProperty() override;
};

// Offers the enumeration's value names, in their order.
class WEXRTL_API TEnumProperty : public TPropertyEditor {
  RTL_DECLARE_CLASS(TEnumProperty, TPropertyEditor)

 public:
  using TPropertyEditor::TPropertyEditor;
  ~TEnumProperty() override;
  TPropertyAttributes GetAttributes() override;
  void GetValues(const TGetStrProc& Proc) override;
};

// Shows a set as its elements' names in brackets: "[biSystemMenu,biHelp]".
class WEXRTL_API TSetProperty : public TPropertyEditor {
  RTL_DECLARE_CLASS(TSetProperty, TPropertyEditor)

 public:
  using TPropertyEditor::TPropertyEditor;
  ~TSetProperty() override;
  String GetValue() override;
};

// An object the component owns: its value is its class in parentheses ("(TFont)"), which
// cannot be typed; its properties are its own (paSubProperties).
class WEXRTL_API TClassProperty : public TPropertyEditor {
  RTL_DECLARE_CLASS(TClassProperty, TPropertyEditor)

 public:
  using TPropertyEditor::TPropertyEditor;
  ~TClassProperty() override;
  TPropertyAttributes GetAttributes() override;
  String GetValue() override;
  // An object's value is not text: EPropertyError (SNoTextValue).
  void SetValue(const String& Value) override;
};

// A reference to a component: its value is the name the designer gives the component, and it
// offers the names of the components of the property's class that the designer offers. An
// empty text clears it; a name the designer does not know raises EPropertyError
// (SNoSuchComponentName).
class WEXRTL_API TComponentProperty : public TPropertyEditor {
  RTL_DECLARE_CLASS(TComponentProperty, TPropertyEditor)

 public:
  using TPropertyEditor::TPropertyEditor;
  ~TComponentProperty() override;
  TPropertyAttributes GetAttributes() override;
  String GetValue() override;
  void SetValue(const String& Value) override;
  void GetValues(const TGetStrProc& Proc) override;
};

// An event: its value is the name of the root's published method it is bound to. Setting a
// name binds the event of every component to that method of the root (which must publish it
// with the event's signature), an empty text clears it.
class WEXRTL_API TMethodProperty : public TPropertyEditor {
  RTL_DECLARE_CLASS(TMethodProperty, TPropertyEditor)

 public:
  using TPropertyEditor::TPropertyEditor;
  ~TMethodProperty() override;
  String GetValue() override;
  void SetValue(const String& Value) override;
};

// The standard editor class of a property of APropInfo's kind (see above).
WEXRTL_API TPropertyEditorClass StandardPropertyEditorClass(PPropInfo APropInfo);

}  // namespace rtl
