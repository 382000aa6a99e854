/*
 * Checks text functions of two kinds: those that treat only the letters A to Z as having case, and
 * locale-aware ones that follow a collation and the full Unicode case rules, together with small
 * parsers for trimming, field lists, quoting and replacing. Since the collation depends on the
 * locale, its tests mostly state properties such as a consistent order, instead of a complete
 * ranking. They run over pairs or triples from the shared samples, so a text added to kSample is
 * checked at once for order, equality, name hashing and agreement between UTF-8 and UTF-16.
 */
#include "rtl/system/text.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <vector>

#include "rtl/system/exceptions.h"
#include "rtl/system/unicode.h"
#include "testing/expect_throw.h"

namespace rtl {
namespace {

// Reduces a comparison result to -1, 0 or 1, because the tests rely on its sign and not its size:
// -7 gives 0 - 1 = -1. Negating the reduced value also cannot overflow, as negating the lowest int
// would.
int Sign(int Value) { return (Value > 0) - (Value < 0); }

// --- Letters A to Z

TEST(Text, SameTextFoldsOnlyAToZ) {
  const struct {
    std::string_view A, B;
    bool Same;
  } cases[] = {
      {"", "", true},       {"abc", "ABC", true}, {"Name_1", "nAME_1", true}, {"a", "b", false},
      {"ab", "abc", false}, {"É", "é", false},    {"@", "`", false},  // one bit apart, like 'A' and
                                                                      // 'a', but not letters
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.A << " / " << c.B);
    EXPECT_EQ(SameText(c.A, c.B), c.Same);
    EXPECT_EQ(SameText(c.B, c.A), c.Same);
  }
}

// CompareText compares as if A to Z were written a to z; CompareStr by code point.
TEST(Text, CompareTextAndCompareStrOrderByCodePoint) {
  // The underscore (5F) lies between Z (5A) and a (61), so its rank shows which case the letters
  // are folded to: CompareText puts it before A, CompareStr after. The last row separates code
  // points from UTF-16 units, where the surrogates of the emoji would rank below U+FFFD.
  const struct {
    std::string_view A, B;
    int Text, Str;
  } cases[] = {
      {"abc", "abc", 0, 0}, {"ABC", "abc", 0, -1},   {"a", "B", -1, 1}, {"ab", "abc", -1, -1},
      {"b", "A", 1, 1},     {"_", "a", -1, -1},      {"_", "A", -1, 1}, {"é", "z", 1, 1},
      {"É", "é", -1, -1},   {"\uFFFD", "😀", -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.A << " / " << c.B);
    EXPECT_EQ(Sign(CompareText(c.A, c.B)), c.Text);
    EXPECT_EQ(Sign(CompareText(c.B, c.A)), -c.Text);
    EXPECT_EQ(Sign(CompareStr(c.A, c.B)), c.Str);
    EXPECT_EQ(Sign(CompareStr(c.B, c.A)), -c.Str);
  }
}

TEST(Text, UpperCaseAndLowerCaseChangeOnlyAToZ) {
  EXPECT_EQ(UpperCase("abc-XYZ 09 é"), "ABC-XYZ 09 é");
  EXPECT_EQ(LowerCase("ABC-xyz 09 É"), "abc-xyz 09 É");
}

// --- Locale-aware comparison: what holds in every locale

// Texts that differ in letter case alone.
const struct {
  const char* Name;
  // Simple one-to-one upper-casing and lower-casing is not enough for these pairs. The digraph
  // appears in lower and title case, and the Greek word ends in a final sigma, which shares its
  // capital with the ordinary one.
  std::string_view A, B;
} kCaseVariants[] = {
    {"ASCII", "abc", "ABC"}, {"accented", "été", "ÉTÉ"},      {"sharp s", "straße", "STRAẞE"},
    {"digraph", "ǆ", "ǅ"},   {"final sigma", "όσος", "ΌΣΟΣ"},
};

TEST(Text, AnsiCompareTextIgnoresCaseOnlyDifferences) {
  for (const auto& c : kCaseVariants) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(AnsiCompareText(c.A, c.B), 0);
    EXPECT_EQ(AnsiCompareText(Utf8ToUtf16(c.A), Utf8ToUtf16(c.B)), 0);
    EXPECT_TRUE(AnsiSameText(c.A, c.B));
    EXPECT_TRUE(AnsiSameText(Utf8ToUtf16(c.A), Utf8ToUtf16(c.B)));
    // The case-sensitive comparison must still tell the variants apart, in both encodings.
    EXPECT_NE(AnsiCompareStr(c.A, c.B), 0);
    EXPECT_NE(AnsiCompareStr(Utf8ToUtf16(c.A), Utf8ToUtf16(c.B)), 0);
    EXPECT_FALSE(AnsiSameStr(c.A, c.B));
  }
}

