#include "rtl/system/conversions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "rtl/system/conversions_internal.h"
#include "rtl/system/exceptions.h"
#include "rtl/system/messages.h"
#include "rtl/system/text.h"
#include "rtl/system/unicode.h"

namespace rtl {

namespace {

// A double has at most 17 significant decimal digits that tell it apart from its neighbours;
// more would only show the binary expansion.
constexpr Integer MaxSignificantDigits = 17;
// The exact decimal expansion of any double ends within 1074 decimals (2^-1074 is the smallest
// one), so rounding to more decimals than that changes nothing.
constexpr Integer MaxExactDecimals = 1074;
// FloatToStr switches to exponent notation for numbers with more integer digits than this.
constexpr Integer FloatToStrIntegerDigits = 15;
// ...and for numbers below 1E-5, whose decimal exponent in the 0.ddd form is below this.
constexpr Integer MinFixedExponent = -4;

// A finite number as decimal digits: ±0.D1D2…Dn × 10^Exponent. Digits has no leading and no
// trailing zero; zero has no digits and no sign, so -0.0 and values rounded to zero print
// without a minus sign. TDigits sees the digits where they stand; TDecimal holds them.
struct TDigits {
  bool Negative = false;
  std::string_view Digits;
  Integer Exponent = 0;
};

struct TDecimal {
  bool Negative = false;
  String Digits;
  Integer Exponent = 0;

