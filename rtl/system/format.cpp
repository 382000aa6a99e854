#include "rtl/system/format.h"

#include <cstdint>
#include <optional>

#include "rtl/system/conversions.h"
#include "rtl/system/conversions_internal.h"
#include "rtl/system/exceptions.h"
#include "rtl/system/messages.h"
#include "rtl/system/unicode.h"
#include "rtl/system/variant.h"

namespace rtl {

namespace {

// Widths and precisions are bounded so that a mistaken or hostile format cannot ask for
// gigabytes of padding.
constexpr Integer MaxFormatCount = 1'000'000;

// Precision when a directive gives none: decimals for %f and %n, significant digits for %e
// and %g.
constexpr Integer DefaultDecimals = 2;
constexpr Integer DefaultSignificantDigits = 15;
// %e writes at least this many exponent digits.
constexpr Integer ExponentDigits = 3;

struct TInteger {
  bool Negative;
  UInt64 Magnitude;

  static TInteger Of(Int64 Value) {
    // Negating in unsigned arithmetic reaches the most negative value without overflow.
    return {Value < 0, Value < 0 ? 0 - static_cast<UInt64>(Value) : static_cast<UInt64>(Value)};
  }

  double ToDouble() const {
    const auto magnitude = static_cast<double>(Magnitude);
    return Negative ? -magnitude : magnitude;
  }
};

struct TDirective {
  bool LeftJustify = false;
  std::optional<Integer> Width;
  std::optional<Integer> Precision;
  char Type = 0;  // lower case
};

// Counts code points, not bytes, so that widths and precisions line up text with non-ASCII
// characters: every byte that is not a UTF-8 continuation byte starts one.
std::size_t CodePointCount(std::string_view Text) {
  std::size_t count = 0;
  for (char c : Text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

// The longest prefix of Text with at most MaxCount code points.
std::string_view CodePointPrefix(std::string_view Text, std::size_t MaxCount) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < Text.size(); ++i) {
    if ((static_cast<unsigned char>(Text[i]) & 0xC0) != 0x80 && count++ == MaxCount) {
      return Text.substr(0, i);
    }
  }
  return Text;
}

// Walks a format once, left to right, taking arguments as its directives ask for them.
class TFormatter {
 public:
  TFormatter(std::string_view Fmt, const TVarRec* Args, std::size_t Count,
             const TFormatSettings& Settings)
      : FFmt(Fmt), FArgs(Args), FCount(Count), FSettings(Settings) {}

  String Run() {
    String result;
    result.reserve(FFmt.size() + 16);
    while (FPos < FFmt.size()) {
      const std::size_t percent = FFmt.find('%', FPos);
      if (percent == std::string_view::npos) {
        result.append(FFmt.substr(FPos));
        break;
      }
      result.append(FFmt.substr(FPos, percent - FPos));
      FPos = percent + 1;
      if (Peek() == '%') {
        result += '%';
        ++FPos;
        continue;
      }
      const TDirective directive = ParseDirective();
      AppendPadded(result, Convert(directive), directive);
    }
    return result;
  }

 private:
  [[noreturn]] void Invalid() const { throw EConvertError(SFormatInvalid, {FFmt}); }
  [[noreturn]] void Missing() const { throw EConvertError(SFormatMissingArgument, {FFmt}); }

  char Peek() const { return FPos < FFmt.size() ? FFmt[FPos] : '\0'; }

  const TVarRec& NextArg() {
    if (FArgIndex >= FCount) Missing();
    return FArgs[FArgIndex++];
  }

  std::optional<Integer> ReadDigits() {
    if (Peek() < '0' || Peek() > '9') return std::nullopt;
    Integer value = 0;
    while (Peek() >= '0' && Peek() <= '9') {
      value = value * 10 + (FFmt[FPos++] - '0');
      if (value > MaxFormatCount) Invalid();
    }
    return value;
  }

  // A width or precision: digits, or '*' for the next argument, which must be an integer.
  std::optional<Integer> ReadCount() {
    if (Peek() != '*') return ReadDigits();
    ++FPos;
    const TInteger value = IntegerArg(NextArg());
    if (value.Magnitude > MaxFormatCount) Invalid();
    const auto magnitude = static_cast<Integer>(value.Magnitude);
    return value.Negative ? -magnitude : magnitude;
  }

  // %[index:][-][width][.precision]type
  TDirective ParseDirective() {
    TDirective directive;
    std::optional<Integer> number = ReadDigits();
    if (number && Peek() == ':') {
      FArgIndex = static_cast<std::size_t>(*number);
      ++FPos;
      number.reset();
    }
    if (!number) {
      if (Peek() == '-') {
        directive.LeftJustify = true;
        ++FPos;
      }
      number = ReadCount();
    }
    // A negative width taken from '*' justifies to the left; a negative precision counts as
    // none.
    if (number && *number < 0) {
      directive.LeftJustify = true;
      number = -*number;
    }
    directive.Width = number;
    if (Peek() == '.') {
      ++FPos;
      const std::optional<Integer> precision = ReadCount();
      if (!precision) {
        directive.Precision = 0;
      } else if (*precision >= 0) {
        directive.Precision = precision;
      }
    }
    const char type = Peek();
    if (type == '\0') Invalid();
    ++FPos;
    directive.Type = (type >= 'A' && type <= 'Z') ? static_cast<char>(type - 'A' + 'a') : type;
    return directive;
  }

