// TWexDataSet with a provider component: the instance and the provider and their order, free
// notification, field definitions from the provider, the data operations, nested datasets that
// follow the parent's row, OnInitInstance when loading ends, and where rows may be kept.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/list/wex_collection_provider.h"
#include "core/list/wex_custom_data_set.h"
#include "core/list/wex_list_provider.h"
#include "core/list/wex_object_provider.h"
#include "customers.h"
#include "form_text.h"
#include "rtl/db/field_defs.h"
#include "rtl/db/fields.h"
#include "rtl/db/object_fields.h"
#include "rtl/ui/data_module.h"
#include "testing/event_recorder.h"
#include "testing/expect_throw.h"
#include "testing/recording_exception_handler.h"

namespace listtest {
namespace {

using namespace rtl;
using namespace wex;

// Loading and Loaded are the streaming's; a test starts and ends loading by hand.
class TLoadableDataSet : public TWexDataSet {
 public:
  using TWexDataSet::Loaded;
  using TWexDataSet::Loading;
  using TWexDataSet::TWexDataSet;
};

// An object provider whose containers are components, so that the dataset watches them.
class TComponentProvider : public TWexObjectProvider {
 public:
  using TWexObjectProvider::TWexObjectProvider;
  // With TComponent as the container class, a bare TComponent is accepted as the instance, while a
  // TAddress, which is no component, is refused.
  TClass GetDataClass() const override { return TComponent::StaticClass(); }
};

// Each test gets a fresh list of four customers and a dataset and a list provider that are not yet
// connected. Tests of the connecting steps make them one at a time; the others call OpenCustomers.
class DataSetTest : public ::testing::Test {
 protected:
  DataSetTest() {
    // The ratings 5, 3, 4, 1 are neither ascending nor descending, so a sorted dataset cannot be
    // mistaken for one in list order.
    FCustomers.Add(new TCustomer("Ada", 5));
    FCustomers.Add(new TCustomer("Bob", 3));
    FCustomers.Add(new TCustomer("Cy", 4));
    FCustomers.Add(new TCustomer("Di", 1));
    DataSet = new TLoadableDataSet(&FOwner);
    DataSet->SetName("Customers");
    Provider = new TWexListProvider(&FOwner);
    Provider->SetName("CustomerProvider");
    // The item class is fixed here, so this provider can describe its columns before it has any
    // list. Tests that need a provider without a known item class create their own.
    Provider->SetItemClass(TCustomer::StaticClass());
  }

  // The dataset over the four customers, open.
  void OpenCustomers() {
    // The provider has to come first: without one the instance reads as none, and attaching one
    // later would drop an instance set before it.
    DataSet->SetDataProvider(Provider);
    DataSet->SetDataInstance(TDataInstance(&FCustomers));
    DataSet->Open();
  }

  // Reads the list itself and not the dataset, so it shows what was stored and in which order,
  // whatever index the dataset uses.
  std::vector<String> Names() {
    std::vector<String> names;
    for (Integer i = 0; i < FCustomers.GetCount(); ++i) {
      names.push_back(static_cast<TCustomer*>(FCustomers.GetItem(i))->FName);
    }
    return names;
  }

  // Lists only the top level of the definitions, in their order; the children of an object
  // definition such as Address do not appear.
  std::vector<String> FieldDefNames() {
    std::vector<String> names;
    for (Integer i = 0; i < DataSet->GetFieldDefs()->GetCount(); ++i) {
      names.push_back(DataSet->GetFieldDefs()->GetFieldDef(i)->GetName());
    }
    return names;
  }

