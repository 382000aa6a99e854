/*
 * Exercises the collection classes through small item and collection types: IDs, order, ownership,
 * batching and errors. TColumns writes its Update hook and its OnChange handler to one log, so a
 * test checks the order of the two as well as their number. Fill prepares the items and then
 * empties that log, which leaves the test with the entries of its own steps. TWatchedColumns
 * records arrivals and departures by ID instead, because those are announced even while a batch
 * holds the change notifications back.
 */
#include "rtl/classes/collection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "rtl/classes/component.h"
#include "testing/expect_throw.h"

namespace {

using namespace rtl;

// An item with two kinds of content: the title reports its changes through SetDisplayName, while
// Width is a plain member that can be written without a notification.
class TColumn : public TCollectionItem {
  RTL_DECLARE_CLASS(TColumn, TCollectionItem)

 public:
  TColumn() : Width(64) {}
  // Copies FTitle directly, so the copy does not go through SetDisplayName and its notification. A
  // source of another class is left to the inherited Assign, which raises EConvertError.
  void Assign(const TPersistent* Source) override {
    if (const auto* column = dynamic_cast<const TColumn*>(Source)) {
      FTitle = column->FTitle;
      Width = column->Width;
      return;
    }
    Inherited::Assign(Source);
  }
  String GetDisplayName() const override {
    // An untitled item shows the inherited name, which is its class name: "TColumn" for the lone
    // item in NamePaths.
    return FTitle.empty() ? Inherited::GetDisplayName() : FTitle;
  }
  void SetDisplayName(const String& Value) override {
    // The title must be stored before the inherited call, which sends the notification: the log
    // describes the item by its title, and would otherwise show the old one.
    FTitle = Value;
    Inherited::SetDisplayName(Value);
  }
  int Width;

 private:
  String FTitle;
};
RTL_IMPLEMENT_CLASS(TColumn)

class TWideColumn : public TColumn {
  RTL_DECLARE_CLASS(TWideColumn, TColumn)
};
RTL_IMPLEMENT_CLASS(TWideColumn)

class TOtherItem : public TCollectionItem {
  RTL_DECLARE_CLASS(TOtherItem, TCollectionItem)
};
RTL_IMPLEMENT_CLASS(TOtherItem)

// A collection that logs its Update hook ("U:*" for the whole collection, "U:<title>" for one
// item) and whose owner logs OnChange ("C:..." likewise).
class TColumns : public TCollectionOf<TColumn> {
 public:
  explicit TColumns(TPersistent* AOwner = nullptr) : TCollectionOf<TColumn>(AOwner) {
    // The handler writes to Log, a member that is gone before the base destructor runs. This works
    // because a collection sends no change notification while it is destroyed.
    SetOnChange(
        [this](TCollection*, TCollectionItem* Item) { Log.push_back("C:" + Describe(Item)); });
  }
  // The titles in order.
  std::string Titles() const {
    std::string s;
    for (Integer i = 0; i < GetCount(); ++i) s += GetItem(i)->GetDisplayName();
    return s;
  }
  std::vector<std::string> Log;

 protected:
  void Update(TCollectionItem* Item) override { Log.push_back("U:" + Describe(Item)); }

