#include "rtl/classes/component.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "testing/expect_throw.h"

namespace {

using namespace rtl;

// What the components of one test heard and when they were destroyed, in order:
// "B removed A" (B's Notification told it that A left or is being destroyed), "B inserted A",
// "~A" (A's destructor began).
class TLog {
 public:
  void Add(std::string Entry) { FEntries.push_back(std::move(Entry)); }
  void Clear() { FEntries.clear(); }
  // The entries that begin with Prefix, in order.
  std::vector<std::string> Starting(const std::string& Prefix) const {
    std::vector<std::string> found;
    for (const auto& e : FEntries) {
      // rfind with position 0 can match only at the very start, so this is a prefix test that does
      // not search the rest of the entry.
      if (e.rfind(Prefix, 0) == 0) found.push_back(e);
    }
    return found;
  }
  // Compares whole entries, so the exact text including the name at the end has to match.
  int Count(const std::string& Entry) const {
    return static_cast<int>(std::count(FEntries.begin(), FEntries.end(), Entry));
  }
  const std::vector<std::string>& Entries() const { return FEntries; }

 private:
  std::vector<std::string> FEntries;
};

// A component that writes what it hears to a log; OnHear lets a test act on a notification.
class TListener : public TComponent {
  RTL_DECLARE_CLASS(TListener, TComponent)

 public:
  // The base constructor joins the owner before SetName runs, so the owner hears of a component
  // whose name is still empty. During that time the object is only a TComponent: its own
  // Notification override is not called, and FLog is not read before it is set.
  TListener(TComponent* AOwner, const String& AName, TLog& Log) : TComponent(AOwner), FLog(Log) {
    SetName(AName);
  }
  // The entry is written before the base destructor starts, so "~A" comes ahead of what TComponent
  // does there: telling the watchers and deleting the owned components.
  ~TListener() override { FLog.Add("~" + GetName()); }

  std::function<void(TComponent* AComponent, TOperation Operation)> OnHear;

  using TComponent::Destroying;
  using TComponent::Loaded;
  using TComponent::Loading;
  using TComponent::SetNotifyOnInsert;

 protected:
  // The entry is logged first, so it is on record even when OnHear throws; the inherited call is
  // then skipped. OnHear must not delete this listener, because the inherited call still uses it.
  void Notification(TComponent* AComponent, TOperation Operation) override {
    FLog.Add(GetName() + (Operation == opInsert ? " inserted " : " removed ") +
             AComponent->GetName());
    if (OnHear) OnHear(AComponent, Operation);
    Inherited::Notification(AComponent, Operation);
  }

 private:
  TLog& FLog;
};
RTL_IMPLEMENT_CLASS(TListener)

// Hears removals through the Notification it inherits.
class TInheritingListener : public TListener {
  RTL_DECLARE_CLASS(TInheritingListener, TListener)

 public:
  using TListener::TListener;
};
RTL_IMPLEMENT_CLASS(TInheritingListener)

// Has a Notification of its own but no metaclass: its metaclass is TComponent's.
class TUndeclaredListener : public TComponent {
 public:
  TUndeclaredListener(TComponent* AOwner, TLog& Log) : TComponent(AOwner), FLog(Log) {
    SetName("Undeclared");
  }

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    if (Operation == opRemove) FLog.Add("Undeclared removed " + AComponent->GetName());
    TComponent::Notification(AComponent, Operation);
  }

 private:
  TLog& FLog;
};

// Each test makes its components with New, so that all of them write to one log, or with Plain,
// which are components of no class of their own (they hear nothing and log nothing). Form is a
// component without owner for the test to build on.
class ComponentTest : public ::testing::Test {
 protected:
  TListener* New(TComponent* Owner, const char* Name) { return new TListener(Owner, Name, Log); }
  static TComponent* Plain(TComponent* Owner, const char* Name) {
    auto* component = new TComponent(Owner);
    component->SetName(Name);
    return component;
  }

  // Must be declared before Form. Members are destroyed in reverse order, and Form and the
  // components it owns still write to Log while they are destroyed.
  TLog Log;
  TListener Form{nullptr, "Form", Log};
};

