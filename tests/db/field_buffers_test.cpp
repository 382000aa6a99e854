/*
 * Tests the conversions between a field's value and the raw bytes of its buffer, from the small
 * helpers up to the functions that cover many field types. Cut texts, the 80-bit float and the
 * native day and millisecond counts come first, then DefaultDataConvert, which turns the
 * convenient form of a value into the native one and back. VariantToFieldBuffer and
 * FieldBufferToVariant follow: their flag picks one of the two forms, and for types that have
 * both, the native form goes through the dataset's DataConvert.
 */
#include "rtl/db/field_buffers.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "field_fixture.h"
#include "rtl/db/bcd_fields.h"
#include "rtl/db/binary_fields.h"
#include "rtl/db/date_fields.h"
#include "rtl/db/fields.h"
#include "rtl/db/object_fields.h"
#include "rtl/system/bcd.h"
#include "testing/expect_throw.h"

namespace {

using namespace rtl;

using TExtended = std::array<Byte, ExtendedSize>;

TExtended ToExtended(double Value) {
  TExtended bytes{};
  DoubleToExtended(Value, bytes.data());
  return bytes;
}

TExtended MakeExtended(bool Negative, int Exponent, std::uint64_t Significand) {
  TExtended bytes{};
  // The significand goes in low byte first, then the exponent with the sign in bit 15. Bit 63 is
  // the explicit integer bit, so 1.0 is exponent 0x3FFF with 1 << 63: seven zero bytes, then 80 FF
  // 3F. The exponent is not masked and has to stay within 0 to 0x7FFF, or it would run into the
  // sign.
  for (int i = 0; i < 8; ++i) bytes[static_cast<std::size_t>(i)] = Byte(Significand >> (8 * i));
  const int top = (Negative ? 0x8000 : 0) | Exponent;
  bytes[8] = Byte(top);
  bytes[9] = Byte(top >> 8);
  return bytes;
}

// --- Text buffers

TEST(FieldBuffers, TextBuffersAreCutWithoutSplittingACharacter) {
  // The size counts UTF-8 bytes without the terminator. The ü takes two bytes, so 5 bytes of
  // "Zürich" end after the i, while 2 would end inside the ü, which is then dropped whole. A
  // negative size gives the empty text.
  char text[8];
  StrToFieldBuffer("Zürich", 5, text);
  EXPECT_EQ(FieldBufferToStr(text), "Züri");
  StrToFieldBuffer("Zürich", 2, text);
  EXPECT_EQ(FieldBufferToStr(text), "Z");
  StrToFieldBuffer("abc", -1, text);
  EXPECT_EQ(FieldBufferToStr(text), "");

  // UTF-16 buffers need not be aligned.
  alignas(2) Byte wide[1 + 2 * 4];
  // The array is aligned to 2, so wide + 1 is an odd address, with room behind it for three units
  // and the terminator. The emoji is a surrogate pair: 2 units would keep half of it, so the cut
  // falls back to "a", while 3 units take it whole.
  WideStrToFieldBuffer(u"a😀b", 2, wide + 1);
  EXPECT_EQ(FieldBufferToWideStr(wide + 1), u"a");
  WideStrToFieldBuffer(u"a😀b", 3, wide + 1);
  EXPECT_EQ(FieldBufferToWideStr(wide + 1), u"a😀");
}

// --- The 80-bit extended form

TEST(FieldBuffers, ExtendedHoldsEveryDoubleExactly) {
  const double values[] = {0.0,
                           -0.0,
                           1.0,
                           -2.5,
                           0.1,
                           1e300,
                           std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::min(),
                           std::numeric_limits<double>::denorm_min(),
                           -1e-310,
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity()};
  for (const double value : values) {
    SCOPED_TRACE(value);
    const TExtended bytes = ToExtended(value);
    // Compared as bits, because -0.0 == 0.0 would hide a lost sign.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(ExtendedToDouble(bytes.data())),
              std::bit_cast<std::uint64_t>(value));
  }
  EXPECT_EQ(ToExtended(1.0), MakeExtended(false, 0x3FFF, std::uint64_t{1} << 63));
  EXPECT_EQ(ToExtended(-0.0), MakeExtended(true, 0, 0));
  EXPECT_TRUE(std::isnan(ExtendedToDouble(ToExtended(std::nan("")).data())));
}

