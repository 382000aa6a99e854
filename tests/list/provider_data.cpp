#include "provider_data.h"

namespace list_test {

TProviderData::TProviderData(TWexCustomDataProvider* Provider) : TWexData(nullptr) {
  Provider->AddDataSet(this);
  SetOnCountRecords([this](TDataSet*, Integer& Count) { Count = FProvider->GetRecordCount(); });
  SetOnGetFieldData([this](TDataSet*, Integer Index, TField* Field, Variant& Data) {
    FProvider->GetFieldData(Index, Field, Data);
  });
  SetOnSetFieldData([this](TDataSet*, Integer Index, TField* Field, const Variant& Data) {
    FProvider->SetFieldData(Index, Field, Data);
  });
  SetOnInsertRecord([this](TDataSet*, Integer Index) { FProvider->InsertItem(Index); });
  SetOnDeleteRecord([this](TDataSet*, Integer Index) { FProvider->DeleteItem(Index); });
}

TProviderData::~TProviderData() {
  Close();
  if (FProvider != nullptr) FProvider->RemoveDataSet(this);
}

void TProviderData::OpenFromProvider() {
  GetFieldDefs()->Clear();
  FProvider->AddFieldDefs(GetFieldDefs());
  Open();
}

void TProviderData::FieldDefsChanged() {
  ++ShapeChanges;
  Close();
  GetFieldDefs()->Clear();
}

}  // namespace list_test
