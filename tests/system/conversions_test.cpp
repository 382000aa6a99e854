/*
 * Checks the conversions between text and integers, floats and booleans in both directions. Tables
 * of cases give the expected text or value, and the refusal tests feed the same bad text to the
 * raising, the trying and, where there is one, the defaulting form. A failed try must leave its
 * variable alone, so those variables start with a recognizable value. Float tests pass their
 * settings explicitly, mostly through WithDecimal, and a few change the process-wide settings to
 * check the default. A seeded random run closes the float part by sending many doubles through
 * text and back.
 */
#include "rtl/system/conversions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <random>

#include "rtl/system/exceptions.h"
#include "testing/expect_throw.h"

namespace rtl {
namespace {

constexpr Int64 MinInt64 = std::numeric_limits<Int64>::min();
constexpr Int64 MaxInt64 = std::numeric_limits<Int64>::max();
constexpr UInt64 MaxUInt64 = std::numeric_limits<UInt64>::max();
constexpr double Infinity = std::numeric_limits<double>::infinity();

// Thousand stays a comma unless given, so WithDecimal(u',') has the same character in both roles.
// That does not matter for FloatToStr and StrToFloat, which neither write nor accept thousand
// separators, but a grouping format needs the second argument.
TFormatSettings WithDecimal(WideChar Decimal, WideChar Thousand = u',') {
  TFormatSettings settings;
  settings.DecimalSeparator = Decimal;
  settings.ThousandSeparator = Thousand;
  return settings;
}

// --- Integers

TEST(Conversions, IntegersToText) {
  EXPECT_EQ(IntToStr(0), "0");
  EXPECT_EQ(IntToStr(-42), "-42");
  // The lowest value has no positive counterpart in Int64, so its digits cannot come from simply
  // negating it.
  EXPECT_EQ(IntToStr(MinInt64), "-9223372036854775808");
  EXPECT_EQ(IntToStr(MaxInt64), "9223372036854775807");
  EXPECT_EQ(UIntToStr(MaxUInt64), "18446744073709551615");

  EXPECT_EQ(IntToHex(0), "0");
  // The second argument is a minimum width: 255 is filled up to 00FF, ABC is not cut to two
  // digits, and a negative width adds nothing.
  EXPECT_EQ(IntToHex(255, 4), "00FF");
  EXPECT_EQ(IntToHex(0xABC, 2), "ABC");
  EXPECT_EQ(IntToHex(MaxUInt64), "FFFFFFFFFFFFFFFF");
  EXPECT_EQ(IntToHex(1, -3), "1");
}

TEST(Conversions, ReadsIntegers) {
  // Blanks here include tabs and line ends. A sign goes before the hexadecimal prefix, so -$10 is
  // -16. The values stay within 32 bits so that StrToInt and StrToInt64 can share the table.
  const struct {
    std::string_view Text;
    Int64 Value;
  } cases[] = {
      {"17", 17},
      {" 17 ", 17},
      {"\t-17\n", -17},
      {"+17", 17},
      {"007", 7},
      {"-0", 0},
      {"$FF", 255},
      {"$ff", 255},
      {"0x1f", 31},
      {"0X1F", 31},
      {"-$10", -16},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483648LL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(StrToInt(c.Text), c.Value);
    EXPECT_EQ(StrToInt64(c.Text), c.Value);
  }
}

// Hexadecimal text is a magnitude, not a bit pattern: $80000000 is 2147483648, one past the 32-bit
// maximum, and does not wrap to a negative number. A sign after the prefix is refused, and so is a
// prefix without digits. The last entry is a letter outside ASCII, two bytes in UTF-8.
TEST(Conversions, RefusesWhatIsNoInteger) {
  for (std::string_view text :
       {"", " ", "abc", "1.5", "1e3", "1 2", "--1", "+-1", "-+1", "$", "0x", "$G", "$-1", "0x+1",
        "12abc", "2147483648", "-2147483649", "$80000000", "\xC3\xA9"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW_MSG(StrToInt(text), EConvertError,
                     "'" + String(text) + "' is not a valid integer value");
    Integer value = 99;
    EXPECT_FALSE(TryStrToInt(text, value));
    EXPECT_EQ(value, 99);
    EXPECT_EQ(StrToIntDef(text, -5), -5);
  }
}

TEST(Conversions, SixtyFourBitIntegerRanges) {
  EXPECT_EQ(StrToInt64("9223372036854775807"), MaxInt64);
  EXPECT_EQ(StrToInt64("-9223372036854775808"), MinInt64);
  EXPECT_EQ(StrToInt64("$7FFFFFFFFFFFFFFF"), MaxInt64);
  // The sign has to be taken into account before the range check, because the same digits without
  // it are refused below. For unsigned values -0 is accepted, while -1 is not.
  EXPECT_EQ(StrToInt64("-$8000000000000000"), MinInt64);
  EXPECT_EQ(StrToUInt64("18446744073709551615"), MaxUInt64);
  EXPECT_EQ(StrToUInt64("0xFFFFFFFFFFFFFFFF"), MaxUInt64);
  EXPECT_EQ(StrToUInt64("-0"), 0u);

  // The last text is too long even for an unsigned 64-bit number, so overflow must be noticed
  // while the digits are read and not from the final value.
  for (std::string_view text : {"9223372036854775808", "-9223372036854775809", "$8000000000000000",
                                "99999999999999999999999"}) {
    SCOPED_TRACE(text);
    Int64 value = 1;
    EXPECT_FALSE(TryStrToInt64(text, value));
    EXPECT_EQ(value, 1);
  }
  for (std::string_view text : {"18446744073709551616", "-1", "$10000000000000000", ""}) {
    SCOPED_TRACE(text);
    EXPECT_THROW_MSG(StrToUInt64(text), EConvertError,
                     "'" + String(text) + "' is not a valid integer value");
  }
}

// --- Floats to text

TEST(Conversions, FloatToStrWritesTheShortestText) {
  // Plain notation covers magnitudes from 0.00001 up to just below 1E15, and the pairs around both
  // ends pin the switch: 999999999999999 against 1E15, and 0.00001 against 9.99E-6. The exponent
  // has neither a plus sign nor leading zeros. Negative zero is written without its sign.
  const struct {
    double Value;
    std::string_view Text;
  } cases[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {1.0, "1"},
      {-1.5, "-1.5"},
      {0.1, "0.1"},
      {1.0 / 3, "0.3333333333333333"},
      {123.456, "123.456"},
      {999999999999999.0, "999999999999999"},
      {123456789012345.67, "123456789012345.67"},
      {1e15, "1E15"},
      {1.5e20, "1.5E20"},
      {-2.5e100, "-2.5E100"},
      {1e-5, "0.00001"},
      {-1.25e-5, "-0.0000125"},
      {9.99e-6, "9.99E-6"},
      {2e-7, "2E-7"},
      {std::numeric_limits<double>::max(), "1.7976931348623157E308"},
      {std::numeric_limits<double>::min(), "2.2250738585072014E-308"},
      {std::numeric_limits<double>::denorm_min(), "5E-324"},
      {std::numeric_limits<double>::quiet_NaN(), "NAN"},
      {Infinity, "INF"},
      {-Infinity, "-INF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(FloatToStr(c.Value, TFormatSettings()), c.Text);
    // Starting from a text that is not empty shows that the result is added behind what is there.
    String text = "x=";
    AppendFloatToStr(text, c.Value, TFormatSettings());
    EXPECT_EQ(text, "x=" + String(c.Text));
  }
}

// The decimal separator applies to the exponent form as well, and may take more than one byte in
// UTF-8. A whole number gets none.
TEST(Conversions, FloatToStrUsesTheSettings) {
  EXPECT_EQ(FloatToStr(1.5, WithDecimal(u',')), "1,5");
  EXPECT_EQ(FloatToStr(-2.5e-7, WithDecimal(u',')), "-2,5E-7");
  EXPECT_EQ(FloatToStr(1234567.5, WithDecimal(u',', u'.')), "1234567,5");  // never grouped
  EXPECT_EQ(FloatToStr(1.5, WithDecimal(u'\u066B')), "1\u066B5");
  EXPECT_EQ(FloatToStr(2, WithDecimal(u',')), "2");

  TFormatSettingsGuard keep;
  FormatSettings().DecimalSeparator = u',';
  EXPECT_EQ(FloatToStr(0.5), "0,5");
}

TEST(Conversions, FloatToStrFFormats) {
  const struct {
    double Value;
    TFloatFormat Format;
    // Precision counts significant digits. Digits is the number of decimals for ffFixed and
    // ffNumber, but the least number of exponent digits for ffExponent and ffGeneral.
    Integer Precision, Digits;
    std::string_view Text;
  } cases[] = {
      {1234.5, ffNumber, 15, 2, "1,234.50"},
      {-1234567.891, ffNumber, 15, 2, "-1,234,567.89"},
      {999.999, ffNumber, 15, 2, "1,000.00"},
      {123.0, ffNumber, 15, 0, "123"},
      {1.0 / 3, ffFixed, 4, 6, "0.333300"},  // four significant digits, then zeros
      {1234.5678, ffFixed, 15, 2, "1234.57"},
      {-0.001, ffFixed, 15, 2, "0.00"},
      {2.5, ffFixed, 15, 0, "2"},  // halves to even
      {3.5, ffFixed, 15, 0, "4"},
      {1e20, ffFixed, 15, 2, "1E20"},  // more integer digits than the precision
      {123456.0, ffFixed, 6, 1, "123456.0"},
      {1.5, ffExponent, 15, 3, "1.50000000000000E+000"},
      {1.5, ffExponent, 4, 2, "1.500E+00"},
      {1.5e-7, ffExponent, 3, 0, "1.50E-7"},
      {-12345.0, ffExponent, 2, 1, "-1.2E+4"},
      {0.0, ffExponent, 3, 2, "0.00E+00"},
      {1234567.0, ffGeneral, 3, 0, "1.23E6"},
      {123.456, ffGeneral, 4, 0, "123.5"},
      {0.00001234, ffGeneral, 15, 0, "0.00001234"},
      {0.000001234, ffGeneral, 15, 2, "1.234E-06"},
      {100.0, ffGeneral, 15, 0, "100"},
      {0.1, ffGeneral, 17, 0, "0.10000000000000001"},
      {0.1, ffGeneral, 99, 0, "0.10000000000000001"},  // no more digits than a double has
      {0.15, ffGeneral, 0, 0, "0.1"},                  // at least one digit
      {std::numeric_limits<double>::quiet_NaN(), ffFixed, 15, 2, "NAN"},
      {-Infinity, ffNumber, 15, 2, "-INF"},
  };
  // Rounding to the precision comes first: a third at 4 digits is 0.3333, then filled up to six
  // decimals. Grouping follows rounding, so 999.999 gives 1,000.00. A value that rounds to zero
  // drops its sign. For ffExponent a precision of 4 means one digit before the point and three
  // after it, as in 1.500E+00. Precision 0 counts as 1, and 0.15 then gives 0.1 because the stored
  // double lies slightly below 0.15.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(FloatToStrF(c.Value, c.Format, c.Precision, c.Digits, TFormatSettings()), c.Text);
  }
  // The no-break space takes two bytes in UTF-8, so grouping has to insert a string and not a
  // single char.
  EXPECT_EQ(FloatToStrF(1234567.891, ffNumber, 15, 2, WithDecimal(u',', u'\u00A0')),
            "1\u00A0234\u00A0567,89");
}

// --- Floats from text

TEST(Conversions, ReadsFloats) {
  // Digits and exponent are judged together: in the case ending in e-330 the exponent alone is
  // below the range of a double, but the 23 zeros before it bring the value back to 1e-307. Text
  // too small for a double gives zero and is no error.
  const struct {
    std::string_view Text;
    double Value;
  } cases[] = {
      {"1.5", 1.5},
      {" -1.5 ", -1.5},
      {"+2", 2},
      {".5", 0.5},
      {"5.", 5},
      {"007.25", 7.25},
      {"1e3", 1000},
      {"1E+3", 1000},
      {"1.5e-3", 0.0015},
      {"2E-7", 2e-7},
      {"1.7976931348623157E308", std::numeric_limits<double>::max()},
      {"5E-324", std::numeric_limits<double>::denorm_min()},
      {"1e-400", 0},  // below the smallest double: zero, the nearest
      {"0.0000000000000000000001e-310", 0},
      {"100000000000000000000000e-330", 1e-307},
      {"INF", Infinity},
      {"inf", Infinity},
      {"-INF", -Infinity},
      {"+Inf", Infinity},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(StrToFloat(c.Text, TFormatSettings()), c.Value);
  }
  // NaN is not equal to itself, so it cannot be a row of the table.
  EXPECT_TRUE(std::isnan(StrToFloat("NAN", TFormatSettings())));
  EXPECT_TRUE(std::isnan(StrToFloat("nan", TFormatSettings())));
  // Zero and negative zero compare equal, hence the look at the sign bit. The sign also survives
  // when the value is too small and becomes zero.
  EXPECT_TRUE(std::signbit(StrToFloat("-0", TFormatSettings())));
  EXPECT_TRUE(std::signbit(StrToFloat("-1e-400", TFormatSettings())));
}

// Too large a number is refused, unlike one too small. The last exponent does not fit in a 64-bit
// integer either, and must still end as a plain refusal. INF and NAN are accepted as whole words,
// so NAN1 and INFINITY fail.
TEST(Conversions, RefusesWhatIsNoFloat) {
  for (std::string_view text : {"",     " ",    "abc",      "1,5",   "1.5.5",
                                "1e",   "1e+",  "1e-",      "e5",    ".",
                                "-",    "+",    "1,000.5",  "1e400", "-1e400",
                                "0x10", "1.5x", "--1",      "1 5",   "1e5.5",
                                "1e 5", "NAN1", "INFINITY", "- 1",   "1e99999999999999999999"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW_MSG(StrToFloat(text, TFormatSettings()), EConvertError,
                     "'" + String(text) + "' is not a valid floating point value");
    double value = 7;
    EXPECT_FALSE(TryStrToFloat(text, value, TFormatSettings()));
    EXPECT_EQ(value, 7);
    EXPECT_EQ(StrToFloatDef(text, -1, TFormatSettings()), -1);
  }
}

TEST(Conversions, ReadsFloatsWithTheSettingsSeparator) {
  EXPECT_EQ(StrToFloat("1,5", WithDecimal(u',')), 1.5);
  EXPECT_EQ(StrToFloat("-2,5E-7", WithDecimal(u',')), -2.5e-7);
  EXPECT_THROW_MSG(StrToFloat("1.5", WithDecimal(u',')), EConvertError,
                   "'1.5' is not a valid floating point value");
  // Thousand separators are not part of a number.
  EXPECT_THROW_MSG(StrToFloat("1.234,5", WithDecimal(u',', u'.')), EConvertError,
                   "'1.234,5' is not a valid floating point value");

  const TFormatSettings arabic = WithDecimal(u'\u066B');
  EXPECT_EQ(StrToFloat("1\u066B5", arabic), 1.5);
  // U+066B is the bytes D9 AB in UTF-8. The first byte alone must not pass for the separator.
  const String halfSeparator = String("1") + '\xD9' + '5';
  EXPECT_EQ(StrToFloatDef(halfSeparator, -1, arabic), -1);
  EXPECT_EQ(StrToFloatDef("1.5", -1, arabic), -1);

  TFormatSettingsGuard keep;
  FormatSettings().DecimalSeparator = u',';
  EXPECT_EQ(StrToFloat("0,25"), 0.25);
}

// A plain decimal with '.' is read by a shorter way than one with another separator: both
// answer the same, beyond a double's range too.
TEST(Conversions, PlainDecimalsReadAsWithAnySeparator) {
  // The lengths leave the range of a double on both sides: 330 zeros put the value at 1e-331,
  // which reads as zero, and 400 sevens are too large and refused.
  const String zeros(330, '0');
  const String digits(400, '7');
  for (const String& text :
       {String("0"), String("-0"), String("1.5"), String("-1.5"), String("5."), String("007.25"),
        String("123456789012345678901234567890.5"), "0." + zeros + "1", "-0." + zeros + "1",
        digits, digits + ".5", "0." + digits, String("1.2.3"), String("-"), String("-.5")}) {
    SCOPED_TRACE(text);
    String comma = text;
    std::replace(comma.begin(), comma.end(), '.', ',');
    // Both start from the same value, so the comparisons below also hold for refused text, and
    // fail if one of the two ways writes to its variable before giving up.
    double plain = 7;
    double general = 7;
    EXPECT_EQ(TryStrToFloat(text, plain, WithDecimal(u'.')),
              TryStrToFloat(comma, general, WithDecimal(u',', u'.')));
    EXPECT_EQ(plain, general);
    EXPECT_EQ(std::signbit(plain), std::signbit(general));
  }
}

// Every finite double survives the trip through text, with any separator.
TEST(Conversions, FloatTextRoundTrips) {
  // The values around 1e15 and 1e-5 sit on either side of the switch between plain and exponent
  // notation. The neighbours of 1.0 need many digits to be told apart from it.
  std::vector<double> values = {0.0,
                                -0.0,
                                0.1,
                                1.0 / 3,
                                2.0 / 3,
                                1e15,
                                1e15 - 1,
                                1e-5,
                                9.999999999999999e-6,
                                123456789012345.67,
                                std::numeric_limits<double>::max(),
                                -std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::min(),
                                std::numeric_limits<double>::denorm_min(),
                                std::nextafter(1.0, 2.0),
                                std::nextafter(1.0, 0.0)};
  // The fixed seed gives the same sequence on each run, so a failure can be repeated.
  std::mt19937_64 random(20240517);
  while (values.size() < 20000) {
    // Random bits, not random numbers in a range, spread the values over the whole span of
    // exponents. They also produce infinities and NaNs, which are left out here.
    const double value = std::bit_cast<double>(random());
    if (std::isfinite(value)) values.push_back(value);
  }
  for (WideChar separator : {u'.', u',', u'\u00A0', u'\u066B'}) {
    const TFormatSettings settings = WithDecimal(separator, separator == u',' ? u'.' : u',');
    for (double value : values) {
      const String text = FloatToStr(value, settings);
      double back = 0;
      // Asserts stop at the first failure, where the 80000 trips could otherwise flood the output.
      ASSERT_TRUE(TryStrToFloat(text, back, settings)) << text;
      // Negative zero is written as 0 and comes back positive. It passes because the two compare
      // equal.
      ASSERT_EQ(back, value) << text;
    }
  }
}

// --- Booleans

TEST(Conversions, BooleansToText) {
  // Words are the default; with false as the second argument the result is a number, -1 for true.
  EXPECT_EQ(BoolToStr(true), "True");
  EXPECT_EQ(BoolToStr(false), "False");
  EXPECT_EQ(BoolToStr(true, false), "-1");
  EXPECT_EQ(BoolToStr(false, false), "0");
}

TEST(Conversions, ReadsBooleans) {
  // Whatever reads as an integer other than zero is true, hexadecimal included. The words ignore
  // case.
  const struct {
    std::string_view Text;
    bool Value;
  } cases[] = {
      {"True", true}, {"true", true}, {"FALSE", false}, {" True ", true}, {"-1", true},
      {"0", false},   {"1", true},    {"42", true},     {"$0", false},    {" 0 ", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(StrToBool(c.Text), c.Value);
    // Both written forms must read back as the same value.
    EXPECT_EQ(StrToBool(BoolToStr(c.Value)), c.Value);
    EXPECT_EQ(StrToBool(BoolToStr(c.Value, false)), c.Value);
  }
  // Neither a shortened word nor one that merely begins alike is accepted. The last text consists
  // of digits but is too large for a 64-bit integer, so it is refused and not taken as nonzero.
  for (std::string_view text : {"", "yes", "T", "1.5", "Truth", "99999999999999999999"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW_MSG(StrToBool(text), EConvertError,
                     "'" + String(text) + "' is not a valid boolean value");
    // Starts as true, so that a failed try that resets it to false shows up.
    bool value = true;
    EXPECT_FALSE(TryStrToBool(text, value));
    EXPECT_TRUE(value);
  }
}

}  // namespace
}  // namespace rtl
