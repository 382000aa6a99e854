/*
 * Checks the pointer list and the object lists built on it. TLoggedList turns each Notify call
 * into text, so a test can compare both the final order and the exact sequence of announcements.
 * Errors and interrupted or inconsistent sorts are checked for leaving every item in place. The
 * object list tests count living TTracked objects to show when an owning list deletes, when it
 * hands an object over, and how the typed view checks an item's class on reading.
 */
#include "rtl/classes/list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "testing/expect_throw.h"

namespace {

using namespace rtl;

// Five items named 'a' to 'e' (their addresses are what the lists hold).
char Items[] = "abcde";
// Valid for 'a' to 'e' only; the same letter gives the same address each time, so a letter can
// occur twice in a list as the same pointer.
void* Item(char Name) { return &Items[Name - 'a']; }
char NameOf(const void* Ptr) { return Ptr == nullptr ? '.' : *static_cast<const char*>(Ptr); }

// A list that writes its announcements to a log: "+a" added, "-a" deleted, ">a" extracted.
class TLoggedList : public TList {
 public:
  explicit TLoggedList(const std::string& Initial = "") {
    for (char c : Initial) Add(c == '.' ? nullptr : Item(c));
    // Filling the list announces each item, so the log is cleared to start every test from
    // silence.
    Log.clear();
  }
  std::string Contents() const {
    std::string s;
    for (Integer i = 0; i < GetCount(); ++i) s += NameOf(Get(i));
    return s;
  }
  std::string Log;

