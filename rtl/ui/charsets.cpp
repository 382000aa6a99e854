/*
 * Translates font charsets to their identifiers and back, both directions searching the one
 * constant table below through the shared identifier-map helpers.
 */
#include "rtl/ui/charsets.h"

#include "rtl/ui/ident_map_internal.h"

namespace rtl {

namespace {

// Where two identifiers share a value, the first is the one written.
constexpr ui_internal::TIdentMapEntry kCharsetNames[] = {
    {ANSI_CHARSET, "ANSI_CHARSET"},
    {DEFAULT_CHARSET, "DEFAULT_CHARSET"},
    {SYMBOL_CHARSET, "SYMBOL_CHARSET"},
    {MAC_CHARSET, "MAC_CHARSET"},
    {SHIFTJIS_CHARSET, "SHIFTJIS_CHARSET"},
    {HANGEUL_CHARSET, "HANGEUL_CHARSET"},
    {HANGUL_CHARSET, "HANGUL_CHARSET"},
    {JOHAB_CHARSET, "JOHAB_CHARSET"},
    {GB2312_CHARSET, "GB2312_CHARSET"},
    {CHINESEBIG5_CHARSET, "CHINESEBIG5_CHARSET"},
    {GREEK_CHARSET, "GREEK_CHARSET"},
    {TURKISH_CHARSET, "TURKISH_CHARSET"},
    {VIETNAMESE_CHARSET, "VIETNAMESE_CHARSET"},
    {HEBREW_CHARSET, "HEBREW_CHARSET"},
    {ARABIC_CHARSET, "ARABIC_CHARSET"},
    {BALTIC_CHARSET, "BALTIC_CHARSET"},
    {RUSSIAN_CHARSET, "RUSSIAN_CHARSET"},
    {THAI_CHARSET, "THAI_CHARSET"},
    {EASTEUROPE_CHARSET, "EASTEUROPE_CHARSET"},
    {OEM_CHARSET, "OEM_CHARSET"},
};

}  // namespace

// Charset is an Integer, not a TFontCharset, so a number beyond a byte reaches the search whole:
// 300 finds no entry, where a cut to 8 bits would turn it into 44.
bool CharsetToIdent(Integer Charset, String& Ident) {
  return ui_internal::IntToIdent(Charset, Ident, kCharsetNames);
}

bool IdentToCharset(std::string_view Ident, TFontCharset& Charset) {
  // Both spellings of 129 are read, so HANGUL_CHARSET read here and written again comes out as
  // HANGEUL_CHARSET.
  return ui_internal::IdentToValue(Ident, Charset, kCharsetNames);
}

}  // namespace rtl
