/*
 * Checks the text that FormatArray and Format write for a format string with its arguments, and
 * the EConvertError message that a bad format or a bad argument gives. Most tests hand a table of
 * rows to ExpectFormats, which sends each row through FormatCase and compares the result under one
 * TFormatSettings, the invariant one unless the caller passes another. Tests that change the
 * process-wide settings first take a TFormatSettingsGuard, so later tests find the old values
 * again. The error tables call FormatArray directly, because their outcome is an exception and not
 * a text.
 */
#include "rtl/system/format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "rtl/system/exceptions.h"
#include "rtl/system/variant.h"
#include "testing/expect_throw.h"

namespace rtl {
namespace {

// One row of a table. Name only labels a failure, and Expected is compared byte for byte, so
// characters outside ASCII stand there in UTF-8.
struct TFormatCase {
  const char* Name;
  const char* Fmt;
  // Each value in the braces becomes a TVarRec of its own kind, so 42, 42u, 1.5 and "x" exercise
  // different argument kinds within one table.
  std::vector<TVarRec> Args;
  const char* Expected;
};

// A row without arguments passes a count of 0, and data() may then be null, so such a row also
// checks that the count alone decides what is read.
String FormatCase(const TFormatCase& Case, const TFormatSettings& Settings) {
  return FormatArray(Case.Fmt, Case.Args.data(), Case.Args.size(), Settings);
}

// EXPECT_EQ does not end the test, so one failing row does not hide the results of the rows after
// it.
void ExpectFormats(const std::vector<TFormatCase>& Cases,
                   const TFormatSettings& Settings = TFormatSettings::Invariant()) {
  for (const TFormatCase& c : Cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(FormatCase(c, Settings), c.Expected);
  }
}

// The ends of the 64-bit ranges, where a detour through a double or a plain negation would lose
// the value: -MinInt64 does not fit in Int64.
constexpr Int64 MinInt64 = std::numeric_limits<Int64>::min();
constexpr Int64 MaxInt64 = std::numeric_limits<Int64>::max();
constexpr UInt64 MaxUInt64 = std::numeric_limits<UInt64>::max();

// A doubled percent sign writes one and takes no argument. "%%%%%d%%" therefore reads as %%, %%,
// %d, %% and gives "%%7%" for 7.
TEST(Format, CopiesTextAndPercentSigns) {
  ExpectFormats({
      {"empty", "", {}, ""},
      {"plain", "no directives", {}, "no directives"},
      {"percent", "100%%", {}, "100%"},
      {"percents", "%%%%%d%%", {7}, "%%7%"},
      {"extra arguments are ignored", "%d", {1, 2, 3}, "1"},
      {"column name", "%s_%d", {"_Values", 3}, "_Values_3"},
      {"caption",
       "%s%s%s.DataPacket Assign",
       {"Form1", ".", "Data1"},
       "Form1.Data1.DataPacket Assign"},
  });
}

// Precision is the least number of digits, not counting the sign, and width then pads the finished
// text with blanks: "%6.3d" makes 7 into "007" and puts three blanks before it. %u and %x show a
// negative argument as 64 bits even when it came as an int, so -1 gives 2^64-1. %d goes by the
// argument's own signedness, so MaxUInt64 does not turn into -1.
TEST(Format, IntegerDirectives) {
  ExpectFormats({
      {"d", "%d", {42}, "42"},
      {"d negative", "%d", {-42}, "-42"},
      {"d width", "[%5d]", {42}, "[   42]"},
      {"d left", "[%-5d]", {42}, "[42   ]"},
      {"d width narrower than text", "[%1d]", {12345}, "[12345]"},
      {"d precision pads digits after the sign", "%.4d", {-42}, "-0042"},
      {"d width and precision", "[%6.3d]", {7}, "[   007]"},
      {"d zero precision", "%.0d", {0}, "0"},
      {"d upper case type", "%D", {5}, "5"},
      {"u", "%u", {42u}, "42"},
      {"u negative is two's complement", "%u", {-1}, "18446744073709551615"},
      {"x", "%x", {255}, "FF"},
      {"x upper case type", "%X", {48879}, "BEEF"},
      {"x precision", "%.4x", {255}, "00FF"},
      {"x negative is two's complement", "%x", {-1}, "FFFFFFFFFFFFFFFF"},
      {"d min", "%d", {MinInt64}, "-9223372036854775808"},
      {"d max", "%d", {MaxInt64}, "9223372036854775807"},
      {"d unsigned max", "%d", {MaxUInt64}, "18446744073709551615"},
      {"u min", "%u", {MinInt64}, "9223372036854775808"},
      {"x max", "%x", {MaxUInt64}, "FFFFFFFFFFFFFFFF"},
      {"small kinds",
       "%d %d %u %u",
       {static_cast<short>(-3), static_cast<signed char>(-4), static_cast<unsigned short>(5),
        static_cast<unsigned char>(6)},
       "-3 -4 5 6"},
  });
}

// %f and %n round the exact binary value, and only a true tie goes to the even digit: 2.5 gives 2
// and 3.5 gives 4, but 1.005 is stored slightly below its decimal spelling and gives 1.00. For %e
// and %g the precision counts significant digits, so "%.3e" of 12345.678 is 1.23E+004.
TEST(Format, FloatDirectives) {
  // Integer arguments must not pass through a double: MaxInt64 would come out ending in 808
  // instead of 807. Grouping comes after rounding, as 999.999 becomes "1,000.00". NAN and INF
  // ignore the precision but still take the width.
  ExpectFormats({
      {"f default two decimals", "%f", {3.14159}, "3.14"},
      {"f precision", "%.3f", {2.0}, "2.000"},
      {"f zero precision", "%.0f", {1234.5678}, "1235"},
      {"f dot without digits is zero", "%.f", {7.6}, "8"},
      {"f ties to even", "%.0f %.0f", {2.5, 3.5}, "2 4"},
      {"f exact binary value", "%.2f", {1.005}, "1.00"},
      {"f width", "[%8.2f]", {-1.5}, "[   -1.50]"},
      {"f left", "[%-8.1f]", {1.25}, "[1.2     ]"},
      {"f rounded to zero has no sign", "%.2f", {-0.001}, "0.00"},
      {"f large", "%.1f", {1e20}, "100000000000000000000.0"},
      {"f many decimals", "%.20f", {0.1}, "0.10000000000000000555"},
      {"f integer argument", "%f", {7}, "7.00"},
      {"f integer argument exact", "%.0f", {MaxInt64}, "9223372036854775807"},
      {"f unsigned argument", "%.1f", {MaxUInt64}, "18446744073709551615.0"},
      {"f single", "%.1f", {0.25f}, "0.2"},
      {"e default", "%e", {1.5}, "1.50000000000000E+000"},
      {"e precision", "%.3e", {12345.678}, "1.23E+004"},
      {"e negative exponent", "%.3e", {-0.000123}, "-1.23E-004"},
      {"e zero", "%.2e", {0.0}, "0.0E+000"},
      {"e integer argument", "%.2e", {1500}, "1.5E+003"},
      {"g", "%g", {0.1}, "0.1"},
      {"g large", "%g", {1.5e20}, "1.5E20"},
      {"g small", "%g", {2e-7}, "2E-7"},
      {"g precision", "%.3g", {1234.5}, "1.23E3"},
      {"g default fifteen digits", "%g", {1.0 / 3}, "0.333333333333333"},
      {"g smallest plain", "%g", {1e-5}, "0.00001"},
      {"n", "%n", {1234567.891}, "1,234,567.89"},
      {"n small", "%n", {999.999}, "1,000.00"},
      {"n negative", "%.1n", {-1234.56}, "-1,234.6"},
      {"n no decimals", "%.0n", {1e6}, "1,000,000"},
      {"n integer argument", "%.0n", {MinInt64}, "-9,223,372,036,854,775,808"},
      {"n width", "[%12n]", {1234.5}, "[    1,234.50]"},
      {"nan",
       "%f %e %g %n",
       {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()},
       "NAN NAN NAN NAN"},
      {"infinities",
       "%f %.3e %n",
       {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::infinity()},
       "INF -INF INF"},
      {"infinity width", "[%5f]", {std::numeric_limits<double>::infinity()}, "[  INF]"},
  });
}

// Width and precision count characters, not bytes: the two-byte \xC3\xA9 in "[%4s]" gets three
// blanks, and "%.2s" keeps four bytes of a text of such characters. The cut comes before the
// padding, so "%-4.2s" of "abcdef" gives "ab" and two blanks.
TEST(Format, TextDirectives) {
  // Both texts are locals of the whole test, so they stay valid while the rows are used, however a
  // TVarRec refers to them.
  const String text = "abc";
  const WideString wide = u"wide \u00e9";
  ExpectFormats({
      {"s", "%s", {"abc"}, "abc"},
      {"s string", "<%s>", {text}, "<abc>"},
      {"s empty", "[%s]", {""}, "[]"},
      {"s null pointer is empty", "[%s]", {static_cast<const char*>(nullptr)}, "[]"},
      {"s width", "[%5s]", {"ab"}, "[   ab]"},
      {"s left", "[%-5s]", {"ab"}, "[ab   ]"},
      {"s precision cuts", "%.2s", {"abcdef"}, "ab"},
      {"s precision longer than text", "%.9s", {"abc"}, "abc"},
      {"s width and precision", "[%-4.2s]", {"abcdef"}, "[ab  ]"},
      {"s wide", "%s", {wide}, "wide \xC3\xA9"},
      {"s wide view", "%s", {std::u16string_view(u"\U0001F600")}, "\xF0\x9F\x98\x80"},
      {"s width counts characters", "[%4s]", {"\xC3\xA9"}, "[   \xC3\xA9]"},
      {"s precision keeps characters whole",
       "%.2s",
       {"\xC3\xA9\xC3\xA8\xC3\xAA"},
       "\xC3\xA9\xC3\xA8"},
      {"s four-byte character", "[%-3.1s]", {"\xF0\x9F\x98\x80x"}, "[\xF0\x9F\x98\x80  ]"},
      {"s boolean", "%s/%s", {true, false}, "True/False"},
      {"s upper case type", "%S", {"x"}, "x"},
      {"argument text is never a format", "%s|%s", {"%d%s%", "100%"}, "%d%s%|100%"},
  });
}

// A pointer is written as sixteen upper-case hexadecimal digits with leading zeros and no prefix,
// so null is sixteen zeros and a width of 18 adds two blanks.
TEST(Format, PointerDirective) {
  int target = 0;
  const void* pointer = &target;
  const String expected = [&] {
    String digits;
    // Takes four bits at a time from the top, shifts 60 down to 0, which makes sixteen digits
    // without using the formatter under test. The first shift relies on std::uintptr_t having 64
    // bits.
    for (int shift = 60; shift >= 0; shift -= 4) {
      digits += "0123456789ABCDEF"[(reinterpret_cast<std::uintptr_t>(pointer) >> shift) & 0xF];
    }
    return digits;
  }();
  EXPECT_EQ(Format("%p", {pointer}), expected);
  EXPECT_EQ(Format("%p", {static_cast<const void*>(nullptr)}), "0000000000000000");
  EXPECT_EQ(Format("[%18p]", {static_cast<const void*>(nullptr)}), "[  0000000000000000]");
}

// Stars take their arguments in the order width, precision, value: {5, 2, "abcdef"} under "%*.*s"
// cuts to "ab" and pads to five. A width of -4 means left-justified in 4, and a negative precision
// brings back the default, two decimals for %f. In "%1:*d" the index moves the position first, so
// the width is 4, the value 5, and 99 is skipped.
TEST(Format, StarTakesWidthAndPrecisionFromArguments) {
  ExpectFormats({
      {"width", "[%*d]", {5, 42}, "[   42]"},
      {"left width", "[%-*d]", {4, 7}, "[7   ]"},
      {"negative width justifies left", "[%*d]", {-4, 7}, "[7   ]"},
      {"precision", "%.*f", {3, 2.0}, "2.000"},
      {"negative precision is none", "%.*f", {-1, 2.0}, "2.00"},
      {"width and precision", "[%*.*s]", {5, 2, "abcdef"}, "[   ab]"},
      {"unsigned width", "[%*d]", {3u, 1}, "[  1]"},
      {"after an index", "[%1:*d]", {99, 4, 5}, "[   5]"},
  });
}

// Indexes count from 0 and also move the position for the directives that follow. With a, b, c,
// "%1:s %s %0:s %s" takes b, then c, jumps back to a, and goes on with b.
TEST(Format, IndexChoosesTheArgument) {
  ExpectFormats({
      {"swap", "%1:s %0:s", {"a", "b"}, "b a"},
      {"repeat", "%0:s%0:s%0:s", {"x"}, "xxx"},
      {"continues after the index", "%1:s %s %0:s %s", {"a", "b", "c"}, "b c a b"},
      {"index with flags", "[%0:-3d][%0:3d]", {1}, "[1  ][  1]"},
      {"index with precision", "%1:.1f", {0, 2.25}, "2.2"},
  });
}

TEST(Format, VariantArguments) {
  // VarToStr writes numbers with the process-wide settings.
  TFormatSettingsGuard keep;
  // Under an environment with a decimal comma, the row for the double would otherwise read "2,5".
  FormatSettings() = TFormatSettings::Invariant();
  const Variant integer = 42;
  const Variant big = std::numeric_limits<unsigned long long>::max();
  const Variant real = 2.5;
  // The %s inside the value must come out as it is, since inserted text is not scanned for
  // directives.
  const Variant text = "t%s";
  const Variant null = Null();
  // A default-constructed variant is a separate case from Null(); %s writes both as an empty text.
  const Variant empty;
  const Variant boolean = true;
  ExpectFormats({
      {"s of an integer", "%s", {integer}, "42"},
      {"s of a double", "%s", {real}, "2.5"},
      {"s of a text", "%s", {text}, "t%s"},
      {"s of null", "[%s]", {null}, "[]"},
      {"s of empty", "[%s]", {empty}, "[]"},
      {"s of a Boolean", "%s", {boolean}, "True"},
      {"d of an integer", "%5d", {integer}, "   42"},
      {"u of an unsigned", "%u", {big}, "18446744073709551615"},
      {"x of an integer", "%x", {integer}, "2A"},
      {"f of an integer", "%.1f", {integer}, "42.0"},
      {"f of a double", "%f", {real}, "2.50"},
      {"e of a double", "%.2e", {real}, "2.5E+000"},
      {"width from a variant", "[%*d]", {Variant(3), 1}, "[  1]"},
  });
}

// The fields not set here keep the defaults of TFormatSettings.
TFormatSettings Separators(WideChar Decimal, WideChar Thousand) {
  TFormatSettings settings;
  settings.DecimalSeparator = Decimal;
  settings.ThousandSeparator = Thousand;
  return settings;
}

// Only %n groups its digits; %f, %e and %g use just the decimal separator, and %d uses neither.
TEST(Format, UsesTheSettingsSeparators) {
  ExpectFormats({{"f", "%.2f", {3.14159}, "3,14"},
                 {"n", "%n", {1234567.891}, "1.234.567,89"},
                 {"e", "%.2e", {1.5}, "1,5E+000"},
                 {"g", "%g", {0.25}, "0,25"},
                 {"d is not grouped", "%d", {1234567}, "1234567"}},
                Separators(u',', u'.'));

  // Separators outside ASCII are written as UTF-8; widths count them as one character.
  ExpectFormats({{"n no-break space", "[%13.2n]", {1234567.891}, "[ 1\u00A0234\u00A0567,89]"}},
                Separators(u',', u'\u00A0'));
  // U+066B takes two bytes in UTF-8, so the number has four characters but five bytes. The one
  // blank in the expected text shows that the width of 5 was applied to characters.
  ExpectFormats({{"f arabic", "[%5.2f]", {3.14159}, "[ 3\u066B14]"},
                 {"n arabic", "%.1n", {-1234.5}, "-1\u066C234\u066B5"}},
                Separators(u'\u066B', u'\u066C'));
}

// The middle blank of the expected text comes from the format and the next one is the thousand
// separator: "1,5", then "1 234,00".
TEST(Format, WithoutSettingsUsesTheProcessWideOnes) {
  TFormatSettingsGuard keep;
  FormatSettings().DecimalSeparator = u',';
  FormatSettings().ThousandSeparator = u' ';
  EXPECT_EQ(Format("%.1f %n", {1.5, 1234.0}), "1,5 1 234,00");
}

// There are two messages: one for an argument that is not there, one for a malformed directive or
// an argument of the wrong kind. Both quote the whole format string, not just the directive at
// fault.
TEST(Format, ErrorsNameTheFormat) {
  // In the last row the single argument 5 is used up as the width, which leaves none for the
  // value.
  const struct {
    const char* Name;
    const char* Fmt;
    std::vector<TVarRec> Args;
    const char* Message;
  } missing[] = {
      {"no argument", "%d", {}, "No argument for format '%d'"},
      {"too few", "%s and %s", {"a"}, "No argument for format '%s and %s'"},
      {"index past the end", "%3:s", {"a", "b"}, "No argument for format '%3:s'"},
      {"star without argument", "%*d", {}, "No argument for format '%*d'"},
      {"star without value", "%*d", {5}, "No argument for format '%*d'"},
  };
  for (const auto& c : missing) {
    SCOPED_TRACE(c.Name);
    EXPECT_THROW_MSG(FormatArray(c.Fmt, c.Args.data(), c.Args.size(), TFormatSettings()),
                     EConvertError, c.Message);
  }

  int target = 0;
  const void* pointer = &target;
  const Variant text = "7";
  const Variant boolean = true;
  const Variant null = Null();
  // Arguments are not converted to suit a directive: "1" is refused by %d, 1 by %s, and a variant
  // holding the text "7" by %d. "%5%" has no arguments and still gives this message, so a bad
  // directive is reported before a missing argument. Both huge widths exceed a 32-bit int and must
  // raise instead of wrapping round.
  const struct {
    const char* Name;
    const char* Fmt;
    std::vector<TVarRec> Args;
  } invalid[] = {
      {"percent at the end", "abc%", {1}},
      {"unknown directive", "%y", {1}},
      {"percent with width", "%5%", {}},
      {"flag without type", "%-", {1}},
      {"width without type", "%5", {1}},
      {"precision without type", "%.2", {1}},
      {"index without type", "%0:", {1}},
      {"d of a float", "%d", {1.5}},
      {"d of text", "%d", {"1"}},
      {"d of a Boolean", "%d", {true}},
      {"d of a pointer", "%d", {pointer}},
      {"x of a float", "%x", {1.0}},
      {"f of text", "%f", {"1.5"}},
      {"e of a Boolean", "%e", {false}},
      {"s of an integer", "%s", {1}},
      {"s of a float", "%s", {1.5}},
      {"s of a pointer", "%s", {pointer}},
      {"p of an integer", "%p", {1}},
      {"star of text", "%*d", {"5", 1}},
      {"star of a float", "%.*f", {2.0, 1.0}},
      {"d of a text variant", "%d", {text}},
      {"d of a Boolean variant", "%d", {boolean}},
      {"f of a null variant", "%f", {null}},
      {"huge width", "%99999999999d", {1}},
      {"huge star width", "%*d", {Int64{1} << 40, 1}},
  };
  for (const auto& c : invalid) {
    SCOPED_TRACE(c.Name);
    // The expected message is joined by hand, so it does not depend on the formatting under test.
    EXPECT_THROW_MSG(FormatArray(c.Fmt, c.Args.data(), c.Args.size(), TFormatSettings()),
                     EConvertError,
                     String("Format '") + c.Fmt + "' invalid or incompatible with argument");
  }
}

// The exception constructor formats its message; the format text is an argument there and
// must reach the message unchanged.
TEST(Format, ExceptionMessagesFormatTheirArguments) {
  // Formatting the finished message a second time would read the inserted "%d%%" as directives and
  // spoil it.
  EXPECT_THROW_MSG(throw EConvertError("'%s' and %d", {"%d%%", 5}), EConvertError, "'%d%%' and 5");
  EXPECT_THROW_MSG(Format("100% sure", {}), EConvertError,
                   "Format '100% sure' invalid or incompatible with argument");
}

}  // namespace
}  // namespace rtl
