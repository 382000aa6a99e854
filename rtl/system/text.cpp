#include "rtl/system/text.h"

#include <unicode/ucasemap.h>
#include <unicode/uchar.h>
#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "rtl/system/exceptions.h"
#include "rtl/system/messages.h"
#include "rtl/system/unicode_internal.h"

namespace rtl {

using namespace unicode_internal;

namespace {

// --- Letters A to Z

constexpr bool IsAsciiUpper(char C) { return C >= 'A' && C <= 'Z'; }
constexpr bool IsAsciiLower(char C) { return C >= 'a' && C <= 'z'; }
constexpr bool IsAsciiLetter(char C) { return IsAsciiUpper(C) || IsAsciiLower(C); }
constexpr bool IsAsciiDigit(char C) { return C >= '0' && C <= '9'; }
constexpr char AsciiUpper(char C) { return IsAsciiLower(C) ? static_cast<char>(C - 32) : C; }
constexpr char AsciiLower(char C) { return IsAsciiUpper(C) ? static_cast<char>(C + 32) : C; }
constexpr bool EqualIgnoringAsciiCase(char A, char B) { return AsciiLower(A) == AsciiLower(B); }

template <class Map>
String MapChars(std::string_view Text, Map MapChar) {
  String result(Text);
  std::transform(result.begin(), result.end(), result.begin(), MapChar);
  return result;
}

// --- ICU services, opened once per process

void CheckIcu(UErrorCode Status) {
  if (U_FAILURE(Status)) throw EInvalidOperation(SUnicodeServiceFailed, {u_errorName(Status)});
}

// ICU measures texts in 32-bit lengths.
std::int32_t IcuLength(std::size_t Length) {
  if (Length > static_cast<std::size_t>(INT32_MAX)) {
    throw EInvalidArgument(STextTooLongForCollation, {static_cast<Int64>(Length)});
  }
  return static_cast<std::int32_t>(Length);
}

struct TIcuCloser {
  void operator()(UCollator* Collator) const { ucol_close(Collator); }
  void operator()(UCaseMap* CaseMap) const { ucasemap_close(CaseMap); }
};
using TCollatorPtr = std::unique_ptr<UCollator, TIcuCloser>;

struct TUnicodeServices {
  TCollatorPtr IgnoreCase;  // secondary strength: letter case is a tertiary difference
  TCollatorPtr MatchCase;   // tertiary strength
  std::unique_ptr<UCaseMap, TIcuCloser> CaseMap;  // root rules: the same in every locale
};

// The collation locale as POSIX resolves LC_COLLATE from the environment (LC_ALL, then
// LC_COLLATE, then LANG), without its ".codeset" and "@modifier"; "C", "POSIX", nothing set or
// a name that is not a plain locale name give the root collation.
String CollationLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_COLLATE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') continue;
    std::string_view name(value);
    name = name.substr(0, name.find_first_of(".@"));
    const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](char C) {
      return IsAsciiLetter(C) || IsAsciiDigit(C) || C == '_' || C == '-';
    });
    if (!plain || name == "C" || name == "POSIX") break;
    return String(name);
  }
  return "root";
}

TCollatorPtr OpenCollator(const String& Locale, UColAttributeValue Strength) {
  UErrorCode status = U_ZERO_ERROR;
  TCollatorPtr collator(ucol_open(Locale.c_str(), &status));
  if (U_FAILURE(status)) {
    status = U_ZERO_ERROR;
    collator.reset(ucol_open("root", &status));
  }
  CheckIcu(status);
  ucol_setStrength(collator.get(), Strength);
  return collator;
}

TUnicodeServices OpenServices() {
  const String locale = CollationLocaleName();
  TUnicodeServices services{OpenCollator(locale, UCOL_SECONDARY),
                            OpenCollator(locale, UCOL_TERTIARY), nullptr};
  UErrorCode status = U_ZERO_ERROR;
  services.CaseMap.reset(ucasemap_open("", U_FOLD_CASE_DEFAULT, &status));
  CheckIcu(status);
  return services;
}

const TUnicodeServices& Services() {
  static const TUnicodeServices services = OpenServices();
  return services;
}

// Collation order, without allocating: ICU reads UTF-8 and UTF-16 directly.
int Collate(const UCollator* Collator, std::string_view A, std::string_view B) {
  UErrorCode status = U_ZERO_ERROR;
  return ucol_strcollUTF8(Collator, A.data(), IcuLength(A.size()), B.data(), IcuLength(B.size()),
                          &status);
}

