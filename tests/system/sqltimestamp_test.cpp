/*
 * Checks SQL time stamps kept as separate calendar and clock fields, with and without a zone
 * offset: which values are valid, how they order, and how they convert to day counts, UTC and
 * text. Most tests walk a table of cases built with Stamp and Offset, and stream a few values to
 * identify the failing row. The all-zero stamp runs through the tests as the null value: it is
 * valid, converts to 0.0 and to empty text, and ranks before real dates. The text tests share a
 * fixture that fixes the format settings, so that their expected strings hold whatever the process
 * defaults are.
 */
#include "rtl/system/sqltimestamp.h"

#include <gtest/gtest.h>

#include "rtl/system/exceptions.h"
#include "testing/expect_throw.h"

namespace rtl {
namespace {

// Clock parts left out mean midnight. Nothing is validated here, so the tables can build
// impossible stamps such as February 30. Fractions count milliseconds: 250 is a quarter of a
// second, and 1000 is already out of range.
TSQLTimeStamp Stamp(SmallInt Year, Word Month, Word Day, Word Hour = 0, Word Minute = 0,
                    Word Second = 0, LongWord Fractions = 0) {
  return {Year, Month, Day, Hour, Minute, Second, Fractions};
}

// Attaches an offset without moving the clock fields, which stay local time. Hour and Minute both
// carry the sign, so three and a half hours behind UTC is written -3, -30.
TSQLTimeStampOffset Offset(const TSQLTimeStamp& Local, SmallInt Hour, SmallInt Minute) {
  return {Local.Year,   Local.Month,     Local.Day, Local.Hour, Local.Minute,
          Local.Second, Local.Fractions, Hour,      Minute};
}

// The same wording is expected for refused fields and for unreadable text, with the whole
// offending value quoted. Changing the message affects both groups of tests.
std::string InvalidStamp(const std::string& Text) {
  return "'" + Text + "' is not a valid SQL time stamp";
}

// Years run from 1 to 9999, and the leap rule is the Gregorian one: 2024 has a February 29, 1900
// does not, since a century year must be divisible by 400. Year 0 passes when all fields are zero,
// but one millisecond added to that null stamp makes it invalid.
TEST(SQLTimeStamp, ValidStamps) {
  const struct {
    // This member hides the helper of the same name inside the struct alone; the rows below are
    // outside that scope and still call the function.
    TSQLTimeStamp Stamp;
    bool Valid;
  } cases[] = {
      {TSQLTimeStamp{}, true},
      {Stamp(2026, 12, 22, 16, 30, 15, 250), true},
      {Stamp(2024, 2, 29), true},
      {Stamp(1, 1, 1), true},
      {Stamp(9999, 12, 31, 23, 59, 59, 999), true},
      {Stamp(2026, 2, 29), false},
      {Stamp(1900, 2, 29), false},
      {Stamp(2026, 4, 31), false},
      {Stamp(2026, 0, 1), false},
      {Stamp(2026, 13, 1), false},
      {Stamp(2026, 1, 0), false},
      {Stamp(2026, 1, 1, 24), false},
      {Stamp(2026, 1, 1, 0, 60), false},
      {Stamp(2026, 1, 1, 0, 0, 60), false},
      {Stamp(2026, 1, 1, 0, 0, 0, 1000), false},
      {Stamp(0, 1, 1), false},
      {Stamp(0, 0, 0, 0, 0, 0, 1), false},
      {Stamp(-1, 1, 1), false},
      {Stamp(10000, 1, 1), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsValidSQLTimeStamp(c.Stamp), c.Valid) << c.Stamp.Year << "-" << c.Stamp.Month;
  }
}

// An offset is judged as a whole: 14:00 is the limit either way, so 14:01 fails although 14 and 1
// are each acceptable. Minutes stay below 60 in size and may not have the opposite sign to a
// non-zero hour, which is why 1, -30 fails and 0, -30 passes.
TEST(SQLTimeStamp, ValidOffsets) {
  const TSQLTimeStamp local = Stamp(2026, 12, 22, 16, 30);
  const struct {
    SmallInt Hour, Minute;
    bool Valid;
  } cases[] = {
      {0, 0, true},    {14, 0, true},   {-14, 0, true}, {5, 30, true},    {-9, -30, true},
      {0, -30, true},  {0, 59, true},   {14, 1, false}, {-14, -1, false}, {15, 0, false},
      {1, -30, false}, {-1, 30, false}, {0, 60, false}, {0, -60, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsValidSQLTimeStampOffset(Offset(local, c.Hour, c.Minute)), c.Valid)
        << c.Hour << ":" << c.Minute;
  }
  EXPECT_TRUE(IsValidSQLTimeStampOffset(TSQLTimeStampOffset{}));
  // An offset alone is not the null stamp.
  EXPECT_FALSE(IsValidSQLTimeStampOffset(Offset(TSQLTimeStamp{}, 1, 0)));
  // A good offset does not make up for an impossible local date.
  EXPECT_FALSE(IsValidSQLTimeStampOffset(Offset(Stamp(2026, 2, 30), 1, 0)));
}

// Day 0 is 1899-12-30 and the fraction is the time of day: 16:30 is 990 of 1440 minutes, or
// 0.6875. Before day 0 the fraction still counts forward from midnight, so 06:00 on 1899-12-29 is
// -1.25 and not -0.75.
TEST(SQLTimeStamp, ConvertsWithDateTime) {
  const struct {
    TSQLTimeStamp Stamp;
    double Days;
  } cases[] = {
      {Stamp(2026, 12, 22, 16, 30), 46378.6875},
      {Stamp(1899, 12, 30), 0.0},
      {Stamp(1899, 12, 29, 6), -1.25},
      {Stamp(1, 1, 1), -693593.0},
      {Stamp(9999, 12, 31, 23, 59, 59, 999), 2958465.0 + 86399999.0 / MSecsPerDay},
      {Stamp(2024, 2, 29, 0, 0, 0, 1), 45351.0 + 1.0 / MSecsPerDay},
  };
  for (const auto& c : cases) {
    // The day counts are compared exactly, without a tolerance. The way back must recover the very
    // millisecond, even at the end of year 9999 where a double has the least precision to spare.
    EXPECT_EQ(SQLTimeStampToDateTime(c.Stamp).Value(), c.Days) << c.Days;
    EXPECT_EQ(DateTimeToSQLTimeStamp(TDateTime(c.Days)), c.Stamp) << c.Days;
    // The offset is attached and not applied: the day count is taken as local time, so the clock
    // fields equal those of the plain stamp, and converting back ignores the offset again.
    const TSQLTimeStampOffset withOffset = DateTimeToSQLTimeStampOffset(TDateTime(c.Days), -3, -30);
    EXPECT_EQ(withOffset, Offset(c.Stamp, -3, -30)) << c.Days;
    EXPECT_EQ(SQLTimeStampOffsetToDateTime(withOffset).Value(), c.Days) << c.Days;
  }
  // Null is kept out of the table because it cannot make the round trip: it gives 0.0, and 0.0
  // reads back as 1899-12-30.
  EXPECT_EQ(SQLTimeStampToDateTime(TSQLTimeStamp{}).Value(), 0.0);
  EXPECT_EQ(SQLTimeStampOffsetToDateTime(TSQLTimeStampOffset{}).Value(), 0.0);
}

TEST(SQLTimeStamp, InvalidStampsAndOffsetsAreRefused) {
  // Several fields are wrong at once. The message must show them as they are, neither normalised
  // nor cut: 1500 keeps its four digits although fractions are padded to three.
  const TSQLTimeStamp bad = Stamp(2026, 2, 30, 25, 0, 0, 1500);
  const std::string badText = "2026-02-30 25:00:00.1500";
  EXPECT_THROW_MSG(SQLTimeStampToDateTime(bad), EConvertError, InvalidStamp(badText));
  EXPECT_THROW_MSG(SQLTimeStampToSQLTimeStampOffset(bad), EConvertError, InvalidStamp(badText));
  EXPECT_THROW_MSG(SQLTimeStampCompare(bad, Stamp(2026, 1, 1)), EConvertError,
                   InvalidStamp(badText));
  EXPECT_THROW_MSG(SQLTimeStampToStr("", bad), EConvertError, InvalidStamp(badText));
  // The sign precedes the zero padding, so -5 is written as -0005.
  EXPECT_THROW_MSG(SQLTimeStampToDateTime(Stamp(-5, 1, 1)), EConvertError,
                   InvalidStamp("-0005-01-01 00:00:00.000"));

  const TDateTime day = EncodeDate(2026, 12, 22);
  // The texts show how a refused offset is spelled. The sign normally stands before the hour;
  // minutes show a sign of their own when it contradicts the hour, so 1, -30 becomes +01:-30.
  const struct {
    SmallInt Hour, Minute;
    const char* Text;
  } offsets[] = {{15, 0, "2026-12-22 00:00:00.000 +15:00"},
                 {1, -30, "2026-12-22 00:00:00.000 +01:-30"},
                 {-1, 30, "2026-12-22 00:00:00.000 -01:+30"},
                 {0, 75, "2026-12-22 00:00:00.000 +00:75"}};
  for (const auto& c : offsets) {
    EXPECT_THROW_MSG(DateTimeToSQLTimeStampOffset(day, c.Hour, c.Minute), EConvertError,
                     InvalidStamp(c.Text));
    const TSQLTimeStampOffset stamp = Offset(Stamp(2026, 12, 22), c.Hour, c.Minute);
    EXPECT_THROW_MSG(SQLTimeStampOffsetToUTC(stamp), EConvertError, InvalidStamp(c.Text));
    EXPECT_THROW_MSG(SQLTimeStampOffsetToSQLTimeStamp(stamp), EConvertError, InvalidStamp(c.Text));
  }
  // This is the day after 9999-12-31, which is 2958465. The failure comes from decoding the date,
  // before there are fields to quote, hence the different message.
  EXPECT_THROW_MSG(DateTimeToSQLTimeStamp(TDateTime(2958466.0)), EConvertError,
                   "Invalid argument to date decode");
}

// Changing the form adds a zero offset or drops the one present; the clock does not move. Dropping
// -09:30 leaves 16:30:15.250 as it was, unlike the conversion to UTC tested below.
TEST(SQLTimeStamp, ConvertsBetweenTheForms) {
  const TSQLTimeStamp local = Stamp(2026, 12, 22, 16, 30, 15, 250);
  EXPECT_EQ(SQLTimeStampToSQLTimeStampOffset(local), Offset(local, 0, 0));
  EXPECT_EQ(SQLTimeStampOffsetToSQLTimeStamp(Offset(local, -9, -30)), local);
  EXPECT_EQ(SQLTimeStampToSQLTimeStampOffset(TSQLTimeStamp{}), TSQLTimeStampOffset{});
}

TEST(SQLTimeStamp, ConvertsToUTC) {
  const struct {
    TSQLTimeStampOffset Local;
    TSQLTimeStamp UTC;
  } cases[] = {
      {Offset(Stamp(2026, 12, 22, 16, 30), 0, 0), Stamp(2026, 12, 22, 16, 30)},
      {Offset(Stamp(2026, 12, 22, 1, 30), 2, 0), Stamp(2026, 12, 21, 23, 30)},
      {Offset(Stamp(2026, 12, 31, 20, 0, 0, 5), -5, -30), Stamp(2027, 1, 1, 1, 30, 0, 5)},
      {Offset(Stamp(2024, 3, 1, 0, 15), 0, 30), Stamp(2024, 2, 29, 23, 45)},
      {Offset(Stamp(1899, 12, 30, 3), 14, 0), Stamp(1899, 12, 29, 13)},
      {Offset(Stamp(1, 1, 1, 12), 12, 0), Stamp(1, 1, 1)},
      {Offset(Stamp(9999, 12, 31, 12), -11, -59), Stamp(9999, 12, 31, 23, 59)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SQLTimeStampOffsetToUTC(c.Local), Offset(c.UTC, 0, 0)) << c.Local.Hour;
  }
  EXPECT_EQ(SQLTimeStampOffsetToUTC(TSQLTimeStampOffset{}), TSQLTimeStampOffset{});
  // Stamp and offset are each valid here, but 00:30 less one hour falls before year 1. The text
  // therefore names the range instead of calling the stamp invalid; the next check does the same
  // for year 10000.
  EXPECT_THROW_MSG(SQLTimeStampOffsetToUTC(Offset(Stamp(1, 1, 1, 0, 30), 1, 0)), EConvertError,
                   "'0001-01-01 00:30:00.000 +01:00' lies outside years 1 to 9999 in UTC");
  EXPECT_THROW_MSG(SQLTimeStampOffsetToUTC(Offset(Stamp(9999, 12, 31, 23), -2, 0)), EConvertError,
                   "'9999-12-31 23:00:00.000 -02:00' lies outside years 1 to 9999 in UTC");
}

TEST(SQLTimeStamp, ComparesInstants) {
  const TSQLTimeStamp noon = Stamp(2026, 12, 22, 12);
  // Order follows the instant: noon at +02:00 is 10:00 UTC and so precedes 11:00 UTC. The first
  // day of year 1 at +14:00 lies before year 1 in UTC, where the conversion to UTC refuses to go,
  // yet it must still compare, and rank after null.
  const struct {
    TSQLTimeStampOffset A, B;
    int Expected;
  } cases[] = {
      // The same instant in different zones.
      {Offset(noon, 0, 0), Offset(Stamp(2026, 12, 22, 17, 30), 5, 30), 0},
      {Offset(noon, 1, 0), Offset(Stamp(2026, 12, 21, 22), -13, 0), 0},
      {Offset(Stamp(2027, 1, 1, 0, 30), 14, 0), Offset(Stamp(2026, 12, 31, 10, 30), 0, 0), 0},
      // An earlier local time can be the later instant.
      {Offset(noon, 2, 0), Offset(Stamp(2026, 12, 22, 11), 0, 0), -1},
      {Offset(noon, -2, 0), Offset(Stamp(2026, 12, 22, 13), 0, 0), 1},
      {Offset(noon, 0, 0), Offset(Stamp(2026, 12, 22, 12, 0, 0, 1), 0, 0), -1},
      // The null stamp ranks first.
      {TSQLTimeStampOffset{}, Offset(Stamp(1, 1, 1), 14, 0), -1},
      {Offset(Stamp(1, 1, 1), 14, 0), TSQLTimeStampOffset{}, 1},
      {TSQLTimeStampOffset{}, TSQLTimeStampOffset{}, 0},
  };
  for (const auto& c : cases) {
    // The result is compared as it stands, so the functions must return exactly -1, 0 or 1.
    // Swapping the arguments must flip the sign.
    EXPECT_EQ(SQLTimeStampOffsetCompare(c.A, c.B), c.Expected) << c.A.Hour << " " << c.B.Hour;
    EXPECT_EQ(SQLTimeStampOffsetCompare(c.B, c.A), -c.Expected) << c.A.Hour << " " << c.B.Hour;
  }

  const struct {
    TSQLTimeStamp A, B;
    int Expected;
  } plain[] = {
      {noon, noon, 0},
      {noon, Stamp(2026, 12, 22, 12, 0, 0, 1), -1},
      {Stamp(2026, 12, 31, 23, 59), Stamp(2027, 1, 1), -1},
      {Stamp(2026, 2, 1), Stamp(2026, 1, 31), 1},
      {TSQLTimeStamp{}, Stamp(1, 1, 1), -1},
  };
  for (const auto& c : plain) {
    EXPECT_EQ(SQLTimeStampCompare(c.A, c.B), c.Expected) << c.A.Month << "/" << c.B.Month;
    EXPECT_EQ(SQLTimeStampCompare(c.B, c.A), -c.Expected) << c.A.Month << "/" << c.B.Month;
  }
}

// GoogleTest builds a new fixture for each test, so a test may change FSettings without affecting
// the others.
class SQLTimeStampText : public ::testing::Test {
 protected:
  SQLTimeStampText() {
    // The slash stands for DateSeparator, so dates come out as 22.12.2026. The milliseconds in the
    // time format are needed too, or the round trip would lose them.
    FSettings.ShortDateFormat = "dd/mm/yyyy";
    FSettings.DateSeparator = u'.';
    FSettings.LongTimeFormat = "hh:nn:ss.zzz";
  }
  TFormatSettings FSettings;
};

// An empty format means the short date and the long time, and midnight is written out instead of
// being left off. In an explicit format the hyphen is literal and DateSeparator plays no part.
// Null becomes empty text.
TEST_F(SQLTimeStampText, WritesStamps) {
  const TSQLTimeStamp stamp = Stamp(2026, 12, 22, 16, 30, 15, 250);
  EXPECT_EQ(SQLTimeStampToStr("", stamp, FSettings), "22.12.2026 16:30:15.250");
  EXPECT_EQ(SQLTimeStampToStr("", Stamp(2026, 12, 22), FSettings), "22.12.2026 00:00:00.000");
  EXPECT_EQ(SQLTimeStampToStr("yyyy-mm-dd hh:nn", stamp, FSettings), "2026-12-22 16:30");
  EXPECT_EQ(SQLTimeStampToStr("", TSQLTimeStamp{}, FSettings), "");

  // With an hour of 0 the sign has to come from the minutes: 0, -30 is written -00:30.
  const struct {
    SmallInt Hour, Minute;
    const char* Text;
  } offsets[] = {{0, 0, "22.12.2026 16:30:15.250 +00:00"},
                 {5, 30, "22.12.2026 16:30:15.250 +05:30"},
                 {-14, 0, "22.12.2026 16:30:15.250 -14:00"},
                 {0, -30, "22.12.2026 16:30:15.250 -00:30"}};
  for (const auto& c : offsets) {
    EXPECT_EQ(SQLTimeStampOffsetToStr("", Offset(stamp, c.Hour, c.Minute), FSettings), c.Text);
  }
  EXPECT_EQ(SQLTimeStampOffsetToStr("", TSQLTimeStampOffset{}, FSettings), "");
}

// A missing time reads as midnight and blank text as the null stamp, the reverse of what is
// written.
TEST_F(SQLTimeStampText, ReadsStamps) {
  EXPECT_EQ(StrToSQLTimeStamp("22.12.2026 16:30:15.250", FSettings),
            Stamp(2026, 12, 22, 16, 30, 15, 250));
  EXPECT_EQ(StrToSQLTimeStamp("22.12.2026", FSettings), Stamp(2026, 12, 22));
  EXPECT_EQ(StrToSQLTimeStamp("29.12.1899 6:00", FSettings), Stamp(1899, 12, 29, 6));
  EXPECT_EQ(StrToSQLTimeStamp("  ", FSettings), TSQLTimeStamp{});

  // The blank before the offset is optional, a trailing blank is ignored, and no offset means
  // +00:00. The sign covers both parts, so -00:30 must give minutes of -30 although the hour is 0.
  const struct {
    const char* Text;
    TSQLTimeStampOffset Expected;
  } cases[] = {
      {"22.12.2026 16:30 +05:30", Offset(Stamp(2026, 12, 22, 16, 30), 5, 30)},
      {"22.12.2026 16:30-05:00", Offset(Stamp(2026, 12, 22, 16, 30), -5, 0)},
      {"22.12.2026 16:30 -00:30 ", Offset(Stamp(2026, 12, 22, 16, 30), 0, -30)},
      {"22.12.2026 16:30", Offset(Stamp(2026, 12, 22, 16, 30), 0, 0)},
      {"22.12.2026 +14:00", Offset(Stamp(2026, 12, 22), 14, 0)},
      {"", TSQLTimeStampOffset{}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StrToSQLTimeStampOffset(c.Text, FSettings), c.Expected) << c.Text;
  }
}

TEST_F(SQLTimeStampText, RefusesInvalidText) {
  // The plain reader refuses an offset instead of dropping it, and 24:00 on the last day of 9999
  // must not roll over into year 10000.
  const char* texts[] = {"x", "30.02.2026", "22.12.2026 25:00", "22.12.2026 +01:00",
                         "31.12.9999 24:00"};
  for (const char* text : texts) {
    EXPECT_THROW_MSG(StrToSQLTimeStamp(text, FSettings), EConvertError, InvalidStamp(text));
  }
  // An offset needs a date before it, two digits in each part and a value in range, and may appear
  // once. Zone names are not read.
  const char* offsetTexts[] = {"x",
                               "+01:00",
                               "22.12.2026 16:30 +15:00",
                               "22.12.2026 16:30 +01:60",
                               "22.12.2026 16:30 +1:00",
                               "22.12.2026 16:30 +01:00 +01:00",
                               "22.12.2026 16:30 UTC"};
  for (const char* text : offsetTexts) {
    EXPECT_THROW_MSG(StrToSQLTimeStampOffset(text, FSettings), EConvertError, InvalidStamp(text));
  }
}

TEST_F(SQLTimeStampText, WrittenTextReadsBack) {
  const TSQLTimeStampOffset stamps[] = {
      Offset(Stamp(2026, 12, 22, 16, 30, 15, 250), 5, 30),
      Offset(Stamp(1899, 12, 29, 6, 0, 0, 1), -14, 0),
      Offset(Stamp(1, 1, 1), 0, -45),
      Offset(Stamp(9999, 12, 31, 23, 59, 59, 999), 0, 0),
      TSQLTimeStampOffset{},
  };
  // The date separator is now the same character as the minus of an offset, so the reader must not
  // take the end of a date for one. The time separator, U+2236, takes three bytes in UTF-8, which
  // a byte-by-byte match of one character would miss.
  FSettings.DateSeparator = u'-';
  FSettings.TimeSeparator = u'\u2236';
  for (const TSQLTimeStampOffset& stamp : stamps) {
    const String text = SQLTimeStampOffsetToStr("", stamp, FSettings);
    EXPECT_EQ(StrToSQLTimeStampOffset(text, FSettings), stamp) << text;
    // The same stamps without their offsets must pass through the plain writer and reader, null
    // included.
    EXPECT_EQ(
        StrToSQLTimeStamp(SQLTimeStampToStr("", SQLTimeStampOffsetToSQLTimeStamp(stamp), FSettings),
                          FSettings),
        SQLTimeStampOffsetToSQLTimeStamp(stamp))
        << text;
  }
}

}  // namespace
}  // namespace rtl
