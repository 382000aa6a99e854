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
// integer fields (TIntegerField) searched for integer keys. It reads a row's values as the
// data events answered them and answers what KeyValuesMatch answers for the values the fields
// would read from them. A value the field would have to convert first (a number of another
// kind, a text) it leaves undecided, for the ordinary test.
//
//   std::optional<TTypedKeyTest> test = TTypedKeyTest::For(fields, 42);
//   test->Test(values);      // tkMatch for a row whose values[0] is the integer 42
class TTypedKeyTest {
 public:
  enum TAnswer : rtl::Byte { tkMatch, tkNoMatch, tkUndecided };

  // The test of Fields, the key fields in the order the key names them (one field: Keys is one
  // value; several: an array with as many elements), against Keys; nullopt when a field or a
  // key is not of a kind the test compares. The locate options change nothing for such pairs:
  // case and prefix rules apply to texts only.
  static std::optional<TTypedKeyTest> For(const std::vector<rtl::TField*>& Fields,
                                          const rtl::Variant& Keys);

  // Values[k] is the value the data event answered for Fields[k] (Null for none). An integer
  // field reads an integer as it is held and Null as no value, which equals no integer key; any
  // other kind it converts, which may fail, so such a row is left undecided before any pair is
  // compared, as every key field is read before the first comparison.
  TAnswer Test(const rtl::Variant* const* Values) const {
    bool equal = true;
    for (std::size_t k = 0; k < FKeys.size(); ++k) {
      const rtl::Variant& value = *Values[k];
      if (value.VarType() == rtl::varInteger) {
        equal = equal && value.AsInteger() == FKeys[k];
      } else if (!rtl::VarIsNull(value)) {
        return tkUndecided;
      } else {
        equal = false;
      }
    }
    return equal ? tkMatch : tkNoMatch;
  }

 private:
  explicit TTypedKeyTest(std::vector<rtl::Integer> Keys) : FKeys(std::move(Keys)) {}

  std::vector<rtl::Integer> FKeys;
};

}  // namespace wex
