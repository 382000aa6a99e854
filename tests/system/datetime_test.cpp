/*
 * Checks dates and times held as a double that counts days from 1899-12-30, with the time of day
 * as the fraction. The tests go from encoding and decoding, through writing with format patterns,
 * to reading text, and the last one joins writing and reading in a round trip. Before day 0 the
 * fraction counts away from zero, so -1.25 is six in the morning of day -1; many cases exist for
 * this rule. Values are rounded to whole milliseconds when taken apart. The text tests share a
 * fixture with its own format settings, which they alter before calling the functions.
 */
#include "rtl/system/datetime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <limits>

#include "rtl/system/exceptions.h"
#include "testing/expect_throw.h"

namespace rtl {
namespace {

// The tables fill this by position, so the order of the fields must stay from year down to
// millisecond.
struct TParts {
  Word Year, Month, Day, Hour, Min, Sec, MSec;
};

// Composes instead of adding the two values, since before day 0 the time has to be subtracted: day
// -1 with 06:00 is -1.25, whereas a plain sum would give -0.75, a moment on day 0.
TDateTime Make(const TParts& P) {
  return ComposeDateTime(EncodeDate(P.Year, P.Month, P.Day),
                         EncodeTime(P.Hour, P.Min, P.Sec, P.MSec));
}

// Date and time come from two separate calls on the same value, so both must round alike. If only
// one of them carried a time just short of midnight into the next day, the parts would be a day
// off.
TParts Decode(TDateTime Value) {
  TParts p{};
  DecodeDate(Value, p.Year, p.Month, p.Day);
  DecodeTime(Value, p.Hour, p.Min, p.Sec, p.MSec);
  return p;
}

// Uses EXPECT rather than ASSERT, so one wrong value reports all its differing fields together
// with the context.
void ExpectParts(const TParts& Expected, TDateTime Value, const std::string& Context) {
  const TParts p = Decode(Value);
  EXPECT_EQ(p.Year, Expected.Year) << Context;
  EXPECT_EQ(p.Month, Expected.Month) << Context;
  EXPECT_EQ(p.Day, Expected.Day) << Context;
  EXPECT_EQ(p.Hour, Expected.Hour) << Context;
  EXPECT_EQ(p.Min, Expected.Min) << Context;
  EXPECT_EQ(p.Sec, Expected.Sec) << Context;
  EXPECT_EQ(p.MSec, Expected.MSec) << Context;
}

// One millisecond as a fraction of a day. The tests use it to place values a chosen part of a
// millisecond away from a boundary.
constexpr double kMSec = 1.0 / MSecsPerDay;

// --- Encoding and decoding

TEST(DateTime, EncodesAndDecodesTheCalendar) {
  struct Case {
    TParts Parts;
    double Days;
    // Runs from 1 for Sunday to 7 for Saturday; day 0 was a Saturday.
    Word DayOfWeek;
  };
  // February 1900 has 28 days, so the 28th is day 60 and 1 March is day 61. The first and last
  // rows of the calendar, 0001-01-01 and 9999-12-31, are days -693593 and 2958465, and on the
  // first of them a later time makes the number smaller.
  const Case cases[] = {
      {{1899, 12, 30, 0, 0, 0, 0}, 0.0, 7},
      {{1899, 12, 31, 0, 0, 0, 0}, 1.0, 1},
      {{1899, 12, 29, 0, 0, 0, 0}, -1.0, 6},
      {{1899, 12, 29, 6, 0, 0, 0}, -1.25, 6},
      {{1899, 12, 30, 12, 0, 0, 0}, 0.5, 7},
      {{1900, 1, 1, 0, 0, 0, 0}, 2.0, 2},
      {{1900, 2, 28, 18, 0, 0, 0}, 60.75, 4},
      {{1900, 3, 1, 0, 0, 0, 0}, 61.0, 5},
      {{1600, 2, 29, 12, 0, 0, 0}, -109512.5, 3},
      {{2000, 2, 29, 0, 0, 0, 0}, 36585.0, 3},
      {{2024, 2, 29, 0, 0, 0, 0}, 45351.0, 5},
      {{2026, 12, 22, 16, 30, 0, 0}, 46378.6875, 3},
      {{2100, 3, 1, 0, 0, 0, 0}, 73110.0, 2},
      {{400, 12, 31, 0, 0, 0, 0}, -547497.0, 1},
      {{1, 1, 1, 0, 0, 0, 0}, -693593.0, 2},
      {{1, 12, 31, 0, 0, 0, 0}, -693229.0, 2},
      {{1, 1, 1, 23, 59, 59, 999}, -693593.0 - 86399999.0 * kMSec, 2},
      {{9999, 12, 31, 0, 0, 0, 0}, 2958465.0, 6},
      {{9999, 12, 31, 23, 59, 59, 999}, 2958465.0 + 86399999.0 * kMSec, 6},
  };
  for (const Case& c : cases) {
    const TParts& p = c.Parts;
    const std::string context = std::to_string(c.Days);
    // Allows a few units in the last place, because expected values built with kMSec carry
    // rounding of their own.
    EXPECT_DOUBLE_EQ(Make(p), c.Days) << context;
    // Decodes the number from the table, not the one just encoded, so matching errors in both
    // directions can't cancel out.
    ExpectParts(p, TDateTime(c.Days), context);
    EXPECT_EQ(DayOfWeek(TDateTime(c.Days)), c.DayOfWeek) << context;
  }
}

TEST(DateTime, EveryMillisecondSurvivesARoundTrip) {
  // Days at both ends of the range and on both sides of day 0, where the time counts the other
  // way; a prime step reaches every digit position of the milliseconds.
  const TParts days[] = {{1, 1, 1, 0, 0, 0, 0},
                         {1899, 12, 29, 0, 0, 0, 0},
                         {1899, 12, 30, 0, 0, 0, 0},
                         {2026, 12, 22, 0, 0, 0, 0},
                         {9999, 12, 31, 0, 0, 0, 0}};
  for (TParts p : days) {
    // The step samples 10911 moments of each day instead of trying all 86400000.
    for (Integer msec = 0; msec < MSecsPerDay; msec += 7919) {
      // Splits the count into clock fields: 3959500 gives hour 1, minute 65 % 60 = 5, second 3959
      // % 60 = 59 and millisecond 500, that is 01:05:59.500.
      p.Hour = static_cast<Word>(msec / 3600000);
      p.Min = static_cast<Word>(msec / 60000 % 60);
      p.Sec = static_cast<Word>(msec / 1000 % 60);
      p.MSec = static_cast<Word>(msec % 1000);
      const TParts decoded = Decode(Make(p));
      // ASSERT ends the test at the first mismatch; a systematic error would otherwise be reported
      // thousands of times.
      ASSERT_TRUE(decoded.Year == p.Year && decoded.Month == p.Month && decoded.Day == p.Day &&
                  decoded.Hour == p.Hour && decoded.Min == p.Min && decoded.Sec == p.Sec &&
                  decoded.MSec == p.MSec)
          << p.Year << "-" << p.Month << "-" << p.Day << " +" << msec << " ms";
    }
  }
}

TEST(DateTime, DecodingRoundsToTheNearestMillisecond) {
  struct Case {
    double Days;
    TParts Expected;
  };
  // The case -1.0 - (1.0 - 0.4 * kMSec) lies on day -1, 0.4 ms before its end. Rounding reaches
  // 24:00, and the carry must lead to day 0, not to day -2. The value -0.75 has no whole day, so
  // it falls on day 0 at 18:00, just as 0.75 does.
  const Case cases[] = {
      {0.5 + 0.4 * kMSec, {1899, 12, 30, 12, 0, 0, 0}},
      {0.5 + 0.6 * kMSec, {1899, 12, 30, 12, 0, 0, 1}},
      {0.5 - 0.4 * kMSec, {1899, 12, 30, 12, 0, 0, 0}},
      // Rounding up to 24:00 carries into the next day, forward in time on both sides of day 0.
      {1.0 - 0.4 * kMSec, {1899, 12, 31, 0, 0, 0, 0}},
      {46378.0 - 0.3 * kMSec, {2026, 12, 22, 0, 0, 0, 0}},
      {-1.0 - (1.0 - 0.4 * kMSec), {1899, 12, 30, 0, 0, 0, 0}},
      {-0.75, {1899, 12, 30, 18, 0, 0, 0}},
  };
  for (const Case& c : cases) ExpectParts(c.Expected, TDateTime(c.Days), std::to_string(c.Days));
}

TEST(DateTime, ValuesOutsideTheRangeCannotBeDecoded) {
  // The first two values are the days right before and after the range. The third is still below
  // 2958466, but rounds up to midnight of the year 10000 and is refused for that reason.
  const double values[] = {-693594.0,
                           2958466.0,
                           2958465.0 + 86399999.6 * kMSec,
                           1e300,
                           -1e300,
                           std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity()};
  for (const double v : values) {
    Word a, b, c, d;
    EXPECT_THROW_MSG(DecodeDate(TDateTime(v), a, b, c), EConvertError,
                     "Invalid argument to date decode")
        << v;
    // Decoding only the time checks the whole value as well, so its message speaks of the date.
    EXPECT_THROW_MSG(DecodeTime(TDateTime(v), a, b, c, d), EConvertError,
                     "Invalid argument to date decode")
        << v;
    EXPECT_THROW_MSG(DayOfWeek(TDateTime(v)), EConvertError, "Invalid argument to date decode")
        << v;
    EXPECT_THROW_MSG(FormatDateTime("yyyy", TDateTime(v)), EConvertError,
                     "Invalid argument to date decode")
        << v;
  }
}

TEST(DateTime, InvalidDatesAreRefused) {
  struct Case {
    Word Year, Month, Day;
  };
  // 1900 and 2100 are divisible by 100 but not by 400, so they have no 29 February. The last case
  // uses the largest Word in every field.
  const Case cases[] = {{0, 1, 1},      {10000, 1, 1},        {2026, 0, 1},  {2026, 13, 1},
                        {2026, 1, 0},   {2026, 1, 32},        {2026, 2, 29}, {1900, 2, 29},
                        {2100, 2, 29},  {2026, 4, 31},        {2026, 6, 31}, {2026, 9, 31},
                        {2026, 11, 31}, {65535, 65535, 65535}};
  for (const Case& c : cases) {
    // A marker no valid call here would produce: the Try form must leave it untouched when it
    // returns false.
    TDateTime value(7.5);
    EXPECT_FALSE(TryEncodeDate(c.Year, c.Month, c.Day, value)) << c.Year << "-" << c.Month;
    EXPECT_EQ(value.Value(), 7.5);
    EXPECT_THROW_MSG(EncodeDate(c.Year, c.Month, c.Day), EConvertError,
                     "Invalid argument to date encode");
  }
}

TEST(DateTime, InvalidTimesAreRefused) {
  struct Case {
    Word Hour, Min, Sec, MSec;
  };
  // 24:00 is allowed only when minutes, seconds and milliseconds are all zero; the second to
  // fourth cases each break that with one field.
  const Case cases[] = {{25, 0, 0, 0},  {24, 0, 0, 1}, {24, 1, 0, 0},   {24, 0, 1, 0},
                        {23, 60, 0, 0}, {0, 0, 60, 0}, {0, 0, 0, 1000}, {65535, 0, 0, 0}};
  for (const Case& c : cases) {
    TDateTime value(7.5);
    EXPECT_FALSE(TryEncodeTime(c.Hour, c.Min, c.Sec, c.MSec, value)) << c.Hour << ":" << c.Min;
    EXPECT_EQ(value.Value(), 7.5);
    EXPECT_THROW_MSG(EncodeTime(c.Hour, c.Min, c.Sec, c.MSec), EConvertError,
                     "Invalid argument to time encode");
  }
  // The end of the day is a whole day, not a fraction, and ComposeDateTime carries it into the
  // date.
  EXPECT_EQ(EncodeTime(24, 0, 0, 0).Value(), 1.0);
}

TEST(DateTime, LeapYearsAndMonthLengths) {
  struct Case {
    Word Year;
    bool Leap;
  };
  // Covers each branch of the Gregorian rule: 2024 divides by 4, 2100 by 100 and 2000 by 400.
  const Case cases[] = {{1, false},   {4, true},    {100, false},  {400, true},   {1900, false},
                        {2000, true}, {2024, true}, {2026, false}, {2100, false}, {9996, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(IsLeapYear(c.Year), c.Leap) << c.Year;
    EXPECT_EQ(DaysInMonth(c.Year, 2), c.Leap ? 29 : 28) << c.Year;
  }
  const Word lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (Word month = 1; month <= 12; ++month)
    EXPECT_EQ(DaysInMonth(2026, month), lengths[month - 1]);
  // A month outside 1 to 12 raises an error that names the number instead of returning a length of
  // zero.
  EXPECT_THROW_MSG(DaysInMonth(2026, 0), EConvertError, "0 is not a valid month");
  EXPECT_THROW_MSG(DaysInMonth(2026, 13), EConvertError, "13 is not a valid month");
}

TEST(DateTime, DatePartTimePartAndComposition) {
  struct Case {
    double Value, Date, Time;
  };
  // The time part comes back positive even before day 0: -1.25 splits into -1.0 and 0.25, and
  // -0.75 into 0.0 and 0.75. Both functions round to the millisecond first, so a value 0.4 ms
  // before day 1 is already day 1 at 0.0.
  const Case cases[] = {
      {46378.6875, 46378.0, 0.6875}, {-1.25, -1.0, 0.25},           {-0.75, 0.0, 0.75},
      {-693593.5, -693593.0, 0.5},   {1.0 - 0.4 * kMSec, 1.0, 0.0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DateOf(TDateTime(c.Value)).Value(), c.Date) << c.Value;
    EXPECT_EQ(TimeOf(TDateTime(c.Value)).Value(), c.Time) << c.Value;
  }
  // Before day 0 the time of day counts away from zero.
  EXPECT_EQ(ComposeDateTime(EncodeDate(1899, 12, 29), EncodeTime(6, 0, 0, 0)).Value(), -1.25);
  EXPECT_EQ(ComposeDateTime(EncodeDate(1899, 12, 30), EncodeTime(6, 0, 0, 0)).Value(), 0.25);
  // 24:00 is the next day's midnight; of a date and time only the time part counts.
  EXPECT_EQ(ComposeDateTime(EncodeDate(1899, 12, 29), EncodeTime(24, 0, 0, 0)).Value(), 0.0);
  EXPECT_EQ(ComposeDateTime(EncodeDate(2026, 12, 22), EncodeTime(24, 0, 0, 0)).Value(), 46379.0);
  // The first argument gives only its day, 46378, and the second only its time, 0.25, whatever its
  // sign or date.
  EXPECT_EQ(ComposeDateTime(TDateTime(46378.9), TDateTime(-1.25)).Value(), 46378.25);
  EXPECT_EQ(ComposeDateTime(TDateTime(5.0), TDateTime(46378.5)).Value(), 5.5);
  // The carry from 24:00 would lead to the year 10000, so the composition is refused although both
  // arguments are valid.
  EXPECT_THROW_MSG(ComposeDateTime(EncodeDate(9999, 12, 31), EncodeTime(24, 0, 0, 0)),
                   EConvertError, "Invalid argument to date decode");
  EXPECT_THROW_MSG(ComposeDateTime(TDateTime(1.0), TDateTime(std::nan(""))), EConvertError,
                   "Invalid argument to date decode");
}

TEST(DateTime, NowFollowsTheLocalClock) {
  // Taken before Now(), and in whole seconds, so the expected moment can't be later than the one
  // under test. The order of these two calls is what makes the lower bound hold.
  const std::time_t before = std::time(nullptr);
  const TDateTime now = Now();
  std::tm local{};
  localtime_r(&before, &local);
  // The C library counts tm_year from 1900 and tm_mon from 0, hence the additions.
  const TDateTime expected = ComposeDateTime(
      EncodeDate(static_cast<Word>(local.tm_year + 1900), static_cast<Word>(local.tm_mon + 1),
                 static_cast<Word>(local.tm_mday)),
      EncodeTime(static_cast<Word>(local.tm_hour), static_cast<Word>(local.tm_min),
                 static_cast<Word>(local.tm_sec), 0));
  EXPECT_GE(now.Value(), expected.Value());
  // Leaves room for the dropped fraction of a second and for a slow machine between the two clock
  // readings.
  EXPECT_LT(now.Value() - expected.Value(), 5.0 / SecsPerDay);
  EXPECT_EQ(Date().Value(), std::floor(Date().Value()));
}

// --- Writing

// A Tuesday afternoon and a Wednesday shortly after midnight.
const TDateTime kAfternoon = ComposeDateTime(EncodeDate(2026, 12, 22), EncodeTime(16, 5, 9, 7));
// Day, month and minute have one digit here, which tells padded patterns from plain ones, and hour
// 0 has to appear as 12 on the 12-hour clock.
const TDateTime kNight = ComposeDateTime(EncodeDate(2026, 3, 4), EncodeTime(0, 7, 8, 123));

// Settings and helpers for the text tests. GoogleTest builds a new fixture object for each test,
// so a test may change FSettings without affecting the next.
class DateTimeText : public ::testing::Test {
 protected:
  DateTimeText() {
    FSettings.DateSeparator = u'.';
    // A letter as separator proves that ':' in a pattern is replaced by the setting and not
    // copied. Tests that read times mostly switch to ':'.
    FSettings.TimeSeparator = u'h';
    FSettings.ShortDateFormat = "dd/mm/yyyy";
    FSettings.LongDateFormat = "dddd d mmmm yyyy";
    FSettings.ShortTimeFormat = "hh:nn";
    FSettings.LongTimeFormat = "hh:nn:ss";
    FSettings.TimeAMString = "vorm.";
    FSettings.TimePMString = "nachm.";
  }
  using TTryRead = bool (*)(std::string_view, TDateTime&, const TFormatSettings&);
  using TRead = TDateTime (*)(std::string_view, const TFormatSettings&);

  // The Try… form refuses each text and leaves the value alone; the plain form raises
  // EConvertError, its message quoting the text and ending in Ending.
  void ExpectRefused(std::initializer_list<const char*> Texts, TTryRead TryRead, TRead Read,
                     std::string_view Ending) {
    // Puts each text through both forms with the same settings, so they can't disagree on what is
    // valid.
    for (const char* text : Texts) {
      TDateTime value(7.5);
      EXPECT_FALSE(TryRead(text, value, FSettings)) << text;
      EXPECT_EQ(value.Value(), 7.5) << text;
      EXPECT_THROW_MSG(Read(text, FSettings), EConvertError,
                       "'" + std::string(text) + std::string(Ending));
    }
  }

  TFormatSettings FSettings;
};

TEST_F(DateTimeText, FormatsEveryPattern) {
  struct Case {
    const char* Pattern;
    const char* Afternoon;
    const char* Night;
  };
  // A run of one letter is a single element, and its length picks the form. ddddd and dddddd
  // insert the short and long date formats, t and tt the short and long time formats, and c the
  // short date with the long time, as does an empty pattern. Further down, a 12-hour marker
  // anywhere in the pattern affects all its hours, even those before it, but not when it stands in
  // quotes. An unclosed quote runs to the end of the pattern.
  const Case cases[] = {
      {"d", "22", "4"},
      {"dd", "22", "04"},
      {"ddd", "Tue", "Wed"},
      {"dddd", "Tuesday", "Wednesday"},
      {"ddddd", "22.12.2026", "04.03.2026"},
      {"dddddd", "Tuesday 22 December 2026", "Wednesday 4 March 2026"},
      {"m", "12", "3"},
      {"mm", "12", "03"},
      {"mmm", "Dec", "Mar"},
      {"mmmm", "December", "March"},
      {"mmmmm", "December", "March"},
      {"y", "26", "26"},
      {"yy", "26", "26"},
      {"yyy", "2026", "2026"},
      {"yyyy", "2026", "2026"},
      {"h", "16", "0"},
      {"hh", "16", "00"},
      {"hhh", "16", "00"},
      {"n", "5", "7"},
      {"nn", "05", "07"},
      {"s", "9", "8"},
      {"ss", "09", "08"},
      {"z", "7", "123"},
      {"zzz", "007", "123"},
      {"t", "16h05", "00h07"},
      {"tt", "16h05h09", "00h07h08"},
      {"c", "22.12.2026 16h05h09", "04.03.2026 00h07h08"},
      {"", "22.12.2026 16h05h09", "04.03.2026 00h07h08"},
      {"yyyy/mm/dd hh:nn:ss.zzz", "2026.12.22 16h05h09.007", "2026.03.04 00h07h08.123"},
      // m and mm after an hour are minutes, also across literal text; elsewhere months.
      {"hh:mm", "16h05", "00h07"},
      {"h 'past' m", "16 past 5", "0 past 7"},
      {"mm hh", "12 16", "03 00"},
      {"hh mmm", "16 Dec", "00 Mar"},
      // The 12-hour clock, with the markers in the pattern's case or from the settings.
      {"h:nn am/pm", "4h05 pm", "12h07 am"},
      {"hh:nn AM/PM", "04h05 PM", "12h07 AM"},
      {"h:nn Am/pM", "4h05 pM", "12h07 Am"},
      {"h a/p", "4 p", "12 a"},
      {"h A/P", "4 P", "12 A"},
      {"h ampm", "4 nachm.", "12 vorm."},
      {"ampm h", "nachm. 4", "vorm. 12"},
      {"h:nn am/pm (hh)", "4h05 pm (04)", "12h07 am (12)"},
      {"h:nn 'am/pm'", "16h05 am/pm", "0h07 am/pm"},
      // Literal text and other characters.
      {"'dd' dd", "dd 22", "dd 04"},
      {"\"mm\"mm", "mm12", "mm03"},
      {"dd 'yyyy", "22 yyyy", "04 yyyy"},
      {"dd-mm_yyyy x", "22-12_2026 x", "04-03_2026 x"},
      {"DD.MM.YYYY HH:NN", "22.12.2026 16h05", "04.03.2026 00h07"},
      {"yyyy年m月d日", "2026年12月22日", "2026年3月4日"},
      {"a b", "a b", "a b"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatDateTime(c.Pattern, kAfternoon, FSettings), c.Afternoon) << c.Pattern;
    EXPECT_EQ(FormatDateTime(c.Pattern, kNight, FSettings), c.Night) << c.Pattern;
  }
}

TEST_F(DateTimeText, NoonAndMidnightOnTheTwelveHourClock) {
  const struct {
    Word Hour;
    // Twelve comes first in each half of the day: hour 0 is 12 am and hour 12 is 12 pm, so neither
    // a plain remainder by 12 nor a plain "above 12" test is enough.
    const char* Text;
  } cases[] = {{0, "12 am"},  {1, "1 am"},  {11, "11 am"},
               {12, "12 pm"}, {13, "1 pm"}, {23, "11 pm"}};
  for (const auto& c : cases) {
    EXPECT_EQ(FormatDateTime("h am/pm", EncodeTime(c.Hour, 0, 0, 0), FSettings), c.Text);
  }
}

TEST_F(DateTimeText, SeparatorsAreWrittenAsUtf8) {
  // These characters take two and three bytes in UTF-8, so a writer that emits one byte per
  // separator would fail here.
  FSettings.DateSeparator = u'\u00B7';
  FSettings.TimeSeparator = u'\u2236';
  EXPECT_EQ(FormatDateTime("yyyy/mm/dd hh:nn", kAfternoon, FSettings),
            "2026\u00B712\u00B722 16\u223605");
}

TEST_F(DateTimeText, SettingsPatternsMayNestButNotLoop) {
  // The long date contains ddddd and so inserts the short date; the long time contains t and
  // inserts the short time. That is nesting without a cycle, and it must work.
  FSettings.LongDateFormat = "dddd, ddddd";
  FSettings.LongTimeFormat = "t:ss";
  EXPECT_EQ(FormatDateTime("dddddd tt", kAfternoon, FSettings), "Tuesday, 22.12.2026 16h05h09");

  FSettings.ShortDateFormat = "ddddd";
  EXPECT_THROW_MSG(DateToStr(kAfternoon, FSettings), EConvertError,
                   "Date and time format 'ddddd' refers to itself");
  FSettings.ShortDateFormat = "dd/mm";
  // The loop runs through two settings: c inserts the long time "hh t", its t inserts the short
  // time "tt", and that asks for the long time again. The message names the format that was
  // entered a second time.
  FSettings.ShortTimeFormat = "tt";
  FSettings.LongTimeFormat = "hh t";
  EXPECT_THROW_MSG(FormatDateTime("c", kAfternoon, FSettings), EConvertError,
                   "Date and time format 'hh t' refers to itself");
}

TEST_F(DateTimeText, APatternReadOnceWritesEachValueAsFormatDateTime) {
  const TDateTime midnight = EncodeDate(2026, 12, 22);
  // The quoted angle brackets are literal text around c, which shows whether text after the
  // omitted time survives.
  const TDateTimePattern pattern("'<'c'>'", FSettings);
  // The settings are those of the moment the pattern was read.
  FSettings.DateSeparator = u'-';
  EXPECT_EQ(pattern.Format(kAfternoon), "<22.12.2026 16h05h09>");
  // c leaves out the time at midnight, but not the text after it.
  EXPECT_EQ(pattern.Format(midnight), "<22.12.2026>");
  String text = "at ";
  // AppendTo adds to the end of the string and keeps what is there.
  pattern.AppendTo(text, midnight);
  EXPECT_EQ(text, "at <22.12.2026>");

  // A time format that loops fails only for a value that shows the time.
  FSettings.LongTimeFormat = "hh tt";
  // Construction succeeds although the long time format contains tt, which stands for that format
  // itself. At midnight the time isn't written, so the error waits for a value with a time.
  const TDateTimePattern looping("c", FSettings);
  EXPECT_EQ(looping.Format(midnight), "22-12-2026");
  EXPECT_THROW_MSG(looping.Format(kAfternoon), EConvertError,
                   "Date and time format 'hh tt' refers to itself");
}

TEST_F(DateTimeText, StandardTexts) {
  const TDateTime midnight = EncodeDate(2026, 12, 22);
  EXPECT_EQ(DateToStr(kAfternoon, FSettings), "22.12.2026");
  EXPECT_EQ(TimeToStr(kAfternoon, FSettings), "16h05h09");
  EXPECT_EQ(DateTimeToStr(kAfternoon, FSettings), "22.12.2026 16h05h09");
  // Only the combined form leaves out midnight; TimeToStr below still writes it as zeros.
  EXPECT_EQ(DateTimeToStr(midnight, FSettings), "22.12.2026");
  EXPECT_EQ(TimeToStr(midnight, FSettings), "00h00h00");
  // A time that rounds to the next midnight is midnight.
  EXPECT_EQ(DateTimeToStr(TDateTime(midnight - 0.3 * kMSec), FSettings), "22.12.2026");

  const TFormatSettings invariant = TFormatSettings::Invariant();
  EXPECT_EQ(DateTimeToStr(TDateTime(-1.25), invariant), "1899-12-29 06:00:00");
  EXPECT_EQ(DateTimeToStr(TDateTime(0.0), invariant), "1899-12-30");
  EXPECT_EQ(DateTimeToStr(TDateTime(-693593.0), invariant), "0001-01-01");
  // Seconds are cut, not rounded: 23:59:59.999 is written as 23:59:59. Rounding up would lead past
  // the last valid day.
  EXPECT_EQ(DateTimeToStr(TDateTime(2958465.0 + 86399999.0 * kMSec), invariant),
            "9999-12-31 23:59:59");
}

TEST_F(DateTimeText, ProcessWideSettingsAreTheDefault) {
  // Comes before the assignment, which replaces settings that the whole process shares.
  TFormatSettingsGuard keep;
  FormatSettings() = FSettings;
  EXPECT_EQ(DateTimeToStr(kAfternoon), "22.12.2026 16h05h09");
  // The expected value has 0 ms where kAfternoon has 7, because the long time format writes only
  // down to seconds.
  EXPECT_EQ(StrToDateTime("22.12.2026 16h05h09").Value(),
            ComposeDateTime(EncodeDate(2026, 12, 22), EncodeTime(16, 5, 9, 0)).Value());
}

// --- Reading

Word ThisYear() {
  Word year, month, day;
  // Uses the library's own Date(), so the expected year follows the same local clock as the code
  // that fills in a missing year.
  DecodeDate(Date(), year, month, day);
  return year;
}

// The format fixes only the order of day, month and year; the separator the text must use comes
// from its own field.
struct TDateOrderCase {
  const char* ShortDateFormat;
  WideChar Separator;
  const char* Text;
  Word Year, Month, Day;
};

TEST_F(DateTimeText, ReadsDatesInTheOrderOfTheShortDateFormat) {
  const Word thisYear = ThisYear();
  // The width in the format doesn't bind the text, as "d/m/yy" accepts a four-digit year. Quoted
  // text and weekday names don't take part in the order: in "'day' d/m/y" the d and y within the
  // quotes are passed over, and 3.4.2026 is 3 April.
  const TDateOrderCase cases[] = {
      {"dd/mm/yyyy", u'.', "22.12.2026", 2026, 12, 22},
      {"d/m/yy", u'.', "1.2.2026", 2026, 2, 1},
      {"dd/mm/yyyy", u'-', "22-12-2026", 2026, 12, 22},
      {"dd/mm/yyyy", u'/', "22/12/2026", 2026, 12, 22},
      {"m/d/yyyy", u'/', "12/22/2026", 2026, 12, 22},
      {"mm/dd/yyyy", u'.', "02.29.2024", 2024, 2, 29},
      {"MM-dd-yyyy", u'-', "1-2-2026", 2026, 1, 2},
      {"yyyy/mm/dd", u'-', "2026-12-22", 2026, 12, 22},
      {"yyyy/mm/dd", u'.', "2026.12.22", 2026, 12, 22},
      {"yyyy/mm/dd", u'/', "0001/01/01", 1, 1, 1},
      {"yyyy/mm/dd", u'/', "9999/12/31", 9999, 12, 31},
      {"'day' d/m/y", u'.', "3.4.2026", 2026, 4, 3},
      {"dddd d/m/y", u'.', "3.4.2026", 2026, 4, 3},
      {"yyyy/dd/mm", u'-', "2026-22-12", 2026, 12, 22},
      // The year left out: this year, the day and month in the format's order.
      {"dd/mm/yyyy", u'.', "22.12", thisYear, 12, 22},
      {"m/d/yyyy", u'/', "12/22", thisYear, 12, 22},
      {"yyyy/mm/dd", u'-', "12-22", thisYear, 12, 22},
      // Month names, long or short, in any case.
      {"dd/mmm/yyyy", u'-', "22-Dec-2026", 2026, 12, 22},
      {"dd/mm/yyyy", u' ', "22 december 2026", 2026, 12, 22},
      {"yyyy/mm/dd", u'-', "2026-DEC-22", 2026, 12, 22},
      {"mmm/dd/yyyy", u'/', "May/1/2026", 2026, 5, 1},
      // Blanks around the text; a non-ASCII separator.
      {"dd/mm/yyyy", u'.', "  22.12.2026\t", 2026, 12, 22},
      {"dd/mm/yyyy", u'\u00B7', "22\u00B712\u00B72026", 2026, 12, 22},
  };
  for (const TDateOrderCase& c : cases) {
    FSettings.ShortDateFormat = c.ShortDateFormat;
    FSettings.DateSeparator = c.Separator;
    TDateTime value;
    // Stops here on failure, since the comparisons below need a value that was really read.
    ASSERT_TRUE(TryStrToDate(c.Text, value, FSettings)) << c.Text;
    EXPECT_EQ(value.Value(), EncodeDate(c.Year, c.Month, c.Day).Value()) << c.Text;
    EXPECT_EQ(StrToDate(c.Text, FSettings).Value(), value.Value()) << c.Text;
  }
}

TEST_F(DateTimeText, PlacesShortYearsInTheCenturyWindow) {
  const Integer thisYear = ThisYear();
  // The smallest window ends with the current year; the largest lets every two-digit year fall on
  // this year or later.
  for (const Integer window : {0, 20, 50, 99}) {
    FSettings.TwoDigitYearCenturyWindow = window;
    // Two-digit years land in the hundred years ending here. If this year were 2026, a window of
    // 20 would end in 2046: "46" gives 2046, but "47" gives 1947, which is last - 99. A single
    // digit is placed in the same way, so "6" gives 2046 - 46 + 6 = 2006. Three or more digits are
    // taken as written, so "026" is the year 26.
    const Integer last = thisYear + window;
    // The window's last year, its first, and one-digit and three-digit forms.
    const struct {
      std::string Year;
      // In the cases below the tens and units are joined as separate digits to keep a leading
      // zero: a year ending in 05 must be tried as "05", not as the one-digit form "5".
      Integer Expected;
    } cases[] = {
        {std::to_string(last % 100 / 10) + std::to_string(last % 10), last},
        {std::to_string((last + 1) % 100 / 10) + std::to_string((last + 1) % 10), last - 99},
        {std::to_string(last % 10), last - last % 100 + last % 10},
        {"026", 26},
        {"0026", 26},
    };
    for (const auto& c : cases) {
      const std::string text = "22.12." + c.Year;
      EXPECT_EQ(StrToDate(text, FSettings).Value(),
                EncodeDate(static_cast<Word>(c.Expected), 12, 22).Value())
          << text << " with window " << window;
    }
  }
}

TEST_F(DateTimeText, RefusesInvalidDates) {
  // A missing, empty or extra part fails, and so does a sign or a blank inside the date. The '/'
  // of the format stands for the DateSeparator setting, a dot here, so 22/12/2026 doesn't match. A
  // month name counts only in the month's place, and a weekday name nowhere. A time after the date
  // is left to StrToDateTime.
  ExpectRefused({"",
                 "   ",
                 "22",
                 "22.",
                 "22.12.",
                 ".12.2026",
                 "22..2026",
                 "32.12.2026",
                 "29.02.2026",
                 "22.13.2026",
                 "22.0.2026",
                 "0.12.2026",
                 "22.12.0000",
                 "22.12.10000",
                 "22.12.2026x",
                 "22.12.2026.1",
                 "22/12/2026",
                 "22 .12.2026",
                 "22.12.2026 10h00",
                 "Tue.12.2026",
                 "22.12.Dec",
                 "22.Decx.2026",
                 "-22.12.2026",
                 "+1.1.2026"},
                TryStrToDate, StrToDate, "' is not a valid date");
}

TEST_F(DateTimeText, ReadsTimes) {
  // The two separators differ here, so the cases can tell the start of a fraction from another
  // time part.
  FSettings.TimeSeparator = u':';
  FSettings.DecimalSeparator = u',';
  const struct {
    const char* Text;
    Word Hour, Min, Sec, MSec;
  } cases[] = {
      {"16:30", 16, 30, 0, 0},
      {"6:05", 6, 5, 0, 0},
      {"16:30:15", 16, 30, 15, 0},
      {"0:0:0", 0, 0, 0, 0},
      {"23:59:59.999", 23, 59, 59, 999},
      // The fraction is a decimal fraction of a second, after '.' or the decimal separator.
      {"16:30:15.5", 16, 30, 15, 500},
      {"16:30:15,25", 16, 30, 15, 250},
      {"16:30:15.007", 16, 30, 15, 7},
      // Markers before or after the time, of the settings or the plain ones, in any case.
      {"4:05 PM", 16, 5, 0, 0},
      {"4:05pm", 16, 5, 0, 0},
      {"4:05 p", 16, 5, 0, 0},
      {"12:00 AM", 0, 0, 0, 0},
      {"12:00 PM", 12, 0, 0, 0},
      {"12:30:01 a", 0, 30, 1, 0},
      {"11:59 am", 11, 59, 0, 0},
      {"9:00 vorm.", 9, 0, 0, 0},
      {"9:00 NACHM.", 21, 0, 0, 0},
      {"PM 4:05", 16, 5, 0, 0},
      {"nachm.4:05", 16, 5, 0, 0},
      {" 7:08 ", 7, 8, 0, 0},
  };
  for (const auto& c : cases) {
    TDateTime value;
    ASSERT_TRUE(TryStrToTime(c.Text, value, FSettings)) << c.Text;
    EXPECT_EQ(value.Value(), EncodeTime(c.Hour, c.Min, c.Sec, c.MSec).Value()) << c.Text;
  }
  // The end of the day is accepted and read as one whole day, matching EncodeTime.
  EXPECT_EQ(StrToTime("24:00", FSettings).Value(), 1.0);
  EXPECT_EQ(StrToTime("24:00:00.000", FSettings).Value(), 1.0);

  FSettings.TimeSeparator = u'.';
  // With a dot as time separator the first two dots divide the parts, and the one after the
  // seconds starts the fraction.
  EXPECT_EQ(StrToTime("16.30.15.5", FSettings).Value(), EncodeTime(16, 30, 15, 500).Value());
  FSettings.TimeSeparator = u'\u2236';
  EXPECT_EQ(StrToTime("16\u223630", FSettings).Value(), EncodeTime(16, 30, 0, 0).Value());
}

TEST_F(DateTimeText, RefusesInvalidTimes) {
  FSettings.TimeSeparator = u':';
  // A time needs at least hours and minutes, and a fraction has one to three digits. With a marker
  // the hour must be 1 to 12, so 13:00 PM and 0:30 AM both fail, and so does a second marker. Only
  // 24:00 with zeros after it may go past 23:59:59.999.
  ExpectRefused({"",        "16",          "16:",        "16:30:",        "1630",
                 "16:60",   "16:30:60",    "24:01",      "24:00:01",      "24:00:00.001",
                 "25:00",   "123:00",      "16:30:15.",  "16:30:15.1234", "13:00 PM",
                 "0:30 AM", "16:30 XM",    "PM 4:05 PM", "16 : 30",       "16.30",
                 "-1:00",   "16:30 16:30", "4:05 P M"},
                TryStrToTime, StrToTime, "' is not a valid time");
}

TEST_F(DateTimeText, ReadsDatesWithTimes) {
  FSettings.TimeSeparator = u':';
  const struct {
    const char* Text;
    // Compared exactly; quarters, halves and sixteenths of a day such as 0.6875 have an exact
    // binary form.
    double Expected;
  } cases[] = {
      {"22.12.2026 16:30", 46378.6875},
      {"22.12.2026   4:30 pm", 46378.6875},
      {"22.12.2026", 46378.0},
      {"22.12.2026 24:00", 46379.0},
      {"29.12.1899 06:00", -1.25},
      {"29.12.1899 18:00", -1.75},
      {"16:30", 0.6875},
      {"  01.01.0001 00:00:00.000  ", -693593.0},
  };
  // A date alone means midnight, and a time alone belongs to day 0. With 24:00 the date moves on,
  // so 22.12.2026 becomes day 46379, and 06:00 on 29.12.1899 has to give -1.25.
  for (const auto& c : cases) {
    TDateTime value;
    ASSERT_TRUE(TryStrToDateTime(c.Text, value, FSettings)) << c.Text;
    EXPECT_EQ(value.Value(), c.Expected) << c.Text;
  }

  // Date and time need a blank between them, and the date comes first. 24:00 on the last day would
  // carry out of the range; that too is reported as invalid text, not as a decoding error.
  ExpectRefused({"", "x", "22.12.202616:30", "22.12.2026 x", "22.12.2026 16:30 x",
                 "31.12.9999 24:00", "22.12.2026 25:00", "16:30 22.12.2026"},
                TryStrToDateTime, StrToDateTime, "' is not a valid date and time");
}

TEST_F(DateTimeText, WrittenTextReadsBack) {
  const TDateTime values[] = {kAfternoon,
                              kNight,
                              EncodeDate(2026, 12, 22),
                              TDateTime(-1.25),
                              TDateTime(-693593.0),
                              TDateTime(2958465.0 + 86399999.0 * kMSec),
                              TDateTime(0.0),
                              TDateTime(-0.75)};
  // The long time formats in this table all write milliseconds and the dates a full year. Without
  // them the 7 ms of kAfternoon would be lost, and a short form of year 1 would be moved into the
  // century window.
  struct Settings {
    const char* ShortDateFormat;
    WideChar DateSeparator;
    WideChar TimeSeparator;
    const char* LongTimeFormat;
  };
  const Settings settings[] = {
      {"dd/mm/yyyy", u'.', u':', "hh:nn:ss.zzz"},
      {"m/d/yyyy", u'/', u':', "h:nn:ss.zzz am/pm"},
      {"yyyy/mm/dd", u'-', u'.', "hh:nn:ss.zzz"},
      {"d/mmm/yyyy", u'\u00B7', u'\u2236', "ampm h:nn:ss.zzz"},
  };
  for (const Settings& s : settings) {
    FSettings.ShortDateFormat = s.ShortDateFormat;
    FSettings.DateSeparator = s.DateSeparator;
    FSettings.TimeSeparator = s.TimeSeparator;
    FSettings.LongTimeFormat = s.LongTimeFormat;
    for (const TDateTime value : values) {
      // Midnight values are written without a time, so for them this also covers reading a date
      // alone.
      const String text = DateTimeToStr(value, FSettings);
      const TDateTime read = StrToDateTime(text, FSettings);
      EXPECT_EQ(DateTimeToStr(read, FSettings), text);
      // Both sides are split and joined again before comparing, because -0.75 and 0.75 name the
      // same moment: the text reads back as 0.75, and recomposing the original turns it into 0.75
      // as well.
      EXPECT_EQ(ComposeDateTime(DateOf(read), TimeOf(read)).Value(),
                ComposeDateTime(DateOf(value), TimeOf(value)).Value())
          << text;
    }
  }
}

}  // namespace
}  // namespace rtl