class ComponentOwnership : public ComponentTest {};
class RemovalNotification : public ComponentTest {};
class ComponentNames : public ComponentTest {};
class FreeNotification : public ComponentTest {};
class ComponentState : public ComponentTest {};

TEST_F(ComponentOwnership, OwnerDestroysWhatItOwnsLastCreatedFirst) {
  TListener* root = New(nullptr, "Root");
  TListener* panel = New(root, "Panel");
  New(panel, "Button");
  New(root, "Label");
  // Only direct components count: Button belongs to Panel, so Root has two.
  EXPECT_EQ(root->GetComponentCount(), 2);
  EXPECT_EQ(panel->GetComponentCount(), 1);
  delete root;
  // An owner logs its entry before its components are deleted, so Panel precedes Button. Label
  // goes before Panel because it was created later.
  EXPECT_EQ(Log.Starting("~"), (std::vector<std::string>{"~Root", "~Label", "~Panel", "~Button"}));
}

// The components it still owns hear, last first, each passing it on to its own. (The owner's
// own override has gone with the owner's class part by then.)
TEST_F(RemovalNotification, FreeingAnOwnerTellsWhatItStillOwnsLastFirst) {
  TListener* root = New(nullptr, "Root");
  New(root, "A");
  Plain(root, "P1");
  New(root, "B");
  New(Plain(root, "Panel"), "C");
  New(root, "D");
  Log.Clear();
  delete root;
  EXPECT_EQ(Log.Entries(),
            (std::vector<std::string>{"~Root",                                            //
                                      "~D", "C removed D", "B removed D", "A removed D",  //
                                      "~C", "B removed Panel", "A removed Panel",         //
                                      "~B", "A removed B",                                //
                                      "A removed P1",                                     //
                                      "~A"}));
}

// Components freed one at a time while their owner lives, in several orders: each removal
// reaches the owner and then every listening component left, last first; the positions of those
// left follow.
TEST_F(RemovalNotification, FreeingOneAtATimeTellsTheRemainingListenersLastFirst) {
  constexpr int count = 40;
  std::vector<int> firstToLast(count);
  std::iota(firstToLast.begin(), firstToLast.end(), 0);
  std::vector<int> lastToFirst(firstToLast.rbegin(), firstToLast.rend());
  std::vector<int> shuffled = firstToLast;
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
  std::vector<int> middleOut;
  for (int i = 0; i < count / 2; ++i) {
    middleOut.push_back(count / 2 - 1 - i);
    middleOut.push_back(count / 2 + i);
  }
  const struct {
    const char* Name;
    std::vector<int> Order;
  } cases[] = {{"first to last", firstToLast},
               {"last to first", lastToFirst},
               {"shuffled", shuffled},
               {"middle out", middleOut}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Every third one listens.
    std::vector<TComponent*> made;
    for (int i = 0; i < count; ++i) {
      const std::string name = (i % 3 == 0 ? "L" : "P") + std::to_string(i);
      made.push_back(i % 3 == 0 ? New(&Form, name.c_str()) : Plain(&Form, name.c_str()));
    }
    std::vector<TComponent*> left = made;
    for (int i : c.Order) {
      TComponent* gone = made[static_cast<std::size_t>(i)];
      const std::string name = gone->GetName();
      std::erase(left, gone);
      std::vector<std::string> heard;
      if (name[0] == 'L') heard.push_back("~" + name);
      heard.push_back("Form removed " + name);
      for (auto it = left.rbegin(); it != left.rend(); ++it) {
        if ((*it)->GetName()[0] == 'L') heard.push_back((*it)->GetName() + " removed " + name);
      }
      Log.Clear();
      delete gone;
      ASSERT_EQ(Log.Entries(), heard) << name;
      ASSERT_EQ(Form.GetComponentCount(), static_cast<Integer>(left.size()));
      for (std::size_t k = 0; k < left.size(); ++k) {
        ASSERT_EQ(Form.GetComponent(static_cast<Integer>(k)), left[k]) << name << " " << k;
        ASSERT_EQ(left[k]->GetComponentIndex(), static_cast<Integer>(k)) << name << " " << k;
      }
    }
  }
}

