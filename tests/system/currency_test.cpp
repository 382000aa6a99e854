/*
 * Checks the Currency fixed-point type, whose raw Int64 counts ten-thousandths of a unit, in
 * arithmetic, in conversion from and to numbers, and in writing and reading text. The tests mostly
 * walk tables of cases: amounts are built from raw numbers and results compared as raw numbers, so
 * no floating-point display can hide an error of one unit. Failures are checked by exception type
 * and exact message. The text tests pass their own format settings, apart from the last one, which
 * changes the process-wide settings.
 */
#include "rtl/system/currency.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "invariant_settings.h"
#include "rtl/system/exceptions.h"
#include "testing/expect_throw.h"

namespace rtl {
namespace {

// These stand for 922337203685477.5807 and -922337203685477.5808. The negative side reaches one
// unit further, so negating the lowest amount has no result.
constexpr Int64 MaxRaw = std::numeric_limits<Int64>::max();
constexpr Int64 MinRaw = std::numeric_limits<Int64>::min();
constexpr double Infinity = std::numeric_limits<double>::infinity();

// Takes ten-thousandths, not whole units: Raw(15000) is 1.5.
Currency Raw(Int64 Value) { return Currency::FromRaw(Value); }

TFormatSettings WithSeparator(WideChar Separator) {
  TFormatSettings settings;
  settings.DecimalSeparator = Separator;
  return settings;
}

// The default branch divides, so the tables may use only '+', '-', '*' and '/'.
Currency Apply(Currency A, char Operation, Currency B) {
  switch (Operation) {
    case '+':
      return A + B;
    case '-':
      return A - B;
    case '*':
      return A * B;
    default:
      return A / B;
  }
}

// Messages that quote a double use the process-wide settings.
class CurrencyMessages : public wextest::InvariantSettingsTest {};

// A product is A * B / 10000 and a quotient A * 10000 / B in raw numbers, rounded once with ties
// going to the even neighbour. Raw 1 times 5000 gives 0.5 and becomes 0, while 3 times 5000 gives
// 1.5 and becomes 2.
TEST(Currency, ArithmeticRoundsOnceHalvesToEven) {
  struct Case {
    const char* Name;
    Int64 A;
    char Operation;
    Int64 B;
    Int64 Expected;
  };
  // The intermediate product needs more than 64 bits: 9000000000000000 * 5000 is 4.5e19, though
  // the scaled result fits easily. Halving the largest amount gives 4611686018427387903.5, a tie
  // that goes up to the even ...904.
  const Case cases[] = {
      {"sum", 15000, '+', 1, 15001},
      {"sum reaching the largest amount", MaxRaw - 1, '+', 1, MaxRaw},
      {"difference crossing zero", 1, '-', 3, -2},
      {"difference reaching the lowest amount", MinRaw + 1, '-', 1, MinRaw},
      {"product tie to even below", 1, '*', 5000, 0},  // 0.0001 * 0.5
      {"product tie to even above", 3, '*', 5000, 2},  // 0.0003 * 0.5
      {"negative product tie", -3, '*', 5000, -2},
      {"product just above the tie", 1, '*', 5001, 1},
      {"product just below the tie", 3, '*', 4999, 1},
      {"product beyond 64 bits before scaling", 9000000000000000, '*', 5000, 4500000000000000},
      {"largest amount times one", MaxRaw, '*', 10000, MaxRaw},
      {"lowest amount times one", MinRaw, '*', 10000, MinRaw},
      {"one third", 10000, '/', 30000, 3333},
      {"two thirds", 20000, '/', 30000, 6667},
      {"quotient tie to even below", 1, '/', 20000, 0},
      {"quotient tie to even above", 3, '/', 20000, 2},
      {"quotient tie with negative divisor", 3, '/', -20000, -2},
      {"quotient of two negatives", -5, '/', -20000, 2},
      {"largest amount halved", MaxRaw, '/', 20000, 4611686018427387904},
      {"lowest amount halved", MinRaw, '/', 20000, -4611686018427387904},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Apply(Raw(c.A), c.Operation, Raw(c.B)).Raw(), c.Expected) << c.Name;
  }
  EXPECT_EQ((-Raw(MaxRaw)).Raw(), MinRaw + 1);
}

// Range is judged on the final result. The lowest amount times or over minus one gives
// 9223372036854775808, a single unit too many, and dividing the largest by a half doubles it.
TEST(Currency, OverflowRaisesInsteadOfWrapping) {
  struct Case {
    const char* Name;
    Int64 A;
    char Operation;
    Int64 B;
  };
  const Case cases[] = {
      {"sum above the largest", MaxRaw, '+', 1},
      {"sum below the lowest", MinRaw, '+', -1},
      {"difference below the lowest", MinRaw, '-', 1},
      {"difference above the largest", MaxRaw, '-', -1},
      {"product", MaxRaw, '*', 20000},
      {"lowest times minus one", MinRaw, '*', -10000},
      {"lowest over minus one", MinRaw, '/', -10000},
      {"quotient by a half", MaxRaw, '/', 5000},
      {"rounding past the largest", MaxRaw, '*', 10001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_THROW_MSG(Apply(Raw(c.A), c.Operation, Raw(c.B)), EOverflow, "Currency overflow");
  }
  EXPECT_THROW_MSG(-Raw(MinRaw), EOverflow, "Currency overflow");
}

// A zero dividend makes no difference: zero over zero raises the same EZeroDivide.
TEST(Currency, DivisionByZeroRaises) {
  EXPECT_THROW_MSG(Raw(15000) / Currency(), EZeroDivide, "Currency division by zero");
  EXPECT_THROW_MSG(Currency() / Currency(), EZeroDivide, "Currency division by zero");
}

// The limit for whole units is 922337203685477, as its raw form 9223372036854770000 still fits,
// while one unit more would need 9223372036854780000. The message quotes the integer that was
// passed in, before scaling.
TEST_F(CurrencyMessages, FromIntCoversTheRange) {
  EXPECT_EQ(Currency::FromInt(-3).Raw(), -30000);
  EXPECT_EQ(Currency::FromInt(922337203685477).Raw(), 9223372036854770000);
  EXPECT_EQ(Currency::FromInt(-922337203685477).Raw(), -9223372036854770000);
  EXPECT_THROW_MSG(Currency::FromInt(922337203685478), EOverflow,
                   "922337203685478 is out of the currency range");
  EXPECT_THROW_MSG(Currency::FromInt(-922337203685478), EOverflow,
                   "-922337203685478 is out of the currency range");
  EXPECT_THROW_MSG(Currency::FromInt(MinRaw), EOverflow,
                   "-9223372036854775808 is out of the currency range");
}

// Ties go to even here too, but only where the double itself is an exact tie. The double written
// as 0.00025 lies slightly above 2.5 ten-thousandths, so it becomes 3, not 2.
TEST(Currency, FromDoubleRoundsTheExactBinaryValue) {
  struct Case {
    double Value;
    Int64 Expected;
  };
  // Near the limits doubles are 0.125 apart, so 922337203685477.5 is the last one inside the
  // range.
  const Case cases[] = {
      {0.0, 0},
      {-0.0, 0},
      {1.5, 15000},
      {19.99, 199900},
      // Exact ties in binary: 312.5 and 937.5 ten-thousandths.
      {0.03125, 312},
      {0.09375, 938},
      {-0.03125, -312},
      {-0.09375, -938},
      // Decimal ties that binary holds a little above or below: multiplying in doubles first
      // would round these the other way.
      {0.00005, 1},
      {0.000049999999999999996, 0},
      {0.00025, 3},
      {123456.78905, 1234567891},
      {922337203685477.5, 9223372036854775000},
      {-922337203685477.5, -9223372036854775000},
      {5e-324, 0},
      {-1e-300, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Currency::FromDouble(c.Value).Raw(), c.Expected) << c.Value;
  }
}

TEST_F(CurrencyMessages, FromDoubleOutOfRangeRaises) {
  struct Case {
    double Value;
    const char* Message;
  };
  // The doubles nearest to the limits, ±922337203685477.5807, are ±922337203685477.625.
  const Case cases[] = {
      {std::nan(""), "NAN is out of the currency range"},
      {Infinity, "INF is out of the currency range"},
      {-Infinity, "-INF is out of the currency range"},
      {922337203685477.5807, "922337203685477.6 is out of the currency range"},
      {-922337203685477.5807, "-922337203685477.6 is out of the currency range"},
      {1e300, "1E300 is out of the currency range"},
  };
  for (const Case& c : cases) {
    EXPECT_THROW_MSG(Currency::FromDouble(c.Value), EOverflow, c.Message);
  }
}

// EXPECT_EQ demands the exact double. Raw 9007199254740993137 is 900719925474099.3137, just past
// the midpoint .3125 between the neighbours .25 and .375, so .375 is right, and the literal ending
// in .4 denotes that same double.
TEST(Currency, ToDoubleGivesTheNearestDouble) {
  struct Case {
    Int64 Raw;
    double Expected;
  };
  const Case cases[] = {
      {15000, 1.5},
      {1, 0.0001},
      {-199900, -19.99},
      {MaxRaw, 922337203685477.625},
      {MinRaw, -922337203685477.625},
      // Converting the raw number to a double first would round twice and miss these.
      {9007199254740993137, 900719925474099.4},
      {-9007199254741020221, -900719925474102.0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Raw(c.Raw).ToDouble(), c.Expected) << c.Raw;
  }
}

TEST(Currency, WritesTextWithTheSettingsSeparator) {
  struct Case {
    Int64 Raw;
    WideChar Separator;
    const char* Expected;
  };
  // Trailing zeros are dropped, and the separator with them for whole amounts, while a zero before
  // the separator stays. The last separator is outside ASCII and must come out as UTF-8.
  const Case cases[] = {
      {0, u'.', "0"},
      {15000, u'.', "1.5"},
      {-1, u'.', "-0.0001"},
      {120000, u'.', "12"},
      {MaxRaw, u',', "922337203685477,5807"},
      {MinRaw, u'.', "-922337203685477.5808"},
      {12345, u'\u066B', "1\u066B2345"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CurrToStr(Raw(c.Raw), WithSeparator(c.Separator)), c.Expected) << c.Raw;
  }
}

TEST(Currency, ReadsTextRoundingBeyondFourDecimals) {
  struct Case {
    const char* Text;
    WideChar Separator;
    Int64 Expected;
  };
  // Every digit counts in the rounding: 1.00005 is a tie and goes to 10000, but a 1 in the 24th
  // decimal breaks the tie and gives 10001. At the lower end ...58071 rounds back to MinRaw + 1,
  // and ...58085 is a tie whose even neighbour is MinRaw itself. Leading zeros don't count towards
  // the range.
  const Case cases[] = {
      {" 12.5 ", u'.', 125000},
      {"\t7\n", u'.', 70000},
      {"+1", u'.', 10000},
      {"-0.0001", u'.', -1},
      {".5", u'.', 5000},
      {"5.", u'.', 50000},
      {"-0", u'.', 0},
      {"1,25", u',', 12500},
      {"1\u066B25", u'\u066B', 12500},
      {"000000000000000000000000001.5", u'.', 15000},
      {"1.00005", u'.', 10000},
      {"1.00015", u'.', 10002},
      {"-1.00015", u'.', -10002},
      {"1.000050000000000000000001", u'.', 10001},
      {"922337203685477.5807", u'.', MaxRaw},
      {"-922337203685477.5808", u'.', MinRaw},
      {"-922337203685477.58071", u'.', MinRaw + 1},
      {"-922337203685477.58079", u'.', MinRaw},
      {"-922337203685477.58085", u'.', MinRaw},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StrToCurr(c.Text, WithSeparator(c.Separator)).Raw(), c.Expected) << c.Text;
  }
}

TEST(Currency, RejectsTextThatIsNoAmount) {
  struct Case {
    const char* Text;
    WideChar Separator;
  };
  // Grouping, exponents, hexadecimal and blanks inside the number are refused. "1\xD9" ends in
  // just the first byte of the two-byte separator U+066B, which must not pass for the whole.
  const Case cases[] = {
      {"", u'.'},    {"   ", u'.'},  {"abc", u'.'},     {"1.2.3", u'.'},
      {"1,5", u'.'}, {"1.5", u','},  {"--1", u'.'},     {"- 1", u'.'},
      {"+-1", u'.'}, {"1e5", u'.'},  {".", u'.'},       {"+", u'.'},
      {"1 2", u'.'}, {"0x10", u'.'}, {"1,000.5", u'.'}, {"1\xD9", u'\u066B'},
  };
  for (const Case& c : cases) {
    const TFormatSettings settings = WithSeparator(c.Separator);
    EXPECT_THROW_MSG(StrToCurr(c.Text, settings), EConvertError,
                     "'" + std::string(c.Text) + "' is not a valid currency value");
    // The 7 is a marker: a failed TryStrToCurr must leave the caller's variable as it was.
    Currency value = Raw(7);
    EXPECT_FALSE(TryStrToCurr(c.Text, value, settings)) << c.Text;
    EXPECT_EQ(value.Raw(), 7);
  }
}

TEST(Currency, RejectsTextOutOfRange) {
  const TFormatSettings settings = WithSeparator(u'.');
  // Text out of range raises EConvertError, not the EOverflow of arithmetic, and its message
  // quotes the amount without the surrounding blanks.
  EXPECT_THROW_MSG(StrToCurr(" 922337203685477.5808 ", settings), EConvertError,
                   "922337203685477.5808 is out of the currency range");
  // Rounding the tie to even carries past the largest amount.
  EXPECT_THROW_MSG(StrToCurr("922337203685477.58075", settings), EConvertError,
                   "922337203685477.58075 is out of the currency range");
  EXPECT_THROW_MSG(StrToCurr("-99999999999999999999999", settings), EConvertError,
                   "-99999999999999999999999 is out of the currency range");
  Currency value = Raw(7);
  EXPECT_FALSE(TryStrToCurr("922337203685477.5808", value, settings));
  EXPECT_EQ(value.Raw(), 7);
  // The digits refused above are valid with a minus sign, because the range reaches one unit
  // further down.
  EXPECT_TRUE(TryStrToCurr("-922337203685477.5808", value, settings));
  EXPECT_EQ(value.Raw(), MinRaw);
}

TEST(Currency, TextRoundTripsWithEverySeparator) {
  // Written text has at most four decimals, so reading it back involves no rounding and must
  // return the same raw number, even at both limits.
  const Int64 amounts[] = {0, 1, -1, 15000, -98765, 123456789, MaxRaw, MinRaw};
  for (const WideChar separator : {u'.', u',', u'\u066B'}) {
    const TFormatSettings settings = WithSeparator(separator);
    for (const Int64 raw : amounts) {
      EXPECT_EQ(StrToCurr(CurrToStr(Raw(raw), settings), settings).Raw(), raw) << raw;
    }
  }
}

TEST(Currency, TextUsesTheProcessSettingsByDefault) {
  // Declared before the change below, because FormatSettings() is state that other tests in the
  // process share.
  TFormatSettingsGuard keep;
  FormatSettings().DecimalSeparator = u',';
  EXPECT_EQ(CurrToStr(Raw(15000)), "1,5");
  EXPECT_EQ(StrToCurr("1,5").Raw(), 15000);
}

}  // namespace
}  // namespace rtl
