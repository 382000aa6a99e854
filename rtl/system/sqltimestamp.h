// SQL time stamps: a date and time by their parts, the native form of time-stamp fields, with
// and without a time-zone offset.
//
//   TSQLTimeStamp ts = DateTimeToSQLTimeStamp(Now());
//   SQLTimeStampToStr("yyyy-mm-dd hh:nn:ss", ts);
//
// The stamp whose parts are all zero is the null stamp: it stands for "no value", is valid,
// converts to the date-time 0 and to an empty text, and ranks before every other stamp.
// Every function that reads a stamp raises EConvertError (SInvalidSQLTimeStamp, showing the
// parts as they are) when it is not valid; only the IsValid… tests take any stamp.
#pragma once

#include "rtl/system/datetime.h"
#include "rtl/system/export.h"
#include "rtl/system/format_settings.h"
#include "rtl/system/types.h"

namespace rtl {

// 16 bytes. Fractions are milliseconds (0 to 999).
struct TSQLTimeStamp {
  SmallInt Year = 0;
  Word Month = 0;
  Word Day = 0;
  Word Hour = 0;
  Word Minute = 0;
  Word Second = 0;
  LongWord Fractions = 0;

  bool operator==(const TSQLTimeStamp&) const = default;
};
static_assert(sizeof(TSQLTimeStamp) == 16);

// 20 bytes: the local date and time of the stamp and its offset from UTC (TimeZoneHour -14 to
// 14, TimeZoneMinute -59 to 59 with the sign of the hour, together -14:00 to +14:00).
struct TSQLTimeStampOffset {
  SmallInt Year = 0;
  Word Month = 0;
  Word Day = 0;
  Word Hour = 0;
  Word Minute = 0;
  Word Second = 0;
  LongWord Fractions = 0;
  SmallInt TimeZoneHour = 0;
  SmallInt TimeZoneMinute = 0;

  bool operator==(const TSQLTimeStampOffset&) const = default;
};
static_assert(sizeof(TSQLTimeStampOffset) == 20);

// True when every part is in range (a real calendar date, hours 0 to 23; all zero, the offset
// included, is the null stamp and valid).
WEXRTL_API bool IsValidSQLTimeStamp(const TSQLTimeStamp& Value);
WEXRTL_API bool IsValidSQLTimeStampOffset(const TSQLTimeStampOffset& Value);

// Conversions with TDateTime. The offset form converts its local date and time as written; the
// offset itself is kept only by the stamp. A date-time outside the range of TDateTime and an
// invalid offset raise EConvertError.
WEXRTL_API TSQLTimeStamp DateTimeToSQLTimeStamp(TDateTime Value);
WEXRTL_API TDateTime SQLTimeStampToDateTime(const TSQLTimeStamp& Value);
WEXRTL_API TSQLTimeStampOffset DateTimeToSQLTimeStampOffset(TDateTime Value, SmallInt TZHour = 0,
                                                            SmallInt TZMinute = 0);
WEXRTL_API TDateTime SQLTimeStampOffsetToDateTime(const TSQLTimeStampOffset& Value);

// Between the two forms: ToOffset gives offset 0; FromOffset drops the offset.
WEXRTL_API TSQLTimeStampOffset SQLTimeStampToSQLTimeStampOffset(const TSQLTimeStamp& Value);
WEXRTL_API TSQLTimeStamp SQLTimeStampOffsetToSQLTimeStamp(const TSQLTimeStampOffset& Value);

// The same instant in UTC (offset 0); SSQLTimeStampUTCRange when it falls outside years 1 to 9999.
WEXRTL_API TSQLTimeStampOffset SQLTimeStampOffsetToUTC(const TSQLTimeStampOffset& Value);

// -1, 0 or 1. Offset stamps compare as instants (their UTC forms), so the same instant written
// in two time zones compares equal.
WEXRTL_API int SQLTimeStampCompare(const TSQLTimeStamp& A, const TSQLTimeStamp& B);
WEXRTL_API int SQLTimeStampOffsetCompare(const TSQLTimeStampOffset& A,
                                         const TSQLTimeStampOffset& B);

// Text. SQLTimeStampToStr uses FormatDateTime's patterns (empty Fmt: the short date format, a
// blank and the long time format); the offset form appends " +hh:nn" or " -hh:nn" (always ':').
// Reading accepts what StrToDateTime accepts, and for the offset form an optional trailing
// offset written that way (the blank before it may be left out; none means +00:00). The null
// stamp is written as an empty text, and an empty or blank text reads as the null stamp.
// Invalid text raises SInvalidSQLTimeStamp naming the text.
WEXRTL_API String SQLTimeStampToStr(std::string_view Fmt, const TSQLTimeStamp& Value,
                                    const TFormatSettings& Settings = FormatSettings());
WEXRTL_API String SQLTimeStampOffsetToStr(std::string_view Fmt, const TSQLTimeStampOffset& Value,
                                          const TFormatSettings& Settings = FormatSettings());
WEXRTL_API TSQLTimeStamp StrToSQLTimeStamp(std::string_view Text,
                                           const TFormatSettings& Settings = FormatSettings());
WEXRTL_API TSQLTimeStampOffset
StrToSQLTimeStampOffset(std::string_view Text, const TFormatSettings& Settings = FormatSettings());

}  // namespace rtl