TEST(FieldBuffers, ExtendedRoundsToTheNearestDouble) {
  // A double keeps 53 of the 64 significand bits, so the low 11 are rounded off: near 1, 1 << 11
  // is one step of a double and 1 << 10 is half a step. A tie goes to the even neighbour, down to
  // 1.0 from 1 + 2^-53 but up to 1 + 2^-51 from 1 + 2^-52 + 2^-53.
  const std::uint64_t one = std::uint64_t{1} << 63;
  struct TCase {
    const char* Name;
    TExtended Bytes;
    double Expected;
  };
  // The subnormal cases need a single rounding at the final precision. With exponent 0x3FFF - 1075
  // and the lowest bit set, the value is just above half of 2^-1074 and must go up; rounding to 53
  // bits first would lose that bit, leave an exact tie and give 0. At the other end, a significand
  // of ones at 2^1023 rounds up to 2^1024, which becomes infinity.
  const TCase cases[] = {
      {"half a step above 1: ties to even", MakeExtended(false, 0x3FFF, one | (1u << 10)), 1.0},
      {"just above half a step", MakeExtended(false, 0x3FFF, one | (1u << 10) | 1), 1.0 + 0x1p-52},
      {"half a step above an odd significand",
       MakeExtended(false, 0x3FFF, one | (1u << 11) | (1u << 10)), 1.0 + 0x1p-51},
      {"beyond the double range", MakeExtended(false, 0x3FFF + 1024, one),
       std::numeric_limits<double>::infinity()},
      {"rounding up out of the double range", MakeExtended(true, 0x3FFF + 1023, ~std::uint64_t{0}),
       -std::numeric_limits<double>::infinity()},
      {"into the subnormal range", MakeExtended(false, 0x3FFF - 1074, one), 0x1p-1074},
      {"just above half the smallest subnormal", MakeExtended(false, 0x3FFF - 1075, one | 1),
       0x1p-1074},
      {"exactly half the smallest subnormal", MakeExtended(false, 0x3FFF - 1075, one), 0.0},
      {"an extended denormal", MakeExtended(true, 0, 1), -0.0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const double value = ExtendedToDouble(c.Bytes.data());
    EXPECT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(c.Expected));
  }
  // Encodings the x87 treats as invalid operands read as NaN.
  EXPECT_TRUE(std::isnan(ExtendedToDouble(MakeExtended(false, 0x3FFF, one >> 1).data())));
  // An infinity has exponent 0x7FFF, the integer bit set and the other bits clear. The first value
  // here lacks the integer bit and the second has a fraction bit, so neither may read as infinity.
  EXPECT_TRUE(std::isnan(ExtendedToDouble(MakeExtended(false, 0x7FFF, 0).data())));
  EXPECT_TRUE(std::isnan(ExtendedToDouble(MakeExtended(false, 0x7FFF, one | 1).data())));
}

// Where long double is the x87 extended type, the hardware's own conversions must agree.
TEST(FieldBuffers, ExtendedAgreesWithTheHardware) {
  // A 64-bit significand marks the x87 type. The test is not a template, so the branch not taken
  // is still compiled and has to build on platforms with another long double.
  if constexpr (std::numeric_limits<long double>::digits != 64) {
    GTEST_SKIP() << "long double is not the 80-bit extended type here";
  } else {
    std::mt19937_64 random(20261222);
    for (int i = 0; i < 20000; ++i) {
      const double value = std::bit_cast<double>(random());
      if (std::isnan(value)) continue;
      const long double wide = value;
      // A long double usually takes more than ten bytes in memory and the rest is padding with no
      // defined value, so just ExtendedSize bytes are compared.
      TExtended hardware{};
      std::memcpy(hardware.data(), &wide, ExtendedSize);
      ASSERT_EQ(ToExtended(value), hardware) << value;
      // Random normal extended values, read back by rounding.
      const TExtended extended =
          MakeExtended(random() & 1, static_cast<int>(0x3FFF - 1100 + random() % 2200),
                       random() | (std::uint64_t{1} << 63));
      // The exponents drawn run from 2^-1100 to 2^1099, past both ends of the double range, so
      // zero, subnormal and infinite results turn up too. Setting bit 63 keeps the number normal.
      // The variable is zeroed first so that its padding has a value as well.
      long double read;
      std::memset(&read, 0, sizeof read);
      std::memcpy(&read, extended.data(), ExtendedSize);
      ASSERT_EQ(std::bit_cast<std::uint64_t>(ExtendedToDouble(extended.data())),
                std::bit_cast<std::uint64_t>(static_cast<double>(read)));
    }
  }
}