 protected:
  void Notify(void* Ptr, TListNotification Action) override {
    if (!Log.empty()) Log += ' ';
    // Anything that is neither an addition nor a deletion is logged as an extraction.
    Log += Action == lnAdded ? '+' : Action == lnDeleted ? '-' : '>';
    Log += NameOf(Ptr);
  }
};

TEST(List, AddAndInsertAnnounceWhatEnters) {
  TLoggedList list;
  EXPECT_EQ(list.Add(Item('a')), 0);
  EXPECT_EQ(list.Add(Item('b')), 1);
  list.Insert(0, Item('c'));
  list.Insert(3, Item('d'));
  list.Add(nullptr);  // nil entries are kept but never announced
  EXPECT_EQ(list.Contents(), "cabd.");
  EXPECT_EQ(list.Log, "+a +b +c +d");
  EXPECT_EQ(list.First(), Item('c'));
  EXPECT_EQ(list.Last(), nullptr);
  EXPECT_EQ(list.IndexOf(Item('b')), 2);
  EXPECT_EQ(list.IndexOf(Item('e')), -1);
}

TEST(List, DeleteRemoveAndExtract) {
  TLoggedList list("abcab");
  list.Delete(1);
  EXPECT_EQ(list.Contents(), "acab");
  EXPECT_EQ(list.Remove(Item('a')), 0);  // the first occurrence
  EXPECT_EQ(list.Remove(Item('e')), -1);
  EXPECT_EQ(list.Contents(), "cab");
  EXPECT_EQ(list.Extract(Item('a')), Item('a'));
  EXPECT_EQ(list.Extract(Item('e')), nullptr);
  EXPECT_EQ(list.Contents(), "cb");
  // From "abcab", Delete drops the first b, Remove the first a, and Extract the remaining a. The
  // two searches for e find nothing and announce nothing.
  EXPECT_EQ(list.Log, "-b -a >a");
}

TEST(List, PutReplacesAndAnnouncesBoth) {
  TLoggedList list("ab");
  list.Put(0, Item('c'));
  list.Put(1, Item('b'));  // already there: nothing happens
  list.Put(1, nullptr);
  EXPECT_EQ(list.Contents(), "c.");
  EXPECT_EQ(list.Log, "-a +c -b");
}

TEST(List, MoveAndExchangeReorderSilently) {
  struct Case {
    const char* Name;
    std::function<void(TList&)> Change;
    const char* Expected;
  };
  const Case cases[] = {
      {"move forward", [](TList& l) { l.Move(1, 3); }, "acdbe"},
      {"move backward", [](TList& l) { l.Move(3, 1); }, "adbce"},
      {"move first to last", [](TList& l) { l.Move(0, 4); }, "bcdea"},
      {"move in place", [](TList& l) { l.Move(2, 2); }, "abcde"},
      {"exchange ends", [](TList& l) { l.Exchange(0, 4); }, "ebcda"},
  };
  for (const Case& c : cases) {
    TLoggedList list("abcde");
    c.Change(list);
    EXPECT_EQ(list.Contents(), c.Expected) << c.Name;
    EXPECT_EQ(list.Log, "") << c.Name;
  }
}

TEST(List, BadIndexesAndCountsAreErrorsThatChangeNothing) {
  struct Case {
    std::function<void(TList&)> Change;
    const char* Message;
  };
  const Case cases[] = {
      {[](TList& l) { l.Get(3); }, "List index out of bounds (3)"},
      {[](TList& l) { l.Get(-1); }, "List index out of bounds (-1)"},
      {[](TList& l) { l.Put(3, Item('d')); }, "List index out of bounds (3)"},
      {[](TList& l) { l.Insert(4, Item('d')); }, "List index out of bounds (4)"},
      {[](TList& l) { l.Insert(-1, Item('d')); }, "List index out of bounds (-1)"},
      {[](TList& l) { l.Delete(3); }, "List index out of bounds (3)"},
      {[](TList& l) { l.Move(0, 3); }, "List index out of bounds (3)"},
      {[](TList& l) { l.Move(-2, 0); }, "List index out of bounds (-2)"},
      {[](TList& l) { l.Exchange(1, 5); }, "List index out of bounds (5)"},
      {[](TList& l) { l.SetCount(-1); }, "List count out of bounds (-1)"},
      {[](TList& l) { l.SetCapacity(2); }, "List capacity out of bounds (2)"},
  };
  for (const Case& c : cases) {
    TLoggedList list("abc");
    EXPECT_THROW_MSG(c.Change(list), EListError, c.Message);
    EXPECT_EQ(list.Contents(), "abc") << c.Message;
    EXPECT_EQ(list.Log, "") << c.Message;
  }
  TLoggedList empty;
  EXPECT_THROW_MSG(empty.First(), EListError, "List index out of bounds (0)");
  // The last index is the count minus one, so an empty list reports -1.
  EXPECT_THROW_MSG(empty.Last(), EListError, "List index out of bounds (-1)");
}

TEST(List, CountCapacityPackAndClear) {
  TLoggedList list("abc");
  list.SetCount(5);
  EXPECT_EQ(list.Contents(), "abc..");
  list.SetCapacity(10);
  EXPECT_GE(list.GetCapacity(), 10);
  list.SetCapacity(5);
  EXPECT_GE(list.GetCapacity(), 5);
  list.Put(1, nullptr);
  list.Pack();
  EXPECT_EQ(list.Contents(), "ac");
  list.SetCount(1);
  EXPECT_EQ(list.Contents(), "a");
  list.Add(Item('d'));
  list.Clear();
  EXPECT_EQ(list.GetCount(), 0);
  // The two nil entries from SetCount enter and leave silently. Put drops b, SetCount(1) drops c,
  // and Clear drops d before a.
  EXPECT_EQ(list.Log, "-b -c +d -d -a");  // drops go from the last item to the first
}

TEST(List, AssignCopiesInOrder) {
  TLoggedList source("cab");
  TLoggedList list("de");
  list.Assign(source);
  EXPECT_EQ(list.Contents(), "cab");
  // The old items leave from the back before the new ones enter from the front.
  EXPECT_EQ(list.Log, "-e -d +c +a +b");
  list.Log.clear();
  // Assigning a list to itself must be a no-op; clearing first would lose the items it is about to
  // copy.
  list.Assign(list);
  EXPECT_EQ(list.Contents(), "cab");
  EXPECT_EQ(list.Log, "");
}

int CompareKeys(void* A, void* B) {
  // Items ordered by the key a = c < b = d; the tie order shows whether the sort is stable.
  auto key = [](void* p) { return NameOf(p) == 'a' || NameOf(p) == 'c' ? 0 : 1; };
  return key(A) - key(B);
}

TEST(List, SortIsStable) {
  TLoggedList list("dcbaacbd");
  list.Sort(CompareKeys);
  // Items with key 0 keep their order c, a, a, c and those with key 1 keep d, b, b, d.
  EXPECT_EQ(list.Contents(), "caacdbbd");
  EXPECT_EQ(list.Log, "");
}

TEST(List, SortWithAnInconsistentCompareKeepsEveryItem) {
  int calls = 0;
  const TListSortCompare inconsistent[] = {
      [](void*, void*) { return 1; },
      [](void*, void*) { return -1; },
      [&calls](void*, void*) { return (++calls % 3) - 1; },
  };
  for (const auto& compare : inconsistent) {
    TLoggedList list("edcbaabcdeedcba");
    list.Sort(compare);
    std::string sorted = list.Contents();
    std::sort(sorted.begin(), sorted.end());
    // The order is unspecified for such compares, so only the contents count: each of the five
    // letters three times.
    EXPECT_EQ(sorted, "aaabbbcccdddeee");
  }
}

TEST(List, SortInterruptedByAnExceptionKeepsEveryItem) {
  TLoggedList list("edcba");
  int calls = 0;
  EXPECT_THROW(list.Sort([&](void* A, void* B) {
    // Stops the sort part-way, at the fourth comparison, when items may already have been moved.
    if (++calls == 4) throw EAbort("stop");
    return CompareKeys(A, B);
  }),
               EAbort);
  std::string kept = list.Contents();
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, "abcde");
}

