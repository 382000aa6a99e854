// TWexDataList: an object-backed dataset over a list that a component holds, found without
// code. The designer picks the component (ListComponent), optionally a dotted path of object
// properties from it to the list (ListPropName), and a list provider (DataProvider); the
// dataset takes the object found there, of the provider's data class, as its instance.
//
//   auto* provider = new TWexStringListProvider(Form);
//   auto* lines = new TWexDataList(Form);
//   lines->SetDataProvider(provider);
//   lines->SetListComponent(Memo);
//   lines->SetListPropName("Lines");      // the memo's lines as rows
//   lines->Open();
//
// A path's last name may also be a list property of the list-property registry ("Fields" of a
// dataset, "Owner" of a component). Each change of the provider, the component or the path
// re-derives the instance; a path that does not resolve to an object of the provider's data
// class clears ListPropName, without an error. While the dataset is designed (and not loaded or
// destroyed) an empty path fills itself in when exactly one path is possible, and a path is
// cleared when there is no provider or no component. The component is watched: when it is
// destroyed the dataset is left without component and instance.
#pragma once

#include "core/export.h"
#include "core/list/wex_custom_data_set.h"

namespace wex {

class TWexCustomListProvider;

// Lets the application hand a data list loaded from a form file its instance and item class:
// DataInstance arrives nil and ItemClass as the provider's current item class.
using TInitDataListInstanceEvent =
    rtl::TEvent<void(rtl::TDataSet* DataSet, rtl::TObject*& DataInstance, rtl::TClass& ItemClass)>;

class WEXCORE_API TWexCustomDataList : public TWexCustomDataSet {
  RTL_DECLARE_CLASS(TWexCustomDataList, TWexCustomDataSet)

 public:
  explicit TWexCustomDataList(rtl::TComponent* AOwner);
  // Closes the dataset and lets the component go.
  ~TWexCustomDataList() override;

  // --- Where the list is. A non-nil component, or a non-empty path, needs a closed dataset
  // (SDataSetOpen otherwise); setting the current value again does nothing.
  rtl::TComponent* GetListComponent() const { return FListComponent; }
  void SetListComponent(rtl::TComponent* Value);
  const rtl::String& GetListPropName() const { return FListPropName; }
  void SetListPropName(const rtl::String& Value);
  // The class name of the instance, or empty while there is none.
  virtual rtl::String GetListClassName() const;
  // Adds to List every path that could be ListPropName for the current component and
  // provider: the component's published object properties of the provider's data class that
  // hold an object, those of the plain persistent objects it holds ("Font.Name"), then the
  // registered list properties of the component's class. Components, string lists and
  // collections held in properties are not walked into.
  virtual void GetListPropNames(rtl::TStrings* List);
  // The object at ListComponent and ListPropName, of the provider's data class, or nil.
  virtual rtl::TObject* GetListInstance();

  // --- The instance and the provider, typed.
  rtl::TObject* GetDataInstance() { return TWexCustomDataSet::GetDataInstance().GetObject(); }
  void SetDataInstance(rtl::TObject* Value) { TWexCustomDataSet::SetDataInstance(Value); }
  // The provider when it is a list provider, else nil.
  TWexCustomListProvider* GetDataProvider() const;
  void SetDataProvider(TWexCustomListProvider* Value);

  // The typed handler; without one, a handler given to TWexCustomDataSet's untyped
  // OnInitInstance is asked instead.
  const TInitDataListInstanceEvent& GetOnInitInstance() const { return FOnInitInstance; }
  void SetOnInitInstance(TInitDataListInstanceEvent Value) { FOnInitInstance = std::move(Value); }

  // Taking the dataset into a parent's field closes it and clears the component and the path:
  // a nested data list takes its instance from the parent.
  void SetDataSetField(rtl::TDataSetField* Value) override;

 protected:
  // Closes the dataset and derives the instance again (see the unit's comment).
  void UpdateInstance() override;
  void Notification(rtl::TComponent* AComponent, rtl::TOperation Operation) override;
  void DoOnInitInstance(TDataInstance& DataInstance, rtl::TClass& ItemClass) override;

 private:
  // The provider's data class, or nil without a provider.
  rtl::TClass ListDataClass() const;
  // Designed, and neither loaded nor destroyed.
  bool IsDesigningOnly() const;

  rtl::TComponent* FListComponent = nullptr;
  rtl::String FListPropName;
  TInitDataListInstanceEvent FOnInitInstance;
};

// TWexCustomDataList with its properties published for the designer and for form files.
class WEXCORE_API TWexDataList : public TWexCustomDataList {
  RTL_DECLARE_CLASS(TWexDataList, TWexCustomDataList)

 public:
  using TWexCustomDataList::TWexCustomDataList;
  ~TWexDataList() override;
};

}  // namespace wex
