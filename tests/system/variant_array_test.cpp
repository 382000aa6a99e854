/*
 * Checks array and text operations on variants: creating, indexing, resizing and locking arrays,
 * then resizing, locking and viewing texts. Copies may share storage, so the tests keep checking
 * that a change to one variant never shows in another. A lock hands out a raw pointer into the
 * storage that is good until the matching unlock, and resizing is refused in between. Errors are
 * checked by exact message, so a changed wording fails here too.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "rtl/system/exceptions.h"
#include "rtl/system/variant.h"
#include "testing/expect_throw.h"

using namespace rtl;

namespace {

TEST(VariantArray, CreateGivesBoundsAndZeroedElements) {
  // Both bounds are inclusive, so -2..1 holds four elements, and operator[] takes an index within
  // the bounds, not an offset from zero.
  const Variant bytes = VarArrayCreate(-2, 1, varByte);
  EXPECT_EQ(VarArrayDimCount(bytes), 1);
  EXPECT_EQ(VarArrayLowBound(bytes, 1), -2);
  EXPECT_EQ(VarArrayHighBound(bytes, 1), 1);
  for (Integer i = -2; i <= 1; ++i) {
    EXPECT_EQ(bytes[i].VarType(), varByte);
    EXPECT_EQ(bytes[i].AsInteger(), 0);
  }
  const Variant variants = VarArrayCreate(5, 6, varVariant);
  EXPECT_TRUE(VarIsEmpty(variants[5]));

  // A high bound one below the low bound means an array without elements. A variant that is no
  // array has zero dimensions, which is an answer and not an error.
  const Variant empty = VarArrayCreate(0, -1, varVariant);
  EXPECT_EQ(VarArrayHighBound(empty, 1), -1);
  EXPECT_EQ(VarArrayHighBound(VarArrayOf({}), 1), -1);
  EXPECT_EQ(VarArrayDimCount(Variant(1)), 0);
}

TEST(VariantArray, BadArgumentsRaise) {
  EXPECT_THROW_MSG(VarArrayCreate(0, 1, varInteger), EVariantArrayCreateError,
                   "Variant arrays of type (Integer) are not supported");
  EXPECT_THROW_MSG(VarArrayCreate(3, 1, varByte), EVariantArrayCreateError,
                   "Variant array bounds 3..1 are invalid");
  // The bounds are in order, but 0 - (-2147483648) + 1 = 2147483649 elements is more than an
  // Integer can count.
  EXPECT_THROW_MSG(VarArrayCreate(std::numeric_limits<Integer>::min(), 0, varByte),
                   EVariantArrayCreateError, "Variant array bounds -2147483648..0 are invalid");
  const Variant a = VarArrayOf({1, 2});
  // Dimensions count from 1, so 0 is as wrong as 2.
  EXPECT_THROW_MSG(VarArrayHighBound(a, 2), EVariantBadIndexError,
                   "Variant arrays have one dimension, not 2");
  EXPECT_THROW_MSG(VarArrayLowBound(a, 0), EVariantBadIndexError,
                   "Variant arrays have one dimension, not 0");
  EXPECT_THROW_MSG(a[2], EVariantBadIndexError, "Variant array index 2 out of bounds (0..1)");
  EXPECT_THROW_MSG(VarArrayGet(a, -1), EVariantBadIndexError,
                   "Variant array index -1 out of bounds (0..1)");
  Variant notArray = "text";
  EXPECT_THROW_MSG(VarArrayHighBound(notArray, 1), EVariantInvalidArgError,
                   "Variant of type (String) is not an array");
  EXPECT_THROW_MSG(VarArrayRedim(notArray, 3), EVariantInvalidArgError,
                   "Variant of type (String) is not an array");
  EXPECT_THROW_MSG(VarArrayLock(notArray), EVariantInvalidArgError,
                   "Variant of type (String) is not an array");
  Variant null = Null();
  EXPECT_THROW_MSG(VarArrayRedim(null, 3), EVariantInvalidArgError,
                   "Variant of type (Null) is not an array");
}

TEST(VariantArray, PutStoresAndConvertsForByteArrays) {
  Variant bytes = VarArrayCreate(0, 2, varByte);
  // Values take the element kind on the way in: the text "7" becomes 7, and 2.5 becomes 2 because
  // halves round to even.
  VarArrayPut(bytes, 255, 0);
  VarArrayPut(bytes, "7", 1);
  VarArrayPut(bytes, 2.5, 2);
  EXPECT_EQ(bytes[0].AsInteger(), 255);
  EXPECT_EQ(bytes[1].AsInteger(), 7);
  EXPECT_EQ(bytes[2].AsInteger(), 2);
  EXPECT_THROW_MSG(VarArrayPut(bytes, 256, 0), EVariantOverflowError,
                   "Overflow while converting variant of type (Integer) into type (Byte)");
  EXPECT_EQ(bytes[0].AsInteger(), 255) << "a failed put changes nothing";

  Variant variants = VarArrayOf({1, 2});
  // Elements of a varVariant array may be of differing kinds, so a text can replace the integer 2
  // unconverted.
  VarArrayPut(variants, "two", 1);
  EXPECT_EQ(variants[1].AsString(), "two");
  EXPECT_THROW(VarArrayPut(variants, 0, 2), EVariantBadIndexError);
}

TEST(VariantArray, CopiesAreIndependentOnceChanged) {
  Variant a = VarArrayOf({1, 2});
  const Variant copy = a;
  // If the two variants share their elements, this write has to separate them first, or copy[0]
  // would read 9.
  VarArrayPut(a, 9, 0);
  EXPECT_EQ(a[0].AsInteger(), 9);
  EXPECT_EQ(copy[0].AsInteger(), 1);
}

// Putting an array into one of its own elements stores the array as it was, not a cycle.
TEST(VariantArray, PutIntoItselfStoresTheOldValue) {
  Variant a = VarArrayOf({1, 2});
  // The value is the very array being written, so it has to be captured before element 0 is
  // replaced. The result is [[1,2],2].
  VarArrayPut(a, a, 0);
  EXPECT_TRUE(VarIsArray(a[0]));
  EXPECT_EQ(a[0][0].AsInteger(), 1);
  EXPECT_EQ(a[0][1].AsInteger(), 2);
}

TEST(VariantArray, RedimKeepsElementsAndZeroesNewOnes) {
  Variant bytes = VarArrayCreate(1, 2, varByte);
  VarArrayPut(bytes, 5, 1);
  VarArrayPut(bytes, 6, 2);
  // Redim takes a new high bound, not a count, and leaves the low bound alone: 1..2 becomes 1..4,
  // with elements 3 and 4 new.
  VarArrayRedim(bytes, 4);
  EXPECT_EQ(VarArrayLowBound(bytes, 1), 1);
  EXPECT_EQ(VarArrayHighBound(bytes, 1), 4);
  EXPECT_EQ(bytes[2].AsInteger(), 6);
  EXPECT_EQ(bytes[4].AsInteger(), 0);
  VarArrayRedim(bytes, 1);
  EXPECT_EQ(VarArrayHighBound(bytes, 1), 1);
  EXPECT_EQ(bytes[1].AsInteger(), 5);
  // With the low bound at 1, a high bound of 0 leaves an empty array. The -1 tried next is two
  // below and is refused.
  VarArrayRedim(bytes, 0);
  EXPECT_EQ(VarArrayHighBound(bytes, 1), 0);
  EXPECT_THROW_MSG(VarArrayRedim(bytes, -1), EVariantArrayCreateError,
                   "Variant array bounds 1..-1 are invalid");

  Variant variants = VarArrayOf({"a"});
  const Variant before = variants;
  VarArrayRedim(variants, 2);
  EXPECT_TRUE(VarIsEmpty(variants[2]));
  EXPECT_EQ(VarArrayHighBound(before, 1), 0) << "the copy keeps its size";
}

TEST(VariantArray, LockGivesTheElementsInPlace) {
  Variant bytes = VarArrayCreate(0, 3, varByte);
  // The pointer is untyped, so the cast has to match the element kind: Byte here, Variant below.
  auto* data = static_cast<Byte*>(VarArrayLock(bytes));
  std::memcpy(data, "\x01\x02\x03\x04", 4);
  VarArrayUnlock(bytes);
  EXPECT_EQ(bytes[3].AsInteger(), 4);

  Variant variants = VarArrayOf({1, 2});
  auto* elements = static_cast<Variant*>(VarArrayLock(variants));
  // The elements are live Variant objects, so they are changed by assignment and not by copying
  // bytes over them as above.
  elements[1] = "two";
  VarArrayUnlock(variants);
  EXPECT_EQ(variants[1].AsString(), "two");
}

TEST(VariantArray, LockMakesTheBlockOwnAndCopiesDeep) {
  Variant a = VarArrayCreate(0, 1, varByte);
  const Variant sharedBefore = a;
  // The array cannot notice writes through a raw pointer, so it has to part from its copies when
  // the lock is taken, not at the first write.
  auto* data = static_cast<Byte*>(VarArrayLock(a));
  data[0] = 1;
  EXPECT_EQ(sharedBefore[0].AsInteger(), 0) << "the lock made the block a's own";

  // Index 0 was written before this copy and index 1 is written after it, so a shared block would
  // show up as a 2 in the copy.
  const Variant copyWhileLocked = a;
  data[1] = 2;
  EXPECT_EQ(a[1].AsInteger(), 2);
  EXPECT_EQ(copyWhileLocked[1].AsInteger(), 0) << "a copy of a locked array is deep";

  // Resizing may move the elements, which would leave data pointing at freed memory.
  EXPECT_THROW_MSG(VarArrayRedim(a, 5), EVariantArrayLockedError, "Variant array is locked");
  VarArrayLock(a);  // locks nest
  VarArrayUnlock(a);
  // Two locks were taken and one was released, so the array still counts as locked.
  EXPECT_THROW(VarArrayRedim(a, 5), EVariantArrayLockedError);
  VarArrayUnlock(a);
  VarArrayRedim(a, 5);
  EXPECT_EQ(VarArrayHighBound(a, 1), 5);
  EXPECT_THROW_MSG(VarArrayUnlock(a), EVariantInvalidOpError, "Variant is not locked");
  Variant copy = copyWhileLocked;
  EXPECT_THROW(VarArrayUnlock(copy), EVariantInvalidOpError) << "the copy was never locked";
}

TEST(VariantText, SetLengthCountsTheTextsOwnUnits) {
  // Lengths count bytes in a String and UTF-16 units in a wide text. Growth is filled with zeros,
  // so the expected value needs an explicit size to include its two NULs.
  Variant narrow = "abc";
  VarStrSetLength(narrow, 5);
  EXPECT_EQ(narrow.AsString(), String("abc\0\0", 5));
  VarStrSetLength(narrow, 1);
  EXPECT_EQ(narrow.AsString(), "a");

  Variant wide = u"\u00e9t\u00e9";
  VarStrSetLength(wide, 2);
  EXPECT_EQ(wide.VarType(), varWideString);
  EXPECT_EQ(wide.AsWideString(), u"\u00e9t");
  VarStrSetLength(wide, 0);
  EXPECT_EQ(wide.AsWideString(), u"");
}

TEST(VariantText, LockGivesTheCharactersInPlace) {
  Variant wide = u"ab";
  auto* units = static_cast<char16_t*>(VarStrLock(wide));
  EXPECT_EQ(units[2], u'\0') << "followed by a terminating zero";
  units[0] = u'X';
  // A copy taken under the lock gets a text of its own: it has the X written before it but not the
  // Y written after.
  const Variant copy = wide;
  units[1] = u'Y';
  EXPECT_THROW_MSG(VarStrSetLength(wide, 9), EVariantArrayLockedError, "Variant text is locked");
  VarStrUnlock(wide);
  EXPECT_EQ(wide.AsWideString(), u"XY");
  EXPECT_EQ(copy.AsWideString(), u"Xb");
  VarStrSetLength(wide, 9);
  EXPECT_THROW_MSG(VarStrUnlock(wide), EVariantInvalidOpError, "Variant is not locked");
}

TEST(VariantText, NonTextRaises) {
  Variant number = 5;
  EXPECT_THROW_MSG(VarStrSetLength(number, 1), EVariantInvalidArgError,
                   "Variant of type (Integer) is not a text");
  EXPECT_THROW_MSG(VarStrLock(number), EVariantInvalidArgError,
                   "Variant of type (Integer) is not a text");
  Variant text = "x";
  EXPECT_THROW_MSG(VarStrSetLength(text, -1), EVariantInvalidArgError,
                   "Variant text length -1 is invalid");
}

TEST(VariantText, ViewsReadTheTextWhereItIsHeld) {
  const String bytes("Z\xC3\xBCri\0ch", 8);  // a NUL inside counts as a byte of the text
  const Variant narrow = bytes;
  // The view owns nothing and points into the text of narrow, which has to outlive it unchanged.
  const std::string_view view = VarStrView(narrow);
  EXPECT_EQ(view, bytes);
  Variant copy = narrow;
  EXPECT_EQ(VarStrView(copy).data(), view.data()) << "a copy shares the text, so does its view";
  VarStrSetLength(copy, 1);
  EXPECT_EQ(VarStrView(copy), "Z");
  EXPECT_EQ(view, bytes) << "changing a copy leaves the viewed text alone";

  const Variant wide = u"\u00e9\U0001F600";
  EXPECT_EQ(VarWideStrView(wide), u"\u00e9\U0001F600");
  EXPECT_EQ(VarWideStrView(wide).size(), 3u) << "UTF-16 units, the surrogate pair as two";
  // The temporary variant lives to the end of the full expression, so the view is still valid when
  // empty() runs.
  EXPECT_TRUE(VarStrView(Variant("")).empty());
}

TEST(VariantText, ViewsRefuseEveryOtherKindWithoutConverting) {
  struct TCase {
    Variant Value;
    bool Wide;
    const char* Message;
  };
  // A converted text would be a temporary with no owner for the view to point into. So u"x" is
  // refused although it could convert, and Null and empty do not pass as empty texts.
  const TCase cases[] = {
      {Variant(u"x"), false, "Variant of type (WideString) is not a text of type (String)"},
      {Variant("x"), true, "Variant of type (String) is not a text of type (WideString)"},
      {Variant(5), false, "Variant of type (Integer) is not a text of type (String)"},
      {Null(), false, "Variant of type (Null) is not a text of type (String)"},
      {Unassigned(), true, "Variant of type (Empty) is not a text of type (WideString)"},
      {VarArrayOf({"x"}), false, "Variant of type (Array Variant) is not a text of type (String)"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Message);
    if (c.Wide) {
      EXPECT_THROW_MSG(VarWideStrView(c.Value), EVariantInvalidArgError, c.Message);
    } else {
      EXPECT_THROW_MSG(VarStrView(c.Value), EVariantInvalidArgError, c.Message);
    }
  }
}

}  // namespace
