/*
 * Formats a floating-point number by a pattern of up to three sections, for positive, negative and
 * zero values. FormatFloat splits the pattern, parses the section that fits the sign into tokens,
 * has DigitsOf round the absolute value to the digits that section can show, and lets Layout merge
 * digits and literal text. Rounding comes before the final choice of section, because a small
 * value may turn out to be zero. Separators from the settings enter only in Layout; the digits are
 * worked out with invariant settings.
 */
#include "rtl/db/number_format.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "rtl/system/conversions.h"
#include "rtl/system/format.h"
#include "rtl/system/unicode.h"

namespace rtl {

namespace {

// One piece of a pattern section: a digit placeholder ('0' or '#') or literal text.
struct TToken {
  char Placeholder = 0;  // '0', '#', or 0 for literal text
  String Literal;
};

// A pattern section taken apart: the integer part, the decimals, the exponent and what
// follows it.
struct TSection {
  std::vector<TToken> IntegerPart;
  std::vector<TToken> FractionPart;
  std::vector<TToken> TrailingPart;
  // Set by a comma anywhere among the integer placeholders; its position does not matter, as
  // Layout groups by threes.
  bool Thousands = false;
  bool Scientific = false;
  bool ExponentSign = false;  // E+: always a sign
  char ExponentChar = 'E';
  // The least number of exponent digits; a longer exponent is shown in full.
  Integer ExponentDigits = 0;

  Integer IntegerPlaceholders() const { return Placeholders(IntegerPart); }
  // Integer digits always shown: from the leftmost '0' on.
  Integer IntegerMinimum() const {
    // Every placeholder to the right of the leftmost '0' counts, even a '#'. "#,##0" gives 4 - 4 +
    // 1 = 1, and "#0##" gives 4 - 2 + 1 = 3.
    Integer seen = 0, minimum = 0;
    for (const TToken& token : IntegerPart) {
      if (token.Placeholder == 0) continue;
      ++seen;
      if (token.Placeholder == '0') minimum = IntegerPlaceholders() - seen + 1;
      if (minimum > 0) break;
    }
    return minimum;
  }
  Integer FractionMaximum() const { return Placeholders(FractionPart); }
  // Decimals always shown: up to the last '0'.
  Integer FractionMinimum() const {
    // A '#' before the last '0' counts as well: ".0#0#" gives 3, ".0##" gives 1.
    Integer seen = 0, minimum = 0;
    for (const TToken& token : FractionPart) {
      if (token.Placeholder == 0) continue;
      ++seen;
      if (token.Placeholder == '0') minimum = seen;
    }
    return minimum;
  }

