/*
 * Validates, converts, compares, prints and parses SQL time stamps by passing them through a day
 * number and a time of day in milliseconds. Public functions that take a stamp check it first,
 * because the internal helpers ignore the results of the calendar routines and rely on valid
 * parts. The null stamp is then handled apart, since its zero month and day have no day number.
 * Offset stamps keep local time, and the offset enters the arithmetic when an instant is needed,
 * for UTC conversion and comparison. Plain stamps are compared by giving them offset 0.
 */
#include "rtl/system/sqltimestamp.h"

#include <cstdlib>
#include <limits>

#include "rtl/system/datetime_internal.h"
#include "rtl/system/exceptions.h"
#include "rtl/system/format.h"
#include "rtl/system/messages.h"
#include "rtl/system/text.h"

namespace rtl {

using namespace datetime_internal;

namespace {

// The limit of 840 applies to hours and minutes together, so 14:00 passes and 14:01 does not.
constexpr Integer kMaxOffsetMinutes = 14 * 60;
// What "+hh:nn" takes.
constexpr std::size_t kOffsetLength = 6;

TSQLTimeStamp LocalPart(const TSQLTimeStampOffset& Value) {
  return {Value.Year,   Value.Month,  Value.Day,      Value.Hour,
          Value.Minute, Value.Second, Value.Fractions};
}

TSQLTimeStampOffset WithOffset(const TSQLTimeStamp& Value, SmallInt Hour, SmallInt Minute) {
  return {Value.Year,   Value.Month,     Value.Day, Value.Hour, Value.Minute,
          Value.Second, Value.Fractions, Hour,      Minute};
}

// The sum works because a valid offset carries its sign in both parts: -5 and -30 give -330
// minutes.
Integer OffsetMinutes(const TSQLTimeStampOffset& Value) {
  return Value.TimeZoneHour * 60 + Value.TimeZoneMinute;
}

bool IsValidOffset(SmallInt Hour, SmallInt Minute) {
  // Zero agrees with either sign, so hour 0 with minute -30 is a valid offset of half an hour west
  // of UTC.
  const bool signsAgree = (Hour >= 0 || Minute <= 0) && (Hour <= 0 || Minute >= 0);
  return signsAgree && Minute >= -59 && Minute <= 59 &&
         std::abs(Hour * 60 + Minute) <= kMaxOffsetMinutes;
}

// " +hh:nn" or " -hh:nn". Minutes whose sign differs from the hour's (an invalid offset, shown in
// a message) keep their own sign.
String OffsetText(SmallInt Hour, SmallInt Minute) {
  // With hour 0 the minute decides the sign, so 0 and -30 print as " -00:30".
  const bool negative = Hour < 0 || (Hour == 0 && Minute < 0);
  String text = Format(" %s%.2d:", {negative ? "-" : "+", std::abs(Hour)});
  // The invalid pair 5 and -30 prints as " +05:-30", which keeps the conflict visible in the
  // message.
  if (Minute != 0 && (Minute < 0) != negative) text += Minute < 0 ? '-' : '+';
  return text + Format("%.2d", {std::abs(Minute)});
}

// The parts as they are, valid or not, for messages.
String PartsText(const TSQLTimeStamp& Value) {
  return Format("%.4d-%.2d-%.2d %.2d:%.2d:%.2d.%.3d",
                {Value.Year, Value.Month, Value.Day, Value.Hour, Value.Minute, Value.Second,
                 Value.Fractions});
}

String PartsText(const TSQLTimeStampOffset& Value) {
  return PartsText(LocalPart(Value)) + OffsetText(Value.TimeZoneHour, Value.TimeZoneMinute);
}

void CheckValid(const TSQLTimeStamp& Value) {
  if (!IsValidSQLTimeStamp(Value)) throw EConvertError(SInvalidSQLTimeStamp, {PartsText(Value)});
}

void CheckValid(const TSQLTimeStampOffset& Value) {
  if (!IsValidSQLTimeStampOffset(Value)) {
    throw EConvertError(SInvalidSQLTimeStamp, {PartsText(Value)});
  }
}

// The day number and time of day of a valid stamp that is not null.
TDayTime LocalDayTime(const TSQLTimeStamp& Value) {
  // The results of both calls are ignored, so the caller must have validated the stamp and
  // excluded the null stamp. Validity also makes the narrowing of the year and fractions lossless.
  TDayTime result{};
  TryDayNumber(static_cast<Word>(Value.Year), Value.Month, Value.Day, result.Day);
  TryTimeMSec(Value.Hour, Value.Minute, Value.Second, static_cast<Word>(Value.Fractions),
              result.MSec);
  return result;
}

// The instant of a valid offset stamp in milliseconds since 30 December 1899, 00:00 UTC; the
// null stamp ranks before every other.
Int64 UTCInstant(const TSQLTimeStampOffset& Value) {
  if (Value == TSQLTimeStampOffset{}) return std::numeric_limits<Int64>::min();
  const TDayTime local = LocalDayTime(LocalPart(Value));
  // The offset is subtracted because local time is UTC plus the offset: 12:00 at +02:00 is the
  // instant 10:00 UTC.
  return local.Day * MSecsPerDay + local.MSec - OffsetMinutes(Value) * kMSecsPerMinute;
}

// Comparing instead of subtracting avoids overflow, which the minimum value used for the null
// stamp would otherwise cause.
int Compare(Int64 A, Int64 B) { return (A > B) - (A < B); }

// Cuts a trailing "+hh:nn" or "-hh:nn" from Text and answers its hours and minutes; leaves Text
// and them alone when it ends otherwise.
void CutTrailingOffset(std::string_view& Text, SmallInt& Hour, SmallInt& Minute) {
  if (Text.size() < kOffsetLength) return;
  const std::string_view offset = Text.substr(Text.size() - kOffsetLength);
  const auto isDigit = [&](std::size_t I) { return offset[I] >= '0' && offset[I] <= '9'; };
  const auto number = [&](std::size_t I) { return (offset[I] - '0') * 10 + offset[I + 1] - '0'; };
  // The sign must stand exactly six characters from the end, so a plain time such as " 10:30" is
  // left alone. The range is not tested here: "+99:99" is cut too, and the caller's validity check
  // rejects it.
  if ((offset[0] != '+' && offset[0] != '-') || offset[3] != ':' ||
      !(isDigit(1) && isDigit(2) && isDigit(4) && isDigit(5))) {
    return;
  }
  const int sign = offset[0] == '-' ? -1 : 1;
  // The sign goes to both parts, as the stamp requires: "-05:30" gives -5 and -30.
  Hour = static_cast<SmallInt>(sign * number(1));
  Minute = static_cast<SmallInt>(sign * number(4));
  Text.remove_suffix(kOffsetLength);
}

}  // namespace

bool IsValidSQLTimeStamp(const TSQLTimeStamp& Value) {
  if (Value == TSQLTimeStamp{}) return true;
  TDayTime parsed{};
  // The year and fractions are tested before they are narrowed to Word. Otherwise year -1 would
  // wrap to 65535 and fractions of 65536 to 0.
  return Value.Year >= 1 && Value.Hour < HoursPerDay && Value.Fractions <= 999 &&
         TryDayNumber(static_cast<Word>(Value.Year), Value.Month, Value.Day, parsed.Day) &&
         TryTimeMSec(Value.Hour, Value.Minute, Value.Second, static_cast<Word>(Value.Fractions),
                     parsed.MSec);
}

bool IsValidSQLTimeStampOffset(const TSQLTimeStampOffset& Value) {
  if (Value == TSQLTimeStampOffset{}) return true;
  const TSQLTimeStamp local = LocalPart(Value);
  // Zero date and time parts with a nonzero offset are refused, because the null stamp must have a
  // zero offset too.
  return local != TSQLTimeStamp{} && IsValidSQLTimeStamp(local) &&
         IsValidOffset(Value.TimeZoneHour, Value.TimeZoneMinute);
}

TSQLTimeStamp DateTimeToSQLTimeStamp(TDateTime Value) {
  const TDateTimeParts parts = DecodeParts(Value);
  return {static_cast<SmallInt>(parts.Year),
          parts.Month,
          parts.Day,
          parts.Hour,
          parts.Minute,
          parts.Second,
          parts.MSec};
}

TDateTime SQLTimeStampToDateTime(const TSQLTimeStamp& Value) {
  CheckValid(Value);
  TDateTime result;
  // The null stamp gives date-time 0, which is also 30 December 1899 at midnight, so converting
  // back does not restore the null stamp.
  if (Value == TSQLTimeStamp{}) return result;
  const TDayTime local = LocalDayTime(Value);
  TryJoinDateTime(local.Day, local.MSec, result);
  return result;
}

TSQLTimeStampOffset DateTimeToSQLTimeStampOffset(TDateTime Value, SmallInt TZHour,
                                                 SmallInt TZMinute) {
  // The offset is attached unchecked, and the check that follows rejects a bad one such as 15:00.
  const TSQLTimeStampOffset result = WithOffset(DateTimeToSQLTimeStamp(Value), TZHour, TZMinute);
  CheckValid(result);
  return result;
}

TDateTime SQLTimeStampOffsetToDateTime(const TSQLTimeStampOffset& Value) {
  return SQLTimeStampToDateTime(SQLTimeStampOffsetToSQLTimeStamp(Value));
}

TSQLTimeStampOffset SQLTimeStampToSQLTimeStampOffset(const TSQLTimeStamp& Value) {
  CheckValid(Value);
  return WithOffset(Value, 0, 0);
}

TSQLTimeStamp SQLTimeStampOffsetToSQLTimeStamp(const TSQLTimeStampOffset& Value) {
  CheckValid(Value);
  return LocalPart(Value);
}

TSQLTimeStampOffset SQLTimeStampOffsetToUTC(const TSQLTimeStampOffset& Value) {
  CheckValid(Value);
  // The null stamp has no real instant, so it must leave before its placeholder value reaches the
  // arithmetic below.
  if (Value == TSQLTimeStampOffset{}) return Value;
  // Whole days and the time of day of the instant, rounding the days down.
  const Int64 instant = UTCInstant(Value);
  // The % operator keeps the sign of the dividend, so a day is added and the remainder taken
  // again. Instant -1 gives 86,399,999 and, once that is subtracted, day -1 exactly.
  const Int64 msec = (instant % MSecsPerDay + MSecsPerDay) % MSecsPerDay;
  TDateTime utc;
  if (!TryJoinDateTime((instant - msec) / MSecsPerDay, static_cast<Integer>(msec), utc)) {
    throw EConvertError(SSQLTimeStampUTCRange, {PartsText(Value)});
  }
  return DateTimeToSQLTimeStampOffset(utc);
}

int SQLTimeStampCompare(const TSQLTimeStamp& A, const TSQLTimeStamp& B) {
  return SQLTimeStampOffsetCompare(SQLTimeStampToSQLTimeStampOffset(A),
                                   SQLTimeStampToSQLTimeStampOffset(B));
}

int SQLTimeStampOffsetCompare(const TSQLTimeStampOffset& A, const TSQLTimeStampOffset& B) {
  CheckValid(A);
  CheckValid(B);
  // Zero here does not imply operator==: 12:00 +02:00 and 10:00 +00:00 on one day compare as 0 but
  // differ in their parts.
  return Compare(UTCInstant(A), UTCInstant(B));
}

String SQLTimeStampToStr(std::string_view Fmt, const TSQLTimeStamp& Value,
                         const TFormatSettings& Settings) {
  CheckValid(Value);
  if (Value == TSQLTimeStamp{}) return String();
  return FormatDateTime(Fmt.empty() ? "ddddd tt" : Fmt, SQLTimeStampToDateTime(Value), Settings);
}

String SQLTimeStampOffsetToStr(std::string_view Fmt, const TSQLTimeStampOffset& Value,
                               const TFormatSettings& Settings) {
  CheckValid(Value);
  // Without this exit the null stamp would print as a bare " +00:00", since the offset is appended
  // to whatever the local part gives.
  if (Value == TSQLTimeStampOffset{}) return String();
  return SQLTimeStampToStr(Fmt, LocalPart(Value), Settings) +
         OffsetText(Value.TimeZoneHour, Value.TimeZoneMinute);
}

TSQLTimeStamp StrToSQLTimeStamp(std::string_view Text, const TFormatSettings& Settings) {
  if (Trim(Text).empty()) return TSQLTimeStamp();
  TDateTime value;
  if (!TryStrToDateTime(Text, value, Settings)) throw EConvertError(SInvalidSQLTimeStamp, {Text});
  return DateTimeToSQLTimeStamp(value);
}

TSQLTimeStampOffset StrToSQLTimeStampOffset(std::string_view Text,
                                            const TFormatSettings& Settings) {
  if (Trim(Text).empty()) return TSQLTimeStampOffset();
  // Trailing blanks must go first, because the offset is sought in the last six characters. The
  // trimmed String also has to outlive the view that is cut from it.
  const String trimmed = TrimRight(Text);
  std::string_view local = trimmed;
  SmallInt hour = 0;
  SmallInt minute = 0;
  CutTrailingOffset(local, hour, minute);
  TDateTime value;
  if (TryStrToDateTime(local, value, Settings)) {
    const TSQLTimeStampOffset result = WithOffset(DateTimeToSQLTimeStamp(value), hour, minute);
    // A readable date with an offset out of range, such as +15:00, falls through to the same error
    // as unreadable text. The message quotes the whole input, offset included.
    if (IsValidSQLTimeStampOffset(result)) return result;
  }
  throw EConvertError(SInvalidSQLTimeStamp, {Text});
}

}  // namespace rtl
