/*
 * Checks what adding two variants gives: the kind of the sum, its value, or the exception raised
 * when there is none. A table drives the successful sums, and its loop compares each result by
 * kind and by the text that Describe() makes of it. Separate tests cover adding in place and the
 * operands that overflow or cannot be added. All of them run in the invariant-settings fixture,
 * because the expected texts hold decimal points and some operands are texts read as numbers.
 */
#include <gtest/gtest.h>

#include <limits>

#include "interface_probe.h"
#include "rtl/system/exceptions.h"
#include "rtl/system/variant.h"
#include "testing/expect_throw.h"
#include "variant_test_support.h"

using namespace rtl;
using wextest::Describe;

namespace {

class VariantAdd : public wextest::InvariantSettingsTest {};

struct TSumCase {
  Variant A;
  // Kind is held apart from Sum because the text can hide it: "5" reads the same for an Integer,
  // an Int64 or a UInt64.
  Variant B;
  TVarType Kind;
  const char* Sum;  // Describe() of the sum
};

// Each sum is checked both ways round.
TEST_F(VariantAdd, SumsTakeTheWidestKindNeeded) {
  // The largest Integer is 2147483647, so adding 1 needs the wider Int64.
  constexpr Integer intMax = std::numeric_limits<Integer>::max();
  // Null wins over the other operand, even an array, while Empty gives way to it. UInt64 survives
  // a negative operand only if the sum is not negative: 5 + -3 stays UInt64, but 1 + -3 becomes
  // Int64. Each true counts as 1. A raw Currency of 15000 is 1.5, so adding 2 gives 3.5.
  const TSumCase cases[] = {
      {Null(), Integer(1), varNull, "(null)"},
      {Null(), "text", varNull, "(null)"},
      {Null(), VarArrayOf({}), varNull, "(null)"},
      {Unassigned(), Integer(1), varInteger, "1"},
      {Unassigned(), "a", varString, "a"},
      {Unassigned(), Unassigned(), varEmpty, "(empty)"},
      {"ab", "cd", varString, "abcd"},
      {"ab", u"cd", varWideString, "abcd"},
      {ShortInt(100), ShortInt(100), varInteger, "200"},
      {Integer(intMax), Integer(1), varInt64, "2147483648"},
      {LongWord(4000000000u), LongWord(4000000000u), varInt64, "8000000000"},
      {Integer(-5), Int64(2), varInt64, "-3"},
      {UInt64(5), Integer(-3), varUInt64, "2"},
      {UInt64(1), Integer(-3), varInt64, "-2"},
      {std::numeric_limits<UInt64>::max() - 1, Byte(1), varUInt64, "18446744073709551615"},
      {true, true, varInteger, "2"},
      {Integer(1), 0.5, varDouble, "1.5"},
      {Currency::FromRaw(15000), Integer(2), varCurrency, "3.5"},
      {Currency::FromRaw(15000), 0.25, varDouble, "1.75"},
      {StrToBcd("0.1"), StrToBcd("0.2"), varBcd, "0.3"},
      {StrToBcd("0.1"), Currency::FromRaw(1), varBcd, "0.1001"},
      {TDateTime(45000), Integer(1), varDate, "45001"},
      {TDateTime(45000), 0.5, varDate, "45000.5"},
      {"2", Integer(3), varInt64, "5"},
      {"2.5", Integer(3), varDouble, "5.5"},
      {u"1", Currency::FromRaw(10000), varCurrency, "2"},
  };
  for (const TSumCase& c : cases) {
    for (const bool swapped : {false, true}) {
      const Variant& a = swapped ? c.B : c.A;
      const Variant& b = swapped ? c.A : c.B;
      SCOPED_TRACE(Describe(a) + " + " + Describe(b));
      // Swapping "ab" and "cd" would give "cdab". A text with a number is still swapped, since
      // that pair is added, not joined.
      if (swapped && VarIsStr(c.A) && VarIsStr(c.B)) continue;  // concatenation has an order
      const Variant sum = a + b;
      EXPECT_EQ(VarTypeAsText(sum.VarType()), VarTypeAsText(c.Kind));
      EXPECT_EQ(Describe(sum), c.Sum);
    }
  }
}

TEST_F(VariantAdd, PlusAssignAddsInPlace) {
  Variant text = "a";
  text += "b";
  EXPECT_EQ(text.AsString(), "ab");
  Variant number = Integer(1);
  // The text is read as an Int64, so the target changes its kind from Integer as well as its
  // value.
  number += "2";
  EXPECT_EQ(number.VarType(), varInt64);
  EXPECT_EQ(number.AsInteger(), 3);
  Variant nothing = Null();
  nothing += Integer(1);
  EXPECT_TRUE(VarIsNull(nothing));
}

// Int64 and UInt64 sums that do not fit raise, whereas Integer sums move to a wider kind.
TEST_F(VariantAdd, OverflowAndInvalidOperandsRaise) {
  constexpr Int64 int64Max = std::numeric_limits<Int64>::max();
  EXPECT_THROW_MSG(Variant(int64Max) + Variant(Integer(1)), EVariantOverflowError,
                   "Overflow while adding variants of type (Int64) and (Integer)");
  EXPECT_THROW_MSG(Variant(std::numeric_limits<UInt64>::max()) + Variant(Byte(1)),
                   EVariantOverflowError,
                   "Overflow while adding variants of type (UInt64) and (Byte)");
  EXPECT_THROW_MSG(
      Variant(Currency::FromRaw(std::numeric_limits<Int64>::max())) + Variant(Currency::FromRaw(1)),
      EVariantOverflowError, "Overflow while adding variants of type (Currency) and (Currency)");
  EXPECT_THROW_MSG(Variant("abc") + Variant(Integer(1)), EVariantTypeCastError,
                   "Could not convert variant of type (String) into type (Integer)");
  EXPECT_THROW_MSG(VarArrayOf({1}) + Variant(Integer(1)), EVariantInvalidOpError,
                   "Variants of type (Array Variant) and (Integer) cannot be added");
  // Empty does not give way to an array as it does to a number or text.
  EXPECT_THROW_MSG(Variant(Unassigned()) + VarArrayOf({1}), EVariantInvalidOpError,
                   "Variants of type (Empty) and (Array Variant) cannot be added");
  TInterfacePtr<IInterface> object(new wextest::TProbe);
  EXPECT_THROW_MSG(Variant(object) + Variant(Integer(1)), EVariantInvalidOpError,
                   "Variants of type (Unknown) and (Integer) cannot be added");
  EXPECT_THROW_MSG(Variant(TSQLTimeStamp()) + Variant(Integer(1)), EVariantInvalidOpError,
                   "Variants of type (SQLTimeStamp) and (Integer) cannot be added");
}

}  // namespace