  TDecimal() = default;
  explicit TDecimal(const TDigits& Number)
      : Negative(Number.Negative), Digits(Number.Digits), Exponent(Number.Exponent) {}
  TDigits View() const { return {Negative, Digits, Exponent}; }
};

// Strips the zeros the 0.ddd form does not keep, given Digits and Exponent as written.
TDigits Normalized(TDigits Number) {
  const std::size_t first = Number.Digits.find_first_not_of('0');
  if (first == std::string_view::npos) return TDigits();
  Number.Digits.remove_prefix(first);
  Number.Exponent -= static_cast<Integer>(first);
  Number.Digits = Number.Digits.substr(0, Number.Digits.find_last_not_of('0') + 1);
  return Number;
}

// Reads what std::to_chars writes in scientific form, "-d.ddde+XX", in place: the digits are
// moved together over the point, and the answer sees them in Text.
TDigits ReadScientific(char* Text, std::size_t Size) {
  const std::string_view text(Text, Size);
  TDigits number;
  number.Negative = text.front() == '-';
  const std::size_t start = number.Negative ? 1 : 0;
  const std::size_t e = text.find('e');
  std::size_t count = 0;
  for (std::size_t i = start; i < e; ++i) {
    if (text[i] != '.') Text[start + count++] = text[i];
  }
  std::string_view exponent = text.substr(e + 1);
  if (exponent.front() == '+') exponent.remove_prefix(1);
  std::from_chars(exponent.data(), exponent.data() + exponent.size(), number.Exponent);
  number.Exponent += 1;  // d.ddd × 10^X is 0.dddd × 10^(X+1)
  number.Digits = std::string_view(Text + start, count);
  return Normalized(number);
}

// The longest text std::to_chars writes for a double in scientific form.
constexpr std::size_t MaxScientificSize = 64;

// The shortest digits that read back as Value (Significant 0) or Value rounded to Significant
// digits, seen in Buffer.
TDigits SignificantDigits(double Value, Integer Significant, char (&Buffer)[MaxScientificSize]) {
  const auto result =
      Significant == 0
          ? std::to_chars(Buffer, Buffer + MaxScientificSize, Value, std::chars_format::scientific)
          : std::to_chars(Buffer, Buffer + MaxScientificSize, Value, std::chars_format::scientific,
                          Significant - 1);
  return ReadScientific(Buffer, static_cast<std::size_t>(result.ptr - Buffer));
}

TDecimal SignificantDecimal(double Value, Integer Significant) {
  char buffer[MaxScientificSize];
  return TDecimal(SignificantDigits(Value, Significant, buffer));
}

// Value rounded to Decimals decimals.
TDecimal FixedDecimal(double Value, Integer Decimals) {
  Decimals = std::min(Decimals, MaxExactDecimals);
  // Up to 309 integer digits, the point, the decimals and a sign.
  String buffer(static_cast<std::size_t>(Decimals) + 320, '\0');
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), Value,
                                    std::chars_format::fixed, Decimals);
  const std::string_view text(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
  TDecimal decimal;
  decimal.Negative = text.front() == '-';
  const std::string_view digits = text.substr(decimal.Negative ? 1 : 0);
  const std::size_t point = digits.find('.');
  decimal.Exponent = static_cast<Integer>(std::min(point, digits.size()));
  for (char c : digits) {
    if (c != '.') decimal.Digits += c;
  }
  return TDecimal(Normalized(decimal.View()));
}

String SeparatorText(WideChar Separator) {
  String text;
  AppendUtf8(text, Separator);
  return text;
}

// The special values have fixed names; an empty answer means Value is finite.
std::string_view SpecialText(double Value) {
  if (std::isnan(Value)) return "NAN";
  if (std::isinf(Value)) return Value < 0 ? "-INF" : "INF";
  return {};
}

void AppendFixed(String& Text, const TDigits& Number, Integer Decimals, bool Grouped,
                 const TFormatSettings& Settings) {
  const auto digitAt = [&](Integer Index) {
    return Index >= 0 && Index < static_cast<Integer>(Number.Digits.size())
               ? Number.Digits[static_cast<std::size_t>(Index)]
               : '0';
  };
  if (Number.Negative) Text += '-';
  if (Number.Exponent <= 0) {
    Text += '0';
  } else {
    for (Integer i = 0; i < Number.Exponent; ++i) {
      if (Grouped && i > 0 && (Number.Exponent - i) % 3 == 0) {
        AppendUtf8(Text, Settings.ThousandSeparator);
      }
      Text += digitAt(i);
    }
  }
  if (Decimals > 0) {
    AppendUtf8(Text, Settings.DecimalSeparator);
    for (Integer i = 0; i < Decimals; ++i) Text += digitAt(Number.Exponent + i);
  }
}

String FixedText(const TDigits& Number, Integer Decimals, bool Grouped,
                 const TFormatSettings& Settings) {
  String text;
  AppendFixed(text, Number, Decimals, Grouped, Settings);
  return text;
}

// d.ddd followed by E, the exponent's sign ('+' only when PlusSign) and at least
// ExponentDigits digits; the mantissa is padded with zeros to MinDigits digits.
void AppendExponent(String& Text, const TDigits& Number, Integer MinDigits, Integer ExponentDigits,
                    bool PlusSign, const TFormatSettings& Settings) {
  const std::string_view digits = Number.Digits.empty() ? "0" : Number.Digits;
  if (Number.Negative) Text += '-';
  Text += digits.front();
  const std::size_t fraction = std::max(digits.size(), static_cast<std::size_t>(MinDigits)) - 1;
  if (fraction > 0) {
    AppendUtf8(Text, Settings.DecimalSeparator);
    Text.append(digits, 1);
    Text.append(fraction - (digits.size() - 1), '0');
  }
  const Integer exponent = Number.Digits.empty() ? 0 : Number.Exponent - 1;
  Text += 'E';
  if (exponent < 0) {
    Text += '-';
  } else if (PlusSign) {
    Text += '+';
  }
  char magnitude[12];
  const char* end =
      std::to_chars(magnitude, magnitude + sizeof magnitude, exponent < 0 ? -exponent : exponent)
          .ptr;
  const auto length = static_cast<Integer>(end - magnitude);
  if (length < ExponentDigits) Text.append(static_cast<std::size_t>(ExponentDigits - length), '0');
  Text.append(magnitude, static_cast<std::size_t>(length));
}

// Plain decimals while the number has at most IntegerDigits integer digits and is not below
// 1E-5; exponent notation otherwise.
void AppendGeneral(String& Text, const TDigits& Number, Integer IntegerDigits,
                   Integer ExponentDigits, const TFormatSettings& Settings) {
  if (Number.Exponent > IntegerDigits || Number.Exponent < MinFixedExponent) {
    AppendExponent(Text, Number, 1, ExponentDigits, false, Settings);
    return;
  }
  const auto decimals = static_cast<Integer>(Number.Digits.size()) - Number.Exponent;
  AppendFixed(Text, Number, std::max(decimals, 0), false, Settings);
}

// Runs a Try… reader; when it fails, raises Message naming the text as it was given.
template <class T, class Parse>
T ParseOrThrow(std::string_view Text, const char* Message, Parse TryParse) {
  T value{};
  if (!TryParse(Text, value)) throw EConvertError(Message, {Text});
  return value;
}

// Reads an unsigned magnitude: decimal digits, or hexadecimal after "$" or "0x".
bool TryReadMagnitude(std::string_view Text, UInt64& Magnitude) {
  int base = 10;
  if (Text.starts_with('$')) {
    base = 16;
    Text.remove_prefix(1);
  } else if (Text.size() > 2 && Text[0] == '0' && (Text[1] == 'x' || Text[1] == 'X')) {
    base = 16;
    Text.remove_prefix(2);
  }
  if (Text.empty()) return false;
  const char* end = Text.data() + Text.size();
  const auto [ptr, ec] = std::from_chars(Text.data(), end, Magnitude, base);
  return ec == std::errc() && ptr == end;
}

// Reads an optional sign and a magnitude, blanks around them ignored.
bool TryReadInteger(std::string_view Text, bool& Negative, UInt64& Magnitude) {
  const String trimmed = Trim(Text);
  std::string_view body = trimmed;
  Negative = body.starts_with('-');
  if (Negative || body.starts_with('+')) body.remove_prefix(1);
  return TryReadMagnitude(body, Magnitude);
}

template <class T>
bool TryStrToSigned(std::string_view Text, T& Value) {
  bool negative = false;
  UInt64 magnitude = 0;
  if (!TryReadInteger(Text, negative, magnitude)) return false;
  const auto maxMagnitude = static_cast<UInt64>(std::numeric_limits<T>::max());
  if (magnitude > maxMagnitude + (negative ? 1 : 0)) return false;
  // Negating in unsigned arithmetic reaches the most negative value without overflow.
  Value = static_cast<T>(negative ? 0 - magnitude : magnitude);
  return true;
}

// "NAN", "INF", "+INF" and "-INF", in any letter case.
bool TryReadSpecial(std::string_view Text, double& Value) {
  if (SameText(Text, "NAN")) {
    Value = std::numeric_limits<double>::quiet_NaN();
    return true;
  }
  const bool negative = Text.starts_with('-');
  if (negative || Text.starts_with('+')) Text.remove_prefix(1);
  if (!SameText(Text, "INF")) return false;
  Value =
      negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  return true;
}

// A number written as digits with at most one '.' among them, after an optional '-': the
// form files of this library hold, which the general reading below would hand to from_chars
// unchanged. Anything else, or what from_chars does not read whole, is left to that reading.
bool TryReadPlainDecimal(std::string_view Text, double& Value) {
  const bool negative = Text.starts_with('-');
  if (negative) Text.remove_prefix(1);
  if (Text.empty() || Text.front() < '0' || Text.front() > '9') return false;
  bool seenPoint = false;
  for (const char c : Text) {
    if (c == '.' && !seenPoint) {
      seenPoint = true;
    } else if (c < '0' || c > '9') {
      return false;
    }
  }
  double value = 0;
  const auto [ptr, ec] = std::from_chars(Text.data(), Text.data() + Text.size(), value);
  if (ec != std::errc() || ptr != Text.data() + Text.size()) return false;
  Value = negative ? -value : value;
  return true;
}

// Whether a number that from_chars found out of range lies below it rather than above: the
// decimal exponent of its first significant digit is negative. Mantissa holds digits and at
// most one '.'; Exponent the exponent's digits.
bool IsBelowDoubleRange(std::string_view Mantissa, std::string_view Exponent,
                        bool NegativeExponent) {
  const std::size_t firstDigit = Mantissa.find_first_of("123456789");
  if (firstDigit == std::string_view::npos) return true;  // zero
  const auto first = static_cast<Int64>(firstDigit);
  const auto point = static_cast<Int64>(std::min(Mantissa.find('.'), Mantissa.size()));
  Int64 order = first < point ? point - first - 1 : point - first;
  // An exponent beyond a trillion decides alone; stop reading it there.
  Int64 exponent = 0;
  for (char c : Exponent) {
    exponent = std::min<Int64>(exponent * 10 + (c - '0'), 1'000'000'000'000);
  }
  order += NegativeExponent ? -exponent : exponent;
  return order < 0;
}

}  // namespace

