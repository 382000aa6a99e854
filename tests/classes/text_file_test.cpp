/*
 * Checks how raw bytes become UTF-8 text, how text becomes bytes again, and how text is cut into
 * lines. DecodeText picks the encoding from a leading mark or from whether the bytes are valid
 * UTF-8, and EncodeText must produce bytes that it decodes to the same text. ReadText applies the
 * decoding to the rest of a stream. SplitLines is tested on both 8-bit and wide text.
 */
#include "rtl/classes/text_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rtl/classes/memory_stream.h"
#include "rtl/system/exceptions.h"
#include "testing/expect_throw.h"

namespace {

using namespace rtl;

TEST(TextFile, DecodeTextHonoursMarksAndFallsBackToWindows1252) {
  // UTF-16 inputs with zero bytes carry an explicit length, since a plain literal would stop at
  // the first zero. Some literals are split because letters such as a, b and c are hex digits and
  // would be drawn into the preceding escape.
  struct TCase {
    const char* Name;
    std::string Bytes;
    std::string Text;
  } cases[] = {
      {"empty", "", ""},
      {"plain ASCII", "abc\r\n", "abc\r\n"},
      {"UTF-8 without mark", "caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9 \xE2\x82\xAC"},
      {"UTF-8 mark",
       "\xEF\xBB\xBF"
       "caf\xC3\xA9",
       "caf\xC3\xA9"},
      {"UTF-8 mark only", "\xEF\xBB\xBF", ""},
      {"UTF-16 LE mark",
       std::string("\xFF\xFE"
                   "a\0\xE9\0\xAC\x20",
                   8),
       "a\xC3\xA9\xE2\x82\xAC"},
      {"UTF-16 BE mark", std::string("\xFE\xFF\0a\0\xE9\x20\xAC", 8), "a\xC3\xA9\xE2\x82\xAC"},
      {"UTF-16 LE surrogate pair", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), "\xF0\x9F\x98\x80"},
      {"UTF-16 BE surrogate pair", std::string("\xFE\xFF\xD8\x3D\xDE\x00", 6), "\xF0\x9F\x98\x80"},
      {"UTF-16 odd last byte",
       std::string("\xFF\xFE"
                   "a\0b",
                   5),
       "a\xEF\xBF\xBD"},
      {"UTF-16 unpaired surrogate",
       std::string("\xFF\xFE\x3D\xD8"
                   "a\0",
                   6),
       "\xEF\xBF\xBD"
       "a"},
      {"UTF-16 mark only", "\xFF\xFE", ""},
      // Not valid UTF-8: every byte is a Windows-1252 character, the valid-looking ones too.
      {"Windows-1252 letters", "caf\xE9 \x80", "caf\xC3\xA9 \xE2\x82\xAC"},
      {"Windows-1252 with UTF-8-like bytes", "\xC3\xA9\xE9", "\xC3\x83\xC2\xA9\xC3\xA9"},
      {"Windows-1252 undefined byte", "\x81", "\xC2\x81"},
      {"truncated UTF-8 at the end", "ab\xE2\x82", "ab\xC3\xA2\xE2\x80\x9A"},
      // A mark names the encoding: bytes that break it are replaced, not reinterpreted.
      {"UTF-8 mark with a bad byte",
       "\xEF\xBB\xBF"
       "a\xE9"
       "b",
       "a\xEF\xBF\xBD"
       "b"},
  };
  // Fallback applies to the whole text: in "ab" followed by E2 82, the cut-off sequence makes
  // every byte Windows-1252, so E2 becomes â and 82 a low quotation mark. After a mark there is no
  // fallback, and a bad byte becomes U+FFFD.
  for (const TCase& c : cases) {
    EXPECT_EQ(DecodeText(c.Bytes), c.Text) << c.Name;
  }
}

TEST(TextFile, SplitLinesAtCrLfOrCrLf) {
  using TLines = std::vector<std::string_view>;
  // Only CR directly followed by LF counts as one line end. LF then CR are two, so "a\n\rb" has an
  // empty line in the middle. An end at the very end of the text opens no further line.
  struct TCase {
    std::string_view Text;
    TLines Lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\n", {"a"}},
      {"a\r", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\nb\rc\r\nd", {"a", "b", "c", "d"}},
      {"a\n\rb", {"a", "", "b"}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"\r\n", {""}},
      {"\n\n", {"", ""}},
      {"a\r\n\r\n", {"a", ""}},
      {" a \t\r\n", {" a \t"}},
  };
  for (const TCase& c : cases) {
    // PrintToString escapes control characters, so a failure shows which line ends the text had.
    EXPECT_EQ(SplitLines(c.Text), c.Lines) << testing::PrintToString(std::string(c.Text));
  }
}

TEST(TextFile, SplitLinesOfWideText) {
  using TLines = std::vector<std::u16string_view>;
  EXPECT_EQ(SplitLines(std::u16string_view(u"x\u00E9\r\n\ny\rz")),
            (TLines{u"x\u00E9", u"", u"y", u"z"}));
  EXPECT_EQ(SplitLines(std::u16string_view(u"")), TLines{});
}

TEST(TextFile, EncodeTextMarksOnlyATextThatBeginsWithTheMarksCharacter) {
  struct TCase {
    const char* Name;
    std::string Text;
    std::string Bytes;
  } cases[] = {
      {"empty", "", ""},
      {"plain", "caf\xC3\xA9\r\n", "caf\xC3\xA9\r\n"},
      {"U+FEFF inside", "a\xEF\xBB\xBF", "a\xEF\xBB\xBF"},
      {"U+FEFF first", "\xEF\xBB\xBFx", "\xEF\xBB\xBF\xEF\xBB\xBFx"},
      {"U+FEFF alone", "\xEF\xBB\xBF", "\xEF\xBB\xBF\xEF\xBB\xBF"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(EncodeText(c.Text), c.Bytes);
    // Decoding drops one mark only. A text beginning with U+FEFF is therefore encoded with that
    // character twice, and the second one survives.
    EXPECT_EQ(DecodeText(EncodeText(c.Text)), c.Text);
  }
}

TEST(TextFile, ReadTextReadsFromThePositionToTheEnd) {
  TMemoryStream stream;
  const std::string bytes =
      "skip\xEF\xBB\xBF"
      "caf\xC3\xA9";
  stream.WriteBuffer(bytes.data(), static_cast<Integer>(bytes.size()));
  // Skips the four bytes of "skip", which puts the mark exactly where reading begins.
  stream.SetPosition(4);
  EXPECT_EQ(ReadText(stream), "caf\xC3\xA9") << "a mark counts where the reading starts";
  EXPECT_EQ(stream.GetPosition(), static_cast<Int64>(bytes.size()));
  // The first read consumed everything, and reading at the end gives an empty text, not an error.
  EXPECT_EQ(ReadText(stream), "");
}

}  // namespace
