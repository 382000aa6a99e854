#include "rtl/system/format_settings.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <optional>
#include <vector>

#include "rtl/system/exceptions.h"
#include "rtl/system/messages.h"
#include "rtl/system/unicode.h"

namespace rtl {

namespace {

// One category of a locale, opened with its character set (LC_CTYPE) so that its texts can be
// turned into UTF-8. Owns the locale object.
class TLocaleCategory {
 public:
  TLocaleCategory(int CategoryMask, const String& Name)
      : FLocale(newlocale(CategoryMask | LC_CTYPE_MASK, Name.c_str(), static_cast<locale_t>(0))) {
    if (FLocale) FCodeset = nl_langinfo_l(CODESET, FLocale);
  }
  ~TLocaleCategory() {
    if (FLocale) freelocale(FLocale);
  }
  TLocaleCategory(const TLocaleCategory&) = delete;
  TLocaleCategory& operator=(const TLocaleCategory&) = delete;

  bool IsOpen() const { return FLocale != static_cast<locale_t>(0); }

  // The item as UTF-8; empty when the locale leaves it empty or its text cannot be converted.
  String Item(nl_item Which) const {
    const std::string_view text = nl_langinfo_l(Which, FLocale);
    if (FCodeset == "UTF-8") return IsValidUtf8(text) ? String(text) : String();
    return ToUtf8(text);
  }

 private:
  String ToUtf8(std::string_view Text) const {
    const iconv_t converter = iconv_open("UTF-8", FCodeset.c_str());
    if (converter == reinterpret_cast<iconv_t>(-1)) return String();
    // Four bytes of UTF-8 per input byte are enough for every single- and multi-byte set.
    String result(Text.size() * 4, '\0');
    char* in = const_cast<char*>(Text.data());
    std::size_t inLeft = Text.size();
    char* out = result.data();
    std::size_t outLeft = result.size();
    const bool converted =
        iconv(converter, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1);
    iconv_close(converter);
    if (!converted || inLeft != 0) return String();
    result.resize(result.size() - outLeft);
    return result;
  }

