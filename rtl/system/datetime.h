// Dates and times. A TDateTime is a number of days since 30 December 1899: the integral part
// counts days (negative before that day), the fractional part is the time of day. Before that
// day the time still counts away from zero: -1.25 is 29 December 1899, 06:00, so the sum of a
// date and a time is right only from 30 December 1899 on; ComposeDateTime is right everywhere.
// TDate and TTime hold the same number and exist so that declared types can be told apart (a
// property of type TDate becomes a date field, one of TTime a time field).
//
//   TDateTime d = ComposeDateTime(EncodeDate(2026, 12, 22), EncodeTime(16, 30, 0, 0));
//   FormatDateTime("yyyy-mm-dd hh:nn", d);   // "2026-12-22 16:30"
//   DateToStr(d);                            // by FormatSettings().ShortDateFormat
//
// Resolution is the millisecond: everything that takes a value apart (decoding, DateOf, TimeOf,
// DayOfWeek, the text conversions) first rounds it to the nearest millisecond, carrying into the
// next day. The valid range is 1 January 0001, 00:00:00.000 to 31 December 9999, 23:59:59.999;
// a value outside it after rounding, or NaN, raises EConvertError (SDateDecodeError).
//
// Text conversions take optional settings; without them they use the process-wide
// FormatSettings(). Every error of this unit is an EConvertError; the Try… forms answer false
// instead and leave the result alone.
#pragma once

#include <vector>

#include "rtl/system/export.h"
#include "rtl/system/format_settings.h"
#include "rtl/system/types.h"

namespace rtl {

namespace datetime_internal {
class TPatternReader;
}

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
// The day number of 30 December 1899 when 1 January 0001 is day 1.
inline constexpr Integer DateDelta = 693594;

// Encoding and decoding. Years 1 to 9999; EncodeTime takes hours 0 to 23 (24:00:00.000 is
// accepted as the end of the day, 1.0), minutes and seconds 0 to 59, milliseconds 0 to 999.
// Out-of-range parts raise SDateEncodeError or STimeEncodeError.
WEXRTL_API TDateTime EncodeDate(Word Year, Word Month, Word Day);
WEXRTL_API TDateTime EncodeTime(Word Hour, Word Min, Word Sec, Word MSec);
WEXRTL_API bool TryEncodeDate(Word Year, Word Month, Word Day, TDateTime& Date);
WEXRTL_API bool TryEncodeTime(Word Hour, Word Min, Word Sec, Word MSec, TDateTime& Time);
WEXRTL_API void DecodeDate(TDateTime Date, Word& Year, Word& Month, Word& Day);
WEXRTL_API void DecodeTime(TDateTime Time, Word& Hour, Word& Min, Word& Sec, Word& MSec);
// DayOfWeek: 1 for Sunday to 7 for Saturday.
WEXRTL_API Word DayOfWeek(TDateTime Date);
// Gregorian rules, also before the calendar's introduction (the proleptic calendar).
WEXRTL_API bool IsLeapYear(Word Year);
// A month outside 1 to 12 raises SInvalidMonth.
WEXRTL_API Word DaysInMonth(Word Year, Word Month);

// The date part (a whole number of days) and the time part (0 to less than 1, also for days
// before 30 December 1899); ComposeDateTime joins the date part of Date with the time part of
// Time (a Time of exactly 1, 24:00, gives the next day's midnight), so that
// ComposeDateTime(DateOf(v), TimeOf(v)) is v rounded to the millisecond.
WEXRTL_API TDateTime DateOf(TDateTime Value);
WEXRTL_API TDateTime TimeOf(TDateTime Value);
WEXRTL_API TDateTime ComposeDateTime(TDateTime Date, TDateTime Time);
// Now and today, by the local clock and time zone.
WEXRTL_API TDateTime Now();
WEXRTL_API TDateTime Date();

// Text. DateToStr uses ShortDateFormat, TimeToStr LongTimeFormat; DateTimeToStr writes both,
// and leaves the time out when it is exactly midnight.
WEXRTL_API String DateToStr(TDateTime Value, const TFormatSettings& Settings = FormatSettings());
WEXRTL_API String TimeToStr(TDateTime Value, const TFormatSettings& Settings = FormatSettings());
WEXRTL_API String DateTimeToStr(TDateTime Value,
                                const TFormatSettings& Settings = FormatSettings());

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
// Letters are matched without regard to case; any other character is copied. A run of one
// letter is one directive ("dddd", never "dd" twice); runs longer than listed mean the longest
// form (yyy is yyyy, hhh is hh). m and mm are minutes when the directive before them, literal
// text aside, is an hour. Hours are on the 12-hour clock when the pattern holds a marker, before
// or after them; am/pm and a/p write their letters in the pattern's case. An empty Fmt means
// "c". Patterns reached through ddddd, dddddd, t, tt and c may use those directives too, but a
// chain of them that comes back to a pattern it started from raises SDateFormatRecursive.
WEXRTL_API String FormatDateTime(std::string_view Fmt, TDateTime Value,
                                 const TFormatSettings& Settings = FormatSettings());

// A FormatDateTime pattern read once, for writing many values: Format(Value) is
// FormatDateTime(Fmt, Value, Settings) with the settings as they were when the pattern was read.
// The errors are FormatDateTime's, raised by Format and AppendTo.
//   const TDateTimePattern pattern("yyyy-mm-dd", FormatSettings());
//   pattern.AppendTo(line, value);
class WEXRTL_API TDateTimePattern {
 public:
  TDateTimePattern(std::string_view Fmt, const TFormatSettings& Settings);

