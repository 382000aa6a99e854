// TWexCustomDataProvider: the base of the data providers, the components that let an
// object-backed dataset show application objects as rows. A dataset hands its provider one
// instance, the container (wex_data_instance.h); the provider answers which container class it
// accepts (GetDataClass), which class its row objects have (ItemClass), how many rows there are
// and which object stands at a row, and how a row is inserted or deleted. The field definitions
// and the cells are the descendants' (TWexCommonDataProvider gives the property model).
//
//   TWexListProvider* provider = TWexListProvider::CreateFor(Form, TCustomer::StaticClass());
//   dataSet->SetDataProvider(provider);      // the dataset joins the provider (AddDataSet)
//   dataSet->SetDataInstance(&customers);    // the provider checks it (SetInstance)
//
// Any number of datasets may attach to one provider; each hears of every change of the
// provider's shape (FieldDefsChanged) through IWexProviderClient. The provider owns neither its
// datasets nor its instance.
//
// Record indexes: Index is the row's 0-based position in the container (in the pivot layout,
// the position of the property path among the rows).
#pragma once

#include <memory>
#include <vector>

#include "core/export.h"
#include "core/list/wex_data_instance.h"
#include "core/list/wex_provider_client.h"
#include "rtl/classes/component.h"
#include "rtl/classes/string_list.h"
#include "rtl/db/field.h"
#include "rtl/db/field_defs.h"

namespace wex {

class WEXCORE_API TWexCustomDataProvider : public rtl::TComponent {
  RTL_DECLARE_CLASS(TWexCustomDataProvider, rtl::TComponent)

 public:
  explicit TWexCustomDataProvider(rtl::TComponent* AOwner);
  // The attached datasets drop their reference through the free notification they asked for.
  ~TWexCustomDataProvider() override;

  // --- The datasets. AddDataSet appends DataSet and sets its provider reference to this
  // provider; RemoveDataSet clears the reference and takes DataSet out. Only a dataset's
  // SetDataProvider calls them.
  void AddDataSet(IWexProviderClient* DataSet);
  void RemoveDataSet(IWexProviderClient* DataSet);
  rtl::Integer GetDataSetCount() const { return static_cast<rtl::Integer>(FDataSets.size()); }

  // --- The instance. SetInstance takes AInstance when it is nil, when there is no DataClass,
  // when it is an object of DataClass, or when DataClass is a generic class (a name with '<');
  // otherwise it raises EDatabaseError "'<class>' is not a valid class type - expected
  // '<DataClass>'" and keeps its instance, item class and pivot names. Taking nil resets the
  // item class to the default; taking an instance while the item class is nil detects it. Giving
  // the same instance again does nothing. The datasets are not told: they take care of their
  // own field definitions.
  const TDataInstance& GetInstance() const { return FInstance; }
  void SetInstance(const TDataInstance& AInstance);

  // --- The row class. ItemClass is the current one; SetItemClass(nil) stands for the default
  // (GetItemClass) and a change tells every dataset (FieldDefsChanged).
  rtl::TClass ItemClass() const { return FItemClass != nullptr ? FItemClass : GetItemClass(); }
  void SetItemClass(rtl::TClass Value);

  // --- The layout in which the properties are rows and the objects columns. Declared here,
  // published by the providers that offer it; a change tells every dataset.
  bool GetPivotTable() const { return FPivotTable; }
  void SetPivotTable(bool Value);

  // Tells every attached dataset, the last attached first, that the shape changed, then drops
  // the pivot names.
  virtual void FieldDefsChanged();

  // --- What the provider accepts and gives.
  // True when the provider has no item class and would detect it from its instance.
  virtual bool GetAutoDetect() const;
  // The container class accepted; nil: any instance.
  virtual rtl::TClass GetDataClass() const;
  // The default item class; nil here.
  virtual rtl::TClass GetItemClass() const;
  virtual rtl::Integer GetItemCount() const;
  // The row object at Index, or nil.
  virtual rtl::TObject* GetItemValue(rtl::Integer Index) const;
  // For the designer: the name of DataClass, or "<None>"; the name of the item class, or
  // "<Auto>" while it is detected, "<None>" otherwise.
  virtual rtl::String GetMinDataClass() const;
  virtual rtl::String GetMinItemClass() const;
  // The number of pivot rows (the pivot names held).
  virtual rtl::Integer GetPropCount();
  // GetPropCount in the pivot layout, GetItemCount otherwise.
  virtual rtl::Integer GetRecordCount();

  // --- The dataset's data operations (see TWexCommonDataProvider).
  virtual void AddFieldDefs(rtl::TFieldDefs* FieldDefs) = 0;
  virtual void GetFieldData(rtl::Integer Index, rtl::TField* Field, rtl::Variant& Data) = 0;
  virtual void SetFieldData(rtl::Integer Index, rtl::TField* Field, const rtl::Variant& Data) = 0;
  virtual void InsertItem(rtl::Integer Index) = 0;
  virtual void DeleteItem(rtl::Integer Index) = 0;

 protected:
  // Drops the pivot names.
  virtual void ClearPropNames();
  // The item class found in the instance; nil here.
  virtual rtl::TClass DetectItemClass() const;

  // A new provider of class P owned by AOwner, with AItemClass as its item class.
  template <class P>
  static P* NewFor(rtl::TComponent* AOwner, rtl::TClass AItemClass) {
    auto provider = std::make_unique<P>(AOwner);
    provider->SetItemClass(AItemClass);
    return provider.release();
  }

  // The pivot names: one property path per pivot row.
  rtl::TStringList& PropNames() { return *FPropNames; }
  const rtl::TStringList& PropNames() const { return *FPropNames; }

  // The instance as an object of class T, or nil (also for an array instance).
  template <class T>
  T* InstanceAs() const {
    rtl::TObject* object = FInstance.GetObject();
    return rtl::Is<T>(object) ? static_cast<T*>(object) : nullptr;
  }

 private:
  std::vector<IWexProviderClient*> FDataSets;
  TDataInstance FInstance;
  // Nil while the item class is the default.
  rtl::TClass FItemClass = nullptr;
  bool FPivotTable = false;
  std::unique_ptr<rtl::TStringList> FPropNames;
};

}  // namespace wex
