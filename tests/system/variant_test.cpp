/*
 * Tests how a variant takes, reports, shares and releases its value. Tables first fix which kind
 * each C++ type becomes and how the kind predicates answer. The later tests follow storage through
 * copies, moves and assignments, comparing character addresses to tell shared text from copied
 * text and reference counts to tell when an interface is let go. The order of locking, copying and
 * clearing matters in the text tests, because a lock changes how a copy is made.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "interface_probe.h"
#include "rtl/classes/object.h"
#include "rtl/system/exceptions.h"
#include "rtl/system/variant.h"
#include "testing/expect_throw.h"

using namespace rtl;

namespace {

// A new member or a stricter alignment that makes the variant larger fails here.
TEST(Variant, IsSixteenBytes) { EXPECT_EQ(sizeof(Variant), 16u); }

struct TKindCase {
  // The label names the C++ type in a failure message, which the kind alone cannot do: float and
  // double both become varDouble.
  const char* Label;
  Variant Value;
  TVarType Expected;
};

// The static type decides, not the value: 1LL becomes varInt64 although it would fit an Integer.
// Null interface and object pointers keep their own kinds instead of turning into varEmpty, and
// TDate and TTime share varDate with TDateTime.
TEST(Variant, TheCppTypePicksTheKind) {
  const TKindCase cases[] = {
      {"default", Variant(), varEmpty},
      {"Null()", Null(), varNull},
      {"Unassigned()", Unassigned(), varEmpty},
      {"int8_t", std::int8_t(1), varShortInt},
      {"int16_t", std::int16_t(1), varSmallInt},
      {"int32_t", std::int32_t(1), varInteger},
      {"int64_t", std::int64_t(1), varInt64},
      {"long", 1L, varInt64},
      {"long long", 1LL, varInt64},
      {"uint8_t", std::uint8_t(1), varByte},
      {"uint16_t", std::uint16_t(1), varWord},
      {"uint32_t", std::uint32_t(1), varLongWord},
      {"uint64_t", std::uint64_t(1), varUInt64},
      {"unsigned long long", 1ULL, varUInt64},
      {"bool", true, varBoolean},
      {"double", 1.5, varDouble},
      {"float", 1.5f, varDouble},
      {"Currency", Currency::FromRaw(1), varCurrency},
      {"TDateTime", TDateTime(1.5), varDate},
      {"TDate", TDate(1.0), varDate},
      {"TTime", TTime(0.5), varDate},
      {"const char*", "text", varString},
      {"String", String("text"), varString},
      {"string_view", std::string_view("text"), varString},
      {"const char16_t*", u"text", varWideString},
      {"WideString", WideString(u"text"), varWideString},
      {"TBcd", TBcd(), varBcd},
      {"TSQLTimeStamp", TSQLTimeStamp(), varSQLTimeStamp},
      {"TSQLTimeStampOffset", TSQLTimeStampOffset(), varSQLTimeStampOffset},
      {"IInterface*", static_cast<IInterface*>(nullptr), varUnknown},
      {"IDispatch*", static_cast<IDispatch*>(nullptr), varDispatch},
      {"TInterfacePtr<IDispatch>", TInterfacePtr<IDispatch>(), varDispatch},
      {"TObject*", Variant(static_cast<TObject*>(nullptr)), varObject},
      {"byte array", VarArrayCreate(0, 1, varByte), varArray | varByte},
      {"variant array", VarArrayOf({1, 2}), varArray | varVariant},
  };
  for (const TKindCase& c : cases) {
    EXPECT_EQ(VarType(c.Value), c.Expected) << c.Label;
  }
  // A null character pointer is accepted and reads as an empty text.
  EXPECT_EQ(Variant(static_cast<const char*>(nullptr)).AsString(), "");
}

struct TTestCase {
  const char* Label;
  Variant Value;
  // The table fills these by position, so their order must match the columns there and a new flag
  // needs a value in each row.
  bool Empty, Null, Clear, Str, Array, Ordinal, Numeric;
};

// Empty, Null and clear are three different questions. Null is not clear, while a nil interface or
// nil object is clear without being empty. A date is not numeric although it is stored as a
// number, and an empty text still counts as a text.
TEST(Variant, KindTests) {
  TInterfacePtr<IInterface> object(new wextest::TProbe);
  // This object lives on the stack, so the variant that points to it must not delete it.
  TObject anObject;
  const TTestCase cases[] = {
      // label, value, then VarIsEmpty, VarIsNull, VarIsClear, VarIsStr, VarIsArray, VarIsOrdinal,
      // VarIsNumeric.
      {"empty", Variant(), true, false, true, false, false, false, false},
      {"Null", Null(), false, true, false, false, false, false, false},
      {"Integer", 1, false, false, false, false, false, true, true},
      {"UInt64", 1ULL, false, false, false, false, false, true, true},
      {"Boolean", false, false, false, false, false, false, true, true},
      {"Double", 1.0, false, false, false, false, false, false, true},
      {"Currency", Currency(), false, false, false, false, false, false, true},
      {"Bcd", TBcd(), false, false, false, false, false, false, true},
      {"Date", TDateTime(), false, false, false, false, false, false, false},
      {"String", "", false, false, false, true, false, false, false},
      {"WideString", u"", false, false, false, true, false, false, false},
      {"nil interface", static_cast<IInterface*>(nullptr), false, false, true, false, false, false,
       false},
      {"interface", object, false, false, false, false, false, false, false},
      {"nil object", Variant(static_cast<TObject*>(nullptr)), false, false, true, false, false,
       false, false},
      {"object", Variant(&anObject), false, false, false, false, false, false, false},
      {"array", VarArrayOf({}), false, false, false, false, true, false, false},
  };
  for (const TTestCase& c : cases) {
    SCOPED_TRACE(c.Label);
    EXPECT_EQ(VarIsEmpty(c.Value), c.Empty);
    EXPECT_EQ(VarIsNull(c.Value), c.Null);
    EXPECT_EQ(VarIsClear(c.Value), c.Clear);
    EXPECT_EQ(VarIsStr(c.Value), c.Str);
    EXPECT_EQ(VarIsArray(c.Value), c.Array);
    EXPECT_EQ(VarIsOrdinal(c.Value), c.Ordinal);
    EXPECT_EQ(VarIsNumeric(c.Value), c.Numeric);
  }
}

TEST(Variant, TypeNames) {
  EXPECT_EQ(VarTypeAsText(varInteger), "Integer");
  EXPECT_EQ(VarTypeAsText(varSQLTimeStampOffset), "SQLTimeStampOffset");
  EXPECT_EQ(VarTypeAsText(varArray | varByte), "Array Byte");
  EXPECT_EQ(VarTypeAsText(varArray | varVariant), "Array Variant");
  EXPECT_EQ(VarTypeAsText(varObject), "Object");
  // A number that names no kind is written as a dollar sign and four hex digits, keeping the
  // leading zero.
  EXPECT_EQ(VarTypeAsText(0x0777), "$0777");
  EXPECT_EQ(VarTypeAsText(0x4000 | varInteger), "$4004");
}

// Copies share a text's block: a copy copies no characters, and changing one copy leaves the
// other alone.
TEST(Variant, CopiesShareTextUntilOneChanges) {
  Variant original = String(100, 'a');
  // The lock is taken only to learn the address and is released before the copy, since copying a
  // locked text would give the copy its own block.
  const void* chars = VarStrLock(original);
  VarStrUnlock(original);
  Variant copy = original;
  // Clearing the original leaves the copy as the only holder. The address must stay the same,
  // which shows that the block outlives the variant it came from.
  original = Unassigned();
  EXPECT_EQ(VarStrLock(copy), chars) << "the copy holds the very same characters";
  VarStrUnlock(copy);

  Variant other = copy;
  // Changing the length must first give this variant its own block. Otherwise the 100 characters
  // that the other copy still holds would shrink to 3 as well.
  VarStrSetLength(other, 3);
  EXPECT_EQ(other.AsString(), "aaa");
  EXPECT_EQ(copy.AsString(), String(100, 'a'));
  EXPECT_NE(VarStrLock(other), chars);
  EXPECT_EQ(VarStrLock(copy), chars);
  VarStrUnlock(other);
  VarStrUnlock(copy);
}

// While a text is locked, its holder may write through the raw pointer without the variant
// knowing. A copy that shared the block would change along with it, so here "Xbc" must show up in
// the original only.
TEST(Variant, CopyOfALockedTextIsDeep) {
  Variant original = "abc";
  char* chars = static_cast<char*>(VarStrLock(original));
  const Variant copy = original;
  chars[0] = 'X';
  EXPECT_EQ(original.AsString(), "Xbc");
  EXPECT_EQ(copy.AsString(), "abc");
  VarStrUnlock(original);
}

TEST(Variant, MoveLeavesEmptyAndKeepsTheStorage) {
  Variant source = "moved text that is long enough to be on the heap";
  const void* chars = VarStrLock(source);
  VarStrUnlock(source);
  // An unchanged address after the move shows that the block was handed over and not copied.
  Variant target = std::move(source);
  // The moved-from state is defined: empty.
  EXPECT_TRUE(VarIsEmpty(source));  // NOLINT(bugprone-use-after-move)
  EXPECT_EQ(VarStrLock(target), chars);
  VarStrUnlock(target);
}

TEST(Variant, AssignmentReplacesAnyKindWithAnyKind) {
  Variant v = "text";
  v = 5;
  EXPECT_EQ(v.VarType(), varInteger);
  v = VarArrayOf({1});
  EXPECT_TRUE(VarIsArray(v));
  const Variant& self = v;
  // An assignment that released the old value before taking the new one would lose the array here,
  // and the read of element 0 would fail.
  v = self;  // self-assignment keeps the value
  EXPECT_EQ(v[0].AsInteger(), 1);
  Variant w = 2.5;
  v = w;
  EXPECT_EQ(v.AsDouble(), 2.5);
}

TEST(Variant, HoldsInterfacesCounted) {
  // The counter is declared outside the inner block so that it still exists when the probe is
  // freed and can be read afterwards.
  int freed = 0;
  auto* probe = new wextest::TProbe(&freed);
  {
    // The variant takes the first reference to the new probe, so no release by hand is needed. The
    // copy adds a second.
    Variant v = static_cast<IInterface*>(probe);
    EXPECT_EQ(probe->RefCount(), 1);
    Variant copy = v;
    EXPECT_EQ(probe->RefCount(), 2);
    // Replacing the interface with a number gives up only this copy's reference, so the count
    // falls from 2 to 1 and the probe lives on.
    copy = 0;
    EXPECT_EQ(probe->RefCount(), 1);
    EXPECT_EQ(v.AsInterface().Get(), static_cast<IInterface*>(probe));
  }
  // The end of the block destroys the last holder, which must free the probe exactly once.
  EXPECT_EQ(freed, 1);
}

}  // namespace