namespace detail {

String FloatToFixedText(double Value, Integer Decimals, bool Grouped,
                        const TFormatSettings& Settings) {
  if (const std::string_view special = SpecialText(Value); !special.empty()) return String(special);
  Decimals = std::max(Decimals, 0);
  return FixedText(FixedDecimal(Value, Decimals).View(), Decimals, Grouped, Settings);
}

String IntegerToFixedText(bool Negative, UInt64 Magnitude, Integer Decimals, bool Grouped,
                          const TFormatSettings& Settings) {
  const String digits = std::to_string(Magnitude);
  const TDigits number = Normalized({Negative, digits, static_cast<Integer>(digits.size())});
  return FixedText(number, std::max(Decimals, 0), Grouped, Settings);
}

}  // namespace detail

String IntToStr(Int64 Value) { return std::to_string(Value); }

String UIntToStr(UInt64 Value) { return std::to_string(Value); }

String IntToHex(UInt64 Value, Integer Digits) {
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, Value, 16);
  String text(buffer, result.ptr);
  std::transform(text.begin(), text.end(), text.begin(), [](char c) {
    return c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c;
  });
  if (static_cast<Integer>(text.size()) < Digits) {
    text.insert(0, static_cast<std::size_t>(Digits) - text.size(), '0');
  }
  return text;
}

