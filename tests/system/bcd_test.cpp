/*
 * Holds the packed decimal type TBcd to its contract: byte layout, text form, arithmetic,
 * comparison, conversions to and from other number types, and the errors it raises. Cases sit in
 * tables that a loop runs through. Bcd and Str turn text into values and back under fixed
 * settings, while Layout builds a value byte by byte, malformed ones included. ExpectLayout is
 * used where the stored form matters, Str where the written value is enough. Tests whose expected
 * message quotes a converted value belong to the BcdMessages fixture, because those messages
 * follow the process-wide settings.
 */
#include "rtl/system/bcd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <limits>
#include <vector>

#include "invariant_settings.h"
#include "rtl/system/exceptions.h"
#include "testing/expect_throw.h"

namespace rtl {
namespace {

// These bounds serve twice: as the Int64 range and as the raw range of Currency, where one raw
// unit is 0.0001, so MaxRaw stands for 922337203685477.5807.
constexpr Int64 MaxRaw = std::numeric_limits<Int64>::max();
constexpr Int64 MinRaw = std::numeric_limits<Int64>::min();
constexpr double Infinity = std::numeric_limits<double>::infinity();

const TFormatSettings Invariant = TFormatSettings::Invariant();

// Raises EConvertError on text that is no number, so the rejection tests can call it directly.
TBcd Bcd(std::string_view Text) { return StrToBcd(Text, Invariant); }
String Str(const TBcd& Value) { return BcdToStr(Value, Invariant); }

// Digits are packed two to a byte, high nibble first, starting at the first byte. The sign byte
// holds the number of decimals in its low bits and 0x80 for a negative value, so 0x81 means
// negative with one decimal. Nothing is validated here, which lets tests build malformed values.
// Bytes after the list keep what TBcd() gives them, and the list must not be longer than the
// array.
TBcd Layout(Byte Precision, Byte SignSpecialPlaces, std::initializer_list<Byte> Fraction) {
  TBcd value;
  value.Precision = Precision;
  value.SignSpecialPlaces = SignSpecialPlaces;
  std::size_t i = 0;
  for (const Byte pair : Fraction) value.Fraction[i++] = pair;
  return value;
}

// Same bytes, not just the same value.
void ExpectLayout(const TBcd& Actual, const TBcd& Expected) {
  EXPECT_EQ(Actual.Precision, Expected.Precision);
  EXPECT_EQ(Actual.SignSpecialPlaces, Expected.SignSpecialPlaces);
  // Runs over the whole array, not just the digits in use, so leftovers behind the last digit fail
  // the comparison.
  for (std::size_t i = 0; i < sizeof Actual.Fraction; ++i) {
    EXPECT_EQ(Actual.Fraction[i], Expected.Fraction[i]) << "byte " << i;
  }
}

String Repeat(char C, std::size_t Count) { return String(Count, C); }

// 64 digits: 1234567890 six times, then 1234.
const String SixtyFourDigits = [] {
  String digits;
  while (digits.size() < 64) digits += "1234567890";
  // The loop adds ten digits at a time and overshoots to 70, so the cut is what lands exactly on
  // the limit.
  return digits.substr(0, 64);
}();

// Messages that quote a value use the process-wide settings.
class BcdMessages : public wextest::InvariantSettingsTest {};

// Written decimals are stored even when they are zeros, but writing drops them: 1234.5600 has
// precision 8 with 4 decimals and comes back as 1234.56. The zero before the point is not stored,
// so 0.05 has precision 2 and the digits 0 and 5. With an odd number of digits the last one sits
// in a high nibble, as 7 does in 0x70. A zero with a sign or decimals becomes the plain TBcd().
TEST(Bcd, TextKeepsTheWrittenDecimalsAndDropsLeadingZeros) {
  struct Case {
    const char* Text;
    TBcd Expected;
    const char* Written;
  };
  const Case cases[] = {
      {"1234.5600", Layout(8, 4, {0x12, 0x34, 0x56, 0x00}), "1234.56"},
      {"-0.5", Layout(1, 0x81, {0x50}), "-0.5"},
      {"0.05", Layout(2, 2, {0x05}), "0.05"},
      {".25", Layout(2, 2, {0x25}), "0.25"},
      {" +12. ", Layout(2, 0, {0x12}), "12"},
      {"007", Layout(1, 0, {0x70}), "7"},
      {"-0.000", TBcd(), "0"},
      {"-0", TBcd(), "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    const TBcd value = Bcd(c.Text);
    ExpectLayout(value, c.Expected);
    EXPECT_EQ(Str(value), c.Written);
  }
}

// The long values sit at the limits: 64 digits, and 63 decimals with and without a digit before
// the point. Cut to 63 digits, the pattern ends in 3, so no trailing zero is lost on the way back.
TEST(Bcd, TextRoundTripsWithEverySeparator) {
  struct Case {
    WideChar Separator;
    const char* Utf8;
  };
  const Case separators[] = {{u'.', "."}, {u',', ","}, {u'\u066B', "\u066B"}};
  const String values[] = {
      "0",
      "-1234.56",
      "0.0001",
      SixtyFourDigits,
      "-" + SixtyFourDigits,
      "1" + String(".") + SixtyFourDigits.substr(0, 63),
      "-0." + SixtyFourDigits.substr(0, 63),
  };
  for (const Case& s : separators) {
    TFormatSettings settings;
    settings.DecimalSeparator = s.Separator;
    for (String text : values) {
      // The loop variable is a copy, so the table keeps its dots for the next separator. The
      // replacement is a string because U+066B takes two bytes in UTF-8, though the settings hold
      // it as one character.
      if (const std::size_t dot = text.find('.'); dot != String::npos) text.replace(dot, 1, s.Utf8);
      EXPECT_EQ(BcdToStr(StrToBcd(text, settings), settings), text);
    }
  }
}

TEST_F(BcdMessages, TextHoldsAtMostSixtyFourDigitsAndSixtyThreeDecimals) {
  EXPECT_EQ(Bcd(SixtyFourDigits).Precision, 64);
  EXPECT_EQ(BcdScale(Bcd("0." + Repeat('7', 63))), 63);
  // Leading zeros and trailing decimal zeros do not count when the value needs the room.
  EXPECT_EQ(Str(Bcd(Repeat('0', 100) + SixtyFourDigits)), SixtyFourDigits);
  // Here 71 digits are written, too many to store. All 70 zeros go, not just the excess, whereas
  // text that fits keeps its written zeros.
  const TBcd shed = Bcd("1." + Repeat('0', 70));
  ExpectLayout(shed, Layout(1, 0, {0x10}));

  const String tooLong = SixtyFourDigits + "5";
  EXPECT_THROW_MSG(Bcd(tooLong), EConvertError,
                   tooLong + " is out of the BCD range of 64 digits with at most 63 decimals");
  const String tooManyDecimals = "0." + Repeat('7', 64);
  // The leading blank is missing from the expected message: the number is quoted without the
  // blanks around it.
  EXPECT_THROW_MSG(
      Bcd(" " + tooManyDecimals), EConvertError,
      tooManyDecimals + " is out of the BCD range of 64 digits with at most 63 decimals");
  TBcd value = Bcd("9");
  // A failed try must leave the variable as it was, hence the 9 set beforehand.
  EXPECT_FALSE(TryStrToBcd(tooLong, value, Invariant));
  EXPECT_EQ(Str(value), "9");
}

// The comma cases fail because the invariant decimal separator is the dot and thousand separators
// are not accepted. Exponents, hexadecimal and NAN are refused too. The message quotes the text as
// given, so two blanks appear as two blanks between the quotes.
TEST(Bcd, RejectsTextThatIsNoNumber) {
  for (const char* text : {"", "  ", "abc", "1.2.3", "1,5", "--1", "- 1", "1e5", ".", "+", "1 2",
                           "0x10", "1,000.5", "NAN"}) {
    EXPECT_THROW_MSG(Bcd(text), EConvertError, "'" + String(text) + "' is not a valid BCD value");
    TBcd value = Bcd("9");
    EXPECT_FALSE(TryStrToBcd(text, value, Invariant)) << text;
    EXPECT_EQ(Str(value), "9");
  }
}

TEST(Bcd, TextUsesTheProcessSettingsByDefault) {
  TFormatSettingsGuard keep;
  // FormatSettings() gives access to the process-wide settings themselves, so the comma applies to
  // the calls below, which pass no settings.
  FormatSettings().DecimalSeparator = u',';
  EXPECT_EQ(BcdToStr(StrToBcd("-1,5")), "-1,5");
}

struct ArithmeticCase {
  String A;
  char Operation;
  String B;
  // Left empty by the overflow cases, which raise before there is a result to compare.
  String Expected;
};

// Whatever is not '+' or '-' multiplies, so the tables may use '*' as the third operation and
// nothing else.
TBcd Apply(const TBcd& A, char Operation, const TBcd& B) {
  switch (Operation) {
    case '+':
      return BcdAdd(A, B);
    case '-':
      return BcdSubtract(A, B);
    default:
      return BcdMultiply(A, B);
  }
}

// The long cases come out at exactly 64 digits. The square of 32 nines is 10^64 - 2*10^32 + 1,
// which is 31 nines, an 8, 31 zeros and a 1. Subtracting 63 nines from their negative gives a 1,
// 62 nines and an 8.
TEST(Bcd, ArithmeticIsExact) {
  const String nines32 = Repeat('9', 32);
  const ArithmeticCase cases[] = {
      {"1.50", '+', "1.5", "3"},
      {"999", '+', "1", "1000"},
      {"0.999", '+', "0.001", "1"},
      {"-5", '+', "3", "-2"},
      {"3", '-', "5", "-2"},
      {"-3", '-', "-5", "2"},
      {"0.1", '-', "0.25", "-0.15"},
      {Repeat('9', 64), '-', "1", Repeat('9', 63) + "8"},
      {"-" + Repeat('9', 63), '-', Repeat('9', 63), "-1" + Repeat('9', 62) + "8"},
      {"0.1", '*', "0.1", "0.01"},
      {"-1.5", '*', "1.5", "-2.25"},
      {"-1.5", '*', "-2", "3"},
      {nines32, '*', nines32, Repeat('9', 31) + "8" + Repeat('0', 31) + "1"},
      {"0." + Repeat('3', 63), '*', "3", "0." + Repeat('9', 63)},
  };
  for (const ArithmeticCase& c : cases) {
    EXPECT_EQ(Str(Apply(Bcd(c.A), c.Operation, Bcd(c.B))), c.Expected)
        << c.A << ' ' << c.Operation << ' ' << c.B;
  }
}

TEST(Bcd, ResultsKeepTheirDecimalsWithinTheLimits) {
  // A sum takes the larger number of decimals, 2 for 1.50 + 1.5. A product adds them up, 2 + 1 = 3
  // for 1.50 * 2.0.
  EXPECT_EQ(BcdScale(BcdAdd(Bcd("1.50"), Bcd("1.5"))), 2);
  EXPECT_EQ(BcdScale(BcdMultiply(Bcd("1.50"), Bcd("2.0"))), 3);
  // 64 decimals as computed; the trailing zeros give way.
  const TBcd product = BcdMultiply(Bcd("1." + Repeat('0', 63)), Bcd("1.0"));
  // As with text, running over the limit removes all the trailing zeros and not just one, which
  // leaves the layout of a plain 1.
  ExpectLayout(product, Layout(1, 0, {0x10}));
  // A zero result is the plain zero, whatever the operands' signs and decimals.
  ExpectLayout(BcdSubtract(Bcd("1.10"), Bcd("1.1")), TBcd());
  ExpectLayout(BcdMultiply(Bcd("-0.5"), Bcd("0")), TBcd());
  // A negative zero has to be laid out by hand, since reading "-0" already gives the plain zero.
  ExpectLayout(BcdAdd(Layout(1, 0x80, {0x00}), Layout(1, 0x80, {0x00})), TBcd());
}

// A result that does not fit raises and is not rounded. 10^63 + 0.5 needs 64 digits before the
// point and one after it, 10^32 squared has 65 digits, and 10^-32 squared needs 64 decimals.
TEST(Bcd, ArithmeticOverflowRaises) {
  const String one64 = "1" + Repeat('0', 63);
  const ArithmeticCase cases[] = {
      {Repeat('9', 64), '+', "1", ""},
      {"-" + Repeat('9', 64), '-', "1", ""},
      {one64, '+', "0.5", ""},
      {"1" + Repeat('0', 32), '*', "1" + Repeat('0', 32), ""},
      {"0." + Repeat('0', 31) + "1", '*', "0." + Repeat('0', 31) + "1", ""},
  };
  for (const ArithmeticCase& c : cases) {
    SCOPED_TRACE(c.A + ' ' + c.Operation + ' ' + c.B);
    EXPECT_THROW_MSG(Apply(Bcd(c.A), c.Operation, Bcd(c.B)), EOverflow,
                     "BCD overflow: the result needs more than 64 digits or 63 decimals");
  }
}

// Operands are compared at the decimal point, not digit by digit from the left, so 10 is above
// 9.99. The last pair differs in its 64th digit alone, far beyond what a double could tell apart.
TEST(Bcd, ComparesByValue) {
  struct Case {
    TBcd A;
    TBcd B;
    int Expected;
  };
  const Case cases[] = {
      {Bcd("1.50"), Bcd("1.5"), 0},
      {Bcd("-0.5"), Bcd("-0.50"), 0},
      {Layout(1, 0x80, {0x00}), Bcd("0"), 0},                 // negative zero
      {Layout(5, 0x02, {0x00, 0x01, 0x20}), Bcd("0.12"), 0},  // leading zeros
      {Bcd("-1"), Bcd("0"), -1},
      {Bcd("-2"), Bcd("-1"), -1},
      {Bcd("-0.001"), Layout(1, 0x80, {0x00}), -1},
      {Bcd("0.001"), Bcd("0.01"), -1},
      {Bcd("10"), Bcd("9.99"), 1},
      {Bcd(SixtyFourDigits), Bcd(SixtyFourDigits.substr(0, 63) + "5"), -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BcdCompare(c.A, c.B), c.Expected) << Str(c.A) << " vs " << Str(c.B);
    // Swapping the operands must flip the result. The result is exactly -1, 0 or 1, not just a
    // number of the right sign.
    EXPECT_EQ(BcdCompare(c.B, c.A), -c.Expected) << Str(c.B) << " vs " << Str(c.A);
    EXPECT_EQ(c.A == c.B, c.Expected == 0);
  }
}

TEST(Bcd, ConvertsFromCurrencyAndIntegers) {
  // Raw 15000 is 1.5, and the four decimals of a currency stay in the layout: the digits 15000
  // with 4 decimals. Zero is the exception and becomes TBcd().
  ExpectLayout(CurrToBcd(Currency::FromRaw(15000)), Layout(5, 4, {0x15, 0x00, 0x00}));
  ExpectLayout(CurrToBcd(Currency()), TBcd());
  EXPECT_EQ(Str(CurrToBcd(Currency::FromRaw(MaxRaw))), "922337203685477.5807");
  // The magnitude of the lowest raw value is one more than Int64 can hold, so a conversion that
  // simply negates it would overflow.
  EXPECT_EQ(Str(CurrToBcd(Currency::FromRaw(MinRaw))), "-922337203685477.5808");
  EXPECT_EQ(Str(CurrToBcd(Currency::FromRaw(-1))), "-0.0001");

  ExpectLayout(IntegerToBcd(-42), Layout(2, 0x80, {0x42}));
  ExpectLayout(IntegerToBcd(0), TBcd());
  EXPECT_EQ(Str(IntegerToBcd(MaxRaw)), "9223372036854775807");
  EXPECT_EQ(Str(IntegerToBcd(MinRaw)), "-9223372036854775808");
}

// A text and the integer it converts to: raw ten-thousandths for currency.
struct RoundingCase {
  const char* Text;
  Int64 Expected;
};

// One raw unit is 0.0001, so 0.00005 is half a unit and goes to the even 0, while 0.00015 is one
// and a half and goes to 2. Digits further down still count: 0.000050000000001 is just above the
// half and gives 1.
TEST_F(BcdMessages, ConvertsToCurrencyRoundingHalvesToEven) {
  const RoundingCase cases[] = {
      {"1234.5600", 12345600},
      {"0.00005", 0},
      {"0.00015", 2},
      {"-0.00015", -2},
      {"0.000050000000001", 1},
      {"922337203685477.5807", MaxRaw},
      {"-922337203685477.58085", MinRaw},
  };
  for (const RoundingCase& c : cases) EXPECT_EQ(BcdToCurr(Bcd(c.Text)).Raw(), c.Expected) << c.Text;

  // The range applies after rounding. This is raw MaxRaw plus a half, and the even neighbour is
  // one past the maximum. At the negative end the same half rounds back to MinRaw, which is even,
  // and fits.
  EXPECT_THROW_MSG(BcdToCurr(Bcd("922337203685477.58075")), EOverflow,
                   "922337203685477.58075 is out of the currency range");
  EXPECT_THROW_MSG(BcdToCurr(Bcd(SixtyFourDigits)), EOverflow,
                   SixtyFourDigits + " is out of the currency range");
}

TEST_F(BcdMessages, ConvertsToInt64RoundingHalvesToEven) {
  const RoundingCase cases[] = {
      {"2.5", 2},
      {"3.5", 4},
      {"-2.5", -2},
      {"-3.5", -4},
      {"0.5", 0},
      {"0.50001", 1},
      {"9223372036854775807.4999", MaxRaw},
      {"-9223372036854775808.5", MinRaw},
  };
  for (const RoundingCase& c : cases) EXPECT_EQ(BcdToInt64(Bcd(c.Text)), c.Expected) << c.Text;

  // MaxRaw is odd, so its half rounds up and out of range, while .4999 above it still converts.
  EXPECT_THROW_MSG(BcdToInt64(Bcd("9223372036854775807.5")), EOverflow,
                   "9223372036854775807.5 is out of the 64-bit integer range");
  EXPECT_THROW_MSG(BcdToInt64(Bcd("-9223372036854775809")), EOverflow,
                   "-9223372036854775809 is out of the 64-bit integer range");
}

TEST_F(BcdMessages, ConvertsFromDoubleByItsShortestText) {
  struct Case {
    double Value;
    String Expected;
  };
  const Case cases[] = {
      {0.1, "0.1"},
      {-1234.5, "-1234.5"},
      {0.30000000000000004, "0.30000000000000004"},
      {1e20, "100000000000000000000"},
      {1.5e-10, "0.00000000015"},
      {1e63, "1" + Repeat('0', 63)},
      {1e-63, "0." + Repeat('0', 62) + "1"},
  };
  for (const Case& c : cases) EXPECT_EQ(Str(DoubleToBcd(c.Value)), c.Expected) << c.Value;
  ExpectLayout(DoubleToBcd(-0.0), TBcd());

  // Values too small raise as well and do not become zero. The message writes the number in
  // exponent form.
  const std::pair<double, const char*> outOfRange[] = {
      {std::nan(""), "NAN"}, {Infinity, "INF"}, {-Infinity, "-INF"},
      {1e64, "1E64"},        {1e-64, "1E-64"},  {-5e-324, "-5E-324"},
  };
  for (const auto& c : outOfRange) {
    EXPECT_THROW_MSG(
        DoubleToBcd(c.first), EOverflow,
        String(c.second) + " is out of the BCD range of 64 digits with at most 63 decimals");
  }
}

TEST(Bcd, ConvertsToTheNearestDouble) {
  // The C library's strtod is the reference for the nearest double. 9007199254740993 is 2^53 + 1,
  // halfway between two doubles, so it also checks the tie.
  for (const String& text : {String("0.1"), String("-1234.5"), String("9007199254740993"),
                             SixtyFourDigits, "0." + SixtyFourDigits.substr(0, 63)}) {
    EXPECT_EQ(BcdToDouble(Bcd(text)), std::strtod(text.c_str(), nullptr)) << text;
  }
  // These survive the trip because their shortest texts fit: -2.5e-40, for one, needs 41 decimals
  // of the 63.
  for (const double value : {1.0 / 3, 123456.789, -2.5e-40, 6.02214076e23}) {
    EXPECT_EQ(BcdToDouble(DoubleToBcd(value)), value);
  }
}

// The result has exactly the requested precision, filled with zeros on the left: 1.255 at 5 digits
// and 2 decimals rounds half to even to 1.26 and is stored as 00126. A negative value that rounds
// to zero loses its sign but, unlike TBcd(), keeps the field's precision and decimals.
TEST_F(BcdMessages, NormalizesToAFieldsPrecisionAndDecimals) {
  struct Case {
    const char* Text;
    Integer Precision;
    Integer Places;
    TBcd Expected;
  };
  const Case cases[] = {
      {"1.255", 5, 2, Layout(5, 2, {0x00, 0x12, 0x60})},
      {"1.245", 5, 2, Layout(5, 2, {0x00, 0x12, 0x40})},
      {"-1.2", 4, 2, Layout(4, 0x82, {0x01, 0x20})},
      {"12", 4, 2, Layout(4, 2, {0x12, 0x00})},
      {"-0.004", 3, 2, Layout(3, 2, {0x00, 0x00})},
      {"0.5", 1, 0, Layout(1, 0, {0x00})},
      {"1.5", 1, 0, Layout(1, 0, {0x20})},
      {"0.995", 3, 3, Layout(3, 3, {0x99, 0x50})},
      {"99.994", 4, 2, Layout(4, 2, {0x99, 0x99})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    ExpectLayout(NormalizeBcd(Bcd(c.Text), c.Precision, c.Places), c.Expected);
  }

  // Whether the value fits is decided after rounding: 99.995 becomes 100.00, five digits in a
  // field of four. The message still quotes the value before rounding.
  EXPECT_THROW_MSG(NormalizeBcd(Bcd("99.995"), 4, 2), EOverflow,
                   "99.995 does not fit in 4 digits with 2 decimals");
  EXPECT_THROW_MSG(NormalizeBcd(Bcd("-123"), 4, 2), EOverflow,
                   "-123 does not fit in 4 digits with 2 decimals");
  EXPECT_THROW_MSG(NormalizeBcd(Bcd("9.5"), 1, 0), EOverflow,
                   "9.5 does not fit in 1 digits with 0 decimals");

  // Decimals may not exceed the precision, nor 63, which is why 64 with 64 is refused.
  const std::pair<Integer, Integer> invalid[] = {{0, 0}, {65, 0}, {5, -1}, {5, 6}, {64, 64}};
  for (const auto& c : invalid) {
    EXPECT_THROW_MSG(NormalizeBcd(Bcd("1"), c.first, c.second), EInvalidArgument,
                     "Invalid BCD precision " + std::to_string(c.first) + " with " +
                         std::to_string(c.second) + " decimals");
  }
}

TEST(Bcd, RejectsMalformedLayoutsEverywhere) {
  struct Case {
    const char* Name;
    TBcd Value;
    const char* Message;
  };
  TBcd farPadding = Layout(1, 0, {0x10});
  // Byte 31 holds nibbles 62 and 63. Setting the last one shows that the check reads to the end of
  // the array even for a single digit.
  farPadding.Fraction[31] = 0x01;
  const Case cases[] = {
      {"no digits", Layout(0, 0, {}), "Invalid BCD layout: precision 0 is not between 1 and 64"},
      {"too many digits", Layout(65, 0, {}),
       "Invalid BCD layout: precision 65 is not between 1 and 64"},
      {"more decimals than digits", Layout(2, 3, {0x12}),
       "Invalid BCD layout: 3 decimals exceed precision 2"},
      {"reserved bit", Layout(1, 0x40, {0x10}),
       "Invalid BCD layout: reserved bit 6 of the sign byte is set"},
      {"low nibble not a digit", Layout(2, 0, {0x1A}),
       "Invalid BCD layout: nibble 1 holds 10, not a digit"},
      {"high nibble not a digit", Layout(1, 0x80, {0xF0}),
       "Invalid BCD layout: nibble 0 holds 15, not a digit"},
      {"unused low nibble", Layout(1, 0, {0x15}),
       "Invalid BCD layout: unused nibble 1 is not zero"},
      {"unused last nibble", farPadding, "Invalid BCD layout: unused nibble 63 is not zero"},
  };
  const TBcd one = Bcd("1");
  // Each layout goes through each of these uses and must give the same message. The malformed
  // value is the right operand for BcdAdd and BcdMultiply and the left one for BcdSubtract and
  // BcdCompare. The last four capture one by reference, so it must outlive the list.
  const std::vector<std::pair<const char*, std::function<void(const TBcd&)>>> uses = {
      {"CheckBcd", [](const TBcd& V) { CheckBcd(V); }},
      {"BcdToStr", [](const TBcd& V) { BcdToStr(V); }},
      {"BcdToCurr", [](const TBcd& V) { BcdToCurr(V); }},
      {"BcdToInt64", [](const TBcd& V) { BcdToInt64(V); }},
      {"BcdToDouble", [](const TBcd& V) { BcdToDouble(V); }},
      {"NormalizeBcd", [](const TBcd& V) { NormalizeBcd(V, 10, 2); }},
      {"BcdAdd", [&](const TBcd& V) { BcdAdd(one, V); }},
      {"BcdSubtract", [&](const TBcd& V) { BcdSubtract(V, one); }},
      {"BcdMultiply", [&](const TBcd& V) { BcdMultiply(one, V); }},
      {"BcdCompare", [&](const TBcd& V) { BcdCompare(V, one); }},
  };
  for (const Case& c : cases) {
    for (const auto& use : uses) {
      SCOPED_TRACE(String(c.Name) + " through " + use.first);
      EXPECT_THROW_MSG(use.second(c.Value), EInvalidArgument, c.Message);
    }
  }
}

}  // namespace
}  // namespace rtl