  String Format(TDateTime Value) const;
  // Appends Value's text to Text.
  void AppendTo(String& Text, TDateTime Value) const;

 private:
  friend class datetime_internal::TPatternReader;

  enum TPart : Byte {
    ptYear,
    ptYearOfCentury,
    ptMonth,
    ptDay,
    ptDayOfWeek,
    ptHour,
    ptHour12,
    ptMinute,
    ptSecond,
    ptMSec
  };
  // Text: FTexts[Text]. Number: Part with at least Count digits. Name: the text at Text plus
  // Part's value less one. Marker: FTexts[Text] before noon, the next text after.
  // SkipAtMidnight: the Count steps after it are left out for a value at midnight. Recursive:
  // raises SDateFormatRecursive naming the pattern FTexts[Text].
  struct TStep {
    enum TKind : Byte { skText, skNumber, skName, skMarker, skSkipAtMidnight, skRecursive };
    TKind Kind;
    int Count = 0;
    std::size_t Text = 0;
    TPart Part = ptYear;
  };

  std::vector<TStep> FSteps;
  std::vector<String> FTexts;
};

// Reading follows the order of the day, month and year in ShortDateFormat (the order in which
// the letters d, m and y first appear outside quotes; year, month, day when one is missing) and
// accepts DateSeparator between the parts; the month may also be one of the month names, long or
// short, in any letter case. A year of one or two digits is placed by TwoDigitYearCenturyWindow;
// a missing year (two parts) is the current year.
// Times accept hours and minutes, optional seconds and a fraction of a second of one to three
// digits (after '.' or DecimalSeparator, read as a decimal fraction: ".5" is 500 ms), with
// TimeSeparator between the parts. An AM/PM marker (TimeAMString, TimePMString, "AM", "PM",
// "A" or "P", in any letter case) may stand before or after the time; with it the hour is 1 to
// 12. "24:00" (with zero seconds and fraction) is the end of the day.
// StrToDateTime reads a date, or a time, or a date, blanks and a time; a date alone is midnight
// and a time alone lies on day 0. Blanks are ignored around the whole text; inside it they
// stand only between the date and the time, before a marker and after one that leads. Invalid
// text raises SInvalidDate, SInvalidTime or SInvalidDateTime naming the text.
WEXRTL_API TDateTime StrToDate(std::string_view Text,
                               const TFormatSettings& Settings = FormatSettings());
WEXRTL_API TDateTime StrToTime(std::string_view Text,
                               const TFormatSettings& Settings = FormatSettings());
WEXRTL_API TDateTime StrToDateTime(std::string_view Text,
                                   const TFormatSettings& Settings = FormatSettings());
WEXRTL_API bool TryStrToDate(std::string_view Text, TDateTime& Value,
                             const TFormatSettings& Settings = FormatSettings());
WEXRTL_API bool TryStrToTime(std::string_view Text, TDateTime& Value,
                             const TFormatSettings& Settings = FormatSettings());
WEXRTL_API bool TryStrToDateTime(std::string_view Text, TDateTime& Value,
                                 const TFormatSettings& Settings = FormatSettings());

}  // namespace rtl