// Ignoring case does not mean ignoring accents: an accented letter is a different letter here,
// even when its base letter matches.
TEST(Text, AnsiComparisonsKeepAccentsApart) {
  EXPECT_NE(AnsiCompareText("é", "e"), 0);
  EXPECT_NE(AnsiCompareText("É", "E"), 0);
  EXPECT_FALSE(AnsiSameText("résumé", "RESUME"));
}

TEST(Text, AnsiComparisonsRankLettersAlphabeticallyAcrossCase) {
  // The unary plus turns each lambda into a plain function pointer; without it the two would have
  // different types and could not share one list. The lambdas also select the UTF-8 overloads.
  for (const auto compare :
       {+[](std::string_view A, std::string_view B) { return AnsiCompareText(A, B); },
        +[](std::string_view A, std::string_view B) { return AnsiCompareStr(A, B); }}) {
    // Code point order would put B (66) before a (97). Alphabetical order has to hold first, with
    // case deciding at most between otherwise equal letters.
    EXPECT_LT(compare("a", "B"), 0);
    EXPECT_LT(compare("B", "c"), 0);
    EXPECT_LT(compare("a", "c"), 0);
    EXPECT_GT(compare("c", "B"), 0);
    EXPECT_LT(compare("A", "b"), 0);
  }
}

TEST(Text, AnsiComparisonsRankDigitsBeforeLetters) {
  for (const std::string_view digit : {"0", "5", "9"}) {
    for (const std::string_view letter : {"a", "A", "z", "Z", "é"}) {
      SCOPED_TRACE(testing::Message() << digit << " / " << letter);
      EXPECT_LT(AnsiCompareText(digit, letter), 0);
      EXPECT_GT(AnsiCompareText(letter, digit), 0);
      EXPECT_LT(AnsiCompareStr(digit, letter), 0);
    }
  }
}

// Texts chosen to meet every tie-break: case variants, accents, expansions, characters that
// the collation ignores, and code points on both sides of U+FFFF.
// clang-format off
const std::vector<std::string_view> kSample = {
    "", "a", "A", "b", "B", "ab", "aB", "Ab", "AB", "a b", "e", "E", "é", "É",
    "e\u0301",                              // e and a combining acute accent
    "ss", "SS", "Ss", "ß", "ẞ", "straße", "STRASSE", "Strasse", "STRAẞE",
    "1", "10", "2", "-", "_", " ",
    "a\x01", "a\u200B", "a\uFEFF",          // ignorable: a control, zero width space, U+FEFF
    "a\U000E0001",                          // above U+FFFF and ignorable too
    "ǆ", "ǅ", "Ǆ", "ﬁ", "fi", "FI",
    "\u212A", "k", "K",                      // Kelvin sign
    "😀", "\uFFFD", "\uE000",
};
// clang-format on

// Ill-formed UTF-8 still has its place in the order.
const std::vector<std::string_view> kIllFormedSample = {"\xFF", "\xFE", "a\x80", "a\xC3", "A\x80"};

// Tests the properties that sorting and ordered lookup depend on: a text equals itself, swapping
// the arguments flips the sign, and the order carries over from two neighbours to the outer pair.
// The work grows with the cube of the number of texts, so the samples should stay small. A failed
// ASSERT leaves this function at once, which spares a flood of follow-up failures.
template <class Compare>
void ExpectTotalOrder(const std::vector<std::string_view>& Texts, Compare Cmp) {
  for (const auto a : Texts) {
    EXPECT_EQ(Cmp(a, a), 0) << a;
    for (const auto b : Texts) {
      ASSERT_EQ(Sign(Cmp(a, b)), -Sign(Cmp(b, a))) << a << " / " << b;
      for (const auto c : Texts) {
        if (Cmp(a, b) <= 0 && Cmp(b, c) <= 0) {
          ASSERT_LE(Cmp(a, c), 0) << a << " <= " << b << " <= " << c;
          // The check above would accept a below c here. If a equals b and b equals c, then a must
          // equal c as well, or equal texts would not form one group.
          if (Cmp(a, b) == 0 && Cmp(b, c) == 0) {
            ASSERT_EQ(Cmp(a, c), 0) << a << " = " << b << " = " << c;
          }
        }
      }
    }
  }
}

