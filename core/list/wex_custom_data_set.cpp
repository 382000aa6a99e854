// TWexCustomDataSet: the instance and the provider, their free notifications, the field
// definitions from the provider, the data operations and the nested datasets.
#include "core/list/wex_custom_data_set.h"

#include <functional>

#include "core/list/wex_custom_data_provider.h"
#include "core/list/wex_provider_list.h"
#include "rtl/db/field_defs.h"
#include "rtl/db/object_fields.h"
#include "rtl/typinfo/typinfo.h"

namespace wex {

using namespace rtl;

RTL_IMPLEMENT_CLASS(TWexCustomDataSet)
RTL_IMPLEMENT_CLASS(TWexDataSet)
RTL_REGISTER_CLASS(TWexDataSet);

TWexCustomDataSet::TWexCustomDataSet(TComponent* AOwner) : TWexCustomData(AOwner) {
  SetNestedDataSetClass(TWexCustomDataSet::StaticClass());
}

TWexCustomDataSet::~TWexCustomDataSet() {
  Destroying();
  Close();
  SetDataProvider(nullptr);
}

TWexDataSet::~TWexDataSet() = default;

// --- The instance

TDataInstance TWexCustomDataSet::GetDataInstance() { return AcceptedDataInstance(); }

const TDataInstance& TWexCustomDataSet::AcceptedDataInstance() {
  static const TDataInstance none;
  // Every cell asks: an instance the attached provider holds already needs no new offer (an
  // attached provider means the companions are made).
  if (FDataProvider != nullptr && FDataProvider->GetInstance() == FDataInstance) {
    return FDataInstance;
  }
  if (GetComponentState().Contains(csDestroying)) return FDataInstance;
  TWexCustomDataProvider* provider = GetDataProvider();
  if (provider == nullptr) return none;
  try {
    provider->SetInstance(FDataInstance);
  } catch (const Exception&) {
    // A provider that no longer accepts the instance: the dataset has none.
    FDataInstance = nullptr;
  }
  return FDataInstance;
}

void TWexCustomDataSet::SetDataInstance(const TDataInstance& Value) {
  // A built-in provider is made before the instance it is to accept.
  GetDataProvider();
  if (Value == FDataInstance) {
    InternalSetDataInstance(Value);
    return;
  }
  if (!Value.IsNil()) CheckInactive();
  InternalSetDataInstance(Value);
  FieldDefsChanged();
}

void TWexCustomDataSet::InternalSetDataInstance(const TDataInstance& Value) {
  const bool destroying = GetComponentState().Contains(csDestroying);
  if (Value != FDataInstance) {
    if (destroying) {
      FDataInstance = Value;
      return;
    }
    if (TComponent* watched = WatchedComponent(FDataInstance)) RemoveFreeNotification(watched);
    FDataInstance = Value;
    if (TComponent* watched = WatchedComponent(FDataInstance)) FreeNotification(watched);
  }
  TWexCustomDataProvider* provider = GetDataProvider();
  if (destroying || provider == nullptr) return;
  try {
    provider->SetInstance(Value);
  } catch (const Exception&) {
    InternalSetDataInstance({});
    if (!GetComponentState().Contains(csLoading)) throw;
    InternalHandleException();
  }
}

TComponent* TWexCustomDataSet::WatchedComponent(const TDataInstance& Instance) const {
  const TWexCustomDataProvider* provider = GetDataProvider();
  if (provider == nullptr) return nullptr;
  const TClass dataClass = provider->GetDataClass();
  if (dataClass == nullptr || !dataClass->InheritsFrom(TComponent::StaticClass())) return nullptr;
  // Watched before the provider has judged it: an object that is no component is not watched.
  return dynamic_cast<TComponent*>(Instance.GetObject());
}

void TWexCustomDataSet::UpdateInstance() {
  Close();
  SetDataInstance({});
}

// --- The provider

void TWexCustomDataSet::SetDataProvider(TWexCustomDataProvider* Value) {
  // Read through the getter, so that a built-in provider not made yet is made and attached
  // first, and then replaced, rather than made later over the one given here.
  TWexCustomDataProvider* old = GetDataProvider();
  if (Value == old) return;
  if (Value != nullptr) CheckInactive();
  if (old != nullptr) {
    RemoveFreeNotification(old);
    old->RemoveDataSet(this);
  }
  if (Value != nullptr) AttachDataProvider(Value);
  FieldDefsChanged();
  UpdateInstance();
}

void TWexCustomDataSet::AttachDataProvider(TWexCustomDataProvider* Value) {
  Value->AddDataSet(this);
  FreeNotification(Value);
}

bool TWexCustomDataSet::GetInternalDataProvider() const {
  const TWexCustomDataProvider* provider = FDataProvider;
  return provider != nullptr && provider->GetComponentStyle().Contains(csSubComponent);
}

void TWexCustomDataSet::FieldDefsChanged() {
  Close();
  GetFieldDefs()->Clear();
}

void TWexCustomDataSet::Notification(TComponent* AComponent, TOperation Operation) {
  TWexCustomData::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  // While this dataset is destroyed itself, only the plain references are dropped.
  if (AComponent == FDataInstance.GetObject()) {
    if (GetComponentState().Contains(csDestroying)) {
      FDataInstance = nullptr;
    } else {
      SetDataInstance({});
    }
  } else if (AComponent == FDataProvider) {
    // The provider is being destroyed: only its component part is left, and it lets its
    // datasets go itself. The dataset detaches as SetDataProvider(nil) would, without calling it.
    FDataProvider = nullptr;
    if (GetComponentState().Contains(csDestroying)) return;
    FieldDefsChanged();
    UpdateInstance();
  }
}

// --- Loading

void TWexCustomDataSet::Loaded() {
  InitInstance();
  TWexCustomData::Loaded();
}

void TWexCustomDataSet::InitInstance() {
  TWexCustomDataProvider* provider = GetDataProvider();
  if (provider == nullptr || !AcceptedDataInstance().IsNil()) return;
  TDataInstance instance;
  TClass itemClass = provider->ItemClass();
  DoOnInitInstance(instance, itemClass);
  if (instance.IsNil()) return;
  SetDataInstance(instance);
  provider->SetItemClass(itemClass);
}

void TWexCustomDataSet::DoOnInitInstance(TDataInstance& DataInstance, TClass& ItemClass) {
  if (FOnInitInstance) FOnInitInstance(this, DataInstance, ItemClass);
}

// --- Field definitions

void TWexCustomDataSet::InternalInitFieldDefs() {
  TWexCustomDataProvider* provider = GetDataProvider();
  const bool fromProvider = GetFieldDefs()->GetCount() == 0 && provider != nullptr &&
                            (!AcceptedDataInstance().IsNil() || !provider->GetAutoDetect());
  if (!fromProvider) {
    TWexCustomData::InternalInitFieldDefs();
    return;
  }
  provider->AddFieldDefs(GetFieldDefs());
  InitInternalCalcFieldDefs();
  ReorderFieldDefs();
}

void TWexCustomDataSet::ReorderFieldDefs() {
  TFieldDefs* defs = GetFieldDefs();
  for (Integer i = 0; i < defs->GetCount(); ++i) {
    TFieldDef* objectDef = defs->GetFieldDef(i);
    if (!objectDef->GetHasChildDefs()) continue;
    // Every definition below the object definition, depth first: a top-level definition of the
    // same name in front of the object definition moves to the end.
    std::function<void(const TFieldDefs&)> visit = [&](const TFieldDefs& Children) {
      for (Integer c = 0; c < Children.GetCount(); ++c) {
        const TFieldDef* child = Children.GetFieldDef(c);
        const Integer top = defs->IndexOf(child->GetName());
        if (top >= 0 && top < objectDef->GetIndex()) {
          defs->GetFieldDef(top)->SetIndex(defs->GetCount() - 1);
        }
        if (child->GetHasChildDefs()) visit(*child->GetChildDefs());
      }
    };
    visit(*objectDef->GetChildDefs());
    i = objectDef->GetIndex();
  }
}

// --- Opening

void TWexCustomDataSet::InternalOpen() {
  if (GetDataSetField() != nullptr) InternalSetDataInstance(GetDataSetFieldInstance());
  TWexCustomData::InternalOpen();
}

// --- The data operations

// AcceptedDataInstance has read the provider through GetDataProvider; it is there when the
// instance is.
void TWexCustomDataSet::DoOnCountRecords(Integer& Count) {
  if (AcceptedDataInstance().IsNil()) return;
  Count = FDataProvider->GetRecordCount();
}

void TWexCustomDataSet::DoOnGetFieldData(Integer Index, TField* Field, Variant& Data) {
  if (AcceptedDataInstance().IsNil()) return;
  FDataProvider->GetFieldData(Index, Field, Data);
}

void TWexCustomDataSet::DoOnSetFieldData(Integer Index, TField* Field, const Variant& Data) {
  if (AcceptedDataInstance().IsNil()) return;
  FDataProvider->SetFieldData(Index, Field, Data);
}

void TWexCustomDataSet::DoOnInsertRecord(Integer Index) {
  if (AcceptedDataInstance().IsNil()) Abort();
  FDataProvider->InsertItem(Index);
}

void TWexCustomDataSet::DoOnDeleteRecord(Integer Index) {
  if (AcceptedDataInstance().IsNil()) Abort();
  FDataProvider->DeleteItem(Index);
}

bool TWexCustomDataSet::GetDataReaded() { return !AcceptedDataInstance().IsNil(); }

bool TWexCustomDataSet::GetDataStored() {
  return !AcceptedDataInstance().IsNil() &&
         (!GetComponentState().Contains(csDesigning) || GetInternalDataInstance());
}

// --- Nested datasets

namespace {

// The declared class of the property that FullName reaches from ItemClass, one dotted segment
// at a time; nil when a segment names no property or a property of no class.
TClass PropertyClassOf(TClass ItemClass, std::string_view FullName) {
  TClass current = ItemClass;
  while (current != nullptr) {
    const std::size_t dot = FullName.find('.');
    PPropInfo info = GetPropInfo(current, FullName.substr(0, dot));
    if (info == nullptr || info->Kind() != tkClass) return nullptr;
    current = GetObjectPropClass(info);
    if (dot == std::string_view::npos) return current;
    FullName.remove_prefix(dot + 1);
  }
  return nullptr;
}

}  // namespace

void TWexCustomDataSet::DoOnCreateNestedDataSet(TDataSet* NestedDataSet,
                                                TDataSetField* DataSetField) {
  TWexCustomDataProvider* provider = GetDataProvider();
  auto* nested = dynamic_cast<TWexCustomDataSet*>(NestedDataSet);
  const TClass itemClass = provider != nullptr ? provider->ItemClass() : nullptr;
  if (nested != nullptr && itemClass != nullptr) {
    const TClass propClass = PropertyClassOf(itemClass, DataSetField->GetFullName());
    const String& name = DataSetField->GetFieldName();
    const TWexProviderClass providerClass =
        TWexProviderList::GetProviderClass(itemClass, name, propClass);
    // The registry holds provider classes only.
    if (providerClass != nullptr) {
      auto* made = static_cast<TWexCustomDataProvider*>(providerClass->Create(NestedDataSet));
      nested->SetDataProvider(made);
      if (TClass providerItemClass =
              TWexProviderList::GetProviderItemClass(itemClass, name, propClass)) {
        made->SetItemClass(providerItemClass);
      }
    }
  }
  TWexCustomData::DoOnCreateNestedDataSet(NestedDataSet, DataSetField);
}

TDataInstance TWexCustomDataSet::GetDataSetFieldInstance() {
  TDataSetField* field = GetDataSetField();
  if (field == nullptr) return {};
  auto* parent = dynamic_cast<TWexCustomDataSet*>(field->GetDataSet());
  if (parent == nullptr || parent->IsEmpty() || parent->GetState() == dsInsert) return {};
  Variant data = Null();
  parent->DoOnGetFieldData(parent->GetRecordIndex(), field, data);
  // Only an object reference read from the parent's row becomes an instance; any other value,
  // a number included, gives none.
  return data.VarType() == varObject ? TDataInstance(data.AsObject()) : TDataInstance();
}

void TWexCustomDataSet::RefreshDataSetField() {
  TDataSetField* field = GetDataSetField();
  if (!GetActive() || field == nullptr) return;
  const TDataInstance current = GetDataSetFieldInstance();
  if (current == FDataInstance) return;
  if (GetFieldDefs()->GetCount() != 0) {
    CheckBrowseMode();
    InternalSetDataInstance(current);
    RefreshDataSet();
    return;
  }
  SetActive(false);
  auto* parent = dynamic_cast<TWexCustomDataSet*>(field->GetDataSet());
  if (FDataProvider == nullptr && parent != nullptr) parent->DoOnCreateNestedDataSet(this, field);
  SetActive(true);
}

void TWexCustomDataSet::SetDataSetField(TDataSetField* Value) {
  const bool hadField = GetDataSetField() != nullptr;
  TWexCustomData::SetDataSetField(Value);
  if (Value == nullptr && hadField) {
    FieldDefsChanged();
    UpdateInstance();
  }
}

}  // namespace wex
