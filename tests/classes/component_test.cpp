#include "rtl/classes/component.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "expect_throw.h"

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
      if (e.rfind(Prefix, 0) == 0) found.push_back(e);
    }
    return found;
  }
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
  TListener(TComponent* AOwner, const String& AName, TLog& Log) : TComponent(AOwner), FLog(Log) {
    SetName(AName);
  }
  ~TListener() override { FLog.Add("~" + GetName()); }

  std::function<void(TComponent* AComponent, TOperation Operation)> OnHear;

  using TComponent::Destroying;
  using TComponent::Loaded;
  using TComponent::Loading;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    FLog.Add(GetName() + (Operation == opInsert ? " inserted " : " removed ") + AComponent->GetName());
    if (OnHear) OnHear(AComponent, Operation);
    Inherited::Notification(AComponent, Operation);
  }

 private:
  TLog& FLog;
};
RTL_IMPLEMENT_CLASS(TListener)

TEST(ComponentOwnership, OwnerDestroysWhatItOwnsLastCreatedFirst) {
  TLog log;
  auto* form = new TListener(nullptr, "Form", log);
  auto* panel = new TListener(form, "Panel", log);
  new TListener(panel, "Button", log);
  new TListener(form, "Label", log);
  EXPECT_EQ(form->GetComponentCount(), 2);
  EXPECT_EQ(panel->GetComponentCount(), 1);
  delete form;
  EXPECT_EQ(log.Starting("~"), (std::vector<std::string>{"~Form", "~Label", "~Panel", "~Button"}));
}

TEST(ComponentOwnership, IndexesAndBounds) {
  TLog log;
  TListener form(nullptr, "Form", log);
  auto* a = new TListener(&form, "A", log);
  auto* b = new TListener(&form, "B", log);
  EXPECT_EQ(form.GetComponent(0), a);
  EXPECT_EQ(form.GetComponent(1), b);
  EXPECT_EQ(b->GetComponentIndex(), 1);
  EXPECT_EQ(form.GetComponentIndex(), -1);
  EXPECT_THROW_MSG(form.GetComponent(2), EListError, "List index out of bounds (2)");
  EXPECT_THROW_MSG(form.GetComponent(-1), EListError, "List index out of bounds (-1)");
}

TEST(ComponentOwnership, InsertAndRemoveTellTheOwnerTree) {
  TLog log;
  TListener form(nullptr, "Form", log);
  auto* panel = new TListener(&form, "Panel", log);
  auto* button = new TListener(panel, "Button", log);
  TListener label(nullptr, "Label", log);
  log.Clear();

  form.InsertComponent(&label);
  EXPECT_EQ(label.GetOwner(), &form);
  // The owner first, then what it owns from the last to the first, each passing it on.
  EXPECT_EQ(log.Entries(), (std::vector<std::string>{"Form inserted Label", "Label inserted Label",
                                                     "Panel inserted Label", "Button inserted Label"}));
  log.Clear();
  form.RemoveComponent(&label);
  EXPECT_EQ(label.GetOwner(), nullptr);
  EXPECT_EQ(form.GetComponentCount(), 1);
  EXPECT_EQ(log.Entries(),
            (std::vector<std::string>{"Form removed Label", "Panel removed Label", "Button removed Label"}));
  EXPECT_EQ(button->GetOwner(), panel);
}

TEST(ComponentOwnership, InsertingMovesFromThePreviousOwner) {
  TLog log;
  TListener first(nullptr, "First", log);
  TListener second(nullptr, "Second", log);
  auto* item = new TListener(&first, "Item", log);
  log.Clear();
  second.InsertComponent(item);
  EXPECT_EQ(first.GetComponentCount(), 0);
  EXPECT_EQ(second.GetComponent(0), item);
  EXPECT_EQ(log.Count("First removed Item"), 1);
  EXPECT_EQ(log.Count("Second inserted Item"), 1);
  second.InsertComponent(item);  // already there: nothing
  EXPECT_EQ(second.GetComponentCount(), 1);
  first.RemoveComponent(item);  // not first's: nothing
  EXPECT_EQ(item->GetOwner(), &second);
}

TEST(ComponentOwnership, OwnershipCannotCircle) {
  TLog log;
  TListener form(nullptr, "Form", log);
  auto* panel = new TListener(&form, "Panel", log);
  auto* button = new TListener(panel, "Button", log);
  EXPECT_THROW_MSG(form.InsertComponent(&form), EComponentError,
                   "A component cannot own itself or one of its owners");
  EXPECT_THROW_MSG(button->InsertComponent(&form), EComponentError,
                   "A component cannot own itself or one of its owners");
  EXPECT_EQ(form.GetOwner(), nullptr);
  EXPECT_EQ(button->GetComponentCount(), 0);
}

TEST(ComponentOwnership, ConstructionFailedByANotificationLeavesNoTrace) {
  TLog log;
  TListener form(nullptr, "Form", log);
  TListener watcher(nullptr, "Watcher", log);
  form.OnHear = [&](TComponent* c, TOperation Operation) {
    if (Operation != opInsert) return;
    c->FreeNotification(&watcher);
    throw EAbort("refused");
  };
  EXPECT_THROW(TComponent{&form}, EAbort);
  EXPECT_EQ(form.GetComponentCount(), 0);
  EXPECT_EQ(log.Count("Form removed "), 1);
  EXPECT_EQ(log.Count("Watcher removed "), 1);  // and no link to the lost component is left
}