// --- Date and time native forms

TEST(FieldBuffers, NativeDatesCountDaysFromTheFirstOfJanuaryOfYearOne) {
  // A native date is the whole days of the TDateTime plus 693594, the number of its day zero, 30
  // December 1899: 1 January 2000 is 36526 and gives 730120. For -1.25 the day part is cut toward
  // zero to -1, giving 693593; rounding down to -2 would be a day early.
  struct TCase {
    TDateTime Date;
    Integer Native;
  };
  const TCase cases[] = {{EncodeDate(1, 1, 1), 1},
                         {EncodeDate(1899, 12, 30), 693594},
                         {EncodeDate(2000, 1, 1), 730120},
                         {EncodeDate(9999, 12, 31), 3652059}};
  for (const TCase& c : cases) {
    EXPECT_EQ(DateTimeToNativeDate(c.Date), c.Native);
    EXPECT_EQ(NativeDateToDateTime(c.Native), c.Date);
  }
  // The time part does not count, also before 1899 where it counts away from zero.
  EXPECT_EQ(DateTimeToNativeDate(TDateTime(-1.25)), 693593);
  EXPECT_THROW_MSG(NativeDateToDateTime(0), EConvertError, "Invalid argument to date encode");
  EXPECT_THROW_MSG(NativeDateToDateTime(3652060), EConvertError, "Invalid argument to date encode");
}

TEST(FieldBuffers, NativeTimesAndDateTimesCountMilliseconds) {
  // 16:30 is 59400000 milliseconds after midnight, and the 5 are added. A full day is already
  // refused below, as it would be midnight of the next one.
  EXPECT_EQ(DateTimeToNativeTime(EncodeTime(16, 30, 0, 5)), 59400005);
  EXPECT_EQ(NativeTimeToDateTime(59400005), EncodeTime(16, 30, 0, 5));
  EXPECT_THROW_MSG(NativeTimeToDateTime(MSecsPerDay), EConvertError,
                   "Invalid argument to time encode");
  EXPECT_THROW_MSG(NativeTimeToDateTime(-1), EConvertError, "Invalid argument to time encode");

  // One number holds both parts, the day number times 86400000 plus the milliseconds of the day,
  // so the first day starts at 86400000 and not at 0.
  EXPECT_EQ(DateTimeToNativeDateTime(EncodeDate(1, 1, 1)), 86400000.0);
  // 29 December 1899, 06:00.
  const double native = 693593.0 * MSecsPerDay + 6 * 3600000.0;
  // The .25 of -1.25 counts forward from midnight although the number is negative, so this is
  // 06:00 on day 693593. The product is formed in floating point, since some 6e13 milliseconds do
  // not fit in 32 bits.
  EXPECT_EQ(DateTimeToNativeDateTime(TDateTime(-1.25)), native);
  EXPECT_EQ(NativeDateTimeToDateTime(native), TDateTime(-1.25));
  // Rounded to the millisecond, carrying into the next day.
  EXPECT_EQ(DateTimeToNativeDateTime(TDateTime(1.0 - 1e-10)), 693595.0 * MSecsPerDay);
  EXPECT_THROW_MSG(NativeDateTimeToDateTime(0.0), EConvertError, "Invalid argument to date encode");
  EXPECT_THROW_MSG(NativeDateTimeToDateTime(std::nan("")), EConvertError,
                   "Invalid argument to date encode");
}

// --- DefaultDataConvert, for the types with two forms

class FieldDataConvert : public wextest::FieldTest {};

// The last argument is true for writing the native form and false for reading it. 12.345 lies
// halfway between two values of two decimals and goes to the even 12.34; the native form holds no
// more than that, so the way back cannot restore the first amount.
TEST_F(FieldDataConvert, BCDTakesTheFieldsDecimals) {
  TField* field = Column(ftBCD, 2);
  const Currency amount = Currency::FromRaw(123450);  // 12.345
  TBcd native;
  DefaultDataConvert(*field, &amount, &native, true);
  EXPECT_EQ(BcdToStr(native), "12.34");
  EXPECT_EQ(BcdScale(native), 2);
  Currency back;
  DefaultDataConvert(*field, &native, &back, false);
  EXPECT_EQ(back, Currency::FromRaw(123400));
}

