// A date and time as whole days and milliseconds: the exact form that the calendar functions,
// the date and time texts and the SQL time stamps work in. Not part of the platform's public face.
#pragma once

#include "rtl/system/datetime.h"
#include "rtl/system/types.h"

namespace rtl::datetime_internal {

// Day numbers (days since 30 December 1899) of 1 January 0001 and 31 December 9999.
inline constexpr Int64 kMinDayNumber = 1 - DateDelta;
inline constexpr Int64 kMaxDayNumber = 2958465;

inline constexpr Integer kMSecsPerHour = 60 * 60 * 1000;
inline constexpr Integer kMSecsPerMinute = 60 * 1000;
inline constexpr Integer kMSecsPerSecond = 1000;

// Day: the day number; MSec: milliseconds into the day, 0 to MSecsPerDay - 1.
struct TDayTime {
  Int64 Day;
  Integer MSec;
};

// The calendar parts of a date and time.
struct TDateTimeParts {
  Word Year, Month, Day, DayOfWeek;
  Word Hour, Minute, Second, MSec;
  bool Midnight;
};

// Value rounded to the nearest millisecond, carried into the next day at 24:00. A value outside
// the range from 1 January 0001 to 31 December 9999, or NaN, raises SDateDecodeError.
TDayTime SplitDateTime(TDateTime Value);
TDateTimeParts DecodeParts(TDateTime Value);

// The TDateTime of Day and MSec (0 to MSecsPerDay; MSecsPerDay is the next day's midnight);
// false when that day lies outside the range.
bool TryJoinDateTime(Int64 Day, Integer MSec, TDateTime& Value);

// Milliseconds into the day of a time by its parts (24:00:00.000 gives MSecsPerDay); false when
// a part is out of range.
bool TryTimeMSec(Word Hour, Word Min, Word Sec, Word MSec, Integer& Result);

// The day number of a valid calendar date; false for an invalid one.
bool TryDayNumber(Word Year, Word Month, Word Day, Int64& Result);

// The year of today by the local clock.
Word CurrentYear();

// Pattern letters are matched without regard to case.
inline char LowerAscii(char C) {
  return C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C;
}

}  // namespace rtl::datetime_internal