int Collate(const UCollator* Collator, std::u16string_view A, std::u16string_view B) {
  return ucol_strcoll(Collator, A.data(), IcuLength(A.size()), B.data(), IcuLength(B.size()));
}

// --- Tie-breaks that make the collation a total order

// Code point order. For UTF-8 that is the order of the bytes.
int CompareCodePoints(std::string_view A, std::string_view B) {
  const int order = A.compare(B);
  return (order > 0) - (order < 0);
}

// For UTF-16 the units of surrogate pairs (code points above U+FFFF) must rank after the units
// U+E000..U+FFFF, which they precede as numbers.
int CompareCodePoints(std::u16string_view A, std::u16string_view B) {
  const auto [a, b] = std::mismatch(A.begin(), A.end(), B.begin(), B.end());
  if (a == A.end() || b == B.end()) return (b == B.end()) - (a == A.end());
  const auto rank = [](char16_t Unit) -> char32_t {
    if (Unit < 0xD800) return Unit;
    return Unit >= 0xE000 ? Unit - 0x800 : Unit + 0x2000;
  };
  return rank(*a) < rank(*b) ? -1 : 1;
}

// The simple Unicode case folding of a text, one code point for each character, read without
// allocating: "ΌΣΟΣ" and "όσος" fold alike, "ǅ" like "ǆ". Ill-formed units stand for themselves,
// so that only texts that differ in letter case alone fold alike: an unpaired surrogate as its
// own value, each byte of ill-formed UTF-8 as a value above U+10FFFF.
template <class Char>
class TFoldedText {
 public:
  explicit TFoldedText(std::basic_string_view<Char> Text) : FText(Text) {}

  bool AtEnd() const { return FPos == FText.size(); }
  // The offset of the next character.
  std::size_t Position() const { return FPos; }

  // The folding of the next character; not at the end.
  char32_t Next() { return Fold(ReadChar()); }

  // The folding of one character: a code point, or a value that stands for an ill-formed unit.
  static char32_t Fold(char32_t C) {
    if (C < 0x80) return static_cast<Byte>(AsciiLower(static_cast<char>(C)));
    if (C > kMaxCodePoint || IsSurrogate(C)) return C;
    return static_cast<char32_t>(u_foldCase(static_cast<UChar32>(C), U_FOLD_CASE_DEFAULT));
  }

 private:
  static constexpr char32_t kIllFormedByteBase = kMaxCodePoint + 1;

  char32_t ReadChar() {
    if constexpr (sizeof(Char) == 1) {
      const TDecodedChar c = DecodeUtf8(FText, FPos);
      if (!c.Valid) return kIllFormedByteBase + static_cast<Byte>(FText[FPos++]);
      FPos += c.Length;
      return c.CodePoint;
    } else {
      const TDecodedChar c = DecodeUtf16(FText, FPos);
      if (!c.Valid) return FText[FPos++];
      FPos += c.Length;
      return c.CodePoint;
    }
  }

  std::basic_string_view<Char> FText;
  std::size_t FPos = 0;
};

template <class Char>
int CompareFolded(std::basic_string_view<Char> A, std::basic_string_view<Char> B) {
  TFoldedText<Char> a(A);
  TFoldedText<Char> b(B);
  while (!a.AtEnd() && !b.AtEnd()) {
    const char32_t x = a.Next();
    const char32_t y = b.Next();
    if (x != y) return x < y ? -1 : 1;
  }
  return static_cast<int>(!a.AtEnd()) - static_cast<int>(!b.AtEnd());
}

// Collation first; texts it ranks equal are ordered by their case folding, so only case-only
// differences stay equal.
template <class Char>
int CompareIgnoringCase(std::basic_string_view<Char> A, std::basic_string_view<Char> B) {
  if (A == B) return 0;
  if (const int order = Collate(Services().IgnoreCase.get(), A, B)) return order;
  return CompareFolded(A, B);
}

template <class Char>
int CompareMatchingCase(std::basic_string_view<Char> A, std::basic_string_view<Char> B) {
  if (A == B) return 0;
  if (const int order = Collate(Services().MatchCase.get(), A, B)) return order;
  return CompareCodePoints(A, B);
}

// --- Sort keys

