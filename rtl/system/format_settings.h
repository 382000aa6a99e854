// Process-wide formatting settings: the separators and date/time patterns that every text
// conversion of numbers and dates uses unless it is given settings of its own.
//
//   rtl::TFormatSettingsGuard keep;              // restores the settings when it goes out of scope
//   rtl::FormatSettings().DecimalSeparator = u',';
//   rtl::FloatToStr(1.5);                        // "1,5"
//
// The settings start from the process locale (LC_NUMERIC and LC_TIME, as set by the
// environment) the first time they are used. Where the locale gives no convention, or is
// "C"/"POSIX", the fallback is TFormatSettings::Invariant(). Not thread-safe: the platform is
// single-threaded by design, and loads and saves swap these settings temporarily.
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
  std::array<String, 12> LongMonthNames{"January", "February", "March",     "April",
                                        "May",     "June",     "July",      "August",
                                        "September", "October", "November", "December"};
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

  // Settings read from the named locale (empty: the process locale from the environment).
  // Conventions the locale does not give keep their Invariant() values.
  static TFormatSettings FromLocale(const String& LocaleName = String());

  bool operator==(const TFormatSettings&) const = default;
};

// The process-wide settings. Created from the process locale on first use.
WEXRTL_API TFormatSettings& FormatSettings();

// Saves the process-wide settings on construction and restores them on destruction, also
// when an exception leaves the scope.
class WEXRTL_API TFormatSettingsGuard {
 public:
  TFormatSettingsGuard();
  ~TFormatSettingsGuard();
  TFormatSettingsGuard(const TFormatSettingsGuard&) = delete;
  TFormatSettingsGuard& operator=(const TFormatSettingsGuard&) = delete;

 private:
  TFormatSettings FSaved;
};

}  // namespace rtl
