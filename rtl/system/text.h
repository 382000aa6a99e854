// Text functions: comparisons, case, trimming, quoting and the small parsers the platform needs.
//
// Two families of comparison:
//  - SameText, CompareText, CompareStr, UpperCase, LowerCase treat only the letters A to Z as
//    having case and compare by code point otherwise. They are fast and locale-free.
//  - The Ansi… functions are locale-aware: they compare with the collation of the process locale
//    (LC_COLLATE, falling back to the root collation) and change case by full Unicode rules.
//    AnsiCompareText ignores case (texts that differ only in letter case compare equal);
//    AnsiCompareStr does not. Both are total orders: texts the collation ranks equal but that
//    differ are then ordered by code point, except that AnsiCompareText keeps case-only
//    differences equal.
// Comparisons answer a negative number, zero or a positive number. Every function takes UTF-8
// text; the locale-aware ones also come for UTF-16 text.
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
WEXRTL_API String AnsiUpperCase(std::string_view Text);
WEXRTL_API String AnsiLowerCase(std::string_view Text);
WEXRTL_API WideString AnsiUpperCase(std::u16string_view Text);
WEXRTL_API WideString AnsiLowerCase(std::u16string_view Text);
// True when Text begins with Prefix, ignoring case as AnsiCompareText does.
WEXRTL_API bool AnsiStartsText(std::string_view Prefix, std::string_view Text);

// Trimming removes blanks and control characters (code points up to U+0020).
WEXRTL_API String Trim(std::string_view Text);
WEXRTL_API String TrimLeft(std::string_view Text);
WEXRTL_API String TrimRight(std::string_view Text);

// The next name of a ';'-separated list, trimmed, starting at Pos (0-based); Pos moves past the
// separator. At the end of the list it answers an empty name and leaves Pos at Fields.size().
//   size_t pos = 0; ExtractFieldName("Name; Age", pos) -> "Name", then "Age".
WEXRTL_API String ExtractFieldName(std::string_view Fields, std::size_t& Pos);

// Quote wraps Text in Quote characters and doubles the ones inside; Dequoted undoes that when
// Text starts with Quote (text after the closing quote is ignored) and answers Text unchanged
// otherwise.
WEXRTL_API String QuotedStr(std::string_view Text, char Quote = '\'');
WEXRTL_API String DequotedStr(std::string_view Text, char Quote = '\'');

// Every occurrence of From replaced by To (ASCII case ignored when IgnoreCase).
WEXRTL_API String StringReplaceAll(std::string_view Text, std::string_view From, std::string_view To,
                                   bool IgnoreCase = false);

// An identifier: a letter or '_', then letters, digits or '_' (ASCII).
WEXRTL_API bool IsValidIdent(std::string_view Text);

}  // namespace rtl
