/*
 * Runs the 8-bit and the wide string list through the same typed tests, so both kinds must give
 * identical results. Test data is UTF-8: S turns it into the list's own string type on the way in,
 * and U and Lines turn the contents back for comparison. The fixture supplies an empty FList for a
 * test, and tests that need a second list build a TypeParam beside it. Change events go through a
 * log that RecordEvents attaches to FList and TakeEvents empties. Plain tests at the end cover
 * what involves both kinds at once, such as assigning one to the other.
 */
#include "rtl/classes/strings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "rtl/classes/memory_stream.h"
#include "rtl/classes/string_list.h"
#include "rtl/system/exceptions.h"
#include "rtl/system/unicode.h"
#include "temp_folder.h"
#include "testing/expect_throw.h"

namespace {

using namespace rtl;
using TLines = std::vector<std::string>;

// Both list kinds run the same tests; texts are written in UTF-8 and converted for wide lists.
template <class List>
class StringListTest : public ::testing::Test {
 protected:
  using TString = typename List::TString;

  // The branch for the other character type is discarded at compile time, so each return only has
  // to fit its own TString.
  static TString S(std::string_view Utf8) {
    if constexpr (std::is_same_v<typename List::TChar, char>) {
      return String(Utf8);
    } else {
      return Utf8ToUtf16(Utf8);
    }
  }
  // For 8-bit lists the text comes back untouched, so comparisons there see the exact stored
  // bytes.
  static std::string U(const TString& Text) {
    if constexpr (std::is_same_v<typename List::TChar, char>) {
      return Text;
    } else {
      return Utf16ToUtf8(Text);
    }
  }

  // Static with a list parameter, so tests can also read lists other than FList. It goes through
  // Get line by line and so does not depend on how the list formats its text.
  static TLines Lines(const List& Strings) {
    TLines lines;
    for (Integer i = 0; i < Strings.GetCount(); ++i) lines.push_back(U(Strings.Get(i)));
    return lines;
  }
  TLines Lines() const { return Lines(FList); }
  // Goes through the public Clear and Add, so a sorted list reorders the lines and attached
  // handlers log these calls. Tests that record events must therefore drop them with TakeEvents
  // after using this.
  void SetLines(const TLines& Lines) {
    FList.Clear();
    for (const std::string& line : Lines) FList.Add(S(line));
  }

  // Records the change events with the line count each one sees.
  void RecordEvents() {
    FEvents.clear();
    // The count tells on which side of the change a handler ran: adding to an empty list logs
    // "changing 0" and then "change 1".
    FList.SetOnChanging([this](TObject* Sender) {
      EXPECT_EQ(Sender, &FList);
      FEvents.push_back("changing " + std::to_string(FList.GetCount()));
    });
    FList.SetOnChange([this](TObject* Sender) {
      EXPECT_EQ(Sender, &FList);
      FEvents.push_back("change " + std::to_string(FList.GetCount()));
    });
  }
  // The exchange leaves the log empty, so each call returns only what was fired since the previous
  // one.
  std::vector<std::string> TakeEvents() { return std::exchange(FEvents, {}); }

  List FList;
  std::vector<std::string> FEvents;
};

using ListKinds = ::testing::Types<TStringList, TWideStringList>;
// Every typed test is instantiated once for each kind. The fixture is then a dependent base class,
// which is why test bodies must reach its members through this->.
TYPED_TEST_SUITE(StringListTest, ListKinds);

// An object that counts its destruction, to see what an owning list frees.
class TTracked : public TObject {
 public:
  explicit TTracked(int& Destroyed) : FDestroyed(Destroyed) {}
  ~TTracked() override { ++FDestroyed; }

