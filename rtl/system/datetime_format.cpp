// Writing dates and times as text: FormatDateTime and the texts built on it.
#include <algorithm>
#include <array>
#include <charconv>

#include "rtl/system/datetime.h"
#include "rtl/system/datetime_internal.h"
#include "rtl/system/exceptions.h"
#include "rtl/system/messages.h"
#include "rtl/system/text.h"
#include "rtl/system/unicode.h"

namespace rtl {

using namespace datetime_internal;

namespace {

// A chain of expanding directives (ddddd, dddddd, t, tt, c) that does not come back to a pattern
// visits each of the four settings patterns at most once; a deeper one must loop.
constexpr int kMaxExpansionDepth = 4;

// The length of the AM/PM marker at Pos: 5 for "am/pm", 4 for "ampm", 3 for "a/p", else 0.
std::size_t MarkerLength(std::string_view Fmt, std::size_t Pos) {
  if (LowerAscii(Fmt[Pos]) != 'a') return 0;
  for (const std::string_view marker : {"am/pm", "ampm", "a/p"}) {
    if (SameText(Fmt.substr(Pos, marker.size()), marker)) return marker.size();
  }
  return 0;
}

// The position of the quote that closes the literal text opened at Pos; an unclosed quote runs
// to the end of the pattern.
std::size_t ClosingQuote(std::string_view Fmt, std::size_t Pos) {
  return std::min(Fmt.find(Fmt[Pos], Pos + 1), Fmt.size());
}

// True when the pattern holds an AM/PM marker outside quoted text.
bool HasMarker(std::string_view Fmt) {
  for (std::size_t pos = 0; pos < Fmt.size(); ++pos) {
    if (MarkerLength(Fmt, pos) > 0) return true;
    if (Fmt[pos] == '\'' || Fmt[pos] == '"') pos = ClosingQuote(Fmt, pos);
  }
  return false;
}

}  // namespace

// Reads a pattern into the steps of a TDateTimePattern. Each directive becomes a step; literal
// text, separators and names that do not depend on the value are joined into text steps. A
// chain of expansions that goes too deep becomes a step that raises, so that the error comes
// when a value reaches it, as it would while writing: c leaves out the time of a midnight value,
// and with it an error the time format would raise.
class datetime_internal::TPatternReader {
 public:
  TPatternReader(const TFormatSettings& Settings, std::vector<TDateTimePattern::TStep>& Steps,
                 std::vector<String>& Texts)
      : FSettings(Settings), FSteps(Steps), FTexts(Texts) {}

  void Read(std::string_view Fmt, int Depth);
  // The value of Part in Parts, as a step writes it.
  static unsigned PartValue(const TDateTimeParts& Parts, TDateTimePattern::TPart Part);
  // The date by the short date format, then the long time format unless it is midnight.
  void ReadDateAndTime(int Depth);

 private:
  using TStep = TDateTimePattern::TStep;

  void AddText(std::string_view Text);
  void AddSeparator(WideChar Separator);
  void AddNumber(TDateTimePattern::TPart Part, int MinDigits);
  // Names: the first of Count texts, indexed by the day of the week or the month.
  void AddNames(TDateTimePattern::TPart Part, const String* Names, std::size_t Count);
  void AddMarker(std::string_view AM, std::string_view PM);
  void Expand(std::string_view Fmt, int Depth);

