// Dates and times. A TDateTime is a number of days since 30 December 1899: the integral part
// counts days (negative before that day), the fractional part is the time of day. TDate and
// TTime hold the same number and exist so that declared types can be told apart (a property
// of type TDate becomes a date field, one of TTime a time field).
//
//   TDateTime d{EncodeDate(2026, 12, 22) + EncodeTime(16, 30, 0, 0)};
//   FormatDateTime("yyyy-mm-dd hh:nn", d);   // "2026-12-22 16:30"
//   DateToStr(d);                            // by FormatSettings().ShortDateFormat
//
// Text conversions take optional settings; without them they use the process-wide
// FormatSettings(). Invalid input raises EConvertError; the Try… forms answer false instead.
#pragma once

#include "rtl/system/export.h"
#include "rtl/system/format_settings.h"
#include "rtl/system/types.h"

namespace rtl {

class TDateTime {
 public:
  constexpr TDateTime() = default;
  constexpr explicit TDateTime(double Days) : FValue(Days) {}
  constexpr operator double() const { return FValue; }
  constexpr double Value() const { return FValue; }

 private:
  double FValue = 0.0;
};

struct TDate : TDateTime {
  using TDateTime::TDateTime;
  constexpr TDate(TDateTime V) : TDateTime(V) {}
};

struct TTime : TDateTime {
  using TDateTime::TDateTime;
  constexpr TTime(TDateTime V) : TDateTime(V) {}
};

inline constexpr Integer HoursPerDay = 24;
inline constexpr Integer MinsPerDay = 24 * 60;
inline constexpr Integer SecsPerDay = 24 * 60 * 60;
inline constexpr Integer MSecsPerDay = SecsPerDay * 1000;
// Days between 1 January 0001 and 30 December 1899.
inline constexpr Integer DateDelta = 693594;

// Encoding and decoding. Years 1 to 9999; EncodeTime takes hours 0 to 23 (24:00:00.000 is
// accepted as the end of the day), minutes and seconds 0 to 59, milliseconds 0 to 999.
WEXRTL_API TDateTime EncodeDate(Word Year, Word Month, Word Day);
WEXRTL_API TDateTime EncodeTime(Word Hour, Word Min, Word Sec, Word MSec);
WEXRTL_API bool TryEncodeDate(Word Year, Word Month, Word Day, TDateTime& Date);
WEXRTL_API bool TryEncodeTime(Word Hour, Word Min, Word Sec, Word MSec, TDateTime& Time);
WEXRTL_API void DecodeDate(TDateTime Date, Word& Year, Word& Month, Word& Day);
WEXRTL_API void DecodeTime(TDateTime Time, Word& Hour, Word& Min, Word& Sec, Word& MSec);
// DayOfWeek: 1 for Sunday to 7 for Saturday.
WEXRTL_API Word DayOfWeek(TDateTime Date);
WEXRTL_API bool IsLeapYear(Word Year);
WEXRTL_API Word DaysInMonth(Word Year, Word Month);

// The date part, the time part, and now (local time).
WEXRTL_API TDateTime DateOf(TDateTime Value);
WEXRTL_API TDateTime TimeOf(TDateTime Value);
WEXRTL_API TDateTime Now();
WEXRTL_API TDateTime Date();

// Text. DateToStr uses ShortDateFormat, TimeToStr LongTimeFormat; DateTimeToStr writes both,
// and leaves the time out when it is exactly midnight.
WEXRTL_API String DateToStr(TDateTime Value, const TFormatSettings& Settings = FormatSettings());
WEXRTL_API String TimeToStr(TDateTime Value, const TFormatSettings& Settings = FormatSettings());
WEXRTL_API String DateTimeToStr(TDateTime Value, const TFormatSettings& Settings = FormatSettings());

// FormatDateTime patterns:
//   d dd ddd dddd   day, two-digit day, short and long day name
//   ddddd dddddd    the short and the long date format
//   m mm mmm mmmm   month, two-digit month, short and long month name (after h or hh, m and
//                   mm are minutes)
//   yy yyyy         two- and four-digit year
//   h hh n nn s ss  hour, minute, second, one or two digits
//   z zzz           milliseconds, one to three digits or always three
//   t tt            the short and the long time format
//   c               the short date format, then the long time format unless it is midnight
//   am/pm a/p ampm  12-hour clock with the marker (ampm: TimeAMString / TimePMString)
//   /  :            the date separator, the time separator
//   'x' "x"         literal text
// Letters are matched without regard to case; any other character is copied.
WEXRTL_API String FormatDateTime(std::string_view Fmt, TDateTime Value,
                                 const TFormatSettings& Settings = FormatSettings());

// Reading follows the order of the day, month and year in ShortDateFormat and accepts
// DateSeparator (and, for times, TimeSeparator) between the parts. A year of one or two
// digits is placed by TwoDigitYearCenturyWindow; a missing year is the current year.
// Times accept hours, minutes, optional seconds and milliseconds, and an AM/PM marker.
WEXRTL_API TDateTime StrToDate(std::string_view Text, const TFormatSettings& Settings = FormatSettings());
WEXRTL_API TDateTime StrToTime(std::string_view Text, const TFormatSettings& Settings = FormatSettings());
WEXRTL_API TDateTime StrToDateTime(std::string_view Text,
                                   const TFormatSettings& Settings = FormatSettings());
WEXRTL_API bool TryStrToDate(std::string_view Text, TDateTime& Value,
                             const TFormatSettings& Settings = FormatSettings());
WEXRTL_API bool TryStrToTime(std::string_view Text, TDateTime& Value,
                             const TFormatSettings& Settings = FormatSettings());
WEXRTL_API bool TryStrToDateTime(std::string_view Text, TDateTime& Value,
                                 const TFormatSettings& Settings = FormatSettings());

}  // namespace rtl
