/*
 * Reads decimal text into views of its digits, writes such views back as text, and converts them
 * to doubles and scaled integers. ScanDecimalText and Int64ToDigits return views into storage the
 * caller owns, which must outlive them; the other functions work from such views. Scanning and
 * scaling assign their result only on success, so a false return leaves the caller's variable as
 * it was.
 */
#include "rtl/system/decimal_digits_internal.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "rtl/system/unicode.h"

namespace rtl::decimal_internal {

namespace {

bool IsDigit(char C) { return C >= '0' && C <= '9'; }

// Blanks and control characters, the bytes that Trim removes; no byte of a multi-byte UTF-8
// sequence is one of them.
bool IsBlank(char C) { return static_cast<unsigned char>(C) <= ' '; }

std::string_view TakeDigits(std::string_view Text, std::size_t& Pos) {
  const std::size_t start = Pos;
  while (Pos < Text.size() && IsDigit(Text[Pos])) ++Pos;
  return Text.substr(start, Pos - start);
}

}  // namespace

int TDecimalDigits::DigitAt(int Weight) const {
  if (Weight >= 0) {
    const auto position = static_cast<std::size_t>(Weight);
    return position < IntegerDigits.size()
               ? IntegerDigits[IntegerDigits.size() - 1 - position] - '0'
               : 0;
  }
  // Adding one before negating keeps the lowest int in range; weight -1 maps to index 0, -2 to
  // index 1.
  const auto position = static_cast<std::size_t>(-(Weight + 1));
  return position < FractionDigits.size() ? FractionDigits[position] - '0' : 0;
}

bool ScanDecimalText(std::string_view Text, WideChar DecimalSeparator, TDecimalDigits& Digits) {
  std::size_t begin = 0;
  std::size_t end = Text.size();
  while (begin < end && IsBlank(Text[begin])) ++begin;
  while (end > begin && IsBlank(Text[end - 1])) --end;
  const std::string_view number = Text.substr(begin, end - begin);

  TDecimalDigits scanned;
  std::size_t pos = 0;
  if (pos < number.size() && (number[pos] == '+' || number[pos] == '-')) {
    scanned.Negative = number[pos] == '-';
    ++pos;
  }
  scanned.IntegerDigits = TakeDigits(number, pos);
  // Compared as a whole string, since the separator can take several bytes in UTF-8.
  String separator;
  AppendUtf8(separator, DecimalSeparator);
  if (number.substr(pos).starts_with(separator)) {
    pos += separator.size();
    scanned.FractionDigits = TakeDigits(number, pos);
  }
  // With '.' as the separator, ".5" and "5." pass, "." has no digit and fails, and "1.2x" fails
  // because pos stops at the x.
  if (pos != number.size() || (scanned.IntegerDigits.empty() && scanned.FractionDigits.empty())) {
    return false;
  }
  Digits = scanned;
  return true;
}

std::string_view WithoutLeadingZeros(std::string_view Digits) {
  const std::size_t first = Digits.find_first_not_of('0');
  return first == std::string_view::npos ? std::string_view() : Digits.substr(first);
}

std::string_view WithoutTrailingZeros(std::string_view Digits) {
  const std::size_t last = Digits.find_last_not_of('0');
  return last == std::string_view::npos ? std::string_view() : Digits.substr(0, last + 1);
}

void AppendDecimalText(String& Out, const TDecimalDigits& Digits, WideChar DecimalSeparator) {
  const std::string_view integer = WithoutLeadingZeros(Digits.IntegerDigits);
  const std::string_view fraction = WithoutTrailingZeros(Digits.FractionDigits);
  if (Digits.Negative && !(integer.empty() && fraction.empty())) Out += '-';
  if (integer.empty()) {
    Out += '0';
  } else {
    Out += integer;
  }
  if (!fraction.empty()) {
    AppendUtf8(Out, DecimalSeparator);
    Out += fraction;
  }
}

// With 2 as the last kept digit, "5" or "500" leaves 2 and "501" gives 3; with 3 kept, "5" gives
// 4.
bool RoundsAwayFromZero(std::string_view Dropped, bool LastKeptIsOdd) {
  if (Dropped.empty() || Dropped.front() < '5') return false;
  if (Dropped.front() > '5') return true;
  // Exactly half only when nothing but zeros follows the five.
  return LastKeptIsOdd || Dropped.find_first_not_of('0', 1) != std::string_view::npos;
}

double NearestDouble(const TDecimalDigits& Digits) {
  String text;
  // from_chars expects '.' whatever the locale. A negative zero arrives here without its sign, so
  // it yields plain 0.
  AppendDecimalText(text, Digits, u'.');
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

bool ScaleToInt64(const TDecimalDigits& Digits, int Places, Int64& Value) {
  // The magnitude's limit: 2^63 for a negative result, 2^63 - 1 for a positive one.
  const UInt64 limit =
      static_cast<UInt64>(std::numeric_limits<Int64>::max()) + (Digits.Negative ? 1 : 0);
  UInt64 magnitude = 0;
  const auto appendDigit = [&](int Digit) {
    const auto digit = static_cast<UInt64>(Digit);
    // Tested before multiplying, which could wrap. The division rounds down, so this passes
    // exactly when magnitude * 10 + digit stays within limit.
    if (magnitude > (limit - digit) / 10) return false;
    magnitude = magnitude * 10 + digit;
    return true;
  };
  for (const char c : Digits.IntegerDigits) {
    if (!appendDigit(c - '0')) return false;
  }
  // DigitAt supplies zeros past the fraction's end: "1.5" with Places 4 gives 15000.
  for (int weight = -1; weight >= -Places; --weight) {
    if (!appendDigit(Digits.DigitAt(weight))) return false;
  }
  // Capped because substr throws past the end; a short fraction then drops nothing. "12.345" at
  // two places drops "5" and stays at the even 1234, while "12.355" goes from 1235 to 1236.
  const std::size_t kept = std::min(static_cast<std::size_t>(Places), Digits.FractionDigits.size());
  if (RoundsAwayFromZero(Digits.FractionDigits.substr(kept), magnitude % 2 != 0)) {
    // Rounding can still leave the range: 9223372036854775807.5 at zero places sits on the limit,
    // is odd, and would round up.
    if (magnitude == limit) return false;
    ++magnitude;
  }
  // Unsigned negation, then the modular conversion, also gives -2^63 without overflow.
  Value = static_cast<Int64>(Digits.Negative ? 0 - magnitude : magnitude);
  return true;
}

TDecimalDigits Int64ToDigits(Int64 Value, int Places, TInt64DigitBuffer& Out) {
  const UInt64 magnitude = Value < 0 ? 0 - static_cast<UInt64>(Value) : static_cast<UInt64>(Value);
  // Written from the right, so that zeros can pad the fraction to Places digits.
  char* const end = Out.data() + Out.size();
  char* begin = end;
  UInt64 rest = magnitude;
  do {
    *--begin = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  while (end - begin < Places) *--begin = '0';

  const std::string_view digits(begin, static_cast<std::size_t>(end - begin));
  // The padding guarantees at least Places digits, so this cannot wrap. -5 with Places 2 is
  // written as "05", giving an empty integer part and the fraction "05".
  const std::size_t integerCount = digits.size() - static_cast<std::size_t>(Places);
  return {Value < 0, digits.substr(0, integerCount), digits.substr(integerCount)};
}

}  // namespace rtl::decimal_internal