TEST(Text, AnsiComparisonsAreTotalOrders) {
  std::vector<std::string_view> texts = kSample;
  // The ill-formed texts are mixed with the others, so they must also rank consistently against
  // well-formed text, not just among themselves.
  texts.insert(texts.end(), kIllFormedSample.begin(), kIllFormedSample.end());
  ExpectTotalOrder(texts,
                   [](std::string_view A, std::string_view B) { return AnsiCompareText(A, B); });
  ExpectTotalOrder(texts,
                   [](std::string_view A, std::string_view B) { return AnsiCompareStr(A, B); });
}

// AnsiCompareStr leaves no two different texts equal; AnsiCompareText only case variants,
// which lower-case or upper-case alike.
TEST(Text, AnsiComparisonsCallEqualOnlyWhatTheyMust) {
  std::vector<std::string_view> texts = kSample;
  texts.insert(texts.end(), kIllFormedSample.begin(), kIllFormedSample.end());
  for (const auto a : texts) {
    for (const auto b : texts) {
      SCOPED_TRACE(testing::Message() << a << " / " << b);
      // Equality here means identical bytes. The accented e written as one character and as e with
      // a combining accent look the same, yet must not compare equal.
      EXPECT_EQ(AnsiCompareStr(a, b) == 0, a == b);
      EXPECT_EQ(AnsiSameStr(a, b), a == b);
      if (AnsiCompareText(a, b) == 0) {
        // One of the two mappings is enough. The Kelvin sign and K agree in lower case only, and
        // the sharp s and ss in upper case only.
        EXPECT_TRUE(AnsiLowerCase(a) == AnsiLowerCase(b) || AnsiUpperCase(a) == AnsiUpperCase(b));
      }
    }
  }
}

// Names match under their case variants, whatever the locale, and a lookup by name finds them
// only if they hash alike.
TEST(Text, SameNameFoldsCaseAndNameHashAgreesWithIt) {
  for (const auto& c : kCaseVariants) {
    SCOPED_TRACE(c.Name);
    EXPECT_TRUE(SameName(c.A, c.B));
    EXPECT_EQ(NameHash(c.A), NameHash(c.B));
  }
  // The dotless and dotted i of Turkish are letters of their own, under every locale.
  EXPECT_TRUE(SameName("id", "ID"));
  EXPECT_FALSE(SameName("ıd", "ID"));
  EXPECT_FALSE(SameName("résumé", "RESUME"));
  std::vector<std::string_view> texts = kSample;
  texts.insert(texts.end(), kIllFormedSample.begin(), kIllFormedSample.end());
  for (const auto a : texts) {
    for (const auto b : texts) {
      SCOPED_TRACE(testing::Message() << a << " / " << b);
      // The rule runs in one direction: names that match must hash alike, while different names
      // may collide.
      if (SameName(a, b)) {
        EXPECT_EQ(NameHash(a), NameHash(b));
      }
    }
  }
  // A hash that returned a constant would pass the loop above; this pair rules that out.
  EXPECT_NE(NameHash("Name"), NameHash("Nome"));
}

