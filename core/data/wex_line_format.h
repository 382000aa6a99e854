// TWexLineFormat: the text line format in which data packets, text files and CSV files hold
// rows. A row is one line of field texts separated by a delimiter; a text that holds the
// delimiter, a carriage return or a line feed, or that begins with the quote character, is
// enclosed in quote characters with each quote character inside it doubled. Every other text
// stands as it is, so "ab\"c" needs no quotes and blanks are never trimmed.
//
//   TWexLineFormat format(u',', u'"');
//   format.QuoteText("a,b");                // "\"a,b\""
//   std::string_view rest = "1,\"a,b\",,4";
//   format.TakeText(rest);                  // "1",   rest "\"a,b\",,4"
//   format.TakeText(rest);                  // "a,b", rest ",4"
//   format.TakeText(rest);                  // "",    rest "4"
//
// Reading never fails: a badly quoted text is resolved by the rules of TakeText, and every
// text that QuoteText writes reads back unchanged. Lines are UTF-8; the delimiter and the quote
// character may be any characters of the Basic Multilingual Plane and are matched as their
// UTF-8 form (a surrogate code unit, which is no character, stands for U+FFFD). docs/text-format.md
// describes the format for the users of other tools.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "core/export.h"
#include "rtl/system/types.h"

namespace wex {

class WEXCORE_API TWexLineFormat {
 public:
  TWexLineFormat(rtl::WideChar Delimiter, rtl::WideChar QuoteChar);

  // The text as it stands in a line: quoted when it holds the delimiter, CR or LF, or begins
  // with the quote character; otherwise unchanged (an empty text stays empty).
  rtl::String QuoteText(std::string_view Text) const;
  // Appends QuoteText's answer to Line, without a string of its own.
  void AppendQuoted(rtl::String& Line, std::string_view Text) const;

  // Takes the next field text off the front of Rest and answers it unquoted; Rest keeps what
  // follows the delimiter that ends the text (nothing when no delimiter follows). A text that
  // begins with the quote character runs on across delimiters until it is closed: until a
  // delimiter that follows an odd number of quote characters (not counting the opening one),
  // or the end of Rest. Unquoting drops the opening quote, makes each doubled quote single and
  // ends at the first single quote, dropping what follows it ("\"ab\"c" gives "ab"). A text
  // without that closing quote is answered as it stands, unless it ends in a quote character:
  // then without the opening quote, doubled quotes made single. A lone quote character is a
  // text of one quote character.
  rtl::String TakeText(std::string_view& Rest) const;

  // Line with every delimiter at its end removed: a row's trailing empty texts leave nothing,
  // and a row of empty texts becomes an empty line.
  void TrimTrailingDelimiters(rtl::String& Line) const;

  // The lines of a file's text. Lines end at CR, LF or CR LF, as text files split, except
  // where a line ends inside a quoted text before its closing quote and a later line brings
  // that quote: the line breaks in between belong to the text, and the lines they join form
  // one line that holds them as they stand in the file. A quoted text that no later line
  // closes joins nothing, so a stray quote character costs no rows. QuoteText quotes every
  // text that holds a line break and leaves no other line open, so files written with it read
  // back row for row, and files without such texts split exactly as text files do. With a
  // delimiter equal to the quote character, or either of them CR or LF, nothing is joined.
  // The views point into Text.
  std::vector<std::string_view> SplitLines(std::string_view Text) const;

  // The delimiter and the quote character as UTF-8.
  const rtl::String& Delimiter() const { return FDelimiter; }
  const rtl::String& QuoteChar() const { return FQuoteChar; }

 private:
  // Scans the line that begins at Pos up to its line break or the end of Text, and moves Pos
  // there. Open says whether the line begins inside a quoted text (after a line break that
  // belongs to it); the answer, whether it ends inside one, before its closing quote.
  bool ScanLine(std::string_view Text, std::size_t& Pos, bool Open) const;
  // The first position from Pos on that holds a byte the scan looks at (a line break or the
  // first byte of the delimiter or the quote character), or the end of Text.
  std::size_t NextStop(std::string_view Text, std::size_t Pos) const;
  // Whether Text, which begins with the quote character, is closed: the run of quote
  // characters at its end, less the opening one when the run is the whole text, is odd.
  bool IsClosed(std::string_view Text) const;
  // Whether QuoteText encloses Text in quote characters.
  bool NeedsQuotes(std::string_view Text) const;
  rtl::String Unquote(std::string_view Text) const;

  rtl::String FDelimiter;
  rtl::String FQuoteChar;
  // The bytes at which quoting and scanning look closer: CR, LF and the first bytes of the
  // delimiter and the quote character. Every other byte is text, passed over in one step.
  std::array<bool, 256> FStopBytes{};
};

}  // namespace wex