 private:
  static std::string Describe(const TCollectionItem* Item) {
    return Item ? Item->GetDisplayName() : "*";
  }
};

// Columns titled by the letters of Titles.
void Fill(TColumns& Columns, const std::string& Titles) {
  // Each letter logs four entries, two for Add and two for the title, hence the clearing below.
  for (char c : Titles) Columns.Add()->SetDisplayName(std::string(1, c));
  Columns.Log.clear();
}

TEST(Collection, AddMakesItemsOfTheItemClassWithFreshIDs) {
  TColumns columns;
  TColumn* first = columns.Add();
  TColumn* second = columns.Add();
  EXPECT_EQ(first->Width, 64);  // the item class's own constructor ran
  EXPECT_EQ(first->GetCollection(), &columns);
  EXPECT_EQ(first->GetID(), 0);
  EXPECT_EQ(second->GetID(), 1);
  columns.Delete(1);
  EXPECT_EQ(columns.Add()->GetID(), 2);  // IDs are never reused
  // The item with ID 2 is at index 1 here, so a lookup that confused IDs with positions would
  // fail.
  EXPECT_EQ(columns.FindItemID(2), columns.GetItem(1));
  EXPECT_EQ(columns.FindItemID(1), nullptr);
  EXPECT_EQ(columns.GetItemClass(), TColumn::StaticClass());
}

TEST(Collection, InsertPutsTheNewItemAtItsIndex) {
  TColumns columns;
  Fill(columns, "ab");
  columns.Insert(0)->SetDisplayName("x");
  // An index equal to the count appends: "xab" becomes "xaby", and z at 2 then gives "xazby". With
  // five items, 5 would still be valid and 6 is the first index refused.
  columns.Insert(3)->SetDisplayName("y");
  columns.Insert(2)->SetDisplayName("z");
  EXPECT_EQ(columns.Titles(), "xazby");
  EXPECT_THROW_MSG(columns.Insert(6), EListError, "List index out of bounds (6)");
  EXPECT_THROW_MSG(columns.Insert(-1), EListError, "List index out of bounds (-1)");
  EXPECT_EQ(columns.GetCount(), 5);
}

TEST(Collection, SettingAnItemsIndexMovesIt) {
  struct Case {
    Integer From, To;
    const char* Expected;
  };
  // To is the final position, counted with the item already taken out. For 1 to 3, b leaves "acde"
  // and goes in at 3, giving "acdbe".
  for (const Case& c :
       {Case{1, 3, "acdbe"}, Case{3, 1, "adbce"}, Case{4, 0, "eabcd"}, Case{2, 2, "abcde"}}) {
    TColumns columns;
    Fill(columns, "abcde");
    columns.GetItem(c.From)->SetIndex(c.To);
    EXPECT_EQ(columns.Titles(), c.Expected) << c.From << " -> " << c.To;
    EXPECT_EQ(columns.GetItem(c.To)->GetIndex(), c.To);
    // A real move logs one Update and one OnChange; a move to the item's own index logs nothing.
    EXPECT_EQ(columns.Log.size(), c.From == c.To ? 0u : 2u);
  }
  TColumns columns;
  Fill(columns, "ab");
  // Unlike Insert, a move does not accept the count as an index, because the list does not grow:
  // with two items the last valid index is 1.
  EXPECT_THROW_MSG(columns.GetItem(0)->SetIndex(2), EListError, "List index out of bounds (2)");
  EXPECT_THROW_MSG(columns.GetItem(0)->SetIndex(-1), EListError, "List index out of bounds (-1)");
  EXPECT_EQ(columns.Titles(), "ab");
}

TEST(Collection, DeletingItemsInAnyWay) {
  TColumns columns;
  Fill(columns, "abcd");
  columns.Delete(1);
  EXPECT_EQ(columns.Titles(), "acd");
  delete columns.GetItem(0);  // an item deleted by someone else leaves its collection
  EXPECT_EQ(columns.Titles(), "cd");
  EXPECT_THROW_MSG(columns.Delete(2), EListError, "List index out of bounds (2)");
  EXPECT_THROW_MSG(columns.GetItem(-1), EListError, "List index out of bounds (-1)");
  columns.Clear();
  EXPECT_EQ(columns.GetCount(), 0);
  // One pair each for Delete, the outside delete and Clear, which still had two items to remove.
  // The refused calls add nothing.
  EXPECT_EQ(columns.Log, (std::vector<std::string>{"U:*", "C:*", "U:*", "C:*", "U:*", "C:*"}));
}

TEST(Collection, ChangesReachTheHookAndTheOwner) {
  TColumns columns;
  Fill(columns, "ab");
  columns.GetItem(1)->SetDisplayName("B");  // the item's own content
  columns.Add();                            // the set of items
  EXPECT_EQ(columns.Log, (std::vector<std::string>{"U:B", "C:B", "U:*", "C:*"}));
}

TEST(Collection, BatchesSendOneNotification) {
  TColumns columns;
  Fill(columns, "ab");
  columns.BeginUpdate();
  columns.BeginUpdate();
  columns.Add();
  columns.GetItem(0)->SetDisplayName("x");
  columns.Delete(1);
  // Ends the inner batch only; the count is still 1, so the three changes stay unannounced.
  columns.EndUpdate();
  EXPECT_TRUE(columns.Log.empty());
  columns.EndUpdate();
  // The title change is folded in too: a batch reports the whole collection, not the single item.
  EXPECT_EQ(columns.Log, (std::vector<std::string>{"U:*", "C:*"}));
  columns.EndUpdate();  // unbalanced: ignored, and notifications still flow afterwards
  EXPECT_EQ(columns.GetUpdateCount(), 0);
  columns.Add();
  // Two entries from the batch, which were not cleared, and two from this Add.
  EXPECT_EQ(columns.Log.size(), 4u);
  // Insert and Clear are one change each.
  columns.Log.clear();
  columns.Insert(0);
  columns.Clear();
  EXPECT_EQ(columns.Log, (std::vector<std::string>{"U:*", "C:*", "U:*", "C:*"}));
}

TEST(Collection, ErrorsOfTheChangeHandlerReachTheCaller) {
  TCollection columns(TColumn::StaticClass());
  columns.SetOnChange([](TCollection*, TCollectionItem*) { throw EAbort("refused"); });
  EXPECT_THROW(columns.Add(), EAbort);
  EXPECT_EQ(columns.GetCount(), 1);  // added before the owner heard of it
  // The item is gone before the handler raises, and the error does not bring it back.
  EXPECT_THROW(columns.Delete(0), EAbort);
  EXPECT_EQ(columns.GetCount(), 0);
}

TEST(Collection, ItemsMoveBetweenCollectionsOfTheirClass) {
  TColumns left, right;
  Fill(left, "ab");
  TColumn* moved = left.GetItem(0);
  // Moves the object itself, not a copy, so the pointer stays valid and its index now counts in
  // right.
  moved->SetCollection(&right);
  EXPECT_EQ(left.Titles(), "b");
  EXPECT_EQ(right.Titles(), "a");
  EXPECT_EQ(moved->GetIndex(), 0);

  auto* wide = new TWideColumn();  // a descendant of the item class is welcome
  wide->SetCollection(&right);
  EXPECT_EQ(right.GetCount(), 2);

  std::unique_ptr<TColumn> released(right.GetItem(0));
  released->SetCollection(nullptr);  // the caller owns it now
  EXPECT_EQ(released->GetCollection(), nullptr);
  EXPECT_EQ(released->GetIndex(), -1);
  EXPECT_EQ(right.GetCount(), 1);
}

TEST(Collection, ItemsOfAnotherClassAreRefused) {
  TColumns columns;
  Fill(columns, "a");
  // Lives on the stack, so the refusal also matters for ownership: a collection deletes the items
  // it holds.
  TOtherItem stranger;
  EXPECT_THROW_MSG(stranger.SetCollection(&columns), EInvalidCast,
                   "Cannot add a TOtherItem to a collection of TColumn");
  EXPECT_EQ(stranger.GetCollection(), nullptr);
  EXPECT_EQ(columns.GetCount(), 1);

  TCollection others(TOtherItem::StaticClass());
  TColumn* column = columns.GetItem(0);
  // The class is checked before the item leaves its old collection, so a refused move changes
  // neither side.
  EXPECT_THROW_MSG(column->SetCollection(&others), EInvalidCast,
                   "Cannot add a TColumn to a collection of TOtherItem");
  EXPECT_EQ(column->GetCollection(), &columns);  // stays where it was
}

TEST(Collection, ItemClassMustBeACollectionItemClass) {
  EXPECT_THROW_MSG(TCollection{TComponent::StaticClass()}, EInvalidArgument,
                   "TComponent is not a collection item class");
  EXPECT_THROW_MSG(TCollection{nullptr}, EInvalidArgument, "nil is not a collection item class");
}

TEST(Collection, AssignCopiesTheItemsInOneChange) {
  TColumns source, target;
  Fill(source, "xyz");
  source.GetItem(1)->Width = 5;
  Fill(target, "ab");
  // Read before Assign, which destroys the item. As IDs are not reused, a failed lookup afterwards
  // proves that the item is gone and not merely replaced under the same ID.
  Integer oldID = target.GetItem(0)->GetID();
  target.Assign(&source);
  EXPECT_EQ(target.Titles(), "xyz");
  EXPECT_EQ(target.GetItem(1)->Width, 5);
  EXPECT_NE(target.GetItem(0), source.GetItem(0));
  EXPECT_EQ(target.FindItemID(oldID), nullptr);  // the old items are gone
  EXPECT_EQ(target.Log, (std::vector<std::string>{"U:*", "C:*"}));

  // Copies content into the existing item, so "xyz" becomes "zyz" and source keeps its own z.
  target.SetItem(0, source.GetItem(2));
  EXPECT_EQ(target.Titles(), "zyz");

  TComponent component(nullptr);
  EXPECT_THROW_MSG(target.Assign(&component), EConvertError,
                   "Cannot assign a TComponent to a TCollection");
  TOtherItem stranger;
  EXPECT_THROW_MSG(target.SetItem(0, &stranger), EConvertError,
                   "Cannot assign a TOtherItem to a TColumn");
}

TEST(Collection, NamePaths) {
  TComponent dataSet(nullptr);
  dataSet.SetName("DataSet1");
  TColumns defs(&dataSet);
  Fill(defs, "abc");
  // TColumns declares no metaclass, so paths and messages name it TCollection.
  EXPECT_EQ(defs.GetNamePath(), "TCollection");  // without a property name
  defs.SetPropName("FieldDefs");
  EXPECT_EQ(defs.GetOwner(), &dataSet);
  EXPECT_EQ(defs.GetNamePath(), "DataSet1.FieldDefs");
  EXPECT_EQ(defs.GetItem(2)->GetNamePath(), "DataSet1.FieldDefs[2]");
  EXPECT_EQ(defs.GetItem(2)->GetOwner(), &defs);

  TColumns loose;
  Fill(loose, "a");
  loose.SetPropName("Columns");
  // The property name counts only together with an owner; without one the path falls back to the
  // class name.
  EXPECT_EQ(loose.GetItem(0)->GetNamePath(), "TCollection[0]");
  TColumn alone;
  EXPECT_EQ(alone.GetNamePath(), "TColumn");
  EXPECT_EQ(alone.GetDisplayName(), "TColumn");
}

// A collection that logs the items joining ("+<ID>") and leaving ("-<ID>") into a log of the
// caller's, which outlives it. The ID is all it reads: an item leaving from its own destructor
// is only a TCollectionItem by then.
class TWatchedColumns : public TCollectionOf<TColumn> {
 public:
  explicit TWatchedColumns(std::vector<std::string>& Log) : FLog(Log) {}