// What application code does to empty an owner: every remaining position is right each time.
TEST_F(RemovalNotification, FreeingByPositionKeepsThePositions) {
  for (int i = 0; i < 30; ++i) New(&Form, ("C" + std::to_string(i)).c_str());
  int next = 0;
  while (Form.GetComponentCount() > 0) {
    TComponent* first = Form.GetComponent(0);
    ASSERT_EQ(first->GetName(), "C" + std::to_string(next++));
    ASSERT_EQ(first->GetComponentIndex(), 0);
    delete first;
    // And a new one now and then, which goes to the end.
    if (next % 7 == 0) {
      TComponent* late = Plain(&Form, ("Late" + std::to_string(next)).c_str());
      ASSERT_EQ(Form.GetComponent(Form.GetComponentCount() - 1), late);
      ASSERT_EQ(late->GetComponentIndex(), Form.GetComponentCount() - 1);
      delete late;
    }
  }
  EXPECT_EQ(next, 30);
}

// A class hears its siblings' removals by a Notification of its own, an inherited one, or one
// whose class declares no metaclass; a component of no class of its own does once it owns some
// that hear them.
TEST_F(RemovalNotification, WhoHearsTheRemovalsOfSiblings) {
  EXPECT_FALSE(TComponent::StaticClass()->OverridesNotification());
  EXPECT_FALSE(TPersistent::StaticClass()->OverridesNotification());
  EXPECT_TRUE(TListener::StaticClass()->OverridesNotification());
  EXPECT_TRUE(TInheritingListener::StaticClass()->OverridesNotification());

  new TInheritingListener(&Form, "Inheriting", Log);
  new TUndeclaredListener(&Form, Log);
  TComponent* panel = Plain(&Form, "Panel");
  TComponent* gone1 = Plain(&Form, "Gone1");
  Log.Clear();
  delete gone1;
  EXPECT_EQ(Log.Entries(),
            (std::vector<std::string>{"Form removed Gone1", "Undeclared removed Gone1",
                                      "Inheriting removed Gone1"}));
  TListener* child = New(panel, "Child");
  TComponent* gone2 = Plain(&Form, "Gone2");
  Log.Clear();
  delete gone2;
  EXPECT_EQ(Log.Entries(),
            (std::vector<std::string>{"Form removed Gone2", "Child removed Gone2",
                                      "Undeclared removed Gone2", "Inheriting removed Gone2"}));
  delete child;
  TComponent* gone3 = Plain(&Form, "Gone3");
  Log.Clear();
  delete gone3;
  EXPECT_EQ(Log.Entries(),
            (std::vector<std::string>{"Form removed Gone3", "Undeclared removed Gone3",
                                      "Inheriting removed Gone3"}));
}

// A handler that frees a component not told yet, and places a new one: the freed one is not
// told, the new one hears only of what leaves after it joined, and every other one is told once.
TEST_F(RemovalNotification, WhatAHandlerFreesOrPlacesIsNotToldOfEarlierRemovals) {
  TListener* a = New(&Form, "A");
  New(&Form, "B");
  TListener* c = New(&Form, "C");
  TListener* d = New(&Form, "D");
  c->OnHear = [&](TComponent* Gone, TOperation) {
    if (Gone != d) return;
    New(&Form, "Late");
    delete a;
  };
  Log.Clear();
  delete d;
  c->OnHear = nullptr;  // d is gone
  EXPECT_EQ(Log.Entries(),
            (std::vector<std::string>{"~D", "Form removed D", "C removed D",  //
                                      "Form inserted ",  // Late, still without its name
                                      "~A", "Form removed A", "Late removed A", "C removed A",
                                      "B removed A",  //
                                      "B removed D"}));
}

TEST_F(ComponentOwnership, IndexesAndBounds) {
  TListener* a = New(&Form, "A");
  TListener* b = New(&Form, "B");
  EXPECT_EQ(Form.GetComponent(0), a);
  EXPECT_EQ(Form.GetComponent(1), b);
  EXPECT_EQ(b->GetComponentIndex(), 1);
  // Form has no owner, so it has no position in one.
  EXPECT_EQ(Form.GetComponentIndex(), -1);
  EXPECT_THROW_MSG(Form.GetComponent(2), EListError, "List index out of bounds (2)");
  EXPECT_THROW_MSG(Form.GetComponent(-1), EListError, "List index out of bounds (-1)");
}

