// TWexCommonDataProvider: reading and writing cells. The first read of a field works out what
// its cells are (a special field, a pivot column, a property path) and keeps that plan until
// the field goes away or the provider's shape changes.
#include "core/list/wex_common_data_provider.h"
#include "rtl/system/conversions.h"

namespace wex {

using namespace rtl;

TWexCommonDataProvider::TCellPlan& TWexCommonDataProvider::PlanOf(TField* Field) {
  // A column read row after row asks for the same plan again and again.
  if (Field == FLastField) return *FLastPlan;
  if (auto found = FPlans.find(Field); found != FPlans.end()) return Remember(Field, found->second);
  // Names compare exactly, letter case included.
  const String name = Field->GetFullName();
  TCellPlan plan;
  const String values = GetValuesFieldName();
  if (FAddIndexField && name == GetIndexFieldName()) {
    plan.Kind = ckIndex;
  } else if (FAddRecNoField && name == GetRecNoFieldName()) {
    plan.Kind = ckRecNo;
  } else if (ItemClass() == nullptr) {
    plan.Kind = ckUnknown;
  } else if (FAddClassField && name == GetClassFieldName()) {
    plan.Kind = ckClass;
  } else if (!GetPivotTable()) {
    plan.Kind = ckProperty;
    plan.Path = TPropPath(name);
  } else if (name == GetNamesFieldName()) {
    plan.Kind = ckNames;
  } else if (name.starts_with(values)) {
    // "_Values" is item 0, "_Values_1" item 1: the number after the separator.
    plan.Kind = ckValues;
    plan.Item =
        name.size() > values.size() + 1 ? StrToIntDef(name.substr(values.size() + 1), 0) : 0;
  }
  Field->FreeNotification(this);
  return Remember(Field, FPlans.emplace(Field, std::move(plan)).first->second);
}

TWexCommonDataProvider::TCellPlan& TWexCommonDataProvider::Remember(TComponent* Field,
                                                                    TCellPlan& Plan) {
  FLastField = Field;
  FLastPlan = &Plan;
  return Plan;
}

TPropPath& TWexCommonDataProvider::PivotPathOf(Integer Index) {
  FPivotPaths.resize(static_cast<std::size_t>(PropNames().GetCount()));
  std::optional<TPropPath>& path = FPivotPaths[static_cast<std::size_t>(Index)];
  if (!path) path.emplace(PropNames().Get(Index));
  return *path;
}

void TWexCommonDataProvider::GetFieldData(Integer Index, TField* Field, Variant& Data) {
  TCellPlan& plan = PlanOf(Field);
  const TClass itemClass = ItemClass();
  switch (plan.Kind) {
    case ckIndex:
      Data = Index;
      return;
    case ckRecNo:
      Data = Index + 1;
      return;
    case ckClass:
      if (GetPivotTable()) {
        Data = itemClass->ClassName();
      } else if (TObject* item = GetItemValue(Index)) {
        Data = item->ClassName();
      }
      return;
    case ckNames:
      if (Index >= 0 && Index < PropNames().GetCount()) Data = PropNames().Get(Index);
      return;
    case ckValues: {
      // A value column of an item that no longer exists, or a row past the pivot names, reads
      // as it came.
      if (plan.Item < 0 || plan.Item >= GetItemCount()) return;
      if (Index < 0 || Index >= PropNames().GetCount()) return;
      TObject* item = GetItemValue(plan.Item);
      if (Is(item, itemClass)) Data = ReadPath(item, PivotPathOf(Index));
      return;
    }
    case ckProperty: {
      TObject* item = GetItemValue(Index);
      if (Is(item, itemClass)) Data = ReadPath(item, plan.Path);
      return;
    }
    case ckUnknown:
      return;
  }
}

void TWexCommonDataProvider::SetFieldData(Integer Index, TField* Field, const Variant& Data) {
  TCellPlan& plan = PlanOf(Field);
  const TClass itemClass = ItemClass();
  if (plan.Kind == ckValues) {
    if (plan.Item < 0 || plan.Item >= GetItemCount()) return;
    if (Index < 0 || Index >= PropNames().GetCount()) return;
    TObject* item = GetItemValue(plan.Item);
    if (Is(item, itemClass)) WritePath(item, PivotPathOf(Index), Data);
  } else if (plan.Kind == ckProperty) {
    TObject* item = GetItemValue(Index);
    if (Is(item, itemClass)) WritePath(item, plan.Path, Data);
  }
}

void TWexCommonDataProvider::ClearPlans() {
  for (const auto& [field, plan] : FPlans) field->RemoveFreeNotification(this);
  FPlans.clear();
  FLastField = nullptr;
}

void TWexCommonDataProvider::ClearPropNames() {
  TWexCustomDataProvider::ClearPropNames();
  FPivotPaths.clear();
  ClearPlans();
}

void TWexCommonDataProvider::Notification(TComponent* AComponent, TOperation Operation) {
  TWexCustomDataProvider::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FLastField) FLastField = nullptr;
  FPlans.erase(AComponent);
}

}  // namespace wex