 protected:
  void Notify(TCollectionItem* Item, TCollectionNotification Action) override {
    // Any action other than cnAdded is logged as a departure.
    FLog.push_back((Action == cnAdded ? "+" : "-") + std::to_string(Item->GetID()));
  }

 private:
  std::vector<std::string>& FLog;
};

TEST(Collection, NotifyHearsEveryItemThatJoinsOrLeavesAlsoInABatch) {
  std::vector<std::string> heard, heardByOther;
  // Each collection numbers its items itself, so a shared log could not tell the two ID 0 items
  // apart. The logs are declared first and so outlive both collections.
  TWatchedColumns columns(heard), other(heardByOther);
  columns.BeginUpdate();
  columns.Add();
  columns.Add();
  columns.Insert(0);                          // ID 2, one arrival
  // The order is now IDs 2, 0, 1, so index 1 is ID 0. Then 2 and 1 are left, and each following
  // step takes the one at index 0.
  columns.Delete(1);                          // ID 0
  delete columns.GetItem(0);                  // ID 2, from its own destructor
  columns.GetItem(0)->SetCollection(&other);  // ID 1, which joins the other as its ID 0
  columns.EndUpdate();
  EXPECT_EQ(heard, (std::vector<std::string>{"+0", "+1", "+2", "-0", "-2", "-1"}));
  EXPECT_EQ(heardByOther, (std::vector<std::string>{"+0"}));
  heard.clear();
  columns.Add();
  columns.Add();
  columns.Clear();  // the last one first
  columns.Add();
  // The old item leaves before the copy of other's single item arrives: "-5", then "+6".
  columns.Assign(&other);
  EXPECT_EQ(heard, (std::vector<std::string>{"+3", "+4", "-4", "-3", "+5", "-5", "+6"}));
  heard.clear();
  {
    TWatchedColumns doomed(heard);
    doomed.Add();
    // Drops the arrival, so that an entry found later could only come from the destructor.
    heard.clear();
  }
  EXPECT_TRUE(heard.empty());  // the destructor announces nothing
}

TEST(Collection, DestructionSendsNoNotification) {
  std::vector<std::string> heard;
  {
    TCollection columns(TColumn::StaticClass());
    columns.Add();
    columns.Add();
    // Set after the two Adds, so that destruction is the only thing left that could call it.
    columns.SetOnChange([&](TCollection*, TCollectionItem*) { heard.push_back("changed"); });
  }
  EXPECT_TRUE(heard.empty());
}

}  // namespace
