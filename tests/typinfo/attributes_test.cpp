/*
 * Checks the attributes attached to published properties: their order, lookup by class, and which
 * publication they come from. TSample supplies Title with two attributes; TPlainChild inherits
 * that publication and TWideChild replaces it. Comparing addresses shows that a list is stored
 * with its property and handed out by reference, not built per call.
 */
#include "rtl/typinfo/attributes.h"

#include <gtest/gtest.h>

#include "rtl/typinfo/register.h"
#include "rtl/typinfo/typinfo.h"
#include "tests/typinfo/sample_classes.h"

namespace typinfo_test {
namespace {

// Inherits Title as TSample publishes it.
class TPlainChild : public TSample {
  RTL_DECLARE_CLASS(TPlainChild, TSample)
};

// Publishes Title again with attributes of its own.
class TWideChild : public TSample {
  RTL_DECLARE_CLASS(TWideChild, TSample)
};

RTL_IMPLEMENT_CLASS(TPlainChild)
RTL_IMPLEMENT_CLASS(TWideChild)

RTL_PUBLISHED(TWideChild) {
  // Publishing again replaces the whole attribute list and merges nothing: Title has size 40 here
  // and loses the hidden attribute of TSample.
  P.Property("Title", &TWideChild::GetTitle, &TWideChild::SetTitle).Attribute<TSizeAttribute>(40);
}

TEST(Attributes, AreListedInTheOrderTheyWereDeclared) {
  const TAttributeList& attributes = GetPropAttributes(TSample::StaticClass(), "Title");
  ASSERT_EQ(attributes.size(), 2u);
  EXPECT_EQ(attributes[0]->ClassName(), "TSizeAttribute");
  EXPECT_EQ(attributes[1]->ClassName(), "THiddenAttribute");
  EXPECT_TRUE(Is<TSizeAttribute>(attributes[0].get()));
  EXPECT_EQ(&attributes, &GetPropInfo(TSample::StaticClass(), "title")->Attributes());
}

TEST(Attributes, AreFoundByTheirClass) {
  const TAttributeList& attributes = GetPropAttributes(TSample::StaticClass(), "Title");
  const auto* size = FindAttribute<TSizeAttribute>(attributes);
  ASSERT_NE(size, nullptr);
  EXPECT_EQ(size->GetValue(), 20);
  EXPECT_NE(FindAttribute<THiddenAttribute>(attributes), nullptr);
  // A lookup by base class accepts descendants, so the first attribute in the list is the match.
  EXPECT_EQ(FindAttribute<TCustomAttribute>(attributes), attributes[0].get());
  EXPECT_EQ(FindAttribute<TSizeAttribute>(GetPropAttributes(TSample::StaticClass(), "Notes")),
            nullptr);
}

TEST(Attributes, BelongToThePropertyAsItsClassPublishesIt) {
  EXPECT_EQ(&GetPropAttributes(TPlainChild::StaticClass(), "Title"),
            &GetPropAttributes(TSample::StaticClass(), "Title"));
  const auto* wide =
      FindAttribute<TSizeAttribute>(GetPropAttributes(TWideChild::StaticClass(), "Title"));
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(wide->GetValue(), 40);
  EXPECT_EQ(FindAttribute<THiddenAttribute>(GetPropAttributes(TWideChild::StaticClass(), "Title")),
            nullptr);
}

TEST(Attributes, AnUnknownPropertyOrClassHasNone) {
  EXPECT_TRUE(GetPropAttributes(TSample::StaticClass(), "Nope").empty());
  // A nil class yields an empty list just as an unknown name does, so callers can search the
  // result without a check.
  EXPECT_TRUE(GetPropAttributes(nullptr, "Title").empty());
  EXPECT_TRUE(GetPropAttributes(TSample::StaticClass(), "Notes").empty());
}

}  // namespace
}  // namespace typinfo_test
