/*
 * Checks that enumeration and set values turn into text and back through the type descriptors
 * TypeInfo gives. Names are matched without regard to letter case, and set elements are written in
 * the order of their values. A value or text that does not fit the type raises
 * EPropertyConvertError, while a descriptor of the wrong kind raises EInvalidArgument.
 */
#include <gtest/gtest.h>

#include "rtl/typinfo/typinfo.h"
#include "testing/expect_throw.h"
#include "tests/typinfo/sample_classes.h"

namespace typinfo_test {
namespace {

TEST(EnumText, NamesEnumerationValues) {
  EXPECT_EQ(GetEnumName(TypeInfo<TShade>(), shMedium), "shMedium");
  // The lookup ignores letter case but trims nothing, so the leading blank in the next check gives
  // -1, not an exception.
  EXPECT_EQ(GetEnumValue(TypeInfo<TShade>(), "ShMedium"), shMedium);
  EXPECT_EQ(GetEnumValue(TypeInfo<TShade>(), " shMedium"), -1);
  EXPECT_EQ(GetEnumName(TypeInfo<bool>(), 1), "True");
  EXPECT_THROW_MSG(GetEnumName(TypeInfo<TShade>(), 5), EPropertyConvertError,
                   "5 is not a value of type TShade");
  EXPECT_THROW_MSG(GetEnumName(TypeInfo<Integer>(), 0), EInvalidArgument,
                   "Type Integer is not an enumeration");
  EXPECT_THROW_MSG(GetEnumValue(nullptr, "x"), EInvalidArgument, "Type nil is not an enumeration");
}

TEST(EnumText, WritesSetsAsNamesInTheOrderOfTheirValues) {
  struct TCase {
    Int64 Bits;
    const char* Plain;
    const char* Bracketed;
  };
  // Bit n stands for the element whose ordinal is n: 5 is 1 + 4, so it holds shLight (0) and
  // shDark (2).
  const TCase cases[] = {
      {0, "", "[]"},
      {1, "shLight", "[shLight]"},
      {4, "shDark", "[shDark]"},
      {5, "shLight,shDark", "[shLight,shDark]"},
      {7, "shLight,shMedium,shDark", "[shLight,shMedium,shDark]"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Plain);
    EXPECT_EQ(SetToString(TypeInfo<TShades>(), c.Bits), c.Plain);
    EXPECT_EQ(SetToString(TypeInfo<TShades>(), c.Bits, true), c.Bracketed);
    EXPECT_EQ(StringToSet(TypeInfo<TShades>(), c.Plain), c.Bits);
    EXPECT_EQ(StringToSet(TypeInfo<TShades>(), c.Bracketed), c.Bits);
  }
  // Three elements fill bits 0 to 2, which makes 7 the largest set; 8 would need an element of
  // ordinal 3.
  EXPECT_THROW_MSG(SetToString(TypeInfo<TShades>(), 8), EPropertyConvertError,
                   "8 is out of the range of type set of TShade (0 to 7)");
  EXPECT_THROW_MSG(SetToString(TypeInfo<TShade>(), 1), EInvalidArgument,
                   "Type TShade is not a set type");
}

TEST(EnumText, ReadsSetsWithBlanksAndAnyLetterCase) {
  EXPECT_EQ(StringToSet(TypeInfo<TShades>(), "  [ SHDARK , shlight ]  "), 5);
  // A repeated name sets the same bit again, so the result stays 4.
  EXPECT_EQ(StringToSet(TypeInfo<TShades>(), "shDark,shDark"), 4);
  EXPECT_EQ(StringToSet(TypeInfo<TShades>(), " [ ] "), 0);
}

TEST(EnumText, RefusesMalformedSetTexts) {
  struct TCase {
    const char* Text;
    const char* Message;
  };
  // The first four break the bracket or comma rules, and the message names the set type. The last
  // two hold one unknown name, so it names the element type; a blank does not separate names.
  const TCase cases[] = {
      {"shLight]", "'shLight]' is not a valid value of type set of TShade"},
      {"[shLight", "'[shLight' is not a valid value of type set of TShade"},
      {",shLight", "',shLight' is not a valid value of type set of TShade"},
      {"[shLight,]", "'[shLight,]' is not a valid value of type set of TShade"},
      {"shLight shDark", "'shLight shDark' is not a value of type TShade"},
      {"shBlue", "'shBlue' is not a value of type TShade"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_THROW_MSG(StringToSet(TypeInfo<TShades>(), c.Text), EPropertyConvertError, c.Message);
  }
}

}  // namespace
}  // namespace typinfo_test
