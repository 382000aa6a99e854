// The tokens of the text form-file format (docs/form-files.md), each with the line it starts
// on. TReader splits a whole file into tokens first and reads the components from them.
//
//   Tokenize("Caption = 'ab'#13#10'cd'")   // ttIdent "Caption", ttSymbol '=', ttString "ab\r\ncd"
//
// Texts are UTF-8. A file may begin with the UTF-8 byte-order mark, which is passed over; lines
// end at CR, LF or CR LF. Malformed input raises EFormReadError "Line <n>: <what is wrong>"
// (filer.h), never anything undefined.
#pragma once

#include <vector>

#include "rtl/system/types.h"

namespace rtl {

enum TTokenKind : Byte {
  ttEnd,      // the end of the file; the last token of every list
  ttSymbol,   // one of = : ( ) [ ] < > , + -
  ttIdent,    // an identifier, dotted names in one piece: "DataFormat.DateFormat"
  ttInteger,  // a whole number with an optional sign, within the 64-bit range
  ttFloat,    // a number with a fraction or an exponent: "2.5", "-1E-7"
  ttString,   // quoted pieces and character codes, side by side: 'it''s'#13#10'ok'
  ttBinary,   // hexadecimal digits in braces: {0A1B}
};

struct TFormToken {
  TTokenKind Kind = ttEnd;
  // The line the token starts on, from 1.
  Integer Line = 0;
  // ttSymbol: the symbol.
  char Symbol = 0;
  // ttInteger: the value.
  Int64 Number = 0;
  // ttIdent: the name; ttFloat: the number as written; ttString: the text, UTF-8; ttBinary: the
  // bytes.
  String Text;
};

// The tokens of Source, ending with one ttEnd token.
std::vector<TFormToken> Tokenize(std::string_view Source);

}  // namespace rtl
