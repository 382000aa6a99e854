/*
 * Opens a modal fields dialog on a dataset and turns its field definitions into persistent fields.
 * Control runs from the verb through ShowFieldsEditor, which makes a short-lived designer of the
 * class the virtual GetDSDesignerClass answers, to Execute, which shows the form. The form keeps
 * no copy of the fields besides the names it lists: its buttons call back into the designer, and
 * the list is then refilled from the dataset. The steps of AddAllFields are virtual, and those
 * around the field creation are empty here.
 */
#include "rtl/design/dataset_editor.h"

#include <memory>

#include "rtl/db/field.h"
#include "rtl/db/field_defs.h"
#include "rtl/db/fields.h"
#include "rtl/design/messages.h"
#include "rtl/system/conversions.h"
#include "rtl/system/format.h"
#include "rtl/ui/button.h"
#include "rtl/ui/form.h"
#include "rtl/ui/list_box.h"

namespace rtl {

RTL_IMPLEMENT_CLASS(TDSDesigner)
RTL_IMPLEMENT_CLASS(TDataSetEditor)

namespace {

// The fields designer's dialog, in code: a list of the persistent fields and three buttons.
class TFieldsEditorForm : public TForm {
 public:
  explicit TFieldsEditorForm(TDSDesigner& Designer) : TForm(nullptr), FDesigner(Designer) {
    TDataSet& dataSet = *Designer.GetDataSet();
    SetName("FieldsEditor");
    SetCaption(Format(SFieldsEditorCaption,
                      {Designer.GetDesigner()->GetRoot()->GetName(), dataSet.GetName()}));
    SetBorderStyle(bsSizeable);
    FFieldList = CreateControl<TListBox>(this, "FieldList", this);
    FFieldList->SetOnClick([this](TObject*) { UpdateButtons(); });
    FAddAll = CreateControl<TButton>(this, "AddAllButton", this);
    FAddAll->SetCaption(SAddAllFieldsCaption);
    FAddAll->SetOnClick([this](TObject*) {
      FDesigner.AddAllFields();
      FillList();
    });
    FDelete = CreateControl<TButton>(this, "DeleteButton", this);
    FDelete->SetCaption(SDeleteFieldCaption);
    FDelete->SetOnClick([this](TObject*) {
      // The button is enabled just while an item is selected, so index is not negative here. The
      // field is looked up by the name shown, before the list is refilled.
      Integer index = FFieldList->GetItemIndex();
      FDesigner.DeleteField(
          FDesigner.GetDataSet()->GetFields()->FindField(FFieldList->GetItems()->Get(index)));
      FillList();
    });
    auto* close = CreateControl<TButton>(this, "CloseButton", this);
    close->SetCaption(SCloseCaption);
    close->SetDefault(true);
    close->SetCancel(true);
    close->SetModalResult(mrOk);
    // Comes last, because FillList ends in UpdateButtons, which uses FDelete.
    FillList();
  }

 private:
  void FillList() {
    TStrings& items = *FFieldList->GetItems();
    items.Clear();
    const TFields& fields = *FDesigner.GetDataSet()->GetFields();
    for (Integer i = 0; i < fields.GetCount(); ++i) items.Add(fields.GetField(i)->GetFieldName());
    UpdateButtons();
  }

  void UpdateButtons() { FDelete->SetEnabled(FFieldList->GetItemIndex() >= 0); }

  TDSDesigner& FDesigner;
  TListBox* FFieldList;
  TButton* FAddAll;
  TButton* FDelete;
};

}  // namespace

// --- TDSDesigner

TDSDesigner::TDSDesigner(TDataSet* ADataSet, IDesigner* ADesigner)
    : FDataSet(ADataSet), FDesigner(ADesigner) {}

TDSDesigner::~TDSDesigner() = default;

void TDSDesigner::Execute() {
  TFieldsEditorForm form(*this);
  form.ShowModal();
}

Integer TDSDesigner::AddAllFields() {
  BeginUpdateFieldDefs();
  FDataSet->GetFieldDefs()->Update();
  EndUpdateFieldDefs();
  Integer made = 0;
  BeginCreateFields();
  const TFieldDefs& defs = *FDataSet->GetFieldDefs();
  for (Integer i = 0; i < defs.GetCount(); ++i) {
    const TFieldDef& def = *defs.GetFieldDef(i);
    // Fields are matched by name: with definitions Id, Name and City and a field for Name, two are
    // made and Modified is called once.
    if (FDataSet->GetFields()->FindField(def.GetName()) != nullptr) continue;
    DoCreateField(def);
    ++made;
  }
  EndCreateFields();
  if (made > 0) FDesigner->Modified();
  return made;
}

void TDSDesigner::DeleteField(TField* Field) {
  delete Field;
  FDesigner->Modified();
}

void TDSDesigner::BeginUpdateFieldDefs() {}

void TDSDesigner::EndUpdateFieldDefs() {}

void TDSDesigner::BeginCreateFields() {}

TField* TDSDesigner::DoCreateField(const TFieldDef& Def) {
  TComponent* root = FDesigner->GetRoot();
  // Held by a smart pointer until it is named, so that an exception from FindComponent or SetName
  // frees the field; release then leaves it to root, its owner.
  std::unique_ptr<TField> field(Def.CreateField(root));
  // Named as the designer names fields; a name taken already gets a number.
  String base = FDataSet->GetName() + Def.GetName();
  String name = base;
  // If Data1Name is taken, the loop tries Data1Name1, then Data1Name2, until root has no component
  // of that name.
  for (Integer n = 1; root->FindComponent(name) != nullptr; ++n) name = base + IntToStr(n);
  field->SetName(name);
  return field.release();
}

void TDSDesigner::EndCreateFields() {}

bool TDSDesigner::SupportsAggregates() { return false; }

bool TDSDesigner::SupportsInternalCalc() { return false; }

// --- TDataSetEditor

TDataSetEditor::~TDataSetEditor() = default;

Integer TDataSetEditor::GetVerbCount() { return 1; }

String TDataSetEditor::GetVerb(Integer) { return SFieldsEditorVerb; }

void TDataSetEditor::ExecuteVerb(Integer) { ShowFieldsEditor(); }

TDSDesignerClass TDataSetEditor::GetDSDesignerClass() { return DSDesignerClass<TDSDesigner>(); }

void TDataSetEditor::ShowFieldsEditor() {
  auto* dataSet = dynamic_cast<TDataSet*>(GetComponent());
  if (dataSet == nullptr) throw EInvalidCast(SNotADataSet, {GetComponent()->GetName()});
  // The designer is freed when Execute returns or throws; a descendant's designer class takes
  // effect here.
  std::unique_ptr<TDSDesigner> designer(GetDSDesignerClass().Create(dataSet, GetDesigner()));
  designer->Execute();
}

}  // namespace rtl
