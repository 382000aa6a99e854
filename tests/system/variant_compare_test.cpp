/*
 * Checks how variants compare: by order, by equality and by the stricter VarSameValue. Values of
 * differing kinds are brought to a common ground first, so a number can meet a text or a date.
 * Arrays, interfaces and object references have equality but no order, and asking for one raises.
 * Most cases sit in tables that give the relation of A to B, and the loops check the mirrored pair
 * as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "interface_probe.h"
#include "rtl/classes/object.h"
#include "rtl/system/exceptions.h"
#include "rtl/system/variant.h"
#include "testing/expect_throw.h"
#include "variant_test_support.h"

using namespace rtl;
using wextest::Describe;

namespace {

class VariantCompare : public wextest::InvariantSettingsTest {};

// Expected is the relation of A to B. The loop derives the opposite direction from it, so a pair
// is listed only once.
struct TOrderCase {
  Variant A;
  Variant B;
  TVariantRelationship Expected;
};

// Turns the relation into text so that a failed check prints a name and not a number.
const char* NameOf(TVariantRelationship R) {
  return R == vrEqual ? "vrEqual" : (R == vrLessThan ? "vrLessThan" : "vrGreaterThan");
}

TVariantRelationship Reversed(TVariantRelationship R) {
  return R == vrEqual ? vrEqual : (R == vrLessThan ? vrGreaterThan : vrLessThan);
}

// Each pair is checked both ways round, and the operators agree with VarCompareValue.
TEST_F(VariantCompare, OrdersValuesOfEveryComparableKind) {
  // Doubles cannot tell this value from the one below it, so the integer rows fail if the
  // comparison goes through doubles. UInt64(int64Max) + 1 likewise fails if it is cast to a signed
  // kind, where it would turn negative.
  constexpr Int64 int64Max = std::numeric_limits<Int64>::max();
  // Raw currency counts ten-thousandths, so 10001 is 1.0001 and lies just above Integer 1. "10" is
  // below "9" as text but above Integer 9 as a number. A text is not squeezed into a narrow
  // integer kind: "300" can meet ShortInt 100, and "1.5" lies between 1 and 2. Noon at +02:00 is
  // 10:00 UTC, hence earlier than a plain noon stamp.
  const TOrderCase cases[] = {
      // Null and empty: equal to each other, below everything else.
      {Null(), Null(), vrEqual},
      {Null(), Unassigned(), vrEqual},
      {Null(), Integer(-1000), vrLessThan},
      {Unassigned(), "", vrLessThan},
      {Null(), false, vrLessThan},
      {Unassigned(), TSQLTimeStamp(), vrLessThan},
      // Integers of every kind by value, UInt64 beyond the Int64 range included.
      {ShortInt(-1), Byte(0), vrLessThan},
      {Int64(-1), UInt64(0), vrLessThan},
      {UInt64(int64Max) + 1, Int64(int64Max), vrGreaterThan},
      {Word(7), Int64(7), vrEqual},
      {true, Integer(1), vrEqual},
      {false, true, vrLessThan},
      // Exact where both are integers, currency or BCD.
      {Int64(int64Max), Int64(int64Max - 1), vrGreaterThan},
      {Currency::FromRaw(15000), StrToBcd("1.5"), vrEqual},
      {Currency::FromRaw(10001), Integer(1), vrGreaterThan},
      {Currency::FromRaw(-10001), Integer(-1), vrLessThan},
      {Currency::FromRaw(-9999), Integer(-1), vrGreaterThan},
      {Currency::FromRaw(30000), Integer(3), vrEqual},
      {StrToBcd("9223372036854775808"), Int64(int64Max), vrGreaterThan},
      {StrToBcd("0.1"), StrToBcd("0.10"), vrEqual},
      // Else as doubles; NaN equals NaN and ranks below all numbers.
      {0.1, Currency::FromRaw(1000), vrEqual},
      {2.5, Integer(2), vrGreaterThan},
      {TDateTime(2.0), Integer(2), vrEqual},
      {TDateTime(1.5), 1.75, vrLessThan},
      {std::nan(""), std::nan(""), vrEqual},
      {std::nan(""), -INFINITY, vrLessThan},
      {std::nan(""), Null(), vrGreaterThan},
      // Texts: equal by code point, ordered by the collation, 8-bit against UTF-16 alike.
      {"abc", "abc", vrEqual},
      {"abc", u"abc", vrEqual},
      {"abc", "abd", vrLessThan},
      {u"b", "a", vrGreaterThan},
      {"10", "9", vrLessThan},
      {"\u00e9", u"\u00e9", vrEqual},
      // A text against a number, date or stamp takes that kind.
      {"10", Integer(9), vrGreaterThan},
      {"1.5", Integer(1), vrGreaterThan},
      {"1.5", Integer(2), vrLessThan},
      {"300", ShortInt(100), vrGreaterThan},
      {"2.5", 2.5, vrEqual},
      {"1.00001", Currency::FromRaw(10000), vrGreaterThan},
      {"true", true, vrEqual},
      {"2023-03-15 12:00:00", TDateTime(45000.5), vrEqual},
      // Stamps as instants, and against dates by value.
      {SQLTimeStampToSQLTimeStampOffset(DateTimeToSQLTimeStamp(TDateTime(45000.5))),
       DateTimeToSQLTimeStamp(TDateTime(45000.5)), vrEqual},
      {DateTimeToSQLTimeStampOffset(TDateTime(45000.5), 2),
       DateTimeToSQLTimeStamp(TDateTime(45000.5)), vrLessThan},
      {DateTimeToSQLTimeStamp(TDateTime(45000.5)), TDateTime(45000.5), vrEqual},
      {DateTimeToSQLTimeStamp(TDateTime(45000.5)), TDateTime(45000.0), vrGreaterThan},
      {"2023-03-15 12:00:00", DateTimeToSQLTimeStamp(TDateTime(45000.5)), vrEqual},
  };
  for (const TOrderCase& c : cases) {
    SCOPED_TRACE(Describe(c.A) + " against " + Describe(c.B));
    EXPECT_STREQ(NameOf(VarCompareValue(c.A, c.B)), NameOf(c.Expected));
    EXPECT_STREQ(NameOf(VarCompareValue(c.B, c.A)), NameOf(Reversed(c.Expected)));
    // The operators follow the table for NaN too: NaN == NaN is true and NaN < -INFINITY is true,
    // unlike the same operators on plain doubles.
    EXPECT_EQ(c.A == c.B, c.Expected == vrEqual);
    EXPECT_EQ(c.A != c.B, c.Expected != vrEqual);
    EXPECT_EQ(c.A < c.B, c.Expected == vrLessThan);
    EXPECT_EQ(c.A > c.B, c.Expected == vrGreaterThan);
    EXPECT_EQ(c.A <= c.B, c.Expected != vrGreaterThan);
    EXPECT_EQ(c.A >= c.B, c.Expected != vrLessThan);
  }
}

// A sort over mixed keys terminates and puts Null and empty first (in any order among
// themselves: they are equal).
TEST_F(VariantCompare, SortsMixedKeysWithNullsFirst) {
  std::vector<Variant> keys = {Integer(3), Null(), 2.5, Unassigned(), "1", Currency::FromRaw(20000),
                               Null()};
  // std::sort requires a strict weak ordering and has undefined behaviour without one, so
  // operator< has to stay consistent across all the kinds in the list.
  std::sort(keys.begin(), keys.end());
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(VarIsNull(keys[i]) || VarIsEmpty(keys[i])) << i;
  std::vector<String> rest;
  // Describe drops the kind and keeps the value. Raw currency 20000 is 2, which puts it between
  // the text "1" and 2.5.
  for (std::size_t i = 3; i < keys.size(); ++i) rest.push_back(Describe(keys[i]));
  EXPECT_EQ(rest, (std::vector<String>{"1", "2", "2.5", "3"}));
}

TEST_F(VariantCompare, ArraysAreEqualByBoundsAndElements) {
  const Variant a = VarArrayOf({1, "x"});
  // Elements compare as variants, so their kinds may differ: Int64 1 matches Integer 1, and a wide
  // x matches an 8-bit one.
  EXPECT_TRUE(a == VarArrayOf({Int64(1), u"x"}));
  EXPECT_FALSE(a == VarArrayOf({1, "y"}));
  EXPECT_FALSE(a == VarArrayOf({1}));
  Variant shifted = VarArrayCreate(1, 2, varVariant);
  VarArrayPut(shifted, 1, 1);
  VarArrayPut(shifted, "x", 2);
  EXPECT_FALSE(a == shifted) << "same elements, other bounds";

  Variant bytes = VarArrayCreate(0, 1, varByte);
  VarArrayPut(bytes, 1, 0);
  VarArrayPut(bytes, 2, 1);
  EXPECT_TRUE(bytes == VarArrayOf({1, 2}));
  EXPECT_TRUE(bytes == VarAsType(VarArrayOf({1, 2}), varArray | varByte));
  // Against Null an array is merely unequal, while against a number the comparison raises, as
  // WhatCannotBeComparedRaises shows.
  EXPECT_FALSE(a == Null());
}

TEST_F(VariantCompare, InterfacesAreEqualWhenTheyAreTheSameObject) {
  TInterfacePtr<IDispatch> object(new wextest::TDispatchProbe);
  TInterfacePtr<IInterface> other(new wextest::TProbe);
  const Variant asDispatch = object;
  // The same object is now held under two interface kinds, so equality has to go by the object's
  // identity and not by the variant's kind.
  const Variant asUnknown = VarAsType(asDispatch, varUnknown);
  EXPECT_EQ(asUnknown.VarType(), varUnknown);
  EXPECT_TRUE(asDispatch == asUnknown);
  EXPECT_FALSE(asDispatch == Variant(other));
  // Two nil references are equal even when their interface kinds differ.
  EXPECT_TRUE(Variant(static_cast<IInterface*>(nullptr)) ==
              Variant(static_cast<IDispatch*>(nullptr)));
  EXPECT_FALSE(asUnknown == Unassigned());
}

TEST_F(VariantCompare, ObjectReferencesAreEqualWhenTheyAreTheSameObject) {
  // These objects live on the stack, so the variants must refer to them without ever deleting
  // them.
  TObject object;
  TObject other;
  EXPECT_TRUE(Variant(&object) == Variant(&object));
  EXPECT_FALSE(Variant(&object) == Variant(&other));
  EXPECT_FALSE(Variant(&object) == Null());
  // The cast to void discards the result, which keeps compilers from warning about an unused
  // comparison.
  EXPECT_THROW_MSG((void)(Variant(&object) == Variant(Int64(1))), EVariantInvalidOpError,
                   "Variants of type (Object) and (Int64) cannot be compared");
  EXPECT_THROW_MSG(VarCompareValue(Variant(&object), Variant(&other)), EVariantInvalidOpError,
                   "Variants of type (Object) and (Object) cannot be ordered");
  EXPECT_THROW_MSG(Variant(&object) + Variant(1), EVariantInvalidOpError,
                   "Variants of type (Object) and (Integer) cannot be added");
}

TEST_F(VariantCompare, WhatCannotBeComparedRaises) {
  TInterfacePtr<IInterface> object(new wextest::TProbe);
  const Variant array = VarArrayOf({1});
  EXPECT_THROW_MSG((void)(array == Variant(1)), EVariantInvalidOpError,
                   "Variants of type (Array Variant) and (Integer) cannot be compared");
  EXPECT_THROW_MSG((void)(Variant("x") == Variant(object)), EVariantInvalidOpError,
                   "Variants of type (String) and (Unknown) cannot be compared");
  // Even an array against itself raises, so no shortcut for identical operands may come before the
  // check of the kinds.
  EXPECT_THROW_MSG(VarCompareValue(array, array), EVariantInvalidOpError,
                   "Variants of type (Array Variant) and (Array Variant) cannot be ordered");
  // Null ranks below the kinds that have an order, but an interface has none, so Null gets no
  // exemption here.
  EXPECT_THROW_MSG((void)(Null() < Variant(object)), EVariantInvalidOpError,
                   "Variants of type (Null) and (Unknown) cannot be ordered");
  // The kinds are comparable, but the text has to become a number first. The error is therefore a
  // failed conversion and not a refused comparison.
  EXPECT_THROW_MSG((void)(Variant("abc") < Variant(1)), EVariantTypeCastError,
                   "Could not convert variant of type (String) into type (Integer)");
  EXPECT_THROW_MSG((void)(Variant("abc") == Variant(Currency())), EVariantTypeCastError,
                   "Could not convert variant of type (String) into type (Currency)");
  EXPECT_THROW_MSG((void)(Variant("soon") == Variant(TDateTime(1))), EVariantTypeCastError,
                   "Could not convert variant of type (String) into type (Date)");
}

struct TSameCase {
  Variant A;
  Variant B;
  bool Same;
};

TEST_F(VariantCompare, SameValueTellsNullFromEmpty) {
  // Null and empty are equal under operator== but not here. Values still match across kinds, as 2
  // and 2.0 do, while case counts in texts.
  const TSameCase cases[] = {
      {Null(), Null(), true},
      {Unassigned(), Unassigned(), true},
      {Null(), Unassigned(), false},
      {Null(), "", false},
      {Unassigned(), Integer(0), false},
      {Integer(2), 2.0, true},
      {"a", u"a", true},
      {"a", "A", false},
      {VarArrayOf({1}), Null(), false},
  };
  for (const TSameCase& c : cases) {
    SCOPED_TRACE(Describe(c.A) + " against " + Describe(c.B));
    EXPECT_EQ(VarSameValue(c.A, c.B), c.Same);
    EXPECT_EQ(VarSameValue(c.B, c.A), c.Same);
  }
}

}  // namespace
