/*
 * Checks FormatFloat by comparing its exact text for a table of pictures and values under the
 * invariant settings, then for two pictures under other separators. The table rows are independent
 * of each other, so a case is added as one more row.
 */
#include "rtl/db/number_format.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace rtl;

struct TFormatCase {
  const char* Pattern;
  double Value;
  const char* Expected;
};

TEST(FormatFloat, PicturePatterns) {
  // Ties go to the even digit (2.5 gives 2, 3.5 gives 4), and 1.005 gives 1.00 because the nearest
  // double lies just below it. The rounded value picks the section: -0.4 rounds to 0 under #,##0,
  // so the third section answers Zero.
  const TFormatCase cases[] = {
      {"#,##0.00", 1234.5, "1,234.50"},
      {"#,##0.00", 0, "0.00"},
      {"#,##0", 1e15, "1,000,000,000,000,000"},
      {"#,##0", -999, "-999"},
      {"0.###", 2.5, "2.5"},
      {"0.###", 2, "2"},
      {"#.##", 0.5, ".5"},
      {"0.0#", 3.14159, "3.14"},
      {"00", 123, "123"},
      {"000", 7, "007"},
      {"0#", 5, "05"},
      {"0", 2.5, "2"},
      {"0", 3.5, "4"},
      {"0.00", 1.005, "1.00"},
      {"0.00", -1.5, "-1.50"},
      {"0.00", -0.001, "0.00"},
      {"(000) 000-0000", 5551234567, "(555) 123-4567"},
      {"'No.' 000", 7, "No. 007"},
      {"\"#\"0", 5, "#5"},
      {"0%", 5, "5%"},
      {"#,##0;(#,##0)", -1234, "(1,234)"},
      {"#,##0;(#,##0)", 1234, "1,234"},
      {"#,##0;(#,##0);Zero", 0, "Zero"},
      {"#,##0;(#,##0);Zero", -0.4, "Zero"},
      {"0.0;", -2, "-2.0"},
      {"0.0;;nil", 0, "nil"},
      {"0.00E+00", 12345, "1.23E+04"},
      {"0.00E+00", 0.000123, "1.23E-04"},
      {"0.00E-00", 12345, "1.23E04"},
      {"0.00e-0", 0.00012345, "1.23e-4"},
      {"0.###E+0", 1500, "1.5E+3"},
      {"00.0E+0", 12345, "12.3E+3"},
      {"0.0E+0", 0, "0.0E+0"},
      {"", 1.0 / 3, "0.333333333333333"},
      {"#,##0.00", INFINITY, "INF"},
  };
  for (const TFormatCase& c : cases) {
    SCOPED_TRACE(c.Pattern);
    SCOPED_TRACE(c.Value);
    EXPECT_EQ(FormatFloat(c.Pattern, c.Value, TFormatSettings::Invariant()), c.Expected);
  }
  EXPECT_EQ(FormatFloat("0.0", std::nan(""), TFormatSettings::Invariant()), "NAN");
}

TEST(FormatFloat, SeparatorsComeFromTheSettings) {
  TFormatSettings settings = TFormatSettings::Invariant();
  settings.DecimalSeparator = u',';
  settings.ThousandSeparator = u'\u00A0';  // a no-break space, two bytes of UTF-8
  // The picture is written with ',' and '.' whatever the settings; only the output takes the
  // settings' characters.
  EXPECT_EQ(FormatFloat("#,##0.00", 1234567.891, settings), "1\u00A0234\u00A0567,89");
  EXPECT_EQ(FormatFloat("0.00E+00", 12345, settings), "1,23E+04");
}

}  // namespace