// An object that counts how many of its kind are alive.
class TTracked : public TObject {
  RTL_DECLARE_CLASS(TTracked, TObject)

 public:
  // Keeps a reference to the counter, so the counter must outlive the object; tests declare it
  // before the list that owns the objects.
  explicit TTracked(int& Alive, int AKey = 0) : Key(AKey), FAlive(Alive) { ++FAlive; }
  ~TTracked() override { --FAlive; }
  int Key;

 private:
  int& FAlive;
};
RTL_IMPLEMENT_CLASS(TTracked)

class TUntracked : public TObject {
  RTL_DECLARE_CLASS(TUntracked, TObject)
};
RTL_IMPLEMENT_CLASS(TUntracked)

TEST(ObjectList, DeletesTheObjectsItOwnsWheneverItDropsThem) {
  int alive = 0;
  {
    TObjectList list;
    EXPECT_TRUE(list.GetOwnsObjects());
    for (int i = 0; i < 6; ++i) list.Add(new TTracked(alive));
    list.Delete(0);
    EXPECT_EQ(alive, 5);
    list.Remove(list.First());
    EXPECT_EQ(alive, 4);
    // The new object raises the count to 5, and deleting the one it replaces brings it back to 4.
    list.SetItem(0, new TTracked(alive));
    EXPECT_EQ(alive, 4);
    list.SetCount(3);
    EXPECT_EQ(alive, 3);
    std::unique_ptr<TObject> extracted(list.Extract(list.Last()));
    EXPECT_EQ(alive, 3);  // handed to the caller, not deleted
    list.Clear();
    EXPECT_EQ(alive, 1);
    // Two are alive now: the extracted object, which its unique_ptr deletes, and this one, which
    // the list deletes.
    list.Add(new TTracked(alive));
  }
  EXPECT_EQ(alive, 0);  // the destructor deleted the last one
}

TEST(ObjectList, ListsThatDoNotOwnLeaveTheObjectsAlone) {
  int alive = 0;
  TTracked a(alive), b(alive);
  {
    // These objects live on the stack, so a list that owned them would delete memory it must not.
    TObjectList list(false);
    list.Add(&a);
    list.Add(&b);
    list.Delete(0);
    list.SetOwnsObjects(false);
  }
  EXPECT_EQ(alive, 2);
}

TEST(ObjectList, TypedViewAnswersItsClass) {
  int alive = 0;
  TObjectListOf<TTracked> list;
  for (int key : {3, 1, 2}) list.Add(new TTracked(alive, key));
  list.Sort([](TTracked* A, TTracked* B) { return A->Key - B->Key; });
  EXPECT_EQ(list.First()->Key, 1);
  EXPECT_EQ(list.GetItem(1)->Key, 2);
  EXPECT_EQ(list.Last()->Key, 3);
  // The typed view has no class of its own at run time and answers as a plain object list.
  EXPECT_EQ(list.ClassType(), TObjectList::StaticClass());
  TTracked* last = list.Last();
  EXPECT_EQ(list.Extract(last), last);
  // Extracting ended the list's ownership, so the caller deletes the object; two of the three
  // remain.
  delete last;
  EXPECT_EQ(alive, 2);
}

TEST(ObjectList, TypedViewRefusesObjectsOfAnotherClass) {
  int alive = 0;
  TObjectListOf<TTracked> list;
  list.Add(new TTracked(alive));
  // The base class accepts any TObject, so a foreign object can get in this way. The check comes
  // on reading and for the item read, which is why First still works.
  static_cast<TObjectList&>(list).Add(new TUntracked());
  EXPECT_EQ(list.First()->Key, 0);
  EXPECT_THROW_MSG(list.GetItem(1), EInvalidCast,
                   "List item of class TUntracked is not a TTracked");
  EXPECT_THROW_MSG(list.Last(), EInvalidCast, "List item of class TUntracked is not a TTracked");
}

}  // namespace
