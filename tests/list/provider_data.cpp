/*
 * A dataset for tests that leaves counting, reading, writing, inserting and deleting records to a
 * data provider, through handlers set in its constructor. OpenFromProvider builds the fields from
 * the provider and opens the dataset. A call of FieldDefsChanged closes it and drops the
 * definitions, so it must be opened again before use.
 */
#include "provider_data.h"

#include "rtl/db/field.h"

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
  // Closes before detaching, while the handlers can still reach the provider.
  Close();
  if (FProvider != nullptr) FProvider->RemoveDataSet(this);
}

void TProviderData::OpenFromProvider() {
  // Without this, definitions left from an earlier opening would remain beside the new ones.
  GetFieldDefs()->Clear();
  FProvider->AddFieldDefs(GetFieldDefs());
  Open();
}

void TProviderData::FieldDefsChanged() {
  ++ShapeChanges;
  Close();
  GetFieldDefs()->Clear();
}

std::unique_ptr<TProviderData> OpenOver(TWexCustomDataProvider& Provider, TObject* Instance) {
  Provider.SetInstance(Instance);
  auto data = std::make_unique<TProviderData>(&Provider);
  data->OpenFromProvider();
  return data;
}

// Walks the dataset from first to last record and leaves it at the end; an empty dataset gives an
// empty vector.
std::vector<String> Column(TDataSet& DataSet, const char* Name) {
  std::vector<String> values;
  for (DataSet.First(); !DataSet.GetEof(); DataSet.Next())
    values.push_back(DataSet.FieldByName(Name)->GetAsString());
  return values;
}

}  // namespace list_test
