/*
 * Tests two separate questions about a published property: IsStoredProp asks whether it is to be
 * stored at all, and IsDefaultPropValue whether its present value equals the declared default or
 * the empty value of its kind. A small class registered here supplies the stored clauses, while
 * TSample and TLink supply the defaults. Most tests ask, change the object and ask again, since
 * both answers can depend on the live object.
 */
#include <gtest/gtest.h>

#include <optional>

#include "rtl/typinfo/register.h"
#include "rtl/typinfo/typinfo.h"
#include "testing/expect_throw.h"
#include "tests/system/interface_probe.h"
#include "tests/typinfo/sample_classes.h"

namespace typinfo_test {
namespace {

// Shows both forms of the stored clause: Caption asks a method of the object each time, and
// Scratch has a constant answer.
class TCaptioned : public TPersistent {
  RTL_DECLARE_CLASS(TCaptioned, TPersistent)

 public:
  bool IsCaptionStored() const { return FCaption != "Default"; }

  String FCaption = "Default";
  String FScratch;
};

RTL_IMPLEMENT_CLASS(TCaptioned)

RTL_PUBLISHED(TCaptioned) {
  // The same field pointer serves as reader and writer, so neither property needs accessors.
  P.Property("Caption", &TCaptioned::FCaption, &TCaptioned::FCaption)
      .Stored(&TCaptioned::IsCaptionStored);
  P.Property("Scratch", &TCaptioned::FScratch, &TCaptioned::FScratch).Stored(false);
}

TEST(Stored, AStoredFunctionOrConstantDecidesWhetherAPropertyIsStored) {
  TCaptioned captioned;
  EXPECT_FALSE(IsStoredProp(&captioned, FindPropInfo(&captioned, "Caption")));
  captioned.FCaption = "Other";
  EXPECT_TRUE(IsStoredProp(&captioned, FindPropInfo(&captioned, "Caption")));
  EXPECT_FALSE(IsStoredProp(&captioned, FindPropInfo(&captioned, "Scratch")));
  TSample sample;
  EXPECT_TRUE(IsStoredProp(&sample, FindPropInfo(&sample, "Title")));
}

TEST(Stored, OrdinalPropertiesCarryTheirDeclaredDefault) {
  const TClass sample = TSample::StaticClass();
  EXPECT_EQ(GetPropInfo(sample, "Flag")->Default(), std::optional<Int64>(0));
  EXPECT_EQ(GetPropInfo(sample, "Shade")->Default(), std::optional<Int64>(shMedium));
  // A set's default is its bit mask: 1 is bit 0, the set holding only shLight.
  EXPECT_EQ(GetPropInfo(sample, "Shades")->Default(), std::optional<Int64>(1));
  // An absent default is not the same as a default of 0, which Flag has above.
  EXPECT_EQ(GetPropInfo(sample, "IntegerValue")->Default(), std::nullopt);
  EXPECT_EQ(GetPropInfo(sample, "Title")->Default(), std::nullopt);
}

TEST(Stored, KnowsTheValuesAFormFileLeavesOut) {
  TSample sample;
  TLink link(nullptr);
  struct TCase {
    const char* Name;
    Variant Other;  // a value that is not the default
  };
  // Each starts at the value a form file leaves out.
  sample.FShades = {shLight};
  // Flag, Shade and Shades are measured against declared defaults, the rest against the empty
  // value of their kind. Shades has to be set beforehand because its default is not the empty set
  // a new sample holds. Null counts as a change for Data, which starts out unassigned.
  const TCase cases[] = {
      {"Flag", true},     {"Shade", "shDark"}, {"Shades", "shDark"},
      {"Price", 1.5},     {"Stamp", 2.0},      {"Title", "x"},
      {"WideTitle", "x"}, {"Data", Null()},    {"Intf", Variant(new wextest::TProbe)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    PPropInfo property = FindPropInfo(&sample, c.Name);
    EXPECT_TRUE(IsDefaultPropValue(&sample, property));
    SetPropValue(&sample, property, c.Other);
    EXPECT_FALSE(IsDefaultPropValue(&sample, property));
  }
  EXPECT_TRUE(IsDefaultPropValue(&sample, FindPropInfo(&sample, "Link")));
  sample.FLink = &link;
  EXPECT_FALSE(IsDefaultPropValue(&sample, FindPropInfo(&sample, "Link")));
  EXPECT_TRUE(IsDefaultPropValue(&sample, FindPropInfo(&sample, "OnChange")));
  sample.SetOnChange([](TObject*) {});
  EXPECT_FALSE(IsDefaultPropValue(&sample, FindPropInfo(&sample, "OnChange")));
}

TEST(Stored, AnOrdinalWithoutDefaultIsAlwaysWritten) {
  TSample sample;
  EXPECT_EQ(sample.GetInteger(), 0);
  // The value is 0, yet no default was declared to compare it with, so it does not count as one.
  EXPECT_FALSE(IsDefaultPropValue(&sample, FindPropInfo(&sample, "IntegerValue")));
}

TEST(Stored, AComponentsNameIsNotStoredAndItsTagDefaultsToZero) {
  TLink link(nullptr);
  EXPECT_FALSE(IsStoredProp(&link, FindPropInfo(&link, "Name")));
  EXPECT_TRUE(IsDefaultPropValue(&link, FindPropInfo(&link, "Tag")));
  link.SetTag(2);
  EXPECT_FALSE(IsDefaultPropValue(&link, FindPropInfo(&link, "Tag")));
}

}  // namespace
}  // namespace typinfo_test