 private:
  // Held by reference, so the counter must outlive the object; tests declare it before the list
  // that frees the object.
  int& FDestroyed;
};

TYPED_TEST(StringListTest, LinesAndObjects) {
  auto& list = this->FList;
  TObject a, b;
  EXPECT_EQ(list.Add(this->S("one")), 0);
  EXPECT_EQ(list.AddObject(this->S("two"), &a), 1);
  list.Insert(0, this->S("zero"));
  // The index may equal the count: with three lines present, inserting at 3 appends.
  list.InsertObject(3, this->S("three"), &b);
  EXPECT_EQ(this->Lines(), (TLines{"zero", "one", "two", "three"}));
  EXPECT_EQ(list.GetObject(2), &a);
  EXPECT_EQ(list.GetObject(0), nullptr);

  list.Put(2, this->S("TWO"));
  EXPECT_EQ(list.GetObject(2), &a) << "Put keeps the object";
  // The target index counts in the list after the line has been taken out. Moving 2 to 0 puts TWO
  // first; moving it then from 0 to 3 makes it the last of four. The object travels with its line.
  list.Move(2, 0);
  EXPECT_EQ(this->Lines(), (TLines{"TWO", "zero", "one", "three"}));
  EXPECT_EQ(list.GetObject(0), &a);
  list.Move(0, 3);
  EXPECT_EQ(this->Lines(), (TLines{"zero", "one", "three", "TWO"}));
  // Both lines and objects swap, so object b arrives at index 0 together with "three".
  list.Exchange(0, 2);
  EXPECT_EQ(this->Lines(), (TLines{"three", "one", "zero", "TWO"}));
  EXPECT_EQ(list.GetObject(0), &b);

  EXPECT_EQ(list.IndexOf(this->S("Zero")), 2) << "IndexOf ignores case";
  EXPECT_EQ(list.IndexOf(this->S("four")), -1);
  EXPECT_EQ(list.IndexOfObject(&a), 3);
  // The objects are now b, null, null, a. Searching for null finds the first line without an
  // object, which is index 1.
  EXPECT_EQ(list.IndexOfObject(nullptr), 1);
  list.Delete(1);
  EXPECT_EQ(this->Lines(), (TLines{"three", "zero", "TWO"}));

  TypeParam copy;
  copy.AddStrings(list);
  // Adding the same list twice shows that AddStrings appends, and that objects come along: index 5
  // is the second copy of "TWO". Neither list owns its objects, so sharing the pointer is fine.
  copy.AddStrings(list);
  EXPECT_EQ(this->Lines(copy), (TLines{"three", "zero", "TWO", "three", "zero", "TWO"}));
  EXPECT_EQ(copy.GetObject(5), &a);
  list.Clear();
  EXPECT_EQ(list.GetCount(), 0);
}

TYPED_TEST(StringListTest, EqualsComparesLinesExactly) {
  TypeParam other;
  this->SetLines({"a", "b"});
  other.Add(this->S("a"));
  EXPECT_FALSE(this->FList.Equals(other));
  // Only the letter case differs here. IndexOf would find this line, but Equals must still report
  // a difference.
  other.Add(this->S("B"));
  EXPECT_FALSE(this->FList.Equals(other));
  other.Put(1, this->S("b"));
  EXPECT_TRUE(this->FList.Equals(other));
}

TYPED_TEST(StringListTest, IndexErrorsNameTheIndex) {
  auto& list = this->FList;
  this->SetLines({"a", "b"});
  // Converted once up front, so that the lambdas below hold nothing but the list call under test.
  const typename TestFixture::TString x = this->S("x");
  // With two lines, index 2 is the first bad one for access, but Insert still accepts 2 as the
  // end, so its first bad index is 3. The capacity of 1 is refused because it is below the two
  // lines already held.
  struct TCase {
    const char* Message;
    std::function<void()> Call;
  } cases[] = {
      {"List index out of bounds (-1)", [&] { list.Get(-1); }},
      {"List index out of bounds (2)", [&] { list.Get(2); }},
      {"List index out of bounds (2)", [&] { list.Put(2, x); }},
      {"List index out of bounds (2)", [&] { list.GetObject(2); }},
      {"List index out of bounds (-1)", [&] { list.PutObject(-1, nullptr); }},
      {"List index out of bounds (3)", [&] { list.Insert(3, x); }},
      {"List index out of bounds (-1)", [&] { list.Insert(-1, x); }},
      {"List index out of bounds (2)", [&] { list.Delete(2); }},
      {"List index out of bounds (2)", [&] { list.Move(0, 2); }},
      {"List index out of bounds (5)", [&] { list.Exchange(5, 0); }},
      {"List index out of bounds (2)", [&] { list.GetName(2); }},
      {"List index out of bounds (2)", [&] { list.SetValueFromIndex(2, x); }},
      {"List capacity out of bounds (1)", [&] { list.SetCapacity(1); }},
  };
  for (const TCase& c : cases) {
    EXPECT_THROW_MSG(c.Call(), EListError, c.Message);
  }
  // None of the refused calls may have altered the list, so the index check has to come before any
  // change.
  EXPECT_EQ(this->Lines(), (TLines{"a", "b"}));
}

TYPED_TEST(StringListTest, NamesAndValues) {
  auto& list = this->FList;
  // A line splits at its first separator: "B=2=x" has the name B and the value "2=x". "=empty" has
  // an empty name, while "plain" has no name at all, although GetName returns an empty string for
  // both.
  this->SetLines({"a=1", "B=2=x", "plain", "=empty", "c="});
  const TLines names{"a", "B", "", "", "c"};
  const TLines values{"1", "2=x", "", "empty", ""};
  for (Integer i = 0; i < list.GetCount(); ++i) {
    EXPECT_EQ(this->U(list.GetName(i)), names[i]) << i;
    EXPECT_EQ(this->U(list.GetValueFromIndex(i)), values[i]) << i;
  }
  EXPECT_EQ(this->U(list.GetValue(this->S("b"))), "2=x") << "names compare ignoring case";
  EXPECT_EQ(list.IndexOfName(this->S("C")), 4);
  EXPECT_EQ(list.IndexOfName(this->S("plain")), -1) << "a line without separator has no name";
  // Looking up the empty name skips "plain" at index 2 and finds "=empty" at 3, so a missing
  // separator is not the same as an empty name.
  EXPECT_EQ(list.IndexOfName(this->S("")), 3);
  EXPECT_EQ(this->U(list.GetValue(this->S("missing"))), "");

  // SetValue finds the line by name and rewrites it with the spelling it was given, turning "a=1"
  // into "A=9". An unknown name is appended. An empty value deletes the line, as happens to
  // "B=2=x", and does nothing when the name does not exist.
  list.SetValue(this->S("A"), this->S("9"));
  list.SetValue(this->S("new"), this->S("v"));
  list.SetValue(this->S("b"), this->S(""));
  list.SetValue(this->S("nothing"), this->S(""));
  EXPECT_EQ(this->Lines(), (TLines{"A=9", "plain", "=empty", "c=", "new=v"}));

  // Setting by index differs from setting by name: an empty value leaves "A=" in place instead of
  // deleting the line. A line without separator becomes the name, so "plain" turns into "plain=1".
  list.SetValueFromIndex(1, this->S("1"));
  list.SetValueFromIndex(0, this->S(""));
  list.SetValueFromIndex(3, this->S("x=y"));
  EXPECT_EQ(this->Lines(), (TLines{"A=", "plain=1", "=empty", "c=x=y", "new=v"}))
      << "setting a value keeps the line and its name";

  list.SetCaseSensitive(true);
  // The line at index 0 is now "A=", so only the capital letter matches once case counts.
  EXPECT_EQ(list.IndexOfName(this->S("a")), -1);
  EXPECT_EQ(list.IndexOfName(this->S("A")), 0);
}

TYPED_TEST(StringListTest, NameValueSeparatorMayBeAnyCharacter) {
  auto& list = this->FList;
  // The arrow takes three bytes in UTF-8, so an 8-bit list has to search for a sequence, not a
  // single char. The equals sign is an ordinary character from here on and may be part of a name.
  list.SetNameValueSeparator(u'\u2192');  // →
  this->SetLines({"k\u2192v", "\u00E9=x\u2192y"});
  EXPECT_EQ(this->U(list.GetName(1)), "\u00E9=x");
  EXPECT_EQ(this->U(list.GetValue(this->S("k"))), "v");
  // Ignoring case reaches beyond ASCII: the capital É and X must match the stored "é=x".
  EXPECT_EQ(this->U(list.GetValue(this->S("\u00C9=X"))), "y");
  list.SetValue(this->S("n"), this->S("1"));
  EXPECT_EQ(this->Lines().back(), "n\u21921");
}

TYPED_TEST(StringListTest, DelimitedTextRoundTrips) {
  auto& list = this->FList;
  // A line holding the delimiter or the quote character is quoted in both modes, with inner quotes
  // doubled. A space or tab forces quotes only in the default mode, because the strict reader does
  // not split there. A single empty line is written as two quotes to keep it apart from an empty
  // list, whose text is empty; among other lines it needs none.
  struct TCase {
    TLines Lines;
    std::string Text;        // as written by default
    std::string StrictText;  // as written with StrictDelimiter
  } cases[] = {
      {{}, "", ""},
      {{"a", "b", "c"}, "a,b,c", "a,b,c"},
      {{"x,y"}, "\"x,y\"", "\"x,y\""},
      {{"a b", "c"}, "\"a b\",c", "a b,c"},
      {{" lead", "tab\there"}, "\" lead\",\"tab\there\"", " lead,tab\there"},
      {{"say \"hi\""}, "\"say \"\"hi\"\"\"", "\"say \"\"hi\"\"\""},
      {{"\"q"}, "\"\"\"q\"", "\"\"\"q\""},
      {{""}, "\"\"", "\"\""},
      {{"a", "", "b"}, "a,,b", "a,,b"},
      {{"a", ""}, "a,", "a,"},
      {{"", ""}, ",", ","},
      {{"", "a"}, ",a", ",a"},
      {{"caf\u00E9", "\u20AC"}, "caf\u00E9,\u20AC", "caf\u00E9,\u20AC"},
  };
  for (bool strict : {false, true}) {
    list.SetStrictDelimiter(strict);
    for (const TCase& c : cases) {
      const std::string& text = strict ? c.StrictText : c.Text;
      SCOPED_TRACE(text);
      this->SetLines(c.Lines);
      EXPECT_EQ(this->U(list.GetDelimitedText()), text);
      // Seeded with a line that must vanish, so the reading has to replace the contents. This
      // matters most for the empty text, which must leave no lines.
      this->SetLines({"old"});
      list.SetDelimitedText(this->S(text));
      EXPECT_EQ(this->Lines(), c.Lines);
    }
  }
}

TYPED_TEST(StringListTest, DelimitedTextReading) {
  auto& list = this->FList;
  // Without strict mode a run of blanks separates items, so "a b  c" gives three. A closing quote
  // ends its item even when no delimiter follows: "ab" directly before c yields two lines. An
  // unclosed quote takes the rest of the text, and a delimiter at the end announces one more,
  // empty item. In strict mode blanks are content, so the space between the closing quote and the
  // comma becomes a line of its own.
  struct TCase {
    bool Strict;
    std::string Text;
    TLines Lines;
  } cases[] = {
      {false, "a b  c", {"a", "b", "c"}},
      {false, "  a , b ", {"a", "b"}},
      {false, "a,\"b\"\"c\",d", {"a", "b\"c", "d"}},
      {false, "\"ab\"c,d", {"ab", "c", "d"}},
      {false, "\"unclosed", {"unclosed"}},
      {false, "\"ends in quote\"\"", {"ends in quote\""}},
      {false, "a, ", {"a", ""}},
      {true, "  a , b ", {"  a ", " b "}},
      {true, "\"a\" ,b", {"a", " ", "b"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    list.SetStrictDelimiter(c.Strict);
    list.SetDelimitedText(this->S(c.Text));
    EXPECT_EQ(this->Lines(), c.Lines);
  }
}

TYPED_TEST(StringListTest, CommaTextIgnoresTheListsDelimiterAndQuote) {
  auto& list = this->FList;
  list.SetDelimiter(u';');
  list.SetQuoteChar(u'\'');
  list.SetStrictDelimiter(true);
  // Read with comma and double quote despite the settings above. The item "b c" ends at its
  // closing quote, and since the semicolon is no delimiter here, it starts the next item, ";d".
  list.SetCommaText(this->S("a,\"b c\";d"));
  EXPECT_EQ(this->Lines(), (TLines{"a", "b c", ";d"}));
  EXPECT_EQ(this->U(list.GetCommaText()), "a,\"b c\",;d");
  // The comma text calls leave the list's own settings in force. With the semicolon as delimiter
  // and strict mode on, "b c" needs no quotes, while ";d" holds the delimiter and gets single
  // quotes.
  EXPECT_EQ(this->U(list.GetDelimitedText()), "a;b c;';d'");
}

// Separators beyond ASCII are multi-byte in 8-bit lists; a character that shares their lead
// byte (U+00A2 and U+00A7 both begin with 0xC2) must not be taken for them.
TYPED_TEST(StringListTest, DelimiterAndQuoteMayBeAnyCharacter) {
  auto& list = this->FList;
  list.SetDelimiter(u'\u00A7');  // §
  list.SetQuoteChar(u'\u00A4');  // ¤
  const TLines lines{"a\u00A7b", "\u00A2", "\u00A4x", "y"};
  this->SetLines(lines);
  // The first line is quoted because it contains the delimiter, and the third because it begins
  // with the quote character, which is doubled inside. The cent sign stands bare: a match on the
  // lead byte alone would have quoted it or split the text there.
  const std::string text = "\u00A4a\u00A7b\u00A4\u00A7\u00A2\u00A7\u00A4\u00A4\u00A4x\u00A4\u00A7y";
  EXPECT_EQ(this->U(list.GetDelimitedText()), text);
  list.SetDelimitedText(this->S(text));
  EXPECT_EQ(this->Lines(), lines);
}

// A delimiter or quote character that is a blank or control character keeps its role where
// blanks around items are passed over, so what the list writes reads back.
TYPED_TEST(StringListTest, ABlankDelimiterOrQuoteIsNotPassedOverAsABlank) {
  auto& list = this->FList;
  // In the first row two adjacent tabs and a tab at the end stand for empty lines, which would be
  // lost if tabs were skipped as blanks. In the second a leading space marks an empty first line.
  // In the third the space is the quote character, so "a b" is wrapped in spaces and its inner
  // space is doubled.
  struct TCase {
    WideChar Delimiter;
    WideChar Quote;
    TLines Lines;
    std::string Text;
  } cases[] = {
      {u'\t', u'"', {"a", "", "b", ""}, "a\t\tb\t"},
      {u' ', u'"', {"", "x y"}, " \"x y\""},
      {u',', u' ', {"a b", "c"}, " a  b ,c"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    list.SetDelimiter(c.Delimiter);
    list.SetQuoteChar(c.Quote);
    this->SetLines(c.Lines);
    EXPECT_EQ(this->U(list.GetDelimitedText()), c.Text);
    this->SetLines({"old"});
    list.SetDelimitedText(this->S(c.Text));
    EXPECT_EQ(this->Lines(), c.Lines);
  }
}

TYPED_TEST(StringListTest, TextEndsEveryLineAndReadsBackTheSameLines) {
  auto& list = this->FList;
  this->SetLines({"a", "", "b"});
  EXPECT_EQ(this->U(list.GetText()), "a\r\n\r\nb\r\n");
  // LF, CR LF and CR each end a line, even mixed in one text, and the final CR does not open an
  // extra empty line.
  list.SetText(this->S("x\ny\r\nz\r"));
  EXPECT_EQ(this->Lines(), (TLines{"x", "y", "z"}));
  // Empty lines at the edges are the hard cases. No lines give an empty text, while one empty line
  // gives a lone CR LF, and the two must stay distinct when read back.
  for (const TLines& lines : {TLines{}, TLines{""}, TLines{"a", ""}, TLines{"", "", "b"}}) {
    this->SetLines(lines);
    list.SetText(list.GetText());
    EXPECT_EQ(this->Lines(), lines);
  }
}

TYPED_TEST(StringListTest, StreamsHoldUtf8LinesEndingInCrLf) {
  auto& list = this->FList;
  this->SetLines({"a", "caf\u00E9"});
  TMemoryStream stream;
  // Bytes already in the stream show that saving starts at the current position and leaves what
  // precedes it alone.
  stream.WriteBuffer("head", 4);
  list.SaveToStream(stream);
  EXPECT_EQ(std::string(static_cast<const char*>(stream.GetMemory()), stream.GetSize()),
            "heada\r\ncaf\xC3\xA9\r\n");

  // Saving left the position at the end. Loading reads from the current position, so it has to go
  // back to just behind "head", or the prefix would become part of the first line.
  stream.SetPosition(4);
  TypeParam loaded;
  loaded.Add(this->S("replaced"));
  loaded.LoadFromStream(stream);
  EXPECT_EQ(this->Lines(loaded), (TLines{"a", "caf\u00E9"}));
}

// A first line that begins with U+FEFF, the byte-order mark's character, is written after a
// mark of its own, so that loading drops only that mark.
TYPED_TEST(StringListTest, ALeadingByteOrderMarkCharacterSurvivesAStream) {
  auto& list = this->FList;
  const TLines lines{"\uFEFFfirst", "\uFEFF"};
  this->SetLines(lines);
  TMemoryStream stream;
  list.SaveToStream(stream);
  // The first three bytes are the mark and the next three are the line's own character; the second
  // line has its character only once. The literal is split before "first" because f is a hex digit
  // and would otherwise be taken into the escape.
  EXPECT_EQ(std::string(static_cast<const char*>(stream.GetMemory()), stream.GetSize()),
            "\xEF\xBB\xBF\xEF\xBB\xBF"
            "first\r\n\xEF\xBB\xBF\r\n");
  stream.SetPosition(0);
  TypeParam loaded;
  loaded.LoadFromStream(stream);
  EXPECT_EQ(this->Lines(loaded), lines);
}

// However long, the list reaches the stream as its text: a mark only before the first line,
// none before a later line that begins with U+FEFF.
TYPED_TEST(StringListTest, ALongListStreamsAsItsText) {
  TLines lines{"\uFEFFfirst"};
  for (int i = 0; i < 20000; ++i) lines.push_back("line " + std::to_string(i) + " caf\u00E9");
  // Deep inside the list, so a writer that handed the text over in pieces and marked each piece by
  // itself would show up here.
  lines[12345] = "\uFEFFinside";
  this->SetLines(lines);
  TMemoryStream stream;
  this->FList.SaveToStream(stream);
  std::string expected = "\xEF\xBB\xBF";
  for (const std::string& line : lines) expected += line + "\r\n";
  EXPECT_EQ(std::string(static_cast<const char*>(stream.GetMemory()), stream.GetSize()), expected);
}

TYPED_TEST(StringListTest, FilesAreReplacedAndReadBack) {
  wextest::TTempFolder folder;
  const std::string name = folder.Path("lines.txt");
  auto& list = this->FList;
  this->SetLines({"first", "", "\u20AC last"});
  // An existing file with other content must be replaced as a whole.
  wextest::WriteFileBytes(name, "old");
  list.SaveToFile(name);
  EXPECT_EQ(wextest::ReadFileBytes(name), "first\r\n\r\n\xE2\x82\xAC last\r\n");
  // Saving must leave no other entry behind in the folder.
  EXPECT_EQ(folder.Entries(), "lines.txt");

  // Each file holds the same three lines in a different encoding with different line ends. The
  // UTF-16 texts contain zero bytes, which would end a plain literal early, so their length is
  // given: 2 bytes of mark and 14 characters of 2 bytes make 30.
  struct TCase {
    const char* Name;
    std::string Bytes;
  } files[] = {
      {"UTF-8, LF and CR", "one\ntwo\rthree"},
      {"UTF-8 mark, CR LF", "\xEF\xBB\xBFone\r\ntwo\r\nthree\r\n"},
      {"UTF-16 LE, mixed",
       std::string("\xFF\xFEo\0n\0e\0\r\0\n\0t\0w\0o\0\n\0t\0h\0r\0e\0e\0", 30)},
      {"UTF-16 BE", std::string("\xFE\xFF\0o\0n\0e\0\r\0t\0w\0o\0\r\0\n\0t\0h\0r\0e\0e", 30)},
  };
  for (const TCase& file : files) {
    wextest::WriteFileBytes(name, file.Bytes);
    list.LoadFromFile(name);
    EXPECT_EQ(this->Lines(), (TLines{"one", "two", "three"})) << file.Name;
  }
  // The byte E9 opens a three-byte UTF-8 sequence, but a CR follows, so the file cannot be UTF-8.
  wextest::WriteFileBytes(name, "caf\xE9\r\n");
  list.LoadFromFile(name);
  EXPECT_EQ(this->Lines(), TLines{"caf\u00E9"}) << "not UTF-8: read as Windows-1252";
}

TYPED_TEST(StringListTest, FileErrorsLeaveLinesAndFilesAlone) {
  wextest::TTempFolder folder;
  auto& list = this->FList;
  this->SetLines({"kept"});
  const std::string missing = folder.Path("missing.txt");
  EXPECT_THROW_MSG(list.LoadFromFile(missing), EFOpenError,
                   "Cannot open file \"" + missing + "\". No such file or directory");
  // The file has to be opened before the old lines are cleared; otherwise a failed load would
  // empty the list.
  EXPECT_EQ(this->Lines(), TLines{"kept"});

  const std::string sub = folder.Path("sub");
  std::filesystem::create_directory(sub);
  // A directory already has this name, so creating the file fails, and the folder must hold just
  // that directory afterwards.
  EXPECT_THROW_MSG(list.SaveToFile(sub), EFCreateError,
                   "Cannot create file \"" + sub + "\". Is a directory");
  EXPECT_EQ(folder.Entries(), "sub");
}

TYPED_TEST(StringListTest, SortedListsKeepTheirOrder) {
  auto& list = this->FList;
  this->SetLines({"b", "C", "a", "10", "9"});
  list.SetSorted(true);
  // Lines compare as text, not as numbers, so "10" comes before "9". Case is ignored, which puts
  // "C" last.
  EXPECT_EQ(this->Lines(), (TLines{"10", "9", "a", "b", "C"}));
  // Add on a sorted list picks the place itself and returns it, so callers cannot assume that the
  // new line is the last one.
  EXPECT_EQ(list.Add(this->S("B")), 4) << "after its equal";
  EXPECT_EQ(list.Add(this->S("0")), 0);
  EXPECT_EQ(this->Lines(), (TLines{"0", "10", "9", "a", "b", "B", "C"}));

  Integer index = -1;
  EXPECT_TRUE(list.Find(this->S("B"), index));
  EXPECT_EQ(index, 4) << "the first of equal lines";
  // When nothing matches, Find still sets the index, to the place where the line would be
  // inserted: "bb" belongs before "C", at 6.
  EXPECT_FALSE(list.Find(this->S("bb"), index));
  EXPECT_EQ(index, 6);
  EXPECT_EQ(list.IndexOf(this->S("c")), 6);
  EXPECT_EQ(list.IndexOf(this->S("d")), -1);

  // Duplicates are judged by the list's comparison, so "A" equals the "a" at index 3. When
  // ignoring, Add returns that index and the count stays at 7; with dupError it throws.
  list.SetDuplicates(dupIgnore);
  EXPECT_EQ(list.Add(this->S("A")), 3);
  EXPECT_EQ(list.GetCount(), 7);
  list.SetDuplicates(dupError);
  EXPECT_THROW_MSG(list.Add(this->S("a")), EListError, "String list does not allow duplicates");
  EXPECT_EQ(list.GetCount(), 7);

  const typename TestFixture::TString x = this->S("x");
  // Each of these calls lets the caller decide a line's place or content, which could break the
  // order that Find relies on, so all are refused while the list is sorted.
  for (const std::function<void()>& call : std::vector<std::function<void()>>{
           [&] { list.Insert(0, x); }, [&] { list.InsertObject(0, x, nullptr); },
           [&] { list.Put(0, x); }, [&] { list.Move(0, 1); }, [&] { list.Exchange(0, 1); },
           [&] { list.CustomSort([](TypeParam&, Integer, Integer) { return 0; }); }}) {
    EXPECT_THROW_MSG(call(), EListError, "Operation not allowed on sorted list");
  }
  EXPECT_EQ(this->Lines(), (TLines{"0", "10", "9", "a", "b", "B", "C"}));

  list.SetSorted(false);
  EXPECT_THROW_MSG(list.Find(x, index), EListError, "Operation requires a sorted list");
}

TYPED_TEST(StringListTest, CaseSensitivityChangesComparisonAndResorts) {
  auto& list = this->FList;
  this->SetLines({"B", "a", "A", "b"});
  list.SetSorted(true);
  EXPECT_EQ(this->Lines(), (TLines{"a", "A", "B", "b"})) << "equal ignoring case: order kept";
  // Changing the setting re-sorts at once, since the old order may be wrong under the new
  // comparison. Letters still go together with lower case first, unlike byte order, which would
  // put both capitals in front.
  list.SetCaseSensitive(true);
  EXPECT_EQ(this->Lines(), (TLines{"a", "A", "b", "B"}));
  Integer index = -1;
  EXPECT_TRUE(list.Find(this->S("B"), index));
  EXPECT_EQ(index, 3);
  EXPECT_EQ(list.IndexOf(this->S("b")), 2);
}

TYPED_TEST(StringListTest, CustomSortIsStableAndSurvivesAnyComparison) {
  auto& list = this->FList;
  this->SetLines({"ccc", "a", "bb", "d", "ee"});
  list.CustomSort([](TypeParam& List, Integer A, Integer B) {
    // The sizes are cast before subtracting, because an unsigned difference would wrap instead of
    // going negative. Lines of equal length keep their earlier order: "a" before "d", "bb" before
    // "ee".
    return static_cast<int>(List.Get(A).size()) - static_cast<int>(List.Get(B).size());
  });
  EXPECT_EQ(this->Lines(), (TLines{"a", "d", "bb", "ee", "ccc"}));

  unsigned seed = 1;
  // Gives repeatable but contradictory answers of -1, 0 or 1. Unsigned arithmetic wraps by
  // definition, so the sequence is well defined. The resulting order is unspecified, and the lines
  // are therefore sorted before the check that none was lost or doubled.
  list.CustomSort([&](TypeParam&, Integer, Integer) {
    seed = seed * 1103515245 + 12345;
    return static_cast<int>(seed >> 16) % 3 - 1;
  });
  TLines lines = this->Lines();
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (TLines{"a", "bb", "ccc", "d", "ee"})) << "every line is still there once";

  this->RecordEvents();
  const TLines before = this->Lines();
  // An exception from the comparison must pass through with the order untouched. The empty log
  // shows that not even the changing event is fired before the comparisons have finished.
  EXPECT_THROW_MSG(
      list.CustomSort([](TypeParam&, Integer, Integer) -> int { throw EAbort("stop"); }), EAbort,
      "stop");
  EXPECT_EQ(this->Lines(), before);
  EXPECT_TRUE(this->TakeEvents().empty());
}

TYPED_TEST(StringListTest, AnOwningListFreesTheObjectsItDrops) {
  int destroyed = 0;
  auto owned = [&] { return new TTracked(destroyed); };
  {
    TypeParam list(true);
    for (const char* line : {"a", "b", "c", "d"}) list.AddObject(this->S(line), owned());
    list.Move(0, 3);
    list.Exchange(0, 1);
    list.Put(0, this->S("x"));
    // The comparison uses positions, not texts, and so asks for the reverse order. Moving,
    // swapping, replacing a text and sorting must all carry the object along without freeing it.
    list.CustomSort([](TypeParam&, Integer A, Integer B) { return B - A; });
    EXPECT_EQ(destroyed, 0) << "rearranging frees nothing";
    list.Delete(0);
    EXPECT_EQ(destroyed, 1);
    TObject* kept = list.GetObject(0);
    list.PutObject(0, kept);
    EXPECT_EQ(destroyed, 1) << "putting the same object back keeps it";
    // Replacing frees the old object, and so does putting null at index 1. Of the three lines left
    // after Delete, two still hold objects, so Clear takes the count from 3 to 5.
    list.PutObject(0, owned());
    EXPECT_EQ(destroyed, 2);
    list.PutObject(1, nullptr);
    EXPECT_EQ(destroyed, 3);
    list.Clear();
    EXPECT_EQ(destroyed, 5);
    list.AddObject(this->S("e"), owned());
    list.SetSorted(true);
    list.SetDuplicates(dupIgnore);
    // Lives on the stack, so the list must not delete it. Since Add refuses it as a duplicate of
    // "e", ownership never passes to the list.
    TTracked duplicate(destroyed);
    EXPECT_EQ(list.AddObject(this->S("E"), &duplicate), 0);
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(destroyed, 5) << "a dropped duplicate stays the caller's";
  }
  EXPECT_EQ(destroyed, 7) << "the list frees its last object; the caller's duplicate goes too";

  destroyed = 0;
  TTracked object(destroyed);
  {
    TypeParam list;
    list.AddObject(this->S("a"), &object);
    list.Delete(0);
    // Adding the same object again after Delete only makes sense if the list left it alive. It is
    // still in scope at the final check, so the count must be 0.
    list.AddObject(this->S("a"), &object);
  }
  EXPECT_EQ(destroyed, 0) << "a list without OwnsObjects frees nothing";
}

TYPED_TEST(StringListTest, ChangeEventsFireOncePerChange) {
  auto& list = this->FList;
  this->RecordEvents();
  list.Add(this->S("a"));
  list.Put(0, this->S("b"));
  list.Delete(0);
  list.Clear();  // nothing to clear: no change
  // Each of the three real changes gives one pair, with the count before and after: Add goes from
  // 0 to 1, Put stays at 1, and Delete goes from 1 to 0.
  EXPECT_EQ(this->TakeEvents(), (std::vector<std::string>{"changing 0", "change 1", "changing 1",
                                                          "change 1", "changing 1", "change 0"}));

  EXPECT_THROW(list.Delete(0), EListError);
  // Turning on sorting for an empty list moves nothing and must not fire either; the check below
  // covers it too.
  list.SetSorted(true);
  EXPECT_THROW(list.Insert(0, this->S("x")), EListError);
  EXPECT_TRUE(this->TakeEvents().empty()) << "a refused change fires nothing";
}

TYPED_TEST(StringListTest, UpdatesCoalesceChangeEvents) {
  auto& list = this->FList;
  this->RecordEvents();
  // Updates nest. The changing event comes once, while the list is still empty, and the change
  // event waits until the outermost EndUpdate brings the count to 0. By then two lines were added
  // and one deleted, so it sees 1.
  list.BeginUpdate();
  EXPECT_EQ(list.GetUpdateCount(), 1);
  list.Add(this->S("a"));
  list.BeginUpdate();
  list.Add(this->S("b"));
  list.Delete(0);
  list.EndUpdate();
  EXPECT_EQ(list.GetUpdateCount(), 1);
  EXPECT_EQ(this->TakeEvents(), std::vector<std::string>{"changing 0"});
  list.EndUpdate();
  EXPECT_EQ(list.GetUpdateCount(), 0);
  EXPECT_EQ(this->TakeEvents(), std::vector<std::string>{"change 1"});
  // The count must not go below zero, or the next BeginUpdate would fail to hold events back.
  list.EndUpdate();
  EXPECT_EQ(list.GetUpdateCount(), 0) << "an unbalanced EndUpdate does nothing";
  EXPECT_TRUE(this->TakeEvents().empty());

  TypeParam source;
  source.Add(this->S("s"));
  TMemoryStream stream;
  source.SaveToStream(stream);
  // The calls run in sequence on the same list, each starting from what the last one left. Loading
  // rewinds the stream first, because saving left it at its end.
  const std::vector<std::pair<const char*, std::function<void()>>> batches = {
      {"SetText", [&] { list.SetText(this->S("x\r\ny\r\n")); }},
      {"SetDelimitedText", [&] { list.SetDelimitedText(this->S("a,b,c")); }},
      {"SetCommaText", [&] { list.SetCommaText(this->S("c,a,b")); }},
      {"AddStrings", [&] { list.AddStrings(source); }},
      {"Assign", [&] { list.Assign(&source); }},
      {"LoadFromStream", [&] { stream.SetPosition(0), list.LoadFromStream(stream); }},
  };
  for (const auto& [name, call] : batches) {
    // Read before the call, since the changing event must report the old count: SetText goes from
    // 1 line to 2, and SetDelimitedText then from 2 to 3.
    const Integer before = list.GetCount();
    call();
    EXPECT_EQ(this->TakeEvents(),
              (std::vector<std::string>{"changing " + std::to_string(before),
                                        "change " + std::to_string(list.GetCount())}))
        << name;
  }

  this->SetLines({"b", "a"});
  // Drops the events of SetLines, so that only those of Sort are compared.
  this->TakeEvents();
  list.Sort();
  EXPECT_EQ(this->TakeEvents(), (std::vector<std::string>{"changing 2", "change 2"}));
}

TYPED_TEST(StringListTest, AssignCopiesLinesObjectsAndSettings) {
  TObject object;
  TypeParam source;
  source.SetDelimiter(u';');
  source.SetQuoteChar(u'\'');
  source.SetNameValueSeparator(u':');
  source.SetStrictDelimiter(true);
  source.AddObject(this->S("b:1"), &object);
  source.Add(this->S("A:2"));
  source.SetCaseSensitive(true);
  // Sorting moves "A:2" to the front and the line with the object to index 1, where the copy is
  // expected to have it.
  source.SetSorted(true);
  source.SetDuplicates(dupError);

  auto& list = this->FList;
  this->SetLines({"old"});
  this->RecordEvents();
  list.Assign(&source);
  // Settings, lines and objects all arrive within a single pair of events.
  EXPECT_EQ(this->TakeEvents(), (std::vector<std::string>{"changing 1", "change 2"}));
  EXPECT_EQ(this->Lines(), (TLines{"A:2", "b:1"}));
  EXPECT_EQ(list.GetObject(1), &object);
  EXPECT_EQ(list.GetDelimiter(), u';');
  EXPECT_EQ(list.GetQuoteChar(), u'\'');
  EXPECT_EQ(list.GetNameValueSeparator(), u':');
  EXPECT_TRUE(list.GetStrictDelimiter());
  EXPECT_TRUE(list.GetSorted());
  EXPECT_TRUE(list.GetCaseSensitive());
  EXPECT_EQ(list.GetDuplicates(), dupError);
  // This lookup succeeds only if the colon was copied as the name separator.
  EXPECT_EQ(this->U(list.GetValue(this->S("A"))), "2");

  // Clearing the target before copying would destroy the source here, so self-assignment needs its
  // own handling.
  list.Assign(&list);
  EXPECT_EQ(this->Lines(), (TLines{"A:2", "b:1"})) << "assigning a list to itself keeps it";
}

TYPED_TEST(StringListTest, AssignRefusesWhatIsNotAList) {
  TPersistent other;
  // The message contains the class name, which differs between the two kinds, so it is taken from
  // the list at run time.
  const std::string name = this->FList.ClassName();
  EXPECT_THROW_MSG(this->FList.Assign(nullptr), EConvertError, "Cannot assign a nil to a " + name);
  EXPECT_THROW_MSG(this->FList.Assign(&other), EConvertError,
                   "Cannot assign a TPersistent to a " + name);
}

TYPED_TEST(StringListTest, AnOwningListNeverTakesTheObjectsAnotherOwningListKeeps) {
  constexpr const char* refused =
      "Cannot assign the objects of a string list that owns them to another that owns its objects";
  int destroyed = 0;
  {
    TypeParam list(true);
    auto* mine = new TTracked(destroyed);
    list.AddObject(this->S("mine"), mine);
    TypeParam owning(true);
    // The first line has no object, so the refusal cannot be decided from that line alone; the
    // object sits on the second.
    owning.Add(this->S("text only"));
    owning.AddObject(this->S("kept"), new TTracked(destroyed));
    EXPECT_THROW_MSG(list.Assign(&owning), EStringListError, refused);
    // The refusal comes before anything is dropped, so the list still has its line and its object.
    EXPECT_EQ(this->Lines(list), (TLines{"mine"}));
    EXPECT_EQ(list.GetObject(0), mine);
    list.Assign(&list);  // itself: nothing changes

    // An owning list without objects, or a list that does not own its objects, may be
    // assigned; the objects of the latter become this list's.
    TypeParam linesOnly(true);
    linesOnly.Add(this->S("plain"));
    list.Assign(&linesOnly);
    EXPECT_EQ(this->Lines(list), (TLines{"plain"}));
    // Taking over the new lines dropped "mine", which this list owned.
    EXPECT_EQ(destroyed, 1);
    TypeParam lending;
    auto* lent = new TTracked(destroyed);
    lending.AddObject(this->S("lent"), lent);
    // From here on the owning list frees the object, while the lending list still points to it but
    // never frees it.
    list.Assign(&lending);
    EXPECT_EQ(list.GetObject(0), lent);
    // A list that does not own its objects shares those of an owning list, which keeps them.
    TypeParam borrowing;
    borrowing.Assign(&owning);
    EXPECT_EQ(borrowing.GetObject(1), owning.GetObject(1));
    EXPECT_EQ(destroyed, 1);
  }
  // The three are "mine", freed on assignment, and "lent" and "kept", freed when their owning
  // lists go out of scope. The borrowing list adds nothing to the count.
  EXPECT_EQ(destroyed, 3) << "each object freed once, by the list that owns it";
}

// The rule holds across the kinds: each would free the other's objects as its own.
TEST(StringLists, AnOwningListRefusesTheObjectsOfAnOwningListOfTheOtherKind) {
  constexpr const char* refused =
      "Cannot assign the objects of a string list that owns them to another that owns its objects";
  TStringList narrow(true);
  narrow.AddObject("a", new TObject);
  TWideStringList wide(true);
  wide.AddObject(u"b", new TObject);
  EXPECT_THROW_MSG(wide.Assign(&narrow), EStringListError, refused);
  EXPECT_THROW_MSG(narrow.Assign(&wide), EStringListError, refused);
  // Both targets keep their own line, so the check runs before the old contents are cleared in
  // either direction.
  EXPECT_EQ(narrow.GetText(), "a\r\n");
  EXPECT_EQ(wide.GetText(), u"b\r\n");
}

// Converting between the kinds keeps every character, those beyond the BMP included.
TEST(StringLists, AssignConvertsBetweenTheKinds) {
  TStringList narrow;
  narrow.Add("caf\u00E9");
  // This character takes four bytes in UTF-8 and a surrogate pair in UTF-16, so converting unit by
  // unit would break it.
  narrow.Add("\U0001F600=smile");
  TWideStringList wide;
  wide.Assign(&narrow);
  // An assertion that ends the test, because the reads below need both lines to exist.
  ASSERT_EQ(wide.GetCount(), 2);
  EXPECT_EQ(wide.Get(0), u"caf\u00E9");
  EXPECT_EQ(wide.GetValue(u"\U0001F600"), u"smile");

  wide.Add(u"\u20AC");
  narrow.Assign(&wide);
  EXPECT_EQ(narrow.GetText(), "caf\u00E9\r\n\U0001F600=smile\r\n\u20AC\r\n");
}

TEST(StringLists, ClassesKnowTheirPlace) {
  TStringList narrow;
  TWideStringList wide;
  EXPECT_EQ(narrow.ClassName(), "TStringList");
  EXPECT_EQ(wide.ClassName(), "TWideStringList");
  EXPECT_TRUE(Is<TStrings>(&narrow));
  EXPECT_TRUE(Is<TPersistent>(&narrow));
  // The two kinds are separate branches below TPersistent, so a narrow list is not a wide one even
  // though both behave alike.
  EXPECT_FALSE(Is<TWideStrings>(&narrow));
  EXPECT_TRUE(Is<TWideStrings>(&wide));
  EXPECT_EQ(TStrings::StaticClass()->ClassParent(), TPersistent::StaticClass());
  // Creates a list through its class reference, without naming the type in a new expression. The
  // caller owns the result and deletes it through TObject's virtual destructor.
  std::unique_ptr<TObject> made(TStringList::StaticClass()->Create());
  EXPECT_TRUE(Is<TStringList>(made.get()));
}

}  // namespace
