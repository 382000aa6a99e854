#include "core/data/wex_line_format.h"

#include "rtl/classes/text_file.h"
#include "rtl/system/unicode.h"

namespace wex {

using namespace rtl;

namespace {

constexpr auto npos = std::string_view::npos;

String Utf8Of(WideChar Char) {
  String text;
  AppendUtf8(text, Char);
  return text;
}

bool IsLineBreak(char Byte) { return Byte == '\r' || Byte == '\n'; }

// Whether Token (the delimiter or the quote character, a whole UTF-8 character) begins Text:
// its first byte settles it for every other byte without comparing the rest.
bool BeginsWith(std::string_view Text, std::string_view Token) {
  return !Text.empty() && Text.front() == Token.front() &&
         (Token.size() == 1 || Text.starts_with(Token));
}

// The first Token in Text from From on; a one-byte token is a byte search.
std::size_t FindToken(std::string_view Text, std::string_view Token, std::size_t From) {
  return Token.size() == 1 ? Text.find(Token.front(), From) : Text.find(Token, From);
}

// The position after the line break at Pos: CR LF is one break.
std::size_t AfterLineBreak(std::string_view Text, std::size_t Pos) {
  return Text.substr(Pos).starts_with("\r\n") ? Pos + 2 : Pos + 1;
}

}  // namespace

TWexLineFormat::TWexLineFormat(WideChar Delimiter, WideChar QuoteChar)
    : FDelimiter(Utf8Of(Delimiter)), FQuoteChar(Utf8Of(QuoteChar)) {
  for (const char stop : {'\r', '\n', FDelimiter.front(), FQuoteChar.front()}) {
    FStopBytes[static_cast<unsigned char>(stop)] = true;
  }
}

String TWexLineFormat::QuoteText(std::string_view Text) const {
  String result;
  AppendQuoted(result, Text);
  return result;
}

void TWexLineFormat::AppendQuoted(String& Line, std::string_view Text) const {
  if (!NeedsQuotes(Text)) {
    Line += Text;
    return;
  }
  Line += FQuoteChar;
  for (std::size_t from = 0;;) {
    const std::size_t quote = Text.find(FQuoteChar, from);
    Line += Text.substr(from, quote == npos ? npos : quote - from);
    if (quote == npos) break;
    Line += FQuoteChar;
    Line += FQuoteChar;
    from = quote + FQuoteChar.size();
  }
  Line += FQuoteChar;
}

bool TWexLineFormat::NeedsQuotes(std::string_view Text) const {
  if (Text.starts_with(FQuoteChar)) return true;
  // One pass with a look-up per byte; only where the delimiter's first byte stands is the rest
  // of the delimiter compared.
  for (std::size_t i = 0; i < Text.size(); ++i) {
    if (!FStopBytes[static_cast<unsigned char>(Text[i])]) continue;
    if (Text[i] == '\r' || Text[i] == '\n' || Text.substr(i).starts_with(FDelimiter)) return true;
  }
  return false;
}

String TWexLineFormat::TakeText(std::string_view& Rest) const {
  // The text grows piece by piece, from delimiter to delimiter, while it is an unclosed quoted
  // text and something follows.
  std::size_t end = Rest.size();
  std::size_t next = Rest.size();
  for (std::size_t from = 0;;) {
    const std::size_t delimiter = FindToken(Rest, FDelimiter, from);
    if (delimiter == npos) {
      end = next = Rest.size();
      break;
    }
    end = delimiter;
    next = delimiter + FDelimiter.size();
    const std::string_view text = Rest.substr(0, end);
    if (!BeginsWith(text, FQuoteChar) || IsClosed(text) || next == Rest.size()) break;
    from = next;
  }
  String result = Unquote(Rest.substr(0, end));
  Rest.remove_prefix(next);
  return result;
}

void TWexLineFormat::TrimTrailingDelimiters(String& Line) const {
  while (std::string_view(Line).ends_with(FDelimiter)) {
    Line.resize(Line.size() - FDelimiter.size());
  }
}

std::vector<std::string_view> TWexLineFormat::SplitLines(std::string_view Text) const {
  if (FDelimiter == FQuoteChar || FDelimiter.find_first_of("\r\n") != npos ||
      FQuoteChar.find_first_of("\r\n") != npos) {
    return rtl::SplitLines(Text);
  }
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  std::size_t pos = 0;
  bool open = false;
  while (pos < Text.size()) {
    open = ScanLine(Text, pos, open);
    if (!open) {
      lines.push_back(Text.substr(start, pos - start));
      if (pos < Text.size()) pos = AfterLineBreak(Text, pos);
      start = pos;
    } else if (pos < Text.size()) {
      pos = AfterLineBreak(Text, pos);
    }
  }
  // A quoted text that runs to the end of the file: its lines are taken as they stand. No later
  // line can have joined another either, since each would have run on to the end as well.
  if (open) {
    for (std::string_view line : rtl::SplitLines(Text.substr(start))) lines.push_back(line);
  }
  return lines;
}

bool TWexLineFormat::ScanLine(std::string_view Text, std::size_t& Pos, bool Open) const {
  // The fields of the line as TakeText finds them: a field that begins with the quote
  // character runs on across delimiters until a delimiter follows an odd run of quote
  // characters. Its text has come to its closing quote once a quote character stands single.
  bool quoted = Open;       // the current field began with the quote character
  bool fieldStart = !Open;  // the current field has not begun yet
  bool closed = false;      // the quoted text has had its closing quote
  std::size_t run = 0;      // quote characters in a row at its end, the opening one not counted
  std::size_t i = Pos;
  while (i < Text.size() && !IsLineBreak(Text[i])) {
    const std::string_view rest = Text.substr(i);
    if (fieldStart) {
      fieldStart = false;
      quoted = BeginsWith(rest, FQuoteChar);
      closed = false;
      run = 0;
      if (quoted) {
        i += FQuoteChar.size();
        continue;
      }
    }
    if (quoted && BeginsWith(rest, FQuoteChar)) {
      ++run;
      i += FQuoteChar.size();
      continue;
    }
    const bool oddRun = run % 2 == 1;
    closed = closed || oddRun;
    run = 0;
    if (BeginsWith(rest, FDelimiter)) {
      i += FDelimiter.size();
      fieldStart = !quoted || oddRun;
    } else {
      i = NextStop(Text, i + 1);
    }
  }
  Pos = i;
  return quoted && !fieldStart && !closed && run % 2 == 0;
}

std::size_t TWexLineFormat::NextStop(std::string_view Text, std::size_t Pos) const {
  while (Pos < Text.size() && !FStopBytes[static_cast<unsigned char>(Text[Pos])]) ++Pos;
  return Pos;
}

bool TWexLineFormat::IsClosed(std::string_view Text) const {
  std::size_t run = 0;
  while (Text.ends_with(FQuoteChar)) {
    Text.remove_suffix(FQuoteChar.size());
    ++run;
  }
  if (Text.empty()) --run;  // the run is the whole text: its first quote is the opening one
  return run % 2 == 1;
}

String TWexLineFormat::Unquote(std::string_view Text) const {
  if (Text.size() <= FQuoteChar.size() || !BeginsWith(Text, FQuoteChar)) return String(Text);
  String result;
  for (std::size_t from = FQuoteChar.size();;) {
    const std::size_t quote = Text.find(FQuoteChar, from);
    result += Text.substr(from, quote == npos ? npos : quote - from);
    if (quote == npos) break;
    from = quote + FQuoteChar.size();
    if (!Text.substr(from).starts_with(FQuoteChar)) return result;  // the closing quote
    result += FQuoteChar;
    from += FQuoteChar.size();
  }
  // No closing quote: a text that ends in a doubled quote keeps the unquoted form.
  return Text.ends_with(FQuoteChar) ? result : String(Text);
}

}  // namespace wex
