/*
 * Checks the translation between font charset numbers and their identifiers in both directions. A
 * table drives the round trip, and two further tests cover the spellings that are read but not
 * written and the input that is refused. Both functions answer a success flag and pass the result
 * through a reference.
 */
#include "rtl/ui/charsets.h"

#include <gtest/gtest.h>

namespace {

using namespace rtl;

struct TCharsetIdent {
  TFontCharset Charset;
  const char* Ident;
};

constexpr TCharsetIdent kIdents[] = {
    {ANSI_CHARSET, "ANSI_CHARSET"},
    {DEFAULT_CHARSET, "DEFAULT_CHARSET"},
    {SYMBOL_CHARSET, "SYMBOL_CHARSET"},
    {MAC_CHARSET, "MAC_CHARSET"},
    {SHIFTJIS_CHARSET, "SHIFTJIS_CHARSET"},
    {HANGEUL_CHARSET, "HANGEUL_CHARSET"},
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

TEST(CharsetIdent, EachCharsetIsWrittenAsItsIdentifierAndReadsBack) {
  for (const auto& c : kIdents) {
    String ident;
    EXPECT_TRUE(CharsetToIdent(c.Charset, ident)) << int{c.Charset};
    EXPECT_EQ(ident, c.Ident);
    // Starts from a value that is in no row, so a call that answers true without storing anything
    // is noticed.
    auto charset = static_cast<TFontCharset>(99);  // no charset
    EXPECT_TRUE(IdentToCharset(c.Ident, charset)) << c.Ident;
    EXPECT_EQ(charset, c.Charset);
  }
}

TEST(CharsetIdent, ReadsAnyLetterCaseAndTheOtherKoreanName) {
  TFontCharset charset = ANSI_CHARSET;
  EXPECT_TRUE(IdentToCharset("symbol_charset", charset));
  EXPECT_EQ(charset, SYMBOL_CHARSET);
  // Two spellings read as one charset, but the table shows that HANGEUL_CHARSET is the one
  // written.
  EXPECT_TRUE(IdentToCharset("HANGUL_CHARSET", charset));
  EXPECT_EQ(charset, HANGEUL_CHARSET);
}

TEST(CharsetIdent, AnswersFalseAndLeavesTheResultForUnknownCharsets) {
  // 256 and -1 lie outside a byte. Cut down to one they would become 0 and 255, which are
  // ANSI_CHARSET and OEM_CHARSET, so the check has to come before any narrowing.
  for (Integer value : {3, 100, 254, 256, -1}) {
    String ident = "kept";
    EXPECT_FALSE(CharsetToIdent(value, ident)) << value;
    EXPECT_EQ(ident, "kept");
  }
  // A prefix, a number and a trailing blank are all refused: the text must match an identifier in
  // full, apart from letter case.
  for (const char* text : {"", "ANSI", "1", "ANSI_CHARSET "}) {
    TFontCharset charset = OEM_CHARSET;
    EXPECT_FALSE(IdentToCharset(text, charset)) << text;
    EXPECT_EQ(charset, OEM_CHARSET);
  }
}

}  // namespace
