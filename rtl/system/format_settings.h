// Process-wide formatting settings: the separators and date/time patterns that every text
// conversion of numbers and dates uses unless it is given settings of its own.
//
//   rtl::TFormatSettingsGuard keep;              // restores the settings when it goes out of scope
//   rtl::FormatSettings().DecimalSeparator = u',';
//   rtl::FloatToStr(1.5);                        // "1,5"
//
// The settings start from the process locale (LC_NUMERIC and LC_TIME, as set by the
// environment) the first time they are used. Where the locale gives no convention, or is
// "C"/"POSIX", the fallback is TFormatSettings::Invariant().
//
// Threads: the process-wide settings are shared by every thread; change them only while no other
// thread converts. A TFormatSettingsGuard gives its thread a private copy instead, so that what a
// load or save installs is never seen by another thread.
#pragma once

#include <array>

#include "rtl/system/export.h"
#include "rtl/system/types.h"

namespace rtl {

// A default-constructed TFormatSettings holds the Invariant() values.
struct WEXRTL_API TFormatSettings {
  // Separators are characters of the Basic Multilingual Plane; conversions write them as UTF-8.
  WideChar DecimalSeparator = u'.';
  WideChar ThousandSeparator = u',';
  WideChar DateSeparator = u'-';
  WideChar TimeSeparator = u':';
  WideChar ListSeparator = u',';

  // Date and time patterns in FormatDateTime's notation; '/' and ':' inside them stand for
  // DateSeparator and TimeSeparator.
  String ShortDateFormat = "yyyy/mm/dd";
  String LongDateFormat = "dddd, mmmm d, yyyy";
  String ShortTimeFormat = "hh:nn";
  String LongTimeFormat = "hh:nn:ss";
  String TimeAMString = "AM";
  String TimePMString = "PM";

  std::array<String, 12> ShortMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::array<String, 12> LongMonthNames{"January",   "February", "March",    "April",
                                        "May",       "June",     "July",     "August",
                                        "September", "October",  "November", "December"};
  // Sunday first, as DayOfWeek counts.
  std::array<String, 7> ShortDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  std::array<String, 7> LongDayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};

  // Two-digit years read by StrToDate fall in the century window ending this many years after
  // the current year.
  Integer TwoDigitYearCenturyWindow = 50;

  // Settings that do not depend on any locale: '.' decimals, ISO-like "yyyy-mm-dd" dates,
  // 24-hour "hh:nn:ss" times, English names.
  static TFormatSettings Invariant();

  // Settings read from the named locale; with no name, LC_NUMERIC and LC_TIME each from the
  // environment (LC_ALL, then the category's variable, then LANG).
  // - Numbers: the decimal and thousand separators, when each is one BMP character. A thousand
  //   separator that the locale leaves out and that would equal the decimal one becomes '.'
  //   (or ',' beside a '.'); the list separator becomes ';' beside a decimal comma.
  // - Dates and times: ShortDateFormat from the date format (D_FMT), LongTimeFormat from the
  //   time format (T_FMT) and ShortTimeFormat from it without the seconds, in FormatDateTime's
  //   notation: "%d.%m.%Y" is "dd/mm/yyyy" with DateSeparator '.'. The separator is the one
  //   ASCII punctuation character (blanks aside) between a pattern's first two fields; other
  //   literal text is quoted. A pattern with a conversion FormatDateTime cannot show (week or
  //   day-of-year numbers, time zones, …) is not taken. AM/PM markers, month and day names come
  //   in UTF-8, converted from the locale's character set.
  // - LongDateFormat, TwoDigitYearCenturyWindow and whatever the locale leaves empty keep their
  //   Invariant() values; so does everything of a category whose locale is "C", "POSIX" or
  //   "C.<charset>" (whose conventions are the C library's, not a language's).
  // A named locale that is not installed raises EConvertError (SUnknownLocale). The environment
  // never does: a category whose locale cannot be opened keeps the Invariant() values, so that
  // the process-wide settings can always be made.
  static TFormatSettings FromLocale(const String& LocaleName = String());

  bool operator==(const TFormatSettings&) const = default;
};

// The settings in effect on the calling thread: its innermost TFormatSettingsGuard's copy, else
// the process-wide settings (created from the process locale on first use).
WEXRTL_API TFormatSettings& FormatSettings();

// Gives the calling thread a copy of the settings in effect for the guard's lifetime: changes
// made through FormatSettings() meanwhile are seen by this thread only, and are gone when the
// guard is destroyed, also when an exception leaves the scope. Guards nest; each is a scoped
// object of the thread that made it.
class WEXRTL_API TFormatSettingsGuard {
 public:
  TFormatSettingsGuard();
  ~TFormatSettingsGuard();
  TFormatSettingsGuard(const TFormatSettingsGuard&) = delete;
  TFormatSettingsGuard& operator=(const TFormatSettingsGuard&) = delete;

 private:
  TFormatSettings FSettings;
  TFormatSettings* FOuter;
};

}  // namespace rtl
