/*
 * Checks conversions between variant kinds, mainly through one table with a row for each source
 * value and a column for each target kind. ExpectCell judges a single cell, and both VarAsType and
 * the As members are run against the same cells, so the two routes have to agree. Columns are
 * matched by position alone, so Targets and the rows have to change together. The remaining tests
 * cover the switch for converting Null, the error messages, rounding, overflow and the decimal
 * separator.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <thread>
#include <vector>

#include "interface_probe.h"
#include "rtl/classes/object.h"
#include "rtl/system/exceptions.h"
#include "rtl/system/format.h"
#include "rtl/system/variant.h"
#include "testing/expect_throw.h"
#include "variant_test_support.h"

using namespace rtl;
using wextest::Describe;

namespace {

// One column of the table: the kind to convert into, and its name as VarTypeAsText and the error
// messages spell it.
struct TTarget {
  TVarType Type;
  const char* Name;
};

// Entry t describes cell t of each row. Inserting or moving an entry shifts the meaning of the
// cells after it, so the rows have to be edited in step.
constexpr TTarget Targets[] = {
    {varEmpty, "Empty"},
    {varNull, "Null"},
    {varShortInt, "ShortInt"},
    {varSmallInt, "SmallInt"},
    {varInteger, "Integer"},
    {varInt64, "Int64"},
    {varByte, "Byte"},
    {varWord, "Word"},
    {varLongWord, "LongWord"},
    {varUInt64, "UInt64"},
    {varBoolean, "Boolean"},
    {varDouble, "Double"},
    {varCurrency, "Currency"},
    {varDate, "Date"},
    {varString, "String"},
    {varWideString, "WideString"},
    {varBcd, "Bcd"},
    {varSQLTimeStamp, "SQLTimeStamp"},
    {varSQLTimeStampOffset, "SQLTimeStampOffset"},
    {varUnknown, "Unknown"},
    {varDispatch, "Dispatch"},
    {varArray | varByte, "Array Byte"},
    {varArray | varVariant, "Array Variant"},
};
// Sizes the Expected array of a row. A row with too many cells does not compile, but one with too
// few does and ends in null pointers.
constexpr std::size_t TargetCount = std::size(Targets);

// A cell is the Describe() text of the converted value (whose kind must be the target's), or
// one of these errors.
constexpr const char* C = "!cast";
// ExpectCell recognises these two by pointer and not by content, so cells have to use the
// constants; a spelled-out "!cast" could be taken for an expected value.
constexpr const char* O = "!overflow";

struct TRow {
  // Used only to identify the row in the trace of a failed check.
  const char* Label;
  const char* KindName;  // as the error messages name the source
  Variant Value;
  std::array<const char*, TargetCount> Expected;
};

// Minutes, seconds and fraction are left as default construction sets them; the expected texts of
// the table rely on their being zero.
TSQLTimeStamp Stamp(SmallInt Year, Word Month, Word Day, Word Hour) {
  TSQLTimeStamp t;
  t.Year = Year;
  t.Month = Month;
  t.Day = Day;
  t.Hour = Hour;
  return t;
}

TSQLTimeStampOffset StampOffset(SmallInt Year, Word Month, Word Day, Word Hour, SmallInt ZoneHour) {
  // Only the zone hour is replaced after the conversion, so the clock time does not shift: hour 12
  // with zone 2 reads 12:00 +02:00, not 14:00.
  TSQLTimeStampOffset t = SQLTimeStampToSQLTimeStampOffset(Stamp(Year, Month, Day, Hour));
  t.TimeZoneHour = ZoneHour;
  return t;
}

Variant Bytes(std::initializer_list<Byte> Values) {
  // The cast comes before the subtraction because size() is unsigned, and 0 - 1 would wrap round.
  // An empty list thus gives the bounds 0..-1, an array without elements.
  Variant a = VarArrayCreate(0, static_cast<Integer>(Values.size()) - 1, varByte);
  Integer i = 0;
  for (Byte b : Values) VarArrayPut(a, b, i++);
  return a;
}

// These are macros because adjacent string literals join at compile time, as in ZS " +00:00"; a
// constant could not be joined that way.
#define ZS "0000-00-00 00:00:00.000"
#define NOON "2023-03-15 12:00:00"

// One row per line, one column per target.
// clang-format off
// Columns: Empty Null ShortInt SmallInt Integer Int64 Byte Word LongWord UInt64 Boolean Double
// Currency Date String WideString Bcd SQLTimeStamp SQLTimeStampOffset Unknown Dispatch
// ArrayByte ArrayVariant.
std::vector<TRow> ConversionRows(IInterface* Unknown, IDispatch* Dispatch, IInterface* DispatchAsUnknown) {
  // Some cells show the rules. ShortInt -5 overflows the unsigned kinds but is True as a Boolean,
  // being nonzero. Double 2.5 and Currency 1.5 both become 2, as halves go to the even neighbour.
  // Date 45000.5 rounds to 45000, which fits a Word but not a SmallInt. Double 2.5 as a stamp is
  // noon on 1900-01-01, since day 0 is 1899-12-30. The text "12.5" gives a number but no date, and
  // as a byte array it gives its character codes.
  return {
      {"empty", "Empty", Variant(),
       {"(empty)", "(null)", "0", "0", "0", "0", "0", "0", "0", "0", "False", "0", "0", "0", "", "", "0",
        ZS, ZS " +00:00", "nil", "nil", C, C}},
      {"Null, strict", "Null", Null(),
       {"(empty)", "(null)", C, C, C, C, C, C, C, C, C, C, C, C, C, C, C, C, C, C, C, C, C}},
      {"ShortInt -5", "ShortInt", ShortInt(-5),
       {C, C, "-5", "-5", "-5", "-5", O, O, O, O, "True", "-5", "-5", "-5", "-5", "-5", "-5", C, C, C,
        C, C, C}},
      {"SmallInt 300", "SmallInt", SmallInt(300),
       {C, C, O, "300", "300", "300", O, "300", "300", "300", "True", "300", "300", "300", "300", "300",
        "300", C, C, C, C, C, C}},
      {"Integer 70000", "Integer", Integer(70000),
       {C, C, O, O, "70000", "70000", O, O, "70000", "70000", "True", "70000", "70000", "70000",
        "70000", "70000", "70000", C, C, C, C, C, C}},
      {"Int64 5000000000", "Int64", Int64(5000000000),
       {C, C, O, O, O, "5000000000", O, O, O, "5000000000", "True", "5000000000", "5000000000",
        "5000000000", "5000000000", "5000000000", "5000000000", C, C, C, C, C, C}},
      {"Byte 200", "Byte", Byte(200),
       {C, C, O, "200", "200", "200", "200", "200", "200", "200", "True", "200", "200", "200", "200",
        "200", "200", C, C, C, C, C, C}},
      {"Word 60000", "Word", Word(60000),
       {C, C, O, O, "60000", "60000", O, "60000", "60000", "60000", "True", "60000", "60000", "60000",
        "60000", "60000", "60000", C, C, C, C, C, C}},
      {"LongWord 4000000000", "LongWord", LongWord(4000000000),
       {C, C, O, O, O, "4000000000", O, O, "4000000000", "4000000000", "True", "4000000000",
        "4000000000", "4000000000", "4000000000", "4000000000", "4000000000", C, C, C, C, C, C}},
      {"UInt64 1E19", "UInt64", UInt64(10000000000000000000u),
       {C, C, O, O, O, O, O, O, O, "10000000000000000000", "True", "1E19", O, "1E19",
        "10000000000000000000", "10000000000000000000", "10000000000000000000", C, C, C, C, C, C}},
      {"Boolean True", "Boolean", true,
       {C, C, "1", "1", "1", "1", "1", "1", "1", "1", "True", "1", "1", "1", "True", "True", "1", C, C,
        C, C, C, C}},
      {"Double 2.5", "Double", 2.5,
       {C, C, "2", "2", "2", "2", "2", "2", "2", "2", "True", "2.5", "2.5", "2.5", "2.5", "2.5", "2.5",
        "1900-01-01 12:00:00.000", "1900-01-01 12:00:00.000 +00:00", C, C, C, C}},
      {"Currency 1.5", "Currency", Currency::FromRaw(15000),
       {C, C, "2", "2", "2", "2", "2", "2", "2", "2", "True", "1.5", "1.5", "1.5", "1.5", "1.5", "1.5",
        C, C, C, C, C, C}},
      {"Date 45000.5", "Date", TDateTime(45000.5),
       {C, C, O, O, "45000", "45000", O, "45000", "45000", "45000", "True", "45000.5", "45000.5",
        "45000.5", NOON, NOON, "45000.5", NOON ".000", NOON ".000 +00:00", C, C, C, C}},
      {"String 12.5", "String", "12.5",
       {C, C, "12", "12", "12", "12", "12", "12", "12", "12", C, "12.5", "12.5", C, "12.5", "12.5",
        "12.5", C, C, C, C, "[49,50,46,53]", C}},
      {"WideString 12.5", "WideString", u"12.5",
       {C, C, "12", "12", "12", "12", "12", "12", "12", "12", C, "12.5", "12.5", C, "12.5", "12.5",
        "12.5", C, C, C, C, "[49,50,46,53]", C}},
      {"String abc", "String", "abc",
       {C, C, C, C, C, C, C, C, C, C, C, C, C, C, "abc", "abc", C, C, C, C, C, "[97,98,99]", C}},
      {"String true", "String", "true",
       {C, C, C, C, C, C, C, C, C, C, "True", C, C, C, "true", "true", C, C, C, C, C,
        "[116,114,117,101]", C}},
      {"String of a date", "String", NOON,
       {C, C, C, C, C, C, C, C, C, C, C, C, C, "45000.5", NOON, NOON, C, NOON ".000", NOON ".000 +00:00",
        C, C, "[50,48,50,51,45,48,51,45,49,53,32,49,50,58,48,48,58,48,48]", C}},
      {"Bcd 12.5", "Bcd", StrToBcd("12.5"),
       {C, C, "12", "12", "12", "12", "12", "12", "12", "12", "True", "12.5", "12.5", "12.5", "12.5",
        "12.5", "12.5", C, C, C, C, C, C}},
      {"SQLTimeStamp", "SQLTimeStamp", Stamp(2023, 3, 15, 12),
       {C, C, C, C, C, C, C, C, C, C, C, "45000.5", C, "45000.5", NOON, NOON, C, NOON ".000",
        NOON ".000 +00:00", C, C, C, C}},
      {"SQLTimeStampOffset", "SQLTimeStampOffset", StampOffset(2023, 3, 15, 12, 2),
       {C, C, C, C, C, C, C, C, C, C, C, "45000.5", C, "45000.5", NOON " +02:00", NOON " +02:00", C,
        NOON ".000", NOON ".000 +02:00", C, C, C, C}},
      {"Unknown", "Unknown", Unknown,
       {C, C, C, C, C, C, C, C, C, C, C, C, C, C, C, C, C, C, C, "obj", C, C, C}},
      {"Unknown offering IDispatch", "Unknown", DispatchAsUnknown,
       {C, C, C, C, C, C, C, C, C, C, C, C, C, C, C, C, C, C, C, "obj", "obj", C, C}},
      {"Dispatch", "Dispatch", Dispatch,
       {C, C, C, C, C, C, C, C, C, C, C, C, C, C, C, C, C, C, C, "obj", "obj", C, C}},
      {"Array Byte", "Array Byte", Bytes({104, 105}),
       {C, C, C, C, C, C, C, C, C, C, C, C, C, C, "hi", "hi", C, C, C, C, C, "[104,105]", "[104,105]"}},
      {"Array Variant", "Array Variant", VarArrayOf({7, "8"}),
       {C, C, C, C, C, C, C, C, C, C, C, C, C, C, C, C, C, C, C, C, C, "[7,8]", "[7,8]"}},
  };
}
// clang-format on

class VariantConvert : public wextest::InvariantSettingsTest {
 protected:
  // The three objects cover the interface rows: one without IDispatch, one held as IDispatch, and
  // one that offers IDispatch but is held as IInterface, so that the conversion has to ask the
  // object for it.
  TInterfacePtr<IInterface> FUnknown{new wextest::TProbe};
  TInterfacePtr<IDispatch> FDispatch{new wextest::TDispatchProbe};
  TInterfacePtr<IInterface> FDispatchAsUnknown{new wextest::TDispatchProbe};
  // Has to stay below the three pointers. Members are initialised in the order of their
  // declaration, and this initialiser reads all three.
  std::vector<TRow> FRows =
      ConversionRows(FUnknown.Get(), FDispatch.Get(), FDispatchAsUnknown.Get());
};

// Checks one conversion against its cell; Convert gives the converted value as a variant.
void ExpectCell(const TRow& Row, const TTarget& Target, const char* Cell,
                const std::function<Variant()>& Convert) {
  // Names the cell in any failure below, since the same few checks serve the whole table.
  SCOPED_TRACE(std::string(Row.Label) + " -> " + Target.Name);
  const String from = Row.KindName;
  if (Cell == C) {
    EXPECT_THROW_MSG(
        Convert(), EVariantTypeCastError,
        "Could not convert variant of type (" + from + ") into type (" + Target.Name + ")");
  } else if (Cell == O) {
    EXPECT_THROW_MSG(
        Convert(), EVariantOverflowError,
        "Overflow while converting variant of type (" + from + ") into type (" + Target.Name + ")");
  } else {
    const Variant result = Convert();
    // The kind is checked apart from the value because Describe gives the same text for several
    // kinds: Byte 200 and Int64 200 both read "200".
    EXPECT_EQ(VarTypeAsText(result.VarType()), Target.Name);
    EXPECT_EQ(Describe(result), Cell);
  }
}

TEST_F(VariantConvert, EveryKindIntoEveryKind) {
  for (const TRow& row : FRows) {
    for (std::size_t t = 0; t < TargetCount; ++t) {
      // The conversion is passed as a lambda so that it runs inside ExpectCell, where an expected
      // exception is caught. Called here directly, it would throw before the check began.
      ExpectCell(row, Targets[t], row.Expected[t],
                 [&] { return VarAsType(row.Value, Targets[t].Type); });
    }
  }
}

// The As… members answer what VarAsType answers for their kind.
TEST_F(VariantConvert, MembersAgreeWithTheTable) {
  using TMember = std::function<Variant(const Variant&)>;
  // Each entry wraps the member's result in a variant again, so ExpectCell can check its kind and
  // text as it does for VarAsType. For the interface kinds, the returned pointer object lives
  // until the new variant has been built from it.
  const std::pair<TVarType, TMember> members[] = {
      {varInteger, [](const Variant& V) { return Variant(V.AsInteger()); }},
      {varInt64, [](const Variant& V) { return Variant(V.AsInt64()); }},
      {varUInt64, [](const Variant& V) { return Variant(V.AsUInt64()); }},
      {varDouble, [](const Variant& V) { return Variant(V.AsDouble()); }},
      {varCurrency, [](const Variant& V) { return Variant(V.AsCurrency()); }},
      {varBoolean, [](const Variant& V) { return Variant(V.AsBoolean()); }},
      {varDate, [](const Variant& V) { return Variant(V.AsDateTime()); }},
      {varString, [](const Variant& V) { return Variant(V.AsString()); }},
      {varWideString, [](const Variant& V) { return Variant(V.AsWideString()); }},
      {varSQLTimeStamp, [](const Variant& V) { return Variant(V.AsSQLTimeStamp()); }},
      {varSQLTimeStampOffset, [](const Variant& V) { return Variant(V.AsSQLTimeStampOffset()); }},
      {varBcd, [](const Variant& V) { return Variant(V.AsBcd()); }},
      {varUnknown, [](const Variant& V) { return Variant(V.AsInterface().Get()); }},
      {varDispatch, [](const Variant& V) { return Variant(V.AsDispatch().Get()); }},
  };
  for (const auto& member : members) {
    // Finds the column that belongs to the member's kind. A kind that is not in Targets would give
    // t == TargetCount, and the accesses below would read past the end, so each member listed
    // needs its column.
    const auto t = static_cast<std::size_t>(
        std::find_if(std::begin(Targets), std::end(Targets),
                     [&](const TTarget& X) { return X.Type == member.first; }) -
        std::begin(Targets));
    for (const TRow& row : FRows) {
      ExpectCell(row, Targets[t], row.Expected[t], [&] { return member.second(row.Value); });
    }
  }
}

// With the switch off, Null converts as empty does; arrays stay out of reach.
TEST_F(VariantConvert, NullConvertsAsEmptyWhileNotStrict) {
  // The guard has to be alive while the conversions run, not just while the row is built, since
  // the switch is consulted during a conversion.
  TNullStrictConvertGuard lenient(false);
  // Relies on the row for the empty variant being the first one. Its cells are kept as they are,
  // failures for the two array kinds included, and only the source changes. KindName has to
  // follow, as the messages name Null.
  TRow nullRow = FRows[0];
  nullRow.Label = "Null, not strict";
  nullRow.KindName = "Null";
  nullRow.Value = Null();
  for (std::size_t t = 0; t < TargetCount; ++t) {
    ExpectCell(nullRow, Targets[t], nullRow.Expected[t],
               [&] { return VarAsType(nullRow.Value, Targets[t].Type); });
  }
  EXPECT_EQ(Null().AsString(), "");
  EXPECT_EQ(Null().AsInteger(), 0);
}

// An object reference is a kind apart: no number, text or interface becomes one, and it becomes
// nothing else, so that an address is never made from an integer.
TEST_F(VariantConvert, ObjectReferencesConvertOnlyIntoThemselves) {
  TObject object;
  const Variant reference(&object);
  // Kept out of Targets because the rows have no column for it; the expected cell is worked out in
  // the loop instead.
  const TTarget objectTarget{varObject, "Object"};
  for (const TRow& row : FRows) {
    // Empty is the one source here with an object form, a nil reference. The Null row fails like
    // the others because conversion is strict at this point.
    const char* cell = row.Value.VarType() == varEmpty ? "nil" : C;
    ExpectCell(row, objectTarget, cell, [&] { return VarAsType(row.Value, varObject); });
    ExpectCell(row, objectTarget, cell, [&] { return Variant(row.Value.AsObject()); });
  }
  // Expected can stay empty because the loop passes C for each target and never reads the row's
  // own cells.
  const TRow objectRow{"object", "Object", reference, {}};
  for (const TTarget& target : Targets) {
    ExpectCell(objectRow, target, C, [&] { return VarAsType(reference, target.Type); });
  }
  EXPECT_EQ(reference.AsObject(), &object);
  EXPECT_EQ(VarAsType(reference, varObject).AsObject(), &object);
  EXPECT_THROW_MSG(VarToStr(reference), EVariantTypeCastError,
                   "Could not convert variant of type (Object) into type (String)");
  // Comes after the loops on purpose: declared earlier, it would make the Null row give nil where
  // the loop expects a failed cast.
  TNullStrictConvertGuard lenient(false);
  EXPECT_EQ(Null().AsObject(), nullptr);
}

TEST(NullStrictConvert, IsOnByDefaultAndTheGuardRestoresIt) {
  EXPECT_TRUE(NullStrictConvertInEffect());
  try {
    TNullStrictConvertGuard lenient(false);
    EXPECT_FALSE(NullStrictConvertInEffect());
    {
      // Guards nest. Leaving the inner scope has to bring back the setting of the outer guard, not
      // the process-wide default, which is why the check after it expects false again.
      TNullStrictConvertGuard strict(true);
      EXPECT_TRUE(NullStrictConvertInEffect());
    }
    EXPECT_FALSE(NullStrictConvertInEffect());
    // Unwinding the stack destroys the outer guard, so the strict setting has to be back although
    // the block never reached its end.
    throw EAbort("leave the scope by an exception");
  } catch (const EAbort&) {
  }
  EXPECT_TRUE(NullStrictConvertInEffect());
  EXPECT_THROW_MSG(Null().AsInteger(), EVariantTypeCastError,
                   "Could not convert variant of type (Null) into type (Integer)");
}

TEST(NullStrictConvert, AGuardSwitchesItForItsOwnThreadAlone) {
  TNullStrictConvertGuard lenient(false);
  EXPECT_EQ(Null().AsInteger(), 0);
  // Starts as false, so the check for true can pass only if the other thread really wrote its
  // reading.
  bool otherStrict = false;
  // A guard in this thread does not reach the new one, which has none of its own and so reads the
  // process-wide switch.
  std::thread other([&] { otherStrict = NullStrictConvertInEffect(); });
  // The join makes the thread's write visible here and has to come before otherStrict is read.
  other.join();
  EXPECT_TRUE(otherStrict);
  // Outside every guard the process-wide switch holds, on every thread.
  NullStrictConvert = false;
  // The variable is still true from the first thread, so the false expected below has to come from
  // this second reading.
  std::thread lenientOther([&] { otherStrict = NullStrictConvertInEffect(); });
  lenientOther.join();
  // The switch is shared by the whole process and outlives the test, so without this line later
  // tests would run with lenient conversion.
  NullStrictConvert = true;
  EXPECT_FALSE(otherStrict);
}

TEST(VarToStr, GivesEmptyTextForNullAndEmptyWhateverTheSwitch) {
  // No guard is active, so conversion is strict and Null().AsString() would raise; VarToStr gives
  // an empty text all the same.
  EXPECT_EQ(VarToStr(Null()), "");
  EXPECT_EQ(VarToStr(Unassigned()), "");
  EXPECT_EQ(VarToWideStr(Null()), u"");
  EXPECT_EQ(VarToStr(Variant(u"\u00e9t\u00e9")), "\u00e9t\u00e9");
  EXPECT_EQ(VarToWideStr(Variant("\u00e9t\u00e9")), u"\u00e9t\u00e9");
  // A Null argument to %s also formats as nothing, so the result ends at the bar.
  EXPECT_EQ(Format("%s|%s", {Variant(12), Null()}), "12|");
}

TEST_F(VariantConvert, FailureMessagesNameBothKinds) {
  EXPECT_THROW_MSG(Variant("abc").AsDouble(), EVariantTypeCastError,
                   "Could not convert variant of type (String) into type (Double)");
  EXPECT_THROW_MSG(Variant(u"x").AsInteger(), EVariantTypeCastError,
                   "Could not convert variant of type (WideString) into type (Integer)");
  EXPECT_THROW_MSG(Variant(Int64(1) << 40).AsInteger(), EVariantOverflowError,
                   "Overflow while converting variant of type (Int64) into type (Integer)");
  // A type code without a name is printed in hexadecimal. The next check shows that varVariant has
  // a name but is no target either, though it serves as the element kind of an array.
  EXPECT_THROW_MSG(VarAsType(Variant(1), 0x0777), EVariantTypeCastError,
                   "Could not convert variant of type (Integer) into type ($0777)");
  EXPECT_THROW_MSG(VarAsType(Variant(1), varVariant), EVariantTypeCastError,
                   "Could not convert variant of type (Integer) into type (Variant)");
  // An element that does not fit a byte names the element's kinds.
  EXPECT_THROW_MSG(VarAsType(VarArrayOf({1, 256}), varArray | varByte), EVariantOverflowError,
                   "Overflow while converting variant of type (Integer) into type (Byte)");
}

struct TRounding {
  Variant Value;
  Int64 Expected;
};

TEST_F(VariantConvert, FloatsCurrencyBcdAndTextRoundHalvesToEven) {
  // An exact half goes to the even neighbour: 1.5 and 2.5 both give 2, and -7.5 gives -8. The
  // least excess breaks the tie, so raw currency 25001, which is 2.5001, gives 3, as does the BCD
  // 2.50001. The two Int64 limits have to come through exactly, and a double cannot hold the upper
  // one. The text "$FF" is read as hexadecimal, giving 255.
  const TRounding cases[] = {
      {0.5, 0},
      {1.5, 2},
      {2.5, 2},
      {-0.5, 0},
      {-1.5, -2},
      {-2.5, -2},
      {2.4999999, 2},
      {2.5000001, 3},
      {TDateTime(3.5), 4},
      {Currency::FromRaw(25000), 2},
      {Currency::FromRaw(35000), 4},
      {Currency::FromRaw(-25000), -2},
      {Currency::FromRaw(25001), 3},
      {StrToBcd("2.5"), 2},
      {StrToBcd("3.5"), 4},
      {StrToBcd("-3.5"), -4},
      {StrToBcd("2.50001"), 3},
      {StrToBcd("-9223372036854775808"), std::numeric_limits<Int64>::min()},
      {"2.5", 2},
      {"-7.5", -8},
      {"9223372036854775807", std::numeric_limits<Int64>::max()},
      {"$FF", 255},
  };
  for (const TRounding& c : cases) {
    SCOPED_TRACE(Describe(c.Value));
    EXPECT_EQ(c.Value.AsInt64(), c.Expected);
  }
}

TEST_F(VariantConvert, IntegersOutsideTheTargetOverflow) {
  // This is 2^64 - 1, the largest UInt64. It has more digits than a double can keep, so neither
  // the text nor the BCD may pass through one on the way.
  EXPECT_EQ(Variant("18446744073709551615").AsUInt64(), std::numeric_limits<UInt64>::max());
  EXPECT_EQ(VarAsType(StrToBcd("18446744073709551615"), varUInt64).AsUInt64(),
            std::numeric_limits<UInt64>::max());
  // The first value is 2^64, one too many. The last has a whole part that fits, but it is a half
  // above an odd number, so rounding to even takes it up to 2^64. NaN and infinity count as
  // overflow and not as a failed cast.
  const Variant tooLarge[] = {"18446744073709551616",
                              1e300,
                              std::nan(""),
                              INFINITY,
                              StrToBcd("18446744073709551616"),
                              StrToBcd("18446744073709551615.5")};
  for (const Variant& v : tooLarge) {
    SCOPED_TRACE(Describe(v));
    EXPECT_THROW(v.AsUInt64(), EVariantOverflowError);
  }
  EXPECT_THROW_MSG(Variant(Integer(-1)).AsUInt64(), EVariantOverflowError,
                   "Overflow while converting variant of type (Integer) into type (UInt64)");
  EXPECT_EQ(Variant(Int64(-128)).AsInteger(), -128);
  EXPECT_EQ(VarAsType(Int64(-128), varShortInt).AsInteger(), -128);
  // One below the smallest ShortInt, -128, which the line above still accepts. The range check is
  // thus tested on both sides of the limit.
  EXPECT_THROW(VarAsType(Int64(-129), varShortInt), EVariantOverflowError);
  EXPECT_THROW_MSG(Variant(1e20).AsCurrency(), EVariantOverflowError,
                   "Overflow while converting variant of type (Double) into type (Currency)");
}

TEST_F(VariantConvert, TextUsesTheFormattingSettings) {
  // The separator applies in both directions: 2.5 is written as "2,5" and read back from it. A
  // point is then no longer accepted in its place, so "2.5" fails to convert and is not quietly
  // read as some other number.
  FormatSettings().DecimalSeparator = u',';
  EXPECT_EQ(Variant(2.5).AsString(), "2,5");
  EXPECT_EQ(Variant("2,5").AsDouble(), 2.5);
  EXPECT_EQ(Variant(Currency::FromRaw(15000)).AsString(), "1,5");
  EXPECT_THROW(Variant("2.5").AsDouble(), EVariantTypeCastError);
}

}  // namespace