TEST_F(ComponentOwnership, InsertAndRemoveTellTheOwnerTree) {
  TListener* panel = New(&Form, "Panel");
  TListener* button = New(panel, "Button");
  New(&Form, "Deaf");
  panel->SetNotifyOnInsert(true);
  button->SetNotifyOnInsert(true);
  TListener label(nullptr, "Label", Log);
  Log.Clear();

  Form.InsertComponent(&label);
  EXPECT_EQ(label.GetOwner(), &Form);
  // The owner first, then those it owns that listen, each passing it on to its own listeners.
  EXPECT_EQ(Log.Entries(), (std::vector<std::string>{"Form inserted Label", "Panel inserted Label",
                                                     "Button inserted Label"}));
  Log.Clear();
  Form.RemoveComponent(&label);
  EXPECT_EQ(label.GetOwner(), nullptr);
  EXPECT_EQ(Form.GetComponentCount(), 2);
  // A removal reaches every component of the tree, listening or not.
  EXPECT_EQ(Log.Entries(),
            (std::vector<std::string>{"Form removed Label", "Deaf removed Label",
                                      "Panel removed Label", "Button removed Label"}));
  EXPECT_EQ(button->GetOwner(), panel);
  // A listener that stops, or leaves, hears of no more insertions.
  panel->SetNotifyOnInsert(false);
  Log.Clear();
  Form.InsertComponent(&label);
  EXPECT_EQ(Log.Entries(), (std::vector<std::string>{"Form inserted Label"}));
  Form.RemoveComponent(&label);
}

TEST_F(ComponentOwnership, InsertingMovesFromThePreviousOwner) {
  TListener second(nullptr, "Second", Log);
  TListener* item = New(&Form, "Item");
  Log.Clear();
  // An owned component need not be removed first: the insertion takes it from Form, which hears
  // the removal, and hands it to second.
  second.InsertComponent(item);
  EXPECT_EQ(Form.GetComponentCount(), 0);
  EXPECT_EQ(second.GetComponent(0), item);
  EXPECT_EQ(Log.Count("Form removed Item"), 1);
  EXPECT_EQ(Log.Count("Second inserted Item"), 1);
  second.InsertComponent(item);  // already there: nothing
  EXPECT_EQ(second.GetComponentCount(), 1);
  Form.RemoveComponent(item);  // not the form's: nothing
  EXPECT_EQ(item->GetOwner(), &second);
}

TEST_F(ComponentOwnership, OwnershipCannotCircle) {
  TListener* panel = New(&Form, "Panel");
  TListener* button = New(panel, "Button");
  // The check covers the component itself and the whole chain of owners, since Form is two levels
  // above Button. Owners delete what they own, so in a circle each would end up deleting the
  // other.
  EXPECT_THROW_MSG(Form.InsertComponent(&Form), EComponentError,
                   "A component cannot own itself or one of its owners");
  EXPECT_THROW_MSG(button->InsertComponent(&Form), EComponentError,
                   "A component cannot own itself or one of its owners");
  EXPECT_EQ(Form.GetOwner(), nullptr);
  EXPECT_EQ(button->GetComponentCount(), 0);
}

TEST_F(ComponentOwnership, ConstructionFailedByANotificationLeavesNoTrace) {
  TListener watcher(nullptr, "Watcher", Log);
  Form.OnHear = [&](TComponent* c, TOperation Operation) {
    // Undoing the insertion sends a removal through this same handler, which must let it pass
    // instead of throwing again.
    if (Operation != opInsert) return;
    c->FreeNotification(&watcher);
    throw EAbort("refused");
  };
  // When a constructor throws, the destructor of that object does not run, so the constructor has
  // to undo the insertion and the link to watcher itself. Otherwise both would keep pointers to an
  // object that no longer exists.
  EXPECT_THROW(TComponent{&Form}, EAbort);
  EXPECT_EQ(Form.GetComponentCount(), 0);
  // The component never got a name, so the entry ends after the space.
  EXPECT_EQ(Log.Count("Form removed "), 1);
  EXPECT_EQ(Log.Count("Watcher removed "), 1);  // and no link to the lost component is left
}