  // The integer an argument holds, as a sign and a magnitude: an integer, or a variant of an
  // integer kind. An argument of any other kind (Boolean included) is incompatible with the
  // directive.
  TInteger IntegerArg(const TVarRec& Arg) const {
    switch (Arg.Kind()) {
      case TVarRec::vtInt64:
        return TInteger::Of(Arg.AsInt64());
      case TVarRec::vtUInt64:
        return {false, Arg.AsUInt64()};
      case TVarRec::vtVariant: {
        const Variant& value = Arg.AsVariant();
        if (!VarIsOrdinal(value) || VarType(value) == varBoolean) Invalid();
        if (VarType(value) == varUInt64) return {false, value.AsUInt64()};
        return TInteger::Of(value.AsInt64());
      }
      default:
        Invalid();
    }
  }

  // A float argument: a float, an integer, or a variant of a numeric kind other than Boolean.
  double FloatArg(const TVarRec& Arg) const {
    if (Arg.Kind() == TVarRec::vtFloat) return Arg.AsFloat();
    if (IsFloatVariant(Arg)) return Arg.AsVariant().AsDouble();
    return IntegerArg(Arg).ToDouble();
  }

  static bool IsFloatVariant(const TVarRec& Arg) {
    if (Arg.Kind() != TVarRec::vtVariant) return false;
    const Variant& value = Arg.AsVariant();
    return VarIsNumeric(value) && !VarIsOrdinal(value);
  }

  String Convert(const TDirective& Directive) {
    switch (Directive.Type) {
      case 'd':
      case 'u':
      case 'x':
        return ConvertInteger(Directive, NextArg());
      case 'f':
      case 'n':
      case 'e':
      case 'g':
        return ConvertFloat(Directive, NextArg());
      case 's':
        return ConvertText(Directive, NextArg());
      case 'p':
        return ConvertPointer(NextArg());
      default:
        Invalid();
    }
  }

  // Digits of an integer argument, at least Precision of them; %u and %x write a negative
  // value as its 64-bit two's complement.
  String ConvertInteger(const TDirective& Directive, const TVarRec& Arg) const {
    const TInteger value = IntegerArg(Arg);
    const bool signedDecimal = Directive.Type == 'd';
    const UInt64 bits = value.Negative && !signedDecimal ? 0 - value.Magnitude : value.Magnitude;
    String digits = Directive.Type == 'x' ? IntToHex(bits) : UIntToStr(bits);
    const std::size_t precision = static_cast<std::size_t>(Directive.Precision.value_or(0));
    if (digits.size() < precision) digits.insert(0, precision - digits.size(), '0');
    if (value.Negative && signedDecimal) digits.insert(0, 1, '-');
    return digits;
  }

  String ConvertFloat(const TDirective& Directive, const TVarRec& Arg) const {
    const char type = Directive.Type;
    const bool grouped = type == 'n';
    if (type == 'f' || type == 'n') {
      const Integer decimals = Directive.Precision.value_or(DefaultDecimals);
      // Integers are written exactly, not through a double.
      if (Arg.Kind() == TVarRec::vtFloat || IsFloatVariant(Arg)) {
        return detail::FloatToFixedText(FloatArg(Arg), decimals, grouped, FSettings);
      }
      const TInteger value = IntegerArg(Arg);
      return detail::IntegerToFixedText(value.Negative, value.Magnitude, decimals, grouped,
                                        FSettings);
    }
    const double value = FloatArg(Arg);
    const Integer digits = Directive.Precision.value_or(DefaultSignificantDigits);
    return type == 'e' ? FloatToStrF(value, ffExponent, digits, ExponentDigits, FSettings)
                       : FloatToStrF(value, ffGeneral, digits, 0, FSettings);
  }

  String ConvertText(const TDirective& Directive, const TVarRec& Arg) const {
    String text;
    switch (Arg.Kind()) {
      case TVarRec::vtString:
        text = Arg.AsString();
        break;
      case TVarRec::vtWideString:
        text = Utf16ToUtf8(Arg.AsWideString());
        break;
      case TVarRec::vtBoolean:
        text = BoolToStr(Arg.AsBoolean());
        break;
      case TVarRec::vtVariant:
        text = VarToStr(Arg.AsVariant());
        break;
      default:
        Invalid();
    }
    if (Directive.Precision) {
      text.resize(CodePointPrefix(text, static_cast<std::size_t>(*Directive.Precision)).size());
    }
    return text;
  }

  // A pointer as sixteen upper-case hexadecimal digits.
  String ConvertPointer(const TVarRec& Arg) const {
    if (Arg.Kind() != TVarRec::vtPointer) Invalid();
    return IntToHex(reinterpret_cast<std::uintptr_t>(Arg.AsPointer()),
                    static_cast<Integer>(2 * sizeof(void*)));
  }

  static void AppendPadded(String& Out, std::string_view Text, const TDirective& Directive) {
    const std::size_t width = static_cast<std::size_t>(Directive.Width.value_or(0));
    const std::size_t length = CodePointCount(Text);
    const std::size_t padding = width > length ? width - length : 0;
    if (!Directive.LeftJustify) Out.append(padding, ' ');
    Out.append(Text);
    if (Directive.LeftJustify) Out.append(padding, ' ');
  }

  std::string_view FFmt;
  const TVarRec* FArgs;
  std::size_t FCount;
  const TFormatSettings& FSettings;
  std::size_t FPos = 0;
  std::size_t FArgIndex = 0;
};

}  // namespace

String Format(std::string_view Fmt, TFormatArgs Args) {
  return FormatArray(Fmt, Args.begin(), Args.size(), FormatSettings());
}

String Format(std::string_view Fmt, TFormatArgs Args, const TFormatSettings& Settings) {
  return FormatArray(Fmt, Args.begin(), Args.size(), Settings);
}

String FormatArray(std::string_view Fmt, const TVarRec* Args, std::size_t Count,
                   const TFormatSettings& Settings) {
  return TFormatter(Fmt, Args, Count, Settings).Run();
}

}  // namespace rtl
