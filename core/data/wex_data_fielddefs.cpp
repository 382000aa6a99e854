// Field definitions and field creation of TWexCustomData: definitions rebuilt from persistent
// fields or copied from a parent's dataset field, internal-calculated definitions, fields hidden
// and tidied when they are made, fields added in code, and nested datasets.
#include <vector>

#include "core/data/wex_custom_data.h"
#include "rtl/db/field.h"
#include "rtl/db/field_defs.h"
#include "rtl/db/fields.h"
#include "rtl/db/object_fields.h"
#include "rtl/system/text.h"

namespace wex {

using namespace rtl;

namespace {

constexpr char DefaultInternalCalcNames[] = "RowLevel;RowOrder;RowState";

// The types whose display width UpdateFields manages.
bool IsTextLike(TFieldType DataType) {
  switch (DataType) {
    case ftString:
    case ftMemo:
    case ftFmtMemo:
    case ftWideString:
    case ftADT:
    case ftArray:
    case ftWideMemo:
      return true;
    default:
      return false;
  }
}

// A definition for each data and internal-calculated field of Fields, object fields' children
// as child definitions; calculated, lookup and aggregate fields get none.
void AddDefsFromFields(const TFields& Fields, TFieldDefs& Defs) {
  for (Integer i = 0; i < Fields.GetCount(); ++i) {
    const TField* field = Fields.GetField(i);
    const TFieldKind kind = field->GetFieldKind();
    if (kind != fkData && kind != fkInternalCalc) continue;
    TFieldDef* def = Defs.AddFieldDef();
    def->SetName(field->GetFieldName());
    def->SetDataType(field->GetDataType());
    def->SetSize(field->GetSize());
    TFieldAttributes attributes;
    if (field->GetRequired()) attributes.Include(faRequired);
    if (field->GetReadOnly()) attributes.Include(faReadonly);
    if (!field->GetVisible()) attributes.Include(faInvisible);
    def->SetAttributes(attributes);
    def->SetInternalCalcField(kind == fkInternalCalc);
    if (const auto* objectField = dynamic_cast<const TObjectField*>(field)) {
      AddDefsFromFields(*objectField->GetFields(), *def->GetChildDefs());
    }
    if (def->GetDataType() == ftArray) def->SetSize(def->GetChildDefs()->GetCount());
  }
}

// Makes invisible the fields whose definitions (children included) ask for it, and the
// internal-calculated fields. Fields are found by the definition's full name, so that a child
// definition names its own field and not a top-level one of the same name.
void HideFields(const TDataSet& DataSet, const TFieldDefs& Defs) {
  for (Integer i = 0; i < Defs.GetCount(); ++i) {
    const TFieldDef* def = Defs.GetFieldDef(i);
    if (TField* field = DataSet.FindField(def->GetFullName())) {
      if (def->GetAttributes().Contains(faInvisible) || field->GetFieldKind() == fkInternalCalc)
        field->SetVisible(false);
    }
    if (def->GetHasChildDefs()) HideFields(DataSet, *def->GetChildDefs());
  }
}

// The field of a temporary definition (read-only for calculated and lookup fields), of kind
// Kind and set up by SetUp. The definition is freed on every exit: the definitions are rebuilt
// from the fields when the dataset opens. A field whose set-up fails is deleted again.
template <class TSetUp>
TField* AddDefinedField(TDataSet& DataSet, const String& FieldName, TFieldType DataType,
                        Integer Size, TFieldKind Kind, TSetUp&& SetUp) {
  std::unique_ptr<TFieldDef> definition(DataSet.GetFieldDefs()->AddFieldDef());
  definition->SetName(FieldName);
  definition->SetDataType(DataType);
  definition->SetSize(Size);
  if (Kind != fkData) definition->SetAttributes({faReadonly});
  std::unique_ptr<TField> field(definition->CreateField(&DataSet));
  field->SetFieldKind(Kind);
  SetUp(*field);
  return field.release();
}

void NoSetUp(TField&) {}

}  // namespace

// --- Definitions

void TWexCustomData::InternalInitFieldDefs() {
  InitFieldDefsFromDataSetField();
  InitFieldDefsFromFields();
  InitInternalCalcFieldDefs();
}

void TWexCustomData::InitFieldDefsFromDataSetField() {
  const TDataSetField* dataSetField = GetDataSetField();
  if (GetFieldDefs()->GetCount() != 0 || dataSetField == nullptr) return;
  const TDataSet* parent = dataSetField->GetDataSet();
  if (parent == nullptr) return;
  // By full name, so that a dataset field inside an object field finds its definition too.
  const TFieldDef* def = parent->GetFieldDefList()->FieldByName(dataSetField->GetFullName());
  GetFieldDefs()->Assign(def->GetChildDefs());
}

void TWexCustomData::InitFieldDefsFromFields() {
  TFieldDefs* defs = GetFieldDefs();
  const TFields* fields = GetFields();
  if (defs->GetCount() < fields->GetCount()) defs->Clear();
  if (defs->GetCount() != 0) return;
  defs->BeginUpdate();
  try {
    AddDefsFromFields(*fields, *defs);
  } catch (...) {
    defs->EndUpdate();
    throw;
  }
  defs->EndUpdate();
}

void TWexCustomData::InitInternalCalcFieldDefs() {
  const String names = GetInternalCalcFieldNames();
  std::vector<String> calcNames;
  for (std::size_t position = 0; position < names.size();)
    calcNames.push_back(ExtractFieldName(names, position));
  TFieldDefs* defs = GetFieldDefs();
  for (Integer i = 0; i < defs->GetCount(); ++i) {
    TFieldDef* def = defs->GetFieldDef(i);
    for (const String& name : calcNames) {
      if (SameName(def->GetName(), name)) {
        def->SetInternalCalcField(true);
        break;
      }
    }
  }
}

String TWexCustomData::DefaultInternalCalcFieldNames() const { return DefaultInternalCalcNames; }

String TWexCustomData::GetInternalCalcFieldNames() const {
  return FInternalCalcFieldNames.empty() ? DefaultInternalCalcFieldNames()
                                         : FInternalCalcFieldNames;
}

void TWexCustomData::SetInternalCalcFieldNames(const String& Value) {
  const String names = Value == DefaultInternalCalcFieldNames() ? String() : Value;
  if (names == FInternalCalcFieldNames) return;
  FInternalCalcFieldNames = names;
  InitInternalCalcFieldDefs();
}

void TWexCustomData::DefChanged(TObject*) { FStoreDefs = true; }

// --- Fields

void TWexCustomData::CreateFields() {
  FInitCreateFields = GetFields()->GetCount() == 0;
  Inherited::CreateFields();
  if (GetFields()->GetCount() == 0) return;
  // Only the first fields made are hidden (or any while designing), so that an application
  // that later shows a hidden field keeps it shown.
  if (FInitCreateFields || GetComponentState().Contains(csDesigning))
    HideFields(*this, *GetFieldDefs());
  UpdateDataSetFields();
  UpdateFields();
}

void TWexCustomData::UpdateDataSetFields() {
  TFieldList* list = GetFieldList();
  for (Integer i = 0; i < list->GetCount(); ++i) {
    const auto* dataSetField = dynamic_cast<const TDataSetField*>(list->GetField(i));
    if (dataSetField == nullptr) continue;
    TDataSet* nested = dataSetField->GetNestedDataSet();
    if (nested != nullptr && nested->GetFieldDefs()->GetCount() == 0) nested->RemoveFields();
  }
}

void TWexCustomData::UpdateFields() {
  TFieldList* list = GetFieldList();
  DisableControls();
  try {
    for (Integer i = 0; i < list->GetCount(); ++i) {
      TField* field = list->GetField(i);
      const String label = field->GetDisplayLabel();
      if (!label.empty() && label.front() == '_') field->SetDisplayLabel(label.substr(1));
      if (IsTextLike(field->GetDataType())) {
        field->SetDisplayWidth(0);
        if (FDefaultWidth > 0 && field->GetDisplayWidth() > FDefaultWidth)
          field->SetDisplayWidth(FDefaultWidth);
      }
    }
  } catch (...) {
    EnableControls();
    throw;
  }
  EnableControls();
}

void TWexCustomData::SetDefaultWidth(Integer Value) {
  if (Value < 0) Value = 0;
  if (Value == FDefaultWidth) return;
  FDefaultWidth = Value;
  UpdateFields();
}

// --- Adding fields in code

TField* TWexCustomData::AddDataField(const String& FieldName, TFieldType DataType, Integer Size) {
  CheckInactive();
  return AddDefinedField(*this, FieldName, DataType, Size, fkData, NoSetUp);
}

TField* TWexCustomData::AddCalcField(const String& FieldName, TFieldType DataType, Integer Size) {
  CheckInactive();
  return AddDefinedField(*this, FieldName, DataType, Size, fkCalculated, NoSetUp);
}

TField* TWexCustomData::AddLookupField(const String& FieldName, TFieldType DataType, Integer Size,
                                       TDataSet* LookupDataSet, const String& KeyFields,
                                       const String& LookupKeyFields,
                                       const String& LookupResultField) {
  CheckInactive();
  return AddDefinedField(*this, FieldName, DataType, Size, fkLookup, [&](TField& Field) {
    Field.SetLookupDataSet(LookupDataSet);
    Field.SetKeyFields(KeyFields);
    Field.SetLookupKeyFields(LookupKeyFields);
    Field.SetLookupResultField(LookupResultField);
  });
}

void TWexCustomData::AddAllFields() {
  CheckInactive();
  GetFieldDefs()->SetUpdated(false);
  GetFieldDefs()->Update();
  CreateFields();
}

// --- Nested datasets

void TWexCustomData::InitNestedDataSet(TDataSet* NestedDataSet, TDataSetField* DataSetField) {
  DoOnCreateNestedDataSet(NestedDataSet, DataSetField);
}

void TWexCustomData::DoOnCreateNestedDataSet(TDataSet* NestedDataSet, TDataSetField* DataSetField) {
  if (FOnCreateNested) FOnCreateNested(this, NestedDataSet, DataSetField);
}

}  // namespace wex
