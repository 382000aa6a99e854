#include "rtl/db/field_buffers.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "expect_throw.h"
#include "field_fixture.h"
#include "rtl/db/bcd_fields.h"
#include "rtl/db/binary_fields.h"
#include "rtl/db/date_fields.h"
#include "rtl/system/bcd.h"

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
  for (int i = 0; i < 8; ++i) bytes[static_cast<std::size_t>(i)] = Byte(Significand >> (8 * i));
  const int top = (Negative ? 0x8000 : 0) | Exponent;
  bytes[8] = Byte(top);
  bytes[9] = Byte(top >> 8);
  return bytes;
}

// --- Text buffers

TEST(FieldBuffers, TextBuffersAreCutWithoutSplittingACharacter) {
  char text[8];
  StrToFieldBuffer("Zürich", 5, text);
  EXPECT_EQ(FieldBufferToStr(text), "Züri");
  StrToFieldBuffer("Zürich", 2, text);
  EXPECT_EQ(FieldBufferToStr(text), "Z");
  StrToFieldBuffer("abc", -1, text);
  EXPECT_EQ(FieldBufferToStr(text), "");

  // UTF-16 buffers need not be aligned.
  alignas(2) Byte wide[1 + 2 * 4];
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
    EXPECT_EQ(std::bit_cast<std::uint64_t>(ExtendedToDouble(bytes.data())),
              std::bit_cast<std::uint64_t>(value));
  }
  EXPECT_EQ(ToExtended(1.0), MakeExtended(false, 0x3FFF, std::uint64_t{1} << 63));
  EXPECT_EQ(ToExtended(-0.0), MakeExtended(true, 0, 0));
  EXPECT_TRUE(std::isnan(ExtendedToDouble(ToExtended(std::nan("")).data())));
}

TEST(FieldBuffers, ExtendedRoundsToTheNearestDouble) {
  const std::uint64_t one = std::uint64_t{1} << 63;
  struct TCase {
    const char* Name;
    TExtended Bytes;
    double Expected;
  };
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
  EXPECT_TRUE(std::isnan(ExtendedToDouble(MakeExtended(false, 0x7FFF, 0).data())));
  EXPECT_TRUE(std::isnan(ExtendedToDouble(MakeExtended(false, 0x7FFF, one | 1).data())));
}

// Where long double is the x87 extended type, the hardware's own conversions must agree.
TEST(FieldBuffers, ExtendedAgreesWithTheHardware) {
  if constexpr (std::numeric_limits<long double>::digits != 64) {
    GTEST_SKIP() << "long double is not the 80-bit extended type here";
  } else {
    std::mt19937_64 random(20261222);
    for (int i = 0; i < 20000; ++i) {
      const double value = std::bit_cast<double>(random());
      if (std::isnan(value)) continue;
      const long double wide = value;
      TExtended hardware{};
      std::memcpy(hardware.data(), &wide, ExtendedSize);
      ASSERT_EQ(ToExtended(value), hardware) << value;
      // Random normal extended values, read back by rounding.
      const TExtended extended =
          MakeExtended(random() & 1, static_cast<int>(0x3FFF - 1100 + random() % 2200),
                       random() | (std::uint64_t{1} << 63));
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
  EXPECT_EQ(DateTimeToNativeTime(EncodeTime(16, 30, 0, 5)), 59400005);
  EXPECT_EQ(NativeTimeToDateTime(59400005), EncodeTime(16, 30, 0, 5));
  EXPECT_THROW_MSG(NativeTimeToDateTime(MSecsPerDay), EConvertError,
                   "Invalid argument to time encode");
  EXPECT_THROW_MSG(NativeTimeToDateTime(-1), EConvertError, "Invalid argument to time encode");

  EXPECT_EQ(DateTimeToNativeDateTime(EncodeDate(1, 1, 1)), 86400000.0);
  // 29 December 1899, 06:00.
  const double native = 693593.0 * MSecsPerDay + 6 * 3600000.0;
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
  Byte native[4] = {9, 9, 9, 9};
  DefaultDataConvert(*fixed, &two, native, true);
  EXPECT_EQ((std::array<Byte, 4>{native[0], native[1], native[2], native[3]}),
            (std::array<Byte, 4>{1, 2, 0, 0}));
  Variant back;
  DefaultDataConvert(*fixed, native, &back, false);
  EXPECT_EQ(back, VarAsType(VarArrayOf({1, 2, 0, 0}), varArray | varByte));

  TField* varying = Column(ftVarBytes, 4);
  const Variant five = VarAsType(VarArrayOf({1, 2, 3, 4, 5}), varArray | varByte);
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

}  // namespace
