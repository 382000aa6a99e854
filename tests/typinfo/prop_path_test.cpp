/*
 * Checks dotted property paths such as "Part.Label", both on live objects with TPropPath and on
 * classes alone with GetPropInfoByPath. Walk reads the object properties on the way and gives back
 * the object that holds the last name, along with that property. On the way, a nil object ends the
 * walk quietly but a wrong name raises; the class version answers null for wrong names instead.
 */
#include "rtl/typinfo/prop_path.h"

#include <gtest/gtest.h>

#include "rtl/typinfo/typinfo.h"
#include "testing/expect_throw.h"
#include "tests/typinfo/sample_classes.h"

namespace typinfo_test {
namespace {

class PropPath : public ::testing::Test {
 protected:
  // FLink is declared before FSample and so is destroyed after it, which keeps this pointer valid
  // for the sample's whole life.
  PropPath() : FLink(nullptr) { FSample.FLink = &FLink; }

  TLink FLink;
  TSample FSample;
};

TEST_F(PropPath, WalksObjectPropertiesToTheLastName) {
  FSample.GetPart()->FLabel = "wheel";
  TPropPath path("Part.Label");
  PPropInfo last = nullptr;
  EXPECT_EQ(path.Walk(&FSample, last), FSample.GetPart());
  ASSERT_EQ(last, GetPropInfo(TPart::StaticClass(), "Label"));
  EXPECT_EQ(GetPropValue(FSample.GetPart(), last).AsString(), "wheel");
  EXPECT_EQ(path.GetLastName(), "Label");

  TPropPath plain("Title");
  // With a single name there is no step to take, so the starting object itself comes back.
  EXPECT_EQ(plain.Walk(&FSample, last), &FSample);
  EXPECT_EQ(last, GetPropInfo(TSample::StaticClass(), "Title"));
}

TEST_F(PropPath, ANilObjectOnTheWayEndsTheWalk) {
  FSample.FLink = nullptr;
  TPropPath path("Link.Name");
  // Starts out non-null to prove that Walk clears it, so a caller cannot use a stale property.
  PPropInfo last = GetPropInfo(TSample::StaticClass(), "Title");
  EXPECT_EQ(path.Walk(&FSample, last), nullptr);
  EXPECT_EQ(last, nullptr);
}

TEST_F(PropPath, AMissingLastNameGivesNoProperty) {
  TPropPath path("Part.Colour");
  PPropInfo last = nullptr;
  // The object still comes back, which tells a missing last name apart from a nil object on the
  // way, where both results are null.
  EXPECT_EQ(path.Walk(&FSample, last), FSample.GetPart());
  EXPECT_EQ(last, nullptr);
}

TEST_F(PropPath, ANameOnTheWayMustBeAnObjectProperty) {
  PPropInfo last = nullptr;
  TPropPath missing("Wheel.Label");
  EXPECT_THROW_MSG(missing.Walk(&FSample, last), EPropertyError,
                   "Property 'Wheel' does not exist in class TSample");
  TPropPath notAnObject("Title.Label");
  EXPECT_THROW(notAnObject.Walk(&FSample, last), EPropertyConvertError);
  // A nil start is an error, unlike a nil met on the way, and the message quotes the whole path.
  EXPECT_THROW_MSG(notAnObject.Walk(nullptr, last), EPropertyError,
                   "Property 'Title.Label' cannot be used on a nil object");
}

// The property remembered for one class is not taken for an object of another.
TEST_F(PropPath, ObjectsOfAnotherClassAreLookedUpAgain) {
  TPropPath path("Name");
  PPropInfo last = nullptr;
  path.Walk(&FLink, last);
  EXPECT_EQ(last, GetPropInfo(TLink::StaticClass(), "Name"));
  path.Walk(&FSample, last);
  EXPECT_EQ(last, nullptr);
  path.Walk(&FLink, last);
  EXPECT_EQ(last, GetPropInfo(TLink::StaticClass(), "Name"));
}

TEST(GetPropInfoByPath, FollowsTheDeclaredClasses) {
  const TClass sample = TSample::StaticClass();
  EXPECT_EQ(GetPropInfoByPath(sample, "Part.Label"), GetPropInfo(TPart::StaticClass(), "Label"));
  // The step through Link uses its declared class, so no sample object is needed; letter case is
  // ignored at both names.
  EXPECT_EQ(GetPropInfoByPath(sample, "link.tag"), GetPropInfo(TLink::StaticClass(), "Tag"));
  EXPECT_EQ(GetPropInfoByPath(sample, "Title"), GetPropInfo(sample, "Title"));
  EXPECT_EQ(GetPropInfoByPath(sample, "Part.Colour"), nullptr);
  EXPECT_EQ(GetPropInfoByPath(sample, "Title.Label"), nullptr);
  EXPECT_EQ(GetPropInfoByPath(sample, ""), nullptr);
  EXPECT_EQ(GetPropInfoByPath(nullptr, "Title"), nullptr);
}

}  // namespace
}  // namespace typinfo_test