// The key is the collation's sort key (which ends in a zero byte and holds no other, so that a
// shorter key that is a prefix ends first) followed by the case folding of the text, each
// folded code point as three bytes, most significant first: where the collation ranks two
// texts equal, the folding decides, as CompareFolded does.
//
// One pass over the text checks it, folds it and, for UTF-8, makes the UTF-16 form the collator
// reads (a UTF-16 text is read as it stands), into buffers the thread keeps between calls, so
// that a sort making a million keys allocates for none of them.
template <class Char>
bool TryTextSortKey(std::basic_string_view<Char> Text, String& Key) {
  struct TBuffers {
    std::u16string Units;
    String Folding;
  };
  thread_local TBuffers buffers;
  TBuffers& own = buffers;
  // A code point takes at most one unit of UTF-16 per unit of the text, and three bytes.
  if (own.Folding.size() < 3 * Text.size()) own.Folding.resize(3 * Text.size());
  if (sizeof(Char) == 1 && own.Units.size() < Text.size()) own.Units.resize(Text.size());
  char* folding = own.Folding.data();
  char16_t* unit = own.Units.data();
  for (std::size_t pos = 0; pos < Text.size();) {
    TDecodedChar c{};
    if constexpr (sizeof(Char) == 1) {
      c = DecodeUtf8(Text, pos);
      if (c.CodePoint > 0xFFFF) {
        *unit++ = static_cast<char16_t>(0xD7C0 + (c.CodePoint >> 10));
        *unit++ = static_cast<char16_t>(0xDC00 + (c.CodePoint & 0x3FF));
      } else {
        *unit++ = static_cast<char16_t>(c.CodePoint);
      }
    } else {
      c = DecodeUtf16(Text, pos);
    }
    if (!c.Valid) return false;
    pos += c.Length;
    const char32_t folded = TFoldedText<Char>::Fold(c.CodePoint);
    *folding++ = static_cast<char>(folded >> 16);
    *folding++ = static_cast<char>((folded >> 8) & 0xFF);
    *folding++ = static_cast<char>(folded & 0xFF);
  }
  std::u16string_view units;
  if constexpr (sizeof(Char) == 1)
    units = {own.Units.data(), static_cast<std::size_t>(unit - own.Units.data())};
  else
    units = Text;

  const UCollator* collator = Services().IgnoreCase.get();
  const auto length = IcuLength(units.size());
  Key.resize(Key.capacity() > 32 ? Key.capacity() : 32);
  std::int32_t size =
      ucol_getSortKey(collator, units.data(), length, reinterpret_cast<uint8_t*>(Key.data()),
                      static_cast<std::int32_t>(Key.size()));
  if (size > static_cast<std::int32_t>(Key.size())) {
    Key.resize(static_cast<std::size_t>(size));
    size = ucol_getSortKey(collator, units.data(), length, reinterpret_cast<uint8_t*>(Key.data()),
                           size);
  }
  Key.resize(static_cast<std::size_t>(size));
  Key.append(own.Folding.data(), static_cast<std::size_t>(folding - own.Folding.data()));
  return true;
}

// --- Case mapping

// Maps with an ICU function of the u_strToUpper shape, growing the result when the mapping
// makes the text longer ("ß" -> "SS").
template <class Char, class Map>
std::basic_string<Char> MapCase(std::basic_string_view<Char> Text, Map MapText) {
  if (Text.empty()) return {};
  const std::int32_t length = IcuLength(Text.size());
  std::basic_string<Char> result(Text.size(), Char());
  UErrorCode status = U_ZERO_ERROR;
  std::int32_t mapped = MapText(result.data(), length, Text.data(), length, &status);
  if (status == U_BUFFER_OVERFLOW_ERROR) {
    result.resize(static_cast<std::size_t>(mapped));
    status = U_ZERO_ERROR;
    mapped = MapText(result.data(), mapped, Text.data(), length, &status);
  }
  CheckIcu(status);
  result.resize(static_cast<std::size_t>(mapped));
  return result;
}

// --- Trimming

constexpr bool IsBlank(char C) { return static_cast<Byte>(C) <= 0x20; }

std::string_view TrimmedLeft(std::string_view Text) {
  const auto first = std::find_if_not(Text.begin(), Text.end(), IsBlank);
  return Text.substr(static_cast<std::size_t>(first - Text.begin()));
}