 private:
  static Integer Placeholders(const std::vector<TToken>& Tokens) {
    return static_cast<Integer>(std::count_if(Tokens.begin(), Tokens.end(),
                                              [](const TToken& t) { return t.Placeholder != 0; }));
  }
};

// Adjoining literal text is merged into one token, so plain characters parsed one at a time do not
// each become a token.
void AddLiteral(std::vector<TToken>& Tokens, std::string_view Text) {
  if (!Tokens.empty() && Tokens.back().Placeholder == 0)
    Tokens.back().Literal += Text;
  else
    Tokens.push_back({0, String(Text)});
}

// Splits the pattern at the ';' outside quotes.
std::vector<std::string_view> SplitSections(std::string_view Pattern) {
  // The result has at least one element, which lets FormatFloat read sections[0] unchecked.
  // "0.00;;" gives "0.00" and two empty sections. A quote left open hides the semicolons after it.
  std::vector<std::string_view> sections;
  std::size_t start = 0;
  char quote = 0;
  for (std::size_t i = 0; i < Pattern.size(); ++i) {
    const char c = Pattern[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == ';') {
      sections.push_back(Pattern.substr(start, i - start));
      start = i + 1;
    }
  }
  sections.push_back(Pattern.substr(start));
  return sections;
}

// The part moves forward only, from integer to fraction to exponent to trailing text. Literals
// stay among the tokens of the part they occur in, so the " kg" of "0.00 kg" ends up in
// FractionPart; TrailingPart is filled only after an exponent.
TSection ParseSection(std::string_view Text) {
  TSection section;
  enum { inInteger, inFraction, inExponent, inTrailing } part = inInteger;
  const auto tokens = [&]() -> std::vector<TToken>& {
    return part == inInteger    ? section.IntegerPart
           : part == inFraction ? section.FractionPart
                                : section.TrailingPart;
  };
  for (std::size_t i = 0; i < Text.size(); ++i) {
    const char c = Text[i];
    if (part == inExponent) {
      if (c == '0') {
        ++section.ExponentDigits;
        continue;
      }
      // The first character other than '0' ends the exponent and is then handled below as trailing
      // text, where '0', '#', '.' and ',' are literals too.
      part = inTrailing;
    }
    if (c == '\'' || c == '"') {
      const std::size_t end = Text.find(c, i + 1);
      // A quote without its partner runs to the end of the section.
      const std::size_t stop = end == std::string_view::npos ? Text.size() : end;
      AddLiteral(tokens(), Text.substr(i + 1, stop - i - 1));
      i = stop;
    } else if ((c == '0' || c == '#') && part != inTrailing) {
      tokens().push_back({c, String()});
    } else if (c == '.' && part == inInteger) {
      part = inFraction;
    } else if (c == '.' && part == inFraction) {
      // Only the first decimal point counts.
    } else if (c == ',' && part != inTrailing) {
      if (part == inInteger) section.Thousands = true;
    } else if ((c == 'E' || c == 'e') && !section.Scientific && part != inTrailing &&
               i + 1 < Text.size() && (Text[i + 1] == '+' || Text[i + 1] == '-')) {
      section.Scientific = true;
      section.ExponentChar = c;
      section.ExponentSign = Text[i + 1] == '+';
      part = inExponent;
      ++i;
    } else {
      AddLiteral(tokens(), Text.substr(i, 1));
    }
  }
  return section;
}

// A separator may take several bytes in UTF-8, so it is handled as a string rather than a char.
String SeparatorText(WideChar Separator) {
  String text;
  AppendUtf8(text, Separator);
  return text;
}

// The digits a section shows for AbsValue: the integer digits (padded to the minimum), the
// decimals (trailing zeros dropped down to the minimum) and, in scientific form, the exponent.
struct TDigits {
  String IntegerDigits;
  String FractionDigits;
  Integer Exponent = 0;
  bool Zero = true;
};

TDigits DigitsOf(const TSection& Section, double AbsValue) {
  TDigits digits;
  const Integer maxDecimals = Section.FractionMaximum();
  if (Section.Scientific) {
    const Integer intCount = Section.IntegerPlaceholders();
    // All placeholders hold significant digits. For 1234.5 and "00.0E+0" that is 3, the text has
    // the digits 123 and exponent 3, and the result is 12 and 3 with exponent 3 + 1 - 2 = 2, shown
    // as "12.3E+2".
    const Integer precision = std::max<Integer>(1, intCount + maxDecimals);
    // "d.dddE+x": the significant digits and the exponent of the first one.
    const String text = FloatToStrF(AbsValue, ffExponent, std::min<Integer>(precision, 17), 0,
                                    TFormatSettings::Invariant());
    const std::size_t e = text.find('E');
    String significant;
    for (std::size_t i = 0; i < e; ++i)
      if (text[i] >= '0' && text[i] <= '9') significant += text[i];
    // Pads with zeros when the pattern asks for more digits than the 17 requested at most, so that
    // the substr calls below find the full length.
    significant.resize(static_cast<std::size_t>(precision), '0');
    const Integer exponent = StrToInt(text.substr(e + 1));
    digits.Zero = significant.find_first_not_of('0') == String::npos;
    digits.Exponent = digits.Zero ? 0 : exponent + 1 - intCount;
    digits.IntegerDigits = significant.substr(0, static_cast<std::size_t>(intCount));
    digits.FractionDigits = significant.substr(static_cast<std::size_t>(intCount));
  } else {
    const String text = Format("%.*f", {maxDecimals, AbsValue}, TFormatSettings::Invariant());
    const std::size_t point = text.find('.');
    digits.IntegerDigits = text.substr(0, point);
    if (point != String::npos) digits.FractionDigits = text.substr(point + 1);
    digits.Zero =
        (digits.IntegerDigits + digits.FractionDigits).find_first_not_of('0') == String::npos;
    // The lone "0" before the point is dropped and comes back only through the padding: 0.5 gives
    // ".5" with "#.##" but "0.5" with "0.##". In the same way 7 with "000" becomes "007".
    if (digits.IntegerDigits == "0") digits.IntegerDigits.clear();
    const std::size_t minimum = static_cast<std::size_t>(Section.IntegerMinimum());
    if (digits.IntegerDigits.size() < minimum)
      digits.IntegerDigits.insert(0, minimum - digits.IntegerDigits.size(), '0');
  }
  // Applies to both forms. 2.5 with "0.##" arrives as "50" and leaves as "5"; with "0.00" both
  // decimals stay.
  const std::size_t minDecimals = static_cast<std::size_t>(Section.FractionMinimum());
  while (digits.FractionDigits.size() > minDecimals && digits.FractionDigits.back() == '0')
    digits.FractionDigits.pop_back();
  return digits;
}

String Layout(const TSection& Section, const TDigits& Digits, bool Minus,
              const TFormatSettings& Settings) {
  String out = Minus ? "-" : "";
  const String thousands = SeparatorText(Settings.ThousandSeparator);

  // Integer digits go to the placeholders from the right; the leftmost takes what is left.
  const Integer placeholders = Section.IntegerPlaceholders();
  const Integer count = static_cast<Integer>(Digits.IntegerDigits.size());
  Integer seen = 0;
  for (const TToken& token : Section.IntegerPart) {
    if (token.Placeholder == 0) {
      out += token.Literal;
      continue;
    }
    ++seen;
    // Digits [first, last) of the integer digits belong to this placeholder.
    const Integer fromRight = placeholders - seen;  // placeholders to its right
    const Integer last = count - fromRight;
    // With "0-00" and 12345, the first placeholder takes digits 0 to 2 and the others one each,
    // giving "123-45". With fewer digits than placeholders the range is empty or starts below
    // zero, hence the max; literals are still written.
    const Integer first = seen == 1 ? 0 : last - 1;
    for (Integer i = std::max<Integer>(first, 0); i < last; ++i) {
      out += Digits.IntegerDigits[static_cast<std::size_t>(i)];
      const Integer position = count - 1 - i;  // digits after this one
      // Counts the digits still to come, so 1234567 gets a separator after the 1 and after the 4.
      // The test for position > 0 prevents one after the last digit.
      if (Section.Thousands && position > 0 && position % 3 == 0) out += thousands;
    }
  }
  // No decimals left means no separator either: 3 with "0.##" is "3".
  if (!Digits.FractionDigits.empty()) out += SeparatorText(Settings.DecimalSeparator);
  std::size_t next = 0;
  for (const TToken& token : Section.FractionPart) {
    if (token.Placeholder == 0)
      out += token.Literal;
    else if (next < Digits.FractionDigits.size())
      out += Digits.FractionDigits[next++];
  }
  // A negative exponent shows its sign with E- as well as with E+. Exponent 3 with "E+00" becomes
  // "E+03".
  if (Section.Scientific) {
    out += Section.ExponentChar;
    if (Digits.Exponent < 0)
      out += '-';
    else if (Section.ExponentSign)
      out += '+';
    String exponent = IntToStr(std::abs(Digits.Exponent));
    if (static_cast<Integer>(exponent.size()) < Section.ExponentDigits)
      exponent.insert(0, static_cast<std::size_t>(Section.ExponentDigits) - exponent.size(), '0');
    out += exponent;
  }
  for (const TToken& token : Section.TrailingPart) out += token.Literal;
  return out;
}

}  // namespace

String FormatFloat(std::string_view Pattern, double Value, const TFormatSettings& Settings) {
  // Infinities and NaN have no digits to lay out, so the pattern is ignored for them.
  if (!std::isfinite(Value)) return FloatToStr(Value, Settings);
  const std::vector<std::string_view> sections = SplitSections(Pattern);
  if (sections[0].empty() && sections.size() == 1)
    return FloatToStrF(Value, ffGeneral, 15, 0, Settings);
  // A missing or empty section falls back to the first one.
  const auto sectionAt = [&](std::size_t Index) {
    return Index < sections.size() && !sections[Index].empty() ? sections[Index] : sections[0];
  };
  const bool negative = Value < 0;
  // A negative section of its own replaces the minus: -1.5 gives "(1.50)" with "0.00;(0.00)" but
  // "-1.50" with "0.00".
  const bool ownNegative = negative && sections.size() >= 2 && !sections[1].empty();
  TSection section = ParseSection(sectionAt(negative ? 1 : 0));
  TDigits digits = DigitsOf(section, std::fabs(Value));
  // Zero is judged after rounding to the decimals of the section chosen by sign. -0.001 with
  // "0.00" gives "0.00" without a minus, and with "0.00;;'none'" it gives "none". The section is
  // parsed again because the negative one may have been in use.
  if (digits.Zero) {
    // A value that rounds to zero is zero, with the zero section when there is one.
    section = ParseSection(sectionAt(sections.size() >= 3 ? 2 : 0));
    digits = DigitsOf(section, 0.0);
    return Layout(section, digits, false, Settings);
  }
  return Layout(section, digits, negative && !ownNegative, Settings);
}

}  // namespace rtl
