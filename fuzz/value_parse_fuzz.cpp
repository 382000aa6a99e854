// Fuzz target for the readers of numbers, amounts and dates written as text (StrToFloat,
// StrToCurr, StrToBcd, StrToDate, StrToTime, StrToDateTime) under a few formatting settings:
// ASCII ones in three conventions and one whose separators, markers and month names are not
// ASCII. For any text:
// - the Try… form agrees with the raising one, which raises nothing but EConvertError, and
//   leaves its result alone when it answers false;
// - what the writers write from a value read (FloatToStr and FloatToStrF, CurrToStr, BcdToStr,
//   FormatDateTime to the millisecond, DateTimeToStr) reads back, as the same value where the
//   writer keeps all of it;
// - the readers agree with each other: an amount is also a number, a BCD number is also a
//   number of the nearest double and, within the currency range, the same amount; a date or a
//   time alone reads as the same date and time.
//
// Input: a byte choosing the settings, then the text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include "rtl/system/bcd.h"
#include "rtl/system/conversions.h"
#include "rtl/system/currency.h"
#include "rtl/system/datetime.h"
#include "rtl/system/exceptions.h"
#include "rtl/system/format_settings.h"

namespace {

using rtl::Currency;
using rtl::TBcd;
using rtl::TDateTime;
using rtl::TFormatSettings;

void Check(bool Condition) {
  if (!Condition) std::abort();
}

// Settings, and a pattern that writes a date and time to the millisecond in their date order.
struct TCase {
  TFormatSettings Settings;
  const char* ExactPattern;
};

TCase GermanCase() {
  TFormatSettings s;
  s.DecimalSeparator = u',';
  s.ThousandSeparator = u'.';
  s.DateSeparator = u'.';
  s.ShortDateFormat = "dd/mm/yyyy";
  s.ShortMonthNames = {"Jan", "Feb", "M\u00e4r", "Apr", "Mai", "Jun",
                       "Jul", "Aug", "Sep",      "Okt", "Nov", "Dez"};
  s.LongMonthNames = {"Januar", "Februar", "M\u00e4rz", "April",   "Mai",      "Juni",
                      "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
  return {s, "dd/mm/yyyy hh:nn:ss.zzz"};
}

TCase UnitedStatesCase() {
  TFormatSettings s;
  s.DateSeparator = u'/';
  s.ShortDateFormat = "m/d/yy";
  s.ShortTimeFormat = "h:nn AMPM";
  s.LongTimeFormat = "h:nn:ss AMPM";
  return {s, "mm/dd/yyyy hh:nn:ss.zzz"};
}

// Arabic-Indic separators, a fraction slash between the parts of a date, a modifier-letter
// colon between those of a time, and markers and month names of several bytes each.
TCase NonAsciiCase() {
  TFormatSettings s;
  s.DecimalSeparator = u'\u066B';
  s.ThousandSeparator = u'\u066C';
  s.DateSeparator = u'\u2044';
  s.TimeSeparator = u'\uA789';
  s.ShortDateFormat = "d/m/yyyy";
  s.TimeAMString = "\u0635";
  s.TimePMString = "\u0645";
  s.LongTimeFormat = "h:nn:ss ampm";
  s.LongMonthNames = {"\u064A\u0646\u0627\u064A\u0631",
                      "\u0641\u0628\u0631\u0627\u064A\u0631",
                      "\u0645\u0627\u0631\u0633",
                      "\u0623\u0628\u0631\u064A\u0644",
                      "\u0645\u0627\u064A\u0648",
                      "\u064A\u0648\u0646\u064A\u0648",
                      "\u064A\u0648\u0644\u064A\u0648",
                      "\u0623\u063A\u0633\u0637\u0633",
                      "\u0633\u0628\u062A\u0645\u0628\u0631",
                      "\u0623\u0643\u062A\u0648\u0628\u0631",
                      "\u0646\u0648\u0641\u0645\u0628\u0631",
                      "\u062F\u064A\u0633\u0645\u0628\u0631"};
  s.ShortMonthNames = s.LongMonthNames;
  return {s, "dd/mm/yyyy hh:nn:ss.zzz"};
}

const TCase& CaseFor(std::uint8_t Choice) {
  static const TCase cases[] = {
      {TFormatSettings::Invariant(), "yyyy/mm/dd hh:nn:ss.zzz"},
      GermanCase(),
      UnitedStatesCase(),
      NonAsciiCase(),
  };
  return cases[Choice % std::size(cases)];
}

bool Same(double A, double B) { return A == B || (std::isnan(A) && std::isnan(B)); }
bool Same(TDateTime A, TDateTime B) { return A.Value() == B.Value(); }
bool Same(Currency A, Currency B) { return A == B; }
bool Same(const TBcd& A, const TBcd& B) { return std::memcmp(&A, &B, sizeof A) == 0; }

// The value Read reads from the text (nothing when it refuses it), after checking that Try
// agrees with it and leaves Unchanged alone when it answers false.
template <class T, class TTry, class TRead>
std::optional<T> Parsed(TTry&& Try, TRead&& Read, const T& Unchanged) {
  T tried = Unchanged;
  const bool accepted = Try(tried);
  std::optional<T> read;
  try {
    read = Read();
  } catch (const rtl::EConvertError&) {
  }
  Check(accepted == read.has_value());
  Check(Same(tried, read.value_or(Unchanged)));
  return read;
}

void CheckNumbers(std::string_view Text, const TFormatSettings& S) {
  const std::optional<double> number =
      Parsed([&](double& V) { return rtl::TryStrToFloat(Text, V, S); },
             [&] { return rtl::StrToFloat(Text, S); }, 7.0);
  if (number) {
    Check(Same(rtl::StrToFloat(rtl::FloatToStr(*number, S), S), *number));
    if (std::isfinite(*number)) {
      const rtl::String exponent = rtl::FloatToStrF(*number, rtl::ffExponent, 17, 0, S);
      Check(Same(rtl::StrToFloat(exponent, S), *number));
    }
  }

  const std::optional<Currency> amount =
      Parsed([&](Currency& V) { return rtl::TryStrToCurr(Text, V, S); },
             [&] { return rtl::StrToCurr(Text, S); }, Currency::FromRaw(7));
  if (amount) {
    Check(rtl::StrToCurr(rtl::CurrToStr(*amount, S), S) == *amount);
    Check(number.has_value());
  }

  const std::optional<TBcd> decimal =
      Parsed([&](TBcd& V) { return rtl::TryStrToBcd(Text, V, S); },
             [&] { return rtl::StrToBcd(Text, S); }, rtl::IntegerToBcd(7));
  if (decimal) {
    rtl::CheckBcd(*decimal);
    Check(rtl::BcdCompare(rtl::StrToBcd(rtl::BcdToStr(*decimal, S), S), *decimal) == 0);
    Check(number.has_value() && Same(*number, rtl::BcdToDouble(*decimal)));
    std::optional<Currency> inRange;
    try {
      inRange = rtl::BcdToCurr(*decimal);
    } catch (const rtl::EOverflow&) {
    }
    Check(amount.has_value() == inRange.has_value());
    if (amount) Check(*amount == *inRange);
  }
}

void CheckDates(std::string_view Text, const TCase& Case) {
  const TFormatSettings& s = Case.Settings;
  const TDateTime unchanged(7.5);
  const std::optional<TDateTime> date =
      Parsed([&](TDateTime& V) { return rtl::TryStrToDate(Text, V, s); },
             [&] { return rtl::StrToDate(Text, s); }, unchanged);
  const std::optional<TDateTime> time =
      Parsed([&](TDateTime& V) { return rtl::TryStrToTime(Text, V, s); },
             [&] { return rtl::StrToTime(Text, s); }, unchanged);
  const std::optional<TDateTime> moment =
      Parsed([&](TDateTime& V) { return rtl::TryStrToDateTime(Text, V, s); },
             [&] { return rtl::StrToDateTime(Text, s); }, unchanged);
  if (date) Check(moment && Same(*moment, *date));
  if (time) Check(moment && Same(*moment, *time));
  if (!moment) return;

  const rtl::String exact = rtl::FormatDateTime(Case.ExactPattern, *moment, s);
  Check(Same(rtl::StrToDateTime(exact, s), *moment));
  TDateTime shown;
  Check(rtl::TryStrToDateTime(rtl::DateTimeToStr(*moment, s), shown, s));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  if (Size < 1) return 0;
  const TCase& c = CaseFor(Data[0]);
  const std::string_view text(reinterpret_cast<const char*>(Data + 1), Size - 1);
  CheckNumbers(text, c.Settings);
  CheckDates(text, c);
  return 0;
}
