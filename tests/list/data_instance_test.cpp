/*
 * Checks the holder that carries either an object or a vector of object pointers to a provider,
 * and the array view through which such a vector is read and changed without knowing its element
 * type. The holder reports its kind, its class name and whether two holders mean the same
 * container. The view checks classes and indexes before it touches the vector.
 */
#include "core/list/wex_data_instance.h"

#include <gtest/gtest.h>

#include <vector>

#include "items.h"
#include "rtl/classes/list.h"
#include "testing/expect_throw.h"

namespace list_test {
namespace {

TEST(DataInstance, KnowsWhatItHolds) {
  TObjectList list;
  std::vector<TItem*> items;
  const TDataInstance none;
  const TDataInstance object(&list);
  const TDataInstance array(&items);
  EXPECT_TRUE(none.IsNil());
  EXPECT_EQ(object.GetObject(), &list);
  // A holder is one kind at a time: the getter of the other kind answers null, which lets callers
  // tell them apart.
  EXPECT_EQ(object.GetArray(), nullptr);
  EXPECT_EQ(array.GetObject(), nullptr);
  ASSERT_NE(array.GetArray(), nullptr);
  EXPECT_EQ(array.GetArray()->GetElementClass(), TItem::StaticClass());
  EXPECT_EQ(none.GetClassName(), "nil");
  EXPECT_EQ(object.GetClassName(), "TObjectList");
  EXPECT_EQ(array.GetClassName(), "TObjectArray<TItem>");
  // A null pointer to a vector counts as nothing held, not as an array without elements.
  EXPECT_TRUE(TDataInstance(static_cast<std::vector<TItem*>*>(nullptr)).IsNil());
}

TEST(DataInstance, HoldersOfOneContainerAreEqual) {
  TObjectList list;
  TObjectList other;
  std::vector<TItem*> items;
  std::vector<TItem*> moreItems;
  // Equality goes by the identity of the container: both lists here are empty, yet they differ.
  EXPECT_TRUE(TDataInstance(&list) == TDataInstance(&list));
  EXPECT_FALSE(TDataInstance(&list) == TDataInstance(&other));
  EXPECT_TRUE(TDataInstance(&items) == TDataInstance(&items));  // two views of one vector
  EXPECT_FALSE(TDataInstance(&items) == TDataInstance(&moreItems));
  EXPECT_FALSE(TDataInstance(&items) == TDataInstance());
  EXPECT_TRUE(TDataInstance() == TDataInstance(nullptr));
}

TEST(ObjectArray, ChangesTheVectorThroughItsOwnType) {
  TItem first;
  TItem second;
  TSpecialItem special;
  std::vector<TItem*> items = {&first};
  PObjectArray array = ObjectArrayOf(items);
  // Index 0 puts second before first; index 2 then equals the count, so special goes to the end.
  array->Insert(0, &second);
  array->Insert(2, &special);  // a descendant fits
  EXPECT_EQ(items, (std::vector<TItem*>{&second, &first, &special}));
  EXPECT_EQ(array->GetItem(2), &special);
  // Only the pointer is removed. The items are on the stack, so the view must not delete them.
  array->Delete(0);
  EXPECT_EQ(items, (std::vector<TItem*>{&first, &special}));
  EXPECT_EQ(array->GetCount(), 2);
}

TEST(ObjectArray, RefusesWrongElementsAndIndexes) {
  std::vector<TItem*> items;
  PObjectArray array = ObjectArrayOf(items);
  TAddress address;
  EXPECT_THROW_MSG(array->Insert(0, &address), EInvalidCast,
                   "List item of class TAddress is not a TItem");
  // The vector is empty, so 0 would be a valid place to insert but 1 is not, while GetItem has no
  // valid index at all.
  EXPECT_THROW_MSG(array->Insert(1, nullptr), EListError, "List index out of bounds (1)");
  EXPECT_THROW_MSG(array->GetItem(0), EListError, "List index out of bounds (0)");
  EXPECT_THROW_MSG(array->Delete(-1), EListError, "List index out of bounds (-1)");
  EXPECT_TRUE(items.empty());
}

}  // namespace
}  // namespace list_test