bool TryStrToInt(std::string_view Text, Integer& Value) { return TryStrToSigned(Text, Value); }

bool TryStrToInt64(std::string_view Text, Int64& Value) { return TryStrToSigned(Text, Value); }

bool TryStrToUInt64(std::string_view Text, UInt64& Value) {
  bool negative = false;
  UInt64 magnitude = 0;
  if (!TryReadInteger(Text, negative, magnitude) || (negative && magnitude != 0)) return false;
  Value = magnitude;
  return true;
}

Integer StrToInt(std::string_view Text) {
  return ParseOrThrow<Integer>(Text, SInvalidInteger,
                               [](std::string_view T, Integer& V) { return TryStrToInt(T, V); });
}

Int64 StrToInt64(std::string_view Text) {
  return ParseOrThrow<Int64>(Text, SInvalidInteger,
                             [](std::string_view T, Int64& V) { return TryStrToInt64(T, V); });
}

UInt64 StrToUInt64(std::string_view Text) {
  return ParseOrThrow<UInt64>(Text, SInvalidInteger,
                              [](std::string_view T, UInt64& V) { return TryStrToUInt64(T, V); });
}

Integer StrToIntDef(std::string_view Text, Integer Default) {
  Integer value = Default;
  return TryStrToInt(Text, value) ? value : Default;
}

String FloatToStr(double Value, const TFormatSettings& Settings) {
  String text;
  AppendFloatToStr(text, Value, Settings);
  return text;
}

void AppendFloatToStr(String& Text, double Value, const TFormatSettings& Settings) {
  if (const std::string_view special = SpecialText(Value); !special.empty()) {
    Text += special;
    return;
  }
  char buffer[MaxScientificSize];
  AppendGeneral(Text, SignificantDigits(Value, 0, buffer), FloatToStrIntegerDigits, 0, Settings);
}

