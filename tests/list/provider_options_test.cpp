// The provider base and the model's options: instance and item-class rules, the datasets told
// of shape changes, the options' defaults and what a form file stores of them.
#include <gtest/gtest.h>

#include "core/list/wex_collection_provider.h"
#include "core/list/wex_list_provider.h"
#include "core/list/wex_object_provider.h"
#include "items.h"
#include "provider_data.h"
#include "rtl/classes/list.h"
#include "rtl/db/db_error.h"
#include "rtl/typinfo/typinfo.h"
#include "testing/expect_throw.h"

namespace list_test {
namespace {

// A provider whose defaults differ from the model's.
class TRenamingProvider : public TWexListProvider {
  RTL_DECLARE_CLASS(TRenamingProvider, TWexListProvider)

 public:
  using TWexListProvider::TWexListProvider;
  // A virtual call in the base constructor would not reach this override, so the default has to be
  // asked for after construction for a new provider to show "Kind".
  String DefaultClassFieldName() const override { return "Kind"; }
  Integer DefaultStringFieldSize() const override { return 12; }
};
RTL_IMPLEMENT_CLASS(TRenamingProvider)

// A provider whose container class is an instantiation of a generic one.
class TGenericListProvider : public TWexListProvider {
 public:
  using TWexListProvider::TWexListProvider;
  // The type arguments in the name mark the class as generic. The class object is static because
  // its address is returned.
  TClass GetDataClass() const override {
    static TMetaClass generic("TBox<TItem>", TObject::StaticClass(), nullptr);
    return &generic;
  }
};

// True when a form file would hold the property: its storing rule allows it and its value differs
// from the declared default. Both parts are needed, as a property without a storing rule of its
// own is held back by the default alone.
bool Stored(const TObject& Provider, const char* Name) {
  return IsStoredProp(&Provider, FindPropInfo(&Provider, Name)) &&
         !IsDefaultPropValue(&Provider, FindPropInfo(&Provider, Name));
}

TEST(ProviderOptions, ANewProviderStoresNoNameOrSize) {
  TWexListProvider provider(nullptr);
  for (const char* name :
       {"ClassFieldName", "ClassFieldSize", "IndexFieldName", "NamesFieldName", "NamesFieldSize",
        "RecNoFieldName", "StringFieldSize", "ValuesFieldName"}) {
    // The storing rule alone must hold back these names and sizes, so it is asked directly and not
    // through Stored().
    EXPECT_FALSE(IsStoredProp(&provider, FindPropInfo(&provider, name))) << name;
  }
  EXPECT_EQ(provider.GetClassFieldName(), "_Class");
  EXPECT_EQ(provider.GetIndexFieldName(), "_Index");
  EXPECT_EQ(provider.GetNamesFieldName(), "_Names");
  EXPECT_EQ(provider.GetRecNoFieldName(), "_RecNo");
  EXPECT_EQ(provider.GetValuesFieldName(), "_Values");
  EXPECT_EQ(provider.GetClassFieldSize(), 20);
  EXPECT_EQ(provider.GetNamesFieldSize(), 40);
  EXPECT_EQ(provider.GetStringFieldSize(), 80);
}

TEST(ProviderOptions, EmptyNamesAndSizesOfZeroOrLessRestoreTheDefaults) {
  TWexListProvider provider(nullptr);
  provider.SetClassFieldName("_class");  // names compare case-sensitively
  EXPECT_EQ(provider.GetClassFieldName(), "_class");
  EXPECT_TRUE(provider.IsClassFieldNameStored());
  provider.SetClassFieldName("");
  EXPECT_EQ(provider.GetClassFieldName(), "_Class");
  EXPECT_FALSE(provider.IsClassFieldNameStored());
  for (const Integer size : {0, -5}) {
    // Set to 30 first, so that the return to 20 is a real reset and not a value that was there all
    // along.
    provider.SetClassFieldSize(30);
    EXPECT_TRUE(provider.IsClassFieldSizeStored());
    provider.SetClassFieldSize(size);
    EXPECT_EQ(provider.GetClassFieldSize(), 20);
    EXPECT_FALSE(provider.IsClassFieldSizeStored());
  }
}

TEST(ProviderOptions, ADescendantsDefaultsAreItsInitialValuesAndItsStoringRule) {
  TRenamingProvider renaming(nullptr);
  EXPECT_EQ(renaming.GetClassFieldName(), "Kind");
  EXPECT_EQ(renaming.GetStringFieldSize(), 12);
  EXPECT_FALSE(renaming.IsClassFieldNameStored());
  // Whether a name is stored is decided against this provider's own default, "Kind". The text that
  // a plain list provider would leave out must be written here, or reading the form would bring
  // back "Kind".
  renaming.SetClassFieldName("_Class");  // the model's default is this provider's change
  EXPECT_TRUE(renaming.IsClassFieldNameStored());
  // Falls back to this provider's 12, not to the model's 80.
  renaming.SetStringFieldSize(-1);
  EXPECT_EQ(renaming.GetStringFieldSize(), 12);
}

TEST(ProviderOptions, BooleanOptionsAreStoredWhenTrue) {
  TWexListProvider provider(nullptr);
  for (const char* name : {"ExactMatch", "PivotTable", "AddClassField", "AddIndexField",
                           "AddRecNoField", "OwnsObjects"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(Stored(provider, name));
    // Set by name through the type information, the way a form reader does it, which also shows
    // that the property is writable.
    SetPropValue(&provider, name, true);
    EXPECT_TRUE(Stored(provider, name));
  }
}

TEST(ProviderOptions, EveryChangeTellsEveryDataSetTheLastAttachedFirst) {
  TWexListProvider provider(nullptr);
  std::vector<int> order;
  class TOrderedData : public TProviderData {
   public:
    TOrderedData(TWexCustomDataProvider* P, std::vector<int>& Order, int Id)
        : TProviderData(P), FOrder(Order), FId(Id) {}
    void FieldDefsChanged() override {
      FOrder.push_back(FId);
      // The base still does its own work on the change; this class only notes the dataset's number
      // beforehand.
      TProviderData::FieldDefsChanged();
    }

   private:
    std::vector<int>& FOrder;
    int FId;
  };
  // Both datasets are declared after the provider and the vector they refer to, so they are
  // destroyed before them.
  TOrderedData first(&provider, order, 1);
  TOrderedData second(&provider, order, 2);
  provider.SetExactMatch(true);
  provider.SetExactMatch(true);  // no change, no news
  provider.SetItemClass(TItem::StaticClass());
  provider.SetItemClass(TItem::StaticClass());
  provider.SetPivotTable(true);
  provider.SetOwnsObjects(true);  // changes no field
  // Three real changes, ExactMatch, the item class and PivotTable, each reach dataset 2 and then
  // dataset 1, which makes six entries. Repeated values and OwnsObjects add none.
  EXPECT_EQ(order, (std::vector<int>{2, 1, 2, 1, 2, 1}));
  // Being told of a change does not detach a dataset from the provider.
  EXPECT_EQ(provider.GetDataSetCount(), 2);
}

TEST(ProviderInstance, AnInstanceOfAnotherClassIsRefusedWithBothNames) {
  TWexListProvider provider(nullptr);
  provider.SetName("Items");
  TObjectList list;
  provider.SetInstance(&list);
  TAddress address;
  // The message starts with the provider's name and gives the class that was passed and the one
  // required. A TObjectList was accepted above because it descends from TList.
  EXPECT_THROW_MSG(provider.SetInstance(&address), EDatabaseError,
                   "Items: 'TAddress' is not a valid class type - expected 'TList'");
  // A refused instance leaves the earlier one in place.
  EXPECT_EQ(provider.GetInstance(), TDataInstance(&list));
  // A vector of objects has no class of its own, so the message names it TObjectArray with its
  // item class.
  std::vector<TItem*> array;
  EXPECT_THROW_MSG(provider.SetInstance(&array), EDatabaseError,
                   "Items: 'TObjectArray<TItem>' is not a valid class type - expected 'TList'");
}

TEST(ProviderInstance, AGenericDataClassAcceptsAnyInstance) {
  TGenericListProvider provider(nullptr);
  TAddress address;
  // Compared with the test above, the same TAddress is now accepted, because the data class is a
  // generic one.
  provider.SetInstance(&address);
  EXPECT_EQ(provider.GetInstance().GetObject(), &address);
  EXPECT_EQ(provider.GetList(), nullptr);  // not a list: no rows, never a guess
  EXPECT_EQ(provider.GetItemCount(), 0);
}

TEST(ProviderInstance, NilResetsTheItemClassAndTheNextInstanceDetectsIt) {
  TWexObjectProvider provider(nullptr);
  EXPECT_TRUE(provider.GetAutoDetect());
  EXPECT_EQ(provider.GetMinItemClass(), "<Auto>");
  TSpecialItem special;
  TAddress address;
  provider.SetInstance(&special);
  EXPECT_EQ(provider.ItemClass(), TSpecialItem::StaticClass());
  EXPECT_EQ(provider.GetMinItemClass(), "TSpecialItem");
  // A second instance keeps the class taken from the first ...
  provider.SetInstance(&address);
  // The TAddress is accepted as an instance even so, because the object provider requires no more
  // than TObject; only the item class stays as it was.
  EXPECT_EQ(provider.ItemClass(), TSpecialItem::StaticClass());
  // ... until nil resets it.
  provider.SetInstance(nullptr);
  // Here the reset leaves no item class at all, while a list provider falls back to TObject.
  EXPECT_EQ(provider.ItemClass(), nullptr);
  provider.SetInstance(&address);
  EXPECT_EQ(provider.ItemClass(), TAddress::StaticClass());
}

TEST(ProviderInstance, TheDesignerSeesWhatAProviderAccepts) {
  TWexListProvider list(nullptr);
  TWexObjectProvider object(nullptr);
  TWexCollectionProvider collection(nullptr);
  // No instance is set on these three, so the texts come from the provider classes themselves.
  // "<Auto>" stands where the item class is still to be detected.
  EXPECT_EQ(list.GetMinDataClass(), "TList");
  EXPECT_EQ(list.GetMinItemClass(), "TObject");
  EXPECT_EQ(object.GetMinDataClass(), "TObject");
  EXPECT_EQ(collection.GetMinDataClass(), "TCollection");
  EXPECT_EQ(collection.GetMinItemClass(), "<Auto>");
  // The published property gives the same text as the getter, which is what a designer reads.
  EXPECT_EQ(VarToStr(GetPropValue(&list, "MinDataClass")), "TList");
}

}  // namespace
}  // namespace list_test
