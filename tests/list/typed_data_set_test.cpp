// The typed datasets: the built-in provider and its life, CreateFor for each container, the
// table's own list and its rows, OnInitInstance, and the form files that carry the provider's
// options and, at design time, only a table's rows.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "core/list/wex_typed_data_set.h"
#include "customers.h"
#include "form_text.h"
#include "rtl/db/field_defs.h"
#include "rtl/db/fields.h"
#include "rtl/ui/data_module.h"
#include "testing/expect_throw.h"

namespace listtest {
namespace {

using namespace rtl;
using namespace wex;

// A component that counts the destructions of the components it watches.
class TWatcher : public TComponent {
 public:
  using TComponent::TComponent;
  Integer Removed = 0;

 protected:
  // The inherited call comes first, so that the component's own handling of the notice still takes
  // place. A component has to register the watcher with FreeNotification for its removal to be
  // counted here.
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove) ++Removed;
  }
};

std::vector<String> FieldNames(TDataSet* DataSet) {
  std::vector<String> names;
  for (Integer i = 0; i < DataSet->GetFields()->GetCount(); ++i) {
    names.push_back(DataSet->GetFields()->GetField(i)->GetFieldName());
  }
  return names;
}

class TypedDataSetTest : public ::testing::Test {
 protected:
  // Owns the datasets that the tests make with new. As a member of the fixture it is destroyed
  // after the test body, and so after the local lists and objects of that body.
  TComponent Owner{nullptr};
};

// --- The built-in provider

TEST_F(TypedDataSetTest, ANewListHasItsOwnProviderAndNoInstance) {
  auto* list = new TWexList(&Owner);
  list->SetName("Customers");
  TWexListProvider* provider = list->GetDataProvider();
  ASSERT_NE(provider, nullptr);
  EXPECT_EQ(provider->GetName(), "InternalDataProvider");
  // The default item class is TObject, which gives no columns, so opening fails until something
  // adds a field. The index field below is enough, and with no instance the dataset then opens
  // with no rows.
  EXPECT_EQ(provider->ItemClass(), TObject::StaticClass());
  EXPECT_TRUE(list->GetInternalDataProvider());
  EXPECT_EQ(list->GetDataInstance(), nullptr);
  EXPECT_THROW_MSG(list->Open(), EDatabaseError, "Customers: No fields defined in this DataSet");

  provider->SetAddIndexField(true);
  list->Open();
  EXPECT_EQ(FieldNames(list), (std::vector<String>{"_Index"}));
  EXPECT_EQ(list->GetRecordCount(), 0);
}

TEST_F(TypedDataSetTest, EveryTypedDatasetMakesTheProviderOfItsKind) {
  // The casts check the class that was really made, whatever type the getter declares. A table
  // uses the list provider, since its rows live in a list too.
  EXPECT_NE(dynamic_cast<TWexArrayProvider*>((new TWexArray(&Owner))->GetDataProvider()), nullptr);
  EXPECT_NE(dynamic_cast<TWexListProvider*>((new TWexTable(&Owner))->GetDataProvider()), nullptr);
  EXPECT_NE(dynamic_cast<TWexObjectProvider*>((new TWexObject(&Owner))->GetDataProvider()),
            nullptr);
  EXPECT_NE(dynamic_cast<TWexCollectionProvider*>((new TWexCollection(&Owner))->GetDataProvider()),
            nullptr);
}

TEST_F(TypedDataSetTest, DestroyingATypedDatasetDestroysItsProvider) {
  auto* list = new TWexList(&Owner);
  TWatcher watcher(nullptr);
  // Without this registration the watcher, which is no owner of the provider, would not be told of
  // its end.
  list->GetDataProvider()->FreeNotification(&watcher);
  delete list;
  EXPECT_EQ(watcher.Removed, 1);
}