TEST_F(ComponentNames, InvalidNamesAreRefused) {
  // A digit in front, a space or hyphen inside, a leading space and a letter outside ASCII. The
  // name is checked before it is stored, so the old one stays.
  for (const char* bad : {"1abc", "a b", "a-b", " a", "ä"}) {
    EXPECT_THROW_MSG(Form.SetName(bad), EComponentError,
                     "'" + std::string(bad) + "' is not a valid component name");
    EXPECT_EQ(Form.GetName(), "Form");
  }
  for (const char* good : {"_x", "Button1", "a_2", ""}) {
    Form.SetName(good);
    EXPECT_EQ(Form.GetName(), good);
  }
}

TEST_F(ComponentNames, UniqueAmongTheOwnersComponentsIgnoringCase) {
  New(&Form, "Button1");
  TListener* second = New(&Form, "Second");
  EXPECT_THROW_MSG(second->SetName("BUTTON1"), EComponentError,
                   "A component named BUTTON1 already exists");
  EXPECT_EQ(second->GetName(), "Second");
  // The search for a clash has to leave out the component itself, or a change of case would
  // collide with its own old name.
  second->SetName("SECOND");  // its own name in another case
  EXPECT_EQ(second->GetName(), "SECOND");
  TListener other(nullptr, "Other", Log);
  New(&other, "Button1");  // another owner: no clash
  TListener loose1(nullptr, "Loose", Log);
  TListener loose2(nullptr, "Loose", Log);  // no owner: no clash
  New(&Form, "");                           // empty names never clash
  New(&Form, "");
  // Button1, SECOND and the two unnamed components.
  EXPECT_EQ(Form.GetComponentCount(), 4);
}

TEST_F(ComponentNames, JoiningAnOwnerNeedsAFreeName) {
  TListener other(nullptr, "Other", Log);
  New(&Form, "Grid");
  TListener* grid = New(&other, "grid");
  // The clash is found before grid leaves its present owner, so a refused move changes neither
  // side.
  EXPECT_THROW_MSG(Form.InsertComponent(grid), EComponentError,
                   "A component named grid already exists");
  EXPECT_EQ(grid->GetOwner(), &other);
  EXPECT_EQ(Form.GetComponentCount(), 1);
}

TEST_F(ComponentNames, FindComponentIgnoresCase) {
  TListener* grid = New(&Form, "Grid1");
  New(&Form, "");
  EXPECT_EQ(Form.FindComponent("grid1"), grid);
  EXPECT_EQ(Form.FindComponent("Grid2"), nullptr);
  // An empty name finds nothing, even though an unnamed component is there.
  EXPECT_EQ(Form.FindComponent(""), nullptr);
  // The path of a component is its name alone, without that of its owner.
  EXPECT_EQ(grid->GetNamePath(), "Grid1");
}

// The names are found through an index: it follows renames, moves to another owner and removals.
TEST_F(ComponentNames, FindComponentFollowsRenamesMovesAndRemovals) {
  TListener other(nullptr, "Other", Log);
  TListener* grid = New(&Form, "Grid");
  grid->SetName("Table");
  EXPECT_EQ(Form.FindComponent("grid"), nullptr);
  EXPECT_EQ(Form.FindComponent("TABLE"), grid);
  New(&Form, "Grid");  // the old name is free again
  other.InsertComponent(grid);
  EXPECT_EQ(Form.FindComponent("Table"), nullptr);
  EXPECT_EQ(other.FindComponent("table"), grid);
  grid->SetName("");
  EXPECT_EQ(other.FindComponent("Table"), nullptr);
  grid->SetName("Table");
  delete grid;
  EXPECT_EQ(other.FindComponent("Table"), nullptr);
  New(&other, "Table");  // and so is the name of a destroyed one
}