std::string_view TrimmedRight(std::string_view Text) {
  const auto last = std::find_if_not(Text.rbegin(), Text.rend(), IsBlank);
  return Text.substr(0, static_cast<std::size_t>(Text.rend() - last));
}

}  // namespace

// --- Letters A to Z

bool SameText(std::string_view A, std::string_view B) {
  return std::equal(A.begin(), A.end(), B.begin(), B.end(), EqualIgnoringAsciiCase);
}

int CompareText(std::string_view A, std::string_view B) {
  const auto [a, b] = std::mismatch(A.begin(), A.end(), B.begin(), B.end(), EqualIgnoringAsciiCase);
  if (a == A.end() || b == B.end()) return (b == B.end()) - (a == A.end());
  return static_cast<Byte>(AsciiLower(*a)) < static_cast<Byte>(AsciiLower(*b)) ? -1 : 1;
}

int CompareStr(std::string_view A, std::string_view B) { return CompareCodePoints(A, B); }

String UpperCase(std::string_view Text) { return MapChars(Text, AsciiUpper); }
String LowerCase(std::string_view Text) { return MapChars(Text, AsciiLower); }

// --- Locale-aware

int AnsiCompareText(std::string_view A, std::string_view B) { return CompareIgnoringCase(A, B); }
int AnsiCompareText(std::u16string_view A, std::u16string_view B) {
  return CompareIgnoringCase(A, B);
}
bool TryAnsiTextSortKey(std::string_view Text, String& Key) { return TryTextSortKey(Text, Key); }
bool TryAnsiTextSortKey(std::u16string_view Text, String& Key) { return TryTextSortKey(Text, Key); }

bool AnsiSameText(std::string_view A, std::string_view B) { return CompareIgnoringCase(A, B) == 0; }
bool AnsiSameText(std::u16string_view A, std::u16string_view B) {
  return CompareIgnoringCase(A, B) == 0;
}

int AnsiCompareStr(std::string_view A, std::string_view B) { return CompareMatchingCase(A, B); }
int AnsiCompareStr(std::u16string_view A, std::u16string_view B) {
  return CompareMatchingCase(A, B);
}

// The code point tie-break leaves no two different texts equal.
bool AnsiSameStr(std::string_view A, std::string_view B) { return A == B; }

String AnsiUpperCase(std::string_view Text) {
  return MapCase(Text, [](char* Dest, std::int32_t Capacity, const char* Source,
                          std::int32_t Length, UErrorCode* Status) {
    return ucasemap_utf8ToUpper(Services().CaseMap.get(), Dest, Capacity, Source, Length, Status);
  });
}

String AnsiLowerCase(std::string_view Text) {
  return MapCase(Text, [](char* Dest, std::int32_t Capacity, const char* Source,
                          std::int32_t Length, UErrorCode* Status) {
    return ucasemap_utf8ToLower(Services().CaseMap.get(), Dest, Capacity, Source, Length, Status);
  });
}

WideString AnsiUpperCase(std::u16string_view Text) {
  return MapCase(Text, [](char16_t* Dest, std::int32_t Capacity, const char16_t* Source,
                          std::int32_t Length, UErrorCode* Status) {
    return u_strToUpper(Dest, Capacity, Source, Length, "", Status);
  });
}

WideString AnsiLowerCase(std::u16string_view Text) {
  return MapCase(Text, [](char16_t* Dest, std::int32_t Capacity, const char16_t* Source,
                          std::int32_t Length, UErrorCode* Status) {
    return u_strToLower(Dest, Capacity, Source, Length, "", Status);
  });
}

// A text starts with Prefix when some prefix of it compares equal to Prefix. That prefix must
// fold like Prefix, and folding keeps the number of characters, so the only candidate is the
// prefix with as many characters as Prefix.
bool AnsiStartsText(std::string_view Prefix, std::string_view Text) {
  TFoldedText<char> prefix(Prefix);
  TFoldedText<char> text(Text);
  while (!prefix.AtEnd()) {
    if (text.AtEnd() || prefix.Next() != text.Next()) return false;
  }
  return Collate(Services().IgnoreCase.get(), Prefix, Text.substr(0, text.Position())) == 0;
}

// --- Names

bool SameName(std::string_view A, std::string_view B) { return CompareFolded(A, B) == 0; }

