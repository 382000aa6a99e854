// Font character sets: TFontCharset and the identifiers that form files, the designer and the
// property model write charsets as.
//
//   String name;
//   CharsetToIdent(RUSSIAN_CHARSET, name);     // true, name is "RUSSIAN_CHARSET"
//   TFontCharset charset;
//   IdentToCharset("symbol_charset", charset); // true, charset is SYMBOL_CHARSET (2)
//
// A charset is a number from 0 to 255; the identified ones are listed below. DEFAULT_CHARSET
// asks for the charset of the system's language. For the reflection facility TFontCharset is
// the named type "TFontCharset", an integer from 0 to 255.
#pragma once

#include <string_view>

#include "rtl/system/export.h"
#include "rtl/system/types.h"
#include "rtl/typinfo/type_registry.h"

namespace rtl {

// A type of its own, so that a published charset property is known as one ("TFontCharset").
enum TFontCharset : Byte {
  ANSI_CHARSET = 0,
  DEFAULT_CHARSET = 1,
  SYMBOL_CHARSET = 2,
  MAC_CHARSET = 77,
  SHIFTJIS_CHARSET = 128,
  HANGEUL_CHARSET = 129,
  HANGUL_CHARSET = HANGEUL_CHARSET,
  JOHAB_CHARSET = 130,
  GB2312_CHARSET = 134,
  CHINESEBIG5_CHARSET = 136,
  GREEK_CHARSET = 161,
  TURKISH_CHARSET = 162,
  VIETNAMESE_CHARSET = 163,
  HEBREW_CHARSET = 177,
  ARABIC_CHARSET = 178,
  BALTIC_CHARSET = 186,
  RUSSIAN_CHARSET = 204,
  THAI_CHARSET = 222,
  EASTEUROPE_CHARSET = 238,
  OEM_CHARSET = 255,
};
RTL_NAMED_TYPE(TFontCharset, Byte)

// The identifier of a charset ("ANSI_CHARSET"; HANGEUL_CHARSET for 129). A value without an
// identifier, which includes every value outside 0 to 255, answers false and leaves Ident
// untouched.
WEXRTL_API bool CharsetToIdent(Integer Charset, String& Ident);
// The charset of an identifier, ignoring the case of A to Z; HANGUL_CHARSET is read as well.
// A text that names no charset answers false and leaves Charset untouched.
WEXRTL_API bool IdentToCharset(std::string_view Ident, TFontCharset& Charset);

}  // namespace rtl