TEST_F(FreeNotification, EveryWatcherHearsExactlyOnce) {
  TListener otherForm(nullptr, "OtherForm", Log);
  TListener loose(nullptr, "Loose", Log);
  TListener* subject = New(&Form, "Subject");
  TListener* sibling = New(&Form, "Sibling");
  TListener* panel = New(&Form, "Panel");
  TListener* nested = New(panel, "Nested");
  TListener* elsewhere = New(&otherForm, "Elsewhere");
  // Form, Sibling and Nested are also reached through the ownership tree, and Loose asks twice;
  // each must still hear once. Panel does not ask but hears as part of the tree.
  for (TComponent* watcher :
       std::vector<TComponent*>{&Form, sibling, nested, elsewhere, &loose, &loose}) {
    subject->FreeNotification(watcher);
  }
  Log.Clear();
  delete subject;
  for (const char* hearer : {"Form", "Sibling", "Panel", "Nested", "Elsewhere", "Loose"}) {
    EXPECT_EQ(Log.Count(std::string(hearer) + " removed Subject"), 1) << hearer;
  }
  // Elsewhere asked to be told, its owner did not, so the owner hears nothing.
  EXPECT_EQ(Log.Count("OtherForm removed Subject"), 0);
}

TEST_F(FreeNotification, WatchersHearBeforeTheComponentIsGone) {
  TListener watcher(nullptr, "Watcher", Log);
  TListener* root = New(nullptr, "Root");
  TListener* grid = New(root, "Grid");
  root->FreeNotification(&watcher);
  grid->FreeNotification(&watcher);
  std::vector<std::string> seen;
  watcher.OnHear = [&](TComponent* c, TOperation) {
    // Still intact, and marked: the root still owns its grid when the watcher hears of it.
    seen.push_back(c->GetName() + ":" + std::to_string(c->GetComponentCount()) + ":" +
                   (c->GetComponentState().Contains(csDestroying) ? "destroying" : "alive"));
  };
  delete root;
  // Root tells its watchers before it deletes Grid, hence the 1. Grid follows with its own
  // announcement and owns nothing, hence the 0.
  EXPECT_EQ(seen, (std::vector<std::string>{"Root:1:destroying", "Grid:0:destroying"}));
}

TEST_F(FreeNotification, WatcherDestroyedFirst) {
  TListener* watched = New(nullptr, "Watched");
  TListener* watcher = New(nullptr, "Watcher");
  watched->FreeNotification(watcher);
  // A watcher that goes first has to be dropped from the list of the component it watches, or the
  // next delete would call a destroyed object.
  delete watcher;
  delete watched;
  EXPECT_EQ(Log.Count("Watcher removed Watched"), 0);
}

TEST_F(FreeNotification, MutualWatchingInEitherOrder) {
  for (bool firstGoesFirst : {true, false}) {
    // Both rounds use the same names and the same log, so entries of the first would be counted in
    // the second.
    Log.Clear();
    TListener* first = New(nullptr, "First");
    TListener* second = New(nullptr, "Second");
    first->FreeNotification(second);
    second->FreeNotification(first);
    TListener* early = firstGoesFirst ? first : second;
    TListener* late = firstGoesFirst ? second : first;
    const char* heard = firstGoesFirst ? "Second removed First" : "First removed Second";
    delete early;
    EXPECT_EQ(Log.Count(heard), 1);
    delete late;
    // The first destruction also ends the link in the other direction, so the second tells nobody
    // and the total stays at one.
    EXPECT_EQ(Log.Starting("First removed").size() + Log.Starting("Second removed").size(), 1u);
  }
}

TEST_F(FreeNotification, WithdrawnAndIgnoredRequests) {
  TListener* watched = New(nullptr, "Watched");
  TListener watcher(nullptr, "Watcher", Log);
  watched->FreeNotification(&watcher);
  watched->RemoveFreeNotification(&watcher);
  watched->RemoveFreeNotification(&watcher);  // not watching any more: nothing
  // Null and the component itself are accepted as arguments without harm; neither is another
  // component that could be told.
  watched->FreeNotification(nullptr);
  watched->FreeNotification(watched);
  watched->RemoveFreeNotification(nullptr);
  delete watched;
  EXPECT_TRUE(Log.Starting("Watcher").empty());
}

