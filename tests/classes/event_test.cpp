/*
 * Checks an event as a nullable, copyable holder of one callable: calling it, passing references
 * through, testing for emptiness, and carrying an optional binding of a data object and a method
 * name next to the callable.
 */
#include "rtl/classes/event.h"

#include <gtest/gtest.h>

#include <functional>

#include "rtl/classes/notify_event.h"
#include "rtl/classes/persistent.h"
#include "testing/expect_throw.h"

using namespace rtl;

namespace {

TEST(Event, CallsItsHandler) {
  TPersistent sender;
  TObject* heard = nullptr;
  TNotifyEvent event = [&](TObject* Sender) { heard = Sender; };
  ASSERT_TRUE(event);
  event(&sender);
  EXPECT_EQ(heard, &sender);
}

TEST(Event, PassesReferenceArgumentsThrough) {
  TEvent<void(Integer & Count)> event = [](Integer& Count) { Count = 3; };
  Integer count = 0;
  event(count);
  EXPECT_EQ(count, 3);
}

TEST(Event, RefusesToBeCalledUnassigned) {
  TNotifyEvent event;
  EXPECT_FALSE(event);
  EXPECT_THROW_MSG(event(nullptr), EInvalidOperation, "An event without a handler was called");
  // An empty std::function must count as no handler, or the event would look assigned and fail
  // only when called.
  event = std::function<void(TObject*)>();
  EXPECT_FALSE(event);
}

TEST(Event, ComparesToNullptr) {
  TNotifyEvent event;
  EXPECT_TRUE(event == nullptr);
  event = [](TObject*) {};
  EXPECT_TRUE(event != nullptr);
  event = nullptr;
  EXPECT_TRUE(event == nullptr);
}

TEST(Event, CopiesKeepTheBindingAndACallableDropsIt) {
  TPersistent root;
  int calls = 0;
  const TNotifyEvent bound([&](TObject*) { ++calls; }, &root, "ListChanged");
  TNotifyEvent copy = bound;
  EXPECT_EQ(copy.GetData(), &root);
  EXPECT_EQ(copy.GetMethodName(), "ListChanged");
  copy(nullptr);
  EXPECT_EQ(calls, 1);

  // Assigning a bare callable replaces the whole event, so the old object and name cannot describe
  // the new handler; bound is a separate copy and keeps its own.
  copy = [](TObject*) {};
  EXPECT_EQ(copy.GetData(), nullptr);
  EXPECT_EQ(copy.GetMethodName(), "");
  EXPECT_EQ(bound.GetMethodName(), "ListChanged");
}

}  // namespace