TEST_F(TypedDataSetTest, AProviderOfAnotherClassAttachedByHandIsNotTakenForTheBuiltInOne) {
  auto* list = new TWexList(&Owner);
  auto* other = new TWexObjectProvider(&Owner);
  // The cast reaches the setter of the base class, which takes a provider of another kind than the
  // typed dataset's own.
  static_cast<TWexCustomDataSet*>(list)->SetDataProvider(other);
  // The typed getter answers null rather than hand out a provider of the wrong class, so callers
  // must expect null after such a change.
  EXPECT_EQ(list->GetDataProvider(), nullptr);
  EXPECT_FALSE(list->GetInternalDataProvider());
  delete list;  // frees its own provider, detached, and leaves the other alone
  EXPECT_EQ(other->GetDataSetCount(), 0);
}

// A list whose factory attaches a provider of another class.
class TIndexedListProvider : public TWexListProvider {
  RTL_DECLARE_CLASS(TIndexedListProvider, TWexListProvider)

 public:
  // Turning on the index field makes this provider differ from the plain one in its behaviour as
  // well as its class.
  explicit TIndexedListProvider(TComponent* AOwner) : TWexListProvider(AOwner) {
    SetAddIndexField(true);
  }
};
RTL_IMPLEMENT_CLASS(TIndexedListProvider)

class TIndexedList : public TWexList {
 public:
  using TWexList::TWexList;

 protected:
  // The provider is made without an owner and handed over through the unique_ptr. A virtual call
  // from the base constructor would not reach this override, so it counts only when the dataset
  // asks for its provider after construction.
  std::unique_ptr<TWexListProvider> CreateDataProvider() override {
    return std::make_unique<TIndexedListProvider>(nullptr);
  }
};

TEST_F(TypedDataSetTest, ADescendantsFactoryGivesTheBuiltInProvider) {
  auto* list = new TIndexedList(&Owner);
  EXPECT_NE(dynamic_cast<TIndexedListProvider*>(list->GetDataProvider()), nullptr);
  EXPECT_TRUE(list->GetInternalDataProvider());
}

// --- CreateFor

TEST_F(TypedDataSetTest, CreateForGivesADatasetReadyToOpen) {
  TObjectList customers(true);
  customers.Add(new TCustomer("Ada", 5));
  // One call sets the owner, the list and the item class, so Open needs no further preparation.
  TWexList* list = TWexList::CreateFor(&Owner, &customers, TCustomer::StaticClass());
  EXPECT_EQ(list->GetOwner(), &Owner);
  list->Open();
  EXPECT_EQ(list->FieldByName("Name")->GetAsString(), "Ada");
  EXPECT_EQ(list->FieldByName("Rating")->GetAsInteger(), 5);
}

TEST_F(TypedDataSetTest, ACollectionsDatasetTakesTheCollectionsItemClass) {
  TCustomer customer("Ada", 5);
  customer.AddOrder(7, 1.5);
  // No item class is passed: the collection knows the class of its items, and the provider takes
  // TOrder from it.
  TWexCollection* orders = TWexCollection::CreateFor(&Owner, customer.GetOrders());
  EXPECT_EQ(orders->GetDataProvider()->ItemClass(), TOrder::StaticClass());
  orders->Open();
  EXPECT_EQ(FieldNames(orders), (std::vector<String>{"Number", "Total"}));
  EXPECT_EQ(orders->FieldByName("Number")->GetAsInteger(), 7);
}

TEST_F(TypedDataSetTest, AnObjectsDatasetShowsTheObjectAsItsOneRow) {
  TCustomer customer("Ada", 5);
  TWexObject* object = TWexObject::CreateFor(&Owner, &customer);
  object->Open();
  EXPECT_EQ(object->GetRecordCount(), 1);
  object->Edit();
  object->FieldByName("Rating")->SetAsInteger(2);
  object->Post();
  // The post writes straight into the application's object, whose rating goes from 5 to 2; there
  // is no copy to bring back.
  EXPECT_EQ(customer.FRating, 2);
}