TEST_F(FreeNotification, HandlerThatDeletesAnotherWatcher) {
  TListener* subject = New(nullptr, "Subject");
  TListener* first = New(nullptr, "First");
  TListener* second = New(nullptr, "Second");
  subject->FreeNotification(first);
  subject->FreeNotification(second);
  // Set by whichever handler runs first, so the test does not depend on the order in which
  // watchers are told.
  TListener* survivor = nullptr;
  // Whichever hears first deletes the other, which must then not be told.
  first->OnHear = [&](TComponent*, TOperation) {
    if (!survivor) {
      survivor = first;
      // This happens while subject is still telling its watchers, so that walk has to cope with a
      // watcher vanishing before its turn.
      delete second;
    }
  };
  second->OnHear = [&](TComponent*, TOperation) {
    if (!survivor) {
      survivor = second;
      delete first;
    }
  };
  delete subject;
  ASSERT_NE(survivor, nullptr);
  EXPECT_EQ(Log.Starting("First removed").size() + Log.Starting("Second removed").size(), 1u);
  delete survivor;
}

TEST_F(FreeNotification, HandlerCannotWatchAComponentBeingDestroyed) {
  TListener* subject = New(nullptr, "Subject");
  TListener watcher(nullptr, "Watcher", Log);
  subject->FreeNotification(&watcher);
  // Asks again from inside the notification. A request accepted at this point could have the same
  // watcher told a second time.
  watcher.OnHear = [&](TComponent* c, TOperation) { c->FreeNotification(&watcher); };
  delete subject;
  EXPECT_EQ(Log.Count("Watcher removed Subject"), 1);
}

TEST_F(ComponentState, DesigningSpreadsToOwnedComponents) {
  TListener* panel = New(&Form, "Panel");
  TListener* button = New(panel, "Button");
  // With one argument the flag goes down the whole tree: Button is two levels below Form.
  Form.SetDesigning(true);
  EXPECT_TRUE(button->GetComponentState().Contains(csDesigning));
  TListener* label = New(panel, "Label");  // joins a designed owner
  EXPECT_TRUE(label->GetComponentState().Contains(csDesigning));
  // The second argument keeps the change to Form itself, so Panel stays in design mode.
  Form.SetDesigning(false, false);
  EXPECT_FALSE(Form.GetComponentState().Contains(csDesigning));
  EXPECT_TRUE(panel->GetComponentState().Contains(csDesigning));
}

TEST_F(ComponentState, LoadingUpdatingDestroyingAndStyle) {
  TListener* grid = New(&Form, "Grid");
  EXPECT_TRUE(Form.GetComponentState().Empty());

  Form.Loading();
  EXPECT_TRUE(Form.GetComponentState().Contains(csLoading));
  Form.Loaded();
  EXPECT_FALSE(Form.GetComponentState().Contains(csLoading));

  Form.Updating();
  EXPECT_TRUE(Form.GetComponentState().Contains(csUpdating));
  Form.Updated();
  EXPECT_FALSE(Form.GetComponentState().Contains(csUpdating));

  grid->SetSubComponent(true);
  EXPECT_TRUE(grid->GetComponentStyle().Contains(csSubComponent));
  grid->SetSubComponent(false);
  EXPECT_TRUE(grid->GetComponentStyle().Empty());

  Form.Destroying();  // what a descendant's destructor may call first
  // The mark reaches owned components before anything is deleted. The real destruction of Form
  // still follows at the end of the test, so it has to work on a component already marked.
  EXPECT_TRUE(grid->GetComponentState().Contains(csDestroying));
}

TEST_F(ComponentState, StreamingHooksDefaultToNothing) {
  New(&Form, "Grid");
  EXPECT_EQ(Form.GetParentComponent(), nullptr);
  EXPECT_FALSE(Form.HasParent());
  int children = 0;
  // Form owns Grid, yet reports no children: by default, owning a component does not make it a
  // child for this call.
  Form.GetChildren([&](TComponent*) { ++children; }, &Form);
  EXPECT_EQ(children, 0);
  Form.SetTag(-42);
  EXPECT_EQ(Form.GetTag(), -42);
}

}  // namespace
