// Text functions: comparisons, case, trimming, quoting and the small parsers the platform needs.
//
// Two families of comparison:
//  - SameText, CompareText, CompareStr, UpperCase, LowerCase treat only the letters A to Z as
//    having case and compare by code point otherwise. They are fast and locale-free. CompareText
//    compares as if A to Z were written a to z, so "_" sorts before the letters.
//  - The Ansi… functions are locale-aware: they compare with the collation of the process locale
//    and change case by full Unicode rules, the same in every locale ("ß" upper-cases to "SS").
//    The collation locale is LC_COLLATE as the environment sets it (LC_ALL, then LC_COLLATE,
//    then LANG, without codeset or modifier), read once per process; "C", "POSIX", nothing set
//    or an unknown locale give the root collation.
//    AnsiCompareText ignores case: texts that differ only in letter case compare equal, while
//    accents still count ("é" differs from "e"); AnsiCompareStr does not ignore case. Both are
//    total orders: texts the collation ranks equal but that differ are then ordered by code
//    point, except that AnsiCompareText keeps case-only differences (equal simple Unicode case
//    foldings) equal. So AnsiCompareStr answers 0 only for identical texts. Ill-formed UTF-8
//    has its place in both orders too.
// Comparisons answer a negative number, zero or a positive number. They read the texts in
// place, without copying or converting them, so they suit the comparison function of a large
// sort. Every function takes UTF-8 text; the locale-aware ones also come for UTF-16 text. The
// locale-aware functions read texts of up to 2^31 - 1 code units and raise EInvalidArgument
// (STextTooLongForCollation) beyond; EInvalidOperation (SUnicodeServiceFailed) when the Unicode
// services cannot be opened.
#pragma once

#include <cstddef>

#include "rtl/system/export.h"
#include "rtl/system/types.h"

namespace rtl {

WEXRTL_API bool SameText(std::string_view A, std::string_view B);
WEXRTL_API int CompareText(std::string_view A, std::string_view B);
WEXRTL_API int CompareStr(std::string_view A, std::string_view B);
WEXRTL_API String UpperCase(std::string_view Text);
WEXRTL_API String LowerCase(std::string_view Text);

WEXRTL_API int AnsiCompareText(std::string_view A, std::string_view B);
WEXRTL_API int AnsiCompareText(std::u16string_view A, std::u16string_view B);
WEXRTL_API bool AnsiSameText(std::string_view A, std::string_view B);
WEXRTL_API bool AnsiSameText(std::u16string_view A, std::u16string_view B);
WEXRTL_API int AnsiCompareStr(std::string_view A, std::string_view B);
WEXRTL_API int AnsiCompareStr(std::u16string_view A, std::u16string_view B);
WEXRTL_API bool AnsiSameStr(std::string_view A, std::string_view B);
// Ill-formed units (bytes of ill-formed UTF-8, unpaired surrogates) are kept as they are.
WEXRTL_API String AnsiUpperCase(std::string_view Text);
WEXRTL_API String AnsiLowerCase(std::string_view Text);
WEXRTL_API WideString AnsiUpperCase(std::u16string_view Text);
WEXRTL_API WideString AnsiLowerCase(std::u16string_view Text);
// A sort key of Text: keys compared as byte strings (String's <) order their texts as
// AnsiCompareText does, ties included (texts that differ only in letter case get equal keys).
// Made once per text, a key spares a sort the collation of every comparison. False, with Key
// undefined, for text that is not well-formed, which only the comparison itself orders.
WEXRTL_API bool TryAnsiTextSortKey(std::string_view Text, String& Key);
WEXRTL_API bool TryAnsiTextSortKey(std::u16string_view Text, String& Key);
// True when Text begins with Prefix, ignoring case as AnsiCompareText does.
WEXRTL_API bool AnsiStartsText(std::string_view Prefix, std::string_view Text);

// Names (of fields, field definitions, indexes) are equal when their simple Unicode case foldings
// are, the same under every locale: "id" is "ID" under a Turkish locale too. One character folds
// to one ("Straße" is not "STRASSE"); accents count; ill-formed units stand for themselves.
WEXRTL_API bool SameName(std::string_view A, std::string_view B);
// A hash for lookups by name: names SameName calls equal hash alike; other names may too, so a
// match is still compared.
WEXRTL_API std::size_t NameHash(std::string_view Name);

// A text as a message quotes it, safe to show on a terminal and short: control characters (up to
// U+001F, U+007F to U+009F) written as \r, \n, \t or \xNN, bytes of ill-formed UTF-8 as \xNN,
// and no more than MaxChars characters of the text, followed by "..." when it is cut.
inline constexpr std::size_t MessageQuoteChars = 200;
WEXRTL_API String MessageQuote(std::string_view Text, std::size_t MaxChars = MessageQuoteChars);

// Trimming removes blanks and control characters (code points up to U+0020).
WEXRTL_API String Trim(std::string_view Text);
WEXRTL_API String TrimLeft(std::string_view Text);
WEXRTL_API String TrimRight(std::string_view Text);

// The next name of a ';'-separated list, trimmed, starting at Pos (0-based); Pos moves past the
// separator. At the end of the list (or with Pos beyond it) it answers an empty name and leaves
// Pos at Fields.size(). A list that ends in ';' has no empty name after it.
//   size_t pos = 0; ExtractFieldName("Name; Age", pos) -> "Name", then "Age".
WEXRTL_API String ExtractFieldName(std::string_view Fields, std::size_t& Pos);

// QuotedStr wraps Text in Quote characters and doubles the ones inside; DequotedStr undoes that
// when Text starts with Quote (text after the closing quote is ignored) and answers Text
// unchanged otherwise, also when the closing quote is missing. Quote is an ASCII character.
WEXRTL_API String QuotedStr(std::string_view Text, char Quote = '\'');
WEXRTL_API String DequotedStr(std::string_view Text, char Quote = '\'');

// Every occurrence of From replaced by To, from left to right and without looking again at what
// was put in (ASCII case ignored when IgnoreCase). An empty From replaces nothing.
WEXRTL_API String StringReplaceAll(std::string_view Text, std::string_view From,
                                   std::string_view To, bool IgnoreCase = false);

// An identifier: a letter or '_', then letters, digits or '_' (ASCII).
WEXRTL_API bool IsValidIdent(std::string_view Text);

}  // namespace rtl
