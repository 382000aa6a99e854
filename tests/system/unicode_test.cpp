/*
 * Checks the conversions between UTF-8, UTF-16 and Windows-1252, and the cutting of text to a size
 * without splitting a character. Ill-formed input has two outcomes: the lenient converters put
 * U+FFFD in its place, and the strict ones throw with the offset of the first fault. Tables of
 * well-formed and ill-formed text give the expected result of both, and IsValidUtf8 has to agree
 * with them.
 */
#include "rtl/system/unicode.h"

#include <gtest/gtest.h>

#include <set>

#include "rtl/system/exceptions.h"
#include "testing/expect_throw.h"

namespace rtl {
namespace {

// Well-formed pairs written out independently in both encodings, at the boundaries of each
// sequence length and around the surrogate range.
struct TWellFormed {
  const char* Name;
  std::string_view Utf8;
  std::u16string_view Utf16;
};

// The row with the NUL gives its length explicitly, because a view made from a plain literal would
// end at that character. U+D7FF and U+E000 are the neighbours of the surrogate range and must not
// be mistaken for part of it.
const TWellFormed kWellFormed[] = {
    {"empty", "", u""},
    {"embedded NUL", std::string_view("a\0b", 3), std::u16string_view(u"a\0b", 3)},
    {"U+007F", "\x7F", u"\x7F"},
    {"U+0080", "\xC2\x80", u"\x80"},
    {"U+07FF", "\xDF\xBF", u"\u07FF"},
    {"U+0800", "\xE0\xA0\x80", u"\u0800"},
    {"U+D7FF", "\xED\x9F\xBF", u"\uD7FF"},
    {"U+E000", "\xEE\x80\x80", u"\uE000"},
    {"U+FFFF", "\xEF\xBF\xBF", u"\uFFFF"},
    {"U+10000", "\xF0\x90\x80\x80", u"\U00010000"},
    {"U+10FFFF", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
    {"mixed", "Gr\xC3\xBC\xC3\x9F \xE2\x82\xAC \xF0\x9F\x98\x80", u"Grüß € 😀"},
};

// On well-formed text the lenient and the strict converters must give the same result.
TEST(Unicode, WellFormedTextConvertsBothWays) {
  for (const TWellFormed& c : kWellFormed) {
    SCOPED_TRACE(c.Name);
    EXPECT_TRUE(IsValidUtf8(c.Utf8));
    EXPECT_EQ(Utf8ToUtf16(c.Utf8), c.Utf16);
    EXPECT_EQ(Utf8ToUtf16Strict(c.Utf8), c.Utf16);
    EXPECT_EQ(Utf16ToUtf8(c.Utf16), c.Utf8);
    EXPECT_EQ(Utf16ToUtf8Strict(c.Utf16), c.Utf8);
  }
}

// Each maximal ill-formed subsequence becomes one U+FFFD: a byte that cannot continue the
// sequence begun before it starts the next character.
struct TIllFormedUtf8 {
  const char* Name;
  std::string_view Input;
  std::u16string_view Replaced;
  // The offset is that of the first byte of the broken sequence, not of the byte that reveals the
  // fault: E2 82 followed by z is reported at 0.
  const char* StrictMessage;
};

// How many replacements appear depends on how far a sequence was still possible. E2 82 is a proper
// beginning and becomes one U+FFFD when cut short. After E0 the next byte must be at least A0, so
// in E0 80 AF the lead stands alone and the other two are stray: three replacements. ED and F4
// limit their second byte in the same way, which excludes surrogates and values above U+10FFFF.
const TIllFormedUtf8 kIllFormedUtf8[] = {
    {"stray continuation", "a\x80z", u"a\uFFFDz", "Invalid UTF-8 sequence at byte offset 1"},
    {"run of continuations", "\x80\xBF", u"\uFFFD\uFFFD",
     "Invalid UTF-8 sequence at byte offset 0"},
    {"bytes that never start a sequence", "x\xFE\xFF", u"x\uFFFD\uFFFD",
     "Invalid UTF-8 sequence at byte offset 1"},
    {"two-byte sequence cut at the end", "ab\xC3", u"ab\uFFFD",
     "Invalid UTF-8 sequence at byte offset 2"},
    {"three-byte sequence cut at the end", "\xE2\x82", u"\uFFFD",
     "Invalid UTF-8 sequence at byte offset 0"},
    {"four-byte sequence cut at the end", "x\xF0\x9F\x98", u"x\uFFFD",
     "Invalid UTF-8 sequence at byte offset 1"},
    {"sequence cut by a letter", "\xE2\x82z", u"\uFFFDz",
     "Invalid UTF-8 sequence at byte offset 0"},
    {"sequence cut by a lead byte", "\xE2\xC3\xA9", u"\uFFFD\u00E9",
     "Invalid UTF-8 sequence at byte offset 0"},
    {"overlong two bytes (C0)", "\xC0\xAF", u"\uFFFD\uFFFD",
     "Invalid UTF-8 sequence at byte offset 0"},
    {"overlong two bytes (C1)", "\xC1\xBF", u"\uFFFD\uFFFD",
     "Invalid UTF-8 sequence at byte offset 0"},
    {"overlong three bytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD",
     "Invalid UTF-8 sequence at byte offset 0"},
    {"overlong four bytes", "\xF0\x80\x80\xAF", u"\uFFFD\uFFFD\uFFFD\uFFFD",
     "Invalid UTF-8 sequence at byte offset 0"},
    {"encoded high surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD",
     "Invalid UTF-8 sequence at byte offset 0"},
    {"encoded low surrogate", "a\xED\xBF\xBF", u"a\uFFFD\uFFFD\uFFFD",
     "Invalid UTF-8 sequence at byte offset 1"},
    {"U+110000", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD",
     "Invalid UTF-8 sequence at byte offset 0"},
    {"lead above F4", "\xF5\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD",
     "Invalid UTF-8 sequence at byte offset 0"},
    {"five-byte form", "\xF8\x88\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD",
     "Invalid UTF-8 sequence at byte offset 0"},
    {"valid text around a stray byte", "\xC3\xA9\x80\xC3\xA9", u"\u00E9\uFFFD\u00E9",
     "Invalid UTF-8 sequence at byte offset 2"},
};

// Runs of ASCII are checked in blocks: an ill-formed byte is found wherever it stands.
TEST(Unicode, IllFormedUtf8IsFoundAfterAnyRunOfAscii) {
  // Runs of 0 to 17 bytes put the odd byte at each position of a block of up to 16 bytes, and also
  // just behind it.
  for (std::size_t run = 0; run <= 17; ++run) {
    SCOPED_TRACE(run);
    const String ascii(run, 'a');
    EXPECT_TRUE(IsValidUtf8(ascii + "\xC3\xA9" + ascii));
    EXPECT_FALSE(IsValidUtf8(ascii + "\xFF" + ascii));
    EXPECT_FALSE(IsValidUtf8(ascii + "\xC3"));
    // With a run of at least one, the lead byte is followed by a letter; the line before has it at
    // the end of the text.
    EXPECT_FALSE(IsValidUtf8(ascii + "\xC3" + ascii));
  }
}

TEST(Unicode, IllFormedUtf8IsReplacedOrRefused) {
  for (const TIllFormedUtf8& c : kIllFormedUtf8) {
    SCOPED_TRACE(c.Name);
    EXPECT_FALSE(IsValidUtf8(c.Input));
    EXPECT_EQ(Utf8ToUtf16(c.Input), c.Replaced);
    EXPECT_THROW_MSG(Utf8ToUtf16Strict(c.Input), EConvertError, c.StrictMessage);
  }
}

// Offsets here count 16-bit units, not bytes. Each unpaired surrogate turns into the three bytes
// EF BF BD, which are U+FFFD.
struct TIllFormedUtf16 {
  const char* Name;
  std::u16string_view Input;
  std::string_view Replaced;
  const char* StrictMessage;
};

// In the last row the first D83D has no partner, but the second one does. A converter that skipped
// both after the mismatch would lose the character, so the unit after a lone high surrogate must
// be looked at again as a possible start.
const TIllFormedUtf16 kIllFormedUtf16[] = {
    {"high surrogate at the end", u"ab\xD800", "ab\xEF\xBF\xBD",
     "Unpaired UTF-16 surrogate at unit offset 2"},
    {"high surrogate before a letter", u"\xD800z", "\xEF\xBF\xBDz",
     "Unpaired UTF-16 surrogate at unit offset 0"},
    {"low surrogate alone", u"a\xDC00", "a\xEF\xBF\xBD",
     "Unpaired UTF-16 surrogate at unit offset 1"},
    {"pair in reverse order", u"\xDC00\xD800", "\xEF\xBF\xBD\xEF\xBF\xBD",
     "Unpaired UTF-16 surrogate at unit offset 0"},
    {"high surrogate before a pair", u"\xD83D\xD83D\xDE00", "\xEF\xBF\xBD\xF0\x9F\x98\x80",
     "Unpaired UTF-16 surrogate at unit offset 0"},
};

TEST(Unicode, UnpairedSurrogatesAreReplacedOrRefused) {
  for (const TIllFormedUtf16& c : kIllFormedUtf16) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Utf16ToUtf8(c.Input), c.Replaced);
    EXPECT_THROW_MSG(Utf16ToUtf8Strict(c.Input), EConvertError, c.StrictMessage);
  }
}

// The text already present stays, and the appended part follows the replacing conversion, not the
// strict one. Checking against both the converter and literal bytes notices a mistake the two
// functions share.
TEST(Unicode, Utf16AppendedAsUtf8ConvertsAsUtf16ToUtf8Does) {
  String text = "a\xC3\xA9";
  AppendUtf16AsUtf8(text, u"\u00f6\U0001F600\xD800z");
  EXPECT_EQ(text, "a\xC3\xA9" + Utf16ToUtf8(u"\u00f6\U0001F600\xD800z"));
  EXPECT_EQ(text, "a\xC3\xA9\xC3\xB6\xF0\x9F\x98\x80\xEF\xBF\xBDz");
}

TEST(Unicode, AppendUtf8EncodesCodePointsAndReplacesTheRest) {
  const struct {
    // Surrogates and values above U+10FFFF have no UTF-8 form and become U+FFFD. The largest
    // 32-bit value makes sure that the range check is not misled by a signed conversion.
    char32_t CodePoint;
    std::string_view Utf8;
  } cases[] = {
      {U'A', "A"},
      {0xE9, "\xC3\xA9"},
      {0x20AC, "\xE2\x82\xAC"},
      {0x1F600, "\xF0\x9F\x98\x80"},
      {0xD800, "\xEF\xBF\xBD"},
      {0xDFFF, "\xEF\xBF\xBD"},
      {0x110000, "\xEF\xBF\xBD"},
      {0xFFFFFFFF, "\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<unsigned>(c.CodePoint));
    // Starting with a letter shows that the function appends and does not overwrite.
    String text = "x";
    AppendUtf8(text, c.CodePoint);
    EXPECT_EQ(text, String("x").append(c.Utf8));
  }
}

TEST(Unicode, Cp1252DecodesEveryByteToItsOwnCharacter) {
  EXPECT_EQ(Cp1252ToUtf8("abc"), "abc");
  EXPECT_EQ(Cp1252ToUtf8("\x80"), "\xE2\x82\xAC");  // euro sign
  EXPECT_EQ(Cp1252ToUtf8("\x9F"), "\xC5\xB8");      // Y with diaeresis
  // Windows-1252 assigns no character to these five bytes. They decode to the control characters
  // of the same number, 81 to U+0081, so no byte is lost or refused.
  EXPECT_EQ(Cp1252ToUtf8("\x81\x8D\x8F\x90\x9D"), "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D");
  EXPECT_EQ(Cp1252ToUtf8("\xA0\xE9\xFF"), "\xC2\xA0\xC3\xA9\xC3\xBF");

  // Collecting the results in a set shows that no two bytes share a character: any duplicate would
  // leave fewer than 256 entries.
  std::set<WideString> decoded;
  for (int b = 0; b < 256; ++b) {
    // The strict conversion also proves that the decoder's output is well-formed, since it would
    // throw otherwise.
    const WideString character = Utf8ToUtf16Strict(Cp1252ToUtf8(String(1, static_cast<char>(b))));
    EXPECT_EQ(character.size(), 1u) << "byte " << b;
    decoded.insert(character);
  }
  EXPECT_EQ(decoded.size(), 256u);
}

TEST(Unicode, Utf8TruncateNeverEndsInsideACharacter) {
  // A character that does not fit is dropped whole, even if nothing remains: the three-byte euro
  // sign cut to 2 gives empty text. The same goes for an unfinished sequence, so E2 82 after a
  // letter goes as a unit, while stray continuation bytes count one by one.
  const struct {
    std::string_view Text;
    std::size_t MaxBytes;
    std::string_view Expected;
  } cases[] = {
      {"abc", 0, ""},
      {"abc", 10, "abc"},
      {"a\xC3\xA9", 2, "a"},
      {"a\xC3\xA9", 3, "a\xC3\xA9"},
      {"\xE2\x82\xAC", 1, ""},
      {"\xE2\x82\xAC", 2, ""},
      {"\xF0\x9F\x98\x80z", 3, ""},
      {"\xF0\x9F\x98\x80z", 4, "\xF0\x9F\x98\x80"},
      // In ill-formed text every replaced subsequence counts as one character.
      {"\x80\x80\x80\x80\x80", 2, "\x80\x80"},
      {"a\xE2\x82", 2, "a"},
      {"\xF0\x9F\x98\x80\x80", 4, "\xF0\x9F\x98\x80"},
      {"\xC3\xA9\x80\x80\x80", 4, "\xC3\xA9\x80\x80"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.Text << "\" to " << c.MaxBytes);
    EXPECT_EQ(Utf8Truncate(c.Text, c.MaxBytes), c.Expected);
  }
}

TEST(Unicode, Utf8TruncateKeepsTheLongestWellFormedPrefix) {
  const std::string_view text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z\xF4\x8F\xBF\xBF";
  for (std::size_t max = 0; max <= text.size(); ++max) {
    SCOPED_TRACE(max);
    const std::string_view cut = Utf8Truncate(text, max);
    // The result is a view into the caller's text and not a copy, so it must not outlive that
    // text. This holds for an empty result too.
    EXPECT_EQ(cut.data(), text.data());
    EXPECT_LE(cut.size(), max);
    EXPECT_TRUE(IsValidUtf8(cut));
    // The character after the cut would not fit.
    if (cut.size() < text.size()) {
      // The lead byte alone gives the length of the next character, which works because the text
      // is well-formed and the cut lies between characters. For a limit of 2 the cut keeps one
      // byte, and C3 starts a two-byte character: 1 + 2 = 3 exceeds 2.
      const auto lead = static_cast<unsigned char>(text[cut.size()]);
      const std::size_t next = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
      EXPECT_GT(cut.size() + next, max);
    }
  }
}

// The emoji takes two units, so a limit of 2 keeps just the letter before it. Only a high
// surrogate followed by a low one is held together; a lone surrogate, or two in the wrong order,
// may be cut anywhere.
TEST(Unicode, Utf16TruncateNeverSplitsASurrogatePair) {
  const struct {
    std::u16string_view Text;
    std::size_t MaxUnits;
    std::u16string_view Expected;
  } cases[] = {
      {u"ab", 0, u""},
      {u"ab", 5, u"ab"},
      {u"a😀", 1, u"a"},
      {u"a😀", 2, u"a"},
      {u"a😀", 3, u"a😀"},
      {u"\xD800z", 1, u"\xD800"},
      {u"\xDC00\xD800", 1, u"\xDC00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.MaxUnits);
    EXPECT_EQ(Utf16Truncate(c.Text, c.MaxUnits), c.Expected);
  }
}

}  // namespace
}  // namespace rtl
