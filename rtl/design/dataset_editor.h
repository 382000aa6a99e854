// The dataset editor of the designer and its fields designer: what the designer offers for
// every dataset, and what a package's own dataset editor builds on.
//
// TDataSetEditor has one verb, "Fields &Editor..." (also its double-click), which opens the
// fields designer: the host makes the designer of the class GetDSDesignerClass answers and
// shows its dialog. A package's dataset editor adds its own verbs and answers its own designer
// class.
//
// TDSDesigner, the fields designer, shows the dataset's persistent fields and makes them: "Add
// all fields" updates the field definitions (BeginUpdateFieldDefs, Update,
// EndUpdateFieldDefs), then makes a persistent field owned by the designed root for each
// definition that has none (BeginCreateFields, DoCreateField for each, EndCreateFields), named
// after the dataset and the field ("Data1Name"); "Delete" frees the selected field. Each change
// tells the designer (Modified). A descendant overrides the steps to follow a dataset of its
// own, as a dataset that must rebuild its cache once the fields are made does in
// EndCreateFields.
//
// The dialog (through the user-interface driver): the caption "<root>.<dataset> Fields", the
// list FieldList of the persistent fields' names, and the buttons AddAllButton ("Add &all
// fields"), DeleteButton ("&Delete", enabled while a field is selected) and CloseButton
// ("Close", default and cancel button).
#pragma once

#include "rtl/db/dataset.h"
#include "rtl/db/field_defs.h"
#include "rtl/design/component_editor.h"

namespace rtl {

class TDSDesigner;

// How the host makes a fields designer of a class.
struct TDSDesignerClass {
  using TCreate = TDSDesigner* (*)(TDataSet* ADataSet, IDesigner* ADesigner);
  TClass Class = nullptr;
  TCreate Create = nullptr;
};

template <class D>
TDSDesignerClass DSDesignerClass() {
  static_assert(std::is_base_of_v<TDSDesigner, D>, "a fields designer class");
  return {D::StaticClass(), [](TDataSet* ADataSet, IDesigner* ADesigner) -> TDSDesigner* {
            return new D(ADataSet, ADesigner);
          }};
}

class WEXRTL_API TDSDesigner : public TObject {
  RTL_DECLARE_CLASS(TDSDesigner, TObject)

 public:
  // Neither may be nil; the dataset must outlive the designer.
  TDSDesigner(TDataSet* ADataSet, IDesigner* ADesigner);
  ~TDSDesigner() override;

  TDataSet* GetDataSet() const { return FDataSet; }
  IDesigner* GetDesigner() const { return FDesigner.Get(); }

  // Shows the fields designer's dialog until the person closes it.
  void Execute();
  // The dialog's actions (see above). AddAllFields answers how many fields it made;
  // DeleteField frees Field, which must be a persistent field of the dataset.
  Integer AddAllFields();
  void DeleteField(TField* Field);

  // The steps of AddAllFields, for descendants.
  virtual void BeginUpdateFieldDefs();
  virtual void EndUpdateFieldDefs();
  virtual void BeginCreateFields();
  // Makes the persistent field of Def, owned by the designed root.
  virtual TField* DoCreateField(const TFieldDef& Def);
  virtual void EndCreateFields();
  // What the designer offers besides data fields: none here.
  virtual bool SupportsAggregates();
  virtual bool SupportsInternalCalc();

 private:
  TDataSet* FDataSet;
  TInterfacePtr<IDesigner> FDesigner;
};

class WEXRTL_API TDataSetEditor : public TComponentEditor {
  RTL_DECLARE_CLASS(TDataSetEditor, TComponentEditor)

 public:
  using TComponentEditor::TComponentEditor;
  ~TDataSetEditor() override;

  Integer GetVerbCount() override;
  String GetVerb(Integer Index) override;
  void ExecuteVerb(Integer Index) override;

  // The class of the fields designer that verb 0 opens.
  virtual TDSDesignerClass GetDSDesignerClass();
  // Opens it on the edited dataset.
  void ShowFieldsEditor();
};

}  // namespace rtl