TEST(ComponentNames, InvalidNamesAreRefused) {
  TLog log;
  TListener c(nullptr, "Keep", log);
  for (const char* bad : {"1abc", "a b", "a-b", " a", "ä"}) {
    EXPECT_THROW_MSG(c.SetName(bad), EComponentError, "'" + std::string(bad) + "' is not a valid component name");
    EXPECT_EQ(c.GetName(), "Keep");
  }
  for (const char* good : {"_x", "Button1", "a_2", ""}) {
    c.SetName(good);
    EXPECT_EQ(c.GetName(), good);
  }
}

TEST(ComponentNames, UniqueAmongTheOwnersComponentsIgnoringCase) {
  TLog log;
  TListener form(nullptr, "Form", log);
  TListener other(nullptr, "Other", log);
  new TListener(&form, "Button1", log);
  auto* second = new TListener(&form, "Second", log);
  EXPECT_THROW_MSG(second->SetName("BUTTON1"), EComponentError, "A component named BUTTON1 already exists");
  EXPECT_EQ(second->GetName(), "Second");
  second->SetName("SECOND");  // its own name in another case
  EXPECT_EQ(second->GetName(), "SECOND");
  new TListener(&other, "Button1", log);  // another owner: no clash
  TListener loose1(nullptr, "Loose", log);
  TListener loose2(nullptr, "Loose", log);  // no owner: no clash
  // Empty names never clash.
  new TListener(&form, "", log);
  new TListener(&form, "", log);
  EXPECT_EQ(form.GetComponentCount(), 4);
}

TEST(ComponentNames, JoiningAnOwnerNeedsAFreeName) {
  TLog log;
  TListener form(nullptr, "Form", log);
  TListener other(nullptr, "Other", log);
  new TListener(&form, "Grid", log);
  auto* grid = new TListener(&other, "grid", log);
  EXPECT_THROW_MSG(form.InsertComponent(grid), EComponentError, "A component named grid already exists");
  EXPECT_EQ(grid->GetOwner(), &other);
  EXPECT_EQ(form.GetComponentCount(), 1);
}

TEST(ComponentNames, FindComponentIgnoresCase) {
  TLog log;
  TListener form(nullptr, "Form", log);
  auto* grid = new TListener(&form, "Grid1", log);
  new TListener(&form, "", log);
  EXPECT_EQ(form.FindComponent("grid1"), grid);
  EXPECT_EQ(form.FindComponent("Grid2"), nullptr);
  EXPECT_EQ(form.FindComponent(""), nullptr);
  EXPECT_EQ(grid->GetNamePath(), "Grid1");
}

TEST(FreeNotification, EveryWatcherHearsExactlyOnce) {
  TLog log;
  TListener form(nullptr, "Form", log);
  TListener otherForm(nullptr, "OtherForm", log);
  TListener loose(nullptr, "Loose", log);
  auto* subject = new TListener(&form, "Subject", log);
  auto* sibling = new TListener(&form, "Sibling", log);
  auto* panel = new TListener(&form, "Panel", log);
  auto* nested = new TListener(panel, "Nested", log);
  auto* elsewhere = new TListener(&otherForm, "Elsewhere", log);
  for (TComponent* watcher : std::vector<TComponent*>{&form, sibling, nested, elsewhere, &loose, &loose}) {
    subject->FreeNotification(watcher);
  }
  log.Clear();
  delete subject;
  for (const char* hearer : {"Form", "Sibling", "Panel", "Nested", "Elsewhere", "Loose"}) {
    EXPECT_EQ(log.Count(std::string(hearer) + " removed Subject"), 1) << hearer;
  }
  EXPECT_EQ(log.Count("OtherForm removed Subject"), 0);
}

TEST(FreeNotification, WatchersHearBeforeTheComponentIsGone) {
  TLog log;
  TListener watcher(nullptr, "Watcher", log);
  auto* form = new TListener(nullptr, "Form", log);
  auto* grid = new TListener(form, "Grid", log);
  form->FreeNotification(&watcher);
  grid->FreeNotification(&watcher);
  std::vector<std::string> seen;
  watcher.OnHear = [&](TComponent* c, TOperation) {
    // Still intact, and marked: the form still owns its grid when the watcher hears of it.
    seen.push_back(c->GetName() + ":" + std::to_string(c->GetComponentCount()) + ":" +
                   (c->GetComponentState().Contains(csDestroying) ? "destroying" : "alive"));
  };
  delete form;
  EXPECT_EQ(seen, (std::vector<std::string>{"Form:1:destroying", "Grid:0:destroying"}));
}

TEST(FreeNotification, WatcherDestroyedFirst) {
  TLog log;
  auto* watched = new TListener(nullptr, "Watched", log);
  auto* watcher = new TListener(nullptr, "Watcher", log);
  watched->FreeNotification(watcher);
  delete watcher;
  delete watched;
  EXPECT_EQ(log.Count("Watcher removed Watched"), 0);
}

