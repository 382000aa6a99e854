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

class TDateTimeWriter {
 public:
  TDateTimeWriter(TDateTime Value, const TFormatSettings& Settings)
      : FParts(DecodeParts(Value)), FSettings(Settings) {}

  void Write(std::string_view Fmt, int Depth);
  // The date by the short date format, then the long time format unless it is midnight.
  void WriteDateAndTime(int Depth);
  String Take() { return std::move(FText); }

 private:
  void WriteNumber(unsigned Value, int MinDigits);
  void Expand(std::string_view Fmt, int Depth);

  TDateTimeParts FParts;
  const TFormatSettings& FSettings;
  String FText;
};

void TDateTimeWriter::WriteNumber(unsigned Value, int MinDigits) {
  std::array<char, 10> digits{};
  const auto end = std::to_chars(digits.begin(), digits.end(), Value).ptr;
  const auto length = static_cast<int>(end - digits.begin());
  if (length < MinDigits) FText.append(static_cast<std::size_t>(MinDigits - length), '0');
  FText.append(digits.begin(), end);
}

void TDateTimeWriter::Expand(std::string_view Fmt, int Depth) {
  if (Depth > kMaxExpansionDepth) throw EConvertError(SDateFormatRecursive, {Fmt});
  Write(Fmt, Depth);
}

void TDateTimeWriter::WriteDateAndTime(int Depth) {
  Expand(FSettings.ShortDateFormat, Depth + 1);
  if (FParts.Midnight) return;
  FText += ' ';
  Expand(FSettings.LongTimeFormat, Depth + 1);
}

void TDateTimeWriter::Write(std::string_view Fmt, int Depth) {
  // Minutes and months share m and mm; right after an hour they are minutes.
  bool afterHour = false;
  const bool twelveHour = HasMarker(Fmt);
  std::size_t pos = 0;
  while (pos < Fmt.size()) {
    const char c = LowerAscii(Fmt[pos]);
    if (const std::size_t marker = MarkerLength(Fmt, pos); marker > 0) {
      const bool pm = FParts.Hour >= 12;
      if (marker == 4) {
        FText += pm ? FSettings.TimePMString : FSettings.TimeAMString;
      } else {
        // "am/pm" and "a/p": the pattern's own letters before or after the slash.
        const std::size_t length = marker / 2;
        FText += Fmt.substr(pm ? pos + length + 1 : pos, length);
      }
      pos += marker;
      continue;
    }
    if (c == '\'' || c == '"') {
      const std::size_t close = ClosingQuote(Fmt, pos);
      FText += Fmt.substr(pos + 1, close - pos - 1);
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
          WriteNumber(FParts.Day, static_cast<int>(count));
        } else if (count <= 4) {
          const auto& names = count == 3 ? FSettings.ShortDayNames : FSettings.LongDayNames;
          FText += names[FParts.DayOfWeek - 1];
        } else {
          Expand(count == 5 ? FSettings.ShortDateFormat : FSettings.LongDateFormat, Depth + 1);
        }
        break;
      case 'm':
        if (count <= 2 && wasAfterHour) {
          WriteNumber(FParts.Minute, static_cast<int>(count));
        } else if (count <= 2) {
          WriteNumber(FParts.Month, static_cast<int>(count));
        } else {
          const auto& names = count == 3 ? FSettings.ShortMonthNames : FSettings.LongMonthNames;
          FText += names[FParts.Month - 1];
        }
        break;
      case 'y':
        if (count <= 2) {
          WriteNumber(FParts.Year % 100u, 2);
        } else {
          WriteNumber(FParts.Year, 4);
        }
        break;
      case 'h': {
        unsigned hour = FParts.Hour;
        if (twelveHour) hour = hour % 12 == 0 ? 12 : hour % 12;
        WriteNumber(hour, count == 1 ? 1 : 2);
        afterHour = true;
        break;
      }
      case 'n':
        WriteNumber(FParts.Minute, count == 1 ? 1 : 2);
        break;
      case 's':
        WriteNumber(FParts.Second, count == 1 ? 1 : 2);
        break;
      case 'z':
        WriteNumber(FParts.MSec, count <= 2 ? 1 : 3);
        break;
      case 't':
        Expand(count == 1 ? FSettings.ShortTimeFormat : FSettings.LongTimeFormat, Depth + 1);
        break;
      case 'c':
        // Each c is a directive of its own.
        count = 1;
        WriteDateAndTime(Depth);
        break;
      case '/':
        AppendUtf8(FText, FSettings.DateSeparator);
        count = 1;
        afterHour = wasAfterHour;
        break;
      case ':':
        AppendUtf8(FText, FSettings.TimeSeparator);
        count = 1;
        afterHour = wasAfterHour;
        break;
      default:
        FText += Fmt[pos];
        count = 1;
        afterHour = wasAfterHour;
        break;
    }
    pos += count;
  }
}

}  // namespace

String FormatDateTime(std::string_view Fmt, TDateTime Value, const TFormatSettings& Settings) {
  TDateTimeWriter writer(Value, Settings);
  if (Fmt.empty()) {
    writer.WriteDateAndTime(0);
  } else {
    writer.Write(Fmt, 0);
  }
  return writer.Take();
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
