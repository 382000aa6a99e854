// The text line format: how a field text is written into a line and taken back off it, how a
// row becomes a line, how a file's text becomes lines, and the dataset's members that use the
// format of its packet.
#include "core/data/wex_line_format.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/data/wex_data.h"
#include "core/data/wex_data_packet.h"
#include "rtl/classes/string_list.h"
#include "rtl/classes/text_file.h"

namespace {

using rtl::String;
using wex::TWexLineFormat;
using Texts = std::vector<String>;

// Non-ASCII delimiter and quote characters: a three-byte and a two-byte character of UTF-8.
constexpr char16_t kBar = u'\u2016';    // ‖
// A format has one quote character, which both opens and closes a text, so this one stands on both
// sides of a quoted text.
constexpr char16_t kGuill = u'\u00AB';  // «

struct TFormatCase {
  const char* Name;
  char16_t Delimiter;
  char16_t QuoteChar;
};

// Every text taken off Line, until nothing is left of it.
Texts ReadLine(const TWexLineFormat& Format, std::string_view Line) {
  // TakeText cuts the text and the delimiter after it off the front of Line. The loop runs at
  // least once, so an empty line gives one empty text, while a delimiter at the end adds none:
  // "a,b," gives "a" and "b".
  Texts texts;
  do {
    texts.push_back(Format.TakeText(Line));
  } while (!Line.empty());
  return texts;
}

// A row as the writer makes it into a line.
String WriteLine(const TWexLineFormat& Format, const Texts& Row) {
  String line;
  for (std::size_t i = 0; i < Row.size(); ++i) {
    if (i > 0) line += Format.Delimiter();
    line += Format.QuoteText(Row[i]);
  }
  // Trimming the finished line cannot harm a text that ends in a delimiter, because such a text is
  // quoted and its closing quote stands last.
  Format.TrimTrailingDelimiters(line);
  return line;
}

// Trailing empty texts are not written, so a row read back cannot show how many there were. Rows
// are compared without them, and a row of empty texts only becomes an empty row.
Texts WithoutTrailingEmpties(Texts Row) {
  while (!Row.empty() && Row.back().empty()) Row.pop_back();
  return Row;
}

// The cases show when quotes are needed: the text holds the delimiter or a line break, or begins
// with the quote character. Inside a quoted text each quote character is doubled; a quote further
// on in a plain text stays as it is, so ab"c is written unchanged.
struct TTextCase {
  const char* Name;
  char16_t Delimiter;
  char16_t QuoteChar;
  const char* Text;
  const char* Written;
};

// Each text is written as stated and reads back unchanged, alone in a line and before another
// text.
const TTextCase kTextCases[] = {
    {"Plain", u',', u'"', "abc", "abc"},
    {"Empty", u',', u'"', "", ""},
    {"BlanksKept", u',', u'"', " a b ", " a b "},
    {"HoldsDelimiter", u',', u'"', "a,b", "\"a,b\""},
    {"BeginsWithQuote", u',', u'"', "\"x", "\"\"\"x\""},
    {"QuoteInside", u',', u'"', "ab\"c", "ab\"c"},
    {"LoneQuote", u',', u'"', "\"", "\"\"\"\""},
    {"TwoQuotes", u',', u'"', "\"\"", "\"\"\"\"\"\""},
    {"LooksQuoted", u',', u'"', "\"a,b\"", "\"\"\"a,b\"\"\""},
    {"BeginsWithDelimiter", u',', u'"', ",x", "\",x\""},
    {"LoneDelimiter", u',', u'"', ",", "\",\""},
    {"EndsWithDelimiter", u',', u'"', "x,", "\"x,\""},
    {"QuoteThenDelimiter", u',', u'"', "\",", "\"\"\",\""},
    {"LineFeed", u',', u'"', "a\nb", "\"a\nb\""},
    {"CarriageReturnLineFeed", u',', u'"', "a\r\nb", "\"a\r\nb\""},
    {"LineBreakAlone", u',', u'"', "\r\n", "\"\r\n\""},
    {"QuoteBeforeLineBreak", u',', u'"', "a\"\n", "\"a\"\"\n\""},
    {"NonAsciiText", u',', u'"', "Grüße", "Grüße"},
    {"SemicolonCommaIsPlain", u';', u'\'', "a,b", "a,b"},
    {"SemicolonHoldsDelimiter", u';', u'\'', "a;b", "'a;b'"},
    {"SemicolonBeginsWithQuote", u';', u'\'', "'x", "'''x'"},
    {"SemicolonDoubleQuoteIsPlain", u';', u'\'', "\"x", "\"x"},
    {"BmpHoldsDelimiter", kBar, kGuill, "a‖b", "«a‖b«"},
    {"BmpBeginsWithQuote", kBar, kGuill, "«x", "«««x«"},
    {"BmpLoneDelimiter", kBar, kGuill, "‖", "«‖«"},
    {"BmpLoneQuote", kBar, kGuill, "«", "««««"},
    {"BmpQuoteInside", kBar, kGuill, "x«y", "x«y"},
    {"BmpAsciiIsPlain", kBar, kGuill, "a,b\"c", "a,b\"c"},
    // è and é share their first byte: only the whole character delimits.
    {"LetterDelimiterOtherLetter", u'é', u'"', "crème", "crème"},
    {"LetterDelimiter", u'é', u'"', "café", "\"café\""},
};

TEST(LineFormat, TextsAreWrittenAndReadBack) {
  for (const TTextCase& c : kTextCases) {
    SCOPED_TRACE(c.Name);
    const TWexLineFormat format(c.Delimiter, c.QuoteChar);
    EXPECT_EQ(format.QuoteText(c.Text), c.Written);

    // TakeText moves the view it is given, so it gets a variable, and the empty view afterwards
    // shows that the whole written form was consumed.
    std::string_view alone = c.Written;
    EXPECT_EQ(format.TakeText(alone), c.Text);
    EXPECT_EQ(alone, "");

    // With another text behind it, exactly one delimiter must go along with the text. For the
    // empty text the line is just the delimiter and "next", and "next" must be left.
    const String line = c.Written + format.Delimiter() + "next";
    std::string_view rest = line;
    EXPECT_EQ(format.TakeText(rest), c.Text);
    EXPECT_EQ(rest, "next");
  }
}

// Expected lists the texts taken until the line is used up, so it also shows what reading drops.
struct TLineCase {
  const char* Name;
  const char* Line;
  Texts Expected;
};

// Lines the writer may not have written: how each is split into texts.
const TLineCase kLineCases[] = {
    {"EmptyTextInside", "1,,3", {"1", "", "3"}},
    {"QuotedTextInside", "a,\"b,c\",d", {"a", "b,c", "d"}},
    {"TextAfterClosingQuoteDropped", "\"ab\"c,d", {"ab"}},
    {"TextAfterClosingQuoteAtEnd", "\"ab\"c", {"ab"}},
    {"DelimiterAtEnd", "a,b,", {"a", "b"}},
    {"EmptyLine", "", {""}},
    {"BeginsWithDelimiter", ",x", {"", "x"}},
    {"LoneQuote", "\"", {"\""}},
    {"EmptyQuotedText", "\"\"", {""}},
    {"EmptyQuotedTextBeforeAnother", "\"\",x", {"", "x"}},
    {"ThreeQuotes", "\"\"\"", {"\""}},
    {"UnclosedQuoteKept", "\"abc", {"\"abc"}},
    {"UnclosedQuoteRunsToTheEnd", "\"abc,def", {"\"abc,def"}},
    {"UnclosedQuoteEndingInDoubledQuote", "\"ab\"\"", {"ab\""}},
    {"UnclosedAfterDoubledQuote", "\"\"\",x", {"\"\"\",x"}},
    {"DoubledQuoteBeforeDelimiter", "\"a\"\",b\",c", {"a\",b", "c"}},
    {"BlanksKept", " a , b ", {" a ", " b "}},
    {"QuotedDelimiter", "\",\",x", {",", "x"}},
    {"QuoteInsidePlainText", "ab\"c,d", {"ab\"c", "d"}},
};

TEST(LineFormat, LinesSplitIntoTexts) {
  const TWexLineFormat format(u',', u'"');
  for (const TLineCase& c : kLineCases) {
    SCOPED_TRACE(c.Name);
    // Two outcomes are easy to miss. After a closing quote, the rest of the line is dropped, not
    // just the rest of that text: "ab"c,d gives only ab. A quote that never closes is kept as an
    // ordinary character, and the delimiters after it no longer split: "abc,def stays one text.
    EXPECT_EQ(ReadLine(format, c.Line), c.Expected);
  }
}

TEST(LineFormat, RowsLoseTheirTrailingEmptyTexts) {
  const TWexLineFormat comma(u',', u'"');
  EXPECT_EQ(WriteLine(comma, {"1", "", ""}), "1");
  EXPECT_EQ(WriteLine(comma, {"", "", ""}), "");
  EXPECT_EQ(WriteLine(comma, {"", "x"}), ",x");
  // The second text is quoted, so before trimming the line is a,",", and only its last comma goes.
  // The comma between the quotes is part of a text and stays.
  EXPECT_EQ(WriteLine(comma, {"a", ",", ""}), "a,\",\"");
  const TWexLineFormat bar(kBar, kGuill);
  EXPECT_EQ(WriteLine(bar, {"a", "", ""}), "a");
  // The delimiter takes three bytes in UTF-8 and must be trimmed as a whole character, not byte by
  // byte.
  EXPECT_EQ(WriteLine(bar, {"a", "‖", ""}), "a‖«‖«");
}

struct TSplitCase {
  const char* Name;
  const char* Text;
  Texts Expected;
};

// A line break belongs to a line only inside a quoted text that begins at the start of a text and
// is closed later on. Without a closing quote the break splits as usual: 1,"open followed by 2,3
// stays two lines, so one stray quote does not swallow the rest of the file. Empty text gives no
// line, while a lone line break gives one empty line.
const TSplitCase kSplitCases[] = {
    {"Plain", "a\r\nb\r\n", {"a", "b"}},
    {"EveryLineBreak", "a\rb\nc\r\nd", {"a", "b", "c", "d"}},
    {"Nothing", "", {}},
    {"OnlyALineBreak", "\r\n", {""}},
    {"QuotedLineBreak", "\"a\r\nb\",c\r\nd\r\n", {"\"a\r\nb\",c", "d"}},
    {"QuotedLineFeedAtTheEnd", "x,\"a\n\"\n", {"x,\"a\n\""}},
    {"QuotedLineBreakAlone", "\"\r\n\"\r\n", {"\"\r\n\""}},
    {"LineBreakAfterQuotedDelimiter", "\"x,\r\ny\",z", {"\"x,\r\ny\",z"}},
    {"QuotedEmptyLines", "\"a\r\n\r\nb\"", {"\"a\r\n\r\nb\""}},
    {"LoneCarriageReturnKept", "\"a\rb\"\r\nc", {"\"a\rb\"", "c"}},
    {"TwoQuotedTexts", "\"a\nb\",\"c\nd\"\ne", {"\"a\nb\",\"c\nd\"", "e"}},
    {"DoubledQuoteBeforeLineBreak", "\"a\"\"\r\n\"", {"\"a\"\"\r\n\""}},
    {"QuoteInsidePlainText", "ab\"c\r\nd\"\r\n", {"ab\"c", "d\""}},
    {"ClosingQuoteAlreadyCame", "\"ab\"c\r\nd\",e", {"\"ab\"c", "d\",e"}},
    {"NeverClosed", "1,\"open\r\n2,3\r\n", {"1,\"open", "2,3"}},
    {"NeverClosedEmptyLine", "\"a\r\n\r\n", {"\"a", ""}},
    {"ClosedAfterAnUnclosedOne", "a\r\n\"b\r\nc\"\r\n", {"a", "\"b\r\nc\""}},
};

TEST(LineFormat, FileTextSplitsIntoLinesKeepingQuotedLineBreaks) {
  const TWexLineFormat format(u',', u'"');
  for (const TSplitCase& c : kSplitCases) {
    SCOPED_TRACE(c.Name);
    const auto lines = format.SplitLines(c.Text);
    // The lines are copied into Texts so that they compare with the expected list, whatever
    // container SplitLines returns.
    EXPECT_EQ(Texts(lines.begin(), lines.end()), c.Expected);
  }
}

// In these formats the delimiter equals the quote character, or one of the two is itself a line
// break character. A quoted line break could not be recognized reliably, so each break splits,
// even the one between the quotes.
TEST(LineFormat, NothingIsJoinedWhenQuotesCannotBeTold) {
  const char* text = "\"a\r\nb\"\r\n";
  for (const TWexLineFormat& format :
       {TWexLineFormat(u'"', u'"'), TWexLineFormat(u'\n', u'"'), TWexLineFormat(u',', u'\r')}) {
    const auto lines = format.SplitLines(text);
    EXPECT_EQ(Texts(lines.begin(), lines.end()), Texts({"\"a", "b\""}));
  }
}

// Random rows written as a file and read back: every row comes back, and files whose texts
// hold no line break split exactly as text files do.
TEST(LineFormat, WrittenFilesReadBackRowForRow) {
  const TFormatCase formats[] = {
      {"Comma", u',', u'"'}, {"Semicolon", u';', u'\''}, {"Bmp", kBar, kGuill}};
  // The fixed seed gives the same rows on each run, so a failing row number can be looked up
  // again.
  std::mt19937 random(20240611);
  for (const TFormatCase& f : formats) {
    SCOPED_TRACE(f.Name);
    const TWexLineFormat format(f.Delimiter, f.QuoteChar);
    // The three line breaks must stay last in this list, because the run without line breaks
    // leaves them out by drawing from the first size() - 3 pieces only. The format's own delimiter
    // and quote character are among the pieces, so that many texts need quoting.
    const std::vector<String> pieces = {"a",  " ",  "é",   format.Delimiter(), format.QuoteChar(),
                                        "\r", "\n", "\r\n"};
    for (bool lineBreaks : {false, true}) {
      std::vector<Texts> rows;
      String file;
      for (int r = 0; r < 300; ++r) {
        Texts row(1 + random() % 4);
        for (String& text : row) {
          // A text gets 0 to 4 pieces, so empty texts occur too, also at the end of a row.
          for (unsigned k = random() % 5; k > 0; --k) {
            text += pieces[random() % (lineBreaks ? pieces.size() : pieces.size() - 3)];
          }
        }
        // A row of empty texts becomes an empty line. It still ends with a line break, which keeps
        // one line in the file for each row.
        file += WriteLine(format, row) + rtl::TextFileLineBreak;
        rows.push_back(WithoutTrailingEmpties(row));
      }
      const auto lines = format.SplitLines(file);
      // This has to be an ASSERT: the loop below uses the index of a line for rows as well, and
      // would read past the end if there were more lines than rows.
      ASSERT_EQ(lines.size(), rows.size());
      for (std::size_t i = 0; i < lines.size(); ++i) {
        // The side read back is stripped too: an empty line reads as one empty text, while the
        // stored row has none left.
        EXPECT_EQ(WithoutTrailingEmpties(ReadLine(format, lines[i])), rows[i]) << "row " << i;
      }
      if (!lineBreaks) {
        // Without line breaks in the texts there is nothing to join, so the quotes must make no
        // difference to where the file splits.
        EXPECT_EQ(lines, rtl::SplitLines(file));
      }
    }
  }
}

// The dataset writes and reads field texts in the line format of its packet.
class TTextData : public wex::TWexData {
 public:
  explicit TTextData(rtl::TComponent* AOwner) : TWexData(AOwner) {}
  using TWexCustomData::GetLoadFieldText;
  using TWexCustomData::GetSaveFieldText;
};

// TTextData makes the two field text methods public, so the test can call them directly on a
// dataset that is never opened.
TEST(LineFormat, DataSetUsesItsPacketsDelimiterAndQuote) {
  TTextData data(nullptr);
  data.GetDataPacket()->SetDelimiter(u';');
  data.GetDataPacket()->SetQuoteChar(u'\'');
  EXPECT_EQ(data.GetSaveFieldText("a;b"), "'a;b'");
  EXPECT_EQ(data.GetSaveFieldText("a,b"), "a,b");

  // Like TakeText, GetLoadFieldText shortens the view by one text and one delimiter. After 'a;b'
  // the second of the two semicolons is left at the front, so the next call returns the empty text
  // between them and only then comes it's, with its doubled quote made single.
  std::string_view line = "1;'a;b';;'it''s'";
  EXPECT_EQ(data.GetLoadFieldText(line), "1");
  EXPECT_EQ(line, "'a;b';;'it''s'");
  EXPECT_EQ(data.GetLoadFieldText(line), "a;b");
  EXPECT_EQ(line, ";'it''s'");
  EXPECT_EQ(data.GetLoadFieldText(line), "");
  EXPECT_EQ(data.GetLoadFieldText(line), "it's");
  EXPECT_EQ(line, "");
}

// The packet keeps its line format from call to call; however its delimiter and quote character
// change, the next field text is written and read with the new ones.
TEST(LineFormat, DataSetFollowsEveryChangeOfItsPacketsCharacters) {
  using wex::TWexDataPacket;
  // The parameter is generic because the same two setters are called on a packet, a string list
  // and a data format, one for each way the characters can reach the packet.
  const auto setBarAndGuillemet = [](auto& Target) {
    Target.SetDelimiter(kBar);
    Target.SetQuoteChar(kGuill);
  };
  struct TChangeCase {
    const char* Name;
    std::function<void(TWexDataPacket&)> Change;
  } cases[] = {
      {"Setters", [&](TWexDataPacket& Packet) { setBarAndGuillemet(Packet); }},
      {"AssignedFromAList",
       [&](TWexDataPacket& Packet) {
         rtl::TStringList lines;
         setBarAndGuillemet(lines);
         // Assign has to carry over the list's delimiter and quote character along with its lines,
         // of which there are none here.
         Packet.Assign(&lines);
       }},
      {"TakenFromADataFormat",
       [&](TWexDataPacket& Packet) {
         wex::TWexDataFormat format;
         setBarAndGuillemet(format);
         Packet.InitDataFormat(&format);
       }},
  };
  for (const TChangeCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TTextData data(nullptr);
    // This call comes before the change on purpose: it makes the dataset use the format with the
    // comma and the double quote, so that a kept format which missed the change would show in the
    // calls below.
    EXPECT_EQ(data.GetSaveFieldText("a,b"), "\"a,b\"");
    c.Change(*data.GetDataPacket());
    EXPECT_EQ(data.GetSaveFieldText("a‖b"), "«a‖b«");
    // The comma is now an ordinary character; quotes around it would mean that the old delimiter
    // is still in use.
    EXPECT_EQ(data.GetSaveFieldText("a,b"), "a,b");
    // The second text begins with a double quote that is never closed. Under the new quote
    // character it is plain text and comes back unchanged.
    std::string_view line = "«a‖b«‖\"x";
    EXPECT_EQ(data.GetLoadFieldText(line), "a‖b");
    EXPECT_EQ(data.GetLoadFieldText(line), "\"x");
    // And back to the comma and the double quote.
    data.GetDataPacket()->SetDelimiter(u',');
    data.GetDataPacket()->SetQuoteChar(u'"');
    // The text holds both delimiters. It is quoted because of the comma, and the double quotes
    // around it show that the quote character went back as well.
    EXPECT_EQ(data.GetSaveFieldText("a‖b,"), "\"a‖b,\"");
  }
}

}  // namespace
