// TReader: the tokens and the typed reads of values.
#include <cmath>
#include <cstring>
#include <limits>

#include "rtl/streaming/form_values_internal.h"
#include "rtl/streaming/messages.h"
#include "rtl/streaming/reader.h"
#include "rtl/system/text.h"
#include "rtl/system/unicode.h"

namespace rtl {

namespace {

constexpr Integer MaxNesting = 200;

bool IsName(const TFormToken& Token, std::string_view Name) {
  return Token.Kind == ttIdent && SameText(Token.Text, Name);
}

bool IsInfinity(const TFormToken& Token) { return IsName(Token, "INF"); }

}  // namespace

// --- Tokens

void TReader::EnterNesting() {
  // Tested before the count goes up, so a refused level is not counted: with FNesting at 200 the
  // call raises an error and leaves it at 200.
  if (FNesting == MaxNesting) Fail(Peek(), SFormTooDeep, {MaxNesting});
  ++FNesting;
}

// Callers may look ahead without a bounds test: with five tokens and FPos at 4, Peek(1) gives
// index 4 again. The reference points into FTokens, so it still names the same token after FPos
// has moved on, which TakeToken and ReadFloat rely on.
const TFormToken& TReader::Peek(std::size_t Ahead) const {
  // The last token is always ttEnd, and the position never passes it.
  return FTokens[std::min(FPos + Ahead, FTokens.size() - 1)];
}

bool TReader::AtSymbol(char Symbol) const {
  return Peek().Kind == ttSymbol && Peek().Symbol == Symbol;
}

// A keyword, unless it is the name of a property ("End = 3").
bool TReader::AtKeyword(std::string_view Keyword) const {
  return IsName(Peek(), Keyword) && !(Peek(1).Kind == ttSymbol && Peek(1).Symbol == '=');
}

void TReader::ExpectSymbol(char Symbol) {
  if (!AtSymbol(Symbol)) Fail(Peek(), SFormExpected, {"'" + String(1, Symbol) + "'"});
  ++FPos;
}

void TReader::ExpectKeyword(std::string_view Keyword) {
  if (!AtKeyword(Keyword)) Fail(Peek(), SFormExpected, {"'" + String(Keyword) + "'"});
  ++FPos;
}

const TFormToken& TReader::TakeToken(TTokenKind Kind, std::string_view Expected) {
  const TFormToken& token = Peek();
  if (token.Kind != Kind) Fail(token, SFormExpected, {Expected});
  ++FPos;
  return token;
}

String TReader::TakeName(std::string_view Expected) {
  // An identifier token can carry dots, and TakeToken alone would accept it. ReadIdent has no such
  // test and therefore takes Table1.Field1, which is refused here.
  if (Peek().Text.find('.') != String::npos) Fail(Peek(), SFormExpected, {Expected});
  return TakeToken(ttIdent, Expected).Text;
}

// Finds the index just past the value that starts at From, without moving FPos. Each opening
// bracket pushes the closer it needs; the value is over once the stack is empty after a token. For
// ( 1 [ a ] ) at index 0 the stack holds one closer, then two, then one, and is empty after index
// 5, so the result is 6.
std::size_t TReader::ValueEnd(std::size_t From) const {
  // Texts and binary blocks are single tokens, so a value ends where its brackets close.
  std::vector<char> closers;
  for (std::size_t pos = From;;) {
    const TFormToken& token = FTokens[std::min(pos, FTokens.size() - 1)];
    if (token.Kind == ttEnd)
      Fail(token, SFormExpected,
           {closers.empty() ? String("a value") : "'" + String(1, closers.back()) + "'"});
    ++pos;
    if (token.Kind == ttSymbol) {
      const char symbol = token.Symbol;
      if (symbol == '(' || symbol == '[' || symbol == '<') {
        closers.push_back(symbol == '(' ? ')' : symbol == '[' ? ']' : '>');
      } else if (symbol == ')' || symbol == ']' || symbol == '>') {
        // Brackets must close in the reverse order of their opening: ( [ ) fails at the last
        // token, asking for ].
        if (closers.empty() || closers.back() != symbol)
          Fail(token, SFormExpected,
               {closers.empty() ? String("a value") : "'" + String(1, closers.back()) + "'"});
        closers.pop_back();
      } else if (closers.empty()) {
        // A sign goes with the value after it (-INF); nothing else starts a value.
        if (symbol != '-' && symbol != '+') Fail(token, SFormExpected, {"a value"});
        // Skips the end test below, so -INF counts as two tokens and the result is From + 2.
        continue;
      }
    }
    if (closers.empty()) return pos;
  }
}

void TReader::Fail(const TFormToken& At, std::string_view Fmt, TFormatArgs Args) const {
  // The inner message is formatted first and then set into SFormLine with the line of At. Callers
  // count on this not returning: ReadFloat and ReadVariant end on it without a return statement.
  throw EFormReadError(SFormLine, {At.Line, Format(Fmt, Args)});
}

// --- Typed reads

TValueType TReader::NextValue() const {
  const TFormToken& token = Peek();
  switch (token.Kind) {
    case ttInteger:
      return vaInteger;
    case ttFloat:
      return vaFloat;
    case ttString:
      return vaString;
    case ttBinary:
      return vaBinary;
    case ttIdent:
      if (IsName(token, "True")) return vaTrue;
      if (IsName(token, "False")) return vaFalse;
      if (IsName(token, FormFileNil)) return vaNil;
      if (IsName(token, FormFileNull)) return vaNull;
      if (IsName(token, FormFileUnassigned)) return vaUnassigned;
      // ReadFloat must accept the same words, since ReadVariant picks it by this answer.
      if (IsName(token, "NAN") || IsInfinity(token)) return vaFloat;
      return vaIdent;
    case ttSymbol:
      switch (token.Symbol) {
        case '(':
          return vaList;
        case '[':
          return vaSet;
        case '<':
          return vaCollection;
        case '-':
        case '+':
          // A sign is a token of its own only before INF; before anything else it starts no value.
          return IsInfinity(Peek(1)) ? vaFloat : vaNone;
        default:
          return vaNone;
      }
    case ttEnd:
      break;
  }
  return vaNone;
}

bool TReader::EndOfList() const { return AtSymbol(')'); }

void TReader::ReadListBegin() { ExpectSymbol('('); }

void TReader::ReadListEnd() { ExpectSymbol(')'); }

Int64 TReader::ReadInt64() { return TakeToken(ttInteger, "an integer").Number; }

Integer TReader::ReadInteger() {
  const TFormToken& token = Peek();
  // The range is tested before the token is taken. Other kinds of token fall through to ReadInt64,
  // which raises the error for them.
  if (token.Kind == ttInteger && (token.Number < std::numeric_limits<Integer>::min() ||
                                  token.Number > std::numeric_limits<Integer>::max()))
    Fail(token, SFormNumberRange, {token.Text});
  return static_cast<Integer>(ReadInt64());
}

bool TReader::ReadBoolean() {
  const TValueType type = NextValue();
  if (type != vaTrue && type != vaFalse) Fail(Peek(), SFormExpected, {"True or False"});
  ++FPos;
  return type == vaTrue;
}

double TReader::ReadFloat() {
  const TFormToken& token = Peek();
  if (token.Kind == ttInteger) {
    ++FPos;
    return static_cast<double>(token.Number);
  }
  if (token.Kind == ttFloat) {
    double value = 0;
    if (!TryStrToFloat(token.Text, value, FormFileSettings()))
      Fail(token, SFormInvalidNumber, {token.Text});
    ++FPos;
    return value;
  }
  if (IsName(token, "NAN")) {
    ++FPos;
    return std::numeric_limits<double>::quiet_NaN();
  }
  if (IsInfinity(token)) {
    ++FPos;
    return std::numeric_limits<double>::infinity();
  }
  if (token.Kind == ttSymbol && (token.Symbol == '-' || token.Symbol == '+') &&
      IsInfinity(Peek(1))) {
    FPos += 2;
    return token.Symbol == '-' ? -std::numeric_limits<double>::infinity()
                               : std::numeric_limits<double>::infinity();
  }
  Fail(token, SFormExpected, {"a number"});
}

Currency TReader::ReadCurrency() {
  const TFormToken& token = Peek();
  if (token.Kind != ttInteger && token.Kind != ttFloat) Fail(token, SFormExpected, {"a number"});
  Currency value;
  // Works from the token's text and not through a double, so a decimal such as 0.1 is passed on as
  // written. NAN and INF are identifiers and have been refused above.
  if (!TryStrToCurr(token.Text, value, FormFileSettings()))
    Fail(token, SFormInvalidNumber, {token.Text});
  ++FPos;
  return value;
}

String TReader::ReadString() { return TakeToken(ttString, "a text").Text; }

WideString TReader::ReadWideString() { return Utf8ToUtf16(ReadString()); }

String TReader::ReadIdent() { return TakeToken(ttIdent, "a name").Text; }

Variant TReader::ReadVariant() {
  const TFormToken& token = Peek();
  switch (NextValue()) {
    case vaInteger: {
      const Int64 value = ReadInt64();
      // Gives the narrower type when the number fits: with a 32-bit Integer, 2147483647 comes back
      // as Integer and 2147483648 as Int64.
      if (value >= std::numeric_limits<Integer>::min() &&
          value <= std::numeric_limits<Integer>::max())
        return Variant(static_cast<Integer>(value));
      return Variant(value);
    }
    case vaFloat:
      return Variant(ReadFloat());
    case vaString:
      return Variant(ReadString());
    case vaTrue:
    case vaFalse:
      return Variant(ReadBoolean());
    case vaNull:
      ++FPos;
      return Null();
    case vaUnassigned:
      ++FPos;
      return Variant();
    case vaBinary: {
      ++FPos;
      // The bounds run from 0 to size - 1, so an empty block gives an array with high bound -1,
      // and the copy below is left out for it.
      Variant bytes = VarArrayCreate(0, static_cast<Integer>(token.Text.size()) - 1, varByte);
      if (!token.Text.empty()) {
        std::memcpy(VarArrayLock(bytes), token.Text.data(), token.Text.size());
        VarArrayUnlock(bytes);
      }
      return bytes;
    }
    case vaList: {
      const TNesting nesting(*this);
      ReadListBegin();
      // The count is known only at the closing bracket, so the items are gathered before the array
      // is created. Input that ends early stops the loop too: at ttEnd NextValue gives vaNone and
      // the nested ReadVariant raises an error.
      std::vector<Variant> items;
      while (!EndOfList()) items.push_back(ReadVariant());
      ReadListEnd();
      Variant list = VarArrayCreate(0, static_cast<Integer>(items.size()) - 1, varVariant);
      for (std::size_t i = 0; i < items.size(); ++i)
        VarArrayPut(list, items[i], static_cast<Integer>(i));
      return list;
    }
    default:
      Fail(token, SFormExpected, {"a value"});
  }
}

// Steps over the value by its brackets alone, without converting numbers or texts. If ValueEnd
// raises an error, FPos keeps its place.
void TReader::SkipValue() { FPos = ValueEnd(FPos); }

Integer TReader::GetLine() const { return Peek().Line; }

}  // namespace rtl