  locale_t FLocale;
  String FCodeset;
};

// The locale a category takes from the environment, by the POSIX rule: LC_ALL, then the
// category's own variable, then LANG, then the C locale.
String EnvironmentLocaleName(const char* CategoryVariable) {
  for (const char* variable : {"LC_ALL", CategoryVariable, "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return value;
  }
  return "C";
}

// The C locale, also in its UTF-8 form, has conventions of its own (US dates, no thousand
// separator) that the Invariant settings replace.
bool IsCLocale(std::string_view Name) {
  return Name == "C" || Name == "POSIX" || Name.starts_with("C.");
}

// A separator is one character of the Basic Multilingual Plane.
std::optional<WideChar> SingleCharacter(std::string_view Utf8) {
  const WideString wide = Utf8ToUtf16(Utf8);
  if (wide.size() != 1 || (wide[0] >= 0xD800 && wide[0] <= 0xDFFF)) return std::nullopt;
  return wide[0];
}

// --- strftime patterns in FormatDateTime's notation

// A pattern as its fields (FormatDateTime letters) and the literal text between them.
struct TPatternPart {
  bool IsField;
  String Text;
};
using TPattern = std::vector<TPatternPart>;

// Directives that expand to other patterns nest only a few levels in any real locale; the limit
// stops a locale whose time format names itself.
constexpr int MaxPatternDepth = 4;

void AppendLiteral(TPattern& Pattern, std::string_view Text) {
  if (!Pattern.empty() && !Pattern.back().IsField) {
    Pattern.back().Text += Text;
  } else {
    Pattern.push_back({false, String(Text)});
  }
}

// The field a strftime conversion stands for; empty for conversions FormatDateTime cannot show
// (week numbers, day of the year, time zones, centuries, ...).
std::string_view FieldOf(char Conversion) {
  switch (Conversion) {
    case 'd':
      return "dd";
    case 'e':
      return "d";
    case 'm':
      return "mm";
    case 'y':
      return "yy";
    case 'Y':
      return "yyyy";
    case 'b':
    case 'h':
      return "mmm";
    case 'B':
      return "mmmm";
    case 'a':
      return "ddd";
    case 'A':
      return "dddd";
    case 'H':
    case 'I':
      return "hh";
    case 'k':
    case 'l':
      return "h";
    case 'M':
      return "nn";
    case 'S':
      return "ss";
    case 'p':
    case 'P':
      return "ampm";
    default:
      return {};
  }
}

// Parses a strftime pattern into Pattern; false when it holds a conversion without a
// FormatDateTime equivalent.
bool ParseStrftime(std::string_view Fmt, const TLocaleCategory& Locale, int Depth,
                   TPattern& Pattern) {
  if (Depth > MaxPatternDepth) return false;
  for (std::size_t i = 0; i < Fmt.size(); ++i) {
    if (Fmt[i] != '%') {
      AppendLiteral(Pattern, Fmt.substr(i, 1));
      continue;
    }
    if (++i < Fmt.size() && (Fmt[i] == 'E' || Fmt[i] == 'O')) ++i;  // alternative numerals
    if (i >= Fmt.size()) return false;
    const char conversion = Fmt[i];
    std::string_view expansion;
    switch (conversion) {
      case '%':
        AppendLiteral(Pattern, "%");
        continue;
      case 'n':
      case 't':
        AppendLiteral(Pattern, " ");
        continue;
      case 'D':
        expansion = "%m/%d/%y";
        break;
      case 'F':
        expansion = "%Y-%m-%d";
        break;
      case 'T':
        expansion = "%H:%M:%S";
        break;
      case 'R':
        expansion = "%H:%M";
        break;
      default:
        break;
    }
    if (!expansion.empty()) {
      if (!ParseStrftime(expansion, Locale, Depth + 1, Pattern)) return false;
      continue;
    }
    if (conversion == 'x' || conversion == 'X' || conversion == 'r') {
      const nl_item item = conversion == 'x' ? D_FMT : conversion == 'X' ? T_FMT : T_FMT_AMPM;
      if (!ParseStrftime(Locale.Item(item), Locale, Depth + 1, Pattern)) return false;
      continue;
    }
    const std::string_view field = FieldOf(conversion);
    if (field.empty()) return false;
    Pattern.push_back({true, String(field)});
  }
  return true;
}

bool IsAsciiPunctuation(char C) {
  return C > ' ' && C < 0x7F && !(C >= '0' && C <= '9') &&
         !((C | 0x20) >= 'a' && (C | 0x20) <= 'z');
}

bool IsQuote(char C) { return C == '\'' || C == '"'; }

std::string_view WithoutBlanks(std::string_view Text) {
  while (Text.starts_with(' ')) Text.remove_prefix(1);
  while (Text.ends_with(' ')) Text.remove_suffix(1);
  return Text;
}

// The separator of a pattern: the literal between its first two fields, blanks aside, when
// that is one ASCII punctuation character (so "%d.%m.%Y" gives '.', "%Y. %m. %d." gives '.',
// and the Japanese "%Y年%m月%d日" gives none).
std::optional<char> SeparatorOf(const TPattern& Pattern) {
  for (std::size_t i = 1; i + 1 < Pattern.size(); ++i) {
    if (Pattern[i].IsField || !Pattern[i - 1].IsField || !Pattern[i + 1].IsField) continue;
    const std::string_view text = WithoutBlanks(Pattern[i].Text);
    if (text.size() == 1 && IsAsciiPunctuation(text[0]) && !IsQuote(text[0])) return text[0];
    return std::nullopt;
  }
  return std::nullopt;
}

// Literal text that FormatDateTime copies as it stands: blanks and ASCII punctuation other
// than its separators and quotes. Everything else (letters of any script, '/', ':') is quoted.
bool IsPlainLiteral(char C) {
  return C == ' ' || (IsAsciiPunctuation(C) && C != '/' && C != ':' && !IsQuote(C));
}

void AppendQuotedLiteral(String& Out, std::string_view Text) {
  std::size_t i = 0;
  while (i < Text.size()) {
    if (IsPlainLiteral(Text[i])) {
      Out += Text[i++];
      continue;
    }
    // A quote character is quoted by the other one; other runs by double quotes.
    if (IsQuote(Text[i])) {
      Out += Text[i] == '"' ? '\'' : '"';
      Out += Text[i++];
      Out += Out[Out.size() - 2];
      continue;
    }
    const std::size_t start = i;
    while (i < Text.size() && !IsPlainLiteral(Text[i]) && !IsQuote(Text[i])) ++i;
    Out += '"';
    Out.append(Text.substr(start, i - start));
    Out += '"';
  }
}

// The pattern in FormatDateTime's notation; each Separator in its literals becomes
// Placeholder ('/' for the date separator, ':' for the time separator).
String PatternText(const TPattern& Pattern, std::optional<char> Separator, char Placeholder) {
  String text;
  for (const TPatternPart& part : Pattern) {
    if (part.IsField) {
      text += part.Text;
      continue;
    }
    std::size_t start = 0;
    for (std::size_t i = 0; i <= part.Text.size(); ++i) {
      if (i == part.Text.size() || (Separator && part.Text[i] == *Separator)) {
        AppendQuotedLiteral(text, std::string_view(part.Text).substr(start, i - start));
        if (i < part.Text.size()) text += Placeholder;
        start = i + 1;
      }
    }
  }
  return text;
}

// The pattern without its seconds and the literal that belongs to them: the separator before
// them ("hh:nn:ss ampm" becomes "hh:nn ampm"), or else the text after them ("hh時nn分ss秒"
// becomes "hh時nn分").
TPattern WithoutSeconds(TPattern Pattern, std::optional<char> Separator) {
  for (std::size_t i = 0; i < Pattern.size(); ++i) {
    if (!Pattern[i].IsField || Pattern[i].Text != "ss") continue;
    const auto begin = Pattern.begin() + static_cast<std::ptrdiff_t>(i);
    const bool separatorBefore =
        i > 0 && !Pattern[i - 1].IsField && Separator &&
        WithoutBlanks(Pattern[i - 1].Text) == std::string_view(&*Separator, 1);
    if (separatorBefore) {
      Pattern.erase(begin - 1, begin + 1);
    } else if (i + 1 < Pattern.size() && !Pattern[i + 1].IsField) {
      Pattern.erase(begin, begin + 2);
    } else {
      Pattern.erase(begin);
    }
    break;
  }
  return Pattern;
}

bool HasField(const TPattern& Pattern) {
  for (const TPatternPart& part : Pattern) {
    if (part.IsField) return true;
  }
  return false;
}

// Reads one of the locale's formats; nothing when it is empty or cannot be translated.
std::optional<TPattern> LocalePattern(const TLocaleCategory& Locale, nl_item Which) {
  TPattern pattern;
  if (!ParseStrftime(Locale.Item(Which), Locale, 0, pattern) || !HasField(pattern)) {
    return std::nullopt;
  }
  return pattern;
}

void SetIfGiven(String& Target, const TLocaleCategory& Locale, nl_item Which) {
  String text = Locale.Item(Which);
  if (!text.empty()) Target = std::move(text);
}

void ApplyNumeric(const TLocaleCategory& Locale, TFormatSettings& Settings) {
  if (const auto decimal = SingleCharacter(Locale.Item(RADIXCHAR))) {
    Settings.DecimalSeparator = *decimal;
  }
  if (const auto thousand = SingleCharacter(Locale.Item(THOUSEP))) {
    Settings.ThousandSeparator = *thousand;
  }
  // Many locales with a decimal comma give no thousand separator, and none gives a list
  // separator; the defaults must then step aside so that numbers stay readable.
  if (Settings.ThousandSeparator == Settings.DecimalSeparator) {
    Settings.ThousandSeparator = Settings.DecimalSeparator == u'.' ? u',' : u'.';
  }
  if (Settings.ListSeparator == Settings.DecimalSeparator) Settings.ListSeparator = u';';
}

void ApplyTime(const TLocaleCategory& Locale, TFormatSettings& Settings) {
  if (const auto date = LocalePattern(Locale, D_FMT)) {
    const std::optional<char> separator = SeparatorOf(*date);
    Settings.ShortDateFormat = PatternText(*date, separator, '/');
    if (separator) Settings.DateSeparator = static_cast<WideChar>(*separator);
  }
  if (const auto time = LocalePattern(Locale, T_FMT)) {
    const std::optional<char> separator = SeparatorOf(*time);
    Settings.LongTimeFormat = PatternText(*time, separator, ':');
    Settings.ShortTimeFormat = PatternText(WithoutSeconds(*time, separator), separator, ':');
    if (separator) Settings.TimeSeparator = static_cast<WideChar>(*separator);
  }
  SetIfGiven(Settings.TimeAMString, Locale, AM_STR);
  SetIfGiven(Settings.TimePMString, Locale, PM_STR);

  constexpr nl_item months[12] = {MON_1, MON_2, MON_3, MON_4,  MON_5,  MON_6,
                                  MON_7, MON_8, MON_9, MON_10, MON_11, MON_12};
  constexpr nl_item shortMonths[12] = {ABMON_1, ABMON_2, ABMON_3, ABMON_4,  ABMON_5,  ABMON_6,
                                       ABMON_7, ABMON_8, ABMON_9, ABMON_10, ABMON_11, ABMON_12};
  constexpr nl_item days[7] = {DAY_1, DAY_2, DAY_3, DAY_4, DAY_5, DAY_6, DAY_7};
  constexpr nl_item shortDays[7] = {ABDAY_1, ABDAY_2, ABDAY_3, ABDAY_4, ABDAY_5, ABDAY_6, ABDAY_7};
  for (std::size_t i = 0; i < 12; ++i) {
    SetIfGiven(Settings.LongMonthNames[i], Locale, months[i]);
    SetIfGiven(Settings.ShortMonthNames[i], Locale, shortMonths[i]);
  }
  for (std::size_t i = 0; i < 7; ++i) {
    SetIfGiven(Settings.LongDayNames[i], Locale, days[i]);
    SetIfGiven(Settings.ShortDayNames[i], Locale, shortDays[i]);
  }
}

}  // namespace

TFormatSettings TFormatSettings::Invariant() { return TFormatSettings(); }

// Reading the environment's locale never raises: the process-wide settings are created from it
// on first use, also while an exception's message is being formatted.
TFormatSettings TFormatSettings::FromLocale(const String& LocaleName) {
  const bool fromEnvironment = LocaleName.empty();
  TFormatSettings settings;
  const auto apply = [&](int CategoryMask, const char* CategoryVariable,
                         void (*Apply)(const TLocaleCategory&, TFormatSettings&)) {
    const String name = fromEnvironment ? EnvironmentLocaleName(CategoryVariable) : LocaleName;
    const TLocaleCategory category(CategoryMask, name);
    if (!category.IsOpen()) {
      if (fromEnvironment) return;
      throw EConvertError(SUnknownLocale, {LocaleName});
    }
    if (!IsCLocale(name)) Apply(category, settings);
  };
  apply(LC_NUMERIC_MASK, "LC_NUMERIC", ApplyNumeric);
  apply(LC_TIME_MASK, "LC_TIME", ApplyTime);
  return settings;
}

namespace {
// The innermost guard's settings on this thread; null outside every guard.
thread_local TFormatSettings* ThreadSettings = nullptr;
}  // namespace

TFormatSettings& FormatSettings() {
  if (ThreadSettings != nullptr) return *ThreadSettings;
  static TFormatSettings settings = TFormatSettings::FromLocale();
  return settings;
}

TFormatSettingsGuard::TFormatSettingsGuard() : FSettings(FormatSettings()), FOuter(ThreadSettings) {
  ThreadSettings = &FSettings;
}

TFormatSettingsGuard::~TFormatSettingsGuard() { ThreadSettings = FOuter; }

}  // namespace rtl