TEST_F(FieldDataConvert, BytesArePaddedOrCutToSize) {
  TField* fixed = Column(ftBytes, 4);
  const Variant two = VarArrayOf({1, 2});
  // Filled with 9 so that the two padding zeros are proven to be written. Padding cannot be told
  // from data afterwards, so two bytes come back as four.
  Byte native[4] = {9, 9, 9, 9};
  DefaultDataConvert(*fixed, &two, native, true);
  EXPECT_EQ((std::array<Byte, 4>{native[0], native[1], native[2], native[3]}),
            (std::array<Byte, 4>{1, 2, 0, 0}));
  Variant back;
  DefaultDataConvert(*fixed, native, &back, false);
  EXPECT_EQ(back, VarAsType(VarArrayOf({1, 2, 0, 0}), varArray | varByte));

  TField* varying = Column(ftVarBytes, 4);
  const Variant five = VarAsType(VarArrayOf({1, 2, 3, 4, 5}), varArray | varByte);
  // Two bytes of count, then up to Size bytes. Five bytes are cut to four and the count says 4,
  // which is the length that comes back.
  Byte counted[6] = {};
  DefaultDataConvert(*varying, &five, counted, true);
  Word length;
  std::memcpy(&length, counted, sizeof length);
  EXPECT_EQ(length, 4);
  DefaultDataConvert(*varying, counted, &back, false);
  EXPECT_EQ(back, VarAsType(VarArrayOf({1, 2, 3, 4}), varArray | varByte));
}

TEST_F(FieldDataConvert, DatesGoThroughTheirNativeNumbers) {
  TField* field = Column(ftDateTime);
  const double moment = ComposeDateTime(EncodeDate(2026, 12, 22), EncodeTime(16, 30, 0, 0));
  double native = 0, back = 0;
  DefaultDataConvert(*field, &moment, &native, true);
  EXPECT_EQ(native, DateTimeToNativeDateTime(TDateTime(moment)));
  DefaultDataConvert(*field, &native, &back, false);
  EXPECT_EQ(back, moment);
}

TEST_F(FieldDataConvert, TypesWithOneFormAreCopied) {
  TField* memo = Column(ftMemo);
  const Variant text = "shared";
  Variant copy;
  DefaultDataConvert(*memo, &text, &copy, true);
  EXPECT_EQ(copy, text);
  TField* number = Column(ftInteger);
  const Integer seven = 7;
  Integer out = 0;
  DefaultDataConvert(*number, &seven, &out, false);
  EXPECT_EQ(out, 7);
}

// --- Between a Variant and a field's buffer

// The bytes of Value; of a text literal, its characters and the terminator.
template <class T>
std::vector<Byte> BytesOf(const T& Value) {
  // For a literal T is the array type, so sizeof counts the terminator: "Z" gives 2 bytes and u"a"
  // gives 4.
  std::vector<Byte> bytes(sizeof(T));
  std::memcpy(bytes.data(), &Value, sizeof(T));
  return bytes;
}

// A byte array of Values.
Variant ByteArray(std::initializer_list<Variant> Values) {
  return VarAsType(VarArrayOf(Values), varArray | varByte);
}

class VariantFieldBuffers : public wextest::FieldTest {
 protected:
  // Value written into Field's buffer in the given form, read back from it, and the bytes it
  // wrote (as many as Expected has; a text buffer has room beyond its terminator).
  Variant RoundTrip(TField& Field, const Variant& Value, bool Native,
                    const std::vector<Byte>& Expected) {
    // The buffer has the size FieldBufferSize reports for the form and starts filled with 0xEE, so
    // a byte that the conversion ought to write but leaves alone shows as a mismatch.
    std::vector<Byte> buffer(static_cast<std::size_t>(FieldBufferSize(Field, Native)), 0xEE);
    VariantToFieldBuffer(*FDataSet, Field, Value, buffer.data(), Native);
    EXPECT_LE(Expected.size(), buffer.size());
    // Reading back works on the shortened buffer, because the expected bytes include a text's
    // terminator or the count of VarBytes. The min keeps an overlong expectation from growing the
    // buffer with zeros that might match it.
    buffer.resize(std::min(buffer.size(), Expected.size()));
    EXPECT_EQ(buffer, Expected);
    return FieldBufferToVariant(*FDataSet, Field, buffer.data(), Native);
  }
};

