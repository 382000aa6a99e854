// Reading dates and times from text: StrToDate, StrToTime, StrToDateTime and their Try… forms.
#include <algorithm>
#include <array>

#include "rtl/system/datetime.h"
#include "rtl/system/datetime_internal.h"
#include "rtl/system/exceptions.h"
#include "rtl/system/messages.h"
#include "rtl/system/text.h"
#include "rtl/system/unicode.h"

namespace rtl {

using namespace datetime_internal;

namespace {

bool IsBlank(char C) { return static_cast<unsigned char>(C) <= ' '; }
bool IsDigit(char C) { return C >= '0' && C <= '9'; }

String Utf8(WideChar C) {
  String text;
  AppendUtf8(text, C);
  return text;
}

// Reads a text from left to right. A Read… that does not match leaves the position alone.
class TTextScanner {
 public:
  explicit TTextScanner(std::string_view Text) : FText(Text) {}

  bool AtEnd() const { return FPos == FText.size(); }

  // Skips blanks; answers whether there were any.
  bool SkipBlanks() {
    const std::size_t start = FPos;
    while (FPos < FText.size() && IsBlank(FText[FPos])) ++FPos;
    return FPos > start;
  }

  bool ReadText(std::string_view Text) {
    if (FText.substr(FPos, Text.size()) != Text) return false;
    FPos += Text.size();
    return true;
  }

  // One to MaxDigits decimal digits; Digits tells how many were read.
  bool ReadNumber(std::size_t MaxDigits, Integer& Value, std::size_t& Digits) {
    Value = 0;
    Digits = 0;
    while (Digits < MaxDigits && FPos < FText.size() && IsDigit(FText[FPos])) {
      Value = Value * 10 + (FText[FPos++] - '0');
      ++Digits;
    }
    return Digits > 0;
  }

  // The run of characters up to the next digit, blank or Stop (empty: up to a digit or blank).
  std::string_view ReadWord(std::string_view Stop) {
    const std::size_t start = FPos;
    while (FPos < FText.size() && !IsDigit(FText[FPos]) && !IsBlank(FText[FPos]) &&
           (Stop.empty() || FText.substr(FPos, Stop.size()) != Stop)) {
      ++FPos;
    }
    return FText.substr(start, FPos - start);
  }

