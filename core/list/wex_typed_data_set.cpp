// The typed datasets: the built-in provider made on first use, the typed instances and events,
// CreateFor, and the table's own list.
#include "core/list/wex_typed_data_set.h"

namespace wex {

using namespace rtl;

RTL_IMPLEMENT_CLASS(TWexCommonDataSet)
RTL_IMPLEMENT_CLASS(TWexCustomArray)
RTL_IMPLEMENT_CLASS(TWexArray)
RTL_IMPLEMENT_CLASS(TWexCustomList)
RTL_IMPLEMENT_CLASS(TWexList)
RTL_IMPLEMENT_CLASS(TWexCustomTable)
RTL_IMPLEMENT_CLASS(TWexTable)
RTL_IMPLEMENT_CLASS(TWexCustomObject)
RTL_IMPLEMENT_CLASS(TWexObject)
RTL_IMPLEMENT_CLASS(TWexCustomCollection)
RTL_IMPLEMENT_CLASS(TWexCollection)
RTL_REGISTER_CLASS(TWexArray);
RTL_REGISTER_CLASS(TWexList);
RTL_REGISTER_CLASS(TWexTable);
RTL_REGISTER_CLASS(TWexObject);
RTL_REGISTER_CLASS(TWexCollection);

TWexCommonDataSet::~TWexCommonDataSet() = default;

// --- What the typed datasets share

namespace {

// The name every built-in provider carries.
constexpr char SInternalDataProviderName[] = "InternalDataProvider";

// Makes a dataset of class D owned by AOwner and runs SetUp on it; when SetUp fails, the dataset
// is freed again and the error propagates.
template <class D, class F>
D* MakeTypedDataSet(TComponent* AOwner, F SetUp) {
  std::unique_ptr<D> dataSet(new D(AOwner));
  SetUp(*dataSet);
  return dataSet.release();
}

template <class TInstance>
TInstance FromInstance(const TDataInstance& Value) {
  if constexpr (std::is_same_v<TInstance, TObjectArray*>) {
    return Value.GetArray();
  } else {
    // The provider accepted the instance, so it is of the container's class.
    return static_cast<TInstance>(Value.GetObject());
  }
}

}  // namespace

template <class TInstance, class TProvider, class TAssigned>
TWexTypedDataSet<TInstance, TProvider, TAssigned>::~TWexTypedDataSet() {
  Destroying();
  Close();
  DestroyDataProvider();
}

template <class TInstance, class TProvider, class TAssigned>
TProvider* TWexTypedDataSet<TInstance, TProvider, TAssigned>::GetDataProvider() const {
  // The built-in provider, unless the application attached another through the general
  // SetDataProvider; one that is not of the built-in class reads as none.
  return dynamic_cast<TProvider*>(TWexCommonDataSet::GetDataProvider());
}

template <class TInstance, class TProvider, class TAssigned>
void TWexTypedDataSet<TInstance, TProvider, TAssigned>::PrepareCompanions() const {
  // While the dataset is destroyed, a provider already freed is not made again.
  if (!GetComponentState().Contains(csDestroying)) FBuiltInProvider.Get();
}

template <class TInstance, class TProvider, class TAssigned>
std::unique_ptr<TProvider> TWexTypedDataSet<TInstance, TProvider, TAssigned>::MakeDataProvider() {
  std::unique_ptr<TProvider> made = CreateDataProvider();
  if (!made) return made;
  made->SetSubComponent(true);
  made->SetName(SInternalDataProviderName);
  // Made on first use, before the dataset has an instance or definitions from a provider:
  // attaching it only links the two.
  AttachDataProvider(made.get());
  return made;
}

template <class TInstance, class TProvider, class TAssigned>
std::unique_ptr<TProvider> TWexTypedDataSet<TInstance, TProvider, TAssigned>::CreateDataProvider() {
  return std::make_unique<TProvider>(nullptr);
}

template <class TInstance, class TProvider, class TAssigned>
void TWexTypedDataSet<TInstance, TProvider, TAssigned>::DestroyDataProvider() {
  SetDataProvider(nullptr);
  FBuiltInProvider.Reset();
}

template <class TInstance, class TProvider, class TAssigned>
TInstance TWexTypedDataSet<TInstance, TProvider, TAssigned>::GetDataInstance() {
  return FromInstance<TInstance>(TWexCommonDataSet::GetDataInstance());
}

template <class TInstance, class TProvider, class TAssigned>
void TWexTypedDataSet<TInstance, TProvider, TAssigned>::SetDataInstance(TAssigned Value) {
  TWexCommonDataSet::SetDataInstance(TDataInstance(std::move(Value)));
}

template <class TInstance, class TProvider, class TAssigned>
void TWexTypedDataSet<TInstance, TProvider, TAssigned>::DoOnInitInstance(
    TDataInstance& DataInstance, TClass& ItemClass) {
  // A handler given through TWexCustomDataSet's untyped OnInitInstance is asked as well.
  if (!FOnInitInstance) {
    TWexCommonDataSet::DoOnInitInstance(DataInstance, ItemClass);
    return;
  }
  // The instance arrives empty (InitInstance asks only a dataset without one).
  TAssigned supplied{};
  FOnInitInstance(this, supplied, ItemClass);
  DataInstance = TDataInstance(std::move(supplied));
}

template <class TInstance, class TProvider, class TAssigned>
void TWexTypedDataSet<TInstance, TProvider, TAssigned>::SetUpFor(TAssigned ADataInstance,
                                                                 TClass AItemClass) {
  GetDataProvider()->SetItemClass(AItemClass);
  SetDataInstance(std::move(ADataInstance));
}

template class TWexTypedDataSet<TObjectArray*, TWexArrayProvider, PObjectArray>;
template class TWexTypedDataSet<TList*, TWexListProvider>;
template class TWexTypedDataSet<TObject*, TWexObjectProvider>;
template class TWexTypedDataSet<TCollection*, TWexCollectionProvider>;

// --- The array, the list, the object and the collection

TWexCustomArray::~TWexCustomArray() = default;
TWexArray::~TWexArray() = default;
TWexCustomList::~TWexCustomList() = default;
TWexList::~TWexList() = default;
TWexCustomObject::~TWexCustomObject() = default;
TWexObject::~TWexObject() = default;
TWexCustomCollection::~TWexCustomCollection() = default;
TWexCollection::~TWexCollection() = default;

TWexCustomArray* TWexCustomArray::CreateFor(TComponent* AOwner, PObjectArray ADataInstance,
                                            TClass AItemClass) {
  return MakeTypedDataSet<TWexCustomArray>(
      AOwner, [&](TWexCustomArray& D) { D.SetUpFor(ADataInstance, AItemClass); });
}

TWexArray* TWexArray::CreateFor(TComponent* AOwner, PObjectArray ADataInstance, TClass AItemClass) {
  return MakeTypedDataSet<TWexArray>(AOwner,
                                     [&](TWexArray& D) { D.SetUpFor(ADataInstance, AItemClass); });
}

TWexCustomList* TWexCustomList::CreateFor(TComponent* AOwner, TList* ADataInstance,
                                          TClass AItemClass) {
  return MakeTypedDataSet<TWexCustomList>(
      AOwner, [&](TWexCustomList& D) { D.SetUpFor(ADataInstance, AItemClass); });
}

TWexList* TWexList::CreateFor(TComponent* AOwner, TList* ADataInstance, TClass AItemClass) {
  return MakeTypedDataSet<TWexList>(AOwner,
                                    [&](TWexList& D) { D.SetUpFor(ADataInstance, AItemClass); });
}

// The object and the collection take their item class from the instance.
TWexCustomObject* TWexCustomObject::CreateFor(TComponent* AOwner, TObject* ADataInstance) {
  return MakeTypedDataSet<TWexCustomObject>(
      AOwner, [&](TWexCustomObject& D) { D.SetDataInstance(ADataInstance); });
}

TWexObject* TWexObject::CreateFor(TComponent* AOwner, TObject* ADataInstance) {
  return MakeTypedDataSet<TWexObject>(AOwner,
                                      [&](TWexObject& D) { D.SetDataInstance(ADataInstance); });
}

TWexCustomCollection* TWexCustomCollection::CreateFor(TComponent* AOwner,
                                                      TCollection* ADataInstance) {
  return MakeTypedDataSet<TWexCustomCollection>(
      AOwner, [&](TWexCustomCollection& D) { D.SetDataInstance(ADataInstance); });
}

TWexCollection* TWexCollection::CreateFor(TComponent* AOwner, TCollection* ADataInstance) {
  return MakeTypedDataSet<TWexCollection>(
      AOwner, [&](TWexCollection& D) { D.SetDataInstance(ADataInstance); });
}

// --- The table

TWexCustomTable::~TWexCustomTable() {
  Destroying();
  Close();
  DestroyDataInstance();
}

TWexTable::~TWexTable() = default;

TWexCustomTable* TWexCustomTable::CreateFor(TComponent* AOwner, TClass AItemClass) {
  return MakeTypedDataSet<TWexCustomTable>(
      AOwner, [&](TWexCustomTable& D) { D.GetDataProvider()->SetItemClass(AItemClass); });
}

TWexTable* TWexTable::CreateFor(TComponent* AOwner, TClass AItemClass) {
  return MakeTypedDataSet<TWexTable>(
      AOwner, [&](TWexTable& D) { D.GetDataProvider()->SetItemClass(AItemClass); });
}

void TWexCustomTable::PrepareCompanions() const {
  TWexCustomList::PrepareCompanions();
  if (FTableListTaken || GetComponentState().Contains(csDestroying)) return;
  FTableListTaken = true;
  // Made on first use, also while the dataset opens: taken without the checks of
  // SetDataInstance, since nothing depends on the instance yet.
  const_cast<TWexCustomTable*>(this)->InternalSetDataInstance(&FTableList.Get());
}

TObjectList* TWexCustomTable::GetDataInstance() {
  PrepareCompanions();
  return static_cast<TObjectList*>(TWexCustomList::GetDataInstance());
}

std::unique_ptr<TObjectList> TWexCustomTable::CreateDataInstance() {
  return std::make_unique<TObjectList>(true);
}

void TWexCustomTable::DestroyDataInstance() {
  Close();
  InternalSetDataInstance(nullptr);
  FTableList.Reset();
  FTableListTaken = false;
}

void TWexCustomTable::InitInstance() {
  TWexListProvider* provider = GetDataProvider();
  if (provider == nullptr) return;
  TClass itemClass = provider->ItemClass();
  DoOnInitInstance(itemClass);
  provider->SetItemClass(itemClass);
}

void TWexCustomTable::DoOnInitInstance(TClass& ItemClass) {
  if (FOnInitInstance) FOnInitInstance(this, ItemClass);
}

}  // namespace wex