TEST(Text, MessageQuoteEscapesControlCharactersAndCutsLongTexts) {
  // Common controls get their short escape, others a hexadecimal one, and U+0085 is shown by its
  // code point, not by its two bytes. The dots are added when something was cut and do not count
  // towards MaxChars: a limit of 3 turns abcdef into abc and three dots, but leaves abc alone.
  const struct {
    std::string_view Text;
    std::size_t MaxChars;
    std::string_view Quoted;
  } cases[] = {
      {"plain text, ünïcode ✓", 200, "plain text, ünïcode ✓"},
      {"a\rb\nc\td", 200, "a\\rb\\nc\\td"},
      {"\x1b[2J\x7f\u0085", 200, "\\x1B[2J\\x7F\\x85"},
      {"bad \xff byte", 200, "bad \\xFF byte"},
      {"abcdef", 3, "abc..."},
      {"äöüß", 2, "äö..."},  // counted in characters, never cut inside one
      {"abc", 3, "abc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(MessageQuote(c.Text, c.MaxChars), c.Quoted);
  }
}

TEST(Text, AnsiComparisonsAgreeForUtf8AndUtf16) {
  for (const auto a : kSample) {
    for (const auto b : kSample) {
      SCOPED_TRACE(testing::Message() << a << " / " << b);
      // The strict conversion throws on ill-formed text, which is why this test uses kSample
      // without the ill-formed texts.
      const WideString wideA = Utf8ToUtf16Strict(a);
      const WideString wideB = Utf8ToUtf16Strict(b);
      EXPECT_EQ(Sign(AnsiCompareText(a, b)), Sign(AnsiCompareText(wideA, wideB)));
      EXPECT_EQ(Sign(AnsiCompareStr(a, b)), Sign(AnsiCompareStr(wideA, wideB)));
      EXPECT_EQ(AnsiSameText(a, b), AnsiSameText(wideA, wideB));
    }
  }
}

// Both characters are invisible to the collation; the order of their code points decides,
// though U+E0001 is written with surrogates that are smaller units than U+FEFF.
TEST(Text, AnsiCompareStrOrdersUtf16ByCodePoint) {
  // U+E0001 is stored as the units DB40 DC01. A tie-break by unit would see DB40 below FEFF and
  // give the opposite answer.
  EXPECT_LT(AnsiCompareStr(u"a\uFEFF", u"a\U000E0001"), 0);
  EXPECT_GT(AnsiCompareStr(u"a\U000E0001", u"a\uFEFF"), 0);
  EXPECT_LT(AnsiCompareText(u"a\uFEFF", u"a\U000E0001"), 0);
}

TEST(Text, AnsiComparisonsRefuseTextsLongerThanTheCollationReads) {
  // One more than the largest signed 32-bit integer, the first length that must be refused.
  const std::size_t size = std::size_t{1} << 31;
  // The pages are reserved as address space and take no memory until they are read. The length
  // therefore has to be refused before the text is scanned or copied.
  void* pages = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  ASSERT_NE(pages, MAP_FAILED);
  const std::string_view huge(static_cast<const char*>(pages), size);
  const char* message =
      "Text of 2147483648 code units is too long for locale-aware comparison or case mapping";
  // One overlong side is enough, whichever it is, and case mapping refuses with the same message.
  EXPECT_THROW_MSG(AnsiCompareText(huge, "a"), EInvalidArgument, message);
  EXPECT_THROW_MSG(AnsiCompareStr("a", huge), EInvalidArgument, message);
  EXPECT_THROW_MSG(AnsiUpperCase(huge), EInvalidArgument, message);
  munmap(pages, size);
}

// --- Locale-aware case

TEST(Text, AnsiCaseMappingFollowsFullUnicodeRules) {
  const struct {
    std::string_view Text, Upper, Lower;
  } cases[] = {
      {"", "", ""},
      {"Straße", "STRASSE", "straße"},
      {"été", "ÉTÉ", "été"},
      {"ǅ", "Ǆ", "ǆ"},
      {"ΌΣΟΣ", "ΌΣΟΣ", "όσος"},  // final sigma
      {"İ", "İ", "i\u0307"},
      {"𐐀", "𐐀", "𐐨"},  // above U+FFFF
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(AnsiUpperCase(c.Text), c.Upper);
    EXPECT_EQ(AnsiLowerCase(c.Text), c.Lower);
    // The wide overloads must give the same result as the UTF-8 ones, row by row.
    EXPECT_EQ(AnsiUpperCase(Utf8ToUtf16(c.Text)), Utf8ToUtf16(c.Upper));
    EXPECT_EQ(AnsiLowerCase(Utf8ToUtf16(c.Text)), Utf8ToUtf16(c.Lower));
  }
}

// Bytes and surrogates that form no character pass through unchanged while the letters around them
// are mapped. Replacing them with U+FFFD, as the lenient converters do, would destroy data.
TEST(Text, AnsiCaseMappingKeepsIllFormedUnits) {
  EXPECT_EQ(AnsiUpperCase("a\xFFz\xC3"), "A\xFFZ\xC3");
  EXPECT_EQ(AnsiLowerCase("A\x80Z"), "a\x80z");
  EXPECT_EQ(AnsiUpperCase(std::u16string_view(u"a\xD800z")), u"A\xD800Z");
}

TEST(Text, AnsiStartsTextMatchesAPrefixIgnoringCase) {
  // The prefix cannot be matched by cutting the text to the same number of bytes. The capital
  // sharp s takes three bytes and the small one two, so STRAẞ has 7 bytes but matches just the
  // first 6 of straße. Ill-formed bytes match only themselves.
  const struct {
    std::string_view Prefix, Text;
    bool Starts;
  } cases[] = {
      {"", "", true},
      {"", "abc", true},
      {"AB", "abc", true},
      {"abc", "ABC", true},
      {"abc", "ab", false},
      {"b", "abc", false},
      {"É", "été", true},
      {"E", "été", false},
      {"STRAẞ", "straße", true},
      {"a\x80", "A\x80z", true},
      {"a\x80", "a\x81", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Prefix << " / " << c.Text);
    EXPECT_EQ(AnsiStartsText(c.Prefix, c.Text), c.Starts);
  }
}

// --- Trimming and small parsers

TEST(Text, TrimRemovesBlanksAndControlCharacters) {
  const struct {
    std::string_view Text, Both, Left, Right;
  } cases[] = {
      {"", "", "", ""},
      {" \t\r\n", "", "", ""},
      {"  a b \t", "a b", "a b \t", "  a b"},
      {"\x01x\x1F", "x", "x\x1F", "\x01x"},
      {"\u00A0x\u00A0", "\u00A0x\u00A0", "\u00A0x\u00A0", "\u00A0x\u00A0"},  // no-break space
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.Text << '"');
    EXPECT_EQ(Trim(c.Text), c.Both);
    EXPECT_EQ(TrimLeft(c.Text), c.Left);
    EXPECT_EQ(TrimRight(c.Text), c.Right);
  }
}