  const TFormatSettings& FSettings;
  std::vector<TStep>& FSteps;
  std::vector<String>& FTexts;
  // Text joins the text step before it only from this step on: the steps that c leaves out at
  // midnight neither take in the text around them nor give theirs to it.
  std::size_t FJoinFrom = 0;
};

void datetime_internal::TPatternReader::AddText(std::string_view Text) {
  if (Text.empty()) return;
  if (FSteps.size() > FJoinFrom && FSteps.back().Kind == TStep::skText) {
    FTexts[FSteps.back().Text] += Text;
    return;
  }
  FSteps.push_back({TStep::skText, 0, FTexts.size()});
  FTexts.emplace_back(Text);
}

void datetime_internal::TPatternReader::AddSeparator(WideChar Separator) {
  String text;
  AppendUtf8(text, Separator);
  AddText(text);
}

void datetime_internal::TPatternReader::AddNumber(TDateTimePattern::TPart Part, int MinDigits) {
  FSteps.push_back({TStep::skNumber, MinDigits, 0, Part});
}

void datetime_internal::TPatternReader::AddNames(TDateTimePattern::TPart Part, const String* Names,
                                                 std::size_t Count) {
  FSteps.push_back({TStep::skName, 0, FTexts.size(), Part});
  FTexts.insert(FTexts.end(), Names, Names + Count);
}

void datetime_internal::TPatternReader::AddMarker(std::string_view AM, std::string_view PM) {
  FSteps.push_back({TStep::skMarker, 0, FTexts.size()});
  FTexts.emplace_back(AM);
  FTexts.emplace_back(PM);
}

void datetime_internal::TPatternReader::Expand(std::string_view Fmt, int Depth) {
  if (Depth > kMaxExpansionDepth) {
    FSteps.push_back({TStep::skRecursive, 0, FTexts.size()});
    FTexts.emplace_back(Fmt);
    return;
  }
  Read(Fmt, Depth);
}

void datetime_internal::TPatternReader::ReadDateAndTime(int Depth) {
  Expand(FSettings.ShortDateFormat, Depth + 1);
  const std::size_t skip = FSteps.size();
  FSteps.push_back({TStep::skSkipAtMidnight});
  FJoinFrom = FSteps.size();
  AddText(" ");
  Expand(FSettings.LongTimeFormat, Depth + 1);
  FSteps[skip].Count = static_cast<int>(FSteps.size() - skip - 1);
  FJoinFrom = FSteps.size();
}

void datetime_internal::TPatternReader::Read(std::string_view Fmt, int Depth) {
  using enum TDateTimePattern::TPart;
  // Minutes and months share m and mm; right after an hour they are minutes.
  bool afterHour = false;
  const bool twelveHour = HasMarker(Fmt);
  std::size_t pos = 0;
  while (pos < Fmt.size()) {
    const char c = LowerAscii(Fmt[pos]);
    if (const std::size_t marker = MarkerLength(Fmt, pos); marker > 0) {
      if (marker == 4) {
        AddMarker(FSettings.TimeAMString, FSettings.TimePMString);
      } else {
        // "am/pm" and "a/p": the pattern's own letters before or after the slash.
        const std::size_t length = marker / 2;
        AddMarker(Fmt.substr(pos, length), Fmt.substr(pos + length + 1, length));
      }
      pos += marker;
      continue;
    }
    if (c == '\'' || c == '"') {
      const std::size_t close = ClosingQuote(Fmt, pos);
      AddText(Fmt.substr(pos + 1, close - pos - 1));
      pos = close + 1;
      continue;
    }

    std::size_t count = 1;
    while (pos + count < Fmt.size() && LowerAscii(Fmt[pos + count]) == c) ++count;
    const bool wasAfterHour = afterHour;
    afterHour = false;
    switch (c) {
      case 'd':
        if (count <= 2) {
          AddNumber(ptDay, static_cast<int>(count));
        } else if (count <= 4) {
          const auto& names = count == 3 ? FSettings.ShortDayNames : FSettings.LongDayNames;
          AddNames(ptDayOfWeek, names.data(), names.size());
        } else {
          Expand(count == 5 ? FSettings.ShortDateFormat : FSettings.LongDateFormat, Depth + 1);
        }
        break;
      case 'm':
        if (count <= 2 && wasAfterHour) {
          AddNumber(ptMinute, static_cast<int>(count));
        } else if (count <= 2) {
          AddNumber(ptMonth, static_cast<int>(count));
        } else {
          const auto& names = count == 3 ? FSettings.ShortMonthNames : FSettings.LongMonthNames;
          AddNames(ptMonth, names.data(), names.size());
        }
        break;
      case 'y':
        AddNumber(count <= 2 ? ptYearOfCentury : ptYear, count <= 2 ? 2 : 4);
        break;
      case 'h':
        AddNumber(twelveHour ? ptHour12 : ptHour, count == 1 ? 1 : 2);
        afterHour = true;
        break;
      case 'n':
        AddNumber(ptMinute, count == 1 ? 1 : 2);
        break;
      case 's':
        AddNumber(ptSecond, count == 1 ? 1 : 2);
        break;
      case 'z':
        AddNumber(ptMSec, count <= 2 ? 1 : 3);
        break;
      case 't':
        Expand(count == 1 ? FSettings.ShortTimeFormat : FSettings.LongTimeFormat, Depth + 1);
        break;
      case 'c':
        // Each c is a directive of its own.
        count = 1;
        ReadDateAndTime(Depth);
        break;
      case '/':
        AddSeparator(FSettings.DateSeparator);
        count = 1;
        afterHour = wasAfterHour;
        break;
      case ':':
        AddSeparator(FSettings.TimeSeparator);
        count = 1;
        afterHour = wasAfterHour;
        break;
      default:
        AddText(Fmt.substr(pos, 1));
        count = 1;
        afterHour = wasAfterHour;
        break;
    }
    pos += count;
  }
}

unsigned datetime_internal::TPatternReader::PartValue(const TDateTimeParts& Parts,
                                                      TDateTimePattern::TPart Part) {
  using enum TDateTimePattern::TPart;
  switch (Part) {
    case ptYear:
      return Parts.Year;
    case ptYearOfCentury:
      return Parts.Year % 100u;
    case ptMonth:
      return Parts.Month;
    case ptDay:
      return Parts.Day;
    case ptDayOfWeek:
      return Parts.DayOfWeek;
    case ptHour:
      return Parts.Hour;
    case ptHour12:
      return Parts.Hour % 12 == 0 ? 12 : Parts.Hour % 12;
    case ptMinute:
      return Parts.Minute;
    case ptSecond:
      return Parts.Second;
    case ptMSec:
      return Parts.MSec;
  }
  return 0;
}

namespace {

void AppendNumber(String& Text, unsigned Value, int MinDigits) {
  std::array<char, 10> digits{};
  const auto end = std::to_chars(digits.begin(), digits.end(), Value).ptr;
  const auto length = static_cast<int>(end - digits.begin());
  if (length < MinDigits) Text.append(static_cast<std::size_t>(MinDigits - length), '0');
  Text.append(digits.begin(), end);
}

}  // namespace

TDateTimePattern::TDateTimePattern(std::string_view Fmt, const TFormatSettings& Settings) {
  TPatternReader reader(Settings, FSteps, FTexts);
  if (Fmt.empty()) {
    reader.ReadDateAndTime(0);
  } else {
    reader.Read(Fmt, 0);
  }
}

void TDateTimePattern::AppendTo(String& Text, TDateTime Value) const {
  const TDateTimeParts parts = DecodeParts(Value);
  for (std::size_t i = 0; i < FSteps.size(); ++i) {
    const TStep& step = FSteps[i];
    switch (step.Kind) {
      case TStep::skText:
        Text += FTexts[step.Text];
        break;
      case TStep::skNumber:
        AppendNumber(Text, TPatternReader::PartValue(parts, step.Part), step.Count);
        break;
      case TStep::skName:
        Text += FTexts[step.Text + TPatternReader::PartValue(parts, step.Part) - 1];
        break;
      case TStep::skMarker:
        Text += FTexts[step.Text + (parts.Hour >= 12 ? 1 : 0)];
        break;
      case TStep::skSkipAtMidnight:
        if (parts.Midnight) i += static_cast<std::size_t>(step.Count);
        break;
      case TStep::skRecursive:
        throw EConvertError(SDateFormatRecursive, {FTexts[step.Text]});
    }
  }
}

String TDateTimePattern::Format(TDateTime Value) const {
  String text;
  AppendTo(text, Value);
  return text;
}

String FormatDateTime(std::string_view Fmt, TDateTime Value, const TFormatSettings& Settings) {
  return TDateTimePattern(Fmt, Settings).Format(Value);
}

String DateToStr(TDateTime Value, const TFormatSettings& Settings) {
  return FormatDateTime("ddddd", Value, Settings);
}

String TimeToStr(TDateTime Value, const TFormatSettings& Settings) {
  return FormatDateTime("tt", Value, Settings);
}

String DateTimeToStr(TDateTime Value, const TFormatSettings& Settings) {
  return FormatDateTime("c", Value, Settings);
}

}  // namespace rtl
