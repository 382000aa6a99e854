// The list, array, object and collection providers under a dataset: rows, and inserting and
// deleting under each provider's ownership rule.
#include <gtest/gtest.h>

#include <vector>

#include "core/list/wex_array_provider.h"
#include "core/list/wex_collection_provider.h"
#include "core/list/wex_list_provider.h"
#include "core/list/wex_object_provider.h"
#include "items.h"
#include "provider_data.h"
#include "rtl/classes/list.h"
#include "rtl/db/db_error.h"
#include "testing/expect_throw.h"

namespace list_test {
namespace {

// Counts the destruction of its objects.
class TCounted : public TPersistent {
  RTL_DECLARE_CLASS(TCounted, TPersistent)

 public:
  TCounted() = default;
  ~TCounted() override { ++Destroyed; }
  // One counter for all instances, so a test can ask how many were freed without touching a
  // pointer that may be gone.
  static inline int Destroyed = 0;
  Integer FValue = 0;
};
RTL_IMPLEMENT_CLASS(TCounted)
RTL_PUBLISHED(TCounted) { P.Property("Value", &TCounted::FValue, &TCounted::FValue); }

// The object is on the heap and belongs to the caller, who hands it to an owning list or provider
// or deletes it.
TCounted* Counted(Integer Value) {
  auto* counted = new TCounted;
  counted->FValue = Value;
  return counted;
}

// Posts a new row with Value at row position RecNo (1-based; 0 appends).
void InsertRow(TProviderData& Data, Integer RecNo, Integer Value) {
  // Insert places the new row before the current one. With values 0, 1, 2 and RecNo 2, a Value of
  // 7 gives 0, 7, 1, 2.
  if (RecNo > 0) {
    Data.SetRecNo(RecNo);
    Data.Insert();
  } else {
    Data.Append();
  }
  Data.FieldByName("Value")->SetAsInteger(Value);
  Data.Post();
}

class ContainerProviders : public ::testing::Test {
 protected:
  // The counter outlives a test, and objects destroyed at the end of a test body still raise it,
  // so each test has to start from zero.
  ContainerProviders() { TCounted::Destroyed = 0; }
};

TEST_F(ContainerProviders, AnOwningObjectListFreesADeletedObjectOnce) {
  TObjectList list;  // owns its objects
  list.Add(Counted(1));
  list.Add(Counted(2));
  TWexListProvider provider(nullptr);
  provider.SetItemClass(TCounted::StaticClass());
  provider.SetInstance(&list);
  // Nobody called SetOwnsObjects: the provider takes the answer from the list, which owns its
  // objects. A value derived this way is not stored.
  EXPECT_TRUE(provider.GetOwnsObjects());
  EXPECT_FALSE(provider.IsOwnsObjectsStored());
  TProviderData data(&provider);
  data.OpenFromProvider();
  data.Delete();
  // Exactly one destruction: the list frees the object as its entry goes, and the provider must
  // not free it as well.
  EXPECT_EQ(TCounted::Destroyed, 1);
  EXPECT_EQ(list.GetCount(), 1);
  InsertRow(data, 1, 5);
  EXPECT_EQ(static_cast<TCounted*>(list.GetItem(0))->FValue, 5);
}

TEST_F(ContainerProviders, APlainListWithoutOwnershipRefusesSilently) {
  TList list;
  // This object is on the stack, so nothing may delete it; the list merely points to it.
  TCounted kept;
  list.Add(&kept);
  TWexListProvider provider(nullptr);
  provider.SetItemClass(TCounted::StaticClass());
  provider.SetInstance(&list);
  TProviderData data(&provider);
  data.OpenFromProvider();
  data.Append();
  data.FieldByName("Value")->SetAsInteger(1);
  // A provider that does not own objects makes none, so the new row is refused. The dataset stays
  // in insert state until Cancel, after which Delete acts on the row of the kept object.
  EXPECT_THROW(data.Post(), EAbort);
  EXPECT_EQ(data.GetState(), dsInsert);
  data.Cancel();
  data.Delete();  // the entry goes, the object stays
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(TCounted::Destroyed, 0);
}

TEST_F(ContainerProviders, APlainListWithOwnershipMakesAndFreesObjects) {
  TList list;
  list.Add(Counted(1));
  TWexListProvider provider(nullptr);
  provider.SetItemClass(TCounted::StaticClass());
  // A TList frees nothing itself, so the destructions counted below can only come from the
  // provider. Being set explicitly, the property now counts as stored.
  provider.SetOwnsObjects(true);
  EXPECT_TRUE(provider.IsOwnsObjectsStored());
  provider.SetInstance(&list);
  TProviderData data(&provider);
  data.OpenFromProvider();
  InsertRow(data, 1, 9);
  ASSERT_EQ(list.GetCount(), 2);
  EXPECT_EQ(static_cast<TCounted*>(list.Get(0))->FValue, 9);
  // The list holds 9, 1. From the first row two deletes in a row free both objects, since the
  // following row becomes current after the first.
  data.First();
  data.Delete();
  data.Delete();
  EXPECT_EQ(TCounted::Destroyed, 2);
  EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(ContainerProviders, AnOwningArrayProviderChangesTheApplicationsVector) {
  std::vector<TCounted*> array = {Counted(0), Counted(1), Counted(2)};
  // A copy of the pointers, so that the checks after the insert compare identities and not just
  // values.
  const std::vector<TCounted*> old = array;
  TWexArrayProvider provider(nullptr);
  provider.SetItemClass(TCounted::StaticClass());
  provider.SetOwnsObjects(true);
  provider.SetInstance(&array);
  TProviderData data(&provider);
  data.OpenFromProvider();
  EXPECT_EQ(data.GetRecordCount(), 3);
  // The values become 0, 7, 1, 2: the new object takes index 1, and the old elements 1 and 2 move
  // up to indexes 2 and 3 as the same objects.
  InsertRow(data, 2, 7);
  ASSERT_EQ(array.size(), 4u);
  EXPECT_EQ(array[1]->FValue, 7);
  EXPECT_EQ(array[2], old[1]);
  EXPECT_EQ(array[3], old[2]);
  // Deleting the first row frees the object with value 0 and leaves 7, 1, 2 in the vector.
  data.First();
  data.Delete();
  EXPECT_EQ(TCounted::Destroyed, 1);
  EXPECT_EQ(array.size(), 3u);
  EXPECT_EQ(array[0]->FValue, 7);
  // The provider frees an object when its row is deleted; the three still in the vector are the
  // test's to free.
  for (TCounted* counted : array) delete counted;
}

TEST_F(ContainerProviders, AnArrayProviderWithoutOwnershipOnlyRemovesElements) {
  TCounted kept;
  std::vector<TCounted*> array = {&kept};
  TWexArrayProvider provider(nullptr);
  provider.SetItemClass(TCounted::StaticClass());
  provider.SetInstance(&array);
  TProviderData data(&provider);
  data.OpenFromProvider();
  // The element leaves the vector, but the object is on the stack and must survive, so the count
  // stays at zero.
  data.Delete();
  EXPECT_TRUE(array.empty());
  EXPECT_EQ(TCounted::Destroyed, 0);
  EXPECT_EQ(provider.GetMinDataClass(), "<Array>");
}

TEST_F(ContainerProviders, ARowObjectMustFitTheArray) {
  std::vector<TCounted*> array;
  TWexArrayProvider provider(nullptr);
  provider.SetItemClass(TItem::StaticClass());  // not the array's element class
  provider.SetOwnsObjects(true);
  provider.SetInstance(&array);
  // SetInstance accepts the mismatched item class; it shows only when a new TItem is offered to a
  // vector of TCounted pointers. The vector is left as it was.
  EXPECT_THROW_MSG(provider.InsertItem(0), EInvalidCast,
                   "List item of class TItem is not a TCounted");
  EXPECT_TRUE(array.empty());
}

TEST_F(ContainerProviders, AnObjectProviderShowsOneRowAndNeverInsertsOrDeletes) {
  TSpecialItem item;
  item.FBonus = 4;
  TWexObjectProvider provider(nullptr);
  // No item class is given, so the columns follow the object's own class, and Bonus is among them.
  provider.SetInstance(&item);
  TProviderData data(&provider);
  data.OpenFromProvider();
  EXPECT_EQ(data.GetRecordCount(), 1);
  EXPECT_EQ(data.FieldByName("Bonus")->GetAsInteger(), 4);  // the descendant's own property
  EXPECT_THROW(data.Delete(), EAbort);
  data.Append();
  EXPECT_THROW(data.Post(), EAbort);
  data.Cancel();
}

TEST_F(ContainerProviders, ACollectionProviderInsertsAndDeletesItems) {
  TCollection lines(TLine::StaticClass());
  static_cast<TLine*>(lines.Add())->FText = "one";
  TWexCollectionProvider provider(nullptr);
  provider.SetInstance(&lines);
  // The collection knows the class of its items, so the provider needs no SetItemClass.
  EXPECT_EQ(provider.ItemClass(), TLine::StaticClass());
  TProviderData data(&provider);
  data.OpenFromProvider();
  // The dataset stands on the row "one", so the new item goes in front of it, at index 0.
  data.Insert();
  data.FieldByName("Text")->SetAsString("zero");
  data.Post();
  ASSERT_EQ(lines.GetCount(), 2);
  EXPECT_EQ(static_cast<TLine*>(lines.GetItem(0))->FText, "zero");
  // After Post the inserted row is current, so this removes "zero" and "one" moves back to index
  // 0.
  data.Delete();
  EXPECT_EQ(static_cast<TLine*>(lines.GetItem(0))->FText, "one");
}

TEST_F(ContainerProviders, AComponentRowObjectHasNoOwner) {
  TObjectList list;
  TWexListProvider provider(nullptr);
  provider.SetItemClass(TGadget::StaticClass());
  provider.SetInstance(&list);
  // InsertItem is called without a dataset. The component it makes gets no owner, which leaves the
  // owning list alone to free it.
  provider.InsertItem(0);
  ASSERT_TRUE(Is<TGadget>(list.GetItem(0)));
  EXPECT_EQ(static_cast<TGadget*>(list.GetItem(0))->GetOwner(), nullptr);
}

TEST_F(ContainerProviders, AClassWithoutDefaultConstructorIsRefusedOnInsert) {
  TObjectList list;
  TWexListProvider provider(nullptr);
  // The provider's name becomes the prefix of the error message checked below.
  provider.SetName("Fixed");
  provider.SetItemClass(TFixedItem::StaticClass());
  provider.SetInstance(&list);
  TProviderData data(&provider);
  data.OpenFromProvider();
  data.Append();
  data.FieldByName("Id")->SetAsInteger(1);
  // Opening the dataset and filling in a field need no object; the class is instantiated only when
  // the row is posted, so the refusal comes here and the list stays empty.
  EXPECT_THROW_MSG(data.Post(), EDatabaseError,
                   "Fixed: Class TFixedItem has no default constructor, so rows of it cannot be "
                   "inserted");
  EXPECT_EQ(list.GetCount(), 0);
  data.Cancel();
}

}  // namespace
}  // namespace list_test
