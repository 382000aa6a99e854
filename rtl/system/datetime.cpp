/*
 * Converts between TDateTime values and calendar parts, with a whole day number and milliseconds
 * into the day as the exact form in between. Decoding goes through SplitDateTime, which rounds,
 * carries and checks the range in one place, so that date, time and weekday agree on the day a
 * value falls on. Encoding validates the parts in TryDayNumber and TryTimeMSec; the raising
 * functions wrap the Try forms and add the exception. TryJoinDateTime puts day and time back
 * together with the sign rule for days before day 0. Apart from the clock and time zone read by
 * Now, results depend on the arguments alone.
 */
#include "rtl/system/datetime.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <ctime>

#include "rtl/system/datetime_internal.h"
#include "rtl/system/exceptions.h"
#include "rtl/system/messages.h"

namespace rtl {

using namespace datetime_internal;

namespace {

// The row is picked by IsLeapYear converted to an index: 0 for common years, 1 for leap years.
constexpr std::array<std::array<Word, 12>, 2> kDaysPerMonth{{
    {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
    {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
}};

// Lengths of the Gregorian cycles, in days.
constexpr Int64 kDaysPer400Years = 146097;
// 25 * 1461 - 1, as a century year is normally not a leap year; the fourth century of a 400-year
// cycle is one day longer.
constexpr Int64 kDaysPer100Years = 36524;
constexpr Int64 kDaysPer4Years = 1461;
constexpr Int64 kDaysPerYear = 365;

const std::array<Word, 12>& MonthLengths(Word Year) { return kDaysPerMonth[IsLeapYear(Year)]; }

// Takes a day number apart by whole 400-, 100- and 4-year cycles and single years counted from
// 1 January 0001; the last day of a long cycle (31 December of a leap year) would otherwise count
// as the first day of one cycle too many.
void DecodeDayNumber(Int64 DayNumber, Word& Year, Word& Month, Word& Day) {
  Int64 days = DayNumber - kMinDayNumber;
  const Int64 cycles400 = days / kDaysPer400Years;
  days %= kDaysPer400Years;
  // For 31 December 2000, 146096 days are left and 146096 / 36524 is 4; held to 3, the rest runs
  // on to 24 four-year cycles and, by the same limit below, 3 years, giving year 2000 and day
  // index 365.
  const Int64 cycles100 = std::min<Int64>(days / kDaysPer100Years, 3);
  days -= cycles100 * kDaysPer100Years;
  const Int64 cycles4 = days / kDaysPer4Years;
  days %= kDaysPer4Years;
  const Int64 years = std::min<Int64>(days / kDaysPerYear, 3);
  days -= years * kDaysPerYear;

  Year = static_cast<Word>(cycles400 * 400 + cycles100 * 100 + cycles4 * 4 + years + 1);
  Month = 1;
  for (const Word length : MonthLengths(Year)) {
    if (days < length) break;
    days -= length;
    ++Month;
  }
  Day = static_cast<Word>(days + 1);
}

// Expects less than MSecsPerDay, as SplitDateTime delivers; 59400000 gives 16:30:00.000.
void DecodeMSec(Integer MSecOfDay, Word& Hour, Word& Min, Word& Sec, Word& MSec) {
  Hour = static_cast<Word>(MSecOfDay / kMSecsPerHour);
  Min = static_cast<Word>(MSecOfDay / kMSecsPerMinute % 60);
  Sec = static_cast<Word>(MSecOfDay / kMSecsPerSecond % 60);
  MSec = static_cast<Word>(MSecOfDay % kMSecsPerSecond);
}

// Day 0, 30 December 1899, was a Saturday.
Word WeekDay(Int64 DayNumber) { return static_cast<Word>(((DayNumber + 6) % 7 + 7) % 7 + 1); }

}  // namespace

namespace datetime_internal {

TDayTime SplitDateTime(TDateTime Value) {
  const double days = std::trunc(Value.Value());
  // Written so that NaN fails the test too.
  if (!(days >= kMinDayNumber && days <= kMaxDayNumber)) throw EConvertError(SDateDecodeError);
  // Before day 0 the time counts away from zero, so the time of day is the fraction's size.
  TDayTime result{static_cast<Int64>(days),
                  static_cast<Integer>(std::lround(std::fabs(Value.Value() - days) * MSecsPerDay))};
  // Rounding can reach 24:00 exactly. The carry keeps MSec below MSecsPerDay, and the range is
  // checked again because the last valid day has no successor.
  if (result.MSec == MSecsPerDay) {
    if (++result.Day > kMaxDayNumber) throw EConvertError(SDateDecodeError);
    result.MSec = 0;
  }
  return result;
}

// Splits once and derives every part from that result, so Midnight and the weekday refer to the
// rounded value.
TDateTimeParts DecodeParts(TDateTime Value) {
  const TDayTime split = SplitDateTime(Value);
  TDateTimeParts parts{};
  DecodeDayNumber(split.Day, parts.Year, parts.Month, parts.Day);
  DecodeMSec(split.MSec, parts.Hour, parts.Minute, parts.Second, parts.MSec);
  parts.DayOfWeek = WeekDay(split.Day);
  parts.Midnight = split.MSec == 0;
  return parts;
}

bool TryJoinDateTime(Int64 Day, Integer MSec, TDateTime& Value) {
  if (MSec == MSecsPerDay) {
    ++Day;
    MSec = 0;
  }
  if (Day < kMinDayNumber || Day > kMaxDayNumber) return false;
  const double time = static_cast<double>(MSec) / MSecsPerDay;
  const double day = static_cast<double>(Day);
  // Day -1 with 21600000 ms (06:00) becomes -1.25, which SplitDateTime takes apart into the same
  // pair.
  Value = TDateTime(Day < 0 ? day - time : day + time);
  return true;
}

bool TryTimeMSec(Word Hour, Word Min, Word Sec, Word MSec, Integer& Result) {
  const bool endOfDay = Hour == HoursPerDay && Min == 0 && Sec == 0 && MSec == 0;
  if (!endOfDay && (Hour >= HoursPerDay || Min > 59 || Sec > 59 || MSec > 999)) return false;
  Result = Hour * kMSecsPerHour + Min * kMSecsPerMinute + Sec * kMSecsPerSecond + MSec;
  return true;
}

// Counts the days of all earlier years with their leap days, then the earlier months. For 1
// January 1900 that is 693135 + 474 - 18 + 4 = 693595, which gives day number 2.
bool TryDayNumber(Word Year, Word Month, Word Day, Int64& Result) {
  if (Year < 1 || Year > 9999 || Month < 1 || Month > 12) return false;
  const std::array<Word, 12>& lengths = MonthLengths(Year);
  if (Day < 1 || Day > lengths[Month - 1]) return false;
  const Int64 years = Year - 1;
  Int64 days = years * kDaysPerYear + years / 4 - years / 100 + years / 400;
  for (Word month = 1; month < Month; ++month) days += lengths[month - 1];
  // Day counts from 1 and so does the first day of year 1, hence the - 1: 1 January 0001 yields
  // kMinDayNumber itself.
  Result = days + Day + kMinDayNumber - 1;
  return true;
}

Word CurrentYear() {
  Word year, month, day;
  DecodeDate(Date(), year, month, day);
  return year;
}

}  // namespace datetime_internal

bool TryEncodeDate(Word Year, Word Month, Word Day, TDateTime& Date) {
  Int64 dayNumber = 0;
  if (!TryDayNumber(Year, Month, Day, dayNumber)) return false;
  Date = TDateTime(static_cast<double>(dayNumber));
  return true;
}

TDateTime EncodeDate(Word Year, Word Month, Word Day) {
  TDateTime result;
  if (!TryEncodeDate(Year, Month, Day, result)) throw EConvertError(SDateEncodeError);
  return result;
}

bool TryEncodeTime(Word Hour, Word Min, Word Sec, Word MSec, TDateTime& Time) {
  Integer msec = 0;
  if (!TryTimeMSec(Hour, Min, Sec, MSec, msec)) return false;
  Time = TDateTime(static_cast<double>(msec) / MSecsPerDay);
  return true;
}

TDateTime EncodeTime(Word Hour, Word Min, Word Sec, Word MSec) {
  TDateTime result;
  if (!TryEncodeTime(Hour, Min, Sec, MSec, result)) throw EConvertError(STimeEncodeError);
  return result;
}

void DecodeDate(TDateTime Date, Word& Year, Word& Month, Word& Day) {
  // The day is taken after rounding, so a value less than half a millisecond before midnight
  // decodes as the next date.
  DecodeDayNumber(SplitDateTime(Date).Day, Year, Month, Day);
}

void DecodeTime(TDateTime Time, Word& Hour, Word& Min, Word& Sec, Word& MSec) {
  DecodeMSec(SplitDateTime(Time).MSec, Hour, Min, Sec, MSec);
}

Word DayOfWeek(TDateTime Date) { return WeekDay(SplitDateTime(Date).Day); }

bool IsLeapYear(Word Year) { return Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0); }

Word DaysInMonth(Word Year, Word Month) {
  // Must come before the lookup, which indexes with Month - 1.
  if (Month < 1 || Month > 12) throw EConvertError(SInvalidMonth, {Month});
  return MonthLengths(Year)[Month - 1];
}

TDateTime DateOf(TDateTime Value) {
  return TDateTime(static_cast<double>(SplitDateTime(Value).Day));
}

TDateTime TimeOf(TDateTime Value) {
  // The split yields a non-negative time on either side of day 0: -1.25 gives 0.25.
  return TDateTime(static_cast<double>(SplitDateTime(Value).MSec) / MSecsPerDay);
}

TDateTime ComposeDateTime(TDateTime Date, TDateTime Time) {
  // A time from 0 to 1 is a time of day, 1 (24:00) included; of a larger value, a date and time,
  // only the time part counts.
  double time = std::fabs(Time.Value());
  // Rejected before lround, whose result is unspecified for NaN and infinity.
  if (!std::isfinite(time)) throw EConvertError(SDateDecodeError);
  if (time > 1) time -= std::trunc(time);
  TDateTime result;
  const auto msec = static_cast<Integer>(std::lround(time * MSecsPerDay));
  // msec may be MSecsPerDay here, from a Time of 1 or by rounding up; TryJoinDateTime then moves
  // to the next day.
  if (!TryJoinDateTime(SplitDateTime(Date).Day, msec, result)) {
    throw EConvertError(SDateDecodeError);
  }
  return result;
}

TDateTime Now() {
  using namespace std::chrono;
  const auto now = time_point_cast<milliseconds>(system_clock::now());
  // Rounding down, not toward zero, keeps the remaining milliseconds within 0 to 999 even for a
  // clock before 1970, as EncodeTime requires.
  const auto wholeSeconds = floor<seconds>(now);
  const std::time_t time = system_clock::to_time_t(wholeSeconds);
  std::tm local{};
  localtime_r(&time, &local);
  // A leap second (tm_sec 60) is shown as the last second of its minute.
  return ComposeDateTime(
      EncodeDate(static_cast<Word>(local.tm_year + 1900), static_cast<Word>(local.tm_mon + 1),
                 static_cast<Word>(local.tm_mday)),
      EncodeTime(static_cast<Word>(local.tm_hour), static_cast<Word>(local.tm_min),
                 static_cast<Word>(std::min(local.tm_sec, 59)),
                 static_cast<Word>((now - wholeSeconds).count())));
}

TDateTime Date() { return DateOf(Now()); }

}  // namespace rtl