// Names SameName calls equal have the same folding, so hashing the folding (64-bit FNV-1a over
// its values) gives them one hash.
std::size_t NameHash(std::string_view Name) {
  std::uint64_t hash = 0xcbf29ce484222325u;
  for (TFoldedText<char> folded(Name); !folded.AtEnd();) {
    hash ^= folded.Next();
    hash *= 0x100000001b3u;
  }
  return static_cast<std::size_t>(hash);
}

// --- Trimming and small parsers

String Trim(std::string_view Text) { return String(TrimmedRight(TrimmedLeft(Text))); }
String TrimLeft(std::string_view Text) { return String(TrimmedLeft(Text)); }
String TrimRight(std::string_view Text) { return String(TrimmedRight(Text)); }

String ExtractFieldName(std::string_view Fields, std::size_t& Pos) {
  if (Pos >= Fields.size()) {
    Pos = Fields.size();
    return String();
  }
  const std::size_t separator = Fields.find(';', Pos);
  const std::size_t end = separator == std::string_view::npos ? Fields.size() : separator;
  String name = Trim(Fields.substr(Pos, end - Pos));
  Pos = end == Fields.size() ? end : end + 1;
  return name;
}

String QuotedStr(std::string_view Text, char Quote) {
  String result;
  result.reserve(Text.size() + 2);
  result.push_back(Quote);
  for (const char c : Text) {
    if (c == Quote) result.push_back(Quote);
    result.push_back(c);
  }
  result.push_back(Quote);
  return result;
}

String DequotedStr(std::string_view Text, char Quote) {
  if (Text.empty() || Text.front() != Quote) return String(Text);
  String result;
  for (std::size_t i = 1; i < Text.size(); ++i) {
    if (Text[i] != Quote) {
      result.push_back(Text[i]);
    } else if (i + 1 < Text.size() && Text[i + 1] == Quote) {
      result.push_back(Quote);
      ++i;
    } else {
      return result;
    }
  }
  return String(Text);
}

String StringReplaceAll(std::string_view Text, std::string_view From, std::string_view To,
                        bool IgnoreCase) {
  if (From.empty()) return String(Text);
  const auto find = [&](std::size_t Start) -> std::size_t {
    if (!IgnoreCase) return Text.find(From, Start);
    const auto hit = std::search(Text.begin() + static_cast<std::ptrdiff_t>(Start), Text.end(),
                                 From.begin(), From.end(), EqualIgnoringAsciiCase);
    return hit == Text.end() ? std::string_view::npos
                             : static_cast<std::size_t>(hit - Text.begin());
  };
  String result;
  std::size_t pos = 0;
  for (std::size_t hit = find(0); hit != std::string_view::npos; hit = find(pos)) {
    result.append(Text.substr(pos, hit - pos)).append(To);
    pos = hit + From.size();
  }
  result.append(Text.substr(pos));
  return result;
}

String MessageQuote(std::string_view Text, std::size_t MaxChars) {
  String quoted;
  std::size_t chars = 0;
  for (std::size_t pos = 0; pos < Text.size(); ++chars) {
    if (chars == MaxChars) return quoted + "...";
    const TDecodedChar c = DecodeUtf8(Text, pos);
    const bool control =
        c.Valid && (c.CodePoint < 0x20 || (c.CodePoint >= 0x7F && c.CodePoint <= 0x9F));
    if (c.Valid && !control) {
      quoted.append(Text.substr(pos, c.Length));
      pos += c.Length;
      continue;
    }
    const unsigned code = c.Valid ? c.CodePoint : static_cast<Byte>(Text[pos]);
    pos += c.Valid ? c.Length : 1;
    switch (code) {
      case '\r':
        quoted += "\\r";
        break;
      case '\n':
        quoted += "\\n";
        break;
      case '\t':
        quoted += "\\t";
        break;
      default:
        quoted += "\\x";
        quoted += "0123456789ABCDEF"[(code >> 4) & 0xF];
        quoted += "0123456789ABCDEF"[code & 0xF];
    }
  }
  return quoted;
}

bool IsValidIdent(std::string_view Text) {
  const auto isIdentChar = [](char C) { return IsAsciiLetter(C) || IsAsciiDigit(C) || C == '_'; };
  return !Text.empty() && !IsAsciiDigit(Text.front()) &&
         std::all_of(Text.begin(), Text.end(), isIdentChar);
}

}  // namespace rtl