TEST_F(TypedDataSetTest, AnArraysDatasetChangesTheApplicationsVector) {
  std::vector<TCustomer*> customers{new TCustomer("Ada", 5), new TCustomer("Bob", 3)};
  TWexArray* array =
      TWexArray::CreateFor(&Owner, ObjectArrayOf(customers), TCustomer::StaticClass());
  // With ownership on, the row deleted below takes its customer with it, which leaves two for the
  // loop at the end to free.
  array->GetDataProvider()->SetOwnsObjects(true);
  array->Open();
  array->Last();
  EXPECT_EQ(array->FieldByName("Name")->GetAsString(), "Bob");
  array->Append();
  array->FieldByName("Name")->SetAsString("Cy");
  array->Post();
  ASSERT_EQ(customers.size(), 3u);
  EXPECT_EQ(customers[2]->FName, "Cy");
  array->First();
  array->Delete();
  EXPECT_EQ(customers.size(), 2u);
  array->Close();
  // After the append and the delete, customers holds Bob and Cy, so this second vector shares Cy.
  // Freeing goes through customers alone, so that Cy is not deleted twice.
  std::vector<TCustomer*> others{customers[1]};
  array->SetDataInstance(&others);
  array->Open();
  EXPECT_EQ(array->GetRecordCount(), 1);
  for (TCustomer* customer : customers) delete customer;
}