TEST_F(VariantFieldBuffers, EveryPlainBufferTypeWritesItsLayoutAndReadsBackItsValue) {
  const TDateTime day = EncodeDate(2024, 3, 5);
  const TDateTime noon = EncodeTime(12, 0, 0, 0);
  const TDateTime moment = ComposeDateTime(day, noon);
  const TSQLTimeStamp stamp{2024, 3, 5, 12, 30, 15, 250};
  const TSQLTimeStampOffset offsetStamp{2024, 3, 5, 12, 30, 15, 250, -5, 0};
  const Currency price = Currency::FromRaw(123450);  // 12.345
  const TBcd amount = StrToBcd("-98765.4321");
  std::vector<Byte> extended(ExtendedSize);
  DoubleToExtended(-1e300, extended.data());
  // A row gives the column, the value to write, and what the two forms should hold and read back
  // as. The value may change on the way: a Currency field stores 12.345 as a double and reads back
  // a Double, while BCD rounds it to 12.34 natively but keeps 12.345 in the convenient form, a
  // plain Currency. Dates are day or millisecond counts natively and the TDateTime's own double
  // otherwise.
  const struct {
    const char* Name;
    TFieldType Type;
    Integer Size;
    Variant Value;
    std::vector<Byte> Native;
    Variant Read;                    // what the buffer reads back as, its kind included
    std::vector<Byte> Convenient{};  // empty: the same as the native form
    Variant ReadConvenient{};        // empty: the same as Read
  } cases[] = {
      {"text cut to Size bytes, not inside a character", ftString, 5, "Zürich", BytesOf("Züri"),
       "Züri"},
      {"a cut that would split a character", ftFixedChar, 2, "Zürich", BytesOf("Z"), "Z"},
      {"Guid", ftGuid, 38, "{7E1B2C40-5A0D-4C3E-9B61-2F4D8A0C1E01}",
       BytesOf("{7E1B2C40-5A0D-4C3E-9B61-2F4D8A0C1E01}"), "{7E1B2C40-5A0D-4C3E-9B61-2F4D8A0C1E01}"},
      {"wide text cut to Size units, not inside a surrogate pair", ftWideString, 2, u"a😀b",
       BytesOf(u"a"), u"a"},
      {"FixedWideChar", ftFixedWideChar, 3, u"a😀b", BytesOf(u"a😀"), u"a😀"},
      {"text converted to a number", ftInteger, 0, "42", BytesOf(Integer{42}), 42},
      {"AutoInc", ftAutoInc, 0, -7, BytesOf(Integer{-7}), -7},
      {"LongWord", ftLongWord, 0, Int64{4000000000}, BytesOf(LongWord{4000000000u}),
       LongWord{4000000000u}},
      {"Smallint", ftSmallint, 0, -1234, BytesOf(SmallInt{-1234}), SmallInt{-1234}},
      {"Word", ftWord, 0, 65000, BytesOf(Word{65000}), Word{65000}},
      {"Shortint", ftShortint, 0, -100, BytesOf(ShortInt{-100}), ShortInt{-100}},
      {"Byte", ftByte, 0, 200, BytesOf(Byte{200}), Byte{200}},
      {"Largeint", ftLargeint, 0, Int64{-9000000000000}, BytesOf(Int64{-9000000000000}),
       Int64{-9000000000000}},
      {"Boolean true is all ones", ftBoolean, 0, true, BytesOf(SmallInt{-1}), true},
      {"Boolean false", ftBoolean, 0, false, BytesOf(SmallInt{0}), false},
      {"Float", ftFloat, 0, 2.5, BytesOf(2.5), 2.5},
      {"Currency is a double", ftCurrency, 0, price, BytesOf(12.345), 12.345},
      {"Single", ftSingle, 0, 0.75, BytesOf(0.75f), 0.75},
      {"Extended", ftExtended, 0, -1e300, extended, -1e300},
      {"Date", ftDate, 0, day, BytesOf(DateTimeToNativeDate(day)), day, BytesOf(day.Value())},
      {"Time", ftTime, 0, noon, BytesOf(DateTimeToNativeTime(noon)), noon, BytesOf(noon.Value())},
      {"DateTime", ftDateTime, 0, moment, BytesOf(DateTimeToNativeDateTime(moment)), moment,
       BytesOf(moment.Value())},
      {"TimeStamp", ftTimeStamp, 0, stamp, BytesOf(stamp), stamp},
      {"OraTimeStamp is a time stamp", ftOraTimeStamp, 0, stamp, BytesOf(stamp), stamp},
      {"TimeStampOffset", ftTimeStampOffset, 0, offsetStamp, BytesOf(offsetStamp), offsetStamp},
      {"BCD to the field's decimals", ftBCD, 2, price,
       BytesOf(NormalizeBcd(CurrToBcd(price), 32, 2)), Currency::FromRaw(123400), BytesOf(price),
       price},
      {"FMTBcd", ftFMTBcd, 4, amount, BytesOf(amount), amount},
      {"Bytes padded to Size",
       ftBytes,
       4,
       ByteArray({1, 2, 3}),
       {1, 2, 3, 0},
       ByteArray({1, 2, 3, 0})},
      {"VarBytes counted",
       ftVarBytes,
       4,
       ByteArray({1, 2, 3}),
       {3, 0, 1, 2, 3},
       ByteArray({1, 2, 3})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TField* field = Column(c.Type, c.Size);
    const Variant read = RoundTrip(*field, c.Value, true, c.Native);
    EXPECT_EQ(VarTypeAsText(VarType(read)), VarTypeAsText(VarType(c.Read)));
    EXPECT_EQ(read, c.Read);
    if (c.Type == ftBytes || c.Type == ftVarBytes) continue;  // their other form is a Variant
    SCOPED_TRACE("convenient form");
    const Variant readConvenient =
        RoundTrip(*field, c.Value, false, c.Convenient.empty() ? c.Native : c.Convenient);
    // An unset Variant is Empty and an unset vector has no bytes. No row expects either as its
    // result, so both can stand for "as in the native form".
    const Variant& expected = VarIsEmpty(c.ReadConvenient) ? c.Read : c.ReadConvenient;
    EXPECT_EQ(VarTypeAsText(VarType(readConvenient)), VarTypeAsText(VarType(expected)));
    EXPECT_EQ(readConvenient, expected);
  }
}

TEST_F(VariantFieldBuffers, VariantAndInterfaceBuffersReceiveACopyOfTheValue) {
  const struct {
    TFieldType Type;
    Variant Value;
    bool Native;
  } cases[] = {
      {ftBlob, ByteArray({9, 8}), true},     {ftGraphic, ByteArray({7}), true},
      {ftTypedBinary, ByteArray({6}), true}, {ftMemo, "line one", true},
      {ftWideMemo, u"ligne", true},          {ftVariant, 42, true},
      {ftBytes, ByteArray({1, 2}), false},   {ftVarBytes, ByteArray({1, 2, 3, 4, 5}), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(FieldTypeNames[c.Type]);
    TField* field = Column(c.Type, c.Type == ftBytes || c.Type == ftVarBytes ? 4 : 0);
    Variant buffer;
    VariantToFieldBuffer(*FDataSet, *field, c.Value, &buffer, c.Native);
    EXPECT_EQ(buffer, c.Value);  // also a value longer than Size: no cut in this form
    EXPECT_EQ(FieldBufferToVariant(*FDataSet, *field, &buffer, c.Native), c.Value);
  }

  // The buffer of an interface field is a counted pointer, here starting out null. The object is
  // shared and not copied, so the pointers themselves are compared.
  TInterfacePtr<IInterface> object(new TInterfacedObject());
  TInterfacePtr<IInterface> held;
  TField* field = Column(ftInterface);
  VariantToFieldBuffer(*FDataSet, *field, Variant(object.Get()), &held, true);
  EXPECT_EQ(held.Get(), object.Get());
  EXPECT_EQ(FieldBufferToVariant(*FDataSet, *field, &held, true).AsInterface().Get(), object.Get());
}

TEST_F(VariantFieldBuffers, AValueTheFieldCannotHoldRaisesTheVariantsError) {
  TField* small = Column(ftByte);
  Byte byte = 0;
  EXPECT_THROW_MSG(VariantToFieldBuffer(*FDataSet, *small, 256, &byte, true), EVariantOverflowError,
                   "Overflow while converting variant of type (Integer) into type (Byte)");
  TField* number = Column(ftInteger);
  Integer integer = 0;
  EXPECT_THROW_MSG(VariantToFieldBuffer(*FDataSet, *number, "many", &integer, true),
                   EVariantTypeCastError,
                   "Could not convert variant of type (String) into type (Integer)");
}

TEST_F(VariantFieldBuffers, TypesWithoutAValueBufferAreRefusedNamingTheDataSet) {
  for (const TFieldType type : {ftUnknown, ftADT, ftArray, ftDataSet, ftCursor, ftReference,
                                ftOraInterval, ftConnection, ftParams, ftStream, ftObject}) {
    EXPECT_FALSE(HasVariantConversion(type)) << FieldTypeNames[type];
  }
  for (const TFieldType type : {ftString, ftOraTimeStamp, ftBytes, ftBlob, ftVariant}) {
    EXPECT_TRUE(HasVariantConversion(type)) << FieldTypeNames[type];
  }
  // Column is called for the dataset it leaves in FDataSet; the field it returns is not used. The
  // address field is created on its own, so the "Data:" in the message comes from the dataset
  // passed in.
  Column(ftInteger);
  TADTField address(nullptr);
  address.SetFieldName("Address");
  Variant buffer;
  EXPECT_THROW_MSG(VariantToFieldBuffer(*FDataSet, address, 1, &buffer, true), EDatabaseError,
                   "Data: Field 'Address' is of an unknown type");
  EXPECT_THROW_MSG(FieldBufferToVariant(*FDataSet, address, &buffer, false), EDatabaseError,
                   "Data: Field 'Address' is of an unknown type");
}

// A dataset with native forms of its own: the conversion must ask it, and only for the native
// form of the types that have two.
class TConvertingDataSet : public wextest::TMemoryDataSet {
 public:
  using TMemoryDataSet::TMemoryDataSet;

  void DataConvert(TField* Field, const void* Source, void* Dest, bool ToNative) override {
    Asked.push_back(Field->GetFieldName() + (ToNative ? " to native" : " from native"));
    TMemoryDataSet::DataConvert(Field, Source, Dest, ToNative);
  }

  std::vector<String> Asked;
};

// The values fit their columns exactly, 1.23 at two decimals and two bytes at Size 2, so neither
// rounding nor padding changes them and what is read back must equal what was written.
TEST(VariantFieldBuffersConvert, TheNativeFormsOfDatesBCDAndBytesComeFromTheDataSet) {
  TConvertingDataSet data(nullptr);
  const struct {
    const char* Name;
    TFieldType Type;
    Integer Size;
    Variant Value;
  } columns[] = {{"Date", ftDate, 0, EncodeDate(2024, 3, 5)},
                 {"Time", ftTime, 0, EncodeTime(6, 0, 0, 0)},
                 {"DateTime", ftDateTime, 0, EncodeDate(2024, 3, 5)},
                 {"BCD", ftBCD, 2, Currency::FromRaw(12300)},
                 {"Bytes", ftBytes, 2, ByteArray({1, 2})},
                 {"VarBytes", ftVarBytes, 2, ByteArray({1, 2})},
                 {"Integer", ftInteger, 0, 5}};
  for (const auto& c : columns) data.GetFieldDefs()->Add(c.Name, c.Type, c.Size);
  data.Open();
  for (const auto& c : columns) {
    SCOPED_TRACE(c.Name);
    TField& field = *data.FieldByName(c.Name);
    const bool twoForms = c.Type != ftInteger;
    for (const bool native : {true, false}) {
      data.Asked.clear();
      std::vector<Byte> raw(static_cast<std::size_t>(FieldBufferSize(field, native)));
      Variant held;
      // The convenient form of the two byte types is a Variant, so they get the address of held;
      // the others use raw bytes of the size reported for the form.
      const bool variantBuffer = !native && (c.Type == ftBytes || c.Type == ftVarBytes);
      void* buffer = variantBuffer ? static_cast<void*>(&held) : raw.data();
      VariantToFieldBuffer(data, field, c.Value, buffer, native);
      EXPECT_EQ(FieldBufferToVariant(data, field, buffer, native), c.Value);
      // A native pass over a type with two forms asks the dataset once to write and once to read,
      // in that order. The convenient form and Integer must not ask at all.
      const std::vector<String> expected =
          native && twoForms
              ? std::vector<String>{String(c.Name) + " to native", String(c.Name) + " from native"}
              : std::vector<String>{};
      EXPECT_EQ(data.Asked, expected);
    }
  }
}

}  // namespace
