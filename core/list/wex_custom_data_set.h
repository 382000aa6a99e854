// TWexCustomDataSet: the virtual dataset whose data events are answered by a data provider
// instead of by the application's handlers. It holds the application's container (the
// instance, not owned) and the provider that reads and changes that kind of container (not
// owned either); the row count, every cell, every posted value and every inserted or deleted
// row go to the provider, and the field definitions come from the provider's item class.
//
//   TWexListProvider* provider = TWexListProvider::CreateFor(Form, TCustomer::StaticClass());
//   TWexDataSet* customers = new TWexDataSet(Form);
//   customers->SetDataProvider(provider);              // first the provider ...
//   customers->SetDataInstance(&list);                  // ... then the instance it accepts
//   customers->Open();                                 // one field per published property
//
// The instance the dataset works with is always one its provider has accepted: reading it
// offers the stored instance to the provider again, and an instance the provider refuses reads
// as none. Attaching another provider drops the instance. A dataset that has a provider with a
// known item class gives its field definitions even before it has an instance.
//
// An object property whose class the list-provider registry knows becomes a dataset field; its
// nested dataset is a TWexCustomDataSet with a provider of the registered class whose instance
// is the object the parent's current row holds, and it follows the parent from row to row.
#pragma once

#include "core/data/wex_custom_data.h"
#include "core/export.h"
#include "core/list/wex_provider_client.h"

namespace wex {

class TWexCustomDataProvider;

// Lets the application hand a dataset loaded from a form file its instance and item class:
// DataInstance arrives empty and ItemClass as the provider's current item class.
using TInitDataInstanceEvent =
    rtl::TEvent<void(rtl::TDataSet* DataSet, TDataInstance& DataInstance, rtl::TClass& ItemClass)>;

class WEXCORE_API TWexCustomDataSet : public TWexCustomData, public IWexProviderClient {
  RTL_DECLARE_CLASS(TWexCustomDataSet, TWexCustomData)

 public:
  explicit TWexCustomDataSet(rtl::TComponent* AOwner);
  // Closes the dataset and detaches the provider.
  ~TWexCustomDataSet() override;

  // --- The instance. Reading offers the stored instance to the provider; one it refuses is
  // dropped and reads as empty, and without a provider the instance is empty too. Writing a
  // different, non-empty instance needs a closed dataset (SDataSetOpen otherwise) and clears
  // the field definitions; one the provider refuses is dropped and its error raised (while
  // loading, handed to the exception handler instead).
  TDataInstance GetDataInstance();
  void SetDataInstance(const TDataInstance& Value);

  // --- The provider. Attaching one needs a closed dataset; the provider of before is told,
  // the field definitions are cleared and the instance dropped (UpdateInstance).
  TWexCustomDataProvider* GetDataProvider() const {
    PrepareCompanions();
    return FDataProvider;
  }
  void SetDataProvider(TWexCustomDataProvider* Value);

  // True for a dataset that owns its container (a table); such a dataset keeps its rows in the
  // form file also at design time.
  bool GetInternalDataInstance() const { return DoGetInternalDataInstance(); }
  // True when the attached provider is the dataset's own (a sub-component).
  bool GetInternalDataProvider() const;

  // What the attached provider calls when its shape changes: closes the dataset and clears its
  // field definitions.
  void FieldDefsChanged() override;

  // Rows can be read from the dataset while it has an instance, and stored into it at run
  // time, or at design time when it owns its container.
  bool GetDataReaded() override;
  bool GetDataStored() override;

  // What a nested dataset does when its parent moves to another row: takes the parent's new
  // object as its instance, and re-creates its fields when it has no definitions.
  void RefreshDataSetField() override;
  // Taking the dataset out of its parent's field clears its definitions and drops the
  // instance.
  void SetDataSetField(rtl::TDataSetField* Value) override;

  const TInitDataInstanceEvent& GetOnInitInstance() const { return FOnInitInstance; }
  void SetOnInitInstance(TInitDataInstanceEvent Value) { FOnInitInstance = std::move(Value); }

 protected:
  // --- The component and the framework.
  void Loaded() override;
  void Notification(rtl::TComponent* AComponent, rtl::TOperation Operation) override;
  void InternalInitFieldDefs() override;
  void InternalOpen() override;

  // --- The data operations, answered by the provider while there is an instance. Without one
  // the count and the value stay as they came, a posted value goes nowhere, and inserting or
  // deleting a row ends silently (Abort).
  void DoOnCountRecords(rtl::Integer& Count) override;
  void DoOnGetFieldData(rtl::Integer Index, rtl::TField* Field, rtl::Variant& Data) override;
  void DoOnSetFieldData(rtl::Integer Index, rtl::TField* Field, const rtl::Variant& Data) override;
  void DoOnInsertRecord(rtl::Integer Index) override;
  void DoOnDeleteRecord(rtl::Integer Index) override;
  // Gives a nested dataset the provider the list-provider registry names for its field's
  // property, then fires OnCreateNested.
  void DoOnCreateNestedDataSet(rtl::TDataSet* NestedDataSet,
                               rtl::TDataSetField* DataSetField) override;

  // --- Operations this class introduces.
  // Makes the companions a dataset owns (a typed dataset's provider, a table's list) the first
  // time anything needs them; GetDataProvider calls it, and every member reaches the provider
  // through GetDataProvider. Nothing here.
  virtual void PrepareCompanions() const {}
  // Closes the dataset and drops the instance; a dataset that finds its instance itself
  // overrides it.
  virtual void UpdateInstance();
  virtual bool DoGetInternalDataInstance() const { return false; }
  // Offers the application to supply the instance; called when loading ends.
  virtual void InitInstance();
  virtual void DoOnInitInstance(TDataInstance& DataInstance, rtl::TClass& ItemClass);

  // Takes Value as the instance and offers it to the provider, watching it when the provider's
  // containers are components.
  void InternalSetDataInstance(const TDataInstance& Value);
  // Attaches a provider the dataset made itself, to a dataset that has no instance and no
  // definitions from a provider yet: the provider hears of the dataset and is watched.
  void AttachDataProvider(TWexCustomDataProvider* Value);
  // The instance the parent's current row holds in this nested dataset's field, or empty.
  TDataInstance GetDataSetFieldInstance();

 private:
  void ProviderAttached(TWexCustomDataProvider* Provider) override { FDataProvider = Provider; }
  // The instance the provider accepts (see GetDataInstance), without a copy.
  const TDataInstance& AcceptedDataInstance();
  // The component Instance holds when the dataset watches it for its destruction (the
  // provider takes components), else nil.
  rtl::TComponent* WatchedComponent(const TDataInstance& Instance) const;
  // Moves each top-level definition named like a child of a later object definition behind
  // that object definition.
  void ReorderFieldDefs();

  TDataInstance FDataInstance;
  TWexCustomDataProvider* FDataProvider = nullptr;
  TInitDataInstanceEvent FOnInitInstance;
};

// TWexCustomDataSet for any provider component and any instance, with its properties published
// for the designer and for form files; it adds nothing else.
class WEXCORE_API TWexDataSet : public TWexCustomDataSet {
  RTL_DECLARE_CLASS(TWexDataSet, TWexCustomDataSet)

 public:
  using TWexCustomDataSet::TWexCustomDataSet;
  ~TWexDataSet() override;
};

}  // namespace wex