 private:
  std::string_view FText;
  std::size_t FPos = 0;
};

// --- Dates

enum TDatePart : Byte { dpDay, dpMonth, dpYear };
using TDateOrder = std::array<TDatePart, 3>;

// The order in which d, m and y first appear in a date format, outside quoted text; year,
// month, day when a letter is missing.
TDateOrder DateOrder(std::string_view Fmt) {
  std::array<std::size_t, 3> first{Fmt.size(), Fmt.size(), Fmt.size()};
  for (std::size_t pos = 0; pos < Fmt.size(); ++pos) {
    const char c = Fmt[pos];
    if (c == '\'' || c == '"') {
      pos = std::min(Fmt.find(c, pos + 1), Fmt.size());
      continue;
    }
    if (const std::size_t part = std::string_view("dmy").find(LowerAscii(c));
        part != std::string_view::npos && first[part] == Fmt.size()) {
      first[part] = pos;
    }
  }
  TDateOrder order{dpYear, dpMonth, dpDay};
  if (std::find(first.begin(), first.end(), Fmt.size()) != first.end()) return order;
  std::sort(order.begin(), order.end(),
            [&](TDatePart A, TDatePart B) { return first[A] < first[B]; });
  return order;
}

// DateOrder of the format, worked out again only when the format differs from the one of the
// thread's last call: a load reads many dates in one format.
const TDateOrder& CachedDateOrder(std::string_view Fmt) {
  thread_local String format;
  thread_local TDateOrder order = DateOrder(format);
  if (Fmt != format) {
    order = DateOrder(Fmt);
    format = Fmt;
  }
  return order;
}

// One part of a written date: a number of up to four digits, or a word (a month name).
struct TDateToken {
  Integer Number = 0;
  std::size_t Digits = 0;
  std::string_view Word;
};

bool MonthFromName(std::string_view Name, const TFormatSettings& Settings, Integer& Month) {
  for (std::size_t i = 0; i < 12; ++i) {
    if (AnsiSameText(Name, Settings.LongMonthNames[i]) ||
        AnsiSameText(Name, Settings.ShortMonthNames[i])) {
      Month = static_cast<Integer>(i + 1);
      return true;
    }
  }
  return false;
}

// A year of one or two digits is the year with those last digits in the hundred years that end
// TwoDigitYearCenturyWindow years after this one.
Integer FullYear(const TDateToken& Year, const TFormatSettings& Settings) {
  if (Year.Digits > 2) return Year.Number;
  const Integer last = CurrentYear() + Settings.TwoDigitYearCenturyWindow;
  return last - ((last - Year.Number) % 100 + 100) % 100;
}

bool ScanDate(TTextScanner& Scanner, const TFormatSettings& Settings, Int64& Day) {
  const String separator = Utf8(Settings.DateSeparator);
  std::array<TDateToken, 3> tokens;
  std::size_t count = 0;
  do {
    TDateToken& token = tokens[count++];
    if (!Scanner.ReadNumber(4, token.Number, token.Digits)) {
      token.Word = Scanner.ReadWord(separator);
      if (token.Word.empty()) return false;
    }
  } while (count < tokens.size() && Scanner.ReadText(separator));
  if (count < 2) return false;

  // Two parts are the day and the month, in the format's order.
  TDateOrder order = CachedDateOrder(Settings.ShortDateFormat);
  if (count == 2) {
    std::stable_partition(order.begin(), order.end(), [](TDatePart P) { return P != dpYear; });
  }
  std::array<Integer, 3> values{0, 0, count == 2 ? CurrentYear() : 0};
  for (std::size_t i = 0; i < count; ++i) {
    const TDateToken& token = tokens[i];
    const TDatePart part = order[i];
    if (!token.Word.empty()) {
      if (part != dpMonth || !MonthFromName(token.Word, Settings, values[dpMonth])) return false;
    } else {
      values[part] = part == dpYear ? FullYear(token, Settings) : token.Number;
    }
  }
  const auto inWord = [](Integer V) { return V >= 0 && V <= 0xFFFF; };
  return std::all_of(values.begin(), values.end(), inWord) &&
         TryDayNumber(static_cast<Word>(values[dpYear]), static_cast<Word>(values[dpMonth]),
                      static_cast<Word>(values[dpDay]), Day);
}

// --- Times

enum TMarker : Byte { mkNone, mkAM, mkPM };

// The marker at the scanner's position, if the word there is one.
TMarker ScanMarker(TTextScanner& Scanner, const TFormatSettings& Settings) {
  TTextScanner probe = Scanner;
  const std::string_view word = probe.ReadWord({});
  if (word.empty()) return mkNone;
  const std::array<std::string_view, 6> markers{
      Settings.TimeAMString, Settings.TimePMString, "AM", "PM", "A", "P"};
  for (std::size_t i = 0; i < markers.size(); ++i) {
    if (!markers[i].empty() && AnsiSameText(word, markers[i])) {
      Scanner = probe;
      return i % 2 == 0 ? mkAM : mkPM;
    }
  }
  return mkNone;
}

bool ScanTime(TTextScanner& Scanner, const TFormatSettings& Settings, Integer& MSec) {
  TMarker marker = ScanMarker(Scanner, Settings);
  if (marker != mkNone) Scanner.SkipBlanks();

  const String separator = Utf8(Settings.TimeSeparator);
  Integer hour = 0, minute = 0, second = 0, fraction = 0;
  std::size_t digits = 0;
  if (!Scanner.ReadNumber(2, hour, digits) || !Scanner.ReadText(separator) ||
      !Scanner.ReadNumber(2, minute, digits)) {
    return false;
  }
  if (Scanner.ReadText(separator)) {
    if (!Scanner.ReadNumber(2, second, digits)) return false;
    if (Scanner.ReadText(".") || Scanner.ReadText(Utf8(Settings.DecimalSeparator))) {
      if (!Scanner.ReadNumber(3, fraction, digits)) return false;
      for (; digits < 3; ++digits) fraction *= 10;
    }
  }

  if (marker == mkNone) {
    TTextScanner rest = Scanner;
    rest.SkipBlanks();
    marker = ScanMarker(rest, Settings);
    if (marker != mkNone) Scanner = rest;
  }
  if (marker != mkNone) {
    if (hour < 1 || hour > 12) return false;
    hour = hour % 12 + (marker == mkPM ? 12 : 0);
  }
  return TryTimeMSec(static_cast<Word>(hour), static_cast<Word>(minute), static_cast<Word>(second),
                     static_cast<Word>(fraction), MSec);
}

// --- Whole texts

// A date, optionally followed by blanks and a time; or a time alone, on day 0.
bool ScanDateTime(TTextScanner& Scanner, const TFormatSettings& Settings, Int64& Day,
                  Integer& MSec) {
  const TTextScanner start = Scanner;
  if (ScanDate(Scanner, Settings, Day)) {
    MSec = 0;
    const bool blanks = Scanner.SkipBlanks();
    if (Scanner.AtEnd() || (blanks && ScanTime(Scanner, Settings, MSec))) return true;
  }
  Scanner = start;
  Day = 0;
  return ScanTime(Scanner, Settings, MSec);
}

// True when Scan reads the whole of Text, blanks around it aside.
template <class Scan>
bool ScanWhole(std::string_view Text, Scan ScanPart) {
  TTextScanner scanner(Text);
  scanner.SkipBlanks();
  if (!ScanPart(scanner)) return false;
  scanner.SkipBlanks();
  return scanner.AtEnd();
}

}  // namespace

bool TryStrToDate(std::string_view Text, TDateTime& Value, const TFormatSettings& Settings) {
  Int64 day = 0;
  if (!ScanWhole(Text, [&](TTextScanner& S) { return ScanDate(S, Settings, day); })) return false;
  Value = TDateTime(static_cast<double>(day));
  return true;
}

bool TryStrToTime(std::string_view Text, TDateTime& Value, const TFormatSettings& Settings) {
  Integer msec = 0;
  if (!ScanWhole(Text, [&](TTextScanner& S) { return ScanTime(S, Settings, msec); })) return false;
  Value = TDateTime(static_cast<double>(msec) / MSecsPerDay);
  return true;
}

bool TryStrToDateTime(std::string_view Text, TDateTime& Value, const TFormatSettings& Settings) {
  Int64 day = 0;
  Integer msec = 0;
  return ScanWhole(Text, [&](TTextScanner& S) { return ScanDateTime(S, Settings, day, msec); }) &&
         TryJoinDateTime(day, msec, Value);
}

TDateTime StrToDate(std::string_view Text, const TFormatSettings& Settings) {
  TDateTime result;
  if (!TryStrToDate(Text, result, Settings)) throw EConvertError(SInvalidDate, {Text});
  return result;
}

TDateTime StrToTime(std::string_view Text, const TFormatSettings& Settings) {
  TDateTime result;
  if (!TryStrToTime(Text, result, Settings)) throw EConvertError(SInvalidTime, {Text});
  return result;
}

TDateTime StrToDateTime(std::string_view Text, const TFormatSettings& Settings) {
  TDateTime result;
  if (!TryStrToDateTime(Text, result, Settings)) throw EConvertError(SInvalidDateTime, {Text});
  return result;
}

}  // namespace rtl