TEST_F(TypedDataSetTest, OnInitInstanceIsAskedTypedOrUntypedWhenLoadingEnds) {
  TObjectList customers(true);
  customers.Add(new TCustomer("Ada", 5));
  struct TCase {
    const char* Name;
    std::function<void(TWexList&)> Assign;
  } cases[] = {
      {"typed",
       [&](TWexList& List) {
         // This handler receives the instance as a TList pointer, the type the list dataset works
         // with.
         List.SetOnInitInstance([&](TDataSet*, TList*& Instance, TClass& ItemClass) {
           Instance = &customers;
           ItemClass = TCustomer::StaticClass();
         });
       }},
      {"untyped",
       [&](TWexList& List) {
         // The cast to the base class selects its own event setter, whose handler takes the
         // general TDataInstance. Both kinds of handler must lead to the same result.
         static_cast<TWexCustomDataSet&>(List).SetOnInitInstance(
             [&](TDataSet*, TDataInstance& Instance, TClass& ItemClass) {
               Instance = &customers;
               ItemClass = TCustomer::StaticClass();
             });
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // A fresh root for each case, so that the second handler starts with a dataset that has no
    // instance yet.
    TComponent root(nullptr);
    auto* list = new TWexList(&root);
    // The name matches the object in the form text below, so that reading the form ends the
    // loading of this very dataset.
    list->SetName("Customers");
    c.Assign(*list);
    wextest::ReadForm("object Root: TComponent\n  object Customers: TWexList\n  end\nend\n", root);
    // Checked before Open: the handler runs when loading ends, not on the first opening.
    EXPECT_EQ(list->GetDataInstance(), &customers);
    list->Open();
    EXPECT_EQ(list->FieldByName("Name")->GetAsString(), "Ada");
  }
}

// --- The table

// A table's list is its own: it offers no way to put another in its place.
template <class D>
concept CTakesAList = requires(D DataSet, TList* List) {
  // The expression is only checked for whether it compiles and is never run.
  DataSet.SetDataInstance(List);
};
// The first half guards the second: if the concept were false for every dataset, the check on the
// table would prove nothing.
static_assert(CTakesAList<TWexList> && !CTakesAList<TWexTable>);

TEST_F(TypedDataSetTest, ATablesRowsAreObjectsInItsOwnList) {
  // The count of living customers is shared by the whole program, so the test compares with its
  // value at the start instead of with 0.
  const Integer living = TCustomer::Living();
  TWexTable* table = TWexTable::CreateFor(&Owner, TCustomer::StaticClass());
  table->Open();
  for (const char* name : {"Ada", "Bob", "Cy"}) {
    // Each posted row makes one customer in the table's list, so three rounds raise the count of
    // living ones by 3.
    table->Append();
    table->FieldByName("Name")->SetAsString(name);
    table->Post();
  }
  ASSERT_EQ(table->GetDataInstance()->GetCount(), 3);
  EXPECT_EQ(static_cast<TCustomer*>(table->GetDataInstance()->GetItem(1))->FName, "Bob");
  EXPECT_EQ(TCustomer::Living(), living + 3);
  // The table owns its objects: deleting the current row frees one customer, and destroying the
  // table below frees the other two.
  table->Delete();
  EXPECT_EQ(TCustomer::Living(), living + 2);
  delete table;
  EXPECT_EQ(TCustomer::Living(), living);
}

TEST_F(TypedDataSetTest, ATablesOnInitInstanceChoosesItsItemClassWhenLoadingEnds) {
  struct TCase {
    const char* Name;
    TClass Chosen;
    TClass Expected;
  } cases[] = {
      {"a class", TCustomer::StaticClass(), TCustomer::StaticClass()},
      {"nil", nullptr, TObject::StaticClass()},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TComponent root(nullptr);
    auto* table = new TWexTable(&root);
    table->SetName("Table");
    // A class other than the default, so the test can tell that the handler is offered the
    // provider's present choice and not simply TObject.
    table->GetDataProvider()->SetItemClass(TAddress::StaticClass());
    // Starts as null, so a handler that is not called fails the check below.
    TClass offered = nullptr;
    table->SetOnInitInstance([&](TDataSet*, TClass& ItemClass) {
      offered = ItemClass;
      // The class is passed by reference, and what the handler leaves there becomes the item
      // class. Leaving nil brings back TObject, not the TAddress set before.
      ItemClass = c.Chosen;
    });
    wextest::ReadForm("object Root: TComponent\n  object Table: TWexTable\n  end\nend\n", root);
    EXPECT_EQ(offered, TAddress::StaticClass());
    EXPECT_EQ(table->GetDataProvider()->ItemClass(), c.Expected);
  }
}

// --- Form files

TEST_F(TypedDataSetTest, TheProvidersOptionsAreStoredWithTheDataset) {
  TDataModule module(nullptr);
  module.SetName("Module");
  auto* list = new TWexList(&module);
  list->SetName("Customers");
  list->GetDataProvider()->SetAddIndexField(true);
  const String form = wextest::WriteForm(module);
  // The option is written under the dataset, with the prefix "DataProvider."; the provider is not
  // a component of the form in its own right.
  EXPECT_NE(form.find("DataProvider.AddIndexField = True"), String::npos) << form;

  TDataModule copy(nullptr);
  // The copy starts empty, so the dataset and its provider come from the form text alone.
  wextest::ReadForm(form, copy);
  auto* read = dynamic_cast<TWexList*>(copy.FindComponent("Customers"));
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(read->GetDataProvider()->GetAddIndexField());
  EXPECT_EQ(read->GetDataProvider()->GetName(), "InternalDataProvider");
  // The provider belongs to its dataset and has no owner in the component tree, also after
  // reading.
  EXPECT_EQ(read->GetDataProvider()->GetOwner(), nullptr);
}

TEST_F(TypedDataSetTest, AtDesignTimeOnlyATableKeepsItsRowsInTheFormFile) {
  TObjectList customers(true);
  customers.Add(new TCustomer("Ada", 5));
  auto* list = TWexList::CreateFor(&Owner, &customers, TCustomer::StaticClass());
  auto* table = TWexTable::CreateFor(&Owner, TCustomer::StaticClass());
  EXPECT_TRUE(list->GetDataStored());
  // Set on the owner once both datasets exist, and it reaches them too: the list's answer to
  // GetDataStored changes from true to false.
  Owner.SetDesigning(true);
  EXPECT_FALSE(list->GetDataStored());
  // Design time stops a list from storing its rows, not from reading them.
  EXPECT_TRUE(list->GetDataReaded());
  EXPECT_TRUE(table->GetDataStored());
  // This is what sets the two apart: the table's rows live in its own list, those of the other
  // dataset in a list of the application.
  EXPECT_TRUE(table->GetInternalDataInstance());
  EXPECT_FALSE(list->GetInternalDataInstance());
}

}  // namespace
}  // namespace listtest
