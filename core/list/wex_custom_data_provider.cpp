#include "core/list/wex_custom_data_provider.h"

#include <algorithm>

#include "core/list/messages.h"
#include "rtl/db/db_error.h"
#include "rtl/typinfo/register.h"

namespace wex {

using namespace rtl;

IWexProviderClient::~IWexProviderClient() = default;

RTL_IMPLEMENT_CLASS(TWexCustomDataProvider)
RTL_PUBLISHED(TWexCustomDataProvider) {
  P.Property("MinDataClass", &TWexCustomDataProvider::GetMinDataClass);
  P.Property("MinItemClass", &TWexCustomDataProvider::GetMinItemClass);
}

TWexCustomDataProvider::TWexCustomDataProvider(TComponent* AOwner)
    : TComponent(AOwner), FPropNames(std::make_unique<TStringList>()) {}

TWexCustomDataProvider::~TWexCustomDataProvider() = default;

void TWexCustomDataProvider::AddDataSet(IWexProviderClient* DataSet) {
  if (DataSet == nullptr) return;
  FDataSets.push_back(DataSet);
  DataSet->ProviderAttached(this);
}

void TWexCustomDataProvider::RemoveDataSet(IWexProviderClient* DataSet) {
  if (DataSet == nullptr) return;
  DataSet->ProviderAttached(nullptr);
  std::erase(FDataSets, DataSet);
}

void TWexCustomDataProvider::SetInstance(const TDataInstance& AInstance) {
  if (AInstance == FInstance) return;
  const TClass dataClass = GetDataClass();
  const bool accepted = dataClass == nullptr || AInstance.IsNil() ||
                        Is(AInstance.GetObject(), dataClass) ||
                        dataClass->ClassName().find('<') != String::npos;
  if (!accepted)
    DatabaseErrorFmt(SInvalidClassType, {AInstance.GetClassName(), dataClass->ClassName()}, this);
  FInstance = AInstance;
  if (FInstance.IsNil()) {
    FItemClass = nullptr;
  } else if (ItemClass() == nullptr) {
    FItemClass = DetectItemClass();
  }
  ClearPropNames();
}

void TWexCustomDataProvider::SetItemClass(TClass Value) {
  if ((Value != nullptr ? Value : GetItemClass()) == ItemClass()) return;
  FItemClass = Value;
  FieldDefsChanged();
}

void TWexCustomDataProvider::SetPivotTable(bool Value) {
  if (Value == FPivotTable) return;
  FPivotTable = Value;
  FieldDefsChanged();
}

void TWexCustomDataProvider::FieldDefsChanged() {
  // A dataset's FieldDefsChanged may detach another; walk a copy, the last attached first.
  const std::vector<IWexProviderClient*> dataSets = FDataSets;
  for (auto it = dataSets.rbegin(); it != dataSets.rend(); ++it) {
    if (std::find(FDataSets.begin(), FDataSets.end(), *it) != FDataSets.end())
      (*it)->FieldDefsChanged();
  }
  ClearPropNames();
}

bool TWexCustomDataProvider::GetAutoDetect() const { return ItemClass() == nullptr; }

TClass TWexCustomDataProvider::GetDataClass() const { return nullptr; }

TClass TWexCustomDataProvider::GetItemClass() const { return nullptr; }

Integer TWexCustomDataProvider::GetItemCount() const { return 0; }

TObject* TWexCustomDataProvider::GetItemValue(Integer) const { return nullptr; }

String TWexCustomDataProvider::GetMinDataClass() const {
  const TClass dataClass = GetDataClass();
  return dataClass != nullptr ? dataClass->ClassName() : String("<None>");
}

String TWexCustomDataProvider::GetMinItemClass() const {
  if (const TClass itemClass = ItemClass()) return itemClass->ClassName();
  return GetAutoDetect() ? "<Auto>" : "<None>";
}

Integer TWexCustomDataProvider::GetPropCount() { return FPropNames->GetCount(); }

Integer TWexCustomDataProvider::GetRecordCount() {
  return FPivotTable ? GetPropCount() : GetItemCount();
}

void TWexCustomDataProvider::ClearPropNames() { FPropNames->Clear(); }

TClass TWexCustomDataProvider::DetectItemClass() const { return nullptr; }

}  // namespace wex
