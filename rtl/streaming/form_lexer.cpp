#include "rtl/streaming/form_lexer_internal.h"

#include <limits>

#include "rtl/classes/filer.h"
#include "rtl/streaming/messages.h"
#include "rtl/system/conversions.h"
#include "rtl/system/unicode.h"

namespace rtl {

namespace {

constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view Symbols = "=:()[]<>,+-";
// The longest character code: the largest code point, 1114111, has seven digits.
constexpr std::size_t MaxCharCodeDigits = 7;

bool IsLetter(char C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_'; }
bool IsDigit(char C) { return C >= '0' && C <= '9'; }
bool IsNameChar(char C) { return IsLetter(C) || IsDigit(C); }

int HexValue(char C) {
  if (IsDigit(C)) return C - '0';
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  if (C >= 'a' && C <= 'f') return C - 'a' + 10;
  return -1;
}

// Splits a form file into tokens, counting lines.
class TLexer {
 public:
  explicit TLexer(std::string_view Source) : FSource(Source) {
    if (FSource.starts_with(Utf8ByteOrderMark)) FPos = Utf8ByteOrderMark.size();
  }

  std::vector<TFormToken> Run() {
    std::vector<TFormToken> tokens;
    for (;;) {
      SkipBlanks();
      TFormToken token = Next();
      const bool last = token.Kind == ttEnd;
      tokens.push_back(std::move(token));
      if (last) return tokens;
    }
  }

 private:
  [[noreturn]] void Fail(Integer Line, std::string_view Fmt, TFormatArgs Args) const {
    throw EFormReadError(SFormLine, {Line, Format(Fmt, Args)});
  }

  bool AtEnd() const { return FPos >= FSource.size(); }
  char Peek(std::size_t Ahead = 0) const {
    return FPos + Ahead < FSource.size() ? FSource[FPos + Ahead] : '\0';
  }

  // Passes over a line break at the position, if there is one, and counts it.
  bool SkipLineBreak() {
    if (Peek() == '\r') {
      FPos += Peek(1) == '\n' ? 2 : 1;
    } else if (Peek() == '\n') {
      ++FPos;
    } else {
      return false;
    }
    ++FLine;
    return true;
  }

  void SkipBlanks() {
    while (!AtEnd()) {
      if (Peek() == ' ' || Peek() == '\t') {
        ++FPos;
      } else if (!SkipLineBreak()) {
        return;
      }
    }
  }

  // The character at the position as a message shows it: quoted when it is a printable
  // character, else its byte value as a character code.
  String DescribeChar() const {
    const auto byte = static_cast<unsigned char>(Peek());
    std::size_t length = byte < 0x80 ? 1 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
    const std::string_view character = FSource.substr(FPos, length);
    if ((byte > 0x20 && byte < 0x7F) || (byte >= 0x80 && IsValidUtf8(character)))
      return "'" + String(character) + "'";
    return "#" + IntToStr(byte);
  }

  TFormToken Next() {
    TFormToken token;
    token.Line = FLine;
    if (AtEnd()) return token;
    const char c = Peek();
    if (IsLetter(c)) {
      ReadName(token);
    } else if (IsDigit(c) || ((c == '-' || c == '+') && IsDigit(Peek(1)))) {
      ReadNumber(token);
    } else if (c == '\'' || c == '#') {
      ReadText(token);
    } else if (c == '{') {
      ReadBinary(token);
    } else if (Symbols.find(c) != std::string_view::npos) {
      token.Kind = ttSymbol;
      token.Symbol = c;
      ++FPos;
    } else {
      Fail(FLine, SFormUnexpectedChar, {DescribeChar()});
    }
    return token;
  }

  // A name, with its dotted parts.
  void ReadName(TFormToken& Token) {
    const std::size_t start = FPos;
    for (;;) {
      while (IsNameChar(Peek())) ++FPos;
      if (Peek() != '.') break;
      if (!IsLetter(Peek(1))) Fail(FLine, SFormExpected, {"a name after '.'"});
      ++FPos;
    }
    Token.Kind = ttIdent;
    Token.Text = String(FSource.substr(start, FPos - start));
  }

  void SkipDigits() {
    while (IsDigit(Peek())) ++FPos;
  }

  // [sign] digits [. digits] [E [sign] digits], not run on into a name.
  void ReadNumber(TFormToken& Token) {
    const std::size_t start = FPos;
    if (Peek() == '-' || Peek() == '+') ++FPos;
    SkipDigits();
    bool whole = true;
    bool wellFormed = true;
    if (Peek() == '.') {
      whole = false;
      ++FPos;
      wellFormed = IsDigit(Peek());
      SkipDigits();
    }
    if (wellFormed && (Peek() == 'E' || Peek() == 'e')) {
      whole = false;
      ++FPos;
      if (Peek() == '-' || Peek() == '+') ++FPos;
      wellFormed = IsDigit(Peek());
      SkipDigits();
    }
    if (!wellFormed || IsNameChar(Peek()) || Peek() == '.') {
      while (IsNameChar(Peek()) || Peek() == '.') ++FPos;
      Fail(FLine, SFormInvalidNumber, {FSource.substr(start, FPos - start)});
    }
    Token.Text = String(FSource.substr(start, FPos - start));
    if (whole) {
      Token.Kind = ttInteger;
      if (!TryStrToInt64(Token.Text, Token.Number)) Fail(FLine, SFormNumberRange, {Token.Text});
    } else {
      Token.Kind = ttFloat;
    }
  }

  // Quoted pieces ('' stands for one quote) and character codes (#13), side by side.
  void ReadText(TFormToken& Token) {
    Token.Kind = ttString;
    for (;;) {
      if (Peek() == '\'') {
        ReadQuotedPiece(Token);
      } else if (Peek() == '#') {
        ReadCharCode(Token);
      } else {
        break;
      }
    }
    if (!IsValidUtf8(Token.Text)) Fail(Token.Line, SFormInvalidUtf8, {});
  }

  void ReadQuotedPiece(TFormToken& Token) {
    ++FPos;
    for (;;) {
      if (AtEnd() || Peek() == '\r' || Peek() == '\n') Fail(FLine, SFormUnterminatedText, {});
      const char c = FSource[FPos++];
      if (c != '\'') {
        Token.Text += c;
      } else if (Peek() == '\'') {
        Token.Text += '\'';
        ++FPos;
      } else {
        return;
      }
    }
  }

  void ReadCharCode(TFormToken& Token) {
    ++FPos;
    const std::size_t start = FPos;
    SkipDigits();
    const std::string_view digits = FSource.substr(start, FPos - start);
    Integer code = -1;
    if (!digits.empty() && digits.size() <= MaxCharCodeDigits) code = StrToInt(digits);
    if (code < 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
      Fail(FLine, SFormInvalidCharCode, {digits});
    AppendUtf8(Token.Text, static_cast<char32_t>(code));
  }

  // Hexadecimal digit pairs in braces, blanks and line breaks between them.
  void ReadBinary(TFormToken& Token) {
    Token.Kind = ttBinary;
    ++FPos;
    int high = -1;
    for (;;) {
      SkipBlanks();
      if (AtEnd()) Fail(Token.Line, SFormUnterminatedBinary, {});
      if (Peek() == '}') break;
      const int digit = HexValue(Peek());
      if (digit < 0) Fail(FLine, SFormInvalidHexDigit, {DescribeChar()});
      ++FPos;
      if (high < 0) {
        high = digit;
      } else {
        Token.Text += static_cast<char>(high * 16 + digit);
        high = -1;
      }
    }
    if (high >= 0) Fail(FLine, SFormOddHexDigits, {});
    if (Token.Text.size() > static_cast<std::size_t>(std::numeric_limits<Integer>::max()))
      Fail(Token.Line, SFormBinaryTooLarge, {std::numeric_limits<Integer>::max()});
    ++FPos;
  }

  std::string_view FSource;
  std::size_t FPos = 0;
  Integer FLine = 1;
};

}  // namespace

std::vector<TFormToken> Tokenize(std::string_view Source) { return TLexer(Source).Run(); }

}  // namespace rtl