  TComponent FOwner{nullptr};
  // The list owns its customers, so removing one also frees it. The count of living objects in the
  // insert and delete test depends on this.
  TObjectList FCustomers{true};
  TLoadableDataSet* DataSet;
  TWexListProvider* Provider;
};

// --- The instance and the provider

TEST_F(DataSetTest, WithoutAProviderTheInstanceReadsAsNone) {
  DataSet->SetDataInstance(TDataInstance(&FCustomers));
  EXPECT_TRUE(DataSet->GetDataInstance().IsNil());
}

TEST_F(DataSetTest, AttachingAProviderDropsTheInstance) {
  DataSet->SetDataProvider(Provider);
  DataSet->SetDataInstance(TDataInstance(&FCustomers));
  EXPECT_EQ(DataSet->GetDataInstance().GetObject(), &FCustomers);

  auto* other = new TWexListProvider(&FOwner);
  // The second provider is of the same class as the first, yet the instance still goes: it is
  // dropped because of the change of provider, not because it no longer fits.
  DataSet->SetDataProvider(other);
  EXPECT_TRUE(DataSet->GetDataInstance().IsNil());
  EXPECT_EQ(DataSet->GetDataProvider(), other);
}

TEST_F(DataSetTest, AnInstanceTheProviderRefusesIsDroppedAndItsErrorRaised) {
  DataSet->SetDataProvider(Provider);
  TAddress address;
  // The message starts with the provider's name and then gives the class offered and the class
  // expected.
  EXPECT_THROW_MSG(DataSet->SetDataInstance(TDataInstance(&address)), EDatabaseError,
                   "CustomerProvider: 'TAddress' is not a valid class type - expected 'TList'");
  EXPECT_TRUE(DataSet->GetDataInstance().IsNil());
}

TEST_F(DataSetTest, WhileLoadingARefusedInstanceGoesToTheExceptionHandler) {
  wextest::TEventRecorder events;
  // The handler writes into the recorder, so the recorder is declared first and outlives it.
  wextest::TRecordingExceptionHandler handler(events);
  DataSet->SetDataProvider(Provider);
  DataSet->Loading();
  TAddress address;
  // The same assignment that throws outside loading must return normally here; an exception that
  // escaped would fail the test before the recorded event is compared.
  DataSet->SetDataInstance(TDataInstance(&address));
  EXPECT_EVENTS(events, {"HandleException(Customers, CustomerProvider: 'TAddress' is not a valid "
                         "class type - expected 'TList')"});
  EXPECT_TRUE(DataSet->GetDataInstance().IsNil());
}

TEST_F(DataSetTest, AnotherInstanceNeedsAClosedDatasetTheSameOneDoesNot) {
  OpenCustomers();
  TObjectList others(true);
  // The second list would suit the provider; it is refused only because the dataset is open.
  EXPECT_THROW(DataSet->SetDataInstance(TDataInstance(&others)), EDatabaseError);
  // Assigning the instance already held is no change, so it neither raises nor closes the dataset.
  DataSet->SetDataInstance(TDataInstance(&FCustomers));
  EXPECT_TRUE(DataSet->GetActive());
  EXPECT_EQ(DataSet->GetDataInstance().GetObject(), &FCustomers);
}

TEST_F(DataSetTest, AProviderNeedsAClosedDataset) {
  OpenCustomers();
  // FOwner owns the new provider, so it is freed with the fixture although the dataset refuses it.
  EXPECT_THROW(DataSet->SetDataProvider(new TWexListProvider(&FOwner)), EDatabaseError);
  EXPECT_EQ(DataSet->GetDataProvider(), Provider);
}

TEST_F(DataSetTest, AFreedProviderLeavesTheDatasetClosedWithoutProviderAndInstance) {
  OpenCustomers();
  // The dataset is open at this point, so the notification has to close it as well as clear both
  // references.
  delete Provider;
  EXPECT_EQ(DataSet->GetDataProvider(), nullptr);
  EXPECT_FALSE(DataSet->GetActive());
  EXPECT_TRUE(DataSet->GetDataInstance().IsNil());
}

TEST_F(DataSetTest, AFreedComponentInstanceLeavesTheDatasetWithoutInstance) {
  auto* provider = new TComponentProvider(&FOwner);
  DataSet->SetDataProvider(provider);
  auto* form = new TComponent(&FOwner);
  DataSet->SetDataInstance(TDataInstance(form));
  DataSet->Open();
  // Here the container is freed and the provider stays: only the instance is lost, but the dataset
  // still has to close because its rows came from that container.
  delete form;
  EXPECT_TRUE(DataSet->GetDataInstance().IsNil());
  EXPECT_FALSE(DataSet->GetActive());
}

TEST_F(DataSetTest, AnObjectThatIsNoComponentIsNotWatchedAndIsRefused) {
  DataSet->SetDataProvider(new TComponentProvider(&FOwner));
  TAddress address;
  EXPECT_THROW(DataSet->SetDataInstance(&address), EDatabaseError);
  EXPECT_TRUE(DataSet->GetDataInstance().IsNil());
}

TEST_F(DataSetTest, TheProviderHearsOfTheDatasetUntilItIsFreed) {
  OpenCustomers();
  Provider->SetAddIndexField(true);  // a change of shape closes every attached dataset
  EXPECT_FALSE(DataSet->GetActive());
  // The definitions go along with the open state, so none of the old shape is left behind.
  EXPECT_EQ(DataSet->GetFieldDefs()->GetCount(), 0);
  delete DataSet;
  // Nothing is asserted afterwards; the test is that the provider can announce a second change
  // once its only dataset has been deleted.
  Provider->SetAddRecNoField(true);  // reaches no freed dataset
}

// --- Field definitions

TEST_F(DataSetTest, AKnownItemClassGivesDefinitionsBeforeAnyInstance) {
  DataSet->SetDataProvider(Provider);
  // No instance is set, so the columns can come only from the item class given to the provider,
  // and the dataset opens empty.
  DataSet->Open();
  EXPECT_EQ(DataSet->GetRecordCount(), 0);
  EXPECT_NE(DataSet->FindField("Name"), nullptr);
}

TEST_F(DataSetTest, AProviderThatDetectsItsItemClassGivesNoDefinitionsWithoutInstance) {
  DataSet->SetDataProvider(new TWexObjectProvider(&FOwner));
  // The error carries the dataset's name, since it is the dataset that finds itself without
  // fields.
  EXPECT_THROW_MSG(DataSet->Open(), EDatabaseError, "Customers: No fields defined in this DataSet");
}

TEST_F(DataSetTest, ADefinitionNamedLikeAChildOfALaterObjectDefinitionMovesBehindIt) {
  OpenCustomers();
  // The customer's own City has the same name as the City inside Address. It therefore stands
  // behind Address and Orders, at the end, and the full name Address.City still reaches the child.
  EXPECT_EQ(FieldDefNames(), (std::vector<String>{"Name", "Rating", "Address", "Orders", "City"}));
  EXPECT_EQ(DataSet->FieldByName("Address.City")->GetFullName(), "Address.City");
}

TEST_F(DataSetTest, DefinitionsGivenBeforeOpeningAreKept) {
  DataSet->SetDataProvider(Provider);
  DataSet->SetDataInstance(TDataInstance(&FCustomers));
  // The definition is added after the instance because assigning an instance clears the
  // definitions. Since the list is then no longer empty, opening does not fill it from the
  // provider: one field results instead of the five top-level definitions.
  DataSet->GetFieldDefs()->Add("Name", ftString, 10);
  DataSet->Open();
  EXPECT_EQ(DataSet->GetFields()->GetCount(), 1);
  EXPECT_EQ(DataSet->FieldByName("Name")->GetAsString(), "Ada");
}

// --- The data operations

TEST_F(DataSetTest, CellsAreTheObjectsProperties) {
  OpenCustomers();
  EXPECT_EQ(DataSet->GetRecordCount(), 4);
  DataSet->Last();
  EXPECT_EQ(DataSet->FieldByName("Name")->GetAsString(), "Di");
  EXPECT_EQ(DataSet->FieldByName("Rating")->GetAsInteger(), 1);
}

TEST_F(DataSetTest, APostedValueIsWrittenIntoTheObject) {
  OpenCustomers();
  DataSet->Next();
  DataSet->Edit();
  DataSet->FieldByName("Name")->SetAsString("Bea");
  // The full name leads into the nested address object, so one Post writes to two objects, the
  // customer and its address.
  DataSet->FieldByName("Address.City")->SetAsString("Oslo");
  DataSet->Post();
  // Next moved from Ada to Bob, and without an index the second row is list item 1. The values are
  // read from the object to show that they left the dataset's buffer.
  auto* bob = static_cast<TCustomer*>(FCustomers.GetItem(1));
  EXPECT_EQ(bob->FName, "Bea");
  EXPECT_EQ(bob->GetAddress()->FCity, "Oslo");
}

TEST_F(DataSetTest, InsertedAndDeletedRowsBecomeAndStopBeingObjects) {
  OpenCustomers();
  // The count is taken as a baseline after the fixture has made its customers. Posting Eve raises
  // it by one, and deleting Ada brings it back.
  const Integer living = TCustomer::Living();
  DataSet->Append();
  DataSet->FieldByName("Name")->SetAsString("Eve");
  DataSet->Post();
  EXPECT_EQ(Names(), (std::vector<String>{"Ada", "Bob", "Cy", "Di", "Eve"}));
  EXPECT_EQ(TCustomer::Living(), living + 1);
  DataSet->First();
  DataSet->Delete();
  EXPECT_EQ(Names(), (std::vector<String>{"Bob", "Cy", "Di", "Eve"}));
  EXPECT_EQ(TCustomer::Living(), living);
}

TEST_F(DataSetTest, WithoutInstanceARowCannotBeInsertedAndTheRefusalIsSilent) {
  DataSet->SetDataProvider(Provider);
  DataSet->Open();
  DataSet->Append();
  DataSet->FieldByName("Name")->SetAsString("Eve");
  // EAbort is the silent exception: it stops the operation, but by convention no message is shown
  // to the user.
  EXPECT_THROW(DataSet->Post(), EAbort);
  EXPECT_EQ(FCustomers.GetCount(), 4);
}

TEST_F(DataSetTest, SortingAndFilteringWorkOnTheObjects) {
  OpenCustomers();
  DataSet->SetIndexFieldNames("Rating");
  std::vector<String> sorted;
  for (DataSet->First(); !DataSet->GetEof(); DataSet->Next()) {
    sorted.push_back(DataSet->FieldByName("Name")->GetAsString());
  }
  // In order of rating these are Di 1, Bob 3, Cy 4 and Ada 5.
  EXPECT_EQ(sorted, (std::vector<String>{"Di", "Bob", "Cy", "Ada"}));
  EXPECT_EQ(Names(), (std::vector<String>{"Ada", "Bob", "Cy", "Di"}));  // the list keeps its order
}

// --- Nested datasets

TEST_F(DataSetTest, ACollectionPropertyIsANestedDatasetThatFollowsTheParentRow) {
  // Ada gets two orders, Bob none and Cy one, so each move of the parent row changes the nested
  // record count: 2, 0, 1.
  static_cast<TCustomer*>(FCustomers.GetItem(0))->AddOrder(101, 9.5);
  static_cast<TCustomer*>(FCustomers.GetItem(0))->AddOrder(102, 20);
  static_cast<TCustomer*>(FCustomers.GetItem(2))->AddOrder(301, 7);
  OpenCustomers();
  auto* ordersField = static_cast<TDataSetField*>(DataSet->FieldByName("Orders"));
  TDataSet* orders = ordersField->GetNestedDataSet();
  ASSERT_NE(dynamic_cast<TWexCustomDataSet*>(orders), nullptr);
  // The nested dataset is opened once; the later moves of the parent refill it without another
  // call to Open.
  orders->Open();
  EXPECT_EQ(orders->GetRecordCount(), 2);
  EXPECT_EQ(orders->FieldByName("Number")->GetAsInteger(), 101);

  DataSet->Next();  // Bob has no orders
  EXPECT_EQ(orders->GetRecordCount(), 0);
  DataSet->Next();
  EXPECT_EQ(orders->GetRecordCount(), 1);
  EXPECT_EQ(orders->FieldByName("Number")->GetAsInteger(), 301);

  orders->Append();
  orders->FieldByName("Number")->SetAsInteger(302);
  orders->Post();
  // The new order went into the collection of Cy, the current parent row, which now holds 301 and
  // 302.
  EXPECT_EQ(static_cast<TCustomer*>(FCustomers.GetItem(2))->GetOrders()->GetCount(), 2);
}

TEST_F(DataSetTest, OnCreateNestedHearsOfTheNestedDatasetWithItsProvider) {
  TDataSet* heard = nullptr;
  // The handler is set before the dataset opens, so the creation of the Orders dataset cannot be
  // missed. The check inside it shows that the provider is already attached when the event is
  // raised.
  DataSet->SetOnCreateNested([&](TDataSet*, TDataSet* Nested, TDataSetField*) {
    heard = Nested;
    EXPECT_NE(dynamic_cast<TWexCollectionProvider*>(
                  static_cast<TWexCustomDataSet*>(Nested)->GetDataProvider()),
              nullptr);
  });
  OpenCustomers();
  EXPECT_EQ(heard, static_cast<TDataSetField*>(DataSet->FieldByName("Orders"))->GetNestedDataSet());
}

// --- Loading and rows kept elsewhere

TEST_F(DataSetTest, OnInitInstanceSuppliesTheInstanceAndTheItemClassWhenLoadingEnds) {
  // Unlike the fixture's provider this one has no item class set, so the handler is offered the
  // general TObject.
  auto* provider = new TWexListProvider(&FOwner);
  DataSet->SetDataProvider(provider);
  TClass offered = nullptr;
  // The instance and the item class are passed by reference; what the handler leaves in them goes
  // to the dataset and to the provider.
  DataSet->SetOnInitInstance([&](TDataSet*, TDataInstance& Instance, TClass& ItemClass) {
    offered = ItemClass;
    Instance = TDataInstance(&FCustomers);
    ItemClass = TCustomer::StaticClass();
  });
  DataSet->Loading();
  DataSet->Loaded();
  EXPECT_EQ(offered, TObject::StaticClass());
  EXPECT_EQ(DataSet->GetDataInstance().GetObject(), &FCustomers);
  EXPECT_EQ(provider->ItemClass(), TCustomer::StaticClass());
}

TEST_F(DataSetTest, AFormFileNamesTheProviderAndOnInitInstanceSuppliesTheInstance) {
  TDataModule module(nullptr);
  module.SetName("Module");
  auto* provider = new TWexListProvider(&module);
  provider->SetName("CustomerProvider");
  auto* customers = new TWexDataSet(&module);
  customers->SetName("Customers");
  customers->SetDataProvider(provider);
  const String form = wextest::WriteForm(module);
  // The provider is written as a reference by component name, so the module that reads the form
  // needs a provider of the same name.
  EXPECT_NE(form.find("DataProvider = CustomerProvider"), String::npos) << form;

  // Read into a module whose dataset has its handler already, as a form's code gives it one.
  TDataModule copy(nullptr);
  auto* readProvider = new TWexListProvider(&copy);
  readProvider->SetName("CustomerProvider");
  auto* read = new TWexDataSet(&copy);
  read->SetName("Customers");
  read->SetOnInitInstance([&](TDataSet*, TDataInstance& Instance, TClass& ItemClass) {
    Instance = &FCustomers;
    ItemClass = TCustomer::StaticClass();
  });
  wextest::ReadForm(form, copy);
  EXPECT_EQ(read->GetDataProvider(), readProvider);
  // The handler has run by the time reading ends, so the dataset opens on the four customers
  // without any call to SetDataInstance.
  read->Open();
  EXPECT_EQ(read->GetRecordCount(), 4);
  EXPECT_EQ(read->FieldByName("Name")->GetAsString(), "Ada");
}

TEST_F(DataSetTest, RowsAreReadWithAnInstanceAndStoredOnlyAtRunTime) {
  DataSet->SetDataProvider(Provider);
  EXPECT_FALSE(DataSet->GetDataReaded());
  EXPECT_FALSE(DataSet->GetDataStored());
  DataSet->SetDataInstance(TDataInstance(&FCustomers));
  EXPECT_TRUE(DataSet->GetDataReaded());
  EXPECT_TRUE(DataSet->GetDataStored());
  // Design mode changes only the second answer: rows can still be read from the instance, but
  // changes are not stored in it.
  DataSet->SetDesigning(true);
  EXPECT_TRUE(DataSet->GetDataReaded());
  EXPECT_FALSE(DataSet->GetDataStored());
}

TEST_F(DataSetTest, TheProvidersOwnDataEventsAreNeverConsulted) {
  bool asked = false;
  DataSet->SetOnCountRecords([&](TDataSet*, Integer&) { asked = true; });
  DataSet->SetOnGetFieldData([&](TDataSet*, Integer, TField*, Variant&) { asked = true; });
  OpenCustomers();
  // Opening needs the record count and this line needs a cell, so both events would have had their
  // occasion.
  DataSet->FieldByName("Name")->GetAsString();
  EXPECT_FALSE(asked);
}

}  // namespace
}  // namespace listtest
