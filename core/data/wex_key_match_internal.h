// How a row's key values are compared with the values searched for: the test behind Locate,
// Lookup and the detail filter of a master-detail link. Values and Keys are each one value, or
// a variant array with one element per key field; GetFieldValue of a ';'-separated list gives
// such an array.
//
//   SameKeyValues(row, VarArrayOf({5, "Apricot"}));              // both keys equal
//   KeyValuesMatch(row, VarArrayOf({5, "apr"}), {loPartialKey, loCaseInsensitive});
//
// Shapes: a single value never matches an array (one key value for several key fields, or a
// one-element array for one key field); two arrays match only when they have as many elements,
// paired by position from each array's low bound; two empty arrays match. A comparison the
// variant type cannot make (a text that is no number against a number, an array against a
// scalar element) raises the variant type's error.
#pragma once

#include <optional>
#include <vector>

#include "rtl/db/db_types.h"
#include "rtl/system/variant.h"

namespace rtl {
class TField;
}

namespace wex {

// The exact match: every pair is equal by VarSameValue, so Null and empty equal only a value of
// their own kind, and texts compare case-sensitively.
bool SameKeyValues(const rtl::Variant& Values, const rtl::Variant& Keys);

// The match Locate makes. Without options it is SameKeyValues. With options, a pair of texts
// (8-bit or UTF-16) compares ignoring the case of the letters A to Z when loCaseInsensitive is
// given, and the last pair (the element with the highest index, or the single value) matches
// when the row's text begins with the key's when loPartialKey is given; every other pair
// compares by the variant equality (where Null and empty are equal).
bool KeyValuesMatch(const rtl::Variant& Values, const rtl::Variant& Keys,
                    rtl::TLocateOptions Options);

// The locate test made once per scan for key fields whose values it compares typed: plain
// integer fields (TIntegerField) searched for integers, plain text fields (TStringField)
// searched for texts. It reads a row's values as the data events answered them and answers what
// KeyValuesMatch answers for the values the fields would read from them. A value the field
// would convert or cut first (a number of another kind, a text of another width or longer than
// the field) it leaves undecided, for the ordinary test.
//
//   std::optional<TTypedKeyTest> test = TTypedKeyTest::For(fields, 42, {});
//   test->PairAnswer(0, value);     // tkMatch for a value that is the integer 42
class TTypedKeyTest {
 public:
  enum TAnswer : rtl::Byte { tkMatch, tkNoMatch, tkUndecided };

  // The test of Fields, the key fields in the order the key names them (one field: Keys is one
  // value; several: an array with as many elements), against Keys with Options; nullopt when a
  // field or a key is not of a kind the test compares.
  static std::optional<TTypedKeyTest> For(const std::vector<rtl::TField*>& Fields,
                                          const rtl::Variant& Keys, rtl::TLocateOptions Options);

  // The answer for the pair of Fields[K], whose data event answered Value (Null for none): a
  // row matches when every pair matches. The fields are read one after the other, each
  // converting its value as it is read, so a row stays undecided from its first undecided pair
  // on: the ordinary test reads it from there, its later fields not fetched yet.
  TAnswer PairAnswer(std::size_t K, const rtl::Variant& Value) const {
    const TPair& pair = FPairs[K];
    return pair.IsText ? TextAnswer(pair, Value) : WholeAnswer(pair, Value);
  }
  std::size_t GetCount() const { return FPairs.size(); }

 private:
  // One key field's key: an integer, or a text (UTF-8) with its pair's rules.
  struct TPair {
    bool IsText = false;
    rtl::Integer Whole = 0;
    rtl::String Text;
    // The field's size: a longer text is cut when the field reads it.
    std::size_t Size = 0;
    bool CaseInsensitive = false;
    bool Prefix = false;
  };

  explicit TTypedKeyTest(std::vector<TPair> Pairs) : FPairs(std::move(Pairs)) {}

  // An integer field reads an integer as it is held and Null as no value, which equals no key.
  static TAnswer WholeAnswer(const TPair& Pair, const rtl::Variant& Value) {
    if (Value.VarType() == rtl::varInteger)
      return Value.AsInteger() == Pair.Whole ? tkMatch : tkNoMatch;
    return rtl::VarIsNull(Value) ? tkNoMatch : tkUndecided;
  }
  // A text field reads an 8-bit text that fits it as it is held, and Null as no value.
  static TAnswer TextAnswer(const TPair& Pair, const rtl::Variant& Value);

  std::vector<TPair> FPairs;
};

}  // namespace wex