TEST(FreeNotification, MutualWatchingInEitherOrder) {
  for (bool firstGoesFirst : {true, false}) {
    TLog log;
    auto* first = new TListener(nullptr, "First", log);
    auto* second = new TListener(nullptr, "Second", log);
    first->FreeNotification(second);
    second->FreeNotification(first);
    TListener* early = firstGoesFirst ? first : second;
    TListener* late = firstGoesFirst ? second : first;
    const char* heard = firstGoesFirst ? "Second removed First" : "First removed Second";
    delete early;
    EXPECT_EQ(log.Count(heard), 1);
    delete late;
    EXPECT_EQ(log.Starting("First removed").size() + log.Starting("Second removed").size(), 1u);
  }
}

TEST(FreeNotification, WithdrawnAndIgnoredRequests) {
  TLog log;
  auto* watched = new TListener(nullptr, "Watched", log);
  TListener watcher(nullptr, "Watcher", log);
  watched->FreeNotification(&watcher);
  watched->RemoveFreeNotification(&watcher);
  watched->RemoveFreeNotification(&watcher);  // not watching any more: nothing
  watched->FreeNotification(nullptr);
  watched->FreeNotification(watched);
  watched->RemoveFreeNotification(nullptr);
  delete watched;
  EXPECT_TRUE(log.Starting("Watcher").empty());
}

TEST(FreeNotification, HandlerThatDeletesAnotherWatcher) {
  TLog log;
  auto* subject = new TListener(nullptr, "Subject", log);
  auto* first = new TListener(nullptr, "First", log);
  auto* second = new TListener(nullptr, "Second", log);
  subject->FreeNotification(first);
  subject->FreeNotification(second);
  TListener* survivor = nullptr;
  // Whichever hears first deletes the other, which must then not be told.
  first->OnHear = [&](TComponent*, TOperation) { if (!survivor) { survivor = first; delete second; } };
  second->OnHear = [&](TComponent*, TOperation) { if (!survivor) { survivor = second; delete first; } };
  delete subject;
  ASSERT_NE(survivor, nullptr);
  EXPECT_EQ(log.Starting("First removed").size() + log.Starting("Second removed").size(), 1u);
  delete survivor;
}

TEST(FreeNotification, HandlerCannotWatchAComponentBeingDestroyed) {
  TLog log;
  auto* subject = new TListener(nullptr, "Subject", log);
  TListener watcher(nullptr, "Watcher", log);
  subject->FreeNotification(&watcher);
  watcher.OnHear = [&](TComponent* c, TOperation) { c->FreeNotification(&watcher); };
  delete subject;
  EXPECT_EQ(log.Count("Watcher removed Subject"), 1);
}

TEST(ComponentState, DesigningSpreadsToOwnedComponents) {
  TLog log;
  TListener form(nullptr, "Form", log);
  auto* panel = new TListener(&form, "Panel", log);
  auto* button = new TListener(panel, "Button", log);
  form.SetDesigning(true);
  EXPECT_TRUE(button->GetComponentState().Contains(csDesigning));
  auto* label = new TListener(panel, "Label", log);  // joins a designed owner
  EXPECT_TRUE(label->GetComponentState().Contains(csDesigning));
  form.SetDesigning(false, false);
  EXPECT_FALSE(form.GetComponentState().Contains(csDesigning));
  EXPECT_TRUE(panel->GetComponentState().Contains(csDesigning));
}

TEST(ComponentState, LoadingUpdatingDestroyingAndStyle) {
  TLog log;
  TListener form(nullptr, "Form", log);
  auto* grid = new TListener(&form, "Grid", log);
  EXPECT_TRUE(form.GetComponentState().Empty());

  form.Loading();
  EXPECT_TRUE(form.GetComponentState().Contains(csLoading));
  form.Loaded();
  EXPECT_FALSE(form.GetComponentState().Contains(csLoading));

  form.Updating();
  EXPECT_TRUE(form.GetComponentState().Contains(csUpdating));
  form.Updated();
  EXPECT_FALSE(form.GetComponentState().Contains(csUpdating));

  grid->SetSubComponent(true);
  EXPECT_TRUE(grid->GetComponentStyle().Contains(csSubComponent));
  grid->SetSubComponent(false);
  EXPECT_TRUE(grid->GetComponentStyle().Empty());

  form.Destroying();  // what a descendant's destructor may call first
  EXPECT_TRUE(grid->GetComponentState().Contains(csDestroying));
}

TEST(ComponentHooks, DefaultsForTheStreamingLayer) {
  TLog log;
  TListener form(nullptr, "Form", log);
  new TListener(&form, "Grid", log);
  EXPECT_EQ(form.GetParentComponent(), nullptr);
  EXPECT_FALSE(form.HasParent());
  int children = 0;
  form.GetChildren([&](TComponent*) { ++children; }, &form);
  EXPECT_EQ(children, 0);
  form.SetTag(-42);
  EXPECT_EQ(form.GetTag(), -42);
}

}  // namespace
