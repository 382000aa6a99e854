/*
 * Does exact decimal arithmetic, comparison, rounding and conversion on packed BCD values of up to
 * 64 digits. Operands go through Unpack, which checks their layout and spreads them as ASCII
 * digits into a buffer on the caller's stack; the work is then done on TDecimalDigits views
 * addressed by decimal weight. Those views point into the buffer, so it must outlive them. Results
 * are packed by TryMakeBcd, which trims zeros and detects overflow, except in NormalizeBcd, which
 * calls Pack itself to keep the requested number of digits.
 */
#include "rtl/system/bcd.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "rtl/system/conversions.h"
#include "rtl/system/decimal_digits_internal.h"
#include "rtl/system/exceptions.h"
#include "rtl/system/messages.h"
#include "rtl/system/text.h"

namespace rtl {

namespace {

using decimal_internal::TDecimalDigits;
using decimal_internal::WithoutLeadingZeros;
using decimal_internal::WithoutTrailingZeros;

// SignSpecialPlaces holds the sign in its top bit, a bit that must be zero below it, and the
// number of decimals in the rest: a negative value with two decimals has 0x82.
constexpr Byte SignBit = 0x80;
constexpr Byte ReservedBit = 0x40;
constexpr int NibbleCount = 2 * sizeof(TBcd::Fraction);

// Room for the ASCII digits of any operand or intermediate result: a sum needs at most
// 64 + 63 digits and a carry, a product the digits of both factors.
using TDigitBuffer = std::array<char, 2 * MaxBcdDigits>;

int NibbleAt(const TBcd& Value, int Index) {
  // The even index is the high half: a first byte of 0x12 holds digit 0 = 1 and digit 1 = 2.
  const Byte pair = Value.Fraction[Index / 2];
  return Index % 2 == 0 ? pair >> 4 : pair & 0x0F;
}

int DigitCount(const TDecimalDigits& Digits) {
  return static_cast<int>(Digits.IntegerDigits.size() + Digits.FractionDigits.size());
}

int DecimalCount(const TDecimalDigits& Digits) {
  return static_cast<int>(Digits.FractionDigits.size());
}

bool IsZero(const TDecimalDigits& Digits) {
  return WithoutLeadingZeros(Digits.IntegerDigits).empty() &&
         WithoutTrailingZeros(Digits.FractionDigits).empty();
}

// The digits of a checked value, as ASCII in Buffer.
TDecimalDigits Unpack(const TBcd& Value, TDigitBuffer& Buffer) {
  // Must come first: a bad Precision would run the loop past the arrays, and a scale above it
  // would make the integer count negative.
  CheckBcd(Value);
  const int precision = Value.Precision;
  for (int i = 0; i < precision; ++i) Buffer[i] = static_cast<char>('0' + NibbleAt(Value, i));
  const std::string_view digits(Buffer.data(), static_cast<std::size_t>(precision));
  // Digits 12345 with scale 2 split into "123" and "45".
  const auto integerCount = static_cast<std::size_t>(precision - BcdScale(Value));
  return {(Value.SignSpecialPlaces & SignBit) != 0, digits.substr(0, integerCount),
          digits.substr(integerCount)};
}

// Digits exactly as given, leading zeros included: 1 to 64 digits, at most 63 decimals.
TBcd Pack(const TDecimalDigits& Digits) {
  TBcd value;
  const int count = DigitCount(Digits);
  value.Precision = static_cast<Byte>(count);
  value.SignSpecialPlaces =
      static_cast<Byte>(DecimalCount(Digits) | (Digits.Negative ? SignBit : 0));
  // Weight 0 is the units digit. 12.5 starts at weight 1; a value without integer digits starts at
  // -1, its first decimal.
  const int topWeight = static_cast<int>(Digits.IntegerDigits.size()) - 1;
  for (int i = 0; i < count; ++i) {
    const int digit = Digits.DigitAt(topWeight - i);
    // The digits are OR-ed in, which relies on a new TBcd having a zero Fraction. 12.5 becomes the
    // bytes 0x12, 0x50.
    value.Fraction[i / 2] |= static_cast<Byte>(i % 2 == 0 ? digit << 4 : digit);
  }
  return value;
}

// Digits in the form a made value takes (see bcd.h); false when they need more than 64
// digits or 63 decimals even then. Value is set only on success.
bool TryMakeBcd(TDecimalDigits Digits, TBcd& Value) {
  Digits.IntegerDigits = WithoutLeadingZeros(Digits.IntegerDigits);
  const auto fits = [&] {
    return DigitCount(Digits) <= MaxBcdDigits && DecimalCount(Digits) <= MaxBcdPlaces;
  };
  // Trailing decimal zeros go only when the digits do not fit otherwise, so 1.50 keeps both
  // decimals. The lambda holds Digits by reference, and the second call sees the trimmed form.
  if (!fits()) Digits.FractionDigits = WithoutTrailingZeros(Digits.FractionDigits);
  if (!fits()) return false;
  // Zero needs its own case: trimming leaves "0" with no digits at all, and Pack would write a
  // Precision of 0, which CheckBcd refuses. It also drops the sign of a negative zero.
  Value = IsZero(Digits) ? TBcd() : Pack(Digits);
  return true;
}

TBcd MakeResult(const TDecimalDigits& Digits) {
  TBcd value;
  if (!TryMakeBcd(Digits, value)) throw EOverflow(SBcdOverflow);
  return value;
}

// -1, 0 or 1 comparing the magnitudes of A and B.
int CompareMagnitudes(const TDecimalDigits& A, const TDecimalDigits& B) {
  // Covers the weights of both operands; a position one of them lacks counts as 0, so 1.5 and 1.50
  // compare equal.
  const auto top = static_cast<int>(std::max(A.IntegerDigits.size(), B.IntegerDigits.size())) - 1;
  const int bottom = -std::max(DecimalCount(A), DecimalCount(B));
  for (int weight = top; weight >= bottom; --weight) {
    const int difference = A.DigitAt(weight) - B.DigitAt(weight);
    if (difference != 0) return difference < 0 ? -1 : 1;
  }
  return 0;
}

// |A| + |B|, or |A| - |B| when Subtract (then |A| must not be the smaller), digit by digit
// from the lowest weight, into Buffer. The result is positive and has one integer digit more
// than the longer operand, for a carry.
TDecimalDigits AddMagnitudes(const TDecimalDigits& A, const TDecimalDigits& B, bool Subtract,
                             TDigitBuffer& Buffer) {
  const auto integerCount = std::max(A.IntegerDigits.size(), B.IntegerDigits.size()) + 1;
  const int places = std::max(DecimalCount(A), DecimalCount(B));
  const auto count = integerCount + static_cast<std::size_t>(places);
  int carry = 0;  // -1 for a borrow
  int weight = -places;
  // Fills the buffer from its end while the weight rises from the last decimal. The test comes
  // before the decrement because i is unsigned.
  for (std::size_t i = count; i-- > 0; ++weight) {
    const int addend = Subtract ? -B.DigitAt(weight) : B.DigitAt(weight);
    int digit = A.DigitAt(weight) + addend + carry;
    // For 5 + 8 the 13 leaves 3 and carries 1; for 5 - 8 the -3 becomes 7 with a borrow of -1.
    carry = digit < 0 ? -1 : (digit > 9 ? 1 : 0);
    digit -= 10 * carry;
    Buffer[i] = static_cast<char>('0' + digit);
  }
  const std::string_view digits(Buffer.data(), count);
  return {false, digits.substr(0, integerCount), digits.substr(integerCount)};
}

TBcd SignedSum(const TBcd& A, const TBcd& B, bool NegateB) {
  TDigitBuffer aBuffer;
  TDigitBuffer bBuffer;
  TDigitBuffer sumBuffer;
  const TDecimalDigits a = Unpack(A, aBuffer);
  TDecimalDigits b = Unpack(B, bBuffer);
  // Subtraction is addition with B's sign flipped.
  b.Negative = b.Negative != NegateB;

  TDecimalDigits sum;
  // Equal signs add. Otherwise the smaller magnitude is taken from the larger, whose sign wins: 3
  // + (-5) computes 5 - 3 and gives -2. Equal magnitudes give a zero, which MakeResult leaves
  // without a sign.
  if (a.Negative == b.Negative) {
    sum = AddMagnitudes(a, b, false, sumBuffer);
    sum.Negative = a.Negative;
  } else if (CompareMagnitudes(a, b) >= 0) {
    sum = AddMagnitudes(a, b, true, sumBuffer);
    sum.Negative = a.Negative;
  } else {
    sum = AddMagnitudes(b, a, true, sumBuffer);
    sum.Negative = b.Negative;
  }
  return MakeResult(sum);
}

// The shortest digits that read back as the finite Value, from its scientific text ("1.5e-10"),
// placed at their weights in Buffer. False when they need more than 64 integer digits or 63
// decimals.
bool TryShortestDigits(double Value, TDigitBuffer& Buffer, TDecimalDigits& Digits) {
  char text[32];
  // The absolute value keeps a minus out of the text; signbit supplies the sign at the end.
  const char* const end =
      std::to_chars(text, text + sizeof text, std::fabs(Value), std::chars_format::scientific).ptr;
  const std::string_view scientific(text, static_cast<std::size_t>(end - text));
  const std::size_t mark = scientific.find('e');
  const std::string_view exponentText = scientific.substr(mark + 1);
  int exponent = 0;
  // from_chars does not accept a leading plus, so it is stepped over.
  std::from_chars(exponentText.data() + (exponentText.front() == '+' ? 1 : 0), end, exponent);
  char significand[24];
  int count = 0;
  for (const char c : scientific.substr(0, mark)) {
    if (c != '.') significand[count++] = c;
  }

  // Exponent 0 means one integer digit. 1.5e-10 has count 2 and integerCount -9, so it needs 11
  // decimals: nine zeros, then 15. 1e20 has integerCount 21 and gets 20 zeros appended.
  const int integerCount = exponent + 1;
  // Tested before anything is written, which also keeps the zero padding within Buffer.
  if (integerCount > MaxBcdDigits || count - integerCount > MaxBcdPlaces) return false;
  // Zeros before the digits of a value below 0.1, after those of an integer longer than them.
  std::size_t size = 0;
  for (int i = integerCount; i < 0; ++i) Buffer[size++] = '0';
  for (int i = 0; i < count; ++i) Buffer[size++] = significand[i];
  for (int i = count; i < integerCount; ++i) Buffer[size++] = '0';
  const std::string_view digits(Buffer.data(), size);
  // integerCount is negative for small values such as 1.5e-10, where no digit is an integer digit.
  const auto integerLength = static_cast<std::size_t>(std::max(integerCount, 0));
  Digits = {std::signbit(Value), digits.substr(0, integerLength), digits.substr(integerLength)};
  return true;
}

}  // namespace

void CheckBcd(const TBcd& Value) {
  const Integer precision = Value.Precision;
  // Checked ahead of the digits, since the loop below tells digits from padding by it.
  if (precision < 1 || precision > MaxBcdDigits) {
    throw EInvalidArgument(SBcdLayoutPrecision, {precision});
  }
  if ((Value.SignSpecialPlaces & ReservedBit) != 0) throw EInvalidArgument(SBcdLayoutReservedBit);
  // Equal is allowed: digits 25 with scale 2 are 0.25, with no integer digit stored.
  if (BcdScale(Value) > precision) {
    throw EInvalidArgument(SBcdLayoutPlaces, {BcdScale(Value), precision});
  }
  for (int i = 0; i < NibbleCount; ++i) {
    const int nibble = NibbleAt(Value, i);
    if (i < precision && nibble > 9) throw EInvalidArgument(SBcdLayoutDigit, {i, nibble});
    // Unused halves must be zero: with three digits the low half of the second byte is one.
    if (i >= precision && nibble != 0) throw EInvalidArgument(SBcdLayoutPadding, {i});
  }
}

String BcdToStr(const TBcd& Value, const TFormatSettings& Settings) {
  TDigitBuffer buffer;
  String text;
  decimal_internal::AppendDecimalText(text, Unpack(Value, buffer), Settings.DecimalSeparator);
  return text;
}

TBcd StrToBcd(std::string_view Text, const TFormatSettings& Settings) {
  TDecimalDigits digits;
  if (!decimal_internal::ScanDecimalText(Text, Settings.DecimalSeparator, digits)) {
    throw EConvertError(SInvalidBcd, {Text});
  }
  TBcd value;
  // Well-formed text that needs too many digits gets its own message, apart from text that is no
  // number.
  if (!TryMakeBcd(digits, value)) throw EConvertError(SBcdOutOfRange, {Trim(Text)});
  return value;
}

bool TryStrToBcd(std::string_view Text, TBcd& Value, const TFormatSettings& Settings) {
  TDecimalDigits digits;
  // Value stays as it was on failure, because TryMakeBcd sets it only on success.
  return decimal_internal::ScanDecimalText(Text, Settings.DecimalSeparator, digits) &&
         TryMakeBcd(digits, Value);
}

TBcd CurrToBcd(Currency Value) {
  decimal_internal::TInt64DigitBuffer buffer;
  // The raw value is an integer count of the smallest currency unit: with four decimals, raw 12345
  // becomes 1.2345.
  return MakeResult(decimal_internal::Int64ToDigits(Value.Raw(), Currency::Decimals, buffer));
}

Currency BcdToCurr(const TBcd& Value) {
  TDigitBuffer buffer;
  Int64 raw = 0;
  if (!decimal_internal::ScaleToInt64(Unpack(Value, buffer), Currency::Decimals, raw)) {
    throw EOverflow(SCurrencyOutOfRange, {BcdToStr(Value)});
  }
  return Currency::FromRaw(raw);
}

TBcd IntegerToBcd(Int64 Value) {
  decimal_internal::TInt64DigitBuffer buffer;
  return MakeResult(decimal_internal::Int64ToDigits(Value, 0, buffer));
}

Int64 BcdToInt64(const TBcd& Value) {
  TDigitBuffer buffer;
  Int64 result = 0;
  if (!decimal_internal::ScaleToInt64(Unpack(Value, buffer), 0, result)) {
    throw EOverflow(SBcdOutOfInt64Range, {BcdToStr(Value)});
  }
  return result;
}

TBcd DoubleToBcd(double Value) {
  TDigitBuffer buffer;
  TDecimalDigits digits;
  TBcd value;
  // The finite test must come first: infinity and NaN have no exponent mark for TryShortestDigits
  // to find.
  if (std::isfinite(Value) && TryShortestDigits(Value, buffer, digits) &&
      TryMakeBcd(digits, value)) {
    return value;
  }
  throw EOverflow(SBcdOutOfRange, {FloatToStr(Value)});
}

double BcdToDouble(const TBcd& Value) {
  TDigitBuffer buffer;
  return decimal_internal::NearestDouble(Unpack(Value, buffer));
}

TBcd NormalizeBcd(const TBcd& Value, Integer Precision, Integer Places) {
  // Places is bounded twice: by Precision and by 63, so even Precision 64 leaves at least one
  // integer digit.
  if (Precision < 1 || Precision > MaxBcdDigits || Places < 0 ||
      Places > std::min(Precision, MaxBcdPlaces)) {
    throw EInvalidArgument(SBcdInvalidPrecision, {Precision, Places});
  }
  TDigitBuffer sourceBuffer;
  const TDecimalDigits source = Unpack(Value, sourceBuffer);
  const int integerCount = Precision - Places;
  // Leading zeros do not count, so 007 fits Precision 3 with Places 2.
  if (static_cast<int>(WithoutLeadingZeros(source.IntegerDigits).size()) > integerCount) {
    throw EOverflow(SBcdPrecisionOverflow, {BcdToStr(Value), Precision, Places});
  }

  // The kept digits behind one more integer digit, zero, that takes a carry out of rounding.
  TDigitBuffer buffer;
  const int count = 1 + Precision;
  for (int i = 0; i < count; ++i) {
    buffer[i] = static_cast<char>('0' + source.DigitAt(integerCount - i));
  }
  // A source with fewer decimals than Places has nothing to cut; without the min, substr would
  // throw for it.
  const auto kept = std::min(static_cast<std::size_t>(Places), source.FractionDigits.size());
  // The parity of the last kept digit goes along to settle ties.
  if (decimal_internal::RoundsAwayFromZero(source.FractionDigits.substr(kept),
                                           (buffer[count - 1] - '0') % 2 != 0)) {
    int i = count - 1;
    // Ends at buffer[0] at the latest, which is '0' after the check above. With Precision 4 and
    // Places 2, 9.996 is kept as 00999 and becomes 01000, that is 10.00.
    for (; buffer[i] == '9'; --i) buffer[i] = '0';
    ++buffer[i];
    // The carry left the allowed digits: 99.996 with Precision 4 and Places 2 goes from 09999 to
    // 10000.
    if (buffer[0] != '0') {
      throw EOverflow(SBcdPrecisionOverflow, {BcdToStr(Value), Precision, Places});
    }
  }
  const std::string_view digits(buffer.data() + 1, static_cast<std::size_t>(Precision));
  TDecimalDigits rounded{false, digits.substr(0, integerCount), digits.substr(integerCount)};
  // A negative value that rounds to zero loses its sign, as -0.001 does at two places.
  rounded.Negative = source.Negative && !IsZero(rounded);
  // Pack keeps leading and trailing zeros, so the result has exactly Precision digits: 5 becomes
  // 05.00 for 4 and 2.
  return Pack(rounded);
}

TBcd BcdMultiply(const TBcd& A, const TBcd& B) {
  TDigitBuffer aBuffer;
  TDigitBuffer bBuffer;
  const TDecimalDigits a = Unpack(A, aBuffer);
  const TDecimalDigits b = Unpack(B, bBuffer);

  // Schoolbook multiplication by columns, column k of weight 10^(k - places); a column sums at
  // most 64 products of two digits.
  const int places = DecimalCount(a) + DecimalCount(b);
  // A product never has more digits than both factors together, so no carry is left after the last
  // column.
  const int count = DigitCount(a) + DigitCount(b);
  std::array<int, 2 * MaxBcdDigits> columns{};
  for (int i = 0; i < DigitCount(a); ++i) {
    const int aDigit = a.DigitAt(i - DecimalCount(a));
    for (int j = 0; j < DigitCount(b); ++j) {
      // i and j count from the lowest digit up. 1.2 x 3.4 gives the columns 8, 10 and 3; carrying
      // turns them into 0408, which with two places is 4.08.
      columns[i + j] += aDigit * b.DigitAt(j - DecimalCount(b));
    }
  }
  TDigitBuffer productBuffer;
  int carry = 0;
  for (int k = 0; k < count; ++k) {
    const int column = columns[k] + carry;
    productBuffer[count - 1 - k] = static_cast<char>('0' + column % 10);
    carry = column / 10;
  }
  const std::string_view digits(productBuffer.data(), static_cast<std::size_t>(count));
  const auto integerCount = static_cast<std::size_t>(count - places);
  // The raw product can have up to 128 digits; it overflows only if it is still too long after the
  // zeros are trimmed.
  return MakeResult(
      {a.Negative != b.Negative, digits.substr(0, integerCount), digits.substr(integerCount)});
}

TBcd BcdAdd(const TBcd& A, const TBcd& B) { return SignedSum(A, B, false); }

TBcd BcdSubtract(const TBcd& A, const TBcd& B) { return SignedSum(A, B, true); }

int BcdCompare(const TBcd& A, const TBcd& B) {
  TDigitBuffer aBuffer;
  TDigitBuffer bBuffer;
  const TDecimalDigits a = Unpack(A, aBuffer);
  const TDecimalDigits b = Unpack(B, bBuffer);
  // Zero has no sign, so -0 equals +0.
  const auto sign = [](const TDecimalDigits& Digits) {
    return IsZero(Digits) ? 0 : (Digits.Negative ? -1 : 1);
  };
  const int aSign = sign(a);
  const int bSign = sign(b);
  if (aSign != bSign) return aSign < bSign ? -1 : 1;
  // The sign turns the order round for negatives: for -2 and -3 the magnitudes give -1, and the
  // result is 1. For two zeros it is 0.
  return aSign * CompareMagnitudes(a, b);
}

}  // namespace rtl