// The position is both input and output: each call returns one trimmed name and moves it past the
// following semicolon. After the name in A; the position is already at the end, so no empty name
// follows, whereas an empty name at the start or in the middle is returned.
TEST(Text, ExtractFieldNameWalksASemicolonList) {
  const struct {
    std::string_view Fields;
    std::vector<String> Names;
  } cases[] = {
      {"", {}},
      {"Name", {"Name"}},
      {"Name; Age", {"Name", "Age"}},
      {" A ;; B ", {"A", "", "B"}},
      {"A;", {"A"}},
      {";A", {"", "A"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Fields);
    std::vector<String> names;
    std::size_t pos = 0;
    while (pos < c.Fields.size()) names.push_back(ExtractFieldName(c.Fields, pos));
    EXPECT_EQ(names, c.Names);
    // At the end the call returns an empty name and leaves the position where it is. Callers must
    // test the position to stop, since an empty name can also occur inside a list.
    EXPECT_EQ(ExtractFieldName(c.Fields, pos), "");
    EXPECT_EQ(pos, c.Fields.size());
  }
  // A position past the end is brought back to the length of the list, here from 99 to 3.
  std::size_t beyond = 99;
  EXPECT_EQ(ExtractFieldName("A;B", beyond), "");
  EXPECT_EQ(beyond, 3u);
}

// Each quote character inside the text is doubled and one is put at either end, so two quotes
// become 2 * 2 + 2 = 6. Quotes of the other kind are left alone.
TEST(Text, QuotedStrAndDequotedStrRoundTrip) {
  const struct {
    std::string_view Text;
    char Quote;
    std::string_view Quoted;
  } cases[] = {
      {"", '\'', "''"},
      {"abc", '\'', "'abc'"},
      {"it's", '\'', "'it''s'"},
      {"''", '\'', "''''''"},
      {"say \"hi\"", '"', "\"say \"\"hi\"\"\""},
      {"é", '\'', "'é'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(QuotedStr(c.Text, c.Quote), c.Quoted);
    EXPECT_EQ(DequotedStr(c.Quoted, c.Quote), c.Text);
  }
}

// Text counts as quoted when it starts with the quote and has a closing one. In the row with a and
// two quotes at the end, those two form one escaped quote, so nothing closes the text and it comes
// back unchanged. A single quote cannot be its own closing quote.
TEST(Text, DequotedStrLeavesTextThatIsNotQuotedAlone) {
  const struct {
    std::string_view Text, Expected;
  } cases[] = {
      {"", ""},         {"abc", "abc"},
      {"a'b'", "a'b'"}, {"'abc'def", "abc"},  // text after the closing quote is ignored
      {"'abc", "'abc"},                       // no closing quote: not a quoted text
      {"'a''", "'a''"}, {"'", "'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(DequotedStr(c.Text), c.Expected);
  }
}

// The search runs from left to right and goes on after each match, never into the inserted text:
// aaa with aa replaced gives ba, and replacing a by aa ends after one step. An empty search text
// matches nothing.
TEST(Text, StringReplaceAllReplacesEveryOccurrenceOnce) {
  const struct {
    std::string_view Text, From, To;
    bool IgnoreCase;
    std::string_view Expected;
  } cases[] = {
      {"a-b-c", "-", "+", false, "a+b+c"}, {"aaa", "aa", "b", false, "ba"},
      {"aXa", "x", "_", false, "aXa"},     {"aXa", "x", "_", true, "a_a"},
      {"Abab", "AB", "", true, ""},        {"a", "a", "aa", false, "aa"},
      {"abc", "", "x", false, "abc"},      {"éE", "É", "x", true, "éE"},  // only A to Z fold
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Text << " " << c.From << " -> " << c.To);
    EXPECT_EQ(StringReplaceAll(c.Text, c.From, c.To, c.IgnoreCase), c.Expected);
  }
}

// A digit may follow but not lead, and a dot is refused, so a qualified name is not a single
// identifier.
TEST(Text, IsValidIdentAcceptsAsciiIdentifiers) {
  const struct {
    std::string_view Text;
    bool Valid;
  } cases[] = {
      {"", false},   {"a", true},    {"_", true},    {"Field_1", true}, {"_9", true},
      {"1a", false}, {"a b", false}, {"a-b", false}, {"a.b", false},    {"été", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(IsValidIdent(c.Text), c.Valid);
  }
}

// Sort keys order every pair of texts as AnsiCompareText does, ties included, from 8-bit and
// from wide text alike; ill-formed text has none.
TEST(AnsiTextSortKey, OrdersAsTheComparisonDoes) {
  const std::vector<String> texts = {
      "",  "a",          "A", "ab",     "aB",      "b",
      "é", "É",          "e", "ß",      "ss",      "SS",
      "1", "10",         "9", "Straße", "STRASSE", "ǅ",
      "ǆ", "\U0001F600", "ﬀ", "ff",     "a b",     "Donaudampfschifffahrtsgesellschaftskapitän"};
  const auto sign = [](int Value) { return (Value > 0) - (Value < 0); };
  // A key made into a string that held a longer or shorter one is the same.
  String reused;
  for (const String& a : texts) {
    for (const String& b : texts) {
      SCOPED_TRACE(a + " / " + b);
      String keyA;
      String keyB;
      ASSERT_TRUE(TryAnsiTextSortKey(a, keyA));
      // One key is made from UTF-8 and the other from UTF-16, so the comparison below holds only
      // if both encodings lead to the same kind of key.
      ASSERT_TRUE(TryAnsiTextSortKey(Utf8ToUtf16(b), keyB));
      EXPECT_EQ(sign(keyA.compare(keyB)), sign(AnsiCompareText(a, b)));
      ASSERT_TRUE(TryAnsiTextSortKey(b, reused));
      EXPECT_EQ(reused, keyB);
    }
  }
  String key;
  // The function reports failure instead of throwing. AnsiCompareText does rank such text, so code
  // that sorts by keys must be ready to fall back on the comparison.
  EXPECT_FALSE(TryAnsiTextSortKey(std::string_view("a\xFF"), key));
  EXPECT_FALSE(TryAnsiTextSortKey(std::u16string_view(u"a\xD800"), key));
}

}  // namespace
}  // namespace rtl