String FloatToStrF(double Value, TFloatFormat Format, Integer Precision, Integer Digits,
                   const TFormatSettings& Settings) {
  if (const std::string_view special = SpecialText(Value); !special.empty()) return String(special);
  Precision = std::clamp(Precision, 1, MaxSignificantDigits);
  Digits = std::max(Digits, 0);
  TDecimal decimal = SignificantDecimal(Value, Precision);
  String text;
  switch (Format) {
    case ffExponent:
      AppendExponent(text, decimal.View(), Precision, Digits, true, Settings);
      break;
    case ffFixed:
    case ffNumber:
      if (decimal.Exponent > Precision) {
        AppendGeneral(text, decimal.View(), Precision, 0, Settings);
        break;
      }
      // Fewer decimals than the precision allows: round once more, from the value itself.
      if (decimal.Exponent + Digits < Precision) decimal = FixedDecimal(Value, Digits);
      AppendFixed(text, decimal.View(), Digits, Format == ffNumber, Settings);
      break;
    case ffGeneral:
    default:
      AppendGeneral(text, decimal.View(), Precision, Digits, Settings);
      break;
  }
  return text;
}

bool TryStrToFloat(std::string_view Text, double& Value, const TFormatSettings& Settings) {
  if (Settings.DecimalSeparator == u'.' && TryReadPlainDecimal(Text, Value)) return true;
  const String trimmed = Trim(Text);
  std::string_view body = trimmed;
  if (TryReadSpecial(body, Value)) return true;
  const bool negative = body.starts_with('-');
  if (negative || body.starts_with('+')) body.remove_prefix(1);

  // The mantissa is rewritten with '.' as the point, the form from_chars reads.
  const String separator = SeparatorText(Settings.DecimalSeparator);
  String mantissa;
  bool seenDigit = false;
  bool seenPoint = false;
  while (!body.empty()) {
    if (body.front() >= '0' && body.front() <= '9') {
      mantissa += body.front();
      seenDigit = true;
      body.remove_prefix(1);
    } else if (!seenPoint && body.starts_with(separator)) {
      mantissa += '.';
      seenPoint = true;
      body.remove_prefix(separator.size());
    } else {
      break;
    }
  }
  if (!seenDigit) return false;

  bool negativeExponent = false;
  std::string_view exponent;
  if (body.starts_with('e') || body.starts_with('E')) {
    body.remove_prefix(1);
    negativeExponent = body.starts_with('-');
    if (negativeExponent || body.starts_with('+')) body.remove_prefix(1);
    if (body.empty() || body.find_first_not_of("0123456789") != std::string_view::npos) {
      return false;
    }
    exponent = body;
  } else if (!body.empty()) {
    return false;
  }

  String plain = mantissa;
  if (!exponent.empty()) {
    plain += negativeExponent ? "e-" : "e";
    plain += exponent;
  }
  double value = 0;
  const auto [ptr, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  if (ec == std::errc::result_out_of_range) {
    // Beyond a double's range: a number too small for it reads as zero, the nearest double; one
    // too large is an error.
    if (!IsBelowDoubleRange(mantissa, exponent, negativeExponent)) return false;
    value = 0;
  } else if (ec != std::errc() || ptr != plain.data() + plain.size()) {
    return false;
  }
  Value = negative ? -value : value;
  return true;
}

double StrToFloat(std::string_view Text, const TFormatSettings& Settings) {
  return ParseOrThrow<double>(Text, SInvalidFloat, [&](std::string_view T, double& V) {
    return TryStrToFloat(T, V, Settings);
  });
}

double StrToFloatDef(std::string_view Text, double Default, const TFormatSettings& Settings) {
  double value = Default;
  return TryStrToFloat(Text, value, Settings) ? value : Default;
}

String BoolToStr(bool Value, bool UseBoolStrs) {
  if (UseBoolStrs) return Value ? "True" : "False";
  return Value ? "-1" : "0";
}

bool TryStrToBool(std::string_view Text, bool& Value) {
  const String trimmed = Trim(Text);
  Int64 number = 0;
  if (SameText(trimmed, "True")) {
    Value = true;
  } else if (SameText(trimmed, "False")) {
    Value = false;
  } else if (TryStrToInt64(trimmed, number)) {
    Value = number != 0;
  } else {
    return false;
  }
  return true;
}

bool StrToBool(std::string_view Text) {
  return ParseOrThrow<bool>(Text, SInvalidBoolean,
                            [](std::string_view T, bool& V) { return TryStrToBool(T, V); });
}

}  // namespace rtl
